#pragma once

#include "archives/archiv_eintrag.h"
#include "archives/lsar_json.h"

#include <QList>
#include <QString>
#include <QStringList>

class Fortschritt;
class ZipText;

// The readers that fill the archive table, one per type. Each replaces the table's contents and
// returns 0 on success; meldung (when given) receives the reason of a failure in German. Folder
// entries are no entries. With schnellAnsicht the entries also carry packed size and ratio and
// the table is sorted by folder, then name (ZIP keeps the archive's order).

// ZIP through the ZIP layer's list job: the result is its last error (11: no members). Its
// report lines go to text when given (the caller's ZipText), else to a private one.
int ZipArchivLesen(const QString& archiv, ArchivTabelle& tabelle, ZipText* text = nullptr,
                   Fortschritt* fortschritt = nullptr, QString* meldung = nullptr,
                   bool schnellAnsicht = false);
// RAR, ARJ and LZH through "lsar -j" (names decoded as CP437 where the archive does not say;
// ARJ and LZH names that are valid UTF-8 as UTF-8); ACE by reading its headers. 0 or 1.
int RarArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht = false,
                   Fortschritt* fortschritt = nullptr, QString* meldung = nullptr);
int ArjLzhArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht = false,
                      Fortschritt* fortschritt = nullptr, QString* meldung = nullptr);
// The listing of lsar behind RAR, ARJ and LZH, folder members included. 0 or 1.
int LsarListeLesen(const QString& archiv, LsarListe& liste, Fortschritt* fortschritt = nullptr,
                   QString* meldung = nullptr);
int AceArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht = false,
                   Fortschritt* fortschritt = nullptr, QString* meldung = nullptr);

// Tarballs, 7z and single compressed files through libarchive (their packed size is the size:
// the formats keep none per member). 0 or 1.
int TarArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht = false,
                   Fortschritt* fortschritt = nullptr, QString* meldung = nullptr);

// The one member of a UU-encoded file, named by its "begin" line (reduced to a plain file name,
// in small letters): when = the file's own last write time, size = the file's size. False when
// the file has no "begin" line with a name.
bool UUEVerzeichnisLesen(const QString& archiv, ArchivTabelle& tabelle);

// The reader for the archive's type (by extension); 1 for a file of no archive type.
int ArchivLesen(const QString& archiv, ArchivTabelle& tabelle, bool schnellAnsicht = false,
                Fortschritt* fortschritt = nullptr, QString* meldung = nullptr);

// The search window's form: each entry as path + "|" + when + "|" + attributes, and its size.
int ArchivDurchsuchen(const QString& archiv, QStringList& namen, QList<qint64>& groessen,
                      Fortschritt* fortschritt = nullptr);
