/*
 * Decodes the bytes of a text file into a QString with "\n" line breaks, and encodes such text
 * back into bytes. The encoding and line ending found are kept in TextKodierung. TextDekodieren
 * picks the encoding from a byte order mark first, then from strict UTF-8 validation, and falls
 * back to windows-1252; it then normalizes the line endings. TextKodieren passes through
 * SpeicherKodierung, which switches to UTF-8 with a byte order mark when windows-1252 cannot hold
 * a character. It then restores the remembered line ending and writes the bytes.
 */
#include "common/textdatei.h"

#include "common/windows1252.h"

#include <QStringDecoder>
#include <QTextDocument>

#include <algorithm>

namespace {

using Zeichensatz = TextKodierung::Zeichensatz;
using Zeilenende = TextKodierung::Zeilenende;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut off.
bool IstGueltigesUtf8(const unsigned char* p, const unsigned char* ende) {
    while (p < ende) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int folge;
        // The lead bytes E0, ED, F0 and F4 narrow the first continuation byte. E0 80..9F would be
        // overlong, ED A0..BF a surrogate, F0 80..8F overlong, and F4 90..BF above U+10FFFF.
        unsigned char min = 0x80, max = 0xBF; // allowed range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            if (c == 0xE0)
                min = 0xA0;
            else if (c == 0xED)
                max = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            if (c == 0xF0)
                min = 0x90;
            else if (c == 0xF4)
                max = 0x8F;
        } else {
            // C0 and C1 (overlong two-byte starts), F5..FF and a stray continuation byte 80..BF
            // cannot start a sequence.
            return false;
        }
        // The lead byte and its folge continuation bytes must all lie before ende. With two bytes
        // left and folge 2, 2 <= 2 holds and the sequence counts as cut off.
        if (ende - p <= folge)
            return false;
        if (p[1] < min || p[1] > max)
            return false;
        for (int i = 2; i <= folge; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += folge + 1;
    }
    return true;
}

QString Utf16Dekodieren(const unsigned char* p, const unsigned char* ende, bool bigEndian) {
    QString text;
    text.reserve((ende - p) / 2 + 1);
    for (; ende - p >= 2; p += 2)
        text.append(QChar(bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0])));
    if (p < ende) // an odd last byte cannot be a character
        text.append(QChar::ReplacementCharacter);
    return text;
}

// Valid UTF-8 to text; a byte order mark that is part of the text stays in it.
QString Utf8Dekodieren(QByteArrayView bytes) {
    QStringDecoder dekodierer(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return dekodierer.decode(bytes);
}

QString Windows1252Dekodieren(const unsigned char* p, const unsigned char* ende) {
    // Each byte yields exactly one code unit, so the string is sized to the byte count and filled
    // in place.
    QString text(ende - p, Qt::Uninitialized);
    char16_t* ziel = reinterpret_cast<char16_t*>(text.data());
    for (; p < ende; ++p)
        *ziel++ = Windows1252Zeichen(*p);
    return text;
}

// Turns every "\r\n", "\r" and "\n" into "\n" and tells the most frequent of them.
Zeilenende ZeilenendenVereinheitlichen(QString& text) {
    qsizetype crlf = 0, lf = 0, cr = 0;
    Zeilenende erstes = Zeilenende::Lf;
    bool gesehen = false;
    const auto merken = [&](Zeilenende art) {
        if (!gesehen) {
            erstes = art;
            gesehen = true;
        }
    };
    const qsizetype laenge = text.size();
    char16_t* daten = reinterpret_cast<char16_t*>(text.data());
    // Works in place: geschrieben never passes i, because a "\r\n" pair writes one unit, so the
    // text can only shrink.
    qsizetype geschrieben = 0;
    for (qsizetype i = 0; i < laenge; ++i) {
        const char16_t c = daten[i];
        if (c == u'\r') {
            if (i + 1 < laenge && daten[i + 1] == u'\n') {
                ++i;
                ++crlf;
                merken(Zeilenende::CrLf);
            } else {
                ++cr;
                merken(Zeilenende::Cr);
            }
            daten[geschrieben++] = u'\n';
        } else {
            if (c == u'\n') {
                ++lf;
                merken(Zeilenende::Lf);
            }
            daten[geschrieben++] = c;
        }
    }
    text.truncate(geschrieben);
    const qsizetype meiste = std::max({crlf, lf, cr});
    // A text without any line break reports Lf.
    if (!gesehen)
        return Zeilenende::Lf;
    const auto anzahl = [&](Zeilenende art) {
        return art == Zeilenende::CrLf ? crlf : art == Zeilenende::Lf ? lf : cr;
    };
    // A tie goes to the kind seen first. For "a\r\nb\nc\r\nd\n", CrLf and Lf both count 2 and CrLf
    // came first, so CrLf is kept. Otherwise the fixed order CrLf, Lf, Cr picks among the most
    // frequent kinds.
    if (anzahl(erstes) == meiste)
        return erstes;
    return crlf == meiste ? Zeilenende::CrLf : lf == meiste ? Zeilenende::Lf : Zeilenende::Cr;
}

} // namespace

QString TextKodierung::zeilenendeText() const {
    switch (zeilenende) {
    case Zeilenende::CrLf:
        return QStringLiteral("\r\n");
    case Zeilenende::Cr:
        return QStringLiteral("\r");
    case Zeilenende::Lf:
        break;
    }
    return QStringLiteral("\n");
}

TextDatei TextDekodieren(const QByteArray& bytes) {
    const auto* anfang = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* ende = anfang + bytes.size();
    TextDatei datei;
    // A byte order mark before invalid UTF-8 is not trusted: read as windows-1252 every byte
    // stays as it was.
    if (bytes.startsWith("\xEF\xBB\xBF") && IstGueltigesUtf8(anfang + 3, ende)) {
        datei.kodierung.zeichensatz = Zeichensatz::Utf8MitBom;
        datei.text = Utf8Dekodieren(QByteArrayView(bytes).sliced(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        datei.kodierung.zeichensatz = Zeichensatz::Utf16LE;
        datei.text = Utf16Dekodieren(anfang + 2, ende, false);
    } else if (bytes.startsWith("\xFE\xFF")) {
        datei.kodierung.zeichensatz = Zeichensatz::Utf16BE;
        datei.text = Utf16Dekodieren(anfang + 2, ende, true);
    } else if (IstGueltigesUtf8(anfang, ende)) {
        datei.kodierung.zeichensatz = Zeichensatz::Utf8;
        datei.text = Utf8Dekodieren(bytes);
    } else {
        datei.kodierung.zeichensatz = Zeichensatz::Windows1252;
        datei.text = Windows1252Dekodieren(anfang, ende);
    }
    // Done for every encoding, so callers see only "\n". The kind found is what TextKodieren later
    // restores.
    datei.kodierung.zeilenende = ZeilenendenVereinheitlichen(datei.text);
    return datei;
}

bool TextDarstellbar(const QString& text, TextKodierung::Zeichensatz zeichensatz) {
    // Every other encoding here is a Unicode form and can store any QString.
    if (zeichensatz != Zeichensatz::Windows1252)
        return true;
    for (const QChar c : text) {
        if (Windows1252Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

TextKodierung SpeicherKodierung(const QString& text, const TextKodierung& gewuenscht) {
    TextKodierung kodierung = gewuenscht;
    if (!TextDarstellbar(text, kodierung.zeichensatz))
        kodierung.zeichensatz = Zeichensatz::Utf8MitBom;
    return kodierung;
}

QByteArray TextKodieren(const QString& text, const TextKodierung& gewuenscht,
                        TextKodierung* verwendet) {
    const TextKodierung kodierung = SpeicherKodierung(text, gewuenscht);
    if (verwendet)
        *verwendet = kodierung;
    QString zeilen = text;
    // The line ending is restored before encoding, so in UTF-16 "\r\n" becomes two code units of
    // two bytes each.
    if (kodierung.zeilenende != Zeilenende::Lf)
        zeilen.replace(u'\n', kodierung.zeilenendeText());

    QByteArray bytes;
    switch (kodierung.zeichensatz) {
    case Zeichensatz::Utf8MitBom:
        // Assigning rather than appending starts the output with the mark; the fallthrough then
        // appends the UTF-8 body.
        bytes = "\xEF\xBB\xBF";
        [[fallthrough]];
    case Zeichensatz::Utf8:
        bytes += zeilen.toUtf8();
        break;
    case Zeichensatz::Utf16LE:
    case Zeichensatz::Utf16BE: {
        // By hand, so that even an unpaired surrogate read from a UTF-16 file is written back.
        const bool big = kodierung.zeichensatz == Zeichensatz::Utf16BE;
        bytes.reserve(2 * zeilen.size() + 2);
        bytes += big ? "\xFE\xFF" : "\xFF\xFE";
        for (const QChar c : zeilen) {
            // Each code unit gives two bytes, high byte first for big endian: U+00E9 becomes 00 E9
            // in BE and E9 00 in LE.
            const char hoch = char(c.unicode() >> 8), tief = char(c.unicode() & 0xFF);
            bytes += big ? hoch : tief;
            bytes += big ? tief : hoch;
        }
        break;
    }
    case Zeichensatz::Windows1252:
        // SpeicherKodierung kept windows-1252 only when the text fits it, so each code unit is
        // written as one byte.
        bytes.resize(zeilen.size());
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            bytes[i] = char(Windows1252Byte(zeilen.at(i).unicode()));
        break;
    }
    return bytes;
}

QString DokumentText(const QTextDocument& dokument) {
    return dokument.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}
