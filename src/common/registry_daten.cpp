#include "common/registry_daten.h"

QByteArray RegTextDaten(const QString& text) {
    QByteArray daten = text.toUtf8();
    daten.append('\0');
    return daten;
}

QByteArray RegMultiTextDaten(const QStringList& texte) {
    QByteArray daten;
    for (const QString& text : texte)
        daten += RegTextDaten(text);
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
