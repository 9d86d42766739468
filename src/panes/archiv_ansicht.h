#pragma once

#include "panes/pane_state.h"

#include <QString>

class FensterListe;
struct OffenesArchiv;

// Shows the inner folder of the open archive in a pane's list:
// "[..]", then the pseudo-folders, then the members, each group in the pane's sort order
// ("Sortieren" + paneNummer), names in proper case ("GrosseOrdner", "KleineDateien"), icons and
// type names per extension, in the details style size in KB, type, time and attributes. Fills
// pane.itemNames / itemSizes in the archive pane's form: ".."; ":\" + inner folder in small
// letters with a trailing "\" + shown name for a pseudo-folder; the same without ":" for a
// member; sizes of the members (0 for folders). The table is not read again.
// The item's table entries are kept in archiv.itemEintrag.
void ZipVerzeichnisLesen(FensterListe& liste, PaneState& pane, int paneNummer,
                         OffenesArchiv& archiv);

// The path a pane title shows for an archive pane: the archive's path, then "\" and the inner
// folder below the top level (title form is the caller's).
QString ArchivTitelPfad(const PaneState& pane, const OffenesArchiv& archiv);

// The archive's member path for item i of the archive pane (the real stored path), or empty for
// "[..]" and pseudo-folders.
QString ArchivMitgliedPfad(const OffenesArchiv& archiv, int item);

// The time text of item i of the archive pane (a folder's is that of its first member).
QString ArchivItemZeit(const OffenesArchiv& archiv, int item);
