/*
 * Reads a ZIP archive's end record and central directory straight from the device and passes each
 * member to a callback, without libzip. ZipEndeSuchen finds the end record.
 * ZipZentralverzeichnisLesen reads that record, follows the ZIP64 locator when a field is
 * saturated, loads the whole directory in one read and walks its headers, taking sizes and names
 * from extra blocks through ZipExtraBloecke. Any inconsistency returns false rather than a guess.
 */
#include "archives/zip_verzeichnis.h"

#include "archives/ace_leser.h"
#include "archives/le_zahlen.h"

#include <zlib.h>

namespace {

// Checks only the byte structure: a lead byte fixes how many 10xxxxxx bytes follow, and bytes
// 0x80–0xC1 and 0xF5–0xFF can never lead, so they fail at once.
bool gueltigesUtf8(const QByteArray& b) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = p[i];
        int folge;
        if (c < 0x80)
            folge = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            folge = 1;
        else if ((c & 0xF0) == 0xE0)
            folge = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            folge = 3;
        else
            return false;
        // A sequence that would run past the end fails: with n = 2 and a three-byte lead at i = 0,
        // index 2 does not exist, and 0 + 2 >= 2 catches it.
        if (i + folge >= n && folge > 0)
            return false;
        for (int k = 1; k <= folge; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += folge + 1;
    }
    return true;
}

// Unflagged names that happen to be valid UTF-8 are read as UTF-8 too; only the rest fall back to
// CP437.
QString nameDekodieren(const QByteArray& roh, bool utf8) {
    if (utf8 || gueltigesUtf8(roh))
        return QString::fromUtf8(roh);
    return Cp437Text(roh);
}

} // namespace

qint64 ZipEndeSuchen(QIODevice& datei, QByteArray* ende) {
    const qint64 groesse = datei.size();
    if (groesse < 22)
        return -1;
    // A comment is at most 65535 bytes, so the record starts no earlier than 65535 + 22 bytes
    // before the end; shorter files are read whole.
    const qint64 suchAnfang = std::max<qint64>(0, groesse - (65535 + 22));
    if (!datei.seek(suchAnfang))
        return -1;
    const QByteArray rest = datei.read(groesse - suchAnfang);
    if (rest.size() != groesse - suchAnfang)
        return -1;
    const auto* e = reinterpret_cast<const uchar*>(rest.constData());
    // Scanning backwards makes the last signature win, and a candidate counts only when its
    // comment length (offset 20) ends the record exactly at the end of the file.
    for (qsizetype i = rest.size() - 22; i >= 0; --i) {
        if (e[i] == 'P' && e[i + 1] == 'K' && e[i + 2] == 5 && e[i + 3] == 6 &&
            i + 22 + le16(e + i + 20) == rest.size()) {
            if (ende)
                *ende = rest.mid(i);
            return suchAnfang + i;
        }
    }
    return -1;
}

bool ZipZentralverzeichnisLesen(QIODevice& datei,
                                const std::function<bool(const ZipCdEintrag&)>& je,
                                quint64* verzeichnisAnfang) {
    const qint64 groesse = datei.size();
    QByteArray ende;
    const qint64 endePos = ZipEndeSuchen(datei, &ende);
    if (endePos < 0)
        return false;
    const auto* eocd = reinterpret_cast<const uchar*>(ende.constData());
    // Offsets 4 and 6 hold this disk's number and the directory's disk; any nonzero value is a
    // split set.
    if (le16(eocd + 4) != 0 || le16(eocd + 6) != 0)
        return false; // split archive
    // A field at its maximum (0xFFFF or 0xFFFFFFFF) means the real value lies in the ZIP64 end
    // record.
    quint64 anzahl = le16(eocd + 10);
    quint64 cdGroesse = le32(eocd + 12);
    quint64 cdAnfang = le32(eocd + 16);
    qint64 cdEnde = endePos;
    if (anzahl == 0xFFFF || cdGroesse == 0xFFFFFFFF || cdAnfang == 0xFFFFFFFF) {
        // ZIP64: the locator right before the end record names the ZIP64 end record.
        if (endePos < 20 || !datei.seek(endePos - 20))
            return false;
        const QByteArray locator = datei.read(20);
        const auto* loc = reinterpret_cast<const uchar*>(locator.constData());
        if (locator.size() != 20 || le32(loc) != 0x07064b50)
            return false;
        // The ZIP64 end record holds count, size and offset as 64-bit values at bytes 32, 40 and
        // 48.
        const quint64 z64 = le64(loc + 8);
        if (z64 + 56 > quint64(groesse) || !datei.seek(qint64(z64)))
            return false;
        const QByteArray r = datei.read(56);
        const auto* z = reinterpret_cast<const uchar*>(r.constData());
        if (r.size() != 56 || le32(z) != 0x06064b50)
            return false;
        anzahl = le64(z + 32);
        cdGroesse = le64(z + 40);
        cdAnfang = le64(z + 48);
        // With ZIP64 the directory must end where the ZIP64 end record starts.
        cdEnde = qint64(z64);
    }
    // Nothing may lie between the directory and its end record (nor before the archive).
    if (cdAnfang + cdGroesse != quint64(cdEnde) || cdGroesse > quint64(groesse) ||
        !datei.seek(qint64(cdAnfang)))
        return false;
    // The check above makes offset plus size land exactly on the end record, so a stub the offsets
    // leave out fails: with a 1000-byte stub, stored offset 4000 plus the size falls 1000 bytes
    // short. The size limit keeps the read within the file.
    const QByteArray cd = datei.read(qint64(cdGroesse));
    if (quint64(cd.size()) != cdGroesse)
        return false;
    if (verzeichnisAnfang)
        *verzeichnisAnfang = cdAnfang;
    const auto* p = reinterpret_cast<const uchar*>(cd.constData());
    const qsizetype n = cd.size();
    qsizetype i = 0;
    ZipCdEintrag eintrag;
    for (quint64 k = 0; k < anzahl; ++k) {
        if (i + 46 > n || le32(p + i) != 0x02014b50)
            return false;
        const uchar* h = p + i;
        const quint16 namenLaenge = le16(h + 28), extraLaenge = le16(h + 30),
                      kommentarLaenge = le16(h + 32);
        if (le16(h + 34) != 0)
            return false; // on another disk
        const qsizetype weiter = 46 + namenLaenge + extraLaenge + kommentarLaenge;
        if (i + weiter > n)
            return false;
        // The system is the high byte of "version made by"; the date (offset 14) fills dosZeit's
        // high half, the time (offset 12) its low half.
        eintrag.system = quint8(le16(h + 4) >> 8);
        eintrag.version = le16(h + 6);
        eintrag.flags = le16(h + 8);
        eintrag.methode = le16(h + 10);
        eintrag.dosZeit = (quint32(le16(h + 14)) << 16) | le16(h + 12);
        eintrag.crc = le32(h + 16);
        eintrag.gepackt = le32(h + 20);
        eintrag.groesse = le32(h + 24);
        eintrag.extern_ = le32(h + 38);
        eintrag.lokal = le32(h + 42);
        eintrag.rohName = QByteArray(reinterpret_cast<const char*>(h + 46), namenLaenge);
        const QByteArray& roh = eintrag.rohName;
        bool utf8 = eintrag.flags & 0x0800;
        QString unicodeName;
        // Extra fields: ZIP64 sizes, and Info-ZIP's Unicode path when it belongs to this name.
        const bool extraGut = ZipExtraBloecke(
            h + 46 + namenLaenge, extraLaenge, [&](quint16 id, const uchar* d, quint16 laenge) {
                // This block holds 8-byte values only for fields saturated in the header, in the
                // order uncompressed size, compressed size, local offset, so o advances only past
                // values present; with just the offset saturated, it is read at o = 0.
                if (id == 0x0001) {
                    qsizetype o = 0;
                    if (eintrag.groesse == 0xFFFFFFFF && o + 8 <= laenge) {
                        eintrag.groesse = le64(d + o);
                        o += 8;
                    }
                    if (eintrag.gepackt == 0xFFFFFFFF && o + 8 <= laenge) {
                        eintrag.gepackt = le64(d + o);
                        o += 8;
                    }
                    if (eintrag.lokal == 0xFFFFFFFF && o + 8 <= laenge)
                        eintrag.lokal = le64(d + o);
                } else if (id == 0x7075 && laenge >= 5 && d[0] == 1 &&
                           le32(d + 1) ==
                               quint32(crc32(0, reinterpret_cast<const Bytef*>(roh.constData()),
                                             uInt(roh.size())))) {
                    // The Unicode path replaces the stored name only when the CRC-32 at byte 1
                    // matches the raw name bytes.
                    unicodeName =
                        QString::fromUtf8(reinterpret_cast<const char*>(d + 5), laenge - 5);
                }
            });
        if (!extraGut)
            return false;
        eintrag.name = unicodeName.isEmpty() ? nameDekodieren(roh, utf8) : unicodeName;
        // Stopping early still counts as success.
        if (!je(eintrag))
            return true;
        i += weiter;
    }
    return true;
}
