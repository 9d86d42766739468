#pragma once

#include "platform/ergebnis.h"

#include <QString>
#include <QStringList>

// The viewer and the editor are started with one file path as their whole command line. The
// caller splits nothing: a path with blanks arrives as several arguments and is put back together
// here.

// All arguments after the program's name, joined by one blank; empty when there are none.
// Quotes are part of the path, as they were on the whole command line.
QString BefehlszeilenText(const QStringList& argumente);

// The native path of the file the command line names. A native absolute path ("/home/anna/a.txt")
// is taken exactly as it is, a relative one that exists from the current folder; anything else
// ("c:\texte\a.txt", "\texte\a.txt", a wrongly cased name) goes through the drive map. Fails
// with the mapping's error (71: the drive is not ready); empty text gives empty text.
Ergebnis<QString> BefehlszeilenDatei(const QString& befehlszeile);
