/*
 * Maps RTF font charsets to Windows code pages and turns 8-bit RTF text into Unicode.
 * RtfCodepageDekodierer keeps one QStringDecoder per code page in a map, built on first use from
 * the candidate names of CodepageNamen. A code page with no valid name is stored as null, so it is
 * not looked up again and falls back to the windows-1252 table. anhaengen decodes either by that
 * table or through the decoder, and drops control characters either way.
 */
#include "common/rtf_codepage.h"

#include "common/windows1252.h"

#include <QByteArrayList>
#include <QStringDecoder>

namespace {

// Limit on cached code pages; beyond it, new code pages decode by the windows-1252 table.
constexpr size_t MaxCodepages = 64;

// Names of a code page that QStringDecoder (ICU) may know, most specific first.
QList<QByteArray> CodepageNamen(int codepage) {
    switch (codepage) {
    case 437:
        return {"IBM437", "cp437"};
    case 850:
        return {"IBM850", "cp850"};
    case 932:
        return {"windows-31j", "Shift_JIS"};
    case 936:
        return {"windows-936", "GBK"};
    case 949:
        return {"windows-949", "EUC-KR"};
    case 950:
        return {"windows-950", "Big5"};
    case 10000:
        return {"macintosh", "x-mac-roman"};
    default:
        // For example, 1251 gives "windows-1251", then "cp1251".
        return {"windows-" + QByteArray::number(codepage), "cp" + QByteArray::number(codepage)};
    }
}

bool IstSteuerzeichen(char16_t c) {
    // Everything below 0x20 except tab is dropped, CR and LF included.
    return c < 0x20 && c != u'\t';
}

} // namespace

int RtfCodepageAusCharset(int charset) {
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254: // PC 437
    case 255: // OEM
        return 437;
    default:
        return 0;
    }
}

RtfCodepageDekodierer::RtfCodepageDekodierer() = default;
RtfCodepageDekodierer::~RtfCodepageDekodierer() = default;

QStringDecoder* RtfCodepageDekodierer::dekodierer(int codepage) {
    auto gefunden = m_dekodierer.find(codepage);
    if (gefunden != m_dekodierer.end())
        return gefunden->second.get();
    // Past the cap the code page is not cached, so every later call for it returns null again.
    if (m_dekodierer.size() >= MaxCodepages) // a document naming hundreds is not honest
        return nullptr;
    std::unique_ptr<QStringDecoder> neu;
    for (const QByteArray& name : CodepageNamen(codepage)) {
        auto versuch =
            std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        if (versuch->isValid()) {
            neu = std::move(versuch);
            break;
        }
    }
    // neu may be null; storing it anyway keeps a code page no decoder knows from being tried
    // again.
    return m_dekodierer.emplace(codepage, std::move(neu)).first->second.get();
}

void RtfCodepageDekodierer::anhaengen(int codepage, const char* daten, qsizetype laenge,
                                      QString& ziel) {
    // 1252 never gets a decoder and always takes the table path.
    QStringDecoder* fremd = codepage == 1252 ? nullptr : dekodierer(codepage);
    if (!fremd) {
        const qsizetype alt = ziel.size();
        // Grows by one UTF-16 unit per byte, the most the table can give, and truncates
        // afterwards. For example, 5 bytes holding one CR grow ziel by 5 and end 4 longer.
        ziel.resize(alt + laenge);
        char16_t* schreib = reinterpret_cast<char16_t*>(ziel.data()) + alt;
        for (qsizetype i = 0; i < laenge; ++i) {
            const char16_t c = Windows1252Zeichen(static_cast<unsigned char>(daten[i]));
            if (!IstSteuerzeichen(c))
                *schreib++ = c;
        }
        ziel.truncate(schreib - reinterpret_cast<char16_t*>(ziel.data()));
        return;
    }
    const QString text = fremd->decode(QByteArrayView(daten, laenge));
    for (const QChar c : text) {
        if (!IstSteuerzeichen(c.unicode()))
            ziel.append(c);
    }
}
