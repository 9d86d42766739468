#pragma once

#include <QString>
#include <QStringList>

// The target history that the copy, move and unpack dialogs share: the string values "1" .. "20"
// under "\EingabeListe" and the number "LetzterEintrag", the value written last. A ring: the next
// target goes into the value after "LetzterEintrag", and after "20" into "1" again.
//
// unterSchluessel names a ring of its own below "\EingabeListe" (the pack dialog's "Packen");
// empty is the shared ring.

// The remembered targets for a combo box list, "1" first; empty values and texts the list already
// holds (compared without regard to case) are skipped.
QStringList EingabeListeLesen(const QString& unterSchluessel = {});

// Remembers text unless one of the values equals it (both trimmed, compared without regard to
// case). The text is stored as given. True when it was written.
bool EingabeListeMerken(const QString& text, const QString& unterSchluessel = {});
