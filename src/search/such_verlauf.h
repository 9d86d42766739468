#pragma once

#include <QString>
#include <QStringList>

// The search window's memory under "\Einstellungen\Suchen": five rings of the last 20 entries
// (Name, SuchenIn, EnthältText as texts, MinSize, MaxSize as numbers) and seven check boxes.
// A ring writes the value after "LetzterEintrag" ("1" after "20"), so equal entries are not
// merged; a number beyond the range of a DWORD is kept as a REG_QWORD.

enum class SuchRing { Name, SuchenIn, EnthaeltText, MinSize, MaxSize };

// The ring's entries for a combo box list, "1" first: texts not empty and not yet listed
// (compared without regard to case); numbers above 0, each once, as decimal text.
QStringList RingLesen(SuchRing ring);
// The entry named by "LetzterEintrag" (for a number: "" when it is not above 0).
QString RingLetzter(SuchRing ring);
// Writes text as the ring's next entry (a number ring stores the leading number of the text).
void RingSchreiben(SuchRing ring, const QString& text);

// The check boxes by their value names ("Archiv", "NurLesen", "Versteckt", "System",
// "GrossKleinSchreibung", "UnterVerzeichnis", "Duplikate"); negative values read as 0.
bool SuchSchalterLesen(const QString& name);
void SuchSchalterSchreiben(const QString& name, bool an);
