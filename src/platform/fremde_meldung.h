#pragma once

#include <QString>

// Messages of the programs and libraries the program hands work to come in English: the packers
// (arj, jlha, lhasa, rar, 7-Zip), lsar and unar, Info-ZIP, the desktop's network file system
// (GIO, gvfs) and the system's error texts behind them. The known ones are said here in the
// program's own words; the outside text is only shown as the detail below them.

// The German text of a known outside message (a whole message, or line by line: one German line
// for each known line, unknown lines left out); empty when nothing in it is known.
QString FremdeMeldungDeutsch(const QString& aussen);

// A message for the user: einleitung (a German sentence, may be empty), after a colon the German
// text of the known parts of aussen, then aussen itself as the detail ("Meldung im Original:").
// When nothing of aussen is known, einleitung ends with a stop before the detail.
QString FremdeMeldungMitDetail(const QString& einleitung, const QString& aussen);
