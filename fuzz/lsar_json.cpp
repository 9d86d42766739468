// Parses any bytes as lsar's JSON listing; every member has sizes from 0 up (0 when its header
// claimed something that is no count of bytes) and a folder flag that matches its attribute bit.
#include "archives/lsar_json.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const LsarListe liste = LsarJsonLesen(json);
    for (const LsarEintrag& e : liste.eintraege)
        if (e.ordner != bool(e.attribute & 0x10) || e.groesse < 0 || e.gepackt < 0 ||
            (e.beschaedigt && (e.groesse != 0 || e.gepackt != 0)))
            std::abort();
    return 0;
}
