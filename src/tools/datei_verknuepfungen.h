#pragma once

#include "platform/ergebnis.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// The file types as one list of two layers: the system's (the shared MIME database, read live,
// never copied: its comment, its "*.ext" globs, its icon) and the user's own in the store's
// HKEY_CLASSES_ROOT (".ext" -> class, the class's default value its description,
// "class\shell\<verb>\command" its command lines). An extension the store names belongs to the
// store's type. Every change is also handed to the desktop, so that GIO and every other program
// open the file the same way: a new extension becomes a MIME type of ours, the command a desktop
// application set as the type's default.
struct Verknuepfung {
    QString beschreibung;
    QStringList endungen; // capitals, without the dot, in the order they were found
    QString klasse;       // the store's class key; empty for a type of the system alone
    QString mimeTyp;      // the MIME type of its first extension
    QString symbolQuelle; // the store's "DefaultIcon", or the system type's icon name
};

// Sorted by description; types without a description are left out.
QList<Verknuepfung> VerknuepfungenLesen();

// "DOC:DOT" shown as "DOT, DOC": the extensions in reverse order of discovery.
QString EndungenText(const Verknuepfung& typ);

// The command line that opens the type and the store key it came from (the default verb's, else
// the first verb's), and the name of the program to show: the command's program file, or, for a
// type without a command in the store, the desktop's default application (no command then).
struct TypBefehl {
    QString befehl;
    QString schluessel;
    QString programm;
};
TypBefehl VerknuepfungBefehl(const Verknuepfung& typ);

// The program of a command line: the text between the first pair of double quotes, else the text
// up to the first blank.
QString BefehlProgramm(const QString& befehl);

// Extensions as typed ("txt, .doc ,DOT") made plain: no dot, no blanks, empty items dropped.
QStringList EndungenBereinigen(const QString& text);

// The type's icon: "%1" or an icon of "shell32.dll" is the generic file icon.
QIcon VerknuepfungSymbol(const Verknuepfung& typ);

// A command line of the store as a desktop application runs it: the program as a native path,
// "%1" as "%f" (added at the end when the line has no file argument).
QString DesktopBefehl(const QString& befehl);

// A new type: the store's keys (class = description) and the desktop's type and default
// application. Fails (German text, nothing half-written in the store) when the description holds
// "\" or already names a class.
Status VerknuepfungAnlegen(const QStringList& endungen, const QString& anwendung,
                           const QString& beschreibung);

// Changes a type's description and command; a type of the system alone gets its MIME name as the
// store's class first.
Status VerknuepfungAendern(const Verknuepfung& typ, const QString& anwendung,
                           const QString& beschreibung);

// Removes a type of the store (class key and every extension key) and what it gave the desktop.
// A type of the system alone is refused.
Status VerknuepfungEntfernen(const Verknuepfung& typ);
