#pragma once

#include "common/registry_konstanten.h"

#include <QString>

class QWidget;

// What the quick view shows of a registry row of the other pane, built into its (empty) page:
// for a key its path and how many subkeys and values it holds; for a value its name, type and
// contents as the value editors show them, with "&Setzen" writing a changed text back (strings,
// binary and DWORD values only; the others are shown read-only).
struct RegistryZeile {
    quint32 hive = 0;
    QString schluessel; // path below the hive, "" at its top
    QString wert;       // value name; empty for a key row
    bool istSchluessel = false;
};

void RegistrySeiteFuellen(QWidget& seite, const RegistryZeile& zeile);

// The quick view's text form of a row (it only carries text): hive, key path and value name kept
// apart by NUL characters, which no registry name holds.
QString RegistryZeileText(const RegistryZeile& zeile);
RegistryZeile RegistryZeileAusText(const QString& text);
