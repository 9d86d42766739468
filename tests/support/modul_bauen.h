#pragma once

// Builds a tiny ProTracker module (".mod", 31 samples, 4 channels, "M.K.") for tests: one
// pattern in which channel 1 plays a looped square-wave sample from row 0. Row 0 also sets the
// speed to 1 tick per row, so the song lasts 64 rows of 20 ms: 1.28 seconds.

#include <QByteArray>

inline QByteArray KleinesModul() {
    QByteArray d;
    const auto u16 = [&d](int wert) { // big-endian, as the format stores its words
        d.append(char((wert >> 8) & 0xFF));
        d.append(char(wert & 0xFF));
    };
    QByteArray titel("testmodul");
    titel.resize(20, '\0');
    d += titel;
    constexpr int probenWorte = 32; // the sample: 64 bytes
    for (int s = 0; s < 31; ++s) {
        QByteArray name(22, '\0');
        if (s == 0)
            name.replace(0, 8, "rechteck");
        d += name;
        u16(s == 0 ? probenWorte : 0);   // length in words
        d.append('\0');                  // finetune
        d.append(char(s == 0 ? 64 : 0)); // volume
        u16(0);                          // loop start
        u16(s == 0 ? probenWorte : 1);   // loop length (1 = no loop)
    }
    d.append(char(1));   // song length: one position
    d.append(char(127)); // restart byte
    QByteArray reihenfolge(128, '\0');
    d += reihenfolge; // position 0 plays pattern 0
    d += "M.K.";
    QByteArray muster(64 * 4 * 4, '\0');
    constexpr int periode = 428; // C-2 in ProTracker's table
    constexpr int probe = 1;
    muster[0] = char((probe & 0xF0) | (periode >> 8));
    muster[1] = char(periode & 0xFF);
    muster[2] = char(((probe & 0x0F) << 4) | 0x0F); // effect F: set speed
    muster[3] = char(1);
    d += muster;
    for (int i = 0; i < probenWorte * 2; ++i)
        d.append(char(i % 16 < 8 ? 100 : -100));
    return d;
}
