#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

// Test hook of the batch file engine: faults that a test cannot produce for real on this machine
// (a full disk without a small file system, an unreadable file for root, a second file system).
// While an object lives, the engine obeys it; objects nest, the innermost one is active.
class DateiStapelHaken {
public:
    DateiStapelHaken();
    ~DateiStapelHaken();
    DateiStapelHaken(const DateiStapelHaken&) = delete;
    DateiStapelHaken& operator=(const DateiStapelHaken&) = delete;

    // Data writes fail with ENOSPC once this many bytes have been written in the whole job
    // (-1: no limit). Forces the read/write path.
    qint64 schreibGrenze = -1;
    // Bytes written under the limit so far (the engine counts them).
    qint64 geschrieben = 0;
    // rename(2) between source and target behaves as across file systems (EXDEV).
    bool umbenennenUeberGrenzen = false;
    // Opening a source file for reading fails with the returned errno (0: opens normally).
    std::function<int(const QByteArray& pfad)> oeffnenFehler;
    // Listing a folder fails with the returned errno (0: lists normally); used by the count,
    // where a test as root has no other unreadable folder.
    std::function<int(const QByteArray& pfad)> ordnerOeffnenFehler;
    // Called after every data block of a file with the bytes copied of that file so far.
    std::function<void(qint64 kopiert)> nachBlock;
    // Temporary files get a hidden name, as on file systems without unnamed files (FAT).
    bool nurBenannteZwischendateien = false;
    // Called when a finished file has been given its hidden name (relative to its folder) and
    // waits to be renamed into place: the moment a crash leaves a scratch file behind.
    std::function<void(const QByteArray& name)> nachBenennen;
    // Size of a data block (0: the engine's own).
    qint64 blockGroesse = 0;

    static DateiStapelHaken* aktiv();

private:
    DateiStapelHaken* m_vorher = nullptr;
};
