// Reads any bytes as the pieces of a split ZIP set (the first byte says how many, the next ones
// where the input is cut) through the piece view: building it stays inside the pieces whatever
// their records claim, and the view it gives reads back exactly its size and is a ZIP our own
// directory reader takes as a plain single-disk archive.
#include "archives/zip_stuecke.h"
#include "archives/zip_verzeichnis.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const size_t anzahl = 1 + data[0] % 4;
    size_t kopf = 1 + (anzahl - 1) * 2;
    if (size < kopf)
        return 0;
    std::vector<size_t> schnitte;
    const size_t rest = size - kopf;
    for (size_t i = 0; i + 1 < anzahl; ++i)
        schnitte.push_back(
            rest ? (size_t(data[1 + 2 * i]) | size_t(data[2 + 2 * i]) << 8) % (rest + 1) : 0);
    std::sort(schnitte.begin(), schnitte.end());
    schnitte.push_back(rest);
    std::vector<QByteArray> teile;
    size_t von = 0;
    for (size_t s : schnitte) {
        teile.emplace_back(reinterpret_cast<const char*>(data + kopf + von), qsizetype(s - von));
        von = s;
    }
    std::vector<std::unique_ptr<QIODevice>> stuecke;
    for (QByteArray& t : teile) {
        auto b = std::make_unique<QBuffer>(&t);
        b->open(QIODevice::ReadOnly);
        stuecke.push_back(std::move(b));
    }
    auto ansicht = ZipStueckAnsicht::aufbauen(std::move(stuecke));
    if (!ansicht)
        return 0;
    const quint64 groesse = ansicht->groesse();
    // The rebuilt directory holds no more than the pieces plus its ZIP64 fields.
    if (groesse > rest + rest / 46 * 28 + 200)
        std::abort();
    QByteArray alles(qsizetype(groesse), Qt::Uninitialized);
    if (ansicht->lesen(0, alles.data(), groesse) != qint64(groesse) ||
        ansicht->lesen(groesse, alles.data(), 1) != 0)
        std::abort();
    QBuffer puffer(&alles);
    puffer.open(QIODevice::ReadOnly);
    // A comment that holds an end record's signature of its own may mislead the search for it.
    const QByteArray signatur("PK\x05\x06", 4);
    const bool eineSignatur = alles.indexOf(signatur) == alles.lastIndexOf(signatur);
    if (!ZipZentralverzeichnisLesen(puffer, [](const ZipCdEintrag&) { return true; }) &&
        eineSignatur)
        std::abort();
    return 0;
}
