#pragma once

#include <QString>

#include <cerrno>
#include <functional>
#include <vector>

#include <sys/stat.h>

// The data of a split file's pieces copied into their places in one target: the copy of a join.

// One piece: where its data lie and where they go.
struct StueckOrt {
    QString pfad;      // native path of the piece
    struct stat st {}; // the piece as checked before the join: one swapped since is not copied
    qint64 ab = 0;     // where its data begin (past the header)
    qint64 nach = 0;   // where they go in the target
    qint64 laenge = 0;
};

// Whether a piece found now is still the one checked before the join: the same file (device and
// number), size and modification time to the nanosecond. A new file that was given the number of
// a removed one, or data written over in place, do not pass; a rename away and back does.
bool StueckUnveraendert(const struct stat& jetzt, const struct stat& geprueft);

// How the copy of one piece ended: 0, an errno (lesefehler: reading the piece failed), ESTALE
// (the piece changed since it was checked), or ECANCELED (cancelled, or never begun).
struct StueckErgebnis {
    int fehler = ECANCELED;
    bool lesefehler = false;
};

// Copies every piece to its place in zielFd (open for writing) with pread and pwrite, through a
// buffer of 1 MiB, on the calling thread and one helper side by side: each takes whole pieces,
// and writes to different places of one file go on at the same time (a kernel copy would hold the
// file's lock for all of its data). melder runs on the calling thread only, with the bytes copied
// so far by both, after every block and about every 20 ms while the helper finishes; false stops
// both threads within a block. Returns the outcome of each piece, in their order.
std::vector<StueckErgebnis> StueckeKopieren(const std::vector<StueckOrt>& stuecke, int zielFd,
                                            const std::function<bool(qint64)>& melder);
