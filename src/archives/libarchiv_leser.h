#pragma once

#include "archives/archiv_eintrag.h"

#include <QByteArray>
#include <QString>

#include <archive.h>

#include <ctime>
#include <memory>
#include <sys/types.h>

class EntpackterStrom;
class Fortschritt;

// Tarballs (tar, with or without gzip, bzip2, xz, zstd), 7z and single compressed files (a
// "notes.txt.gz" holds the one member "notes.txt") through libarchive. Paths are their bytes on
// disk (native path of the archive, member names decoded without loss, "\" between folders).

// True for the names read here: ".tar", ".tgz", ".tar.gz", ".tbz2", ".tar.bz2", ".txz",
// ".tar.xz", ".tzst", ".tar.zst", ".7z", and single ".gz", ".bz2", ".xz", ".zst" files (any case).
bool IstLibarchivName(const QString& pfad);

// One member's header as a pass reads it.
struct LibarchivKopf {
    enum Art { Datei, Ordner, Verknuepfung, HarteVerknuepfung, Anderes };
    Art art = Datei;
    QString pfad;         // as shown ("texte\brief.txt"); empty for the archive's root itself
    bool absolut = false; // the stored name began with "/"
    // A symbolic link's target as stored ("/" between folders); a hard link's: the shown path of
    // the earlier member whose data it shares.
    QString linkZiel;
    qint64 groesse = -1; // -1 where the header does not say (a single compressed file)
    bool zeitGueltig = false;
    timespec zeit{};
    mode_t modus = 0644; // permission bits
};

// One pass over an archive's members in the archive's order, its data read only when asked for:
// what is not read is skipped by libarchive (for a compressed stream that still means unpacking
// it, but only once).
class LibarchivDurchgang {
public:
    explicit LibarchivDurchgang(const QString& archivNativ);
    ~LibarchivDurchgang();
    LibarchivDurchgang(const LibarchivDurchgang&) = delete;
    LibarchivDurchgang& operator=(const LibarchivDurchgang&) = delete;

    // The next member; false at the end (fehler() empty) or on damage.
    bool naechster(LibarchivKopf& kopf);
    // The next piece of the current member's data at its offset (sparse files leave holes);
    // false at its end (fehler() empty) or on damage.
    bool stueck(const char*& daten, qint64& laenge, qint64& stelle);
    // What went wrong, from libarchive (English); empty when nothing did.
    const QString& fehler() const { return m_fehler; }

    // After the last member: the rest of a compressed tarball's stream read to its end, so that
    // the compression's sums over all of it are checked (xz, zstd, bzip2; not gzip's, which
    // libarchive does not check). The damage (English), empty when sound; true when this pass
    // could tell (a compressed tarball), false when the caller must check the stream itself.
    bool strom(QString& schaden);

private:
    static la_ssize_t lesen(archive* a, void* selbst, const void** puffer);

    // A compressed tarball is unpacked on a thread of its own (see EntpackterStrom); the
    // archive reads the tar stream from it. Declared before m_a, which uses it while it lives.
    std::unique_ptr<EntpackterStrom> m_strom;
    QByteArray m_stueck; // the piece libarchive reads now
    std::unique_ptr<archive, void (*)(archive*)> m_a;
    QString m_archiv;
    bool m_einzeln = false;
    QString m_fehler;
};

// Damage in a gzip-compressed archive (".gz", ".tgz"), whose CRC and length libarchive does not
// check, found by reading the whole stream through zlib: the text (English), or empty when sound
// or merely cut short (a pass finds a cut end itself, at the member it cuts). Other compressions
// are checked by libarchive while it reads: empty.
QString LibarchivGzipSchaden(const QString& archivNativ, Fortschritt* fortschritt = nullptr);

// The members of the archive into the table (folders are no entries): size, time, attributes
// from the mode bits (R without any write bit, H for names beginning with "."). Formats that
// keep no packed size per member get their unpacked size there. 0, or 1 with meldung (German)
// when the file cannot be read as such an archive; the entries read before a damage are kept.
int LibarchivLesen(const QString& archiv, ArchivTabelle& tabelle,
                   Fortschritt* fortschritt = nullptr, QString* meldung = nullptr);

// Reads every member's data to its end, so that every check the format has (the compressed
// stream's CRC and length, the tar headers' sums) is made. Empty when the archive is sound; else
// the damage in German, naming the member where it was found. geprueft: the members read whole.
QString LibarchivTesten(const QString& archiv, Fortschritt* fortschritt = nullptr,
                        int* geprueft = nullptr);
