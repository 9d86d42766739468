// Reads any bytes as a ZIP central directory: the reader stays inside its input and every size it
// reports comes from the input, whatever the records claim.
#include "archives/zip_verzeichnis.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    qint64 anzahl = 0;
    ZipVerzeichnisLesen(puffer, [&](const ZipCdEintrag& e) {
        ++anzahl;
        return !e.name.isNull() || anzahl < 1000000;
    });
    return 0;
}
