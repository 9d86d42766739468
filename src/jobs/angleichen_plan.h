#pragma once

#include <QString>
#include <QStringList>

class Fortschritt;

// The first stage of synchronising: what a merge of one folder into another has to hand to the
// batch file engine, found by walking both trees side by side, one lstat per entry on each side
// and no file opened. An entry the target lacks is handed over whole (a folder with its tree); a
// folder on both sides is walked into; a file on both sides is handed over only where the newer
// one would replace it or the user must decide (NeuererVon), so a tree that is already in step
// costs no copy, no question and no text. Everything else (a file where the other side has a
// folder, the same entry on both sides, a device, a folder that cannot be listed) is handed over
// as well, so that the engine deals with it and reports it in its own words.
struct AngleichenPlan {
    QStringList quellen;  // native paths of the entries to hand over, in walk order
    QStringList ziele;    // the target path of each, parallel to quellen
    QStringList behalten; // targets newer than their source, left as they are (native paths)
    bool abgebrochen = false;
};

// quelle and ziel are existing native folders; toleranzMs as for NeuererVon. Polls fortschritt
// for a cancel after every entry and reports nothing else.
AngleichenPlan AngleichenPlanen(const QString& quelle, const QString& ziel, qint64 toleranzMs,
                                Fortschritt& fortschritt);
