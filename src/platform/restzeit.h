#pragma once

#include <QString>
#include <QtGlobal>

// The time a job still needs, told from what it has done so far. The bar's units stand for bytes
// and files together (a job weighs each entry like a block of bytes), so the rate is the work of
// both. The rate is measured from the moment the work began, not from the window's start: a job
// that first counts its sources reports nothing while it counts, and that time says nothing
// about the copying to come. The rate follows the recent pace (half of a change within two
// seconds), and the estimate shown moves by at most a fifth (or three seconds) per second: a slow
// first second or a burst of small files never makes it jump by minutes.
struct Restzeit {
    qint64 beginnMs = -1;   // the last moment with nothing done yet; -1 before the first call
    qint64 zuletztMs = -1;  // the moment of the last reading with an estimate
    qint64 zuletztWert = 0; // the work done at that reading
    double rate = 0;        // units per millisecond, smoothed
    double sekunden = -1;   // the estimate, -1 while there is none
};

// The next estimate after `alt`, at laufMs since the window started, wert of maximum done. No
// estimate during the first second of work, before anything is done, and once all is done.
Restzeit RestzeitFortschreiben(const Restzeit& alt, qint64 laufMs, qint64 wert, qint64 maximum);

// "Restzeit: etwa 12 Sekunden", "... 3 Minuten", "... 2 Stunden 5 Minuten"; "" without estimate.
QString RestzeitText(const Restzeit& stand);
