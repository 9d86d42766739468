#pragma once

#include "archives/zip_verzeichnis.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// The local headers of a ZIP archive checked against its central directory before a test reads
// any data. Everything a consistency-checking libzip open or "unzip -t" finds wrong in a local
// header is found here: a header that is missing or cut short, a name, method, time, version, CRC
// or size that disagrees with the directory, an extra field whose blocks run past it, data that
// reach into the directory, and members whose headers, data and data descriptors overlap (a
// member's data running into the next header; libzip does not look for that at all).

enum class ZipKopfBefund {
    Gut,         // agrees with the directory; our own reader reads its data
    Fremd,       // agrees as far as it is read, but holds what only libzip reads: encryption, a
                 // method other than store and deflate, ZIP64 sizes or a Unicode path
    Beschaedigt, // fehler says what is wrong
};

struct ZipLokalKopf {
    ZipKopfBefund befund = ZipKopfBefund::Beschaedigt;
    QString fehler;    // German, for a damaged header
    quint64 daten = 0; // offset of the member's data, for a good one
};

// One result per member of eintraege, in their order. archiv holds the archive's first laenge
// bytes: everything before the directory. Nothing outside them is read.
std::vector<ZipLokalKopf> ZipLokaleKoepfePruefen(const uchar* archiv, quint64 laenge,
                                                 const std::vector<ZipCdEintrag>& eintraege);
