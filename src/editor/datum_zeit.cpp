#include "editor/datum_zeit.h"

#include <QLocale>

namespace {
// The texts are German whatever the system's locale is.
QLocale deutsch() {
    return QLocale(QLocale::German, QLocale::Germany);
}
} // namespace

QString DatumZeitKurz(const QDateTime& zeitpunkt) {
    return deutsch().toString(zeitpunkt, QStringLiteral("dd.MM.yy hh:mm")) + QStringLiteral(" Uhr");
}

QString DatumZeitLang(const QDateTime& zeitpunkt) {
    const QLocale locale = deutsch();
    // The long time is hours, minutes and seconds; Qt's own long time format adds the time zone.
    return locale.toString(zeitpunkt.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(zeitpunkt.time(), QStringLiteral("hh:mm:ss")) + QStringLiteral(" Uhr");
}
