// Reads any bytes as a ZIP central directory: the reader stays inside its input and every size it
// reports comes from the input, whatever the records claim; the local headers it names are
// checked inside the input too, and data said to be readable lie before the directory.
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
    const auto* anfang = reinterpret_cast<const uchar*>(bytes.constData());
    ZipVerzeichnisLesen(
        puffer,
        [&](const ZipCdEintrag& e) {
            ++anzahl;
            if (const uchar* daten = ZipLokaleDaten(anfang, verzeichnis, e))
                if (daten < anfang || quint64(daten - anfang) + e.gepackt > verzeichnis)
                    std::abort();
            return !e.name.isNull() || anzahl < 1000000;
        },
        &verzeichnis);
    return 0;
}
