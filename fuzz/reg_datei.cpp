// Reads any bytes as a registry export file; every node must hang under a node added before it.
#include "common/reg_datei.h"

#include <QByteArray>
#include <QSet>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QSet<QString> gesehen;
    for (const RegKnoten& k : RegDateiKnoten(bytes)) {
        if (gesehen.contains(k.schluessel))
            std::abort(); // node keys are unique
        if ((k.art == RegKnotenArt::Hive) != k.eltern.isEmpty())
            std::abort();
        if (!k.eltern.isEmpty() && !gesehen.contains(k.eltern))
            std::abort();
        gesehen.insert(k.schluessel);
    }
    return 0;
}
