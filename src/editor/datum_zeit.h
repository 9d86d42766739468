#pragma once

#include <QDateTime>
#include <QString>

// The texts "&Kurz" and "&Lang" of the time/date menu insert into the document.

// "dd.MM.yy hh:mm Uhr", e.g. "03.03.99 14:05 Uhr".
QString DatumZeitKurz(const QDateTime& zeitpunkt);

// The German long date and long time followed by " Uhr", e.g.
// "Mittwoch, 3. März 1999 14:05:00 Uhr".
QString DatumZeitLang(const QDateTime& zeitpunkt);
