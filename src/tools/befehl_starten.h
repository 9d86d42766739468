#pragma once

#include <QString>

class QWidget;

// The program a command line starts, when it can be told: its first word, unless that is an
// assignment or shell syntax (then empty).
QString ErstesWort(const QString& befehlszeile);

// Whether a typed command line can run: its first word is shell syntax or a word of the shell, a
// program on PATH, or an executable file (a relative one in arbeitsordner).
bool BefehlGefunden(const QString& befehlszeile, const QString& arbeitsordner);

// Runs a line the user typed into the run dialog or stored as a drive tool, in arbeitsordner
// (empty: the home folder): an existing file or folder (Windows-style or native path) goes to the
// open routine; a line whose first word can run goes to the shell exactly as typed; anything
// else is told as "Parvane - Datei nicht gefunden". True when something was started or opened.
bool BefehlszeileAusfuehren(const QString& zeile, QWidget* besitzer,
                            const QString& arbeitsordner = {});
