// Feeds any bytes to the UU decoder, whole and in pieces: the output never depends on where the
// input was cut, and no line makes it read past its end.
#include "archives/kodierer.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray dekodieren(const char* p, qsizetype n, qsizetype stueck, QString& name) {
    QByteArray aus;
    UuDekodierer d;
    d.beiBegin = [&](const QString& n) {
        name = n;
        return true;
    };
    d.senke = [&](const char* q, qsizetype m) {
        aus.append(q, m);
        return true;
    };
    for (qsizetype i = 0; i < n; i += stueck)
        d.daten(p + i, std::min(stueck, n - i));
    d.ende();
    return aus;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* p = reinterpret_cast<const char*>(data);
    QString name1, name2;
    const QByteArray ganz = dekodieren(p, qsizetype(size), qsizetype(size) + 1, name1);
    const QByteArray stuecke = dekodieren(p, qsizetype(size), 7, name2);
    if (ganz != stuecke || name1 != name2)
        std::abort();
    return 0;
}
