#include "panes/sortier_schluessel.h"

#include "common/textformate.h"

#include <algorithm>
#include <vector>

int SortierOrdnungKlemmen(int ordnung) {
    return ordnung >= NachName && ordnung <= Unsortiert ? ordnung : NachName;
}

QString SortierFeld(int ordnung, bool istOrdner, const QString& anzeigeName,
                    const QString& datumSortierFeld, const QString& attributText, qint64 groesse) {
    switch (ordnung) {
    case NachErweiterung: {
        const qsizetype punkt = anzeigeName.lastIndexOf(u'.');
        return punkt < 0 ? anzeigeName : anzeigeName.mid(punkt + 1);
    }
    case NachGroesse:
        return istOrdner ? anzeigeName : GroessenSortierFeld(groesse);
    case NachDatum:
        return datumSortierFeld;
    case NachAttribut:
        return attributText;
    default:
        return anzeigeName;
    }
}

namespace {

// Writes n as decimal digits, right-aligned in breite characters padded with blanks (breite 0:
// just the digits); returns the length.
qsizetype zahlSchreiben(qint64 n, char16_t* ziel, qsizetype breite) {
    char16_t ziffern[24];
    qsizetype anzahl = 0;
    quint64 wert = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    do {
        ziffern[anzahl++] = char16_t(u'0' + wert % 10);
        wert /= 10;
    } while (wert);
    if (n < 0)
        ziffern[anzahl++] = u'-';
    qsizetype laenge = 0;
    for (qsizetype i = anzahl; i < breite; ++i)
        ziel[laenge++] = u' ';
    while (anzahl)
        ziel[laenge++] = ziffern[--anzahl];
    return laenge;
}

// Reads an entry's key character by character without building it. The size texts are only
// written when the reading gets that far, which is rare: most keys differ early.
class SchluesselLeser {
public:
    SchluesselLeser(const SortierAnsicht& f, int ordnung, bool details) : m_groesse(f.groesse) {
        switch (ordnung) {
        case NachErweiterung: {
            const qsizetype punkt = f.anzeige.lastIndexOf(u'.');
            teil(punkt < 0 ? f.anzeige : f.anzeige.mid(punkt + 1));
            break;
        }
        case NachGroesse:
            if (f.ordner)
                teil(f.anzeige);
            else
                zahl(GroesseFeld);
            break;
        case NachDatum:
            teil(f.datumFeld);
            break;
        case NachAttribut:
            teil(f.attribut);
            break;
        default:
            teil(f.anzeige);
            break;
        }
        teil(strich());
        teil(f.anzeige);
        if (details) {
            teil(strich());
            teil(f.datum);
            teil(strich());
            teil(f.attribut);
        }
        if (!f.ordner) {
            teil(strich());
            zahl(GroesseText);
        }
    }
    SchluesselLeser(const SchluesselLeser&) = delete;

    // The next 16 characters packed into four numbers, two bytes each from the top (0 past the
    // end of the key), and how many of them the key has; the reading goes on after them.
    struct Stueck {
        std::array<quint64, 4> zeichen{};
        int laenge = 0;
    };
    Stueck stueck() {
        Stueck s;
        while (s.laenge < 16 && m_teil < m_anzahl) {
            Teil& t = m_teile[m_teil];
            if (t.art != Text)
                zahlSchreiben(t);
            const char16_t* z = t.text.utf16();
            const qsizetype ende = t.text.size();
            while (s.laenge < 16 && m_pos < ende) {
                const int k = s.laenge++;
                s.zeichen[size_t(k / 4)] |= quint64(z[m_pos++]) << (48 - 16 * (k % 4));
            }
            if (m_pos == ende) {
                ++m_teil;
                m_pos = 0;
            }
        }
        return s;
    }

    // Passes over the next n characters.
    void ueberspringen(qsizetype n) {
        while (n > 0 && m_teil < m_anzahl) {
            Teil& t = m_teile[m_teil];
            if (t.art != Text)
                zahlSchreiben(t);
            const qsizetype schritt = std::min(n, t.text.size() - m_pos);
            m_pos += schritt;
            n -= schritt;
            if (m_pos == t.text.size()) {
                ++m_teil;
                m_pos = 0;
            }
        }
    }

    // The next character, or -1 at the end.
    int naechstes() {
        while (m_teil < m_anzahl) {
            Teil& t = m_teile[m_teil];
            if (t.art != Text)
                zahlSchreiben(t);
            if (m_pos < t.text.size())
                return t.text[m_pos++].unicode();
            ++m_teil;
            m_pos = 0;
        }
        return -1;
    }

private:
    enum Art { Text, GroesseFeld, GroesseText };
    struct Teil {
        QStringView text;
        Art art = Text;
    };
    static QStringView strich() { return QStringView(u"|"); }
    void teil(QStringView t) { m_teile[m_anzahl++] = {t, Text}; }
    void zahl(Art art) { m_teile[m_anzahl++] = {{}, art}; }
    void zahlSchreiben(Teil& t) {
        // The size field is right-aligned to 20 characters; the size text is just the digits.
        const qsizetype n = ::zahlSchreiben(m_groesse, m_zahl, t.art == GroesseFeld ? 20 : 0);
        t.text = QStringView(m_zahl, n);
        t.art = Text;
    }

    qint64 m_groesse;
    std::array<Teil, 9> m_teile;
    int m_anzahl = 0;
    int m_teil = 0;
    qsizetype m_pos = 0;
    // One buffer serves both numbers of a key: the first is read through before the second is
    // written.
    char16_t m_zahl[24];
};

// Sixteen characters of a key packed into four numbers whose order is the order of the texts (a
// shorter key is padded with 0, and the count of its characters, compared next, puts it before a
// key that goes on with real 0s, as a prefix sorts first); then the entry's index, so equal keys
// keep their order. rest holds count << 56 | index.
struct SortPlatz {
    std::array<quint64, 4> zeichen{};
    quint64 rest = 0;

    qsizetype index() const { return qsizetype(rest & ((quint64(1) << 56) - 1)); }
    bool gehtWeiter() const { return (rest >> 56) == 16; }
    bool gleicheZeichen(const SortPlatz& b) const {
        return zeichen == b.zeichen && (rest >> 56) == (b.rest >> 56);
    }
    bool operator<(const SortPlatz& b) const {
        return zeichen != b.zeichen ? zeichen < b.zeichen : rest < b.rest;
    }
};

} // namespace

QString SortierSchluessel(int ordnung, bool details, const SortierFelder& felder) {
    SchluesselLeser leser(felder, ordnung, details);
    QString s;
    for (int c = leser.naechstes(); c >= 0; c = leser.naechstes())
        s.append(QChar(char16_t(c)));
    return s;
}

QList<qsizetype> NachSchluesselSortieren(const QList<SortierFelder>& felder, int ordnung,
                                         bool details) {
    return NachSchluesselSortieren(felder.constData(), felder.size(), ordnung, details);
}

namespace {

// Sorts the places 0..anzahl-1 by the key of feld(place); equal keys keep their order. Places are
// sorted by the first 16 characters of their keys; each run of places that agree there and go on
// is sorted by the next 16, and so on. A key is read once per 16 characters that the sort needs,
// never once per comparison: sizes written out or a minute shared by thousands of entries only
// make more runs.
template <typename Feld>
QList<qsizetype> plaetzeSortieren(qsizetype anzahl, Feld feld, int ordnung, bool details) {
    using Iter = typename std::vector<SortPlatz>::iterator;
    std::vector<SortPlatz> plaetze(static_cast<size_t>(anzahl));
    const auto fuellen = [&](SortPlatz& p, qsizetype index, qsizetype stufe) {
        SchluesselLeser leser(feld(index), ordnung, details);
        leser.ueberspringen(16 * stufe);
        const SchluesselLeser::Stueck s = leser.stueck();
        p.zeichen = s.zeichen;
        p.rest = quint64(s.laenge) << 56 | quint64(index);
    };
    for (qsizetype i = 0; i < anzahl; ++i)
        fuellen(plaetze[size_t(i)], i, 0);
    // Runs still to be ordered by their next characters: begin, end and the depth reached.
    struct Lauf {
        Iter von, bis;
        qsizetype stufe;
    };
    std::vector<Lauf> offen{{plaetze.begin(), plaetze.end(), 0}};
    while (!offen.empty()) {
        const Lauf lauf = offen.back();
        offen.pop_back();
        if (lauf.stufe > 0)
            for (Iter p = lauf.von; p != lauf.bis; ++p)
                fuellen(*p, p->index(), lauf.stufe);
        // Many archives and folders come already in name order: one pass finds that out.
        if (!std::is_sorted(lauf.von, lauf.bis))
            std::sort(lauf.von, lauf.bis);
        for (Iter a = lauf.von; a != lauf.bis;) {
            Iter b = a + 1;
            while (b != lauf.bis && b->gleicheZeichen(*a))
                ++b;
            if (b - a > 1 && a->gehtWeiter())
                offen.push_back({a, b, lauf.stufe + 1});
            a = b;
        }
    }
    QList<qsizetype> reihenfolge;
    reihenfolge.reserve(anzahl);
    for (const SortPlatz& p : plaetze)
        reihenfolge.append(p.index());
    return reihenfolge;
}

} // namespace

QList<qsizetype> NachSchluesselSortieren(const SortierFelder* felder, qsizetype anzahl, int ordnung,
                                         bool details) {
    return plaetzeSortieren(
        anzahl, [felder](qsizetype i) -> const SortierFelder& { return felder[i]; }, ordnung,
        details);
}

QList<qsizetype> NachSchluesselSortieren(const QList<qsizetype>& auswahl,
                                         const FelderQuelle& quelle, int ordnung, bool details) {
    QList<qsizetype> reihenfolge = plaetzeSortieren(
        auswahl.size(), [&](qsizetype i) { return quelle(auswahl.at(i)); }, ordnung, details);
    for (qsizetype& i : reihenfolge)
        i = auswahl.at(i);
    return reihenfolge;
}
