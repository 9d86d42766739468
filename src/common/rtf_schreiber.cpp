/*
 * Turns a QTextDocument into RTF bytes in one pass over its blocks and fragments. The body goes
 * into m_text first, and fonts and colours are numbered as runs meet them. The header with both
 * tables is built last, because only then are the tables complete. m_trennerNoetig is shared by
 * the control-word writers and the text escaper, so a blank is inserted only where an ASCII
 * character directly follows a control word. The cursor overload copies the selection into a fresh
 * document and writes that.
 */
#include "common/rtf_schreiber.h"

#include "common/windows1252.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace {

// The unit of QTextDocument's margins is a logical pixel at 96 per inch; RTF counts twips.
constexpr double TwipsProPixel = 15.0;
// \fs counts half-points, so sizes are clamped to 2..3276; 0.4 pt gives lround(0.8) = 1 and is
// raised to 2.
constexpr int MinHalbpunkte = 2;
constexpr int MaxHalbpunkte = 3276;
// Used only when the default font has neither a point nor a pixel size.
constexpr double StandardPunkte = 12.0;

// One run's attributes. schrift indexes m_schriften and farbe indexes the colour table, where 0
// writes no colour of its own. The default of 24 half-points is 12 pt.
struct LaufFormat {
    int schrift = 0;
    int halbpunkte = 24;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    int farbe = 0; // 0: automatic
    bool operator==(const LaufFormat&) const = default;
};

class Schreiber {
public:
    explicit Schreiber(const QTextDocument& dokument);
    QByteArray schreiben();

private:
    LaufFormat laufFormat(const QTextCharFormat& f);
    void absatzFormatSchreiben(const QTextBlockFormat& f);
    // Only what differs from the format before; the first run starts from \plain.
    void laufFormatSchreiben(const LaufFormat& f, const LaufFormat* vorher);
    // A control word with optional number; text after it needs a delimiting blank.
    void wort(const char* name);
    void wort(const char* name, int zahl);
    void textSchreiben(QStringView text, QByteArray& ziel);
    void textSchreiben(QStringView text) { textSchreiben(text, m_text); }

    const QTextDocument& m_dokument;
    QString m_standardSchrift;
    double m_standardPunkte;
    QStringList m_schriften;
    QHash<QString, int> m_schriftNummern;
    QList<QColor> m_farben;
    QHash<QRgb, int> m_farbNummern;
    QByteArray m_text;
    bool m_trennerNoetig = false;
};

// Entry 0 of the font table is the default family, matching \deff0 in the header. Runs without a
// family of their own therefore write \f0.
Schreiber::Schreiber(const QTextDocument& dokument) : m_dokument(dokument) {
    const QFont standard = dokument.defaultFont();
    m_standardSchrift = standard.family();
    if (m_standardSchrift.isEmpty())
        m_standardSchrift = QStringLiteral("Arial");
    // Pixels become points at 72/96 = 0.75, so 16 px gives 12 pt.
    if (standard.pointSizeF() > 0)
        m_standardPunkte = standard.pointSizeF();
    else if (standard.pixelSize() > 0)
        m_standardPunkte = standard.pixelSize() * 0.75;
    else
        m_standardPunkte = StandardPunkte;
    m_schriften.append(m_standardSchrift);
    m_schriftNummern.insert(m_standardSchrift, 0);
}

// Only the first name in FontFamilies counts. A new family is appended and numbered by its
// position, so a name met twice keeps its first number.
LaufFormat Schreiber::laufFormat(const QTextCharFormat& f) {
    LaufFormat lauf;
    const QString familie = f.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (!familie.isEmpty()) {
        auto nummer = m_schriftNummern.constFind(familie);
        if (nummer == m_schriftNummern.cend()) {
            nummer = m_schriftNummern.insert(familie, int(m_schriften.size()));
            m_schriften.append(familie);
        }
        lauf.schrift = *nummer;
    }
    // Size falls back from point size to pixel size to the document default; 10.5 pt becomes 21
    // half-points.
    double punkte = m_standardPunkte;
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        punkte = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize) &&
             f.intProperty(QTextFormat::FontPixelSize) > 0)
        punkte = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    lauf.halbpunkte = std::clamp(int(std::lround(punkte * 2)), MinHalbpunkte, MaxHalbpunkte);
    // Weights from DemiBold (600) upward are written as bold.
    lauf.fett = f.fontWeight() >= QFont::DemiBold;
    lauf.kursiv = f.fontItalic();
    lauf.unterstrichen = f.fontUnderline();
    lauf.durchgestrichen = f.fontStrikeOut();
    // Colours are keyed by QColor::rgb(), so alpha differences share one entry. The number is the
    // list size after appending, so the first colour gets 1, leaving 0 for the empty automatic
    // entry.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QColor farbe = f.foreground().color();
        const QRgb rgb = farbe.rgb();
        auto nummer = m_farbNummern.constFind(rgb);
        if (nummer == m_farbNummern.cend()) {
            m_farben.append(farbe);
            nummer = m_farbNummern.insert(rgb, int(m_farben.size())); // entry 0 is automatic
        }
        lauf.farbe = *nummer;
    }
    return lauf;
}

void Schreiber::wort(const char* name) {
    m_text += name;
    m_trennerNoetig = true;
}

void Schreiber::wort(const char* name, int zahl) {
    m_text += name;
    m_text += QByteArray::number(zahl);
    m_trennerNoetig = true;
}

// \pard first resets every paragraph property, so nothing leaks from the block before. Zero values
// can therefore be left out.
void Schreiber::absatzFormatSchreiben(const QTextBlockFormat& f) {
    wort("\\pard");
    const Qt::Alignment ausrichtung = f.alignment() & Qt::AlignHorizontal_Mask;
    // Justify is checked first, then centre, then right; anything else is written as left.
    if (ausrichtung & Qt::AlignJustify)
        wort("\\qj");
    else if (ausrichtung & Qt::AlignHCenter)
        wort("\\qc");
    else if (ausrichtung & Qt::AlignRight)
        wort("\\qr");
    else
        wort("\\ql");
    // 96 px and 1440 twips per inch give 15, so a 40 px left margin is written as \li600.
    const auto twips = [](qreal pixel) { return int(std::lround(pixel * TwipsProPixel)); };
    if (const int li = twips(f.leftMargin()))
        wort("\\li", li);
    if (const int ri = twips(f.rightMargin()))
        wort("\\ri", ri);
    if (const int fi = twips(f.textIndent()))
        wort("\\fi", fi);
    if (const int sb = twips(f.topMargin()))
        wort("\\sb", sb);
    if (const int sa = twips(f.bottomMargin()))
        wort("\\sa", sa);
}

// For the first run, \plain resets the reader and the -1 sentinels force \f and \fs out. The other
// baseline fields match what \plain gives, so only true flags and a nonzero colour are written.
void Schreiber::laufFormatSchreiben(const LaufFormat& f, const LaufFormat* vorher) {
    if (!vorher) {
        wort("\\plain");
        static const LaufFormat grund{-1, -1, false, false, false, false, 0};
        vorher = &grund;
    }
    if (f.schrift != vorher->schrift)
        wort("\\f", f.schrift);
    if (f.halbpunkte != vorher->halbpunkte)
        wort("\\fs", f.halbpunkte);
    if (f.fett != vorher->fett)
        wort(f.fett ? "\\b" : "\\b0");
    if (f.kursiv != vorher->kursiv)
        wort(f.kursiv ? "\\i" : "\\i0");
    if (f.unterstrichen != vorher->unterstrichen)
        wort(f.unterstrichen ? "\\ul" : "\\ulnone");
    if (f.durchgestrichen != vorher->durchgestrichen)
        wort(f.durchgestrichen ? "\\strike" : "\\strike0");
    if (f.farbe != vorher->farbe)
        wort("\\cf", f.farbe);
}

// Control symbols such as \{ or \'e9 end on their own, so symbol() clears the flag. \tab and \line
// are words and set it.
void Schreiber::textSchreiben(QStringView text, QByteArray& ziel) {
    static const char hex[] = "0123456789abcdef";
    const auto symbol = [&](const char* zeichen) {
        ziel += zeichen;
        m_trennerNoetig = false;
    };
    for (const QChar zeichen : text) {
        const char16_t c = zeichen.unicode();
        switch (c) {
        case u'\\':
            symbol("\\\\");
            continue;
        case u'{':
            symbol("\\{");
            continue;
        case u'}':
            symbol("\\}");
            continue;
        case u'\t':
            ziel += "\\tab";
            m_trennerNoetig = true;
            continue;
        case QChar::LineSeparator:
            ziel += "\\line";
            m_trennerNoetig = true;
            continue;
        case QChar::Nbsp:
            symbol("\\~");
            continue;
        case QChar::SoftHyphen:
            symbol("\\-");
            continue;
        case 0x2011: // non-breaking hyphen
            symbol("\\_");
            continue;
        case QChar::ObjectReplacementCharacter: // pictures and other objects are not written
            continue;
        default:
            break;
        }
        // Control characters other than tab are dropped.
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            if (m_trennerNoetig)
                ziel += ' ';
            ziel += char(c);
            m_trennerNoetig = false;
            continue;
        }
        // Windows1252Byte returns a negative value when the code page has no byte for c. Otherwise
        // the byte is written as two lowercase hex digits.
        const int byte = Windows1252Byte(c);
        if (byte >= 0) {
            const char escape[] = {'\\', '\'', hex[byte >> 4], hex[byte & 15], 0};
            symbol(escape);
        } else {
            // Signed 16-bit as RTF wants it; one "?" for readers without Unicode (\uc1).
            ziel += "\\u" + QByteArray::number(c > 32767 ? int(c) - 65536 : int(c)) + '?';
            m_trennerNoetig = false;
        }
    }
}

// letztes is kept across paragraphs because \pard does not reset character formats. Each run
// therefore writes only its difference to the previous run, wherever that was.
QByteArray Schreiber::schreiben() {
    bool formatGeschrieben = false;
    LaufFormat letztes;
    const auto formatWechsel = [&](const LaufFormat& lauf) {
        laufFormatSchreiben(lauf, formatGeschrieben ? &letztes : nullptr);
        letztes = lauf;
        formatGeschrieben = true;
    };
    for (QTextBlock block = m_dokument.begin(); block.isValid(); block = block.next()) {
        absatzFormatSchreiben(block.blockFormat());
        bool leer = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            formatWechsel(laufFormat(fragment.charFormat()));
            textSchreiben(fragment.text());
            leer = false;
        }
        if (leer) // an empty line keeps the height of its font
            formatWechsel(laufFormat(block.charFormat()));
        // The line break after \par is ignored by RTF readers, and the flag is cleared because the
        // break already delimits the word.
        m_text += "\\par\r\n";
        m_trennerNoetig = false;
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < m_schriften.size(); ++i) {
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        // The blank after \fcharset0 already delimits, so the name's first character needs none.
        m_trennerNoetig = false;
        QString name = m_schriften.at(i);
        name.remove(u';'); // ends an entry; no escape exists for it
        textSchreiben(name, rtf);
        rtf += ";}";
    }
    // The leading ";" is the empty entry 0, which stands for automatic colour.
    rtf += "}{\\colortbl;";
    for (const QColor& farbe : std::as_const(m_farben)) {
        rtf += "\\red" + QByteArray::number(farbe.red()) + "\\green" +
               QByteArray::number(farbe.green()) + "\\blue" + QByteArray::number(farbe.blue()) +
               ';';
    }
    rtf += "}\r\n";
    rtf += m_text;
    rtf += "}\r\n";
    return rtf;
}

} // namespace

QByteArray RtfSchreiben(const QTextDocument& dokument) {
    return Schreiber(dokument).schreiben();
}

// The temporary document takes the source's default font, so runs without a family of their own
// are written with it. An empty selection yields one empty paragraph.
QByteArray RtfSchreiben(const QTextCursor& auswahl) {
    QTextDocument dokument;
    if (const QTextDocument* herkunft = auswahl.document())
        dokument.setDefaultFont(herkunft->defaultFont());
    QTextCursor(&dokument).insertFragment(auswahl.selection());
    return RtfSchreiben(dokument);
}
