/*
 * Reads an open archive's member table through the reader chosen by its type, counts what lies
 * under a pseudo-folder, turns member times into sortable keys and keeps temporary folders alive
 * to program end. The table read here is what the counting and the archive pane work from.
 */
#include "panes/archiv_tabelle.h"

#include "archives/archiv_leser.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"

#include <QTemporaryDir>

#include <vector>

ZipText& HauptZipText() {
    static ZipText text;
    return text;
}

int ArchivTabelleLesen(const QString& archiv, OffenesArchiv& a, QString* meldung) {
    int code = 0;
    switch (ArchivTypVon(archiv)) {
    case ArchivTyp::Zip: {
        // Raised only around the ZIP read, so double-clicks are ignored while it runs; the report
        // box is emptied first so it holds just this job's lines.
        a.listingLaeuft = true;
        HauptZipText().leeren();
        code = ZipArchivLesen(archiv, a.tabelle, &HauptZipText(), nullptr, meldung);
        a.listingLaeuft = false;
        break;
    }
    case ArchivTyp::Uue:
        // The UU reader reports only success; a failure becomes code 1 and leaves no partial table
        // behind.
        code = UUEVerzeichnisLesen(archiv, a.tabelle) ? 0 : 1;
        if (code != 0)
            a.tabelle.clear();
        break;
    default:
        code = ArchivLesen(archiv, a.tabelle, false, nullptr, meldung);
        break;
    }
    if (code == 0 && a.tabelle.isEmpty())
        code = ZipKeineDateien;
    // Paths are kept without a leading "\" (the UU reader writes one).
    for (ArchiveEntry& e : a.tabelle)
        while (e.path.startsWith(u'\\'))
            e.path.remove(0, 1);
    return code;
}

PseudoOrdnerZaehlung ZipDateienLesen(const ArchivTabelle& tabelle, const QString& pseudoOrdner,
                                     bool mitSelbst) {
    QString ordner = pseudoOrdner;
    if (ordner.startsWith(u':'))
        ordner.remove(0, 1);
    PseudoOrdnerZaehlung z = PseudoOrdnerZaehlen(tabelle, ordner);
    if (mitSelbst)
        ++z.ordner;
    return z;
}

QString ArchivDatumSchluessel(const QString& when) {
    const qsizetype blank = when.lastIndexOf(u' ');
    const QStringView datum = blank < 0 ? QStringView(when) : QStringView(when).left(blank);
    const QStringView zeit = blank < 0 ? QStringView() : QStringView(when).mid(blank + 1);
    const QChar trenner = datum.contains(u'-') ? u'-' : u'.';
    const QList<QStringView> teile = datum.split(trenner);
    if (teile.size() != 3)
        return when;
    // ZIP writes the year first, the other readers the day.
    const bool jahrVorn = trenner == u'-';
    // Example: "07.03.1999 14:05" and "1999-03-07 14:05" both become "19990307 14:05"; a text
    // without a blank gets an empty time after the space.
    const QStringView jahr = jahrVorn ? teile.at(0) : teile.at(2);
    const QStringView tag = jahrVorn ? teile.at(2) : teile.at(0);
    QString s;
    s.reserve(when.size());
    s += jahr;
    s += teile.at(1);
    s += tag;
    s += u' ';
    s += zeit;
    return s;
}

void ArchivTempOrdnerBehalten(std::unique_ptr<QTemporaryDir> ordner) {
    // Removed when the program ends; the program that opened the file may still be reading it.
    static std::vector<std::unique_ptr<QTemporaryDir>> ordnerListe;
    // The static list owns each folder, so its destructor runs only at exit.
    ordnerListe.push_back(std::move(ordner));
}
