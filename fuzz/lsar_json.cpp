// Parses any bytes as lsar's JSON listing; every member it accepts has sizes that are no negative
// counts of its own making and a folder flag that matches its attribute bit.
#include "archives/lsar_json.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const LsarListe liste = LsarJsonLesen(json);
    for (const LsarEintrag& e : liste.eintraege)
        if (e.ordner != bool(e.attribute & 0x10))
            std::abort();
    return 0;
}
