#pragma once

#include <QString>

class QWidget;

// True when name can be a file name here: none of \ / : ? " * < > |. Otherwise the user is told
// which characters a name may not hold ("Fehler - Ungültiges Zeichen") and the answer is false.
bool DateinameGueltig(const QString& name, QWidget* parent = nullptr);
