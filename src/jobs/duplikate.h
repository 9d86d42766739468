#pragma once

#include "jobs/datei_suche.h"

#include <QList>

class Fortschritt;

// The duplicate pass over the files one walk recorded (in recording order). Files are
// candidates when their names are equal (with case) and their sizes are equal, or, by content
// alone (DuplikatArt::Inhalt), when their sizes are equal whatever their names: then empty files
// take no part and names of one file (hard links) count once, as its first recorded name.
// Candidates are found by sorting on (size, name), never by comparing every pair. The first
// block of every candidate is read once and hashed (in recording order, so folder by folder,
// each file opened relative to its folder; two threads where there are two cores); files whose
// first blocks hash alike are then compared block by block, so a group holds only files of equal
// content and nothing different is ever offered for deletion.
//
// The result lists each group once, as a block: its first recorded file, then the others in
// recording order; the groups in the order of their first files. Archive members take no part.
// On cancel (polled per file and per block) the groups completed so far are returned, and
// abgebrochen() says so; the caller replaces its table by them either way.
struct DuplikatErgebnis {
    QList<SearchHit> zeilen;
    QList<qsizetype> gruppenEnden; // for each group the index after its last row
    int nichtLesbar = 0;           // candidates that could not be read (left out)
    bool abgebrochen = false;
};

enum class DuplikatArt { NameUndGroesse, Inhalt };

DuplikatErgebnis DuplicateSuchen(const QList<SearchHit>& dateien, Fortschritt& fortschritt,
                                 DuplikatArt art = DuplikatArt::NameUndGroesse);

// True when the two files (native paths) hold the same bytes; lesbar turns false when either
// cannot be read.
bool GleicherInhalt(const QString& a, const QString& b, bool& lesbar, Fortschritt* fortschritt);
