#pragma once

#include <QString>
#include <QStringList>

// The input history "\EingabeListe" shared by the copy, move and unpack dialogs: up to 20 earlier
// targets in the string values "1" ... "20", written as a ring; "LetzterEintrag" names the value
// written last.

// The targets for a combo box's list: values "1" ... "20" in that order, empty ones and ones the
// list already holds (compared ignoring case) left out.
QStringList EingabeListeLesen();

// Remembers eingabe unless a value already holds it (compared without surrounding blanks and
// ignoring case): it goes into the value after "LetzterEintrag", after "20" into "1" again. An
// empty text is not remembered.
void EingabeListeMerken(const QString& eingabe);
