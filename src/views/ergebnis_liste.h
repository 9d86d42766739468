#pragma once

#include "panes/pane_state.h"

#include <QList>
#include <QString>
#include <QStringList>

class FensterListe;

// The five stored result lists "Liste 1" ... "Liste 5": files and folders from anywhere, kept from
// one run to the next. List n is the key <settings root>\Ergebnisse<n> under HKEY_LOCAL_MACHINE;
// each item is one REG_DWORD value named by the item's Windows-style path (":" + path for a
// folder) holding the low 32 bits of its size. Sizes shown come from the file system (64-bit),
// not from the store.

inline constexpr int ErgebnisListen = 5;

// The key of list nummer (1..5), the full path below HKEY_LOCAL_MACHINE (the settings keep
// "\Ergebnisse" + nummer relative to their root).
QString ErgebnisListenPfad(int nummer);

// One item to store: its pane name (":" + path for a folder) and its size.
struct ErgebnisEintrag {
    QString name;
    qint64 groesse = 0;
};

// Adds the items to list nummer, creating its key when missing; an item already there only has
// its size rewritten. One commit for all. False when nothing could be written.
bool ErgebnisseHinzufuegen(int nummer, const QList<ErgebnisEintrag>& eintraege);
// Removes the items with these names from list nummer.
void ErgebnisseEntfernen(int nummer, const QStringList& namen);

// Fills the pane with list nummer: name (as NamensAnzeige shows it), folder, size in KB, type, time
// and attributes of every item, with folders marked ":" in the name list as in a listing. Each path
// is looked up literally ("*" and "?" are characters of the name). An item gone from a drive that
// is ready is dropped from the list for good; an item on a drive that is not ready (an unplugged
// stick, a lost mount) stays in the store and is shown with what the store knows.
void ErgebnisseLesen(FensterListe& liste, PaneState& pane, int nummer);
