#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <functional>

// The central directory of a ZIP file read by ourselves, for listings: libzip's open also
// converts every member's time and builds its own tables, which costs as much as a whole
// "unzip -l". Anything unusual (split archives, data before the archive that the offsets leave
// out, damaged records, extra fields whose blocks do not fit) makes the reader give up, and the
// caller opens the archive with libzip, which says what is wrong; split sets and such
// self-extractors reach it through the piece view of zip_stuecke.h as plain archives. The local
// headers are checked in zip_lokal.h.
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

// The end record of a ZIP file: the last signature within the last 64 KiB + 22 bytes whose
// comment ends exactly at the end of the file. Its offset, or -1 when there is none; ende, when
// given, receives the record with its comment.
qint64 ZipEndeSuchen(QIODevice& datei, QByteArray* ende = nullptr);

// Calls je for every member in directory order (je returns false to stop). True when the whole
// directory was read; false when the reader gave up (nothing is known then about the archive).
// verzeichnisAnfang, when given, receives the offset where the directory starts.
bool ZipZentralverzeichnisLesen(QIODevice& datei,
                                const std::function<bool(const ZipCdEintrag&)>& je,
                                quint64* verzeichnisAnfang = nullptr);

// Calls je(id, data, length) for every block of an extra field (laenge bytes at feld). False when
// the blocks do not fill the field: a block that runs past its end (which "unzip -t" reports), or
// anything but up to three zero bytes after the last block (libzip refuses that). Reads nothing
// outside the field.
template <typename Je> bool ZipExtraBloecke(const uchar* feld, quint64 laenge, Je&& je) {
    quint64 j = 0;
    while (laenge - j >= 4) {
        const quint16 id = qFromLittleEndian<quint16>(feld + j);
        const quint16 n = qFromLittleEndian<quint16>(feld + j + 2);
        if (n > laenge - j - 4)
            return false;
        je(id, feld + j + 4, n);
        j += 4 + quint64(n);
    }
    for (; j < laenge; ++j)
        if (feld[j] != 0)
            return false;
    return true;
}
