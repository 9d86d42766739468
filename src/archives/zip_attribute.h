#pragma once

#include <QtGlobal>

#include <sys/types.h>

// The attribute bits a ZIP member carries, from its "made by" system and external attributes:
// DOS-made members keep the DOS attribute byte in the low byte; Unix-made ones (Info-ZIP and
// ours) keep the mode in the high 16 bits and DOS bits in the low byte as well, and R follows
// from the owner's write bit, D from the mode's type.
struct ZipMitgliedAttribute {
    quint32 dos = 0; // R, H, S, D, A
    bool hatModus = false;
    mode_t modus = 0;
    bool istLink = false;
    bool istOrdner = false;
};

ZipMitgliedAttribute ZipAttributeLesen(quint8 system, quint32 extern_, bool nameEndetMitTrenner);

// The external attributes we write: the mode in the high bits, the DOS bits in the low byte
// (system "Unix", as Info-ZIP writes them).
quint32 ZipAttributeSchreiben(mode_t modus, quint32 dosBits);
