// Decodes any bytes as a text file; saving the text in the remembered encoding and decoding again
// must give the same text and encoding.
#include "common/textdatei.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const TextDatei datei = TextDekodieren(bytes);
    TextKodierung verwendet;
    const QByteArray gespeichert = TextKodieren(datei.text, datei.kodierung, &verwendet);
    if (!(verwendet == datei.kodierung))
        std::abort(); // a decoded text always fits the encoding it came in
    const TextDatei wieder = TextDekodieren(gespeichert);
    if (wieder.text != datei.text || !(wieder.kodierung == datei.kodierung))
        std::abort();
    return 0;
}
