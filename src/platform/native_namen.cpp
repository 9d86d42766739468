#include "platform/native_namen.h"

namespace {

constexpr char16_t FluchtBasis = 0xF700;
constexpr char32_t FluchtAnfang = 0xF780;
constexpr char32_t FluchtEnde = 0xF7FF;

bool IstFlucht(char32_t c) {
    return c >= FluchtAnfang && c <= FluchtEnde;
}

bool IstFolgeByte(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at p (bytes left: rest) and its code point; 0 when the
// bytes there are no valid sequence (overlong forms and surrogates included).
int SequenzLesen(const unsigned char* p, qsizetype rest, char32_t& c) {
    const unsigned char b = p[0];
    int laenge = 0;
    char32_t kleinster = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        laenge = 2;
        c = b & 0x1F;
        kleinster = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        laenge = 3;
        c = b & 0x0F;
        kleinster = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        laenge = 4;
        c = b & 0x07;
        kleinster = 0x10000;
    } else {
        return 0;
    }
    if (rest < laenge)
        return 0;
    for (int i = 1; i < laenge; ++i) {
        if (!IstFolgeByte(p[i]))
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < kleinster || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return laenge;
}

} // namespace

QString NativText(QByteArrayView bytes) {
    QString text;
    NativTextSetzen(text, bytes);
    return text;
}

void NativTextSetzen(QString& text, QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    // A text of its own with room enough is filled in place: a caller that reuses one text
    // allocates once, not once per name.
    if (text.isDetached() && text.capacity() >= n) {
        text.resize(0);
    } else {
        text = QString();
        text.reserve(n);
    }
    text.append(QLatin1StringView(bytes.data(), i));
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            text.append(QChar(b));
            ++i;
            continue;
        }
        char32_t c = 0;
        const int laenge = SequenzLesen(p + i, n - i, c);
        if (laenge == 0 || IstFlucht(c)) {
            // Not UTF-8, or a character of the escape range itself: byte by byte.
            const int roh = laenge == 0 ? 1 : laenge;
            for (int k = 0; k < roh; ++k)
                text.append(QChar(char16_t(FluchtBasis + p[i + k])));
            i += roh;
            continue;
        }
        if (c > 0xFFFF) {
            text.append(QChar::highSurrogate(c));
            text.append(QChar::lowSurrogate(c));
        } else {
            text.append(QChar(char16_t(c)));
        }
        i += laenge;
    }
}

QByteArray NativBytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        if (IstFlucht(c)) {
            bytes.append(char(c - FluchtBasis));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD; // a lone surrogate has no bytes of its own
        }
        if (c < 0x800) {
            bytes.append(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            bytes.append(char(0xE0 | (c >> 12)));
            bytes.append(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            bytes.append(char(0xF0 | (c >> 18)));
            bytes.append(char(0x80 | ((c >> 12) & 0x3F)));
            bytes.append(char(0x80 | ((c >> 6) & 0x3F)));
        }
        bytes.append(char(0x80 | (c & 0x3F)));
    }
    return bytes;
}

bool HatFremdeBytes(QStringView text) {
    for (const QChar c : text)
        if (IstFlucht(c.unicode()))
            return true;
    return false;
}
