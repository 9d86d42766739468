#include "platform/dos_attribut.h"

#include <QStringView>

#include <cstring>
#include <sys/stat.h>

namespace {

quint32 Le32(const QByteArray& d, qsizetype pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData()) + pos;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

void Le32Setzen(QByteArray& d, qsizetype pos, quint32 wert) {
    for (int i = 0; i < 4; ++i)
        d[pos + i] = static_cast<char>((wert >> (8 * i)) & 0xFF);
}

std::optional<quint32> HexLesen(const QByteArray& wert) {
    if (wert.size() < 3 || wert[0] != '0' || (wert[1] != 'x' && wert[1] != 'X'))
        return std::nullopt;
    quint32 zahl = 0;
    qsizetype i = 2;
    for (; i < wert.size() && i < 10; ++i) {
        const char c = wert[i];
        int ziffer;
        if (c >= '0' && c <= '9')
            ziffer = c - '0';
        else if (c >= 'a' && c <= 'f')
            ziffer = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            ziffer = c - 'A' + 10;
        else
            break;
        zahl = zahl * 16 + quint32(ziffer);
    }
    if (i == 2)
        return std::nullopt;
    return zahl;
}

// Position of the attribute field in Samba's binary form, or -1. Layout: the hex text with its
// NUL, aligned to 2; uint16 version; uint16 union level; aligned to 4; the info struct, whose
// attribute is the first field in version 1 and the second (after valid flags) in 2-5.
qsizetype BinaerAttributPosition(const QByteArray& wert) {
    const qsizetype nul = wert.indexOf('\0');
    if (nul < 0)
        return -1;
    qsizetype pos = (nul + 2) & ~qsizetype(1);
    if (wert.size() < pos + 4)
        return -1;
    const quint32 version = quint32(static_cast<unsigned char>(wert[pos])) |
                            (quint32(static_cast<unsigned char>(wert[pos + 1])) << 8);
    pos = (pos + 4 + 3) & ~qsizetype(3);
    qsizetype feld;
    switch (version) {
    case 1:
        feld = pos;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        feld = pos + 4;
        break;
    default:
        return -1;
    }
    return wert.size() >= feld + 4 ? feld : -1;
}

} // namespace

// The binary part, where there is one, is what Samba reads; its leading hex text may be stale.
std::optional<quint32> DosAttributLesen(const QByteArray& wert) {
    const qsizetype pos = BinaerAttributPosition(wert);
    if (pos >= 0)
        return Le32(wert, pos);
    return HexLesen(wert);
}

QByteArray DosAttributSchreiben(const QByteArray& alterWert, quint32 attribute) {
    const qsizetype pos = BinaerAttributPosition(alterWert);
    if (pos >= 0) {
        QByteArray neu = alterWert;
        Le32Setzen(neu, pos, attribute);
        return neu;
    }
    return QByteArray("0x") + QByteArray::number(attribute, 16);
}

quint32 WindowsAttribute(mode_t modus, QStringView name, quint32 xattrBits, bool verknuepfung) {
    quint32 a = xattrBits & AttrImXattr;
    if (!(modus & S_IWUSR))
        a |= AttrNurLesen;
    if (S_ISDIR(modus))
        a |= AttrOrdner;
    if (name.startsWith(QLatin1Char('.')) && name != u"." && name != u"..")
        a |= AttrVersteckt;
    if (verknuepfung)
        a |= AttrVerknuepfung;
    return a;
}
