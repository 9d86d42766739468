#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QSize>
#include <QString>
#include <QtEndian>

#include <functional>

// Pictures written by the tests themselves.

// A picture of a format Qt's image plugins read, under the name it is stored as.
struct QtBild {
    const char* zeile; // the name of the test row
    QString name;      // the file name
    QByteArray inhalt; // the file's bytes; empty when Qt could not write the format
    QSize groesse;     // the size it decodes to
    QRgb farbe;        // the colour it is filled with
};

// One of each format Qt's plugins bring beside bitmaps, JPEG and GIF, each of its own size and
// filled with one colour: PNG, WebP, TIFF and ICO written by Qt, SVG as text, and a PNG under a
// name that says nothing, known by its content only. Where a plugin of scripts/packages.txt is
// missing the bytes are empty: a broken install, which a test must report, not pass over.
inline QList<QtBild> QtBilder() {
    const QRgb farbe = qRgb(200, 30, 60);
    const auto geschrieben = [farbe](QSize groesse, const char* format) {
        QImage bild(groesse, QImage::Format_ARGB32);
        bild.fill(farbe);
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter schreiber(&puffer, format);
        schreiber.setQuality(100);
        if (!schreiber.write(bild))
            daten.clear();
        return daten;
    };
    const QByteArray svg = "<?xml version=\"1.0\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\">\n"
                           "  <rect width=\"12\" height=\"8\" fill=\"#c81e3c\"/>\n"
                           "</svg>\n";
    return {
        {"png", QStringLiteral("bild.png"), geschrieben({7, 5}, "png"), {7, 5}, farbe},
        {"webp", QStringLiteral("foto.webp"), geschrieben({9, 4}, "webp"), {9, 4}, farbe},
        {"TIF", QStringLiteral("SCAN.TIF"), geschrieben({6, 3}, "tiff"), {6, 3}, farbe},
        {"ico", QStringLiteral("symbol.ico"), geschrieben({5, 8}, "ico"), {5, 8}, farbe},
        {"svg", QStringLiteral("zeichnung.svg"), svg, {12, 8}, farbe},
        {"png by content",
         QStringLiteral("anhang.dat"),
         geschrieben({11, 2}, "png"),
         {11, 2},
         farbe},
    };
}

// A PCX file as a painting program writes it. zeile(y) gives the raw bytes of one line: the
// planes one after the other, each bytesProZeile long.
struct PcxArt {
    int bpp = 8;
    int ebenen = 1;
    bool rle = true;
};

inline QByteArray pcx(int breite, int hoehe, PcxArt art, int bytesProZeile,
                      const std::function<QByteArray(int)>& zeile,
                      const QList<QRgb>& palette16 = {}, const QList<QRgb>& palette256 = {}) {
    QByteArray d(128, '\0');
    d[0] = 0x0A;
    d[1] = 5;
    d[2] = art.rle ? 1 : 0;
    d[3] = char(art.bpp);
    qToLittleEndian<quint16>(0, d.data() + 4);
    qToLittleEndian<quint16>(0, d.data() + 6);
    qToLittleEndian<quint16>(quint16(breite - 1), d.data() + 8);
    qToLittleEndian<quint16>(quint16(hoehe - 1), d.data() + 10);
    for (int i = 0; i < palette16.size() && i < 16; ++i) {
        d[16 + 3 * i] = char(qRed(palette16[i]));
        d[17 + 3 * i] = char(qGreen(palette16[i]));
        d[18 + 3 * i] = char(qBlue(palette16[i]));
    }
    d[65] = char(art.ebenen);
    qToLittleEndian<quint16>(quint16(bytesProZeile), d.data() + 66);
    d[68] = 1;
    // All lines as one stream, so runs go on from one line into the next.
    QByteArray roh;
    for (int y = 0; y < hoehe; ++y)
        roh += zeile(y);
    if (!art.rle) {
        d += roh;
    } else {
        for (qsizetype i = 0; i < roh.size();) {
            qsizetype n = 1;
            while (i + n < roh.size() && n < 63 && roh[i + n] == roh[i])
                ++n;
            const auto b = uchar(roh[i]);
            if (n > 1 || (b & 0xC0) == 0xC0)
                d.append(char(0xC0 | n)).append(char(b));
            else
                d.append(char(b));
            i += n;
        }
    }
    if (!palette256.isEmpty()) {
        d.append(char(0x0C));
        for (int i = 0; i < 256; ++i) {
            const QRgb f = palette256.value(i);
            d.append(char(qRed(f))).append(char(qGreen(f))).append(char(qBlue(f)));
        }
    }
    return d;
}

// A 24-bit PCX (three planes of 8 bits) of the picture.
inline QByteArray pcx24(const QImage& bild, bool rle = true) {
    const int bpl = bild.width() + (bild.width() & 1);
    return pcx(bild.width(), bild.height(), {8, 3, rle}, bpl, [&](int y) {
        QByteArray z(3 * bpl, '\0');
        for (int x = 0; x < bild.width(); ++x) {
            z[x] = char(qRed(bild.pixel(x, y)));
            z[bpl + x] = char(qGreen(bild.pixel(x, y)));
            z[2 * bpl + x] = char(qBlue(bild.pixel(x, y)));
        }
        return z;
    });
}
