#pragma once

#include <QDateTime>

#include <ctime>
#include <sys/stat.h>

// File times as UTC QDateTime, to the millisecond, without any local-time conversion.
inline QDateTime ZeitAusStatx(const struct statx_timestamp& t) {
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

// For utimensat; an invalid QDateTime means "leave unchanged".
inline timespec ZeitFuerUtimensat(const QDateTime& zeit) {
    timespec t{};
    if (!zeit.isValid()) {
        t.tv_nsec = UTIME_OMIT;
        return t;
    }
    const qint64 ms = zeit.toMSecsSinceEpoch();
    qint64 sekunden = ms / 1000;
    qint64 rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --sekunden;
    }
    t.tv_sec = static_cast<time_t>(sekunden);
    t.tv_nsec = static_cast<long>(rest * 1000000);
    return t;
}
