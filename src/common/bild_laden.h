#pragma once

#include "platform/ergebnis.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

class QIODevice;

// The one picture loader of the three programs (viewer, quick view, printing, picture conversion).
//
// Every format Qt's image plugins read is read, PCX through our own reader. The content decides
// the format, so a JPEG named ".jif" or a GIF named ".bmp" loads as what it is; the extension is
// only a hint for formats that have no signature of their own (TGA, SVG, ICO, XPM, WBMP, and RLE
// or DIB bitmaps that the content check misses). Every picture is refused before it is decoded
// when its pixels would need more than BildSpeicherGrenze bytes, and a damaged file is refused
// with a German reason instead of crashing or showing garbage.

// The most memory one decoded picture may take (4 bytes a pixel): 256 MB, 8192 × 8192 pixels.
inline constexpr qint64 BildSpeicherGrenze = qint64(256) * 1024 * 1024;

// The error number of a file that is no picture we can show (damaged, unknown, too big).
inline constexpr int FehlerUngueltigesBild = 481;

// Whether a file is a picture is decided here, for every place that tells pictures from text:
// the viewer, the quick view, printing and the context menu's conversion.

// The extensions of pictures, in small letters without the dot: every format Qt's image plugins
// read on this machine ("png", "webp", "tif", "svg", "ico", ...) and our own ("bmp", "jpg",
// "jpe", "jif", "gif", "dib", "rle", "tga", "pcx").
bool IstBildEndung(const QString& endung);

// Whether the bytes at the device's position begin a picture whatever the file is called: PCX,
// or a format with a signature of its own (PNG, JPEG, GIF, BMP, TIFF, WebP, ...) whose header
// reads. Formats that are text (SVG, XPM, XBM, PBM) or that have no signature (ICO, WBMP) are
// known only by their extension, so a text file is never taken for a picture. The position is
// kept.
bool IstBildInhalt(QIODevice& geraet);

// The same for a file (native path); false for what is no regular file or cannot be read.
bool IstBildInhalt(const QString& nativerPfad);

// The one decision: the file's extension is a picture extension, or its content is a picture.
bool IstBildDatei(const QString& nativerPfad);

// Loads the picture from a file (native path). Fails with the file's error number (53 not found,
// 70 no permission, ...) or with FehlerUngueltigesBild and a German reason in meldung.
Ergebnis<QImage> BildLaden(const QString& nativerPfad, qint64 grenze = BildSpeicherGrenze);

// The same for bytes already read; endung (small letters, no dot) is the hint described above.
Ergebnis<QImage> BildAusDaten(const QByteArray& daten, const QString& endung,
                              qint64 grenze = BildSpeicherGrenze);
