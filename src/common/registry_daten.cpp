/*
 * Converts registry values between the byte form the store keeps and the text and numbers callers
 * use. The encoders build NUL-terminated UTF-8 text, string lists and 4-byte little-endian DWORDs.
 * The decoders read these back and accept short data or a missing terminator. The hex and DWORD
 * parsers turn editor input into bytes or numbers and return no result for malformed text. The
 * functions share no state.
 */
#include "common/registry_daten.h"

#include <QRegularExpression>

QByteArray RegTextDaten(const QString& text) {
    QByteArray daten = text.toUtf8();
    // The terminating NUL is part of the stored data, so even the empty string gives one byte.
    daten.append('\0');
    return daten;
}

QByteArray RegMultiTextDaten(const QStringList& texte) {
    QByteArray daten;
    for (const QString& text : texte)
        daten += RegTextDaten(text);
    // The extra NUL ends the list, so an empty list gives a single zero byte. An empty string
    // inside the list also reads back as the list's end.
    daten.append('\0');
    return daten;
}

QByteArray RegDwordDaten(quint32 wert) {
    QByteArray daten(4, '\0');
    for (int i = 0; i < 4; ++i)
        daten[i] = char((wert >> (8 * i)) & 0xff);
    return daten;
}

quint32 RegDwordAusDaten(const QByteArray& daten) {
    quint32 wert = 0;
    for (int i = 0; i < 4 && i < daten.size(); ++i)
        wert |= quint32(quint8(daten[i])) << (8 * i);
    return wert;
}

QString RegTextAusDaten(quint32 typ, const QByteArray& daten) {
    qsizetype ende = daten.indexOf('\0');
    // With no NUL, the whole array counts as the text.
    if (ende < 0)
        ende = daten.size();
    // UTF-8 has no zero byte other than NUL itself, so cutting the bytes cuts the text.
    return IstTextTyp(typ) ? QString::fromUtf8(daten.constData(), ende)
                           : QString::fromLatin1(daten.constData(), ende);
}

QStringList RegMultiTextAusDaten(const QByteArray& daten) {
    QStringList texte;
    qsizetype anfang = 0;
    while (anfang < daten.size()) {
        qsizetype ende = daten.indexOf('\0', anfang);
        if (ende < 0)
            ende = daten.size();
        // An empty string ends the list, and any bytes after it are ignored. A last string with no
        // NUL is still read, because ende falls back to the size.
        if (ende == anfang)
            break;
        texte.append(QString::fromUtf8(daten.constData() + anfang, ende - anfang));
        anfang = ende + 1;
    }
    return texte;
}

QString LeerzeichenAbschneiden(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang] == QLatin1Char(' '))
        ++anfang;
    while (ende > anfang && text[ende - 1] == QLatin1Char(' '))
        --ende;
    return text.mid(anfang, ende - anfang);
}

QString RegHexText(const QByteArray& daten) {
    QString text;
    text.reserve(daten.size() * 3);
    for (qsizetype i = 0; i < daten.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        // Each byte gives two upper-case digits, so 10 becomes "0A".
        text += QString::number(quint8(daten[i]), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
    return text;
}

std::optional<QByteArray> RegHexAusText(const QString& text) {
    const auto ziffer = [](QChar c) -> int {
        if (c >= u'0' && c <= u'9')
            return c.unicode() - u'0';
        if (c >= u'a' && c <= u'f')
            return c.unicode() - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c.unicode() - u'A' + 10;
        return -1;
    };
    QByteArray daten;
    for (const QString& teil :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (teil.size() != 2 || ziffer(teil.at(0)) < 0 || ziffer(teil.at(1)) < 0)
            return std::nullopt;
        // "fF" gives 15 * 16 + 15 = 255.
        daten.append(char(ziffer(teil.at(0)) * 16 + ziffer(teil.at(1))));
    }
    return daten;
}

std::optional<quint32> RegDwordAusText(const QString& text) {
    if (text.isEmpty())
        return 0u;
    quint64 wert = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        wert = wert * 10 + quint64(c.unicode() - u'0');
        // Checked after every digit, so quint64 never overflows. For example, "2147483648" fails
        // at its last digit.
        if (wert > RegDwordGrenze)
            return std::nullopt;
    }
    return quint32(wert);
}
