#pragma once

// Low-level pieces of the batch file engine on native byte paths: a file that gets its real name
// only when complete, the data copy, and carrying over permissions, times and extended attributes.
// Every function returns 0 or an errno value; nothing throws.

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <sys/stat.h>

// A new file in a target folder that has no real name while it is written: an unnamed O_TMPFILE
// where the file system has them, else a hidden ".orbelane-*.tmp" name. Every hidden name it
// gives is recorded (zwischen_journal.h) before it exists and struck out when the file has its
// real name or is gone, so a crash leaves nothing the next start does not settle. The destructor
// discards a file that was not published.
class ZwischenDatei {
public:
    ZwischenDatei() = default;
    ~ZwischenDatei();
    ZwischenDatei(const ZwischenDatei&) = delete;
    ZwischenDatei& operator=(const ZwischenDatei&) = delete;

    // Made in the folder of ziel, the name it is to have (ziel below relative to the open folder
    // ordnerFd, or AT_FDCWD). modus: the permission bits the file is made with (the umask
    // applies).
    int anlegen(int ordnerFd, const QByteArray& ziel, mode_t modus = 0600);
    int fd() const { return m_fd; }
    // Gives the finished file its name. Without ersetzen an existing name is never touched
    // (EEXIST); with it the old entry is replaced in one step (rename), so a reader sees either
    // the old or the complete new file.
    int veroeffentlichen(int ordnerFd, const QByteArray& ziel, bool ersetzen);
    // Gives the finished file a fresh hidden name in ziel's folder (returned in name, relative
    // to ordnerFd) and closes it: a replacement that is renamed over ziel later. eintrag is its
    // record, which the caller strikes out (ZwischenAustragen) once the name is gone.
    int zwischenBenennen(int ordnerFd, const QByteArray& ziel, QByteArray& name, quint64& eintrag);
    // Closes and removes the file; idempotent.
    void verwerfen();

private:
    int m_fd = -1;
    int m_ordnerFd = -1;
    QByteArray m_name;     // name of a named temporary (relative to m_ordnerFd); empty if unnamed
    quint64 m_eintrag = 0; // the record of m_name
};

// Links the open unnamed (O_TMPFILE) file fd under name in the open folder ordnerFd; EEXIST when
// the name is taken, which is never replaced.
int UnbenanntVerlinken(int fd, int ordnerFd, const QByteArray& name);

// A fresh hidden name in ordner for an entry that is about to be renamed into place.
QByteArray ZwischenName(const QByteArray& ordner);

// Renames von to ziel (both relative to the open folder ordnerFd) without replacing anything
// there: EEXIST when the name is taken. Works on file systems without RENAME_NOREPLACE too.
int OhneErsetzenUmbenennen(int ordnerFd, const QByteArray& von, const QByteArray& ziel);

// Called after each block with the bytes copied so far; false stops the copy (ECANCELED).
using BlockMelder = std::function<bool(qint64 kopiert)>;

// Copies the whole content of von into nach (both open, at offset 0): copy_file_range where the
// kernel can, else read/write in large blocks. groesse is the source's size at stat time; the
// copy ends at end of file.
int DatenKopieren(int von, int nach, qint64 groesse, const BlockMelder& melder);
// Copies exactly laenge bytes from von's offset to nach's offset, the same way; the melder counts
// from 0. ENODATA when von ends first.
int DatenTeilKopieren(int von, int nach, qint64 laenge, const BlockMelder& melder);
// Writes all of daten at fd's offset; the hook's write limit counts these bytes too.
int DatenSchreiben(int fd, const char* daten, qint64 n);
// Reads up to n bytes from fd's offset into ziel, fewer only at the end of the file (interrupted
// reads go on); -1 with errno on failure.
ssize_t DatenLesen(int fd, char* ziel, size_t n);

// Copies every "user." extended attribute (user.DOSATTRIB among them). A target without extended
// attributes keeps none, silently, as cp -a does.
void XattrsUebertragen(int von, int nach);
void XattrsUebertragenPfad(const QByteArray& von, const QByteArray& nach);

// The path-based helpers below take the path relative to an open folder (or AT_FDCWD).

// Permission bits of st onto fd. With besitzer the owner and group are taken over where allowed
// (moves); setuid/setgid survive only where the owner (group) is the source's. angelegtMit: the
// mode fd was created with; nothing is changed where that already gave the right bits.
int RechteUebertragen(int fd, const struct stat& st, bool besitzer,
                      std::optional<mode_t> angelegtMit = std::nullopt);
int RechteUebertragenPfad(int ordnerFd, const QByteArray& pfad, const struct stat& st,
                          bool besitzer);

// Last access and last write time of st, in nanoseconds.
int ZeitenUebertragen(int fd, const struct stat& st);
int ZeitenUebertragenPfad(int ordnerFd, const QByteArray& pfad, const struct stat& st);
