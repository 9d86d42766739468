#pragma once

#include "platform/ergebnis.h"

#include <QDateTime>
#include <QString>

#include <atomic>

// What the properties window shows of one file, folder or link, read without widgets.
// Links are described as themselves (their target named), sizes and times as the entry has them.
struct DateiEigenschaften {
    QString name;               // the entry's name as the program shows it
    QString ort;                // the folder holding it, Windows-style
    QString typ;                // German type name ("Ordner", "Einfaches Textdokument")
    QString mimeTyp;            // "inode/directory", "text/plain"
    bool ordner = false;        // a folder, or a link to one
    QString linkZiel;           // the target of a symbolic link, empty otherwise
    qint64 groesse = 0;         // bytes (a folder's own entry: 0 until counted)
    qint64 aufDatentraeger = 0; // bytes of the blocks it takes
    QDateTime erstellt;         // invalid where the file system keeps no creation time
    QDateTime geaendert;
    QDateTime zugriff;
    QString besitzer;
    QString gruppe;
    QString rechte;        // "rwxr-xr-x"
    quint32 attribute = 0; // DateiAttribut bits
};

Ergebnis<DateiEigenschaften> EigenschaftenLesen(const QString& nativerPfad);

// Everything below a folder, at any depth, hidden entries included; links are counted as
// themselves and never followed, so no loop can keep the count going.
struct OrdnerInhalt {
    qint64 dateien = 0;
    qint64 ordner = 0;
    qint64 bytes = 0;
    qint64 aufDatentraeger = 0;
    bool vollstaendig = true; // false when abbrechen was set or a folder could not be read
};

// Walks the folder with one open folder at a time per level (openat/fstatat relative to it).
// Polls abbrechen between entries; safe to run on a worker thread. einDateisystem keeps the walk
// on the folder's own file system (other mounts below it, /proc among them, are not entered).
OrdnerInhalt OrdnerInhaltZaehlen(const QString& nativerOrdner, const std::atomic_bool& abbrechen,
                                 bool einDateisystem = false);

// "1,21 KB (1.234 Bytes)": the size as the properties show it.
QString GroesseMitBytes(qint64 bytes);
