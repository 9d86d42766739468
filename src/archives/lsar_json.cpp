/*
 * Turns lsar's JSON listing into LsarListe entries, reading each member's sizes, time, folder and
 * link flags, attributes and checksum field by field and keeping defaults where a field is
 * missing. For ARJ and LZH listings, names and link targets are mapped back to their CP437 bytes.
 * Those bytes are read again as UTF-8 when they are valid UTF-8, and characters of the native
 * single-byte range keep their own bytes. The reverse CP437 table is built once from Cp437Text,
 * with lsar's reading of byte 0xE6 added.
 */
#include "archives/lsar_json.h"

#include "archives/ace_leser.h"
#include "platform/dos_attribut.h"
#include "platform/native_namen.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

// "1999-03-07 14:05:32 +0100": the fields as written, and the moment they stand for.
void zeitLesen(const QString& text, LsarEintrag& e) {
    // The offset group is optional; without it the fields are taken as UTC.
    static const QRegularExpression muster(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})(?: ([+-])(\\d{2})(\\d{2}))?"));
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return;
    const int jahr = m.captured(1).toInt(), monat = m.captured(2).toInt(),
              tag = m.captured(3).toInt(), stunde = m.captured(4).toInt(),
              minute = m.captured(5).toInt(), sekunde = m.captured(6).toInt();
    // A month of 13 or an hour of 25 gives an invalid date or time, which leaves when, zeit and
    // zeitGueltig untouched.
    const QDate datum(jahr, monat, tag);
    const QTime uhr(stunde, minute, sekunde);
    if (!datum.isValid() || !uhr.isValid())
        return;
    auto zwei = [](int z) { return QString::number(z).rightJustified(2, u'0'); };
    // Example: "1999-03-07 14:05:32 +0100" gives "07.03.1999 14:05", and the seconds are dropped
    // from the shown text.
    e.when = zwei(tag) + u'.' + zwei(monat) + u'.' + QString::number(jahr).rightJustified(4, u'0') +
             u' ' + zwei(stunde) + u':' + zwei(minute);
    int versatz = 0;
    if (m.hasCaptured(7)) {
        // Example: "+0130" gives 1*3600 + 30*60 = 5400 seconds. The fields are read as UTC and the
        // offset is subtracted, so 14:05 +0100 becomes 13:05 UTC.
        versatz = m.captured(8).toInt() * 3600 + m.captured(9).toInt() * 60;
        if (m.captured(7) == u"-")
            versatz = -versatz;
    }
    e.zeit = time_t(QDateTime(datum, uhr, Qt::UTC).toSecsSinceEpoch() - versatz);
    e.zeitGueltig = true;
}

// Attribute bits and CRCs: a value that is no whole number reads 0.
quint32 alsZahl(const QJsonValue& v) {
    // The 64-bit value is cut to its low 32 bits by the cast.
    return quint32(v.toInteger());
}

// A count of bytes: a missing field is 0; false for anything but a whole number from 0 to
// 2^63-1. Qt keeps whole numbers of the JSON text exact as 64-bit integers, so no size above 2^53
// is rounded on the way.
bool groesseLesen(const QJsonObject& o, QLatin1StringView feld, qint64& groesse) {
    const QJsonValue v = o.value(feld);
    if (v.isUndefined())
        return true;
    // toInteger(-1) gives -1 for a fraction or a value that is not a number, so these fail the
    // check below, as a negative count does.
    groesse = v.toInteger(-1);
    return groesse >= 0;
}

// Formats whose headers hold names without a mark of their encoding.
bool dosNamen(const QString& format) {
    return format.startsWith(u"ARJ") || format.startsWith(u"LZH");
}

} // namespace

bool LsarCp437Bytes(const QString& name, QByteArray& bytes) {
    // Built once: each byte from 0x80 to 0xFF is decoded through Cp437Text, and the character it
    // gives maps back to that byte.
    static const QHash<char16_t, char> rueckwaerts = [] {
        QHash<char16_t, char> h;
        for (int b = 0x80; b < 0x100; ++b)
            h.insert(Cp437Text(QByteArray(1, char(b))).at(0).unicode(), char(b));
        // lsar reads 0xE6 as the Greek letter, our table as the micro sign.
        h.insert(u'\u03BC', char(0xE6));
        return h;
    }();
    bytes.clear();
    bytes.reserve(name.size());
    for (const QChar c : name) {
        // ASCII passes through as the same byte, so a name made only of ASCII always succeeds.
        if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
            continue;
        }
        const auto it = rueckwaerts.constFind(c.unicode());
        // A single character without a CP437 byte rejects the whole name.
        if (it == rueckwaerts.constEnd())
            return false;
        bytes.append(*it);
    }
    return true;
}

QString LsarDosNameDeuten(const QString& name) {
    QByteArray bytes;
    if (!LsarCp437Bytes(name, bytes))
        return name;
    bool hoch = false;
    // Bytes that are all ASCII read the same in either encoding, so the name is returned as it is.
    for (const char b : std::as_const(bytes))
        hoch = hoch || quint8(b) >= 0x80;
    if (!hoch)
        return name;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    // Example: a name packed as UTF-8 "é" reaches here as two CP437 characters, and their bytes C3
    // A9 decode back to "é". Bytes that are invalid UTF-8 keep lsar's CP437 reading.
    if (utf8.hasError())
        return name;
    // A character of the range that stands for single bytes in native names keeps its own
    // bytes, so the member unpacks under the name it was packed from.
    const QString nativ = NativText(bytes);
    return HatFremdeBytes(nativ) ? nativ : text;
}

LsarListe LsarJsonLesen(const QByteArray& json) {
    LsarListe liste;
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &fehler);
    // Text that does not parse, or a top-level array, gives an empty list with ok false.
    if (fehler.error != QJsonParseError::NoError || !doc.isObject())
        return liste;
    const QJsonObject wurzel = doc.object();
    // An object without lsarFormatVersion is not taken as lsar output.
    if (!wurzel.contains(QStringLiteral("lsarFormatVersion")))
        return liste;
    liste.lsarFehler = wurzel.value(QStringLiteral("lsarError")).toInt();
    liste.format = wurzel.value(QStringLiteral("lsarFormatName")).toString();
    const bool dos = dosNamen(liste.format);
    const QJsonArray inhalt = wurzel.value(QStringLiteral("lsarContents")).toArray();
    for (const QJsonValue& wert : inhalt) {
        const QJsonObject o = wert.toObject();
        LsarEintrag e;
        e.index = o.value(QStringLiteral("XADIndex")).toInt(-1);
        e.name = o.value(QStringLiteral("XADFileName")).toString();
        // A bad size in either field marks the member damaged and zeroes both sizes, so no stream
        // is ever cut by a size the header merely claims.
        if (!groesseLesen(o, QLatin1StringView("XADFileSize"), e.groesse) ||
            !groesseLesen(o, QLatin1StringView("XADCompressedSize"), e.gepackt)) {
            e.beschaedigt = true;
            e.groesse = e.gepackt = 0;
        }
        zeitLesen(o.value(QStringLiteral("XADLastModificationDate")).toString(), e);
        // The flag is accepted both as a JSON boolean and as a number.
        e.ordner = o.value(QStringLiteral("XADIsDirectory")).toBool() ||
                   o.value(QStringLiteral("XADIsDirectory")).toInt() != 0;
        e.link = o.value(QStringLiteral("XADIsLink")).toBool() ||
                 o.value(QStringLiteral("XADIsLink")).toInt() != 0;
        e.linkZiel = o.value(QStringLiteral("XADLinkDestination")).toString();
        if (dos) {
            // nameBytes is taken from lsar's name before the name is decoded again below. A name
            // with no CP437 form falls back to its UTF-8 bytes.
            if (!LsarCp437Bytes(e.name, e.nameBytes))
                e.nameBytes = e.name.toUtf8();
            e.name = LsarDosNameDeuten(e.name);
            e.linkZiel = LsarDosNameDeuten(e.linkZiel);
        }

        // ARJOS 2 is taken as a Unix packer, whose mode sits in the DOS attribute field.
        const bool unixPacker = o.value(QStringLiteral("ARJOS")).toInt(-1) == 2;
        if (o.contains(QStringLiteral("XADDOSFileAttributes"))) {
            const quint32 a = alsZahl(o.value(QStringLiteral("XADDOSFileAttributes")));
            // A value above 0xFF cannot be DOS bits, so it is read as a Unix mode too. Example:
            // 040555 has no S_IWUSR bit, so it gives read-only and folder, while 0100644 stays
            // writable.
            if (unixPacker || a > 0xFF) {
                // A Unix packer keeps its mode in the DOS field.
                if (!(a & S_IWUSR))
                    e.attribute |= AttrNurLesen;
                if (S_ISDIR(a))
                    e.attribute |= AttrOrdner;
                if (S_ISLNK(a))
                    e.link = true;
            } else {
                // Only the five DOS bits listed are kept, and any other bit is dropped.
                e.attribute =
                    a & (AttrNurLesen | AttrVersteckt | AttrSystem | AttrOrdner | AttrArchiv);
            }
        } else if (o.contains(QStringLiteral("XADPosixPermissions"))) {
            const quint32 modus = alsZahl(o.value(QStringLiteral("XADPosixPermissions")));
            if (!(modus & S_IWUSR))
                e.attribute |= AttrNurLesen;
        }
        // These two steps keep the folder flag and the folder attribute bit in step in both
        // directions.
        if (e.attribute & AttrOrdner)
            e.ordner = true;
        if (e.ordner)
            e.attribute |= AttrOrdner;

        // The first key present in this order wins when several are given.
        for (const char* feld : {"RARCRC32", "ARJCRC32", "ACECRC32", "CRC32"}) {
            const QString schluessel = QString::fromLatin1(feld);
            if (o.contains(schluessel)) {
                e.crcBits = 32;
                e.crc = alsZahl(o.value(schluessel));
                break;
            }
        }
        if (e.crcBits == 0 && o.contains(QStringLiteral("LHACRC16"))) {
            e.crcBits = 16;
            // Only the low 16 bits count for a CRC-16.
            e.crc = alsZahl(o.value(QStringLiteral("LHACRC16"))) & 0xFFFF;
        }
        liste.eintraege.append(e);
    }
    // The entries are kept even when lsar named an error, but ok is false then.
    liste.ok = liste.lsarFehler == 0;
    return liste;
}
