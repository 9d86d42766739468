#pragma once

#include <QString>

// The editor's settings: numbers under "Software\Orbelane\Quoril" below HKEY_LOCAL_MACHINE.
// Reading never fails: a missing key or value reads 0.

inline const QString QuorilSchluessel = QStringLiteral("Software\\Orbelane\\Quoril");

// Creates the key when it is missing and then writes "SymbolLeiste" 1 into it (the tool bar is
// shown from the very first start on).
void QuorilSchluesselVorbereiten();

qint32 QuorilWertLesen(const QString& name);
void QuorilWertSchreiben(const QString& name, qint32 wert);
