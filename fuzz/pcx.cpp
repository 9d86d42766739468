// Reads any bytes as a PCX picture under a small memory limit: it must never read past its input,
// and a picture it gives has the size its header names.
#include "common/pcx_leser.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray daten =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage bild = PcxLesen(daten, 4 * 1024 * 1024);
    if (!bild.isNull() && bild.size() != PcxGroesse(daten))
        std::abort();
    return 0;
}
