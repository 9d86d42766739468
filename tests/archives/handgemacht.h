#pragma once

// Archives written byte by byte for the formats no packaged tool can create (RAR, ACE) or that
// only a Java tool creates (LZH): the smallest valid files, every member stored, so that damage
// to a member's data shows in its CRC. Names are CP437 bytes as DOS packers wrote them.

#include "archives/ace_leser.h"

#include <QByteArray>
#include <QList>

#include <zlib.h>

struct HandMitglied {
    QByteArray name; // CP437, "\" between folders
    QByteArray daten;
    quint32 attribute = 0x20;
    bool verdorben = false; // last data byte changed after the CRC was taken
    int aceMethode = 0;     // ACE: the method recorded (the data stay stored)
};

inline quint32 HandDosZeit(int j = 1999, int mo = 3, int t = 7, int h = 14, int mi = 5,
                           int s = 32) {
    return (quint32(j - 1980) << 25) | (quint32(mo) << 21) | (quint32(t) << 16) |
           (quint32(h) << 11) | (quint32(mi) << 5) | quint32(s / 2);
}

namespace hand {
inline void le16(QByteArray& b, quint32 v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
inline void le32(QByteArray& b, quint32 v) {
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}
inline quint32 crc32Von(const QByteArray& d) {
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(d.constData()), uInt(d.size())));
}
inline QByteArray daten(const HandMitglied& m) {
    QByteArray d = m.daten;
    if (m.verdorben && !d.isEmpty())
        d[d.size() - 1] = char(d[d.size() - 1] ^ 0x55);
    return d;
}
} // namespace hand

// RAR 4: marker, main header, one stored file header per member, end header. Header CRCs are the
// low 16 bits of CRC-32 over the header from its type byte on.
inline QByteArray RarAnlegen(const QList<HandMitglied>& mitglieder) {
    using namespace hand;
    QByteArray out("Rar!\x1a\x07\x00", 7);
    auto block = [&](const QByteArray& kopf) {
        le16(out, crc32Von(kopf) & 0xFFFF);
        out += kopf;
    };
    QByteArray haupt;
    haupt += char(0x73);
    le16(haupt, 0);
    le16(haupt, 13);
    le16(haupt, 0);
    le32(haupt, 0);
    block(haupt);
    for (const HandMitglied& m : mitglieder) {
        QByteArray k;
        k += char(0x74);
        le16(k, 0x8000 | ((m.attribute & 0x10) ? 0xE0 : 0));
        le16(k, quint32(7 + 25 + m.name.size()));
        le32(k, quint32(m.daten.size()));
        le32(k, quint32(m.daten.size()));
        k += char(0); // MS-DOS
        le32(k, crc32Von(m.daten));
        le32(k, HandDosZeit());
        k += char(20);   // version to unpack
        k += char(0x30); // stored
        le16(k, quint32(m.name.size()));
        le32(k, m.attribute);
        k += m.name;
        block(k);
        out += daten(m);
    }
    QByteArray ende;
    ende += char(0x7B);
    le16(ende, 0x4000);
    le16(ende, 7);
    block(ende);
    return out;
}

// LZH with level-0 headers and method -lh0- (stored); the header checksum is the byte sum, the
// data CRC is CRC-16/ARC.
inline QByteArray LzhAnlegen(const QList<HandMitglied>& mitglieder) {
    using namespace hand;
    auto crc16 = [](const QByteArray& d) {
        quint16 c = 0;
        for (char z : d) {
            c ^= quint8(z);
            for (int i = 0; i < 8; ++i)
                c = (c & 1) ? quint16((c >> 1) ^ 0xA001) : quint16(c >> 1);
        }
        return c;
    };
    QByteArray out;
    for (const HandMitglied& m : mitglieder) {
        QByteArray k("-lh0-");
        le32(k, quint32(m.daten.size()));
        le32(k, quint32(m.daten.size()));
        le32(k, HandDosZeit());
        k += char(m.attribute);
        k += char(0); // level 0
        k += char(m.name.size());
        k += m.name;
        le16(k, crc16(m.daten));
        quint8 summe = 0;
        for (char z : k)
            summe = quint8(summe + quint8(z));
        out += char(k.size());
        out += char(summe);
        out += k;
        out += daten(m);
    }
    out += char(0);
    return out;
}

// ACE 1.0: main header, one stored file header per member. Header CRCs are the low 16 bits of
// the ACE CRC-32, the data CRC the ACE CRC-32 itself.
inline QByteArray AceAnlegen(const QList<HandMitglied>& mitglieder) {
    using namespace hand;
    QByteArray out;
    auto block = [&](const QByteArray& kopf) {
        le16(out, AceCrc32(kopf.constData(), kopf.size()) & 0xFFFF);
        le16(out, quint32(kopf.size()));
        out += kopf;
    };
    QByteArray haupt;
    haupt += char(0);
    le16(haupt, 0);
    haupt += "**ACE**";
    haupt += char(10);
    haupt += char(10);
    haupt += char(0);
    haupt += char(0);
    le32(haupt, HandDosZeit());
    haupt += QByteArray(8, '\0');
    block(haupt);
    for (const HandMitglied& m : mitglieder) {
        QByteArray k;
        k += char(1);
        le16(k, 0x0001);
        le32(k, quint32(m.daten.size()));
        le32(k, quint32(m.daten.size()));
        le32(k, HandDosZeit());
        le32(k, m.attribute);
        le32(k, AceCrc32(m.daten.constData(), m.daten.size()));
        k += char(m.aceMethode);
        k += char(0);
        le16(k, 0);
        le16(k, 0);
        le16(k, quint32(m.name.size()));
        k += m.name;
        block(k);
        out += daten(m);
    }
    return out;
}
