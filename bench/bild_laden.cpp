// bench_bild_laden: a 3000 x 2000 photo-like picture as 24-bit run-length PCX (our reader) and as
// BMP and JPEG (Qt's readers), each loaded five times through BildLaden. Prints the best wall
// time of each in milliseconds, the PCX time per megapixel and the PCX/BMP ratio.
#include "common/bild_laden.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Pixel (x, y) gets band (x/37 + y/23) % 7, so the colour changes every 37 columns and shifts
// every 23 rows. For example, (0, 0) is band 0 with noise 9, giving qRgb(9, 255, 9).
QImage Bild(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        // Bands of one colour with some noise: runs of several lengths, as in scanned pictures.
        for (int x = 0; x < breite; ++x) {
            const int band = (x / 37 + y / 23) % 7;
            // The largest sum, 2999 * 7919 + 1999 * 104729 (about 233 million), still fits in an
            // int.
            const int rauschen = ((x * 7919 + y * 104729) >> 3) % 5 == 0 ? 9 : 0;
            // Blue is taken modulo 256 because band * 70 + 9 reaches 429.
            zeile[x] = qRgb(band * 30 + rauschen, 255 - band * 25, (band * 70 + rauschen) % 256);
        }
    }
    return bild;
}

// 24-bit PCX: per line the red, green and blue planes, run-length coded.
QByteArray Pcx(const QImage& bild) {
    // PCX lines hold an even number of bytes, so 3000 stays 3000 and 3001 becomes 3002. The pad
    // byte stays 0 because ebene is never written past the width.
    const int bpl = bild.width() + (bild.width() & 1);
    QByteArray d(128, '\0');
    // These are the standard PCX header fields: maker byte, version 5, encoding 1 (run-length) and
    // 8 bits per plane; the other header bytes stay 0.
    d[0] = 0x0A;
    d[1] = 5;
    d[2] = 1;
    d[3] = 8;
    const auto wort = [&d](int stelle, int wert) {
        d[stelle] = char(wert & 0xFF);
        d[stelle + 1] = char(wert >> 8);
    };
    // Xmax and Ymax are little-endian words; Xmin and Ymin stay 0 from the zeroed header.
    wort(8, bild.width() - 1);
    wort(10, bild.height() - 1);
    // There are 3 colour planes, and the bytes per plane line go at offset 66.
    d[65] = 3;
    wort(66, bpl);
    QByteArray ebene(bpl, '\0');
    for (int y = 0; y < bild.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int e = 0; e < 3; ++e) {
            for (int x = 0; x < bild.width(); ++x)
                ebene[x] = char(e == 0   ? qRed(zeile[x])
                                : e == 1 ? qGreen(zeile[x])
                                         : qBlue(zeile[x]));
            for (int i = 0; i < bpl;) {
                int n = 1;
                // A run never crosses the end of a plane line, and it stops at 63 because the
                // count has only six bits.
                while (i + n < bpl && n < 63 && ebene[i + n] == ebene[i])
                    ++n;
                const auto b = uchar(ebene[i]);
                // A lone byte with both top bits set must be written as a run of 1, or a reader
                // would take it for a count. 0xC5 becomes C1 C5, and five bytes of 0x10 become C5
                // 10.
                if (n > 1 || (b & 0xC0) == 0xC0)
                    d.append(char(0xC0 | n)).append(char(b));
                else
                    d.append(char(b));
                i += n;
            }
        }
    }
    return d;
}

// Encodes in memory with Qt's writer at its default settings; a failed write leaves the array
// short or empty.
QByteArray MitQt(const QImage& bild, const char* format) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter(&puffer, format).write(bild);
    return daten;
}

// Loads five times and keeps the fastest, so one slow cold read does not count. On any failure it
// prints the reader's message and returns -1.
double Bestzeit(const QString& pfad) {
    double beste = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        const Ergebnis<QImage> bild = BildLaden(pfad);
        const double ms = double(uhr.nsecsElapsed()) / 1e6;
        if (!bild.ok()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(pfad), qPrintable(bild.text()));
            return -1;
        }
        beste = std::min(beste, ms);
    }
    return beste;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir ordner;
    // 3000 x 2000 is 6 megapixels, hence tPcx / 6.0 below.
    const QImage bild = Bild(3000, 2000);
    const auto schreiben = [&](const char* name, const QByteArray& daten) {
        QFile datei(ordner.filePath(QString::fromLatin1(name)));
        datei.open(QIODevice::WriteOnly);
        datei.write(daten);
        return datei.fileName();
    };
    const QString pcx = schreiben("bild.pcx", Pcx(bild));
    const QString bmp = schreiben("bild.bmp", MitQt(bild, "bmp"));
    const QString jpg = schreiben("bild.jpg", MitQt(bild, "jpeg"));
    const double tPcx = Bestzeit(pcx);
    const double tBmp = Bestzeit(bmp);
    const double tJpg = Bestzeit(jpg);
    std::printf("PCX 24 bit RLE %6.1f ms (%.1f ms per megapixel, file %lld KB)\n", tPcx, tPcx / 6.0,
                QFile(pcx).size() / 1024);
    std::printf("BMP (Qt)       %6.1f ms\n", tBmp);
    std::printf("JPEG (Qt)      %6.1f ms\n", tJpg);
    std::printf("ratio PCX/BMP  %6.2f\n", tPcx / tBmp);
    return 0;
}
