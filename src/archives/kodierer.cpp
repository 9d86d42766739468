/*
 * Turns files into UU and Base64 text and back, each job reading its input in blocks, writing a
 * temporary output through Ausgabe and committing it only when complete (then deleting the input
 * for a move). Encoding goes through tables built at compile time, so that three input bytes
 * become four characters with two lookups. The decoders are fed pieces of the input by durchlaufen
 * and hand their output to a senke callback in buffered runs of at least ausgabeBlock bytes. UU
 * decoding opens its output only once the begin line has named the file; Base64 decoding first
 * parses the MIME header with B64KopfLesen, then seeks to where the data start.
 */
#include "archives/kodierer.h"

#include "archives/mitglied_pfad.h"
#include "common/windows1252.h"
#include "platform/fortschritt.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/sichere_datei.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

// A decoder hands its buffer to the senke once it holds at least this many bytes (1 MiB).
constexpr qsizetype ausgabeBlock = 1 << 20;
constexpr char b64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Values of Base64 characters; 0xFF for every other byte.
struct B64Tabelle {
    quint8 wert[256];
    // Evaluated at compile time. A value of 0xFF has bits above the sixth set, so OR-ing the
    // values of four characters gives less than 64 only when all four are alphabet characters.
    constexpr B64Tabelle() : wert() {
        for (int i = 0; i < 256; ++i)
            wert[i] = 0xFF;
        for (int i = 0; i < 64; ++i)
            wert[quint8(b64Alphabet[i])] = quint8(i);
    }
};
constexpr B64Tabelle b64Tabelle;

constexpr char uuTabelle[65] = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";

// Two characters at once: for each of the 4096 values of 12 bits, the characters of its two
// 6-bit halves in an alphabet of 64.
struct PaarTabelle {
    // 4096 entries of two characters (8 KiB); index i gives the characters for i >> 6 and i & 63.
    char paar[4096][2];
    constexpr explicit PaarTabelle(const char* alphabet) : paar() {
        for (int i = 0; i < 4096; ++i) {
            paar[i][0] = alphabet[i >> 6];
            paar[i][1] = alphabet[i & 63];
        }
    }
};
constexpr PaarTabelle b64Paare(b64Alphabet);
constexpr PaarTabelle uuPaare(uuTabelle);

// Codes whole groups of three bytes into four characters each; returns the end of the output.
char* gruppenKodieren(const quint8* z, qsizetype gruppen, const PaarTabelle& t, char* o) {
    for (qsizetype g = 0; g < gruppen; ++g, z += 3, o += 4) {
        // The group as 24 bits; its upper 12 bits give the first two characters, its lower 12 the
        // last two. Example: bytes 0x4D 0x61 0x6E give v = 0x4D616E, v >> 12 = 1238 (alphabet
        // places 19 and 22) and v & 4095 = 366 (places 5 and 46).
        const quint32 v = (quint32(z[0]) << 16) | (quint32(z[1]) << 8) | z[2];
        std::memcpy(o, t.paar[v >> 12], 2);
        std::memcpy(o + 2, t.paar[v & 4095], 2);
    }
    return o;
}

// The four characters of a UU group as one 24-bit value: (code - 32) mod 64 at each place.
struct UuDekodierTabellen {
    quint32 a[256], b[256], c[256], d[256];
    constexpr UuDekodierTabellen() : a(), b(), c(), d() {
        for (int i = 0; i < 256; ++i) {
            // The & 63 makes codes below 32 wrap and makes code 96 and the space both give 0.
            // OR-ing a[c0] | b[c1] | c[c2] | d[c3] puts the four 6-bit values in their places with
            // no shifts at run time.
            const quint32 w = quint32(i - 32) & 63;
            a[i] = w << 18;
            b[i] = w << 12;
            c[i] = w << 6;
            d[i] = w;
        }
    }
};
constexpr UuDekodierTabellen uuDekodierTabelle;

char uuZeichen(unsigned v) {
    // Only the low six bits count, so any value passed maps into the 64 characters.
    return uuTabelle[v & 63];
}

QString eingabeName(const QString& nativ) {
    return QFileInfo(nativ).fileName();
}

// Text of a name from a file: UTF-8 when it is valid UTF-8, else windows-1252.
QString nameAusBytes(const QByteArray& bytes) {
    // fromUtf8 puts U+FFFD in place of any invalid sequence; its presence sends the whole name to
    // the byte-by-byte windows-1252 reading.
    const QString utf8 = QString::fromUtf8(bytes);
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    QString s;
    for (char c : bytes)
        s.append(QChar(Windows1252Zeichen(quint8(c))));
    return s;
}

bool gleicheDatei(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    // Same device and inode means the same file even under two different paths or hard links; when
    // either stat fails (an output that does not exist yet) the answer is false.
    if (::stat(NativBytes(a).constData(), &sa) != 0 || ::stat(NativBytes(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

KodierErgebnis fehlschlag(int nummer, const QString& text) {
    KodierErgebnis e;
    e.fehler = nummer;
    e.meldung = text;
    e.art = KodierErgebnis::Fehlgeschlagen;
    return e;
}

// A name taken from the coded file never writes through a link that is in the target folder.
KodierErgebnis verknuepfungAbgelehnt(const QString& pfad) {
    return fehlschlag(
        FehlerZugriffVerweigert,
        QStringLiteral("Die Datei '") + pfad +
            QStringLiteral("' ist eine Verknüpfung; dorthin wird nicht geschrieben."));
}

KodierErgebnis abgebrochen() {
    KodierErgebnis e;
    e.art = KodierErgebnis::Abgebrochen;
    return e;
}

KodierErgebnis keinFormat(const QString& text) {
    KodierErgebnis e;
    e.art = KodierErgebnis::KeinFormat;
    e.meldung = text;
    return e;
}

// The native paths of a job; fails when either cannot be mapped or input is missing.
bool pfadeAufloesen(const QString& eingabe, const QString& ausgabe, QString& ein, QString& aus,
                    KodierErgebnis& fehler) {
    const auto e = NativerPfad(eingabe);
    if (!e.ok() || !IstNativeDatei(e.wert)) {
        fehler =
            fehlschlag(FehlerDateiNichtGefunden, QStringLiteral("Die Datei '") + eingabe +
                                                     QStringLiteral("' wurde nicht gefunden."));
        return false;
    }
    const auto a = NativerPfad(ausgabe, true);
    if (!a.ok()) {
        fehler = fehlschlag(a.fehler, a.text());
        return false;
    }
    ein = e.wert;
    aus = a.wert;
    return true;
}

// Opens the input of a job for reading; its native path goes to ein, the output's to aus.
bool eingabeOeffnen(const QString& eingabe, const QString& ausgabe, NativeDatei& quelle,
                    QString& ein, QString& aus, KodierErgebnis& fehler) {
    if (!pfadeAufloesen(eingabe, ausgabe, ein, aus, fehler))
        return false;
    quelle.setPfad(ein);
    if (!quelle.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        fehler =
            fehlschlag(FehlerZugriffVerweigert, QStringLiteral("Die Datei '") + ein +
                                                    QStringLiteral("' kann nicht gelesen werden."));
        return false;
    }
    return true;
}

// The file a decoder writes: the output itself, or the plain form of the coded name inside the
// output folder (never through a link). ohneName is the result when the name is empty.
bool dekodierZiel(const QString& aus, const QString& name, const KodierErgebnis& ohneName,
                  QString& pfad, KodierErgebnis& fehler) {
    // An output that is not an existing folder is the file itself, and the coded name is not used.
    pfad = aus;
    if (!IstNativerOrdner(aus))
        return true;
    const QString rein = ReinerDateiName(name);
    if (rein.isEmpty()) {
        fehler = ohneName;
        return false;
    }
    pfad = aus + u'/' + NameFuerNativ(rein);
    // A link already at that place refuses the job instead of being followed.
    if (struct stat st; NativStat(pfad, st, false) && S_ISLNK(st.st_mode)) {
        fehler = verknuepfungAbgelehnt(pfad);
        return false;
    }
    return true;
}

// The output of a job: a file written under a temporary name and flushed to disk before it takes
// its real name. Its data are sent to the disk while the job runs, so that the flush at the end
// waits for the last few megabytes only, not for all of them.
class Ausgabe : public SichereDatei {
public:
    bool schreiben(const char* p, qint64 n) {
        // A short write returns false before any writeback is started.
        if (write(p, n) != n)
            return false;
        constexpr qint64 schritt = 8 << 20;
        // Once 8 MiB have been written past the last start, Qt's buffer is flushed and the kernel
        // is told to begin writing that range without waiting. Example: at pos 9 MiB with
        // m_angestossen 0, bytes 0 to 9 MiB are started and m_angestossen becomes 9 MiB. If the
        // flush fails, the range stays pending and is tried at the next write.
        if (pos() - m_angestossen >= schritt && flush()) {
            ::sync_file_range(handle(), m_angestossen, pos() - m_angestossen,
                              SYNC_FILE_RANGE_WRITE);
            m_angestossen = pos();
        }
        return true;
    }

private:
    qint64 m_angestossen = 0;
};

// Opens the output beside its place; refuses the input itself as output.
bool ausgabeOeffnen(SichereDatei& datei, const QString& ein, const QString& aus,
                    KodierErgebnis& fehler) {
    // The inode check catches two paths to one file; the path check covers an output that does not
    // exist yet, where gleicheDatei is false.
    if (gleicheDatei(ein, aus) ||
        QFileInfo(ein).absoluteFilePath() == QFileInfo(aus).absoluteFilePath()) {
        fehler = fehlschlag(FehlerZugriffVerweigert,
                            QStringLiteral("Die Datei '") + eingabeName(ein) +
                                QStringLiteral("' kann nicht in sich selbst geschrieben werden."));
        return false;
    }
    datei.setZiel(aus);
    if (!datei.open(QIODevice::WriteOnly)) {
        fehler =
            fehlschlag(FehlerPfadDateiZugriff,
                       QStringLiteral("Die Datei '") + aus +
                           QStringLiteral("' kann nicht angelegt werden: ") + datei.errorString());
        return false;
    }
    return true;
}

// Commits the output and, for a move, deletes the input afterwards.
KodierErgebnis abschliessen(SichereDatei& datei, const QString& ein, bool verschieben) {
    // Nothing is committed when a write failed earlier; the reason is read before cancelWriting
    // drops the temporary file.
    if (datei.error() != QFileDevice::NoError || !datei.commit()) {
        const QString grund = datei.errorString();
        datei.cancelWriting();
        return fehlschlag(FehlerGeraeteEA,
                          QStringLiteral("Die Datei '") + datei.ziel() +
                              QStringLiteral("' konnte nicht geschrieben werden: ") + grund);
    }
    KodierErgebnis e;
    e.art = KodierErgebnis::Fertig;
    e.ausgabe = datei.ziel();
    // The input is removed only after a successful commit; failing to remove it still reports
    // Fertig, with fehler and meldung set.
    if (verschieben && !NativEntfernen(ein)) {
        e.fehler = FehlerZugriffVerweigert;
        e.meldung =
            QStringLiteral("Die Datei '") + ein + QStringLiteral("' konnte nicht gelöscht werden.");
    }
    return e;
}

bool allesLesen(QFile& f, char* ziel, qint64 laenge, qint64& gelesen) {
    gelesen = 0;
    while (gelesen < laenge) {
        // A read may return fewer bytes than asked, so it repeats until the buffer is full or the
        // end of the file (0) is reached; gelesen < laenge afterwards means the end was met.
        const qint64 n = f.read(ziel + gelesen, laenge - gelesen);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        gelesen += n;
    }
    return true;
}

// The next block of an encoder's input; false on a cancel or a read error (the output is then
// dropped and fehler says why).
bool blockLesen(QFile& quelle, SichereDatei& ziel, std::vector<char>& puffer, qint64& n,
                Fortschritt& fortschritt, KodierErgebnis& fehler) {
    // A cancel is noticed once per block, before reading it.
    if (fortschritt.abgebrochen()) {
        ziel.cancelWriting();
        fehler = abgebrochen();
        return false;
    }
    if (!allesLesen(quelle, puffer.data(), qint64(puffer.size()), n)) {
        ziel.cancelWriting();
        fehler = fehlschlag(FehlerGeraeteEA, quelle.errorString());
        return false;
    }
    return true;
}

} // namespace

// ---- UU ----

KodierErgebnis UuKodieren(const QString& eingabe, const QString& ausgabe, Fortschritt& fortschritt,
                          bool verschieben) {
    KodierErgebnis e;
    QString ein, aus;
    NativeDatei quelle;
    if (!eingabeOeffnen(eingabe, ausgabe, quelle, ein, aus, e))
        return e;
    Ausgabe ziel;
    if (!ausgabeOeffnen(ziel, ein, aus, e))
        return e;
    const qint64 gesamt = quelle.size();
    fortschritt.maximum(gesamt);
    fortschritt.wert(0);
    // The mode written is always 644, whatever the input's permissions.
    ziel.write("begin 644 " + NativBytes(eingabeName(ein)) + "\r\n");

    // 45 input bytes make one line: a count character, 15 groups of four and CRLF, 63 characters.
    // 1456 lines per block read 65520 bytes and write at most 91728 characters.
    constexpr qsizetype zeilenJeBlock = 1456;
    std::vector<char> ein45(45 * zeilenJeBlock);
    std::vector<char> aus63(63 * zeilenJeBlock);
    qint64 erledigt = 0;
    while (true) {
        qint64 n = 0;
        if (!blockLesen(quelle, ziel, ein45, n, fortschritt, e))
            return e;
        if (n == 0)
            break;
        const auto* p = reinterpret_cast<const quint8*>(ein45.data());
        char* o = aus63.data();
        for (qint64 i = 0; i < n; i += 45) {
            // Each line holds k bytes, 45 except in the last one. Example: k = 10 gives three
            // whole groups (9 bytes) and one short group for the tenth byte, so the line has 1 +
            // 16 characters before CRLF.
            const unsigned k = unsigned(std::min<qint64>(45, n - i));
            *o++ = uuZeichen(k);
            const quint8* z = p + i;
            const unsigned j = k / 3 * 3;
            o = gruppenKodieren(z, k / 3, uuPaare, o);
            if (j < k) { // a short last group, filled with zero bytes
                const unsigned b0 = z[j], b1 = j + 1 < k ? z[j + 1] : 0;
                o[0] = uuZeichen(b0 >> 2);
                o[1] = uuZeichen(((b0 << 4) & 0x30) | (b1 >> 4));
                o[2] = uuZeichen((b1 << 2) & 0x3C);
                o[3] = uuZeichen(0);
                o += 4;
            }
            *o++ = '\r';
            *o++ = '\n';
        }
        ziel.schreiben(aus63.data(), o - aus63.data());
        erledigt += n;
        fortschritt.wert(erledigt);
        // allesLesen fills the buffer unless the file ended, so a short block is the last one and
        // no further read is needed.
        if (n < qint64(ein45.size()))
            break;
    }
    // "end" follows the last data line directly and has no line break after it.
    ziel.write("end");
    fortschritt.wert(gesamt);
    return abschliessen(ziel, ein, verschieben);
}

bool UuDekodierer::zeile(const char* p, qsizetype n) {
    // Trailing CR and LF are cut, so lines ending in CRLF or LF are read alike.
    while (n > 0 && (p[n - 1] == '\r' || p[n - 1] == '\n'))
        --n;
    if (m_phase == Phase::SucheBegin) {
        if (n < 6 || std::memcmp(p, "begin ", 6) != 0)
            return true;
        // "begin <mode> <name>"
        qsizetype i = 6;
        while (i < n && p[i] == ' ')
            ++i;
        while (i < n && p[i] != ' ')
            ++i;
        while (i < n && p[i] == ' ')
            ++i;
        m_phase = Phase::Daten;
        // The phase turns to Daten before beiBegin is asked, so a refused name still counts as
        // begin found while m_weiter stops the decoding.
        if (beiBegin && !beiBegin(nameAusBytes(QByteArray(p + i, n - i))))
            m_weiter = false;
        return m_weiter;
    }
    if (m_phase == Phase::Fertig)
        return true;
    // Only a line of exactly "end" after the CR and LF are cut ends the data; later lines are then
    // ignored.
    if (n == 3 && std::memcmp(p, "end", 3) == 0) {
        m_phase = Phase::Fertig;
        return true;
    }
    if (n == 0)
        return true;
    const auto* z = reinterpret_cast<const quint8*>(p);
    // The count character gives 0 to 63 bytes for the line.
    qsizetype anzahl = (z[0] - 32) & 63;
    // One line gives at most 63 bytes and the buffer is passed on as soon as it reaches
    // ausgabeBlock, so 64 bytes of room past the block are always enough.
    if (m_puffer.size() < ausgabeBlock + 64)
        m_puffer.resize(ausgabeBlock + 64);
    char* o = m_puffer.data() + m_pufferLaenge;
    const qsizetype gruppen = (anzahl + 2) / 3;
    qsizetype i = 1;
    // The fast path needs every character of every group present; it decodes all groups but the
    // last and leaves that one, which may give fewer than three bytes, to the loop below. Example:
    // count 45 gives 15 groups, 14 decoded here (42 bytes) and anzahl 3 left; count 10 gives 4
    // groups, 3 decoded here and anzahl 1 left.
    if (gruppen > 0 && n >= 1 + gruppen * 4) {
        // The usual line: every character present.
        for (qsizetype g = 0; g < gruppen - 1; ++g, i += 4) {
            const quint32 v = uuDekodierTabelle.a[z[i]] | uuDekodierTabelle.b[z[i + 1]] |
                              uuDekodierTabelle.c[z[i + 2]] | uuDekodierTabelle.d[z[i + 3]];
            o[0] = char(v >> 16);
            o[1] = char(v >> 8);
            o[2] = char(v);
            o += 3;
        }
        anzahl -= (gruppen - 1) * 3;
    }
    // The rest (and short lines): missing characters count as zero.
    auto wert = [&](qsizetype k) -> unsigned { return k < n ? ((z[k] - 32) & 63) : 0; };
    while (anzahl > 0) {
        const unsigned c0 = wert(i), c1 = wert(i + 1), c2 = wert(i + 2), c3 = wert(i + 3);
        i += 4;
        *o++ = char((c0 << 2) | (c1 >> 4));
        if (anzahl > 1)
            *o++ = char(((c1 << 4) & 0xF0) | (c2 >> 2));
        if (anzahl > 2)
            *o++ = char(((c2 << 6) & 0xC0) | c3);
        anzahl -= 3;
    }
    m_pufferLaenge = o - m_puffer.data();
    // The buffer is reset even when the senke refuses, and m_weiter then stops further lines.
    if (m_pufferLaenge >= ausgabeBlock) {
        if (senke && !senke(m_puffer.constData(), m_pufferLaenge))
            m_weiter = false;
        m_pufferLaenge = 0;
    }
    return m_weiter;
}

bool UuDekodierer::daten(const char* p, qsizetype n) {
    while (n > 0 && m_weiter && m_phase != Phase::Fertig) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(n)));
        // A line without its '\n' yet is kept in m_rest, at most 64 KiB of it; anything beyond is
        // dropped, so an overlong line is decoded from its start only.
        if (!nl) {
            // Keep the start of a line for the next piece; no line needs more than a few KiB.
            if (m_rest.size() < 65536)
                m_rest.append(p, std::min<qsizetype>(n, 65536 - m_rest.size()));
            return m_weiter;
        }
        const qsizetype laenge = nl - p;
        if (m_rest.isEmpty()) {
            // A whole line inside this piece is decoded in place without copying; the result of
            // zeile is not used here, as m_weiter stops the loop.
            zeile(p, laenge);
        } else {
            if (m_rest.size() < 65536)
                m_rest.append(p, std::min<qsizetype>(laenge, 65536 - m_rest.size()));
            zeile(m_rest.constData(), m_rest.size());
            m_rest.clear();
        }
        p = nl + 1;
        n -= laenge + 1;
    }
    return m_weiter;
}

bool UuDekodierer::ende() {
    // A last line without a line break is decoded here, then what the buffer holds goes to the
    // senke.
    if (!m_rest.isEmpty() && m_weiter && m_phase != Phase::Fertig)
        zeile(m_rest.constData(), m_rest.size());
    m_rest.clear();
    if (m_pufferLaenge > 0 && m_weiter && senke && !senke(m_puffer.constData(), m_pufferLaenge))
        m_weiter = false;
    m_pufferLaenge = 0;
    return m_weiter;
}

namespace {

// Reads a coded input and feeds a decoder; shared by both decoding jobs.
template <typename Dekodierer>
bool durchlaufen(QFile& quelle, Dekodierer& d, Fortschritt& fortschritt, bool& abbruch) {
    std::vector<char> puffer(1 << 20);
    // Starting at the current position makes progress count from where a header left the file, as
    // after the seek of the Base64 decoding.
    qint64 erledigt = quelle.pos();
    while (true) {
        if (fortschritt.abgebrochen()) {
            abbruch = true;
            return false;
        }
        const qint64 n = quelle.read(puffer.data(), qint64(puffer.size()));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        erledigt += n;
        fortschritt.wert(erledigt);
        // When the decoder stops, the rest of the input is not read, but ende still runs and its
        // answer is the result. After a UU "end" or a Base64 end, daten keeps returning true and
        // the input is read to its end without effect.
        if (!d.daten(puffer.data(), n))
            break;
    }
    return d.ende();
}

} // namespace

KodierErgebnis UuDekodieren(const QString& eingabe, const QString& ausgabe,
                            Fortschritt& fortschritt, bool verschieben) {
    KodierErgebnis e;
    QString ein, aus;
    NativeDatei quelle;
    if (!eingabeOeffnen(eingabe, ausgabe, quelle, ein, aus, e))
        return e;
    fortschritt.maximum(quelle.size());
    fortschritt.wert(0);
    Ausgabe ziel;
    bool offen = false;
    KodierErgebnis fehler;
    bool gescheitert = false;
    UuDekodierer d;
    // The output is opened here and not before, as its name comes from the begin line.
    d.beiBegin = [&](const QString& name) {
        const KodierErgebnis ohneName =
            fehlschlag(FehlerDateinameFalsch, QStringLiteral("Die Datei '") + eingabeName(ein) +
                                                  QStringLiteral("' nennt keinen Dateinamen."));
        QString pfad;
        if (!dekodierZiel(aus, name, ohneName, pfad, fehler) ||
            !ausgabeOeffnen(ziel, ein, pfad, fehler)) {
            gescheitert = true;
            return false;
        }
        offen = true;
        return true;
    };
    d.senke = [&](const char* p, qsizetype n) { return ziel.schreiben(p, n); };
    bool abbruch = false;
    const bool gut = durchlaufen(quelle, d, fortschritt, abbruch);
    // The checks run in this order: a cancel, a failed opening in beiBegin, no begin line (nothing
    // opened), then a failed run. When a begin was found and opening did not fail, the output is
    // open in the last case.
    if (abbruch) {
        if (offen)
            ziel.cancelWriting();
        return abgebrochen();
    }
    if (gescheitert)
        return fehler;
    if (!d.beginGefunden())
        return keinFormat(QStringLiteral("Die Datei '") + eingabeName(ein) +
                          QStringLiteral("' enthält keine UU-kodierten Daten."));
    if (!gut) {
        ziel.cancelWriting();
        return fehlschlag(FehlerGeraeteEA,
                          QStringLiteral("Die Datei '") + ziel.ziel() +
                              QStringLiteral("' konnte nicht geschrieben werden: ") +
                              ziel.errorString());
    }
    e = abschliessen(ziel, ein, verschieben);
    // A missing "end" does not fail the job; the data decoded so far are kept with a hint.
    if (e.art == KodierErgebnis::Fertig && !d.endeGefunden())
        e.hinweis = QStringLiteral("Der UU-kodierten Datei fehlt die Zeile 'end'; die "
                                   "entschlüsselte Datei ist möglicherweise unvollständig.");
    return e;
}

// ---- Base64 ----

QByteArray B64TextKodieren(const QByteArray& daten) {
    QByteArray aus;
    // Four characters for each started group of three bytes; a rest of 1 byte gives two characters
    // and "==", a rest of 2 gives three and "=". Example: 4 bytes give 8 characters.
    aus.reserve((daten.size() + 2) / 3 * 4);
    const auto* p = reinterpret_cast<const quint8*>(daten.constData());
    qsizetype i = 0;
    for (; i + 3 <= daten.size(); i += 3) {
        const quint32 v = (quint32(p[i]) << 16) | (quint32(p[i + 1]) << 8) | p[i + 2];
        aus += b64Alphabet[v >> 18];
        aus += b64Alphabet[(v >> 12) & 63];
        aus += b64Alphabet[(v >> 6) & 63];
        aus += b64Alphabet[v & 63];
    }
    const qsizetype rest = daten.size() - i;
    if (rest > 0) {
        const quint32 v = (quint32(p[i]) << 16) | (rest > 1 ? quint32(p[i + 1]) << 8 : 0);
        aus += b64Alphabet[v >> 18];
        aus += b64Alphabet[(v >> 12) & 63];
        aus += rest > 1 ? b64Alphabet[(v >> 6) & 63] : '=';
        aus += '=';
    }
    return aus;
}

QByteArray B64sDecode(const QByteArray& text) {
    QByteArray aus;
    // Groups are taken at fixed places, every four characters of text; a character outside the
    // alphabet, '=' and places past the end count as invalid there, and each output byte is
    // written only when both characters it draws on are valid. Example: "QQ==" gives one byte.
    for (qsizetype g = 0; g < text.size(); g += 4) {
        quint8 w[4];
        bool gueltig[4];
        for (int k = 0; k < 4; ++k) {
            const qsizetype i = g + k;
            w[k] = i < text.size() ? b64Tabelle.wert[quint8(text[i])] : 0xFF;
            gueltig[k] = w[k] != 0xFF;
        }
        if (gueltig[0] && gueltig[1])
            aus += char((w[0] << 2) | (w[1] >> 4));
        if (gueltig[1] && gueltig[2])
            aus += char(((w[1] << 4) & 0xF0) | (w[2] >> 2));
        if (gueltig[2] && gueltig[3])
            aus += char(((w[2] << 6) & 0xC0) | w[3]);
    }
    return aus;
}

bool B64Dekodierer::ausgeben() {
    // The buffer is cleared even when there is no senke or it refuses.
    if (!m_puffer.isEmpty() && m_weiter && senke && !senke(m_puffer.constData(), m_puffer.size()))
        m_weiter = false;
    m_puffer.clear();
    return m_weiter;
}

bool B64Dekodierer::daten(const char* text, qsizetype n) {
    if (m_fertig || !m_weiter)
        return m_weiter;
    const auto* p = reinterpret_cast<const quint8*>(text);
    const quint8* schluss = p + n;
    const qsizetype alt = m_puffer.size();
    // Room for the most this piece can give: three bytes for each four characters, plus three for
    // a group completed with up to three characters kept from the piece before. Example: three
    // kept and n = 5 give 3 + 3 = 6 bytes, as 5 / 4 * 3 + 3 = 6.
    m_puffer.resize(alt + n / 4 * 3 + 3);
    char* o = m_puffer.data() + alt;
    while (p < schluss) {
        // The common case: a whole group of alphabet characters.
        if (m_anzahl == 0 && schluss - p >= 4) {
            const quint8 a = b64Tabelle.wert[p[0]], b = b64Tabelle.wert[p[1]],
                         c = b64Tabelle.wert[p[2]], d = b64Tabelle.wert[p[3]];
            if ((a | b | c | d) < 64) {
                const quint32 v = (quint32(a) << 18) | (quint32(b) << 12) | (quint32(c) << 6) | d;
                o[0] = char(v >> 16);
                o[1] = char(v >> 8);
                o[2] = char(v);
                o += 3;
                p += 4;
                m_zeilenAnfang = 0;
                continue;
            }
        }
        const quint8 zeichen = *p++;
        const quint8 w = b64Tabelle.wert[zeichen];
        if (w < 64) {
            m_zeilenAnfang = 0;
            m_bits = (m_bits << 6) | w;
            if (++m_anzahl == 4) {
                o[0] = char(m_bits >> 16);
                o[1] = char(m_bits >> 8);
                o[2] = char(m_bits);
                o += 3;
                m_anzahl = 0;
                m_bits = 0;
            }
            continue;
        }
        if (zeichen == '\n') {
            // m_zeilenAnfang counts the start of a line (1) and then dashes directly after it;
            // '\r' leaves it as it is, and any other character resets it.
            m_zeilenAnfang = 1;
            continue;
        }
        if (zeichen == '\r')
            continue;
        // Two dashes at the start of a line raise it to 3 and end the data, as a boundary line
        // starting with "--" does.
        if (zeichen == '-' && m_zeilenAnfang >= 1) {
            if (++m_zeilenAnfang < 3)
                continue;
            m_fertig = true; // a MIME boundary
        } else if (zeichen == '=') {
            m_fertig = true; // padding: the data end here
        } else {
            m_zeilenAnfang = 0;
            continue;
        }
        break;
    }
    // The buffer is cut to what was written; characters after an end in this piece are not looked
    // at, and later calls return at once.
    m_puffer.resize(o - m_puffer.data());
    if (m_fertig)
        return ende();
    if (m_puffer.size() >= ausgabeBlock)
        return ausgeben();
    return m_weiter;
}

bool B64Dekodierer::ende() {
    // An incomplete last group gives the bytes its characters hold.
    if (m_anzahl >= 2) {
        // The kept bits are moved to the top of 24. Example: two characters are 12 bits shifted by
        // 12 and give one byte; three are 18 bits shifted by 6 and give two. A single character
        // holds no whole byte and is dropped.
        const quint32 v = m_bits << (6 * (4 - m_anzahl));
        m_puffer += char(v >> 16);
        if (m_anzahl == 3)
            m_puffer += char(v >> 8);
    }
    m_anzahl = 0;
    m_bits = 0;
    m_fertig = true;
    return ausgeben();
}

B64Kopf B64KopfLesen(const QByteArray& kopfVoll) {
    B64Kopf k;
    // Only the first 64 KiB are searched; every line keeps its offset in the file so that the data
    // start can be given as a position.
    const QByteArray kopf = kopfVoll.left(64 * 1024);
    struct Zeile {
        qsizetype anfang;
        QByteArray text;
    };
    QList<Zeile> zeilen;
    qsizetype pos = 0;
    while (pos < kopf.size()) {
        qsizetype nl = kopf.indexOf('\n', pos);
        const bool letzte = nl < 0;
        if (letzte)
            nl = kopf.size();
        QByteArray t = kopf.mid(pos, nl - pos);
        if (t.endsWith('\r'))
            t.chop(1);
        zeilen.append({pos, t});
        pos = nl + 1;
        if (letzte)
            break;
    }
    auto beginnt = [](const QByteArray& z, const char* was) { return z.toLower().startsWith(was); };
    qsizetype cte = -1;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QByteArray& z = zeilen[i].text;
        // The value is compared after trimming and in lower case; 26 is the length of
        // "content-transfer-encoding:".
        if (beginnt(z, "content-transfer-encoding:") && z.mid(26).trimmed().toLower() == "base64") {
            cte = i;
            break;
        }
    }
    // Without any Content- line in that range, k is returned as it was made, with ok not set here.
    if (cte < 0) {
        // No Base64 part named: the last "Content-" line of the first 500 bytes opens the data.
        for (qsizetype i = 0; i < zeilen.size() && zeilen[i].anfang < 500; ++i)
            if (beginnt(zeilen[i].text, "content-"))
                cte = i;
        if (cte < 0)
            return k;
    }
    // Further header lines of the part, then at most one empty line, then the data.
    static const QRegularExpression kopfZeile(QStringLiteral("^[!-9;-~]+:"));
    // A header line is a run of printable characters other than ':' followed by ':', or a
    // continuation starting with a space or tab. A Base64 data line holds no ':' and is never
    // taken for one.
    qsizetype i = cte + 1;
    while (i < zeilen.size()) {
        const QByteArray& z = zeilen[i].text;
        if ((!z.isEmpty() && (z[0] == ' ' || z[0] == '\t')) ||
            kopfZeile.match(QString::fromLatin1(z)).hasMatch())
            ++i;
        else
            break;
    }
    if (i < zeilen.size() && zeilen[i].text.isEmpty())
        ++i;
    // With no line after the header in the 64 KiB, the data are taken to start at the end of that
    // window.
    k.datenAnfang = i < zeilen.size() ? zeilen[i].anfang : kopf.size();
    // The file name: the part's Content-Type "name=", else a "filename=".
    static const QRegularExpression nameMuster(
        QStringLiteral("(?:^|[;\\s])(file)?name\\s*=\\s*(?:\"([^\"]*)\"|([^;\\s\"]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString name, dateiName;
    // All lines before the data are searched, those before the chosen line included; a later match
    // of the same kind replaces an earlier one, and name= is taken before filename=.
    for (qsizetype j = 0; j < i && j < zeilen.size(); ++j) {
        const QString z = QString::fromLatin1(zeilen[j].text);
        auto treffer = nameMuster.globalMatch(z);
        while (treffer.hasNext()) {
            const auto m = treffer.next();
            const QString wert = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
            if (m.captured(1).isEmpty())
                name = nameAusBytes(wert.toLatin1());
            else
                dateiName = nameAusBytes(wert.toLatin1());
        }
    }
    k.name = name.isEmpty() ? dateiName : name;
    k.ok = true;
    return k;
}

KodierErgebnis B64DateiKodieren(const QString& eingabe, const QString& ausgabe,
                                Fortschritt& fortschritt, bool verschieben) {
    KodierErgebnis e;
    QString ein, aus;
    NativeDatei quelle;
    if (!eingabeOeffnen(eingabe, ausgabe, quelle, ein, aus, e))
        return e;
    Ausgabe ziel;
    if (!ausgabeOeffnen(ziel, ein, aus, e))
        return e;
    const qint64 gesamt = quelle.size();
    fortschritt.maximum(gesamt);
    fortschritt.wert(0);
    QString name = eingabeName(ein);
    // The quote is removed so the name cannot end the quoted value in the header.
    name.remove(u'"');
    ziel.write("MIME-Version: 1.0\r\nContent-Type: application/octet-stream; name=\"" +
               name.toUtf8() + "\"\r\nContent-Transfer-Encoding: base64\r\n");

    // 54 input bytes make one line of 72 characters and CRLF, 74 in all. 1214 lines per block read
    // 65556 bytes; the 80 spare places hold the padded last line.
    constexpr qsizetype zeilenJeBlock = 1214;
    std::vector<char> ein54(54 * zeilenJeBlock);
    std::vector<char> aus74(74 * zeilenJeBlock + 80);
    qint64 erledigt = 0;
    while (true) {
        qint64 n = 0;
        if (!blockLesen(quelle, ziel, ein54, n, fortschritt, e))
            return e;
        // A short block is the last one. When the size is a multiple of the block, the next read
        // gives 0 and only the empty last line is written.
        const bool letzter = n < qint64(ein54.size());
        const auto* p = reinterpret_cast<const quint8*>(ein54.data());
        char* o = aus74.data();
        qint64 i = 0;
        for (; i + 54 <= n; i += 54) {
            o = gruppenKodieren(p + i, 18, b64Paare, o);
            *o++ = '\r';
            *o++ = '\n';
        }
        if (letzter) {
            // The last line: the rest, padded; empty when nothing remains.
            const QByteArray rest = B64TextKodieren(QByteArray(ein54.data() + i, qsizetype(n - i)));
            std::memcpy(o, rest.constData(), size_t(rest.size()));
            o += rest.size();
            *o++ = '\r';
            *o++ = '\n';
        }
        ziel.schreiben(aus74.data(), o - aus74.data());
        erledigt += n;
        fortschritt.wert(erledigt);
        if (letzter)
            break;
    }
    return abschliessen(ziel, ein, verschieben);
}

KodierErgebnis B64DateiDekodieren(const QString& eingabe, const QString& ausgabe,
                                  Fortschritt& fortschritt, bool verschieben) {
    KodierErgebnis e;
    QString ein, aus;
    NativeDatei quelle;
    if (!eingabeOeffnen(eingabe, ausgabe, quelle, ein, aus, e))
        return e;
    const QString kein = QStringLiteral("Die Datei '") + eingabeName(ein) +
                         QStringLiteral("' ist kein gültiges B64-Archiv.");
    // The header is read from the start of the file; the position after this read does not matter,
    // as the seek below sets it.
    const B64Kopf kopf = B64KopfLesen(quelle.read(64 * 1024));
    if (!kopf.ok)
        return keinFormat(kein);
    QString pfad;
    Ausgabe ziel;
    // A header with no usable name fails as not being a B64 archive, but only when the output is a
    // folder.
    if (!dekodierZiel(aus, kopf.name, keinFormat(kein), pfad, e) ||
        !ausgabeOeffnen(ziel, ein, pfad, e))
        return e;
    fortschritt.maximum(quelle.size());
    fortschritt.wert(0);
    // Decoding starts at the first data line, so header text is never fed to the decoder.
    quelle.seek(kopf.datenAnfang);
    B64Dekodierer d;
    d.senke = [&](const char* p, qsizetype n) { return ziel.schreiben(p, n); };
    bool abbruch = false;
    const bool gut = durchlaufen(quelle, d, fortschritt, abbruch);
    if (abbruch) {
        ziel.cancelWriting();
        return abgebrochen();
    }
    if (!gut) {
        ziel.cancelWriting();
        return fehlschlag(FehlerGeraeteEA,
                          QStringLiteral("Die Datei '") + pfad +
                              QStringLiteral("' konnte nicht geschrieben werden."));
    }
    fortschritt.wert(quelle.size());
    return abschliessen(ziel, ein, verschieben);
}
