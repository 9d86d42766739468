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
    QString name;       // decoded as libzip decodes it: UTF-8 when flagged or valid, else CP437
    QByteArray rohName; // the stored bytes of the name
    quint8 system = 0;
    quint16 version = 0; // version needed to extract
    quint16 flags = 0;
    quint16 methode = 0;
    quint32 crc = 0;
    quint32 dosZeit = 0;
    quint32 extern_ = 0;
    quint64 gepackt = 0;
    quint64 groesse = 0;
    quint64 lokal = 0; // offset of the local header
};

// Calls je for every member in directory order (je returns false to stop). True when the whole
// directory was read; false when the reader gave up (nothing is known then about the archive).
// verzeichnisAnfang, when given, receives the offset where the directory starts.
bool ZipVerzeichnisLesen(QIODevice& datei, const std::function<bool(const ZipCdEintrag&)>& je,
                         quint64* verzeichnisAnfang = nullptr);

// Where a member's raw data start in the archive read into memory (at least up to its directory),
// once its local header agrees with its directory entry as a consistency-checking open demands
// (signature, version, method, time, name; CRC and sizes unless a data descriptor carries them) and
// its data end before the directory. nullptr when not, or when the member is outside what we read
// ourselves (encrypted, a method other than store and deflate, ZIP64 sizes, a Unicode path in the
// local header).
const uchar* ZipLokaleDaten(const uchar* archiv, quint64 verzeichnisAnfang, const ZipCdEintrag& e);
