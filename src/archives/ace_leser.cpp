/*
 * Reads the block headers of an ACE archive into a list of members, and supplies the CRC, CP437
 * and DOS time helpers that the reader and its callers use. AceVerzeichnisLesen finds the main
 * header's mark and then walks the archive header by header. Each header is a 2-byte CRC and a
 * 2-byte size, followed by that many bytes, which are checked against the low 16 bits of AceCrc32.
 * File headers become AceMitglied entries, and their packed data is skipped by seeking; other
 * blocks that carry a data size are skipped the same way. Every read goes through genauLesen, and
 * every skip over data is checked against the device's size first.
 */
#include "archives/ace_leser.h"

#include "archives/archiv_eintrag.h"
#include "archives/le_zahlen.h"

#include <zlib.h>

namespace {

// Unicode code points for the bytes 0x80 to 0xFF, indexed by the byte minus 0x80; Cp437Text looks
// up every byte from 0x80 up here.
constexpr char16_t cp437Oben[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Block types and header flag bits as the reader compares them: typHaupt must come first, and only
// the two file types make members.
constexpr int typHaupt = 0;
constexpr int typDatei32 = 1;
constexpr int typDatei64 = 3;
constexpr quint16 flagZusatzGroesse = 0x0001;
constexpr quint16 flagKommentar = 0x0002;
constexpr quint16 flag64Bit = 0x0004;
constexpr quint16 flagVorherFortgesetzt = 0x1000;
constexpr quint16 flagWeiterFortgesetzt = 0x2000;
constexpr quint16 flagPasswort = 0x4000;

// Fills exactly laenge bytes, looping because read may return fewer than asked. A result of 0 or
// less (end of data or an error) makes it false, and part of ziel may already be written by then.
bool genauLesen(QIODevice& q, char* ziel, qint64 laenge) {
    qint64 gelesen = 0;
    while (gelesen < laenge) {
        const qint64 n = q.read(ziel + gelesen, laenge - gelesen);
        if (n <= 0)
            return false;
        gelesen += n;
    }
    return true;
}

} // namespace

quint32 AceCrc32(const char* daten, qint64 laenge, quint32 crc) {
    // zlib's crc32 inverts before and after; undo both to get ACE's running register.
    uLong z = crc ^ 0xFFFFFFFFu;
    // zlib takes its length as uInt, so the data goes in pieces of at most 1 GiB, with the
    // register carried from piece to piece.
    while (laenge > 0) {
        const uInt stueck = uInt(std::min<qint64>(laenge, 1 << 30));
        z = crc32(z, reinterpret_cast<const Bytef*>(daten), stueck);
        daten += stueck;
        laenge -= stueck;
    }
    // Undoes zlib's final inversion: for no data at all the result is the start value unchanged,
    // so passing the previous value continues a running CRC.
    return quint32(z) ^ 0xFFFFFFFFu;
}

// Bytes below 0x80 stay the same code point, so ASCII passes through unchanged; each byte gives
// exactly one QChar, which is why bytes.size() is reserved.
QString Cp437Text(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const quint8 b = quint8(c);
        s.append(b < 0x80 ? QChar(b) : QChar(cp437Oben[b - 0x80]));
    }
    return s;
}

// The year sits in bits 25 to 31 counted from 1980, the month in 21 to 24, the day in 16 to 20,
// the hour in 11 to 15, the minute in 5 to 10, and the seconds in two-second steps in bits 0 to 4.
// For example, 0x00210000 gives 1 January 1980, 00:00:00.
DosZeitFelder DosZeitZerlegen(quint32 z) {
    return {int((z >> 25) & 0x7F) + 1980, int((z >> 21) & 0x0F), int((z >> 16) & 0x1F),
            int((z >> 11) & 0x1F),        int((z >> 5) & 0x3F),  int(z & 0x1F) * 2};
}

QString DosZeitText(quint32 dosZeit) {
    const DosZeitFelder z = DosZeitZerlegen(dosZeit);
    return ArchivZeitText(z.jahr, z.monat, z.tag, z.stunde, z.minute);
}

time_t DosZeitSekunden(quint32 dosZeit) {
    const DosZeitFelder z = DosZeitZerlegen(dosZeit);
    tm t{};
    t.tm_year = z.jahr - 1900;
    t.tm_mon = z.monat - 1;
    t.tm_mday = z.tag;
    t.tm_hour = z.stunde;
    t.tm_min = z.minute;
    t.tm_sec = z.sekunde;
    // -1 leaves it to mktime whether summer time applies at that moment; mktime normalises fields
    // out of range instead of rejecting them.
    t.tm_isdst = -1;
    return mktime(&t);
}

AceVerzeichnis AceVerzeichnisLesen(QIODevice& quelle) {
    AceVerzeichnis v;
    // Starts from byte 0 whatever the device's position, since the mark's offset below is counted
    // from the start.
    if (!quelle.seek(0)) {
        v.fehler = QStringLiteral("Das Archiv kann nicht gelesen werden.");
        return v;
    }
    // The main header may follow a self-extractor: look for its mark in the first 512 KiB.
    const QByteArray anfang = quelle.peek(512 * 1024);
    qsizetype marke = anfang.indexOf("**ACE**");
    // A mark found before offset 7 cannot have a header in front of it, so the search goes on past
    // it.
    while (marke >= 0 && marke < 7)
        marke = anfang.indexOf("**ACE**", marke + 1);
    if (marke < 0) {
        v.fehler = QStringLiteral("Die Datei ist kein ACE-Archiv.");
        return v;
    }
    // The mark sits 7 bytes into its block, after the CRC (2 bytes), the size (2), the type byte
    // and the 2 flag bytes. A mark at offset 20 means the block begins at 13.
    quelle.seek(marke - 7);
    bool hauptGelesen = false;
    int dateiNummer = 0;
    QByteArray kopf;
    while (!quelle.atEnd()) {
        char vorn[4];
        if (!genauLesen(quelle, vorn, 4)) {
            v.fehler = QStringLiteral("Das Archiv endet unerwartet.");
            return v;
        }
        const quint16 crc = le16(vorn);
        const quint16 groesse = le16(vorn + 2);
        // Every header must hold at least the type byte and the two flag bytes that are read
        // below.
        if (groesse < 3) {
            v.fehler = QStringLiteral("Das Archiv ist beschädigt.");
            return v;
        }
        kopf.resize(groesse);
        if (!genauLesen(quelle, kopf.data(), groesse)) {
            v.fehler = QStringLiteral("Das Archiv endet unerwartet.");
            return v;
        }
        // Only the low 16 bits of the CRC over the header bytes (type onwards) are stored, so only
        // those are compared.
        if ((AceCrc32(kopf.constData(), groesse) & 0xFFFF) != crc) {
            v.fehler = QStringLiteral("Das Archiv ist beschädigt (Prüfsumme eines Kopfes).");
            return v;
        }
        const int typ = quint8(kopf[0]);
        const quint16 flags = le16(kopf.constData() + 1);
        qsizetype i = 3;
        // The first header must be the main header carrying the mark itself; nothing else in it is
        // used.
        if (!hauptGelesen) {
            if (typ != typHaupt || groesse < 10 || kopf.mid(3, 7) != "**ACE**") {
                v.fehler = QStringLiteral("Die Datei ist kein ACE-Archiv.");
                return v;
            }
            hauptGelesen = true;
            continue;
        }
        if (typ == typDatei32 || typ == typDatei64) {
            const bool breit = flags & flag64Bit;
            // The fixed part holds the two sizes (4 or 8 bytes each), then time, attributes, CRC
            // and method, and further fields up to the 2-byte name length at offset 18, 20 bytes
            // after the sizes. With 64-bit sizes that is 36 bytes in all, otherwise 28.
            const qsizetype fest = (breit ? 16 : 8) + 20;
            if (!(flags & flagZusatzGroesse) || groesse < i + fest) {
                v.fehler = QStringLiteral("Das Archiv ist beschädigt.");
                return v;
            }
            AceMitglied m;
            const char* p = kopf.constData() + i;
            if (breit) {
                // Masking off the top bit keeps the sizes non-negative as qint64.
                m.gepackt = qint64(le64(p) & 0x7FFFFFFFFFFFFFFFull);
                m.groesse = qint64(le64(p + 8) & 0x7FFFFFFFFFFFFFFFull);
                p += 16;
            } else {
                m.gepackt = le32(p);
                m.groesse = le32(p + 4);
                p += 8;
            }
            m.dosZeit = le32(p);
            m.attribute = le32(p + 4);
            m.crc = le32(p + 8);
            m.methode = quint8(p[12]);
            const quint16 namenLaenge = le16(p + 18);
            i += fest;
            // The name must lie wholly inside the header; any bytes after it are not read.
            if (groesse < i + namenLaenge) {
                v.fehler = QStringLiteral("Das Archiv ist beschädigt.");
                return v;
            }
            m.name = Cp437Text(kopf.mid(i, namenLaenge));
            m.ordner = m.attribute & 0x10;
            m.verschluesselt = flags & flagPasswort;
            m.fortgesetzt = flags & (flagVorherFortgesetzt | flagWeiterFortgesetzt);
            // The packed data follows right after the header, where the device now stands.
            m.datenOffset = quelle.pos();
            m.index = dateiNummer++;
            // A member whose data would run past the end stops the reading with ok false; the
            // members read until then stay in v.
            if (m.datenOffset + m.gepackt > quelle.size()) {
                v.fehler = QStringLiteral("Das Archiv endet unerwartet.");
                return v;
            }
            v.mitglieder.append(m);
            // Skips the member's data, so the next loop turn reads the following header.
            quelle.seek(m.datenOffset + m.gepackt);
            Q_UNUSED(flagKommentar);
        } else if (flags & flagZusatzGroesse) {
            // Recovery records and other blocks: skip their data.
            const qsizetype breite = (flags & flag64Bit) ? 8 : 4;
            // The data size comes right after type and flags, 4 or 8 bytes wide.
            if (groesse < i + breite) {
                v.fehler = QStringLiteral("Das Archiv ist beschädigt.");
                return v;
            }
            const qint64 zusatz = breite == 8
                                      ? qint64(le64(kopf.constData() + i) & 0x7FFFFFFFFFFFFFFFull)
                                      : qint64(le32(kopf.constData() + i));
            if (quelle.pos() + zusatz > quelle.size()) {
                v.fehler = QStringLiteral("Das Archiv endet unerwartet.");
                return v;
            }
            quelle.seek(quelle.pos() + zusatz);
        }
    }
    // Reaching the end of the data succeeds only if the main header was read.
    v.ok = hauptGelesen;
    if (!v.ok)
        v.fehler = QStringLiteral("Die Datei ist kein ACE-Archiv.");
    return v;
}
