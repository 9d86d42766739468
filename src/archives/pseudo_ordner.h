#pragma once

#include "archives/archiv_eintrag.h"

#include <QList>
#include <QString>

// Folders inside an archive are not stored: they follow from the members' paths. These are the
// pure functions behind showing one inner folder and counting a folder's contents; comparisons
// ignore case, so "Daten\a.txt" and "DATEN\b.txt" lie in one folder.

struct InnererEintrag {
    QString name;  // as the first member under it writes it (folders) or the member's name
    int index = 0; // the table entry: for a folder the first member found under it
    bool ordner = false;
};

// What the inner folder shows (empty inner folder: the top level): first the folders in the order
// their first member comes in the table, then the members in table order.
QList<InnererEintrag> InnererOrdnerInhalt(const ArchivTabelle& tabelle,
                                          const QString& innererOrdner);

struct PseudoOrdnerZaehlung {
    qint64 ordner = 0; // every distinct folder below, each level once (the folder itself not)
    qint64 dateien = 0;
    qint64 bytes = 0;
};

// Counts what lies below the pseudo-folder at any depth.
PseudoOrdnerZaehlung PseudoOrdnerZaehlen(const ArchivTabelle& tabelle, const QString& ordner);
