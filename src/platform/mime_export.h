#pragma once

#include "platform/ergebnis.h"

#include <QString>
#include <QStringList>

// File types of the user's own in the desktop's shared MIME database below $XDG_DATA_HOME/mime,
// so that every program (and GIO, which our open routine uses) knows them.

// The MIME name a type of ours gets: "application/x-orbelane-" + the description made plain.
QString EigenerMimeTyp(const QString& beschreibung);

// Writes the package "orbelane-<name>.xml" with a "*.ext" glob per extension (without dot) and the
// description as comment, then rebuilds the user's database (update-mime-database).
Status MimeTypAnmelden(const QString& beschreibung, const QStringList& endungen);

// Removes the package of that type (if there is one) and rebuilds the database; the user's
// default application for the MIME type is forgotten as well.
Status MimeTypAbmelden(const QString& mimeTyp);

// The desktop entry through which the desktop opens a type of ours with the user's command:
// "orbelane-<class made plain>.desktop" below $XDG_DATA_HOME/applications, one per class, so an
// edit rewrites it instead of leaving an older entry listed beside the new one. It is hidden from
// the application menus; its Exec line is befehl as given (a desktop command line with its one
// file code). Returns the desktop id, once the desktop's own library (GIO) knows it.
Ergebnis<QString> TypAnwendungSchreiben(const QString& klasse, const QString& name,
                                        const QString& befehl);

// Removes the entry of that class (nothing when there is none).
void TypAnwendungEntfernen(const QString& klasse);
