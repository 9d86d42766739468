#pragma once

#include "fileops/operation_liste.h"

#include <QString>
#include <QtGlobal>

class Fortschritt;

// What a copy or move is about to write, counted before it starts. 64-bit throughout.
struct PlatzZaehlung {
    qint64 ordner = 0;  // selected folders and every folder below them
    qint64 dateien = 0; // selected files and every file below selected folders
    qint64 bytes = 0;   // the sizes of those files
    bool abgebrochen = false;
};

// Counts the selection. Files and folders are walked on disk (names beginning with "." included,
// as the copy writes them); the items of an archive pane are counted from the archive's listing,
// a pseudo-folder with every member and every distinct folder level below it. Polls fortschritt
// for a stop.
PlatzZaehlung PlatzZaehlen(const OperationsAuswahl& auswahl, Fortschritt& fortschritt);

// A byte count as the check shows it: below 1 MiB "12 KB (12.345 Bytes)", else
// "3 MB (3.145.728 Bytes)"; KB and MB rounded (halves to even) and at least 1, numbers grouped.
QString PlatzGroessenText(qint64 bytes);
