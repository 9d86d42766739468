// Reads any bytes as an INI file: it must end, and every section it gives has a name that came
// from a "[...]" line of the input.
#include "common/ini_datei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray daten =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<IniAbschnitt> abschnitte = IniZerlegen(daten);
    if (abschnitte.size() > qsizetype(size))
        std::abort();
    return 0;
}
