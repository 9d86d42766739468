#pragma once

#include "platform/ergebnis.h"

#include <QString>
#include <QStringList>

// What a started process came to.
struct ProzessErgebnis : Status {
    bool gestartet = false;
    qint64 pid = 0;
    // Only when waited for: the exit code, and whether the program ended by itself (false when
    // it was killed by a signal).
    int exitCode = 0;
    bool normalBeendet = false;
};

// Starts a program with an argument list, never through a shell: each argument arrives as one,
// blanks and quotes included. programm is a native path, a name found on PATH, or a Windows-style
// path of the program itself ("c:\tools\x"), which is mapped; the arguments are passed exactly as
// given (the caller maps the paths among them). erstellungsFlags are accepted for the callers'
// sake and ignored. arbeitsordner (Windows-style or native; empty = the current folder) becomes
// the program's current folder. With warten the call returns when the program has ended.
// Failures: 53 program not found, 70 not executable, 76 working folder not found.
ProzessErgebnis ProzessStarten(const QString& programm, const QStringList& argumente,
                               int erstellungsFlags = 32, bool warten = false,
                               const QString& arbeitsordner = {});

// Runs a command line the user typed, through /bin/sh -c. Only for text the user entered as a
// command line; everything the program builds itself goes through ProzessStarten.
ProzessErgebnis BefehlszeileStarten(const QString& befehlszeile, bool warten = false,
                                    const QString& arbeitsordner = {});
