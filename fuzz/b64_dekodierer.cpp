// Reads any bytes as a Base64/MIME file: the header reader stays inside its input, the stream
// decoder gives the same bytes whole and in pieces, and encoding what it gives decodes back.
#include "archives/kodierer.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray dekodieren(const QByteArray& text, qsizetype stueck) {
    QByteArray aus;
    B64Dekodierer d;
    d.senke = [&](const char* p, qsizetype n) {
        aus.append(p, n);
        return true;
    };
    for (qsizetype i = 0; i < text.size(); i += stueck)
        d.daten(text.constData() + i, std::min(stueck, text.size() - i));
    d.ende();
    return aus;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const B64Kopf kopf = B64KopfLesen(bytes);
    if (kopf.ok && (kopf.datenAnfang < 0 || kopf.datenAnfang > bytes.size()))
        std::abort();
    const QByteArray text = kopf.ok ? bytes.mid(kopf.datenAnfang) : bytes;
    const QByteArray ganz = dekodieren(text, text.size() + 1);
    if (ganz != dekodieren(text, 5))
        std::abort();
    if (dekodieren(B64TextKodieren(ganz), 3) != ganz)
        std::abort();
    (void)B64sDecode(bytes);
    return 0;
}
