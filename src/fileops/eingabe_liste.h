#pragma once

#include <QString>
#include <QStringList>

// A history of typed texts under a key of the settings: the string values "1" .. "20" and the
// number "LetzterEintrag", the value written last. A ring: the next text goes into the value after
// "LetzterEintrag", and after "20" into "1" again. "\EingabeListe" is the target history that the
// copy, move and unpack dialogs share; the run dialog keeps its own.

// The remembered targets for a combo box list, "1" first; empty values and texts the list already
// holds (compared without regard to case) are skipped.
QStringList EingabeListeLesen(const QString& schluessel = QStringLiteral("\\EingabeListe"));

// Remembers text unless one of the values equals it (both trimmed, compared without regard to
// case). The text is stored as given. True when it was written.
bool EingabeListeMerken(const QString& text,
                        const QString& schluessel = QStringLiteral("\\EingabeListe"));
