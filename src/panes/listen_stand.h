#pragma once

#include <QSet>
#include <QString>

class FensterListe;
struct PaneState;

// Where the user was in a list: the entry under the cursor, the marked entries and how far the
// list was scrolled. Taken before a list is read again (after a copy, move or delete) and put
// back afterwards, so the next key acts where the user left off, not on "[..]".
struct ListenStand {
    QString aktuell;        // the entry under the cursor (as the pane names it), empty: none
    int aktuelleZeile = -1; // its row, for when it is gone
    QSet<QString> markiert; // the marked entries
    int rollen = 0;         // the vertical scroll position
};

ListenStand ListenStandMerken(const FensterListe& liste, const PaneState& pane);

// The cursor goes back to the same entry, or when that is gone to the one now in its row (the
// entry that followed it); entries still there stay marked; the scroll position returns.
void ListenStandWiederherstellen(FensterListe& liste, const PaneState& pane,
                                 const ListenStand& stand);
