// user.DOSATTRIB values come from whatever wrote the file's extended attributes (Samba, Wine,
// other programs): reading and rewriting them must stay inside the value.
#include "platform/dos_attribut.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray wert(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<quint32> alt = DosAttributLesen(wert);
    const quint32 neu = alt.value_or(0) ^ (AttrVersteckt | AttrArchiv);
    const QByteArray geschrieben = DosAttributSchreiben(wert, neu);
    // What we write must read back as what we meant.
    const std::optional<quint32> zurueck = DosAttributLesen(geschrieben);
    if (!zurueck || *zurueck != neu)
        std::abort();
    return 0;
}
