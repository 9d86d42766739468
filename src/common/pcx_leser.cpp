/*
 * Decodes PCX pictures into a QImage. kopfLesen checks the fixed header and reads its fields;
 * IstPcx and PcxGroesse use only that step. PcxLesen then checks the colour layout and the size
 * against a byte limit, chooses a palette, and unpacks every line through one Entpacker, whose run
 * state carries over from line to line. Each line's planes are then turned into 32-bit pixels.
 * Every failure returns a null image and, when fehler is given, a message.
 */
#include "common/pcx_leser.h"

#include <QColor>
#include <QList>
#include <QRgb>

#include <cstring>

namespace {

constexpr qsizetype kopfLaenge = PcxKopfGroesse;
// The 256-colour palette at the end: a marker byte 12, then 768 bytes.
constexpr qsizetype paletteLaenge = 768;

// The header fields PcxLesen needs; palette16 points into the caller's bytes and is valid only
// while those bytes are.
struct PcxKopf {
    int version = 0;
    int kodierung = 0;
    int bitsProPunkt = 0;
    int breite = 0;
    int hoehe = 0;
    int ebenen = 0;
    int bytesProZeile = 0;
    const uchar* palette16 = nullptr;
};

// Little-endian: the bytes 0x20 0x03 give 0x0320, which is 800.
quint16 wort(const uchar* p) {
    return quint16(p[0] | (p[1] << 8));
}

bool kopfLesen(const QByteArray& daten, PcxKopf& kopf) {
    if (daten.size() < kopfLaenge)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(daten.constData());
    // The first byte must be 0x0A; versions 0 and 2 to 5 and encodings 0 (raw) and 1 (run-length)
    // are accepted.
    if (p[0] != 0x0A)
        return false;
    kopf.version = p[1];
    if (kopf.version != 0 && (kopf.version < 2 || kopf.version > 5))
        return false;
    kopf.kodierung = p[2];
    if (kopf.kodierung > 1)
        return false;
    kopf.bitsProPunkt = p[3];
    if (kopf.bitsProPunkt != 1 && kopf.bitsProPunkt != 2 && kopf.bitsProPunkt != 4 &&
        kopf.bitsProPunkt != 8)
        return false;
    const int xMin = wort(p + 4);
    const int yMin = wort(p + 6);
    const int xMax = wort(p + 8);
    const int yMax = wort(p + 10);
    // The bounds are inclusive: xMin 0 and xMax 639 give a width of 640. A max below its min gives
    // zero or less, which only PcxLesen rejects.
    kopf.breite = xMax - xMin + 1;
    kopf.hoehe = yMax - yMin + 1;
    kopf.palette16 = p + 16;
    kopf.ebenen = p[65];
    kopf.bytesProZeile = wort(p + 66);
    return true;
}

// Stores the text when fehler is given and also returns it, so callers may pass null.
QString melden(QString* fehler, const QString& text) {
    if (fehler)
        *fehler = text;
    return text;
}

// The run-length stream: runs may go on from one line into the next.
class Entpacker {
public:
    Entpacker(const uchar* anfang, const uchar* ende, bool kodiert)
        : m_p(anfang), m_ende(ende), m_kodiert(kodiert) {}

    // Fills the line; false when the data ends first.
    bool zeile(uchar* ziel, qsizetype laenge) {
        qsizetype gefuellt = 0;
        while (gefuellt < laenge) {
            // A run left over from the previous line is used up first.
            if (m_lauf > 0) {
                const qsizetype n = qMin<qsizetype>(m_lauf, laenge - gefuellt);
                std::memset(ziel + gefuellt, m_wert, size_t(n));
                gefuellt += n;
                m_lauf -= int(n);
                continue;
            }
            if (m_p >= m_ende)
                return false;
            if (!m_kodiert) {
                const qsizetype n = qMin<qsizetype>(m_ende - m_p, laenge - gefuellt);
                std::memcpy(ziel + gefuellt, m_p, size_t(n));
                m_p += n;
                gefuellt += n;
                continue;
            }
            const uchar c = *m_p++;
            // When the top two bits are set, the byte is a run: its low six bits are the count and
            // the next byte is the value, so 0xC3 0x7F writes 0x7F three times. Any other byte is
            // one literal value.
            if ((c & 0xC0) == 0xC0) {
                if (m_p >= m_ende)
                    return false;
                m_lauf = c & 0x3F;
                m_wert = *m_p++;
            } else {
                ziel[gefuellt++] = c;
            }
        }
        return true;
    }

private:
    const uchar* m_p;
    const uchar* m_ende;
    bool m_kodiert;
    int m_lauf = 0;
    uchar m_wert = 0;
};

} // namespace

bool IstPcx(const QByteArray& daten) {
    PcxKopf kopf;
    return kopfLesen(daten, kopf);
}

QSize PcxGroesse(const QByteArray& daten) {
    PcxKopf kopf;
    if (!kopfLesen(daten, kopf))
        return {};
    return {kopf.breite, kopf.hoehe};
}

QImage PcxLesen(const QByteArray& daten, qint64 grenzeBytes, QString* fehler) {
    PcxKopf kopf;
    if (!kopfLesen(daten, kopf)) {
        melden(fehler, QStringLiteral("Die Datei ist kein PCX-Bild."));
        return {};
    }
    const int bpp = kopf.bitsProPunkt;
    const int ebenen = kopf.ebenen;
    // Three layouts: 1 bit in up to four planes, 2, 4 or 8 bits packed into one plane, and 8 bits
    // in three or four planes (RGB, with alpha as the fourth).
    const bool planar1 = bpp == 1 && ebenen >= 1 && ebenen <= 4;
    const bool gepackt = (bpp == 2 || bpp == 4 || bpp == 8) && ebenen == 1;
    const bool echtfarben = bpp == 8 && (ebenen == 3 || ebenen == 4);
    if (!planar1 && !gepackt && !echtfarben) {
        melden(fehler, QStringLiteral("Diese PCX-Farbtiefe (%1 Bit, %2 Ebenen) wird nicht "
                                      "unterstützt.")
                           .arg(bpp)
                           .arg(ebenen));
        return {};
    }
    // Each plane's line must hold the width's bits: a width of 641 at 1 bit needs at least 81
    // bytes, since 80 × 8 is only 640.
    if (kopf.breite <= 0 || kopf.hoehe <= 0 ||
        qint64(kopf.bytesProZeile) * 8 < qint64(kopf.breite) * bpp) {
        melden(fehler, QStringLiteral("Der Kopf des PCX-Bildes ist beschädigt."));
        return {};
    }
    const qint64 zeilenLaenge = qint64(kopf.bytesProZeile) * ebenen;
    // Both the 32-bit output and the unpacked lines must fit within grenzeBytes; the 64-bit
    // products cannot overflow for any 16-bit sizes.
    if (qint64(kopf.breite) * kopf.hoehe * 4 > grenzeBytes ||
        zeilenLaenge * kopf.hoehe > grenzeBytes) {
        melden(fehler, QStringLiteral("Das Bild ist zu groß (%1 × %2 Bildpunkte).")
                           .arg(kopf.breite)
                           .arg(kopf.hoehe));
        return {};
    }

    const auto* anfang = reinterpret_cast<const uchar*>(daten.constData());
    const uchar* datenEnde = anfang + daten.size();
    // The 256 colours of an 8-bit picture; grey when the file has no palette.
    QList<QRgb> farben(256);
    if (gepackt && bpp == 8) {
        // The palette is taken only when the marker lies past the header. The pixel data then ends
        // at the marker, so the run decoder never reads palette bytes as pixels.
        const qsizetype marke = daten.size() - paletteLaenge - 1;
        if (marke >= kopfLaenge && anfang[marke] == 0x0C) {
            const uchar* p = anfang + marke + 1;
            for (int i = 0; i < 256; ++i)
                farben[i] = qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
            datenEnde = anfang + marke;
        } else {
            for (int i = 0; i < 256; ++i)
                farben[i] = qRgb(i, i, i);
        }
    } else if (bpp == 1 && ebenen == 1) {
        farben[0] = qRgb(0, 0, 0);
        farben[1] = qRgb(255, 255, 255);
    } else {
        for (int i = 0; i < 16; ++i) {
            const uchar* p = kopf.palette16 + 3 * i;
            farben[i] = qRgb(p[0], p[1], p[2]);
        }
    }

    QImage bild(kopf.breite, kopf.hoehe,
                ebenen == 4 && echtfarben ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (bild.isNull()) {
        melden(fehler, QStringLiteral("Nicht genügend Arbeitsspeicher für das Bild."));
        return {};
    }
    // One buffer for all planes of a line: plane e begins at e × bytesProZeile.
    QByteArray zeilenPuffer(qsizetype(zeilenLaenge), Qt::Uninitialized);
    auto* zeile = reinterpret_cast<uchar*>(zeilenPuffer.data());
    const int bpl = kopf.bytesProZeile;
    Entpacker entpacker(anfang + kopfLaenge, datenEnde, kopf.kodierung == 1);
    for (int y = 0; y < kopf.hoehe; ++y) {
        // The whole buffer is filled, including padding past the width, so the run stream stays
        // aligned for the next line.
        if (!entpacker.zeile(zeile, zeilenPuffer.size())) {
            melden(fehler, QStringLiteral("Die Bilddaten sind unvollständig."));
            return {};
        }
        auto* ziel = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < kopf.breite; ++x) {
            if (echtfarben) {
                const int a = ebenen == 4 ? zeile[3 * bpl + x] : 255;
                ziel[x] = qRgba(zeile[x], zeile[bpl + x], zeile[2 * bpl + x], a);
            } else if (bpp == 8) {
                ziel[x] = farben[zeile[x]];
            } else if (bpp == 4) {
                // Two pixels per byte, high nibble first: x = 5 takes the low nibble of byte 2.
                const uchar b = zeile[x >> 1];
                ziel[x] = farben[(x & 1) ? (b & 0x0F) : (b >> 4)];
            } else if (bpp == 2) {
                // Four pixels per byte, starting at the high bits: x = 6 is byte 1 shifted right
                // by 6 − 4 = 2.
                ziel[x] = farben[(zeile[x >> 2] >> (6 - 2 * (x & 3))) & 3];
            } else {
                // Bit x of plane e becomes bit e of the colour index, so four planes give indexes
                // 0 to 15; x = 10 reads bit 5 of byte 1 in each plane.
                int index = 0;
                for (int e = 0; e < ebenen; ++e)
                    index |= ((zeile[e * bpl + (x >> 3)] >> (7 - (x & 7))) & 1) << e;
                ziel[x] = farben[index];
            }
        }
    }
    return bild;
}
