#include "panes/archiv_ansicht.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "panes/archiv_tabelle.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/sortier_schluessel.h"
#include "panes/text_nummern.h"
#include "panes/text_vorrat.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The details columns of the archive pane ("Grösse", "Typ", "Letzte Änderung", "Attribute"),
// read from the archive's table when a row is shown: per member only the number of its type
// name is kept.
class ArchivSpalten : public SpaltenTexte {
public:
    explicit ArchivSpalten(ArchivTabelle tabelle) : m_tabelle(std::move(tabelle)) {}

    // The number a row passes: its member's index in the table, marked for a pseudo-folder
    // (which shows the time and attributes of its first member, no size and the folder type).
    static quint32 quelle(qsizetype index, bool ordner) {
        return quint32(index) | (ordner ? Ordner : 0);
    }
    void typSetzen(qsizetype index, const QString& typ) {
        if (m_typen.size() < m_tabelle.size())
            m_typen.resize(m_tabelle.size());
        m_typen[index] = m_typNamen.nummer(typ);
    }
    void ordnerTypSetzen(const QString& typ) { m_ordnerTyp = m_typNamen.nummer(typ); }

    int anzahl() const override { return 4; }
    QString text(quint32 quelle, int unter) const override {
        const bool ordner = quelle & Ordner;
        const qsizetype index = quelle & ~Ordner;
        const ArchiveEntry& a = m_tabelle.at(index);
        switch (unter) {
        case 0:
            return ordner ? QString() : KbText(std::max<qint64>(a.size, 0));
        case 1:
            return m_typNamen.text(ordner ? m_ordnerTyp : m_typen.value(index));
        case 2:
            return a.when;
        case 3:
            return a.attributes;
        default:
            return {};
        }
    }

private:
    static constexpr quint32 Ordner = 0x40000000u;
    ArchivTabelle m_tabelle; // shared with the open archive's
    QList<quint32> m_typen;  // numbers in m_typNamen, by member index
    quint32 m_ordnerTyp = 0;
    TextNummern m_typNamen;
};

const QString fensterSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster");
const QString allgemeinSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");

bool schalter(const QString& name) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, fensterSchluessel, name) == 1;
}

} // namespace

void ZipVerzeichnisLesen(FensterListe& liste, PaneState& pane, int paneNummer,
                         OffenesArchiv& archiv) {
    const ArchivTabelle& tabelle = archiv.tabelle;

    const bool symbole = schalter(QStringLiteral("SymboleAnzeigen"));
    const bool eigeneSymbole = !(symbole && schalter(QStringLiteral("PelionIcons")));
    const bool grosseOrdner = schalter(QStringLiteral("GrosseOrdner"));
    const bool kleineDateien = schalter(QStringLiteral("KleineDateien"));
    const int ordnung = SortierOrdnungKlemmen(RegLongLesen(
        HKEY_LOCAL_MACHINE, allgemeinSchluessel, QStringLiteral("Sortieren%1").arg(paneNummer)));
    const bool details = liste.stil() == StilDetails;
    const bool sortiert = ordnung != Unsortiert;
    DateiTypen typen(liste.symbolGroesse(), symbole, eigeneSymbole);

    // The prefix of item names: "\" + inner folder in small letters + "\" below the top level.
    QString vorn = QStringLiteral("\\");
    if (!archiv.innererOrdner.isEmpty())
        vorn += archiv.innererOrdner.toLower() + u'\\';

    const QList<InnererEintrag> inhalt = InnererOrdnerInhalt(tabelle, archiv.innererOrdner);
    const qsizetype anzahl = inhalt.size() + 1;

    // First only the names in proper case and what the order needs, in the order of the table;
    // the list items are made once the order is known, straight into their places.
    QList<SortierFelder> felder;
    felder.reserve(inhalt.size());
    // The date keys are shared by all entries with one time (most archives have few times).
    QHash<QString, QString> datumsSchluessel;
    qsizetype ordnerAnzahl = 0;
    for (const InnererEintrag& e : inhalt) {
        const ArchiveEntry& a = tabelle.at(e.index);
        SortierFelder& f = felder.emplace_back();
        f.anzeige = WortAnfaengeGross(e.name);
        f.groesse = e.ordner ? 0 : a.size;
        f.ordner = e.ordner;
        if (e.ordner)
            ++ordnerAnzahl;
        if (ordnung == NachDatum) {
            auto it = datumsSchluessel.constFind(a.when);
            if (it == datumsSchluessel.cend())
                it = datumsSchluessel.insert(a.when, ArchivDatumSchluessel(a.when));
            f.datumFeld = *it;
        }
        if (ordnung == NachAttribut)
            f.attribut = a.attributes;
    }

    // Folders come first in the table's order of their first member, then the members; each
    // group is sorted on its own.
    QList<qsizetype> reihenfolge;
    reihenfolge.reserve(inhalt.size());
    const auto gruppe = [&](qsizetype von, qsizetype bis) {
        if (!sortiert) {
            for (qsizetype i = von; i < bis; ++i)
                reihenfolge.append(i);
            return;
        }
        for (qsizetype i :
             NachSchluesselSortieren(felder.constData() + von, bis - von, ordnung, false))
            reihenfolge.append(von + i);
    };
    gruppe(0, ordnerAnzahl);
    gruppe(ordnerAnzahl, inhalt.size());

    ListenZeilen zeilen;
    EintragsNamen namen;
    namen.ordnerSetzen(vorn);
    QList<qint64> groessen;
    QList<int> indizes;
    zeilen.reserve(anzahl);
    namen.reserve(anzahl);
    groessen.reserve(anzahl);
    indizes.reserve(anzahl);
    zeilen.anhaengen(QStringLiteral("[..]"), zeilen.nummer(QStringLiteral("..")),
                     zeilen.nummer(SymbolEltern), ListenZeilen::OhneUnter);
    namen.append(QStringLiteral(".."));
    groessen.append(0);
    indizes.append(-1);
    const quint32 ordnerTag = zeilen.nummer(QStringLiteral(":"));
    const quint32 dateiTag = zeilen.nummer(QString());
    const quint32 ordnerSymbol = zeilen.nummer(SymbolOrdner);
    auto spalten = std::make_shared<ArchivSpalten>(tabelle);
    if (details)
        spalten->ordnerTypSetzen(typen.ordnerTyp());
    TextVorrat vorrat;
    for (qsizetype j : reihenfolge) {
        const InnererEintrag& e = inhalt.at(j);
        SortierFelder& f = felder[j];
        // Sorted in proper case, shown changed; kept in a block shared with the other names.
        QString text;
        if (e.ordner && grosseOrdner)
            text = vorrat.imBlock(f.anzeige.toUpper());
        else if (!e.ordner && kleineDateien)
            text = vorrat.imBlock(f.anzeige.toLower());
        else
            text = vorrat.imBlock(f.anzeige);
        const quint32 quelle =
            details ? ArchivSpalten::quelle(e.index, e.ordner) : ListenZeilen::OhneUnter;
        if (e.ordner) {
            zeilen.anhaengen(text, ordnerTag, ordnerSymbol, quelle);
        } else {
            const DateiTypen::Info info = typen.datei(QString(), e.name, f.anzeige, details);
            zeilen.anhaengen(text, dateiTag, zeilen.nummer(info.symbol), quelle);
            if (details)
                spalten->typSetzen(e.index, info.typ);
        }

        // ":" for a folder, the prefix, the shown name (kept once, shared with the row).
        namen.anhaengen(text, e.ordner);
        groessen.append(e.ordner ? 0 : tabelle.at(e.index).size);
        indizes.append(e.index);
    }
    if (details)
        zeilen.spaltenTexteSetzen(std::move(spalten));

    liste.setzeTag(QStringLiteral("zip"));
    liste.setzeSymbole(symbole ? typen.symbole() : QHash<QString, QIcon>());
    liste.zeilenSetzen(std::move(zeilen));
    pane.itemNames = std::move(namen);
    pane.itemSizes = std::move(groessen);
    archiv.itemEintrag = std::move(indizes);
}

QString ArchivTitelPfad(const PaneState& pane, const OffenesArchiv& archiv) {
    const QString& innen = archiv.innererOrdner;
    return innen.isEmpty() ? pane.archivePath : pane.archivePath + u'\\' + innen;
}

QString ArchivMitgliedPfad(const OffenesArchiv& archiv, int item) {
    const int index = archiv.itemEintrag.value(item, -1);
    if (index < 0 || index >= archiv.tabelle.size())
        return {};
    const QString& pfad = archiv.tabelle.at(index).path;
    // A folder's entry is the first member under it: its path goes deeper than the inner folder.
    const QString& innen = archiv.innererOrdner;
    const qsizetype tiefe = innen.isEmpty() ? 0 : innen.count(u'\\') + 1;
    return pfad.count(u'\\') == tiefe ? pfad : QString();
}

QString ArchivItemZeit(const OffenesArchiv& archiv, int item) {
    const int index = archiv.itemEintrag.value(item, -1);
    return index >= 0 && index < archiv.tabelle.size() ? archiv.tabelle.at(index).when : QString();
}
