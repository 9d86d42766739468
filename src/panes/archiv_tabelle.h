#pragma once

#include "archives/archiv_eintrag.h"
#include "archives/pseudo_ordner.h"

#include <QList>
#include <QString>

#include <memory>

class QTemporaryDir;
class ZipText;

// The archive open for browsing: its member table, the inner folder the archive pane shows and the
// flag that a ZIP listing is running. The main window keeps one for its archive pane and hands it
// to whoever needs it; only one pane shows an archive at a time.
struct OffenesArchiv {
    ArchivTabelle tabelle;
    // The path inside the archive the archive pane shows, without leading or trailing "\"; empty
    // at the top level. Built from shown names, so compared without regard to case.
    QString innererOrdner;
    // Set while a ZIP listing job runs: double-clicks on files are ignored meanwhile.
    bool listingLaeuft = false;
    // Per item of the archive pane's list: the table entry it stands for (for a folder the first
    // entry under it), -1 for "[..]".
    QList<int> itemEintrag;
};

// The main window's report box for ZIP jobs (error lines of code 22 are shown from there).
ZipText& HauptZipText();

// Reads archiv by its type (extension) into offen's table, replacing it. 0 when the archive was
// read and holds at least one member; otherwise the reader's code (11 for an archive without
// members, 1 for a file of no archive type). meldung receives the reader's German reason.
int ArchivTabelleLesen(const QString& archiv, OffenesArchiv& offen, QString* meldung = nullptr);

// Counts what lies under a pseudo-folder of an open archive's table at any depth. pseudoOrdner is
// an item name of the archive pane (":\daten\Sub") or a plain inner path ("daten\sub").
// mitSelbst raises the folder count by one for the folder itself (the status line's count).
PseudoOrdnerZaehlung ZipDateienLesen(const ArchivTabelle& tabelle, const QString& pseudoOrdner,
                                     bool mitSelbst = true);

// The sort field of a member time for the date order: year, month, day, then the time, for both
// forms the readers deliver ("1999-03-07 14:05" from ZIP, "07.03.1999 14:05" from the others).
QString ArchivDatumSchluessel(const QString& when);

// Keeps a private temporary folder (a member opened with its program) until the program ends.
void ArchivTempOrdnerBehalten(std::unique_ptr<QTemporaryDir> ordner);
