/*
 * Tells whether a file's content holds a text, reading it piece by piece. InhaltsMuster turns the
 * text into byte patterns: one for UTF-8 and, where it differs, one for windows-1252. Each is a
 * BytesMuster whose positions accept sets of bytes, so that case forms of equal byte length match.
 * InhaltsStrom takes the pieces through weiter and then ende: the first piece decides whether the
 * content is searched as UTF-16, collected as RTF, or searched as bytes with a carried tail for
 * hits across piece borders. InhaltPruefen opens only regular files and feeds them to a stream.
 */
#include "common/inhalt_suche.h"

#include "common/rtf_leser.h"
#include "common/windows1252.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace {

// Each read hands at most this many bytes to the stream; a file no larger than this gets no
// read-ahead hint.
constexpr qsizetype stueckGroesse = 256 * 1024;
// RTF files up to this size are searched in their readable text (the reader needs the whole
// file); larger ones are searched as bytes like any other file.
constexpr qsizetype groessteRtfDatei = 16 * 1024 * 1024;

QByteArray Utf8(char32_t zeichen) {
    return QString::fromUcs4(&zeichen, 1).toUtf8();
}

// The other case forms of a character: small, capital and folded, without the character itself.
QList<char32_t> AndereFormen(char32_t zeichen) {
    // Title case is asked too; the character itself and duplicates are dropped. For 'a', lower and
    // folded are 'a' itself and upper and title are both 'A', so only 'A' remains.
    QList<char32_t> formen;
    for (char32_t f : {QChar::toLower(zeichen), QChar::toUpper(zeichen),
                       QChar::toCaseFolded(zeichen), QChar::toTitleCase(zeichen)})
        if (f != zeichen && !formen.contains(f))
            formen.append(f);
    return formen;
}

// How often a byte is expected in text and data, roughly: letters by their frequency in German
// and English text, the blank most of all, other bytes seldom.
int Haeufigkeit(unsigned char b) {
    // Letters in rough order of frequency. A letter at index k scores 100 - 3k: 'e' 100, 'a'
    // (index 5) 85, 'q' (index 25) 25. A lower score means a rarer byte, which makes a better
    // anchor.
    static const char reihe[] = "enisratdhulcgmobwfkzpvjyxq";
    if (b == ' ')
        return 200;
    const char klein = char(b >= 'A' && b <= 'Z' ? b + 32 : b);
    // The klein check keeps byte 0 from matching the terminating zero of reihe through strchr.
    if (const char* p = std::strchr(reihe, klein); klein && p)
        return 100 - 3 * int(p - reihe);
    return b >= 0x80 ? 20 : 10;
}

} // namespace

// m_klassen[i] holds the bytes accepted at position i. m_genau is cleared as soon as an
// alternative differs from the pattern's own byte, since memmem can then no longer be used.
BytesMuster::BytesMuster(QByteArray bytes, const std::vector<QByteArray>& alternativen)
    : m_bytes(std::move(bytes)) {
    const qsizetype m = m_bytes.size();
    m_klassen.assign(size_t(m), {});
    for (qsizetype i = 0; i < m; ++i) {
        m_klassen[size_t(i)][static_cast<unsigned char>(m_bytes[i])] = true;
        // Positions beyond the alternatives list accept only their own byte.
        if (size_t(i) < alternativen.size())
            for (char b : alternativen[size_t(i)]) {
                m_klassen[size_t(i)][static_cast<unsigned char>(b)] = true;
                if (b != m_bytes[i])
                    m_genau = false;
            }
    }
    // The anchors: the two positions whose accepted bytes are least frequent, at most two of
    // them each; the second, where it can, accepts other bytes than the first.
    std::vector<int> wertungen(size_t(m), -1); // -1: more than two bytes
    auto ankerBytes = std::vector<std::array<unsigned char, 2>>(size_t(m));
    // Counts the bytes each position accepts, keeps the first two and sums their frequency. For
    // "an" without case, position 0 accepts 'a' and 'A' (85 + 85 = 170) and position 1 accepts 'n'
    // and 'N' (97 + 97 = 194), so position 0 becomes the anchor.
    for (qsizetype i = 0; i < m; ++i) {
        int anzahl = 0, wertung = 0;
        std::array<unsigned char, 2> bytes{};
        for (int c = 0; c < 256; ++c)
            if (m_klassen[size_t(i)][size_t(c)]) {
                if (anzahl < 2)
                    bytes[size_t(anzahl)] = static_cast<unsigned char>(c);
                ++anzahl;
                wertung += Haeufigkeit(static_cast<unsigned char>(c));
            }
        if (anzahl <= 2) {
            wertungen[size_t(i)] = wertung;
            // A position with one byte stores it twice, so later comparisons always test a pair.
            ankerBytes[size_t(i)] =
                anzahl == 2 ? bytes : std::array<unsigned char, 2>{bytes[0], bytes[0]};
        }
    }
    // The lowest scoring position other than ohne. With andereBytes, positions testing the same
    // pair as the first anchor are skipped, because a second test of the same bytes filters out
    // little.
    const auto seltenste = [&](qsizetype ohne, bool andereBytes) {
        qsizetype beste = -1;
        for (qsizetype i = 0; i < m; ++i)
            if (i != ohne && wertungen[size_t(i)] >= 0 &&
                (beste < 0 || wertungen[size_t(i)] < wertungen[size_t(beste)]) &&
                !(andereBytes && ankerBytes[size_t(i)] == ankerBytes[size_t(ohne)]))
                beste = i;
        return beste;
    };
    m_anker = seltenste(-1, false);
    if (m_anker >= 0) {
        m_ankerBytes = ankerBytes[size_t(m_anker)];
        m_anker2 = seltenste(m_anker, true);
        // Falls back to a position with the same bytes, as in "aa", where every position accepts
        // the same pair.
        if (m_anker2 < 0)
            m_anker2 = seltenste(m_anker, false);
        if (m_anker2 >= 0)
            m_anker2Bytes = ankerBytes[size_t(m_anker2)];
    }
    // The Horspool shift table: a byte accepted at position i < m - 1 shifts by m - 1 - i, and its
    // rightmost such position wins. For "abc": 'a' shifts 2, 'b' 1, and every other byte 3.
    m_sprung.fill(m);
    for (qsizetype i = 0; i + 1 < m; ++i)
        for (int c = 0; c < 256; ++c)
            if (m_klassen[size_t(i)][size_t(c)])
                m_sprung[size_t(c)] = m - 1 - i;
}

bool BytesMuster::passtAn(const unsigned char* p) const {
    // Checks all m positions; callers make sure that m bytes can be read from p.
    for (size_t i = 0; i < m_klassen.size(); ++i)
        if (!m_klassen[i][p[i]])
            return false;
    return true;
}

qsizetype BytesMuster::finden(const char* daten, qsizetype laenge, qsizetype von) const {
    const qsizetype m = m_bytes.size();
    // An empty pattern matches at von itself.
    if (m == 0)
        return von <= laenge ? von : -1;
    if (von + m > laenge)
        return -1;
    const auto* d = reinterpret_cast<const unsigned char*>(daten);
    // The methods in order: two anchors, an exact pattern through memmem, one anchor through
    // memchr, and otherwise Horspool when no position accepts two bytes or fewer.
    if (m_anker2 >= 0)
        return paarFinden(d, laenge, von);
    if (m_genau) {
        const void* p = memmem(daten + von, size_t(laenge - von), m_bytes.constData(), size_t(m));
        return p ? static_cast<const char*>(p) - daten : -1;
    }
    if (m_anker >= 0) {
        // Candidates where the anchor's bytes are, each found with memchr.
        const unsigned char* ende = d + laenge - (m - m_anker); // last place of the anchor
        const auto naechster = [&](const unsigned char* ab, unsigned char b) {
            return ab > ende ? nullptr
                             : static_cast<const unsigned char*>(
                                   std::memchr(ab, b, size_t(ende - ab + 1)));
        };
        const unsigned char* a = naechster(d + von + m_anker, m_ankerBytes[0]);
        // b stays null when the anchor accepts a single byte, so that only one memchr stream is
        // walked.
        const unsigned char* b = m_ankerBytes[1] == m_ankerBytes[0]
                                     ? nullptr
                                     : naechster(d + von + m_anker, m_ankerBytes[1]);
        // The two streams are merged in position order, so the earliest matching window is the one
        // returned.
        while (a || b) {
            const bool nimmA = a && (!b || a < b);
            const unsigned char* stelle = nimmA ? a : b;
            if (passtAn(stelle - m_anker))
                return stelle - m_anker - d;
            if (nimmA)
                a = naechster(a + 1, m_ankerBytes[0]);
            else
                b = naechster(b + 1, m_ankerBytes[1]);
        }
        return -1;
    }
    // Horspool over byte classes: the window's last byte decides the shift.
    const std::array<bool, 256>& letzte = m_klassen[size_t(m - 1)];
    // Every candidate is checked in full; the shift depends only on the window's last byte.
    for (qsizetype pos = von; pos + m <= laenge;) {
        const unsigned char c = d[pos + m - 1];
        if (letzte[c] && passtAn(d + pos))
            return pos;
        pos += m_sprung[c];
    }
    return -1;
}

// Bit k stands for the window at pos + k and the bits are taken from the lowest up. A window
// running past the data returns -1, since every later bit would run past too. NochNicht means that
// this block held no hit.
qsizetype BytesMuster::kandidatenPruefen(quint64 bits, qsizetype pos, const unsigned char* d,
                                         qsizetype laenge) const {
    for (; bits; bits &= bits - 1) {
        const qsizetype stelle = pos + std::countr_zero(bits);
        if (stelle + m_bytes.size() > laenge)
            return -1;
        if (passtAn(d + stelle))
            return stelle;
    }
    return NochNicht;
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {
bool HatAvx2() {
    // Asked once per process and kept in a static.
    static const bool hat = __builtin_cpu_supports("avx2");
    return hat;
}
bool HatAvx512() {
    static const bool hat = __builtin_cpu_supports("avx512bw");
    return hat;
}
} // namespace

__attribute__((target("avx512bw"))) qsizetype
BytesMuster::paarFinden64(const unsigned char* d, qsizetype laenge, qsizetype& pos) const {
    // weiteste bounds the loop, so that both 64-byte loads, at pos + m_anker and pos + m_anker2,
    // stay inside the data.
    const qsizetype weiteste = std::max(m_anker, m_anker2);
    const __m512i a1 = _mm512_set1_epi8(char(m_ankerBytes[0]));
    const __m512i a2 = _mm512_set1_epi8(char(m_ankerBytes[1]));
    const __m512i b1 = _mm512_set1_epi8(char(m_anker2Bytes[0]));
    const __m512i b2 = _mm512_set1_epi8(char(m_anker2Bytes[1]));
    for (; pos + weiteste + 64 <= laenge; pos += 64) {
        const __m512i x = _mm512_loadu_si512(d + pos + m_anker);
        const __m512i y = _mm512_loadu_si512(d + pos + m_anker2);
        // A bit is set for each window whose first anchor place holds one of its two bytes and
        // whose second anchor place holds one of its own two.
        const __mmask64 beide = (_mm512_cmpeq_epi8_mask(x, a1) | _mm512_cmpeq_epi8_mask(x, a2)) &
                                (_mm512_cmpeq_epi8_mask(y, b1) | _mm512_cmpeq_epi8_mask(y, b2));
        if (const qsizetype r = kandidatenPruefen(quint64(beide), pos, d, laenge); r != NochNicht)
            return r;
    }
    return NochNicht;
}

__attribute__((target("avx2"))) qsizetype
BytesMuster::paarFinden32(const unsigned char* d, qsizetype laenge, qsizetype& pos) const {
    const qsizetype weiteste = std::max(m_anker, m_anker2);
    const __m256i a1 = _mm256_set1_epi8(char(m_ankerBytes[0]));
    const __m256i a2 = _mm256_set1_epi8(char(m_ankerBytes[1]));
    const __m256i b1 = _mm256_set1_epi8(char(m_anker2Bytes[0]));
    const __m256i b2 = _mm256_set1_epi8(char(m_anker2Bytes[1]));
    for (; pos + weiteste + 32 <= laenge; pos += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + pos + m_anker));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + pos + m_anker2));
        const __m256i beide =
            _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi8(x, a1), _mm256_cmpeq_epi8(x, a2)),
                             _mm256_or_si256(_mm256_cmpeq_epi8(y, b1), _mm256_cmpeq_epi8(y, b2)));
        // movemask gives one bit per byte, 32 here, widened to the 64-bit mask that
        // kandidatenPruefen takes.
        if (const qsizetype r =
                kandidatenPruefen(quint64(unsigned(_mm256_movemask_epi8(beide))), pos, d, laenge);
            r != NochNicht)
            return r;
    }
    return NochNicht;
}
#else
qsizetype BytesMuster::paarFinden32(const unsigned char*, qsizetype, qsizetype&) const {
    return NochNicht;
}
qsizetype BytesMuster::paarFinden64(const unsigned char*, qsizetype, qsizetype&) const {
    return NochNicht;
}
#endif

qsizetype BytesMuster::paarFinden(const unsigned char* d, qsizetype laenge, qsizetype von) const {
    const qsizetype m = m_bytes.size();
    // pos is passed on by reference: each wider loop leaves it past the windows it checked, and
    // the next narrower loop and the final byte loop go on from there.
    qsizetype pos = von;
#if defined(__x86_64__) && defined(__GNUC__)
    if (HatAvx512()) {
        const qsizetype r = paarFinden64(d, laenge, pos);
        if (r != NochNicht)
            return r;
    }
    if (HatAvx2()) {
        const qsizetype r = paarFinden32(d, laenge, pos);
        if (r != NochNicht)
            return r;
    }
#endif
#ifdef __SSE2__
    // Windows pos .. pos + 15 at once: a bit per window whose two anchor places both hold an
    // accepted byte. The loads stay inside the data: the last one ends at pos + weiteste + 15.
    const qsizetype weiteste = std::max(m_anker, m_anker2);
    const __m128i a1 = _mm_set1_epi8(char(m_ankerBytes[0]));
    const __m128i a2 = _mm_set1_epi8(char(m_ankerBytes[1]));
    const __m128i b1 = _mm_set1_epi8(char(m_anker2Bytes[0]));
    const __m128i b2 = _mm_set1_epi8(char(m_anker2Bytes[1]));
    for (; pos + weiteste + 16 <= laenge; pos += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + pos + m_anker));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + pos + m_anker2));
        const __m128i beide =
            _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a1), _mm_cmpeq_epi8(x, a2)),
                          _mm_or_si128(_mm_cmpeq_epi8(y, b1), _mm_cmpeq_epi8(y, b2)));
        if (const qsizetype r =
                kandidatenPruefen(quint64(unsigned(_mm_movemask_epi8(beide))), pos, d, laenge);
            r != NochNicht)
            return r;
    }
#endif
    // The windows left over at the end, fewer than a vector's width, are checked one by one.
    for (; pos + m <= laenge; ++pos)
        if (passtAn(d + pos))
            return pos;
    return -1;
}

InhaltsMuster::InhaltsMuster(const QString& text, bool grossKlein)
    : m_text(text), m_grossKlein(grossKlein) {
    if (text.isEmpty())
        return;
    // toUcs4 makes a character outside the BMP a single unit.
    const QList<uint> zeichen = text.toUcs4();

    // UTF-8: each character's bytes, and the other case forms that take as many bytes.
    QByteArray utf8;
    std::vector<QByteArray> utf8Alt;
    bool utf8Bestaetigen = false;
    for (char32_t z : zeichen) {
        const QByteArray eigen = Utf8(z);
        std::vector<QByteArray> alt(size_t(eigen.size()));
        // Only case forms with the same UTF-8 length can be alternatives, since the pattern has a
        // fixed length. 'ä' (C3 A4) and 'Ä' (C3 84): position 0 accepts C3, position 1 accepts A4
        // and 84.
        if (!grossKlein)
            for (char32_t f : AndereFormen(z)) {
                const QByteArray form = Utf8(f);
                if (form.size() != eigen.size())
                    continue;
                for (qsizetype i = 0; i < form.size(); ++i)
                    alt[size_t(i)].append(form[i]);
                // Per-byte alternatives combine freely, so a non-ASCII character could be matched
                // by bytes taken from different forms; such hits are checked again in bestaetigt.
                if (z > 0x7f)
                    utf8Bestaetigen = true;
            }
        utf8.append(eigen);
        // One alternatives entry is added per byte, so utf8Alt stays aligned with the bytes of
        // utf8.
        utf8Alt.insert(utf8Alt.end(), alt.begin(), alt.end());
    }
    m_varianten.push_back({BytesMuster(utf8, utf8Alt), false, utf8Bestaetigen});

    // windows-1252, where every character has a byte there and the bytes differ from UTF-8.
    QByteArray cp;
    std::vector<QByteArray> cpAlt;
    bool cpBestaetigen = false;
    for (char32_t z : zeichen) {
        // A character without a windows-1252 byte ends the constructor, leaving the UTF-8 variant
        // alone.
        const int b = z > 0xffff ? -1 : Windows1252Byte(char16_t(z));
        if (b < 0)
            return;
        QByteArray alt;
        if (!grossKlein)
            for (char32_t f : AndereFormen(z)) {
                const int fb = f > 0xffff ? -1 : Windows1252Byte(char16_t(f));
                if (fb >= 0) {
                    alt.append(char(fb));
                    if (z > 0x7f)
                        cpBestaetigen = true;
                }
            }
        cp.append(char(b));
        cpAlt.push_back(alt);
    }
    // For ASCII text both byte forms are equal, so a second search would only repeat the first.
    if (cp != utf8)
        m_varianten.push_back({BytesMuster(cp, cpAlt), true, cpBestaetigen});
}

struct InhaltsStrom::Utf16 {
    QStringDecoder decoder;
    QString rest;
};

InhaltsStrom::InhaltsStrom(const InhaltsMuster& muster) : m_muster(muster) {}

InhaltsStrom::~InhaltsStrom() = default;

// Decodes the candidate's bytes back into characters and compares them with the whole text,
// ignoring case; only variants that mixed non-ASCII case forms need this.
bool InhaltsStrom::bestaetigt(const InhaltsMuster::Variante& v, const char* p) const {
    if (!v.bestaetigen)
        return true;
    const qsizetype m = v.muster.laenge();
    QString gelesen;
    if (v.windows1252) {
        gelesen.reserve(m);
        for (qsizetype i = 0; i < m; ++i)
            gelesen.append(QChar(Windows1252Zeichen(static_cast<unsigned char>(p[i]))));
    } else {
        gelesen = QString::fromUtf8(p, m);
    }
    return gelesen.compare(m_muster.m_text, Qt::CaseInsensitive) == 0;
}

bool InhaltsStrom::bytesWeiter(QByteArrayView stueck) {
    // laengste - 1 bytes are carried between pieces, enough for any hit that begins in the
    // previous piece.
    qsizetype laengste = 0;
    for (const InhaltsMuster::Variante& v : m_muster.m_varianten)
        laengste = std::max(laengste, v.muster.laenge());
    const auto suchen = [this](const InhaltsMuster::Variante& v, const char* d, qsizetype n) {
        for (qsizetype pos = v.muster.finden(d, n); pos >= 0; pos = v.muster.finden(d, n, pos + 1))
            if (bestaetigt(v, d + pos))
                return true;
        return false;
    };
    // A hit that begins in the previous piece and ends in this one.
    QByteArray naht;
    if (!m_rest.isEmpty()) {
        naht = m_rest;
        naht.append(stueck.first(std::min(stueck.size(), laengste - 1)));
    }
    for (const InhaltsMuster::Variante& v : m_muster.m_varianten)
        if ((!naht.isEmpty() && suchen(v, naht.constData(), naht.size())) ||
            suchen(v, stueck.data(), stueck.size()))
            return true;
    // m_rest keeps the last laengste - 1 bytes seen even when pieces are shorter. With laengste 5
    // and pieces of 2 bytes, the tail grows by 2 each time and is then cut back to 4.
    if (stueck.size() >= laengste - 1) {
        m_rest = stueck.last(laengste - 1).toByteArray();
    } else {
        m_rest.append(stueck.data(), stueck.size());
        m_rest = m_rest.right(laengste - 1);
    }
    return false;
}

bool InhaltsStrom::weiter(QByteArrayView stueck) {
    // Once a hit is found, or for an empty pattern, every further call answers true without
    // looking at the piece.
    if (m_gefunden || m_muster.leer())
        return m_gefunden = true;
    if (stueck.isEmpty())
        return false;
    // Only the first piece decides the kind: a UTF-16 byte-order mark in either order, or the
    // start of an RTF file.
    if (m_erstes) {
        m_erstes = false;
        const QByteArray anfang = QByteArray::fromRawData(stueck.data(), stueck.size());
        const bool utf16 = stueck.size() >= 2 && ((stueck[0] == '\xff' && stueck[1] == '\xfe') ||
                                                  (stueck[0] == '\xfe' && stueck[1] == '\xff'));
        if (utf16) {
            m_utf16 = std::make_unique<Utf16>(
                Utf16{QStringDecoder(*QStringConverter::encodingForData(stueck)), {}});
        } else if (IstRtf(anfang)) {
            m_rtf = true;
        }
    }
    if (m_rtf) {
        m_rtfDaten.append(stueck.data(), stueck.size());
        // RTF is collected whole up to groessteRtfDatei; returning false asks for more pieces.
        if (m_rtfDaten.size() <= groessteRtfDatei)
            return false;
        // Too large to be read as a document: searched as bytes from its beginning.
        m_rtf = false;
        // exchange empties m_rtfDaten, and later pieces go on through bytesWeiter using the tail
        // this call left behind.
        return m_gefunden = bytesWeiter(std::exchange(m_rtfDaten, {}));
    }
    if (m_utf16) {
        const Qt::CaseSensitivity cs =
            m_muster.grossKlein() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        m_utf16->rest.append(m_utf16->decoder.decode(stueck));
        if (m_utf16->rest.indexOf(m_muster.text(), 0, cs) >= 0)
            return m_gefunden = true;
        // A case fold can change lengths: keep a few characters more than the text.
        const qsizetype behalten = m_muster.text().size() + 8;
        if (m_utf16->rest.size() > behalten)
            m_utf16->rest.remove(0, m_utf16->rest.size() - behalten);
        return false;
    }
    return m_gefunden = bytesWeiter(stueck);
}

// Must follow the last piece: collected RTF is searched there, in the document's text, or as bytes
// when the reader fails.
bool InhaltsStrom::ende() {
    if (m_gefunden || m_muster.leer())
        return true;
    if (m_rtf) {
        m_rtf = false;
        QTextDocument dokument;
        const Qt::CaseSensitivity cs =
            m_muster.grossKlein() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (RtfLesen(m_rtfDaten, dokument))
            m_gefunden = dokument.toPlainText().contains(m_muster.text(), cs);
        else
            m_gefunden = bytesWeiter(m_rtfDaten);
    }
    return m_gefunden;
}

InhaltsErgebnis InhaltPruefen(const InhaltsMuster& muster, const QString& nativerPfad) {
    // With AT_FDCWD a relative path is taken from the current folder.
    return InhaltPruefen(muster, AT_FDCWD, NativBytes(nativerPfad).constData());
}

InhaltsErgebnis InhaltPruefen(const InhaltsMuster& muster, int ordnerFd, const char* name) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; anything but a regular file is
    // then refused before a single byte is read.
    // O_NOATIME: testing a file's content must not count as using it (attribute and time
    // changes run this test and the user sets access times there). Only the owner may ask for
    // it; anyone else reads the plain way.
    int fd = ::openat(ordnerFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOATIME);
    if (fd < 0 && errno == EPERM)
        fd = ::openat(ordnerFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing path and ENXIO count as not found; every other open error counts as unreadable.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ENXIO
                   ? InhaltsErgebnis::NichtGefunden
                   : InhaltsErgebnis::NichtLesbar;
    struct stat st {};
    // Anything but a regular file, a FIFO included, is reported as not found without reading.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return InhaltsErgebnis::NichtGefunden;
    }
    // An empty pattern matches any regular file, without reading a byte.
    if (muster.leer()) {
        ::close(fd);
        return InhaltsErgebnis::Gefunden;
    }
    // Most files fit in one piece: for them neither a read-ahead hint nor a read that only
    // finds the end is asked for.
    if (st.st_size > stueckGroesse)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    InhaltsStrom strom(muster);
    // Reused by every call on the same thread, so no buffer is allocated per file; read fills it,
    // so it needs no initialising.
    thread_local QByteArray puffer(stueckGroesse, Qt::Uninitialized);
    bool fehler = false;
    qint64 gelesen = 0;
    for (;;) {
        const ssize_t n = ::read(fd, puffer.data(), size_t(puffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        // A read error only ends the loop; ende still runs, so a hit found before the error still
        // counts.
        if (n < 0)
            fehler = true;
        if (n <= 0)
            break;
        gelesen += n;
        if (strom.weiter(QByteArrayView(puffer.constData(), n)))
            break;
        // A file that tells its size (pseudo files say 0) is at its end here.
        if (n < puffer.size() && st.st_size > 0 && gelesen == st.st_size)
            break;
    }
    ::close(fd);
    if (strom.ende())
        return InhaltsErgebnis::Gefunden;
    // With no hit, a read error makes the file unreadable; otherwise the text is simply not in it.
    return fehler ? InhaltsErgebnis::NichtLesbar : InhaltsErgebnis::NichtGefunden;
}

bool InhaltEnthaelt(const QString& nativerPfad, const QString& text, bool grossKlein) {
    // An empty text counts as found without the file being opened, unlike InhaltPruefen, which
    // requires a regular file even then.
    if (text.isEmpty())
        return true;
    return InhaltPruefen(InhaltsMuster(text, grossKlein), nativerPfad) == InhaltsErgebnis::Gefunden;
}
