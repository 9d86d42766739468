#include "common/reg_datei.h"

#include "common/textdatei.h"
#include "common/textformate.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

struct Wert {
    QString schluessel;
    QString name;
    RegKnotenArt art;
};

struct Gelesen {
    QStringList schluessel;
    QList<Wert> werte;
};

bool IstKopfzeile(const QString& zeile) {
    return zeile.compare(u"regedit4", Qt::CaseInsensitive) == 0 ||
           zeile.startsWith(u"Windows Registry Editor Version", Qt::CaseInsensitive);
}

// The name of a value line ("name"=...) with its escapes undone, and the data after the "=".
// False when the line has no closing quote followed by "=".
bool WertZeileTeilen(const QString& zeile, QString& name, QString& daten) {
    name.clear();
    qsizetype i = 1;
    for (; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (c == u'\\' && i + 1 < zeile.size()) {
            name += zeile.at(++i);
            continue;
        }
        if (c == u'"')
            break;
        name += c;
    }
    if (i + 1 >= zeile.size() || zeile.at(i + 1) != u'=')
        return false;
    daten = zeile.mid(i + 2).trimmed();
    return true;
}

RegKnotenArt WertArt(const QString& daten) {
    if (daten.startsWith(u"hex:", Qt::CaseInsensitive) ||
        daten.startsWith(u"dword:", Qt::CaseInsensitive))
        return RegKnotenArt::Zahl;
    return RegKnotenArt::Zeichenfolge;
}

// The keys and named values of the text, in file order.
Gelesen ZeilenLesen(const QString& text) {
    Gelesen g;
    QString aktuell;
    bool fortsetzung = false;
    for (const QStringView roh : QStringView(text).split(u'\n')) {
        const QString zeile = roh.trimmed().toString();
        // Lines continuing a value belong to the line that began it.
        if (fortsetzung) {
            fortsetzung = zeile.endsWith(u'\\');
            continue;
        }
        if (zeile.isEmpty() || IstKopfzeile(zeile))
            continue;
        if (zeile.startsWith(u'[') && zeile.endsWith(u']')) {
            // Empty components (a leading, trailing or doubled "\") name no key of their own.
            aktuell = zeile.mid(1, zeile.size() - 2).split(u'\\', Qt::SkipEmptyParts).join(u'\\');
            if (!aktuell.isEmpty())
                g.schluessel.append(aktuell);
            continue;
        }
        fortsetzung = zeile.endsWith(u'\\');
        QString name;
        QString daten;
        if (zeile.startsWith(u'"') && !aktuell.isEmpty() && WertZeileTeilen(zeile, name, daten) &&
            !name.isEmpty())
            g.werte.append({aktuell, name, WertArt(daten)});
    }
    return g;
}

class Baum {
public:
    QList<RegKnoten> knoten;

    // Adds a key node, and first the nodes above it that are still missing (walked without
    // recursion: a path may have any number of components).
    void schluesselHinzufuegen(const QString& pfad) {
        QStringList fehlend;
        for (QString p = pfad; !p.isEmpty() && !m_vorhanden.contains(p);) {
            fehlend.prepend(p);
            p = OrdnerTeil(p);
        }
        for (const QString& p : std::as_const(fehlend)) {
            if (!p.contains(u'\\'))
                hinzufuegen({p, QString(), p, RegKnotenArt::Hive});
            else
                hinzufuegen({p, OrdnerTeil(p), NameTeil(p), RegKnotenArt::Schluessel});
        }
    }

    void wertHinzufuegen(const Wert& w) {
        hinzufuegen({w.schluessel + u'\\' + w.name, w.schluessel, w.name, w.art});
    }

private:
    // A node whose key is taken already is left out.
    void hinzufuegen(RegKnoten k) {
        if (m_vorhanden.contains(k.schluessel))
            return;
        m_vorhanden.insert(k.schluessel);
        knoten.append(std::move(k));
    }

    QSet<QString> m_vorhanden;
};

} // namespace

QList<RegKnoten> RegDateiKnoten(const QByteArray& bytes) {
    Gelesen g = ZeilenLesen(TextDekodieren(bytes).text);
    std::sort(g.schluessel.begin(), g.schluessel.end(), BinaerKleiner);
    std::sort(g.werte.begin(), g.werte.end(), [](const Wert& a, const Wert& b) {
        if (a.schluessel != b.schluessel)
            return BinaerKleiner(a.schluessel, b.schluessel);
        return BinaerKleiner(a.name, b.name);
    });
    Baum baum;
    for (const QString& pfad : std::as_const(g.schluessel))
        baum.schluesselHinzufuegen(pfad);
    for (const Wert& w : std::as_const(g.werte))
        baum.wertHinzufuegen(w);
    return baum.knoten;
}

QList<RegKnoten> RegDateiLesen(const QString& nativerPfad) {
    NativeDatei datei(nativerPfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return RegDateiKnoten(datei.readAll());
}
