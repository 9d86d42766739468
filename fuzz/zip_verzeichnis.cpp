// Reads any bytes as a ZIP central directory: the reader stays inside its input, whatever the
// records claim, and the directory it finds lies inside the input. The local headers are the
// zip_lokal target's.
#include "archives/zip_verzeichnis.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    qint64 anzahl = 0;
    quint64 verzeichnis = 0;
    const bool gelesen = ZipZentralverzeichnisLesen(
        puffer,
        [&](const ZipCdEintrag& e) {
            ++anzahl;
            return !e.name.isNull() || anzahl < 1000000;
        },
        &verzeichnis);
    if (gelesen && anzahl > 0 && verzeichnis > size)
        std::abort();
    return 0;
}
