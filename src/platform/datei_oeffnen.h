#pragma once

#include "platform/ergebnis.h"

#include <QList>
#include <QString>
#include <QStringList>

// How opening a file ended; the numbers are those the program's messages go by.
enum class OeffnenErgebnis : int {
    Ok = 0,
    DateiFehlt = 2,             // the file is not there
    NichtAusfuehrbar = 5,       // the program (or the file itself) would not start
    AnwendungStartetNicht = 32, // the file's application is there but would not start
    KeineAnwendung = 31,        // no application is associated with the file's type
};

// Opens a native path the way the desktop does, through GIO (never through a shell):
// - anwendung empty or "open": a file with the execute bit that is a program (ELF, or a script
//   beginning with "#!") runs itself, an executable ".desktop" launcher starts what it names, and
//   anything else goes to the default application of its type (shared MIME info);
// - otherwise anwendung is the desktop id of the application to use ("org.gnome.gedit.desktop").
// The file is handed over as one URI; arbeitsordner is the current folder of a program that runs
// itself.
OeffnenErgebnis DateiOeffnen(const QString& nativerPfad, const QString& anwendung = {},
                             const QString& arbeitsordner = {});

// Opens a Windows-style or native path with its default application; a Status for the callers
// that only show an error (53 when the file is not there, 31/5 with a German text otherwise).
Status DateiMitProgrammOeffnen(const QString& pfad, const QString& arbeitsordner = {});

// An application the desktop knows for a type.
struct AnwendungInfo {
    QString id;            // desktop id ("org.gnome.gedit.desktop")
    QString name;          // shown name
    bool standard = false; // the default application of the type
};

// The applications for a MIME type ("text/plain", "inode/directory"): the default first, then the
// recommended ones, then (with alle) every other application that says it handles the type.
QList<AnwendungInfo> AnwendungenFuerTyp(const QString& mimeTyp, bool alle = false);

// Opens the file with the application of a desktop id, or (id empty) with a command line the
// user typed, which becomes a desktop application as the desktop's own "open with" makes one.
// immer makes that application the default of the file's type (the user's mimeapps.list).
OeffnenErgebnis MitAnwendungOeffnen(const QString& nativerPfad, const QString& id,
                                    const QString& befehlszeile, bool immer);

// Makes an application (desktop id, or a command line of the user's own when id is empty) the
// default for a MIME type (mimeapps.list); false when there is no such application.
bool StandardAnwendungSetzen(const QString& mimeTyp, const QString& id,
                             const QString& befehlszeile);

// The MIME type of a native path as the desktop sees it (by name, then by content for regular
// files); "inode/directory" for folders.
QString MimeTypVon(const QString& nativerPfad);

// Test hook: while an object lives nothing is started; the native paths and the applications
// asked for ("" for the default) are recorded, and antwort is what DateiOeffnen returns.
class DateiOeffnenSkript {
public:
    DateiOeffnenSkript() : m_vorher(s_aktiv) { s_aktiv = this; }
    ~DateiOeffnenSkript() { s_aktiv = m_vorher; }
    DateiOeffnenSkript(const DateiOeffnenSkript&) = delete;
    DateiOeffnenSkript& operator=(const DateiOeffnenSkript&) = delete;

    QStringList geoeffnet;
    QStringList anwendungen;
    OeffnenErgebnis antwort = OeffnenErgebnis::Ok;
    static DateiOeffnenSkript* aktiv() { return s_aktiv; }

private:
    DateiOeffnenSkript* m_vorher = nullptr;
    static inline DateiOeffnenSkript* s_aktiv = nullptr;
};
