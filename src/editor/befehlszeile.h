#pragma once

#include <QString>
#include <QStringList>

// The editor is started with one file path as its whole command line. The caller splits nothing:
// a path with blanks arrives as several arguments and is put back together here.

// All arguments after the program's name, joined by one blank; empty when there are none.
// Quotes are part of the path, as they were on the whole command line.
QString BefehlszeilenText(const QStringList& argumente);

// The native path of the file the command line names: a Windows-style path ("c:\texte\a.txt")
// is mapped through the drive map, a native path ("/home/anna/a.txt") is taken as it is, a
// relative one is taken from the current folder. Empty text gives empty text.
QString BefehlszeilenDatei(const QString& befehlszeile);
