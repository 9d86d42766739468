// Reads any bytes as an ACE archive: every member found lies wholly inside the input.
#include "archives/ace_leser.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    const AceVerzeichnis v = AceVerzeichnisLesen(puffer);
    for (const AceMitglied& m : v.mitglieder)
        if (m.datenOffset < 0 || m.gepackt < 0 || m.datenOffset + m.gepackt > qint64(size))
            std::abort();
    return 0;
}
