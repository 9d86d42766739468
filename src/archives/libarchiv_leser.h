#pragma once

#include "archives/archiv_eintrag.h"

#include <QString>

class Fortschritt;

// Tarballs (tar, with or without gzip, bzip2, xz, zstd), 7z and single compressed files (a
// "notes.txt.gz" holds the one member "notes.txt") through libarchive. Paths are their bytes on
// disk (native path of the archive, member names decoded without loss, "\" between folders).

// True for the names read here: ".tar", ".tgz", ".tar.gz", ".tbz2", ".tar.bz2", ".txz",
// ".tar.xz", ".tzst", ".tar.zst", ".7z", and single ".gz", ".bz2", ".xz", ".zst" files (any case).
bool IstLibarchivName(const QString& pfad);

// The members of the archive into the table (folders are no entries): size, time, attributes
// from the mode bits (R without any write bit, H for names beginning with "."). Formats that
// keep no packed size per member get their unpacked size there. 0, or 1 with meldung (German)
// when the file cannot be read as such an archive; the entries read before a damage are kept.
int LibarchivLesen(const QString& archiv, ArchivTabelle& tabelle,
                   Fortschritt* fortschritt = nullptr, QString* meldung = nullptr);

// Reads every member's data to its end, so that every check the format has (the compressed
// stream's CRC and length, the tar headers' sums) is made. Empty when the archive is sound; else
// the damage in German, naming the member where it was found.
QString LibarchivTesten(const QString& archiv, Fortschritt* fortschritt = nullptr);
