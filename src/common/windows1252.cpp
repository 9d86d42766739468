/*
 * Converts single windows-1252 bytes to UTF-16 code units and back. Only 0x80..0x9F go through the
 * table, and every other value passes through unchanged.
 */
#include "common/windows1252.h"

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t obereSteuerzeichen[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Windows1252Zeichen(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return obereSteuerzeichen[byte - 0x80];
    return byte;
}

int Windows1252Byte(char16_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return zeichen;
    // The reverse lookup is a linear search of the 32 entries. A character outside both direct
    // ranges and absent from the table, such as 0x0100, yields -1.
    for (int i = 0; i < 32; ++i) {
        if (obereSteuerzeichen[i] == zeichen)
            return 0x80 + i;
    }
    return -1;
}
