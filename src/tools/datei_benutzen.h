#pragma once

#include <QFont>
#include <QString>

class QWidget;

// What is done with one file.
enum class DateiAktion { Ansehen = 0, Bearbeiten = 1, Oeffnen = 2, Eigenschaften = 3, Drucken = 4 };

// One use of a file, from a pane, a menu or the search window.
struct DateiNutzung {
    QString datei;         // Windows-style or native path; for a member, the archive's path
    bool imArchiv = false; // datei is an archive and mitglied the file in it
    QString mitglied;      // the member as the archive pane names it ("texte\brief.txt")
    DateiAktion aktion = DateiAktion::Oeffnen;
    // For Oeffnen: "open" (or empty) the type's default, a verb of the file type in the store's
    // HKEY_CLASSES_ROOT ("print"), a desktop id ("org.gnome.gedit.desktop"), or "openwith" for
    // the choice of an application.
    QString verb;
    QFont druckSchrift; // for Drucken: the font of a text
};

// Views, edits or opens one file; a member is first unpacked (after asking) into a private
// temporary folder that lives as long as the program, never beside the archive.
// - Ansehen/Bearbeiten start the program of the setting "Betrachter"/"Editor" with the file's
//   native path as its one argument;
// - Oeffnen runs the verb's command from the store (its "%1" becomes the path as one argument, no
//   shell), else the desktop's application; a file of no known type asks whether to choose one;
// - Drucken prints it (DateiDrucken).
// Every failure is told in German. Returns true when a program was started or the file printed.
bool DateiBenutzen(const DateiNutzung& nutzung, QWidget* besitzer = nullptr);
