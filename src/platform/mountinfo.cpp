/*
 * Parses mountinfo text, line by line, into MountEintrag records and converts the octal escapes of
 * its fields both ways. A line that does not hold every needed field, or whose numbers or mount
 * point do not read, is skipped rather than failing the whole table; paths go through NativText,
 * the file-system type through UTF-8.
 */
#include "platform/mountinfo.h"
#include "platform/native_namen.h"

#include <QFile>

namespace {

bool IstOktal(char c) {
    return c >= '0' && c <= '7';
}

} // namespace

QByteArray MountFeldDekodieren(const QByteArray& feld) {
    QByteArray aus;
    aus.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        const char c = feld[i];
        // An escape is a backslash followed by exactly three octal digits, e.g. "\040" gives a
        // space; a backslash without them is copied as it is.
        if (c == '\\' && i + 3 < feld.size() && IstOktal(feld[i + 1]) && IstOktal(feld[i + 2]) &&
            IstOktal(feld[i + 3])) {
            const int wert =
                (feld[i + 1] - '0') * 64 + (feld[i + 2] - '0') * 8 + (feld[i + 3] - '0');
            aus.append(static_cast<char>(wert));
            i += 3;
            continue;
        }
        aus.append(c);
    }
    return aus;
}

QByteArray MountFeldKodieren(const QByteArray& feld) {
    QByteArray aus;
    aus.reserve(feld.size());
    for (const char c : feld) {
        const auto u = static_cast<unsigned char>(c);
        // Backslash, blank, tab, line breaks, "=", ";" and other control bytes become "\ooo", e.g.
        // ";" (0x3B) gives "\073", which MountFeldDekodieren reads back.
        if (c == '\\' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=' || c == ';' ||
            u < 0x20) {
            char puffer[5];
            puffer[0] = '\\';
            puffer[1] = static_cast<char>('0' + ((u >> 6) & 7));
            puffer[2] = static_cast<char>('0' + ((u >> 3) & 7));
            puffer[3] = static_cast<char>('0' + (u & 7));
            puffer[4] = 0;
            // Only the four escape bytes are appended, not the closing zero.
            aus.append(puffer, 4);
        } else {
            aus.append(c);
        }
    }
    return aus;
}

QList<MountEintrag> MountTabelleLesen(const QByteArray& text) {
    QList<MountEintrag> tabelle;
    for (const QByteArray& zeile : text.split('\n')) {
        // id parent major:minor root mountpoint options [optional fields...] - fstype source
        // superoptions
        const QList<QByteArray> felder = zeile.split(' ');
        // Ten fields are the least a line can hold: six fixed ones, the "-" and three after it;
        // blank lines drop out here too.
        if (felder.size() < 10)
            continue;
        qsizetype trenner = -1;
        // Optional fields start at index 6, and the first "-" ends them.
        for (qsizetype i = 6; i < felder.size(); ++i) {
            if (felder[i] == "-") {
                trenner = i;
                break;
            }
        }
        // The file-system type and the source must both follow the "-".
        if (trenner < 0 || trenner + 2 >= felder.size())
            continue;
        MountEintrag e;
        bool okId = false, okEltern = false;
        e.id = felder[0].toInt(&okId);
        e.elternId = felder[1].toInt(&okEltern);
        const QList<QByteArray> geraet = felder[2].split(':');
        // A line whose id, parent id or "major:minor" does not read as numbers is dropped.
        if (!okId || !okEltern || geraet.size() != 2)
            continue;
        bool okMajor = false, okMinor = false;
        e.major = geraet[0].toUInt(&okMajor);
        e.minor = geraet[1].toUInt(&okMinor);
        if (!okMajor || !okMinor)
            continue;
        e.wurzel = NativText(MountFeldDekodieren(felder[3]));
        e.mountPunkt = NativText(MountFeldDekodieren(felder[4]));
        // Only absolute mount points are kept.
        if (!e.mountPunkt.startsWith(QLatin1Char('/')))
            continue;
        const QList<QByteArray> optionen = felder[5].split(',');
        // Only a whole "ro" option counts; "rw" or "errors=remount-ro" do not.
        e.nurLesen = optionen.contains("ro");
        e.dateisystem = QString::fromUtf8(MountFeldDekodieren(felder[trenner + 1]));
        e.quelle = NativText(MountFeldDekodieren(felder[trenner + 2]));
        tabelle.append(e);
    }
    return tabelle;
}
