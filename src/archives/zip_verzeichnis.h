#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// The central directory of a ZIP file read by ourselves, for listings: libzip's open also
// converts every member's time and builds its own tables, which costs as much as a whole
// "unzip -l". Anything unusual (split archives, data before the archive, damaged records) makes
// the reader give up, and the caller opens the archive with libzip, which says what is wrong.
struct ZipCdEintrag {
    QString name; // decoded as libzip decodes it: UTF-8 when flagged or valid, else CP437
    quint8 system = 0;
    quint16 methode = 0;
    quint32 dosZeit = 0;
    quint32 extern_ = 0;
    quint64 gepackt = 0;
    quint64 groesse = 0;
};

// Calls je for every member in directory order (je returns false to stop). True when the whole
// directory was read; false when the reader gave up (nothing is known then about the archive).
bool ZipVerzeichnisLesen(QIODevice& datei, const std::function<bool(const ZipCdEintrag&)>& je);
