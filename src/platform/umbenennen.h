#pragma once

#include "platform/ergebnis.h"

#include <QString>

// Gives a file or folder a new name without ever replacing an entry that already has it
// (renameat2 with RENAME_NOREPLACE). Both paths are Windows-style or native; the new name is
// taken as written (no case matching against siblings). A name that differs from the old one only
// in case is allowed and renames in place; any other taken name fails with 58 ("Datei existiert
// bereits") and leaves both entries as they were.
Status OhneErsetzenUmbenennen(const QString& alterPfad, const QString& neuerPfad);
