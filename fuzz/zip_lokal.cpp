// Reads any bytes as a ZIP archive and checks every local header against the directory: the
// checker sees only the bytes before the directory, in a buffer of exactly that size, so a read
// past them is caught; the data of every member it calls good lie after its header and before
// the directory, and no two of them overlap.
#include "archives/zip_lokal.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    std::vector<ZipCdEintrag> eintraege;
    quint64 verzeichnis = 0;
    if (!ZipZentralverzeichnisLesen(
            puffer,
            [&](const ZipCdEintrag& e) {
                eintraege.push_back(e);
                return eintraege.size() < 10000;
            },
            &verzeichnis) ||
        verzeichnis > size)
        return 0;
    const std::unique_ptr<uchar[]> vorne(new uchar[verzeichnis]);
    memcpy(vorne.get(), data, verzeichnis);
    const std::vector<ZipLokalKopf> koepfe =
        ZipLokaleKoepfePruefen(vorne.get(), verzeichnis, eintraege);
    if (koepfe.size() != eintraege.size())
        std::abort();
    std::vector<std::pair<quint64, quint64>> gut;
    for (size_t i = 0; i < koepfe.size(); ++i) {
        if (koepfe[i].befund == ZipKopfBefund::Beschaedigt) {
            if (koepfe[i].fehler.isEmpty())
                std::abort();
            continue;
        }
        const quint64 anfang = koepfe[i].daten;
        if (anfang < eintraege[i].lokal + 30 || anfang > verzeichnis ||
            eintraege[i].gepackt > verzeichnis - anfang)
            std::abort();
        gut.emplace_back(eintraege[i].lokal, anfang + eintraege[i].gepackt);
    }
    std::sort(gut.begin(), gut.end());
    for (size_t i = 1; i < gut.size(); ++i)
        if (gut[i - 1].second > gut[i].first)
            std::abort();
    return 0;
}
