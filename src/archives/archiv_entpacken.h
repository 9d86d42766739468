#pragma once

#include "archives/entpack_ziel.h"
#include "platform/ergebnis.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Fortschritt;
class ZipText;

// Where a member lands below the target folder.
enum class EntpackStruktur {
    Flach,           // its file name only
    AbInneremOrdner, // its path after the pane's inner folder (the whole path when not below it)
    GanzerPfad,      // its whole stored path
};

// One extraction: a member list or everything, into a target folder.
struct EntpackAuftrag {
    QString archiv;
    QString ziel; // an existing folder
    // Members as the archive pane names them: "texte\brief.txt", pseudo-folders ":texte".
    QStringList items;
    // "*.*" (or any mask) takes every member matching it, items are then not looked at.
    QString maske;
    EntpackStruktur struktur = EntpackStruktur::GanzerPfad;
    QString innererOrdner;
    bool attributeSetzen = true;
    Ueberschreiben ueberschreiben = Ueberschreiben::Immer;
    std::function<bool(const QString&)> frage;
};

struct EntpackErgebnis {
    int code = 0;          // ZipFehlerCode: 0 all written, 80 cancelled, ...
    QStringList meldungen; // German, each naming its member
    QStringList entpackt;  // member paths written completely and checked
    QStringList dateien;   // the native files they became
    bool ok() const { return code == 0; }
};

// Extracts from a ZIP (through the ZIP layer), RAR, ARJ, LZH (lsar and unar, each member's CRC
// checked by us), ACE (stored members by us, others through unar, CRC checked by us), UU file, or
// a tarball, 7z or single compressed file (libarchive, in one pass; a gzip stream is checked
// whole before anything is written, as its sums come only at its end). Symbolic link members
// become links when their target stays below their folder; a hard link becomes a copy of the
// file an earlier member of the same run wrote, and is refused otherwise.
// Every member path is checked before anything is written for it; files are written under a
// temporary name and renamed when complete. Progress: line 0 the member's file name, line 1
// "aus '<archive>' nach '<target>'", the bar 0..100 per member. ZIP jobs also report to text.
EntpackErgebnis ArchivEntpacken(const EntpackAuftrag& auftrag, Fortschritt& fortschritt,
                                ZipText* text = nullptr);

// One member into zielOrdner under its file name (RAR: under its whole stored path, as the RAR
// library did); the native path of the file written.
Ergebnis<QString> MitgliedEntpacken(const QString& archiv, const QString& mitglied,
                                    const QString& zielOrdner, Fortschritt* fortschritt = nullptr);

// One member into a private temporary folder, for viewing or opening it without touching any
// file of the user's. The folder and the file go when the result is destroyed (or keep it by
// ordner->setAutoRemove(false)).
struct TempMitglied : Status {
    std::unique_ptr<QTemporaryDir> ordner;
    QString datei;
};
TempMitglied MitgliedInTempOrdner(const QString& archiv, const QString& mitglied,
                                  Fortschritt* fortschritt = nullptr);

// The member selection of the batch jobs: with a mask every member it matches; otherwise a
// member equal to an item, or below a pseudo-folder item (":texte" takes "texte\..."), compared
// without regard to case.
bool MitgliedGewaehlt(const QString& mitglied, const QStringList& items, const QString& maske);
