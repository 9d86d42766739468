/*
 * Maps a file's extension to the pane that shows it and, for archives, to the reader kind. The
 * checks run in a fixed order, so an extension that fits several groups takes the first.
 */
#include "viewer/pane_wahl.h"

#include "archives/archiv_eintrag.h"
#include "common/bild_laden.h"

#include <QStringList>

QString DateiEndung(const QString& pfad) {
    const qsizetype punkt = pfad.lastIndexOf(QLatin1Char('.'));
    // With no dot the whole path is lowered: "README" gives "readme", "a.tar.gz" gives "gz".
    return (punkt < 0 ? pfad : pfad.mid(punkt + 1)).toLower();
}

PaneArt PaneFuerEndung(const QString& endung) {
    static const QStringList archive = {QStringLiteral("zip"), QStringLiteral("rar"),
                                        QStringLiteral("ace")};
    static const QStringList medien = {QStringLiteral("avi"), QStringLiteral("mov"),
                                       QStringLiteral("mid"), QStringLiteral("rmi"),
                                       QStringLiteral("wav")};
    // Archives are checked before pictures and media, so any extension the libarchive reader takes
    // lists as an archive.
    if (archive.contains(endung) || ArchivArtFuerEndung(endung) == ArchivArt::Libarchiv)
        return PaneArt::ArchivListe;
    if (IstBildEndung(endung))
        return PaneArt::Bild;
    if (medien.contains(endung))
        return PaneArt::Medien;
    return PaneArt::Text;
}

ArchivArt ArchivArtFuerEndung(const QString& endung) {
    if (endung == QLatin1String("rar"))
        return ArchivArt::Rar;
    if (endung == QLatin1String("ace"))
        return ArchivArt::Ace;
    // ArchivTypVon judges a file name, so the extension is put behind "x."; every extension not
    // matched above or here counts as Zip.
    if (IstLibarchivTyp(ArchivTypVon(QStringLiteral("x.") + endung)))
        return ArchivArt::Libarchiv;
    return ArchivArt::Zip;
}

bool IstVideoEndung(const QString& endung) {
    return endung == QLatin1String("avi") || endung == QLatin1String("mov");
}
