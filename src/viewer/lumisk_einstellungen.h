#pragma once

#include <QString>

// The viewer's settings: the window's place under "Software\Orbelane\Lumisk" below
// HKEY_LOCAL_MACHINE, written only when the program ends.
inline const QString LumiskSchluessel = QStringLiteral("Software\\Orbelane\\Lumisk");

// Creates the key (with an empty class) when it is missing.
void LumiskSchluesselVorbereiten();
