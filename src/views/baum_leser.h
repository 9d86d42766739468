#pragma once

#include "platform/ergebnis.h"

#include <QList>
#include <QString>

#include <atomic>

// Reading the folder tree of a drive, one folder at a time, without any window (the tree's model
// calls it on a worker thread, so a slow or hung mount never stops the window).
//
// A folder's children are its subfolders, then its archive files (.zip, .rar, .ace, .arj, .lzh,
// .uue) or, with "DateiBaum" on, all its files. "." and ".." are left out, every other name is
// shown, dot-names included. Folders and archives come first, sorted together by their names in
// proper case (binary: capitals first; an archive sorts as its name followed by U+00FF, so the
// folder "Readme" comes before "Readme.zip"); the plain files follow, sorted the same way.
// Symbolic links to folders are folders here, marked as links so that walks that open
// everything (expand-all) pass them by.
//
// Every folder child is probed: whether it holds anything the tree would show, which gives it
// its expand button. A child that cannot be read probes as empty, so one unreadable folder
// (lost+found, another user's home) never hides its siblings; only a folder that cannot be read
// itself fails the listing.

enum class BaumArt { Wurzel, Ordner, Archiv, Datei };

struct BaumEintrag {
    QString name; // the real name, "\" inside it as U+F05C
    BaumArt art = BaumArt::Ordner;
    bool link = false;      // a symbolic link (to a folder, for Ordner)
    bool hatKinder = false; // for Ordner: the probe found something to show
    bool zwilling = false;  // another child differs from it only in case
};

struct BaumLesung {
    Status status; // the folder itself could not be read: its error
    QList<BaumEintrag> eintraege;
    bool abgebrochen = false;
};

// What the probe of one folder found.
enum class BaumProbe { Leer, Etwas, Fehler };

// Whether a folder (native path) holds anything the tree shows; stops at the first such entry.
BaumProbe HatUnterOrdner(const QString& nativerOrdner, bool dateiBaum);

// The children of a folder (native path), sorted and probed. abbrechen is polled per entry.
BaumLesung BaumVerzeichnisLesen(const QString& nativerOrdner, bool dateiBaum,
                                const std::atomic_bool& abbrechen);

// The text the tree shows for a name (NamensAnzeige; hatZwilling: another child of its folder
// differs from it only in case). The order is that of the names in proper case all the same.
QString BaumText(const QString& name, bool hatZwilling = false);
