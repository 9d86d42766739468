#pragma once

#include "platform/fortschritt.h"
#include "platform/stapel_rueckfragen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The batch file engine: copy, move and delete a list of files and folders, as a desktop shell's
// batch operation does it. Job code without widgets; it works on native paths and reports through
// Fortschritt and StapelRueckfragen. DateiStapelAusfuehren (datei_stapel_fenster.h) runs it with
// the engine's own window. The files of a folder it creates may be written by a second thread
// beside the caller's; Fortschritt and StapelRueckfragen are called on the caller's thread only.
//
// Targets follow the shell's rules: an existing folder receives every source under its own name;
// a target that does not exist is the new name of a single source (a file copied or moved under
// another name, a folder whose copy the target becomes) and a new folder for several sources
// (missing levels are created). A folder source takes its whole tree, names beginning with "."
// included; symbolic links are copied as links and never followed.
//
// Nothing is half done under a real name: a new or replacing file is written without a name and
// gets it only when complete, so a cancel, a crash or a full disk leave every old file as it was.
// A replacement takes the old file's name only once its data is on disk, and a move across file
// systems deletes a source only once its copy is complete and on disk (one syncfs per batch of
// up to 1,000 files or 256 MiB, and at the end). Within one file system a move is rename(2).
// A replacement waiting for that flush under its hidden name is recorded (zwischen_journal.h);
// every run first settles what a killed run of any program left behind, so a crash costs
// neither the old file nor disk space.
//
// Into the trash, each source is moved whole by InPapierkorbVerschieben (papierkorb.h); a source
// that no trash takes is offered for deleting for good instead, "Nein" being the default answer.

enum class StapelArt { Kopieren, Verschieben, Loeschen };

struct StapelAuftrag {
    StapelArt art = StapelArt::Kopieren;
    QStringList quellen; // native paths, files and folders
    QString ziel;        // native path; not used for Loeschen
    // Kopieren and Verschieben: when given, each source's own target path (parallel to quellen),
    // for a caller that paired them itself; the shell's rules for ziel then do not apply.
    QStringList ziele;
    bool papierkorb = false; // Loeschen: into the trash instead of for good
    // Turns a native path into the form the user sees in texts; unchanged when empty.
    std::function<QString(const QString&)> anzeige;
};

// One source as it was dealt with: moved or copied to ziel, or (Loeschen) gone; ziel is then its
// place in the trash, or empty.
struct StapelPosten {
    QString quelle;
    QString ziel;
};

struct StapelErgebnis {
    QList<StapelPosten> erledigt; // sources done completely
    QList<StapelFehler> fehler;   // failures the user skipped or cancelled at
    QStringList uebersprungen;    // entries left alone ("Nein", "Überspringen")
    bool abgebrochen = false;
    qint64 dateien = 0; // files (links included) copied, moved or deleted
    qint64 ordner = 0;  // folders created, moved or deleted
    qint64 bytes = 0;   // bytes of data written

    bool vollstaendig() const {
        return !abgebrochen && fehler.isEmpty() && uebersprungen.isEmpty();
    }
};

// What a set of sources holds, whole trees counted. 64-bit throughout.
struct StapelZaehlung {
    qint64 ordner = 0;
    qint64 dateien = 0;
    qint64 bytes = 0;
    qint64 aufPlatte = 0; // bytes with each file rounded up to StapelZaehlHaken::cluster
    bool abgebrochen = false;
    int lesefehler = 0; // folders that could not be listed
    // The files that passed StapelZaehlHaken's test, their bytes and their bytes on disk.
    qint64 bestandenDateien = 0;
    qint64 bestandenBytes = 0;
    qint64 bestandenAufPlatte = 0;
};

// Runs the job to its end and says what happened.
StapelErgebnis DateiStapelLaufen(const StapelAuftrag& auftrag, Fortschritt& fortschritt,
                                 StapelRueckfragen& rueckfragen);

// What a count hands out on its way, for callers that count more than the three numbers (size on
// disk, a filter) or show the totals while it runs. Either may be empty.
// A test of one file (a filter): its native path and size in bytes (0 for anything but a regular
// file); true counts it among the files that passed.
using StapelDateiPruefung = std::function<bool(const QByteArray& nativerPfad, qint64 groesse)>;

struct StapelZaehlHaken {
    // Makes the test of every file for one of the count's threads: each thread tests the files it
    // lists with a test of its own, both at once (a test may read the file). Asked on the
    // caller's thread. Empty: no file is tested.
    std::function<StapelDateiPruefung()> pruefungMachen;
    // After each folder's entries were counted: the totals so far.
    std::function<void(const StapelZaehlung& bisher)> ordnerGezaehlt;
    // The allocation unit the sizes are rounded up to for aufPlatte (0: not known, the sizes
    // themselves).
    qint64 cluster = 0;
};

// Counts folders, files and bytes of the sources, names beginning with "." included (what a copy
// of them writes); polls fortschritt for a cancel. Symbolic links are counted as files and never
// followed; a folder that cannot be listed counts itself, adds to lesefehler and the count goes
// on; pseudo file systems mounted below a source (proc, sysfs, ...) are passed by. A second
// thread lists folders alongside; fortschritt and ordnerGezaehlt are only ever called on the
// caller's thread.
StapelZaehlung DateiStapelZaehlen(const QStringList& quellen, Fortschritt& fortschritt,
                                  const StapelZaehlHaken& haken = {});

// The window title of a job: "Kopieren", "Verschieben", "Löschen".
QString DateiStapelTitel(StapelArt art);
