#pragma once

#include <QString>

#include <map>
#include <memory>

class QStringDecoder;

// The code page an RTF font's \fcharset stands for; 0 for the charsets that name none (ANSI,
// default, symbol), where the document's code page applies.
int RtfCodepageAusCharset(int charset);

// Decodes the 8-bit text of an RTF document (\'hh escapes and raw bytes) by Windows code page
// number. windows-1252 is decoded by table; other code pages, multi-byte ones included, through
// QStringDecoder, each decoder made once. A code page nothing can decode is read as windows-1252,
// as are further code pages once a document has named 64.
class RtfCodepageDekodierer {
public:
    RtfCodepageDekodierer();
    ~RtfCodepageDekodierer();
    // Appends the characters of the bytes to ziel, leaving out control characters except tab.
    void anhaengen(int codepage, const char* daten, qsizetype laenge, QString& ziel);

private:
    QStringDecoder* dekodierer(int codepage);
    std::map<int, std::unique_ptr<QStringDecoder>> m_dekodierer;
};
