// The content matcher on any bytes: the answer must not depend on where the stream is cut, and
// for a plain text searched with case it must be the answer of a plain byte search.
#include "common/inhalt_suche.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

bool Suchen(const InhaltsMuster& muster, QByteArrayView daten, qsizetype schnitt) {
    InhaltsStrom strom(muster);
    strom.weiter(daten.first(schnitt));
    strom.weiter(daten.sliced(schnitt));
    return strom.ende();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const bool grossKlein = data[0] & 1;
    const size_t laenge = 1 + data[1] % 6;
    if (size < 2 + laenge)
        return 0;
    // The needle: letters, digits and umlauts taken from the input.
    static const char16_t zeichen[] =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789äöüÄÖÜß ";
    constexpr size_t anzahl = sizeof zeichen / sizeof zeichen[0] - 1;
    QString nadel;
    for (size_t i = 0; i < laenge; ++i)
        nadel.append(QChar(zeichen[data[2 + i] % anzahl]));
    const QByteArrayView heu(reinterpret_cast<const char*>(data) + 2 + laenge,
                             qsizetype(size - 2 - laenge));
    const InhaltsMuster muster(nadel, grossKlein);
    const bool ganz = Suchen(muster, heu, 0);
    const qsizetype schnitt = heu.isEmpty() ? 0 : qsizetype(data[0] >> 1) % (heu.size() + 1);
    if (Suchen(muster, heu, schnitt) != ganz)
        std::abort();
    const bool besonders =
        heu.startsWith("\xff\xfe") || heu.startsWith("\xfe\xff") || heu.startsWith("{\\rtf");
    if (grossKlein && !besonders && ganz != heu.contains(nadel.toUtf8()) &&
        !(heu.contains(nadel.toLatin1()) && ganz))
        std::abort();
    return 0;
}
