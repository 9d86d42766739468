#pragma once

#include "panes/fenster_listen_modell.h"
#include "panes/pane_state.h"

#include <QList>
#include <QString>
#include <QStringList>

class FensterListe;

// The registry shown in a pane like a file system: the seven hives as the top folders, keys as
// folders, values as files. The pane holds no open key between calls.
//
// Rows and the pane's name list (itemNames), one entry per row:
//   hive list  text "HKEY_LOCAL_MACHINE", tag ":&H80000002", name ":HKEY_LOCAL_MACHINE"
//   up         text "[..]", tag "..", name ".."
//   key        text the name in proper case, tag and name ":" + the key's full path
//   value      text the name in proper case, tag and name key path + "\" + value name (the value
//              name alone at a hive's top)
// Paths in the name list keep every name as stored, so copies and renames keep their case; the
// store compares them after case folding. The size list stays 0.

// registryHive of a pane that shows the hive list.
inline constexpr quint32 RegHiveListe = quint32(-1);

// The hives in the order the hive list shows them.
const QList<quint32>& RegHives();
// "HKEY_LOCAL_MACHINE" ...; empty for a handle that is no hive.
QString RegHiveName(quint32 hive);
// The handle of a hive name (any case), or 0.
quint32 RegHiveAusName(const QString& name);

// One reading of the registry for a pane.
struct RegZeilen {
    QList<ListenEintrag> zeilen;
    QStringList namen; // the pane's name list
    QString titel;     // "Registry", or "HKEY_LOCAL_MACHINE\Software\Orbelane"
};

// Reads the rows for a hive and key (RegHiveListe: the hive list). A key that cannot be opened
// gives only "[..]". Keys come sorted by their folded names, values by their names' code units
// (so "A" before "a" before "b"); the unnamed default value is never listed. Reads the key once:
// the value types come with the values, not one query per row.
RegZeilen RegZeilenLesen(quint32 hive, const QString& pfad);

// Fills the list of a pane with the rows (plain list style, the five registry icons) and stores
// hive, path and name list in the pane. Returns the pane's title.
QString RegOrdnerLesen(FensterListe& liste, PaneState& pane, quint32 hive, const QString& pfad);

// The value name of a value row of the pane (its name-list entry without the key path).
QString RegWertName(const PaneState& pane, int zeile);

// What opening a row leads to.
struct RegSchritt {
    enum class Art {
        Nichts, // nothing to open
        Liste,  // list hive/pfad, then select the row whose name-list entry is waehlen
        Wert,   // edit the value wert in the key pfad of hive
    };
    Art art = Art::Nichts;
    quint32 hive = RegHiveListe;
    QString pfad;
    QString waehlen;
    QString wert;
};

// Opening row i: a hive opens its top level, a key is entered, "[..]" goes one key up (from a
// hive's top back to the hive list with that hive selected, else with the key just left selected),
// a value is edited.
RegSchritt RegZeileOeffnen(const PaneState& pane, int zeile);

// Gives the key or value of row i a new name. Returns the empty text when done, else the German
// message why not: the name is taken (compared without regard to case; a change of case only is
// allowed), a key name holds "\" or is empty, or the store refused.
QString RegZeileUmbenennen(const PaneState& pane, int zeile, const QString& neuerName);

// What the "Neu" items make in a registry pane.
enum class RegNeuArt { Zeichenfolge, Binaerwert, DwordWert, Schluessel };

// The outcome of a "Neu" item: the new row's name-list entry, or the message why nothing was
// made (with its title; a warning when the request was refused, an error when the store failed).
struct RegNeuErgebnis {
    QString eintrag;
    QString meldung;
    QString titel;
    bool warnung = false;
};

// Makes a new value "Neuer Eintrag n" (an empty REG_SZ, an empty REG_BINARY or the DWORD 0) or a
// new key "Neuer Schlüssel n" in the key the pane shows, n the first number from 1 whose name no
// value (or subkey) has, compared without regard to case. The choice and the write are one
// transaction, so two programs never make the same name. Refused in the hive list; a key that
// has gone meanwhile or a hive that takes no writes is told, and nothing is made.
RegNeuErgebnis RegNeuAnlegen(const PaneState& pane, RegNeuArt art);
