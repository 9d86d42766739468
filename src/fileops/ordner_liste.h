#pragma once

#include <QString>

class BefehlsFenster;
class QMenu;

// The two lists the user keeps in the settings, as submenus: the folder list ("&Ordnerliste":
// caption -> folder, under "\Einstellungen\OrdnerMenü") and the drive tools ("&Datenträger
// Tools": caption -> command line, under "\DatenträgerTools"). Each submenu shows one item per
// stored name (its "&" shown, not a mnemonic; the name rides in the action's data), a disabled
// "Leer" when there is none, and after a separator "&Bearbeiten", which opens the configuration
// on the list's page.

// Rebuilds a folder-list submenu (the "Ordner" menu's and the pane context menu's).
void OrdnerListeLesen(QMenu& menue, BefehlsFenster& form);
// Rebuilds the drive-tools submenu.
void DatentraegerToolsLesen(QMenu& menue, BefehlsFenster& form);

// Jumps the active pane to the folder stored under name: a list pane lists it (first entry
// selected, as after Enter), a tree pane moves to it; a pane in another mode goes back to the
// list, through the window's deferred command so that a running folder scan ends first. An
// empty entry does nothing.
void OrdnerListeSpringen(BefehlsFenster& form, const QString& name);

// Fills the "Ordner" and "Datenträger" submenus now and whenever the configuration was accepted,
// and takes the window's deferred folder-list command.
void OrdnerListenAnbinden(BefehlsFenster& form);
