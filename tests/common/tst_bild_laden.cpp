/*
 * Builds test pictures in memory and checks the picture loader on them: the file's extension, its
 * content and its bytes decoded. GIF, TGA and RLE8 bitmaps are encoded by hand here, BMP and JPEG
 * are written by Qt, and PCX comes from the pcx and pcx24 helpers. Each one is written to a file
 * under TestUmgebung and compared pixel by pixel, with a tolerance for JPEG. Qt runs the slots in
 * the order they are declared, so textLaedtKeinPlugin runs before any picture is decoded; once a
 * plugin is loaded it stays mapped, and its memory-map check could then no longer pass. Refusals
 * are checked for their error code and their exact German message.
 */
#include "common/bild_laden.h"
#include "common/pcx_leser.h"
#include "support/test_bilder.h"
#include "support/testumgebung.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

#include <functional>

namespace {

// A small picture with a different colour in every pixel, odd in both directions.
QImage muster(int breite = 7, int hoehe = 5) {
    // Red grows with x and green with y, so every pixel differs; for example (6, 4) gives
    // qRgb(190, 180, 94), since (42 + 52) % 256 = 94. The default 35 colours fit the GIF's
    // 128-entry table.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixel(x, y, qRgb(x * 30 + 10, y * 40 + 20, (x * 7 + y * 13) % 256));
    return bild;
}

// On failure it only warns and returns what was written, possibly nothing; the data-driven tests
// refuse empty data.
QByteArray mitQtGeschrieben(const QImage& bild, const char* format) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    if (!schreiber.write(bild))
        qWarning() << "cannot write" << format << schreiber.errorString();
    return daten;
}

// Low byte first: 300 gives 0x2C, 0x01.
void le16(QByteArray& ziel, int wert) {
    ziel.append(char(wert & 0xFF)).append(char((wert >> 8) & 0xFF));
}

// Two little-endian halves, so 54 becomes 36 00 00 00.
void le32(QByteArray& ziel, qint64 wert) {
    le16(ziel, int(wert & 0xFFFF));
    le16(ziel, int((wert >> 16) & 0xFFFF));
}

// A GIF with up to 128 colours. The LZW codes stay 8 bits wide: a clear code comes before the
// table would need a ninth bit, so every pixel is written as its own code.
QByteArray gif(const QImage& bild) {
    // Distinct colours in first-seen order; a colour's place in this list is its palette index and
    // its LZW code.
    QList<QRgb> farben;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (!farben.contains(bild.pixel(x, y)))
                farben.append(bild.pixel(x, y));
    Q_ASSERT(farben.size() <= 128);
    QByteArray d("GIF89a");
    le16(d, bild.width());
    le16(d, bild.height());
    // 0xF6 sets the global-table flag, an 8-bit colour resolution and a size field of 6, that is
    // 2^(6+1) = 128 entries. Background index and aspect ratio are 0.
    d.append(char(0xF6)).append(char(0)).append(char(0)); // global table of 128 colours
    for (int i = 0; i < 128; ++i) {
        // value() gives 0 (black) past the last colour, so unused entries are filled with black.
        const QRgb f = farben.value(i);
        d.append(char(qRed(f))).append(char(qGreen(f))).append(char(qBlue(f)));
    }
    // Image descriptor at position 0, 0 with the full size and no local colour table.
    d.append(char(0x2C));
    le16(d, 0);
    le16(d, 0);
    le16(d, bild.width());
    le16(d, bild.height());
    d.append(char(0));
    // With a minimum of 7 the codes start 8 bits wide, the clear code is 128 and the end code 129.
    // The table starts at 130 entries and the first code after a clear adds none, so 100 codes
    // reach at most 229 entries. That is below 256, where a ninth bit would be needed, so each
    // byte is exactly one code.
    d.append(char(7)); // minimum code size
    QByteArray codes;
    int seitLoeschen = 0;
    codes.append(char(128)); // clear
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            if (seitLoeschen == 100) {
                codes.append(char(128));
                seitLoeschen = 0;
            }
            codes.append(char(farben.indexOf(bild.pixel(x, y))));
            ++seitLoeschen;
        }
    codes.append(char(129)); // end
    // Data sub-blocks of at most 255 bytes, each led by its length.
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        d.append(char(block.size())).append(block);
    }
    // An empty sub-block ends the image data; 0x3B ends the file.
    d.append(char(0)).append(char(0x3B));
    return d;
}

// An uncompressed true-colour TGA, bottom-up as most writers store it.
QByteArray tga(const QImage& bild) {
    QByteArray d;
    d.append(char(0)).append(char(0)).append(char(2)); // no id, no colour map, true colour
    d.append(QByteArray(5, '\0'));                     // colour map spec
    le16(d, 0);
    le16(d, 0);
    le16(d, bild.width());
    le16(d, bild.height());
    // 24 bits per pixel; descriptor 0 puts the origin bottom-left, so rows go from last to first,
    // each pixel in blue-green-red order.
    d.append(char(24)).append(char(0));
    for (int y = bild.height() - 1; y >= 0; --y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            d.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
        }
    return d;
}

// An 8-bit bitmap with RLE8 compression (as ".rle" files are), palette entry i = colour i.
QByteArray rle8(const QImage& bild, const QList<QRgb>& palette) {
    // Encoded-mode pairs (count, palette index), rows bottom-up. A run stops at 255 or at the end
    // of its row, so no run crosses a line. Each row ends with 0, 0 and the bitmap with 0, 1.
    QByteArray pixel;
    for (int y = bild.height() - 1; y >= 0; --y) {
        for (int x = 0; x < bild.width();) {
            const int index = palette.indexOf(bild.pixel(x, y));
            int n = 1;
            while (x + n < bild.width() && n < 255 && bild.pixel(x + n, y) == bild.pixel(x, y))
                ++n;
            pixel.append(char(n)).append(char(index));
            x += n;
        }
        pixel.append(char(0)).append(char(0)); // end of line
    }
    pixel.append(char(0)).append(char(1)); // end of bitmap
    QByteArray d("BM");
    // File header 14, info header 40, 256 palette entries of 4 bytes: the pixels start at 1078.
    const int kopf = 14 + 40 + 4 * 256;
    le32(d, kopf + pixel.size());
    le32(d, 0);
    le32(d, kopf);
    le32(d, 40);
    le32(d, bild.width());
    le32(d, bild.height());
    le16(d, 1);
    le16(d, 8);
    le32(d, 1); // BI_RLE8
    le32(d, pixel.size());
    // 2835 pixels per metre in both directions; 256 colours used, 0 marked important.
    le32(d, 2835);
    le32(d, 2835);
    le32(d, 256);
    le32(d, 0);
    for (int i = 0; i < 256; ++i) {
        const QRgb f = palette.value(i);
        d.append(char(qBlue(f))).append(char(qGreen(f))).append(char(qRed(f))).append(char(0));
    }
    return d + pixel;
}

// Sixteen distinct colours; i = 3 gives qRgb(48, 207, 14), since 270 % 256 = 14.
QList<QRgb> sechzehnFarben() {
    QList<QRgb> farben;
    for (int i = 0; i < 16; ++i)
        farben.append(qRgb(i * 16, 255 - i * 16, (i * 90) % 256));
    return farben;
}

// A picture with the colours of the palette, index (x + 2y) % anzahl.
QImage palettenBild(int breite, int hoehe, const QList<QRgb>& farben, int anzahl) {
    // Pixel (3, 2) with anzahl 16 takes colour (3 + 4) % 16 = 7.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixel(x, y, farben[(x + 2 * y) % anzahl]);
    return bild;
}

// The same formula palettenBild uses, so the encoder lambdas write the indices the expected
// picture holds.
int index(int x, int y, int anzahl) {
    return (x + 2 * y) % anzahl;
}

// Pixels match when no channel differs by more than toleranz; the first mismatch is logged. A size
// mismatch fails without a message.
bool gleich(const QImage& a, const QImage& b, int toleranz = 0) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > toleranz || qAbs(qGreen(p) - qGreen(q)) > toleranz ||
                qAbs(qBlue(p) - qBlue(q)) > toleranz) {
                qWarning() << "pixel" << x << y << Qt::hex << p << q;
                return false;
            }
        }
    return true;
}

} // namespace

// Every kind of picture the viewer lists, made here, loaded from a file with its usual name.
class TestBildLaden : public QObject {
    Q_OBJECT

    TestUmgebung m_umgebung;

    // The image plugins this process has loaded, from its memory map.
    static QStringList geladenePlugins() {
        // Reads the Linux memory map. If it cannot be opened, the returned marker makes the
        // comparison with an empty list fail instead of passing.
        QFile karte(QStringLiteral("/proc/self/maps"));
        if (!karte.open(QIODevice::ReadOnly))
            return {QStringLiteral("(keine Speicherkarte)")};
        QStringList plugins;
        for (const QByteArray& zeile : karte.readAll().split('\n'))
            if (zeile.contains("/imageformats/"))
                plugins.append(QString::fromLocal8Bit(zeile.mid(zeile.lastIndexOf(' ') + 1)));
        plugins.removeDuplicates();
        return plugins;
    }

private slots:
    // First, before any picture is read: telling a text file from a picture loads no image
    // plugin and none of the libraries behind them.
    void textLaedtKeinPlugin() {
        const QString pfad = m_umgebung.dateiAnlegen(QStringLiteral("brief.txt"), "Lieber Anton");
        QVERIFY(!IstBildEndung(QStringLiteral("txt")));
        QVERIFY(!IstBildDatei(pfad));
        // "webp" counts as a picture by its extension alone, and the check that follows requires
        // that no plugin was loaded for that answer.
        QVERIFY(IstBildEndung(QStringLiteral("webp")));
        QCOMPARE(geladenePlugins(), QStringList());
    }

    void alleArten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QImage>("erwartet");
        QTest::addColumn<int>("toleranz");
        // The palette is collected in the same first-seen order gif() uses, so RLE8 index i is the
        // colour at place i.
        const QImage bild = muster();
        QList<QRgb> palette;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (!palette.contains(bild.pixel(x, y)))
                    palette.append(bild.pixel(x, y));
        const QByteArray jpeg = mitQtGeschrieben(bild, "jpeg");
        QTest::newRow("bmp") << "bild.bmp" << mitQtGeschrieben(bild, "bmp") << bild << 0;
        // JPEG is lossy: up to 40 per channel is accepted.
        QTest::newRow("jpg") << "bild.jpg" << jpeg << bild << 40;
        // The same JPEG bytes under a ".jif" name.
        QTest::newRow("jif is JPEG by content") << "bild.jif" << jpeg << bild << 40;
        QTest::newRow("jpe") << "BILD.JPE" << jpeg << bild << 40;
        QTest::newRow("gif") << "bild.gif" << gif(bild) << bild << 0;
        QTest::newRow("dib") << "bild.dib" << mitQtGeschrieben(bild, "bmp") << bild << 0;
        QTest::newRow("rle (RLE8 bitmap)") << "bild.rle" << rle8(bild, palette) << bild << 0;
        QTest::newRow("tga") << "bild.tga" << tga(bild) << bild << 0;
        // GIF bytes under a ".bmp" name must still load as the GIF they are.
        QTest::newRow("gif named bmp") << "falsch.bmp" << gif(bild) << bild << 0;
        QTest::newRow("pcx 24 bit") << "bild.pcx" << pcx24(bild) << bild << 0;
        QTest::newRow("pcx named bmp") << "pcx.bmp" << pcx24(bild) << bild << 0;
    }
    void alleArten() {
        QFETCH(QString, name);
        QFETCH(QByteArray, daten);
        QFETCH(QImage, erwartet);
        QFETCH(int, toleranz);
        QVERIFY(!daten.isEmpty());
        const QString pfad = m_umgebung.dateiAnlegen(name, daten);
        const Ergebnis<QImage> bild = BildLaden(pfad);
        QVERIFY2(bild.ok(), qPrintable(bild.text()));
        QVERIFY(gleich(bild.wert, erwartet, toleranz));
    }

    // The PCX depths, run-length coded and plain, with odd widths (lines padded to even bytes).
    void pcxTiefen_data() {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QImage>("erwartet");
        const QList<QRgb> farben16 = sechzehnFarben();
        const QList<QRgb> sw{qRgb(0, 0, 0), qRgb(255, 255, 255)};

        // 1 bit: black and white, 8 pixels a byte.
        {
            // Reading the struct as {bits, planes, run-length coded}, as the other rows do: 13
            // pixels need 2 bytes a line, the most significant bit first. For y = 0, x = 1 has
            // index 1 and sets 0x40 in byte 0.
            const int b = 13, h = 3, bpl = 2;
            const QImage bild = palettenBild(b, h, sw, 2);
            QTest::newRow("1 bit") << pcx(b, h, {1, 1, true}, bpl, [&](int y) {
                QByteArray z(bpl, '\0');
                for (int x = 0; x < b; ++x)
                    if (index(x, y, 2))
                        z[x >> 3] = char(z[x >> 3] | (0x80 >> (x & 7)));
                return z;
            }) << bild;
        }
        // 4 bit as four planes of 1 bit (EGA).
        const auto ebenen4 = [&](bool rle) {
            // Plane e starts at e * bpl and carries bit e of each index. For x = 9, y = 1 the
            // index 11 (binary 1011) sets 0x40 in byte 1 of planes 0, 1 and 3.
            const int b = 11, h = 4, bpl = 2;
            return pcx(
                b, h, {1, 4, rle}, bpl,
                [&](int y) {
                    QByteArray z(4 * bpl, '\0');
                    for (int x = 0; x < b; ++x)
                        for (int e = 0; e < 4; ++e)
                            if (index(x, y, 16) & (1 << e))
                                z[e * bpl + (x >> 3)] =
                                    char(z[e * bpl + (x >> 3)] | (0x80 >> (x & 7)));
                    return z;
                },
                farben16);
        };
        QTest::newRow("4 bit, four planes") << ebenen4(true) << palettenBild(11, 4, farben16, 16);
        QTest::newRow("4 bit, four planes, uncoded")
            << ebenen4(false) << palettenBild(11, 4, farben16, 16);
        // 4 bit packed, two pixels a byte.
        {
            // Five pixels need 3 bytes, and the line is padded to 4; the even x takes the high
            // nibble.
            const int b = 5, h = 3, bpl = 4;
            QTest::newRow("4 bit packed")
                << pcx(
                       b, h, {4, 1, true}, bpl,
                       [&](int y) {
                           QByteArray z(bpl, '\0');
                           for (int x = 0; x < b; ++x)
                               z[x >> 1] = char(z[x >> 1] | (index(x, y, 16) << ((x & 1) ? 0 : 4)));
                           return z;
                       },
                       farben16)
                << palettenBild(b, h, farben16, 16);
        }
        // 8 bit with the 256 colours at the end; a long run of one colour crosses lines.
        {
            QList<QRgb> farben256;
            for (int i = 0; i < 256; ++i)
                farben256.append(qRgb(i, (i * 3) % 256, 255 - i));
            // The line holds 9 pixels and 1 padding byte of 255, and rows 2 and 3 are wholly index
            // 255. Row 1's padding byte and rows 2 and 3 thus make 21 bytes of 255 in a row. Other
            // rows use indices below 200 by index(x, y, 200).
            const int b = 9, h = 6, bpl = 10;
            QImage bild = palettenBild(b, h, farben256, 200);
            for (int y = 2; y < 4; ++y)
                for (int x = 0; x < b; ++x)
                    bild.setPixel(x, y, farben256[255]);
            QTest::newRow("8 bit with palette") << pcx(
                                                       b, h, {8, 1, true}, bpl,
                                                       [&](int y) {
                                                           QByteArray z(bpl, char(255));
                                                           if (y < 2 || y >= 4)
                                                               for (int x = 0; x < b; ++x)
                                                                   z[x] = char(index(x, y, 200));
                                                           return z;
                                                       },
                                                       {}, farben256)
                                                << bild;
        }
        // 24 bit in three planes.
        QTest::newRow("24 bit") << pcx24(muster(9, 4)) << muster(9, 4);
        // Run-length coding off, on a 3 × 3 picture.
        QTest::newRow("24 bit, uncoded") << pcx24(muster(3, 3), false) << muster(3, 3);
    }
    void pcxTiefen() {
        QFETCH(QByteArray, daten);
        QFETCH(QImage, erwartet);
        // The signature check, the size from the header alone, then decoding under
        // BildSpeicherGrenze, and finally the same bytes through BildLaden.
        QVERIFY(IstPcx(daten));
        QCOMPARE(PcxGroesse(daten), erwartet.size());
        QString fehler;
        const QImage bild = PcxLesen(daten, BildSpeicherGrenze, &fehler);
        QVERIFY2(!bild.isNull(), qPrintable(fehler));
        QVERIFY(gleich(bild, erwartet));
        // The same through the loader from a file.
        const QString pfad = m_umgebung.dateiAnlegen(QStringLiteral("tiefe.pcx"), daten);
        QVERIFY(gleich(BildLaden(pfad).wert, erwartet));
    }

    // Damaged, foreign and huge files are refused with a reason, quickly and without a crash.
    void abgelehnt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("grund");
        // Half of a valid file leaves the header whole but the pixel data short.
        const QByteArray ganz = pcx24(muster(20, 10));
        QTest::newRow("pcx cut short")
            << "kurz.pcx" << ganz.left(ganz.size() / 2) << "Die Bilddaten sind unvollständig.";
        QByteArray riesig = pcx24(muster(2, 2));
        // In the PCX header, offsets 8 and 10 hold the last column and row, so both become 60001
        // pixels (3,600,120,001 in all). Offset 66 holds the bytes per line, and 60002 keeps it
        // even and wide enough, so only the size can cause the refusal.
        qToLittleEndian<quint16>(60000, riesig.data() + 8);
        qToLittleEndian<quint16>(60000, riesig.data() + 10);
        qToLittleEndian<quint16>(60002, riesig.data() + 66);
        QTest::newRow("pcx of 60001 x 60001")
            << "riesig.pcx" << riesig << "Das Bild ist zu groß (60001 × 60001 Bildpunkte).";
        QByteArray schmal = pcx24(muster(4, 2));
        // One byte a line cannot hold 4 pixels.
        qToLittleEndian<quint16>(1, schmal.data() + 66); // lines shorter than the width
        QTest::newRow("pcx line length too small")
            << "schmal.pcx" << schmal << "Der Kopf des PCX-Bildes ist beschädigt.";
        QByteArray tiefe = pcx24(muster(4, 2));
        // Offset 65 holds the plane count; pcx24 writes 8 bits per plane, which gives the 8-bit,
        // two-plane combination the message names.
        tiefe[65] = 2; // 8 bit in two planes
        QTest::newRow("pcx unknown depth")
            << "tiefe.pcx" << tiefe
            << "Diese PCX-Farbtiefe (8 Bit, 2 Ebenen) wird nicht unterstützt.";

        // A bitmap header that promises 9000 x 9000 pixels (324 MB) and brings none.
        QByteArray bmp("BM");
        // Declared file size and pixel offset are both 54, so the header announces pixels that the
        // file does not contain.
        le32(bmp, 54);
        le32(bmp, 0);
        le32(bmp, 54);
        le32(bmp, 40);
        le32(bmp, 9000);
        le32(bmp, 9000);
        le16(bmp, 1);
        le16(bmp, 24);
        // Compression 0 and an image size of 0, then resolutions and colour counts of 0.
        le32(bmp, 0);
        le32(bmp, 0);
        le32(bmp, 0);
        le32(bmp, 0);
        le32(bmp, 0);
        le32(bmp, 0);
        QTest::newRow("bmp of 9000 x 9000")
            << "riesig.bmp" << bmp << "Das Bild ist zu groß (9000 × 9000 Bildpunkte).";
        QByteArray jpeg = mitQtGeschrieben(muster(40, 40), "jpeg");
        // Overwrites bytes 2 to 201 with 0x55.
        jpeg.replace(2, 200, QByteArray(200, char(0x55))); // the tables after the start marker
        QTest::newRow("jpeg damaged")
            << "kaputt.jpg" << jpeg << "Die Bilddaten sind beschädigt oder unvollständig.";
        QTest::newRow("text named jpg") << "text.jpg" << QByteArray("Dies ist kein Bild.\n")
                                        << "Die Datei ist kein Bild in einem bekannten Format.";
        // No bytes at all, so the content check has nothing to recognize.
        QTest::newRow("empty file")
            << "leer.tga" << QByteArray() << "Die Datei ist kein Bild in einem bekannten Format.";
    }
    // Every refusal uses FehlerUngueltigesBild and leaves a null image; the rows differ only in
    // the message.
    void abgelehnt() {
        QFETCH(QString, name);
        QFETCH(QByteArray, daten);
        QFETCH(QString, grund);
        const QString pfad = m_umgebung.dateiAnlegen(name, daten);
        const Ergebnis<QImage> bild = BildLaden(pfad);
        QVERIFY(!bild.ok());
        QCOMPARE(bild.fehler, int(FehlerUngueltigesBild));
        QCOMPARE(bild.meldung, grund);
        QVERIFY(bild.wert.isNull());
    }

    // The limit is the caller's: a picture that fits the default is refused under a small one.
    void eigeneGrenze() {
        const QString pfad = m_umgebung.dateiAnlegen(QStringLiteral("gross.bmp"),
                                                     mitQtGeschrieben(muster(100, 100), "bmp"));
        QVERIFY(BildLaden(pfad).ok());
        // 39999 bytes is one less than 100 × 100 pixels at 4 bytes each, and the default limit
        // lets the same file through.
        const Ergebnis<QImage> klein = BildLaden(pfad, 100 * 100 * 4 - 1);
        QCOMPARE(klein.meldung, QStringLiteral("Das Bild ist zu groß (100 × 100 Bildpunkte)."));
        const QString pcxPfad =
            m_umgebung.dateiAnlegen(QStringLiteral("gross.pcx"), pcx24(muster(100, 100)));
        QVERIFY(BildLaden(pcxPfad).ok());
        QVERIFY(!BildLaden(pcxPfad, 100 * 100 * 4 - 1).ok());
    }

    // A missing file has its own error code; for a folder only the failure is checked.
    void dateiFehler() {
        const Ergebnis<QImage> fehlt =
            BildLaden(m_umgebung.ordner() + QStringLiteral("/gibt es nicht.bmp"));
        QCOMPARE(fehlt.fehler, int(FehlerDateiNichtGefunden));
        const Ergebnis<QImage> ordner = BildLaden(m_umgebung.ordner());
        QVERIFY(!ordner.ok());
    }

    // The check is case-sensitive: "BMP" is refused, and qtFormate lowers the suffix before it
    // asks. An empty extension is refused too.
    void endungen() {
        for (const char* e : {"bmp", "jpg", "jpe", "jif", "gif", "dib", "rle", "tga", "pcx", "png",
                              "webp", "tif", "tiff", "svg", "ico", "xpm"})
            QVERIFY2(IstBildEndung(QString::fromLatin1(e)), e);
        for (const char* e : {"txt", "", "BMP", "dat", "xml", "gz"})
            QVERIFY2(!IstBildEndung(QString::fromLatin1(e)), e);
        // Everything Qt's readers take.
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            QVERIFY2(IstBildEndung(QString::fromLatin1(format)), format.constData());
    }

    // Every format Qt's image plugins read is a picture, by its extension or by its content, and
    // loads at its size in its colour.
    void qtFormate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<QRgb>("farbe");
        // One row per format from the shared support list.
        for (const QtBild& b : QtBilder())
            QTest::newRow(b.zeile) << b.name << b.inhalt << b.groesse << b.farbe;
    }
    void qtFormate() {
        QFETCH(QString, name);
        QFETCH(QByteArray, daten);
        QFETCH(QSize, groesse);
        QFETCH(QRgb, farbe);
        // Empty data means Qt could not write the format here.
        QVERIFY2(!daten.isEmpty(), "Qt schreibt das Format nicht: ein Bildformat-Plugin fehlt");
        const QString pfad = m_umgebung.dateiAnlegen(name, daten);
        const QString endung = QFileInfo(name).suffix().toLower();
        QVERIFY(IstBildDatei(pfad));
        // Only ".dat" names are left to the content check.
        QCOMPARE(IstBildEndung(endung), endung != u"dat");
        // SVG is text and ICO has no signature of its own: both are known by their extension.
        QCOMPARE(IstBildInhalt(pfad), endung != u"svg" && endung != u"ico");
        const Ergebnis<QImage> bild = BildLaden(pfad);
        QVERIFY2(bild.ok(), qPrintable(bild.text()));
        QCOMPARE(bild.wert.size(), groesse);
        // The centre pixel must lie within 8 of the expected colour in each channel.
        const QRgb mitte = bild.wert.pixel(groesse.width() / 2, groesse.height() / 2);
        QVERIFY2(qAbs(qRed(mitte) - qRed(farbe)) <= 8 && qAbs(qGreen(mitte) - qGreen(farbe)) <= 8 &&
                     qAbs(qBlue(mitte) - qBlue(farbe)) <= 8,
                 qPrintable(QString::number(mitte, 16)));
    }

    // Text stays text, however much its first bytes look like a format to Qt: the formats that
    // are text themselves or that have no signature count by their extension only.
    void keinBild_data() {
        // Each row starts with bytes that one of Qt's readers could take for its format; only the
        // extension may make such files pictures, and these extensions do not.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("text beginning like a bitmap")
            << "brief.txt" << QByteArray("BMW und Audi fahren vor, schreibt Anton.\n");
        QTest::newRow("XML, SVG to Qt")
            << "daten.xml" << QByteArray("<?xml version=\"1.0\"?>\n<liste><eintrag/></liste>\n");
        QTest::newRow("numbers, PBM to Qt") << "zahlen.txt" << QByteArray("P1\n2 2\n0 1\n1 0\n");
        QTest::newRow("gzip, SVGZ to Qt") << "archiv.gz" << QByteArray("\x1f\x8b\x08\0\0\0\0\0", 8);
        QTest::newRow("C source, XPM to Qt")
            << "symbol.c"
            << QByteArray("/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \". c #000000\", \".\"};\n");
        QTest::newRow("empty") << "leer.dat" << QByteArray();
    }
    void keinBild() {
        QFETCH(QString, name);
        QFETCH(QByteArray, daten);
        const QString pfad = m_umgebung.dateiAnlegen(name, daten);
        QVERIFY(!IstBildInhalt(pfad));
        QVERIFY(!IstBildDatei(pfad));
    }

    // A folder and a missing file are no pictures; a device is read from where it stands and
    // left there.
    void keineDatei() {
        // "Vorspann" is 8 bytes. At position 0 the prefix hides the picture, and after seek(8) it
        // is found. Position 8 must remain afterwards, so the content check reads from where the
        // device stands and puts it back.
        QVERIFY(!IstBildDatei(m_umgebung.ordner()));
        QVERIFY(!IstBildInhalt(m_umgebung.ordner() + QStringLiteral("/fehlt.png")));
        QByteArray daten = QByteArray("Vorspann") + QtBilder().constFirst().inhalt;
        QBuffer puffer(&daten);
        QVERIFY(puffer.open(QIODevice::ReadOnly));
        QVERIFY(!IstBildInhalt(puffer));
        QVERIFY(puffer.seek(8));
        QVERIFY(IstBildInhalt(puffer));
        QCOMPARE(puffer.pos(), 8);
    }
};

QTEST_MAIN(TestBildLaden)
#include "tst_bild_laden.moc"
