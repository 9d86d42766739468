// Reads any bytes as RTF; what was read must write out and read back to the same text.
#include "common/rtf_leser.h"
#include "common/rtf_schreiber.h"

#include <QByteArray>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray rtf =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument dokument;
    if (!RtfLesen(rtf, dokument))
        return 0;
    QTextDocument wieder;
    if (!RtfLesen(RtfSchreiben(dokument), wieder) || wieder.toRawText() != dokument.toRawText())
        std::abort();
    return 0;
}
