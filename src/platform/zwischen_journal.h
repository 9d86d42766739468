#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/types.h>

// The record of scratch files that wait under a hidden name beside their target: a replacement
// the batch engine has named and that waits for the batch's flush, a new archive, a coder's
// output, a saved document. A writer records such a file before the name exists and strikes it
// out once the file has been renamed into place or removed, so that a process that dies in
// between leaves an exact list of what it left behind, and nothing else is ever taken for its.
//
// Each process keeps its own small record in EigenerOrdner()/zwischendateien, one line per step,
// each written with a single write(2) before the step it announces (a killed process loses
// nothing the kernel has; a power cut may at worst lose the line of a scratch file, which then
// stays as it is). The process holds a lock (flock) on its record as long as it lives: a record
// nobody holds belongs to a process that is gone, whatever became of its number. Where the file
// system has no such locks, the process is told by its number, its start time and the boot.
//
// ZwischenAufraeumen, called when a program and a batch start, settles the records of gone
// processes by these rules, so that no incomplete file ever takes a real name:
// - the target exists (the old file or a completed new one): the scratch file is removed;
// - the target is missing and the scratch file is complete (its size the recorded one): it is
//   renamed into place (never over a name taken meanwhile);
// - anything else: the scratch file is removed.
// A scratch file that is not recorded, or whose file is not the recorded one (inode), is never
// touched, whatever its name. Nothing here throws or asks; failures leave files as they are.

// Records that zwischen is about to be made or named in the place of ziel (both relative to the
// open folder ordnerFd, or AT_FDCWD). groesse: its complete size, -1 while it is still being
// written (it is then removed, never renamed); inode: the file's, 0 where not known yet. Returns
// the entry's number, 0 where nothing could be recorded (the writer goes on: its file is as safe
// as before, only a crash would leave it behind).
quint64 ZwischenEintragen(int ordnerFd, const QByteArray& zwischen, const QByteArray& ziel,
                          qint64 groesse = -1, ino_t inode = 0);
// The file of entry is complete: groesse bytes, inode.
void ZwischenVollstaendig(quint64 eintrag, qint64 groesse, ino_t inode);
// The same from the open file fd.
void ZwischenVollstaendigAus(quint64 eintrag, int fd);
// The file of entry has been renamed into place or removed; 0 is ignored.
void ZwischenAustragen(quint64 eintrag);

// What a cleanup did.
struct ZwischenBilanz {
    int umbenannt = 0; // complete scratch files renamed into their missing target
    int entfernt = 0;  // scratch files removed
    int belassen = 0;  // recorded names that held something else, left alone
};

// Settles the records of processes that are gone (see above) and removes those records.
ZwischenBilanz ZwischenAufraeumen();
