#pragma once

#include "platform/fortschritt.h"

#include <QString>

// Whether two files hold the same bytes: job code without widgets, on native paths. Files of
// different size differ without a byte being read; otherwise both are read side by side in large
// blocks until the first difference. Only regular files are compared (a FIFO or device is
// refused, never read, so nothing blocks), a missing file is reported as missing, and a file that
// ends before its size said (changed while being read) is never taken as equal. The bar counts
// the bytes compared; a cancel is polled after every block.

enum class VergleichsErgebnis { Identisch, Verschieden, Abgebrochen, Fehler };

struct VergleichsAusgang {
    VergleichsErgebnis ergebnis = VergleichsErgebnis::Fehler;
    QString meldung; // Fehler: what went wrong, naming the file
};

VergleichsAusgang DateienVergleichen(const QString& erste, const QString& zweite,
                                     Fortschritt& fortschritt);
