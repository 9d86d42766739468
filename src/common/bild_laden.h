#pragma once

#include "platform/ergebnis.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

// The one picture loader of the three programs (viewer, quick view, picture conversion).
//
// The content decides the format, so a JPEG named ".jif" or a GIF named ".bmp" loads as what it
// is; the extension is only a hint for formats that have no signature of their own (TGA, and RLE
// or DIB bitmaps that the content check misses). PCX goes through our own reader. Every picture
// is refused before it is decoded when its pixels would need more than BildSpeicherGrenze bytes,
// and a damaged file is refused with a German reason instead of crashing or showing garbage.

// The most memory one decoded picture may take (4 bytes a pixel): 256 MB, 8192 × 8192 pixels.
inline constexpr qint64 BildSpeicherGrenze = qint64(256) * 1024 * 1024;

// The error number of a file that is no picture we can show (damaged, unknown, too big).
inline constexpr int FehlerUngueltigesBild = 481;

// The extensions the picture panes show ("bmp", "jpg", "jpe", "jif", "gif", "dib", "rle", "tga",
// "pcx"), in small letters without the dot.
bool IstBildEndung(const QString& endung);

// Loads the picture from a file (native path). Fails with the file's error number (53 not found,
// 70 no permission, ...) or with FehlerUngueltigesBild and a German reason in meldung.
Ergebnis<QImage> BildLaden(const QString& nativerPfad, qint64 grenze = BildSpeicherGrenze);

// The same for bytes already read; endung (small letters, no dot) is the hint described above.
Ergebnis<QImage> BildAusDaten(const QByteArray& daten, const QString& endung,
                              qint64 grenze = BildSpeicherGrenze);
