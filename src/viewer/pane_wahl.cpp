#include "viewer/pane_wahl.h"

#include <QStringList>

QString DateiEndung(const QString& pfad) {
    const qsizetype punkt = pfad.lastIndexOf(QLatin1Char('.'));
    return (punkt < 0 ? pfad : pfad.mid(punkt + 1)).toLower();
}

PaneArt PaneFuerEndung(const QString& endung) {
    static const QStringList archive = {QStringLiteral("zip"), QStringLiteral("rar"),
                                        QStringLiteral("ace")};
    static const QStringList bilder = {
        QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jif"), QStringLiteral("gif"),
        QStringLiteral("dib"), QStringLiteral("rle"), QStringLiteral("tga"), QStringLiteral("pcx")};
    static const QStringList medien = {QStringLiteral("avi"), QStringLiteral("mov"),
                                       QStringLiteral("mid"), QStringLiteral("rmi"),
                                       QStringLiteral("wav")};
    if (archive.contains(endung))
        return PaneArt::ArchivListe;
    if (bilder.contains(endung))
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
    return ArchivArt::Zip;
}

bool IstVideoEndung(const QString& endung) {
    return endung == QLatin1String("avi") || endung == QLatin1String("mov");
}
