#include "panes/listen_stand.h"

#include "panes/fenster_liste.h"
#include "panes/pane_state.h"

#include <QAbstractItemView>
#include <QScrollBar>

#include <algorithm>

namespace {

// What names entry i across a new reading: in a folder its name alone (cheap for a million marked
// entries), elsewhere the whole entry (result lists hold the same name from several folders).
QString Schluessel(const PaneState& pane, qsizetype i) {
    if (pane.mode == ModusNormal)
        return pane.itemNames.letzterTeil(i).toString();
    return pane.itemNames.at(i);
}

} // namespace

ListenStand ListenStandMerken(const FensterListe& liste, const PaneState& pane) {
    ListenStand stand;
    const qsizetype anzahl = std::min<qsizetype>(liste.anzahl(), pane.itemNames.size());
    stand.aktuelleZeile = liste.aktuellerEintrag();
    if (stand.aktuelleZeile >= 0 && stand.aktuelleZeile < anzahl)
        stand.aktuell = Schluessel(pane, stand.aktuelleZeile);
    for (int i : liste.markierteEintraege())
        if (i < anzahl)
            stand.markiert.insert(Schluessel(pane, i));
    stand.rollen = liste.ansicht()->verticalScrollBar()->value();
    return stand;
}

void ListenStandWiederherstellen(FensterListe& liste, const PaneState& pane,
                                 const ListenStand& stand) {
    const int anzahl = std::min<int>(liste.anzahl(), int(pane.itemNames.size()));
    if (anzahl == 0 || stand.aktuelleZeile < 0)
        return;
    int aktuell = -1;
    QList<int> markiert;
    for (int i = 0; i < anzahl && (aktuell < 0 || !stand.markiert.isEmpty()); ++i) {
        const QString schluessel = Schluessel(pane, i);
        if (aktuell < 0 && !stand.aktuell.isEmpty() && schluessel == stand.aktuell)
            aktuell = i;
        if (stand.markiert.contains(schluessel))
            markiert.append(i);
    }
    if (aktuell < 0)
        aktuell = std::min(stand.aktuelleZeile, anzahl - 1);
    // The cursor alone marks its entry, as a move of the cursor does; marks of their own stay as
    // they were, without the cursor's entry joining them.
    const bool nurCursor = markiert.isEmpty() ||
                           (stand.markiert.size() == 1 && stand.markiert.contains(stand.aktuell));
    liste.setzeAktuellenEintrag(aktuell, nurCursor);
    if (!nurCursor) {
        liste.alleMarkieren(false);
        liste.markieren(markiert);
    }
    liste.ansicht()->verticalScrollBar()->setValue(stand.rollen);
    liste.sichtbarMachen(aktuell);
}
