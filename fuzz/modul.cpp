// Reads any bytes as a music module: libopenmpt either refuses them or the decoder renders
// frames within what it was asked for, with a position that stays within the length.
#include "oberflaeche/medien_modul.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ModulDekoder dekoder;
    if (!dekoder.laden(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    qint16 puffer[2 * 1024];
    for (int runde = 0; runde < 4; ++runde) {
        const qsizetype n = dekoder.rendern(puffer, 1024, 8000);
        if (n < 0 || n > 1024 || dekoder.position() > dekoder.laenge())
            std::abort();
        if (n == 0)
            break;
    }
    return 0;
}
