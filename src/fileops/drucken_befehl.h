#pragma once

class BefehlsFenster;

// Print (the file menu's "Drucken") for the active pane's current item: first the print font is
// chosen (cancelling ends the command); a file, or a member of the archive the pane shows, prints
// through DateiBenutzen; a folder prints its subfolder structure, read while a small window
// counts the folders (Escape stops it and nothing is printed). Not for "[..]", an empty list or a
// folder inside an archive.
void DruckenBefehl(BefehlsFenster& form);
