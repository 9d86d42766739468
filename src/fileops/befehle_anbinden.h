#pragma once

class BefehlsFenster;

// Bind the file manager's commands to the main window's menus, keys and tool bars; each marks
// the actions it serves (property "befehl") so their buttons come alive.

// Copy, move/rename and delete (F5, F6, F8) and the drops of the panes.
void DateiBefehleAnbinden(BefehlsFenster& form);
// Packing and unpacking, testing and repairing archives, UU/Base64 (Alt+F5, Alt+F6, the
// "Archiv" menu).
void ArchivBefehleAnbinden(BefehlsFenster& form);
