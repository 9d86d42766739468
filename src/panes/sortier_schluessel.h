#pragma once

#include <QString>

// Sort orders of a pane ("Sortieren" + n).
enum SortierOrdnung : int {
    NachName = 0,
    NachErweiterung = 1,
    NachGroesse = 2,
    NachDatum = 3,
    NachAttribut = 4,
    Unsortiert = 5,
};

// Clamps a stored sort order to 0..5 (anything else counts as 0).
int SortierOrdnungKlemmen(int ordnung);

// The sort field of an entry for an order: the display name (name, and size for folders), the
// text after the last "." of the display name (extension; the whole name without "."), the size
// right-aligned to 20 characters (files), the date sort field, the attribute text.
QString SortierFeld(int ordnung, bool istOrdner, const QString& anzeigeName,
                    const QString& datumSortierFeld, const QString& attributText, qint64 groesse);
