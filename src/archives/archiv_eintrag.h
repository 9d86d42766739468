#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One member of an archive as the panes, the quick view and the search show it.
struct ArchiveEntry {
    QString path;       // inside the archive, "\" between folders, no leading "\"
    QString when;       // modification time as shown
    QString attributes; // letters R, H, S, A of the bits set, in this order
    qint64 size = 0;    // unpacked bytes
    qint64 packedSize = 0;
    QString ratio; // saving in percent + " %" (quick-view listing)
};

// The members of one archive in the order its reader delivered them.
using ArchivTabelle = QList<ArchiveEntry>;

// Tar: a tarball, plain or compressed (gzip, bzip2, xz, zstd); SiebenZip: a 7z archive;
// Komprimiert: a single compressed file ("notes.txt.gz"), an archive of the one file it holds.
enum class ArchivTyp { Keiner, Zip, Rar, Ace, Arj, Lzh, Uue, Tar, SiebenZip, Komprimiert };

// The type by the end of the file name, compared in small letters: the text after the last "."
// (".tgz", ".txz", ".tbz2", ".tzst", ".tar" are tarballs), and for ".gz", ".bz2", ".xz" and
// ".zst" also the one before (".tar.gz" a tarball, "notes.txt.gz" a single file). The content is
// not looked at.
ArchivTyp ArchivTypVon(const QString& pfad);

// The types read, tested and unpacked through libarchive.
bool IstLibarchivTyp(ArchivTyp typ);

// "07.03.1999 14:05": day, month, hours and minutes two digits, the year four.
QString ArchivZeitText(int jahr, int monat, int tag, int stunde, int minute);

// The saving in percent, rounded, never below 0, followed by " %"; an empty member saves 0 %.
QString VerhaeltnisText(qint64 groesse, qint64 gepackt);

// The quick view's order: ascending by folder, then by name (ordinal comparison).
void SchnellAnsichtSortieren(ArchivTabelle& tabelle);
