#include "panes/archiv_ansicht.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "panes/archiv_tabelle.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/sortier_schluessel.h"
#include "panes/text_vorrat.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

const QString fensterSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster");
const QString allgemeinSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");

bool schalter(const QString& name) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, fensterSchluessel, name) == 1;
}

} // namespace

void ZipVerzeichnisLesen(FensterListe& liste, PaneState& pane, int paneNummer) {
    OffenesArchiv& archiv = AktuellesArchiv();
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

    QList<ListenEintrag> eintraege;
    EintragsNamen namen;
    namen.ordnerSetzen(vorn);
    QList<qint64> groessen;
    QList<int> indizes;
    eintraege.reserve(anzahl);
    namen.reserve(anzahl);
    groessen.reserve(anzahl);
    indizes.reserve(anzahl);
    eintraege.append({QStringLiteral("[..]"), QStringLiteral(".."), SymbolEltern, {}});
    namen.append(QStringLiteral(".."));
    groessen.append(0);
    indizes.append(-1);
    const QString ordnerTag = QStringLiteral(":");
    TextVorrat vorrat;
    for (qsizetype j : reihenfolge) {
        const InnererEintrag& e = inhalt.at(j);
        const ArchiveEntry& a = tabelle.at(e.index);
        SortierFelder& f = felder[j];
        ListenEintrag& li = eintraege.emplace_back();
        if (e.ordner) {
            li.tag = ordnerTag;
            li.symbol = SymbolOrdner;
            if (details)
                li.unter = vorrat.unter(QString(), typen.ordnerTyp(), a.when, a.attributes);
        } else {
            DateiTypen::Info info = typen.datei(QString(), e.name, f.anzeige, details);
            li.symbol = std::move(info.symbol);
            if (details)
                li.unter = vorrat.unter(vorrat.kb(a.size), info.typ, a.when, a.attributes);
        }
        // Sorted in proper case, shown changed; kept in a block shared with the other names.
        if (e.ordner && grosseOrdner)
            li.text = vorrat.imBlock(f.anzeige.toUpper());
        else if (!e.ordner && kleineDateien)
            li.text = vorrat.imBlock(f.anzeige.toLower());
        else
            li.text = vorrat.imBlock(std::exchange(f.anzeige, {}));

        // ":" for a folder, the prefix, the shown name (kept once, shared with the row).
        namen.anhaengen(li.text, e.ordner);
        groessen.append(e.ordner ? 0 : a.size);
        indizes.append(e.index);
    }

    liste.setzeTag(QStringLiteral("zip"));
    liste.setzeSymbole(symbole ? typen.symbole() : QHash<QString, QIcon>());
    liste.eintraegeSetzen(std::move(eintraege));
    pane.itemNames = std::move(namen);
    pane.itemSizes = std::move(groessen);
    archiv.itemEintrag = std::move(indizes);
}

QString ArchivTitelPfad(const PaneState& pane) {
    const QString& innen = AktuellesArchiv().innererOrdner;
    return innen.isEmpty() ? pane.archivePath : pane.archivePath + u'\\' + innen;
}

QString ArchivMitgliedPfad(int item) {
    const OffenesArchiv& archiv = AktuellesArchiv();
    const int index = archiv.itemEintrag.value(item, -1);
    if (index < 0 || index >= archiv.tabelle.size())
        return {};
    const QString& pfad = archiv.tabelle.at(index).path;
    // A folder's entry is the first member under it: its path goes deeper than the inner folder.
    const QString& innen = archiv.innererOrdner;
    const qsizetype tiefe = innen.isEmpty() ? 0 : innen.count(u'\\') + 1;
    return pfad.count(u'\\') == tiefe ? pfad : QString();
}

QString ArchivItemZeit(int item) {
    const OffenesArchiv& archiv = AktuellesArchiv();
    const int index = archiv.itemEintrag.value(item, -1);
    return index >= 0 && index < archiv.tabelle.size() ? archiv.tabelle.at(index).when : QString();
}
