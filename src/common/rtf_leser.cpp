/*
 * Reads RTF into a QTextDocument, either replacing its whole content (RtfLesen) or inserting at a
 * cursor (RtfEinfuegen). Leser scans the bytes once. Braces push and pop a stack of Gruppe states
 * that hold character format, paragraph format and destination. Control words go through wort to
 * textWort, schriftWort or the colour handling according to the top group's destination. Plain
 * bytes wait in m_bytes until a control word, brace or the end makes bytesAusgeben decode them
 * with the current font's code page. Decoded text gathers in m_lauf while the character format
 * stays equal, and is inserted as one run. A \par only marks a pending break; the block splits
 * when more text follows.
 */
#include "common/rtf_leser.h"

#include "common/rtf_codepage.h"
#include "common/rtf_steuerwoerter.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Deeper groups are read as part of the deepest one kept, so hostile nesting costs no memory.
constexpr int MaxTiefe = 1000;
// 1440 twips per inch at 96 logical pixels per inch, the unit of QTextDocument's margins.
constexpr double TwipsProPixel = 15.0;
// Largest indent taken (22 inches, as common word processors allow).
constexpr int MaxTwips = 31680;
// Font sizes in half points: 1 to 1638 points.
constexpr int MaxHalbpunkte = 3276;
// 12 points, used for \fs without a positive value and after \plain.
constexpr int StandardHalbpunkte = 24;
// Cache size of m_formate; reaching it empties the cache.
constexpr size_t MaxFormate = 4096;
// Font and colour table entries kept; real documents use a few dozen.
constexpr qsizetype MaxTabelleneintraege = 65536;

// Where the text of the current group goes.
enum class Ziel : unsigned char {
    Text,          // document text
    Ueberspringen, // content left out
    Schrifttabelle,
    Farbtabelle,
    Upr, // 8-bit alternative of a \upr group; its \ud part is read instead
};

// Equality is the key both for the format cache and for deciding when a text run ends.
struct Zeichen {
    int schrift = -1; // font number; -1 is the default font (\deff)
    int halbpunkte = StandardHalbpunkte;
    int farbe = 0;       // index into the colour table
    int hintergrund = 0; // index into the colour table, 0 for none
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    bool versteckt = false;
    signed char hochTief = 0; // 1 superscript, -1 subscript
    bool operator==(const Zeichen&) const = default;
};

struct ZeichenHash {
    // The flags are packed into one int; hochTief is shifted by one, so -1, 0 and 1 become 0, 1
    // and 2 in bits 5 and 6.
    size_t operator()(const Zeichen& z) const {
        size_t h = std::hash<int>()(z.schrift);
        for (int teil : {z.halbpunkte, z.farbe, z.hintergrund,
                         z.fett | z.kursiv << 1 | z.unterstrichen << 2 | z.durchgestrichen << 3 |
                             z.versteckt << 4 | (z.hochTief + 1) << 5})
            h = h * 1000003u ^ std::hash<int>()(teil);
        return h;
    }
};

// Kept in twips until absatzFormat converts them to pixels.
struct Absatz {
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    int links = 0, rechts = 0, ersteZeile = 0, davor = 0, danach = 0; // twips
};

// Copied from the parent on '{' and dropped on '}', which restores the outer group's state.
struct Gruppe {
    Zeichen zeichen;
    Absatz absatz;
    int uc = 1; // fallback characters after \u
    Ziel ziel = Ziel::Text;
    bool stern = false; // \* seen: the next control word, unless known, makes the group skipped
};

struct Schrift {
    QString name;
    int codepage = 0; // 0: the document's code page
};

// The font table entry being read.
struct SchriftEintrag {
    bool aktiv = false;
    int nummer = 0;
    int charset = 0;
    int codepage = 0; // \cpg
};

bool IstBuchstabe(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IstZiffer(unsigned char c) {
    return c >= '0' && c <= '9';
}

// -1 for a non-hex byte, which ends a \'hh escape early.
int HexWert(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Begrenzt(int wert, int min, int max) {
    return std::clamp(wert, min, max);
}

// Reads one RTF input into the cursor's document; make it, call lesen once, then drop it.
class Leser {
public:
    Leser(const QByteArray& rtf, QTextCursor& cursor, bool ganzesDokument)
        : m_p(rtf.constData()), m_ende(rtf.constData() + rtf.size()), m_cursor(cursor),
          m_ganzesDokument(ganzesDokument), m_grundAbsatz(cursor.blockFormat()) {
        m_stapel.reserve(64);
    }

    void lesen();

private:
    // Only valid while at least one group is open; callers check m_stapel or run after the first
    // '{'.
    Gruppe& oben() { return m_stapel.back(); }

    const char* steuerung(const char* p);
    void text(const char* p, const char* ende);
    void gruppeAuf();
    bool gruppeZu();
    void byteLesen(unsigned char byte);
    void wort(RtfWort w, bool hatZahl, int zahl);
    void textWort(RtfWort w, bool hatZahl, int zahl);
    void schriftWort(RtfWort w, bool hatZahl, int zahl);
    void symbol(unsigned char c);
    void unicode(int zahl);

    void zeichenAusgeben(char32_t c);
    void bytesAusgeben();
    void textAusgeben(const QString& text);
    void laufAusgeben();
    void absatzEnde();
    void umbruchEinfuegen();
    void absatzFormatieren(const QTextBlockFormat& absatz, const Zeichen& zeichen);
    void abschliessen(const Gruppe& letzte);

    void schriftAbschliessen();
    void farbeAbschliessen();
    int textCodepage() const;
    // Cheap when the cache is empty already, even after it once was large.
    void formateVergessen() {
        if (!m_formate.empty())
            m_formate.clear();
    }
    const QTextCharFormat& format(const Zeichen& z);
    QTextBlockFormat absatzFormat(const Absatz& a) const;

    const char* m_p;
    const char* const m_ende;
    QTextCursor& m_cursor;
    const bool m_ganzesDokument;
    const QTextBlockFormat m_grundAbsatz; // format of blocks the reader opens, until their \par

    std::vector<Gruppe> m_stapel;
    int m_ueberTiefe = 0;    // groups opened beyond MaxTiefe
    int m_ueberspringen = 0; // fallback characters still to skip after \u
    bool m_fertig = false;   // the outermost group is closed

    int m_ansiCodepage = 1252;
    int m_standardSchrift = 0;
    QHash<int, Schrift> m_schriften;
    SchriftEintrag m_eintrag;
    QString m_schriftName;
    QList<QColor> m_farben; // invalid colour: automatic
    int m_rot = 0, m_gruen = 0, m_blau = 0;
    bool m_farbeGesetzt = false;

    RtfCodepageDekodierer m_dekodierer;
    QByteArray m_bytes;    // 8-bit text not yet decoded
    QString m_dekodiert;   // reused buffer
    QString m_lauf;        // text of one character format not yet inserted
    Zeichen m_laufZeichen; // its format
    // Character formats made so far; emptied when a font or colour table entry changes.
    std::unordered_map<Zeichen, QTextCharFormat, ZeichenHash> m_formate;

    // A \par was read: the paragraph it ends gets its formats, and the next one opens, when more
    // text follows.
    bool m_umbruchAusstehend = false;
    QTextBlockFormat m_endeAbsatz;
    Zeichen m_endeZeichen;
    bool m_absatzLeer = true; // nothing inserted into the current block yet
};

void Leser::lesen() {
    // Built once: these bytes end a stretch of plain text.
    static const auto besonders = [] {
        std::array<bool, 256> tabelle{};
        for (unsigned char c : {'{', '}', '\\', '\r', '\n'})
            tabelle[c] = true;
        return tabelle;
    }();
    const char* p = m_p;
    // Stops when the outermost group is closed, so bytes after the final '}' are ignored.
    while (p < m_ende && !m_fertig) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '{') {
            ++p;
            gruppeAuf();
        } else if (c == '}') {
            ++p;
            gruppeZu();
        } else if (c == '\\') {
            p = steuerung(p + 1);
        } else if (c == '\r' || c == '\n') {
            // Raw line breaks carry no meaning; paragraphs come from \par or an escaped line
            // break.
            ++p;
        } else {
            const char* q = p + 1;
            // A whole stretch of plain bytes is handed to text() in one call.
            while (q < m_ende && !besonders[static_cast<unsigned char>(*q)])
                ++q;
            text(p, q);
            p = q;
        }
    }
    // Input that ends with groups still open is finished with the innermost group's formats; input
    // without any '{' inserts nothing.
    if (!m_fertig && !m_stapel.empty())
        abschliessen(oben());
}

// p points just past the backslash; returns the position after the control word or symbol.
const char* Leser::steuerung(const char* p) {
    // A backslash at the end, or before the first '{', consumes at most the one byte after it.
    if (p >= m_ende || m_stapel.empty())
        return m_ende > p ? p + 1 : m_ende;
    const unsigned char c = static_cast<unsigned char>(*p);
    // \'hh: only two hex digits make a byte; an escape with fewer digits can only use up a pending
    // fallback character.
    if (c == '\'') {
        ++p;
        int wert = 0, ziffern = 0;
        while (ziffern < 2 && p < m_ende && HexWert(static_cast<unsigned char>(*p)) >= 0) {
            wert = wert * 16 + HexWert(static_cast<unsigned char>(*p));
            ++p;
            ++ziffern;
        }
        if (ziffern == 2)
            byteLesen(static_cast<unsigned char>(wert));
        else if (m_ueberspringen > 0)
            --m_ueberspringen;
        return p;
    }
    if (IstBuchstabe(c)) {
        const char* anfang = p;
        while (p < m_ende && IstBuchstabe(static_cast<unsigned char>(*p)))
            ++p;
        const std::string_view name(anfang, p - anfang);
        bool negativ = false, hatZahl = false;
        // A '-' counts as a sign only when a digit follows, so "\li-x" has no number.
        if (p + 1 < m_ende && *p == '-' && IstZiffer(static_cast<unsigned char>(p[1]))) {
            negativ = true;
            ++p;
        }
        long long betrag = 0;
        while (p < m_ende && IstZiffer(static_cast<unsigned char>(*p))) {
            hatZahl = true;
            // Digits past INT_MAX are still consumed, so the number cannot overflow; the value is
            // then clamped to INT_MIN+1..INT_MAX. "\fs99999999999" gives INT_MAX, which \fs then
            // limits to MaxHalbpunkte.
            if (betrag <= INT_MAX) // keeps reading digits, stops growing
                betrag = betrag * 10 + (*p - '0');
            ++p;
        }
        const int zahl = static_cast<int>(std::clamp(negativ ? -betrag : betrag,
                                                     static_cast<long long>(INT_MIN) + 1,
                                                     static_cast<long long>(INT_MAX)));
        // One space after a control word is its delimiter and not text.
        if (p < m_ende && *p == ' ')
            ++p;
        const RtfWort w = RtfWortSuchen(name);
        // \bin skips its byte count, capped at the end of the input, and counts as one fallback
        // character.
        if (w == RtfWort::Bin) {
            // Binary data: never taken as text, never beyond the end of the input.
            if (zahl > 0)
                p += std::min<long long>(zahl, m_ende - p);
            if (m_ueberspringen > 0)
                --m_ueberspringen;
            return p;
        }
        // A control word read while fallback characters are pending is used up as one of them and
        // not applied.
        if (m_ueberspringen > 0) {
            --m_ueberspringen;
            return p;
        }
        // Pending bytes are decoded before the word can change the font or format, so they keep
        // the code page and format they were written under.
        bytesAusgeben();
        wort(w, hatZahl, zahl);
        return p;
    }
    ++p;
    if (m_ueberspringen > 0) {
        --m_ueberspringen;
        return p;
    }
    // Escaped braces and backslashes go through byteLesen, so they are decoded with the bytes
    // around them.
    if (c == '\\' || c == '{' || c == '}') {
        // As a byte, so that an escaped trail byte of a double-byte character stays with it.
        byteLesen(c);
        return p;
    }
    bytesAusgeben();
    symbol(c);
    return p;
}

void Leser::text(const char* p, const char* ende) {
    if (m_stapel.empty())
        return;
    if (m_ueberspringen > 0) {
        const qsizetype n = std::min<qsizetype>(m_ueberspringen, ende - p);
        p += n;
        m_ueberspringen -= static_cast<int>(n);
    }
    Gruppe& g = oben();
    // Any text between \* and the next control word cancels the \*.
    g.stern = false;
    switch (g.ziel) {
    case Ziel::Text:
        // Hidden text (\v) never reaches the document.
        if (!g.zeichen.versteckt)
            m_bytes.append(p, ende - p);
        break;
    case Ziel::Schrifttabelle:
        // In the font table each ';' ends an entry; the bytes before it become part of that
        // entry's name.
        while (p < ende) {
            const char* semikolon = std::find(p, ende, ';');
            m_bytes.append(p, semikolon - p);
            if (semikolon == ende)
                break;
            schriftAbschliessen();
            p = semikolon + 1;
        }
        break;
    case Ziel::Farbtabelle:
        // In a colour table only ';' matters; each one ends an entry.
        for (; p < ende; ++p) {
            if (*p == ';')
                farbeAbschliessen();
        }
        break;
    case Ziel::Ueberspringen:
    case Ziel::Upr:
        break;
    }
}

void Leser::gruppeAuf() {
    // Group boundaries end any pending fallback characters.
    m_ueberspringen = 0;
    if (m_stapel.empty()) {
        m_stapel.emplace_back();
        return;
    }
    bytesAusgeben();
    // Beyond MaxTiefe a brace is only counted; the deepest kept group takes the content and format
    // changes.
    if (m_stapel.size() >= MaxTiefe) {
        ++m_ueberTiefe;
        return;
    }
    m_stapel.push_back(m_stapel.back());
    // \* applies only to the group it appears in, not to groups opened inside it.
    m_stapel.back().stern = false;
}

// False when nothing was popped: no group yet, or the outermost group has just been closed.
bool Leser::gruppeZu() {
    m_ueberspringen = 0;
    if (m_stapel.empty())
        return false;
    bytesAusgeben();
    if (m_ueberTiefe > 0) {
        --m_ueberTiefe;
        return true;
    }
    const Ziel ziel = oben().ziel;
    // The last font entry may lack its ';'; closing the table group stores it.
    if (ziel == Ziel::Schrifttabelle && m_eintrag.aktiv)
        schriftAbschliessen();
    // A last colour without ';' is stored only when the closing group is the colour table itself,
    // not a group nested inside it: "{\colortbl;\red255}" gains its second entry at '}'.
    if (ziel == Ziel::Farbtabelle && m_farbeGesetzt && m_stapel.size() >= 2 &&
        m_stapel[m_stapel.size() - 2].ziel != Ziel::Farbtabelle)
        farbeAbschliessen();
    // Closing the outermost group finishes the output and ends lesen.
    if (m_stapel.size() == 1) {
        abschliessen(oben());
        m_fertig = true;
        return false;
    }
    m_stapel.pop_back();
    return true;
}

void Leser::byteLesen(unsigned char byte) {
    if (m_ueberspringen > 0) {
        --m_ueberspringen;
        return;
    }
    const Gruppe& g = oben();
    // Escaped bytes are kept only for visible text and for font names; in colour tables and
    // skipped groups they are dropped.
    if ((g.ziel == Ziel::Text && !g.zeichen.versteckt) || g.ziel == Ziel::Schrifttabelle)
        m_bytes.append(static_cast<char>(byte));
}

void Leser::wort(RtfWort w, bool hatZahl, int zahl) {
    Gruppe& g = oben();
    if (g.stern) {
        g.stern = false;
        g.ziel = (w == RtfWort::Ud && g.ziel == Ziel::Upr) ? Ziel::Text : Ziel::Ueberspringen;
        return;
    }
    switch (w) {
    case RtfWort::Fonttbl:
        // Destinations change only from Text, so a table inside a skipped group stays skipped.
        if (g.ziel == Ziel::Text)
            g.ziel = Ziel::Schrifttabelle;
        return;
    case RtfWort::Colortbl:
        if (g.ziel == Ziel::Text) {
            g.ziel = Ziel::Farbtabelle;
            // A new colour table replaces the previous entries.
            m_farben.clear();
            m_farbeGesetzt = false;
        }
        return;
    case RtfWort::Upr:
        if (g.ziel == Ziel::Text)
            g.ziel = Ziel::Upr;
        return;
    case RtfWort::Ud:
        if (g.ziel == Ziel::Upr)
            g.ziel = Ziel::Text;
        return;
    case RtfWort::ZielUeberspringen:
        g.ziel = Ziel::Ueberspringen;
        return;
    case RtfWort::Ansi:
        m_ansiCodepage = 1252;
        return;
    case RtfWort::Mac:
        m_ansiCodepage = 10000;
        return;
    case RtfWort::Pc:
        m_ansiCodepage = 437;
        return;
    case RtfWort::Pca:
        m_ansiCodepage = 850;
        return;
    case RtfWort::Ansicpg:
        // A missing, zero or negative \ansicpg parameter leaves the code page as it was.
        if (zahl > 0)
            m_ansiCodepage = zahl;
        return;
    case RtfWort::Deff:
        m_standardSchrift = zahl;
        // The default font decides font families of cached formats, so the cache is emptied.
        formateVergessen();
        return;
    case RtfWort::Uc:
        g.uc = hatZahl ? std::max(0, zahl) : 1;
        return;
    default:
        break;
    }
    // Words not handled above act according to the group's destination.
    switch (g.ziel) {
    case Ziel::Text:
        textWort(w, hatZahl, zahl);
        return;
    case Ziel::Schrifttabelle:
        schriftWort(w, hatZahl, zahl);
        return;
    case Ziel::Farbtabelle:
        if (w == RtfWort::Red || w == RtfWort::Green || w == RtfWort::Blue) {
            (w == RtfWort::Red     ? m_rot
             : w == RtfWort::Green ? m_gruen
                                   : m_blau) = Begrenzt(zahl, 0, 255);
            // Marks that the entry has explicit values, so ';' alone still stores an automatic
            // colour.
            m_farbeGesetzt = true;
        }
        return;
    case Ziel::Ueberspringen:
    case Ziel::Upr:
        return;
    }
}

void Leser::textWort(RtfWort w, bool hatZahl, int zahl) {
    Gruppe& g = oben();
    Zeichen& z = g.zeichen;
    Absatz& a = g.absatz;
    // A word without a number or with a non-zero one switches on: "\b" and "\b1" set bold, "\b0"
    // clears it.
    const bool an = !hatZahl || zahl != 0;
    // Indents may be negative, within plus or minus 22 inches; \sb and \sa below stay at least 0.
    const auto twips = [zahl] { return Begrenzt(zahl, -MaxTwips, MaxTwips); };
    switch (w) {
    case RtfWort::Plain:
        // \plain also returns to the default font (-1) and 12 points.
        z = Zeichen{};
        break;
    case RtfWort::F:
        if (hatZahl)
            z.schrift = zahl;
        break;
    case RtfWort::Fs:
        // A zero or negative size returns to 12 points; \fs5000 becomes 3276, that is 1638 points.
        z.halbpunkte = zahl > 0 ? std::min(zahl, MaxHalbpunkte) : StandardHalbpunkte;
        break;
    case RtfWort::B:
        z.fett = an;
        break;
    case RtfWort::I:
        z.kursiv = an;
        break;
    case RtfWort::Ul:
        z.unterstrichen = an;
        break;
    case RtfWort::Ulnone:
        z.unterstrichen = false;
        break;
    case RtfWort::Strike:
        z.durchgestrichen = an;
        break;
    case RtfWort::V:
        z.versteckt = an;
        break;
    case RtfWort::Cf:
        z.farbe = std::max(0, zahl);
        break;
    case RtfWort::Cb:
    case RtfWort::Highlight:
        z.hintergrund = std::max(0, zahl);
        break;
    case RtfWort::Super:
        z.hochTief = 1;
        break;
    case RtfWort::Sub:
        z.hochTief = -1;
        break;
    case RtfWort::Nosupersub:
        z.hochTief = 0;
        break;
    case RtfWort::Pard:
        a = Absatz{};
        break;
    case RtfWort::Ql:
        a.ausrichtung = Qt::AlignLeft;
        break;
    case RtfWort::Qc:
        a.ausrichtung = Qt::AlignHCenter;
        break;
    case RtfWort::Qr:
        a.ausrichtung = Qt::AlignRight;
        break;
    case RtfWort::Qj:
        a.ausrichtung = Qt::AlignJustify;
        break;
    case RtfWort::Li:
        a.links = twips();
        break;
    case RtfWort::Ri:
        a.rechts = twips();
        break;
    case RtfWort::Fi:
        a.ersteZeile = twips();
        break;
    case RtfWort::Sb:
        a.davor = Begrenzt(zahl, 0, MaxTwips);
        break;
    case RtfWort::Sa:
        a.danach = Begrenzt(zahl, 0, MaxTwips);
        break;
    case RtfWort::Par:
        absatzEnde();
        break;
    case RtfWort::Line:
        zeichenAusgeben(QChar::LineSeparator);
        break;
    case RtfWort::Tab:
        zeichenAusgeben(u'\t');
        break;
    case RtfWort::U:
        if (hatZahl)
            unicode(zahl);
        break;
    case RtfWort::Emdash:
        zeichenAusgeben(0x2014);
        break;
    case RtfWort::Endash:
        zeichenAusgeben(0x2013);
        break;
    case RtfWort::Bullet:
        zeichenAusgeben(0x2022);
        break;
    case RtfWort::Lquote:
        zeichenAusgeben(0x2018);
        break;
    case RtfWort::Rquote:
        zeichenAusgeben(0x2019);
        break;
    case RtfWort::Ldblquote:
        zeichenAusgeben(0x201C);
        break;
    case RtfWort::Rdblquote:
        zeichenAusgeben(0x201D);
        break;
    case RtfWort::Emspace:
        zeichenAusgeben(0x2003);
        break;
    case RtfWort::Enspace:
        zeichenAusgeben(0x2002);
        break;
    case RtfWort::Qmspace:
        zeichenAusgeben(0x2005);
        break;
    case RtfWort::Zwj:
        zeichenAusgeben(0x200D);
        break;
    case RtfWort::Zwnj:
        zeichenAusgeben(0x200C);
        break;
    default:
        break;
    }
}

void Leser::schriftWort(RtfWort w, bool hatZahl, int zahl) {
    switch (w) {
    case RtfWort::F:
        // An entry without ';' is stored when the next \f begins, but only when it already has a
        // name.
        if (m_eintrag.aktiv && !m_schriftName.trimmed().isEmpty())
            schriftAbschliessen();
        // \f without a number stands for font 0.
        m_eintrag = SchriftEintrag{true, hatZahl ? zahl : 0, 0, 0};
        m_schriftName.clear();
        break;
    case RtfWort::Fcharset:
        m_eintrag.charset = zahl;
        break;
    case RtfWort::Cpg:
        m_eintrag.codepage = zahl;
        break;
    case RtfWort::U:
        if (hatZahl)
            unicode(zahl);
        break;
    default:
        break;
    }
}

void Leser::symbol(unsigned char c) {
    Gruppe& g = oben();
    switch (c) {
    case '*':
        g.stern = true;
        break;
    case '~':
        zeichenAusgeben(QChar::Nbsp);
        break;
    case '-':
        zeichenAusgeben(QChar::SoftHyphen);
        break;
    case '_':
        zeichenAusgeben(0x2011); // non-breaking hyphen
        break;
    case '\r':
    case '\n':
        // An escaped line break ends a paragraph in document text only.
        if (g.ziel == Ziel::Text)
            absatzEnde();
        break;
    default: // \| \: and the like: formula and index marks without text
        break;
    }
}

void Leser::unicode(int zahl) {
    const int wert = zahl < 0 ? zahl + 65536 : zahl;
    // U+2029 becomes a real paragraph end instead of a character.
    if (wert == 0x2029 && oben().ziel == Ziel::Text)
        absatzEnde();
    // Frame markers and object placeholders of QTextDocument must not come from outside.
    else if (wert > 0 && wert <= 0x10FFFF && wert != 0xFDD0 && wert != 0xFDD1 && wert != 0xFFFC)
        zeichenAusgeben(static_cast<char32_t>(wert));
    // The fallback count is set even when the character was dropped, so its 8-bit alternative
    // never shows.
    m_ueberspringen = oben().uc;
}

void Leser::zeichenAusgeben(char32_t c) {
    if (c < 0x20 && c != u'\t')
        return;
    const Gruppe& g = oben();
    QString zeichen;
    // Characters above the BMP are written as a surrogate pair.
    if (c > 0xFFFF)
        zeichen = QString::fromUcs4(&c, 1);
    else
        zeichen = QChar(static_cast<char16_t>(c));
    if (g.ziel == Ziel::Schrifttabelle)
        m_schriftName += zeichen;
    else if (g.ziel == Ziel::Text && !g.zeichen.versteckt)
        textAusgeben(zeichen);
}

// The code page of the group's font (\deff for -1) when its entry named one, else the document's.
// For example, \f2 with \fcharset204 gives 1251.
int Leser::textCodepage() const {
    const Zeichen& z = m_stapel.back().zeichen;
    const auto schrift = m_schriften.constFind(z.schrift < 0 ? m_standardSchrift : z.schrift);
    const int codepage = schrift == m_schriften.cend() ? 0 : schrift->codepage;
    return codepage ? codepage : m_ansiCodepage;
}

void Leser::bytesAusgeben() {
    if (m_bytes.isEmpty())
        return;
    // Font names decode with their own entry's code page (\cpg, else charset), since the entry's
    // font is not yet in m_schriften.
    if (oben().ziel == Ziel::Schrifttabelle) {
        const int eigene =
            m_eintrag.codepage ? m_eintrag.codepage : RtfCodepageAusCharset(m_eintrag.charset);
        m_dekodierer.anhaengen(eigene ? eigene : m_ansiCodepage, m_bytes.constData(),
                               m_bytes.size(), m_schriftName);
    } else {
        // resize(0) keeps the buffer's capacity for the next call.
        m_dekodiert.resize(0);
        m_dekodierer.anhaengen(textCodepage(), m_bytes.constData(), m_bytes.size(), m_dekodiert);
        if (!m_dekodiert.isEmpty())
            textAusgeben(m_dekodiert);
    }
    m_bytes.resize(0);
}

void Leser::textAusgeben(const QString& text) {
    // A pending \par opens the new block first, so this text lands after the break.
    if (m_umbruchAusstehend)
        umbruchEinfuegen();
    const Zeichen& z = oben().zeichen;
    // A change of character format ends the current run; equal formats keep merging into one
    // insertText.
    if (!m_lauf.isEmpty() && !(z == m_laufZeichen))
        laufAusgeben();
    if (m_lauf.isEmpty())
        m_laufZeichen = z;
    m_lauf += text;
    m_absatzLeer = false;
}

void Leser::laufAusgeben() {
    if (m_lauf.isEmpty())
        return;
    // format() returns a reference into m_formate, used here at once before any later call can
    // empty the cache.
    m_cursor.insertText(m_lauf, format(m_laufZeichen));
    m_lauf.resize(0);
}

void Leser::absatzEnde() {
    if (m_umbruchAusstehend)
        umbruchEinfuegen();
    // The run is flushed so its text stays in the paragraph that \par ends.
    laufAusgeben();
    const Gruppe& g = oben();
    // Formats are taken at \par, so changes after it apply to the next paragraph.
    m_endeAbsatz = absatzFormat(g.absatz);
    m_endeZeichen = g.zeichen;
    m_umbruchAusstehend = true;
}

void Leser::absatzFormatieren(const QTextBlockFormat& absatz, const Zeichen& zeichen) {
    if (m_absatzLeer) // gives an empty line the height of its font
        m_cursor.setBlockCharFormat(format(zeichen));
    m_cursor.setBlockFormat(absatz);
}

void Leser::umbruchEinfuegen() {
    absatzFormatieren(m_endeAbsatz, m_endeZeichen);
    // The new block gets the base format until its own \par or the end assigns the real one.
    m_cursor.insertBlock(m_grundAbsatz);
    m_umbruchAusstehend = false;
    m_absatzLeer = true;
}

void Leser::abschliessen(const Gruppe& letzte) {
    bytesAusgeben();
    laufAusgeben();
    // The paragraph after the last \par counts only when it has text. When inserting, the last
    // paragraph joins the text after the cursor and keeps that paragraph's format.
    if (!m_ganzesDokument)
        return;
    // A pending break is not inserted at the end, so a trailing \par adds no empty paragraph; its
    // format goes to the current block.
    if (m_umbruchAusstehend)
        absatzFormatieren(m_endeAbsatz, m_endeZeichen);
    else
        absatzFormatieren(absatzFormat(letzte.absatz), letzte.zeichen);
}

void Leser::schriftAbschliessen() {
    bytesAusgeben();
    if (m_eintrag.aktiv) {
        const int eigene =
            m_eintrag.codepage ? m_eintrag.codepage : RtfCodepageAusCharset(m_eintrag.charset);
        // Once 65536 fonts are stored, only numbers already known are updated; a repeated number
        // replaces the earlier entry.
        if (m_schriften.size() < MaxTabelleneintraege || m_schriften.contains(m_eintrag.nummer))
            m_schriften.insert(m_eintrag.nummer, Schrift{m_schriftName.trimmed(), eigene});
        // Font names may have changed, so cached formats are dropped.
        formateVergessen();
    }
    // Reset in every case, so text after ';' starts no entry until the next \f.
    m_eintrag = SchriftEintrag{};
    m_schriftName.clear();
}

void Leser::farbeAbschliessen() {
    // Past the limit, entries are dropped and higher indices find no colour.
    if (m_farben.size() < MaxTabelleneintraege)
        m_farben.append(m_farbeGesetzt ? QColor(m_rot, m_gruen, m_blau) : QColor());
    m_rot = m_gruen = m_blau = 0;
    m_farbeGesetzt = false;
    formateVergessen();
}

const QTextCharFormat& Leser::format(const Zeichen& z) {
    if (const auto gefunden = m_formate.find(z); gefunden != m_formate.end())
        return gefunden->second;
    // Emptied all at once rather than pruned; the new format is added right after.
    if (m_formate.size() >= MaxFormate) // hostile input: keeps the cache small
        formateVergessen();
    QTextCharFormat f;
    const auto schrift = m_schriften.constFind(z.schrift < 0 ? m_standardSchrift : z.schrift);
    if (schrift != m_schriften.cend() && !schrift->name.isEmpty())
        f.setFontFamilies(QStringList{schrift->name});
    f.setFontPointSize(z.halbpunkte / 2.0);
    if (z.fett)
        f.setFontWeight(QFont::Bold);
    if (z.kursiv)
        f.setFontItalic(true);
    if (z.unterstrichen)
        f.setFontUnderline(true);
    if (z.durchgestrichen)
        f.setFontStrikeOut(true);
    // Colour index 0 is used when its entry is valid, while background index 0 means none; an
    // index past the table sets no colour.
    if (z.farbe < m_farben.size() && m_farben.at(z.farbe).isValid())
        f.setForeground(m_farben.at(z.farbe));
    if (z.hintergrund > 0 && z.hintergrund < m_farben.size() &&
        m_farben.at(z.hintergrund).isValid())
        f.setBackground(m_farben.at(z.hintergrund));
    if (z.hochTief)
        f.setVerticalAlignment(z.hochTief > 0 ? QTextCharFormat::AlignSuperScript
                                              : QTextCharFormat::AlignSubScript);
    return m_formate.emplace(z, f).first->second;
}

// Only fields that differ from the default are set, so a plain Absatz gives an empty format;
// \li720 becomes a 48 pixel margin.
QTextBlockFormat Leser::absatzFormat(const Absatz& a) const {
    QTextBlockFormat f;
    if (a.ausrichtung != Qt::AlignLeft)
        f.setAlignment(a.ausrichtung);
    if (a.links)
        f.setLeftMargin(a.links / TwipsProPixel);
    if (a.rechts)
        f.setRightMargin(a.rechts / TwipsProPixel);
    if (a.ersteZeile)
        f.setTextIndent(a.ersteZeile / TwipsProPixel);
    if (a.davor)
        f.setTopMargin(a.davor / TwipsProPixel);
    if (a.danach)
        f.setBottomMargin(a.danach / TwipsProPixel);
    return f;
}

} // namespace

bool IstRtf(const QByteArray& daten) {
    QByteArrayView rest(daten);
    // A UTF-8 byte order mark and leading whitespace are allowed before "{\rtf".
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty() && (rest.front() == ' ' || rest.front() == '\t' ||
                               rest.front() == '\r' || rest.front() == '\n'))
        rest = rest.sliced(1);
    return rest.startsWith("{\\rtf");
}

bool RtfLesen(const QByteArray& rtf, QTextDocument& ziel) {
    if (!IstRtf(rtf))
        return false;
    // Undo is off while loading, so the load is no undo step; the earlier setting comes back
    // after.
    const bool undo = ziel.isUndoRedoEnabled();
    ziel.setUndoRedoEnabled(false);
    ziel.clear();
    QTextCursor cursor(&ziel);
    cursor.beginEditBlock();
    Leser(rtf, cursor, true).lesen();
    cursor.endEditBlock();
    ziel.setUndoRedoEnabled(undo);
    // Loaded content counts as unmodified.
    ziel.setModified(false);
    return true;
}

bool RtfEinfuegen(const QByteArray& rtf, QTextCursor& cursor) {
    if (!IstRtf(rtf) || cursor.isNull())
        return false;
    // One edit block, so the inserted text and the removed selection form a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Leser(rtf, cursor, false).lesen();
    cursor.endEditBlock();
    return true;
}
