#pragma once

#include "panes/eintrags_namen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The view mode of a pane; stored as a number in "Fenster1"/"Fenster2".
enum PaneMode : quint8 {
    ModusNormal = 0,            // folder listing (or the inside of an archive)
    ModusBaum = 1,              // folder tree of the pane's drive
    ModusErgebnisse = 2,        // one of the stored result lists
    ModusLaufwerkStatus = 3,    // status of the other pane's drive
    ModusSchnellansicht = 4,    // quick view of the other pane's selection
    ModusOrdnerInformation = 5, // information about the other pane's selection
    ModusRegistry = 6,          // registry keys and values
};

// Modes 3, 4 and 5 show something of the other pane; they never belong to the active pane.
inline bool IstInformationsModus(PaneMode modus) {
    return modus == ModusLaufwerkStatus || modus == ModusSchnellansicht ||
           modus == ModusOrdnerInformation;
}

// The state of one pane (pane 1 left, pane 2 right).
struct PaneState {
    // Current folder, Windows-style ("c:\texte"), no trailing "\" except on a drive root ("c:\");
    // in registry mode the registry path.
    QString path = QStringLiteral("c:\\");
    PaneMode mode = ModusNormal;
    // 0 or 1: the mode the pane had when it last left normal or tree mode.
    quint8 previousMode = 0;
    // Set while mode 0 shows the inside of the archive archivePath.
    bool inArchive = false;
    QString archivePath;
    // The registry root shown in mode 6.
    quint32 registryHive = 0;
    // One entry per list item, in list order: ".." for the parent entry, ":" + full path for a
    // folder, the full path for a file (always built from the real names). A listing keeps its
    // folder once (see EintragsNamen).
    EintragsNamen itemNames;
    // Parallel to itemNames: file size in bytes (64-bit); 0 for folders until computed.
    QList<qint64> itemSizes;
    bool driveTabsVisible = false;
    bool treeExpandedAll = false;
};
