#pragma once

#include <QList>
#include <QString>

// The desktop's applications as a start menu: every application the desktop would show here
// (NoDisplay, OnlyShowIn and NotShowIn honoured), read from the .desktop files of
// $XDG_DATA_HOME and $XDG_DATA_DIRS.
struct StartAnwendung {
    QString id;        // desktop id ("org.gnome.gedit.desktop")
    QString name;      // the German name where the file has one ("Name[de]"), else "Name"
    QString kategorie; // the German folder of its first main category ("Büro", ..., "Sonstige")
    QString symbol;    // a theme icon name or an icon file's path; may be empty
};

QList<StartAnwendung> StartMenueAnwendungen();

// Starts the application of a desktop id, without a file. False when it could not be started.
bool AnwendungStarten(const QString& id);
