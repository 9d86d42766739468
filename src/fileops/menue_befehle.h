#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class BefehlsFenster;

// The commands of the "Befehle", "Ordner" and "Hilfe" menus that act in place: system
// information, a terminal in the pane's folder, comparing the two panes (Ctrl+F), the sizes of
// all folders of the active pane (Ctrl+E), jumping to a chosen folder (Ctrl+G), the help window
// (F1), the run dialog (Alt+F8), the volume label, the folder list and drive tools submenus,
// and, where the desktop's disk tool (gnome-disks) is installed, copying,
// formatting and checking the active pane's disk. Each is bound to its menu item (and so
// enabled).
void MenueBefehleAnbinden(BefehlsFenster& form);

// Marks in both panes the entries whose real names the other pane lacks (folders only with
// "OrdnerMarkieren" = 1; a file against a folder of the same name differs; "[..]" never takes
// part). Says "Die beiden Fenster sind identisch." when nothing differs. Returns whether
// something differed.
bool FensterVergleichen(BefehlsFenster& form);

// Starts an outside program (through the seam below when it is set); true when it started.
bool ProgrammStarten(const QString& programm, const QStringList& argumente,
                     const QString& arbeitsordner);

// Tests: programs are started through this instead of the system (programm, arguments, working
// folder) and it answers whether the start worked; while it is set before binding, every outside
// tool counts as installed. An empty function brings the system back.
using ProgrammStartHaken = std::function<bool(const QString& programm, const QStringList& argumente,
                                              const QString& arbeitsordner)>;
void ProgrammStartHakenSetzen(ProgrammStartHaken haken);
