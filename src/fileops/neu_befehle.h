#pragma once

#include "platform/ergebnis.h"

#include <QString>

#include <functional>

class BefehlsFenster;

// New items in the active pane's folder, each ending selected and in in-place rename:
// - a file "Neue Datei", "Neue Datei 1", ... (Shift+F7), created empty;
// - a folder "Neuer Ordner", "Neuer Ordner 1", ... (F7);
// - a link to the current item, "Verknüpfung mit <Name>", "Verknüpfung (1) mit <Name>", ...
//   ("Verknüpfen mit...").
// Every existing entry counts as taken, whatever its kind, and nothing is ever overwritten: each
// name is created exclusively, and a name that comes into being meanwhile makes the next one
// be tried. A failure is told ("Parvane - Fehler") and leaves the pane as it was.
void NeueDateiBefehl(BefehlsFenster& form);
void NeuerOrdnerBefehl(BefehlsFenster& form);
void VerknuepfenBefehl(BefehlsFenster& form);
// A link with a target and name the user gives in "Verknüpfung erstellen" (proposed: "Neue
// Verknüpfung", "Neue Verknüpfung 1", ...); it ends selected, not in rename.
void NeueVerknuepfungBefehl(BefehlsFenster& form);

// The first name of a series that could be created: name(0), name(1), ... are tried in order by
// anlegen (native path -> 0 or errno); EEXIST goes on with the next. The native path created.
Ergebnis<QString> ErstenFreienAnlegen(const QString& nativerOrdner,
                                      const std::function<QString(int)>& name,
                                      const std::function<int(const QByteArray&)>& anlegen);

// Test seam: called with each native path just before it is created (a test makes the name
// appear there, as another program could).
std::function<void(const QString&)>& NeuVorAnlegenHaken();
