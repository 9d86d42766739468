#pragma once

#include "panes/fenster_listen_modell.h"

#include <QList>
#include <QString>

class FensterListe;

// The column sets of the pane lists: "Fenster1"/"Fenster2" (normal mode), "Ergebnisse" (result
// lists), "SchnellZip" (an archive listing in the quick view), with default widths and alignment.
// An unknown name gives the "Fenster" set.
QList<SpaltenKopf> SpaltenSatz(const QString& satzName);

// The width a column starts with when none is stored: its classic width, or more where the
// list's font needs more room for the header text or a typical entry.
int StandardSpaltenBreite(const FensterListe& liste, const SpaltenKopf& kopf);

// Rebuilds the list's column headers for a set with the widths stored under
// "\Einstellungen\Columns\" + satzName ("Column1", ...; above 500, 0 or less, or missing: the
// StandardSpaltenBreite), then shows or hides the list as anzeigen says.
void FensterColumnsLaden(FensterListe& liste, const QString& satzName, bool anzeigen = true);

// Stores the widths of all the list's columns as "Column" + i under the set's key (a missing key
// loses the write, as every settings write does).
void FensterColumnsSpeichern(const FensterListe& liste, const QString& satzName);
