#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

// Our own reader for PCX pictures: 1 bit (black and white), 1 bit in 4 planes and 4 bit
// (16 colours from the header's palette), 2 bit (4 colours), 8 bit (256 colours from the palette
// at the end of the file, grey when it has none) and 24 bit (three planes, with an optional
// fourth plane of alpha), run-length coded or uncoded. It never reads past its input.

// The length of a PCX file's header: the bytes IstPcx needs.
inline constexpr qsizetype PcxKopfGroesse = 128;

// True when the bytes start with a plausible PCX header (maker 10, a known version, coding 0 or
// 1, a known depth). Says nothing about the rest of the file.
bool IstPcx(const QByteArray& daten);

// The picture's size from the header, or an invalid size when the header is not PCX.
QSize PcxGroesse(const QByteArray& daten);

// Decodes the picture. A picture whose pixels would need more than grenzeBytes (4 bytes a pixel)
// is refused before anything is allocated; so is a header that is not PCX, a depth and plane
// count that we do not know, and data that ends before the last line. On failure the image is
// null and fehler (when given) receives a German reason.
QImage PcxLesen(const QByteArray& daten, qint64 grenzeBytes, QString* fehler = nullptr);
