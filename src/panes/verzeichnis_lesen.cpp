#include "panes/verzeichnis_lesen.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/inhalt_pruefen.h"
#include "panes/laufwerk_fehler.h"
#include "panes/sortier_schluessel.h"
#include "platform/laufwerke.h"
#include "platform/maske.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

const QString fensterSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster");
const QString allgemeinSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");

bool schalter(const QString& key, const QString& name) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, key, name) == 1;
}

// Splits a pattern text at ";" without trimming the parts (a blank after ";" belongs to the
// next pattern, so "*.txt; *.doc" finds no .doc file).
QStringList musterTrennen(const QString& text) {
    return text.split(u';');
}

// The settings a listing reads once.
struct Anzeige {
    bool symbole = false;
    bool eigeneSymbole = true;
    bool grosseOrdner = false;
    bool kleineDateien = false;
    int ordnung = NachName;
};

Anzeige anzeigeLesen(int paneNummer) {
    Anzeige a;
    a.symbole = schalter(fensterSchluessel, QStringLiteral("SymboleAnzeigen"));
    a.eigeneSymbole = !(a.symbole && schalter(fensterSchluessel, QStringLiteral("PelionIcons")));
    a.grosseOrdner = schalter(fensterSchluessel, QStringLiteral("GrosseOrdner"));
    a.kleineDateien = schalter(fensterSchluessel, QStringLiteral("KleineDateien"));
    a.ordnung = SortierOrdnungKlemmen(RegLongLesen(HKEY_LOCAL_MACHINE, allgemeinSchluessel,
                                                   QStringLiteral("Sortieren%1").arg(paneNummer)));
    return a;
}

// Texts that many entries share (sizes, dates, attributes) are made once and shared, which
// saves time and memory in large folders.
class TextVorrat {
public:
    const QString& kb(qint64 groesse) {
        // The KB text depends only on the size in halves of a KB and on whether the size is an
        // exact half (the rounding of a half goes to the even number).
        const qint64 g = std::max<qint64>(groesse, 0);
        const qint64 schluessel = (g / 512) * 2 + (g % 512 != 0 ? 1 : 0);
        auto it = m_kb.constFind(schluessel);
        if (it == m_kb.cend())
            it = m_kb.insert(schluessel, KbText(g));
        return *it;
    }
    const QString& attribut(quint32 bits) {
        const quint32 schluessel = bits & (AttrNurLesen | AttrVersteckt | AttrSystem | AttrArchiv);
        auto it = m_attr.constFind(schluessel);
        if (it == m_attr.cend())
            it = m_attr.insert(schluessel, AttributText(schluessel));
        return *it;
    }
    // Display and sort text of a time; both go by the minute.
    const std::pair<QString, QString>& datum(const QDateTime& zeit) {
        qint64 minute = std::numeric_limits<qint64>::min();
        if (zeit.isValid()) {
            const qint64 s = zeit.toSecsSinceEpoch();
            minute = s / 60 - (s % 60 < 0 ? 1 : 0);
        }
        auto it = m_datum.constFind(minute);
        if (it == m_datum.cend())
            it = m_datum.insert(minute, {DatumText(zeit), DatumSortierFeld(zeit)});
        return *it;
    }

private:
    QHash<qint64, QString> m_kb;
    QHash<quint32, QString> m_attr;
    QHash<qint64, std::pair<QString, QString>> m_datum;
};

// Entries on their way into the list, kept as parallel arrays.
struct Teilliste {
    QList<ListenEintrag> eintraege;
    QStringList pfade; // itemNames entries
    QList<qint64> groessen;
    QList<SortierFelder> felder; // only when sorted

    void anhaengen(Teilliste&& andere) {
        eintraege.append(std::move(andere.eintraege));
        pfade.append(std::move(andere.pfade));
        groessen.append(std::move(andere.groessen));
        felder.append(std::move(andere.felder));
    }
};

// The path of an entry: folder (with trailing "\") + real name, ":" in front for a folder.
QString eintragsPfad(const QString& ordner, const QString& name, bool istOrdner) {
    QString pfad;
    pfad.reserve(ordner.size() + name.size() + 1);
    if (istOrdner)
        pfad += u':';
    pfad += ordner;
    pfad += name;
    return pfad;
}

bool attributeErlaubt(quint32 bits, const PaneFilter& f) {
    const quint32 b = bits & (AttrNurLesen | AttrVersteckt | AttrSystem | AttrArchiv);
    if (b == 0 && !f.keine)
        return false;
    if ((b & AttrNurLesen) && !f.nurLesen)
        return false;
    if ((b & AttrVersteckt) && !f.versteckt)
        return false;
    if ((b & AttrSystem) && !f.system)
        return false;
    if ((b & AttrArchiv) && !f.archiv)
        return false;
    return true;
}

// The drive of a resolved folder must be present and readable at its root: a drive whose
// root cannot be listed counts as not ready, even when the folder below it could be.
int laufwerkPruefen(QChar buchstabe) {
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
    if (!lw.ok())
        return FehlerDatentraegerNichtBereit;
    const VerzeichnisSuche wurzel =
        VerzeichnisSuche::ImNativenOrdner(lw.wert.ordner, QStringLiteral("*"), SucheNurNamen);
    return wurzel.status().ok() ? KeinFehler : FehlerDatentraegerNichtBereit;
}

// Which files a pane's filter lets into the listing. Folders are never filtered.
class DateiAuswahl {
public:
    DateiAuswahl(const PaneFilter& filter, bool filterAktiv, const QString& nativerOrdner)
        : m_filter(filter), m_aktiv(filterAktiv), m_nativerOrdner(nativerOrdner) {
        for (const QString& m : std::as_const(filter.ausschliessen)) {
            if (m == u"*.*")
                m_keineDateien = true;
            else if (filterAktiv && !filter.ausschliessen.constFirst().isEmpty() && !m.isEmpty())
                m_ausschliessen.append(Maske(m));
        }
        for (const QString& m : std::as_const(filter.einschliessen))
            if (!m.isEmpty()) // an empty pattern names no file
                m_einschliessen.append(Maske(m));
        m_alle = m_einschliessen.size() == 1 && m_einschliessen.constFirst().passtAlles();
    }

    // How many groups the files come in: without sorting they are listed pattern by pattern.
    qsizetype gruppen() const { return std::max<qsizetype>(1, m_einschliessen.size()); }

    // The group of a file (the first include pattern that names it), or -1 when it stays out.
    int gruppe(const VerzeichnisEintrag& e) const {
        if (m_keineDateien)
            return -1;
        int gruppe = 0;
        if (!m_alle) {
            const auto it = std::find_if(m_einschliessen.cbegin(), m_einschliessen.cend(),
                                         [&](const Maske& m) { return m.passt(e.name); });
            if (it == m_einschliessen.cend())
                return -1;
            gruppe = int(it - m_einschliessen.cbegin());
        }
        return !m_aktiv || filterLaesstZu(e) ? gruppe : -1;
    }

private:
    bool filterLaesstZu(const VerzeichnisEintrag& e) const {
        if (std::any_of(m_ausschliessen.cbegin(), m_ausschliessen.cend(),
                        [&](const Maske& m) { return m.passt(e.name); }))
            return false;
        if (m_filter.minimal > 0 && e.groesse < m_filter.minimal)
            return false;
        if (m_filter.maximal > 0 && e.groesse > m_filter.maximal)
            return false;
        if (!attributeErlaubt(e.attribute, m_filter))
            return false;
        return m_filter.enthaeltText.isEmpty() ||
               InhaltEnthaelt(m_nativerOrdner + u'/' + NameFuerNativ(e.name), m_filter.enthaeltText,
                              m_filter.grossKlein);
    }

    const PaneFilter& m_filter;
    bool m_aktiv;
    const QString& m_nativerOrdner;
    bool m_keineDateien = false;
    bool m_alle = false;
    QList<Maske> m_einschliessen;
    QList<Maske> m_ausschliessen;
};

// A folder's listing on its way into the pane: folders and files apart, each in the order read.
struct Gelesen {
    Teilliste ordner;
    Teilliste dateien;
};

// Reads the folder once, for both its folders and the files the selection lets in, and makes each
// entry's list item with the texts the style shows.
Ergebnis<Gelesen> eintraegeLesen(const AufgeloesterPfad& ort, const DateiAuswahl& auswahl,
                                 const Anzeige& anzeige, bool details, DateiTypen& typen) {
    const QString ordner = PfadMitBackslash(ort.anzeige); // "c:\texte\"
    const int ordnung = anzeige.ordnung;
    const bool sortiert = ordnung != Unsortiert;
    TextVorrat vorrat;
    Teilliste ordnerTeil;
    QList<Teilliste> dateiGruppen(auswahl.gruppen());

    VerzeichnisSuche suche = VerzeichnisSuche::ImNativenOrdner(ort.nativ, QStringLiteral("*"));
    if (!suche.status().ok())
        return Status(suche.status());
    VerzeichnisEintrag e;
    while (suche.naechster(e)) {
        const bool istOrdner = e.istOrdner();
        const int gruppe = istOrdner ? 0 : auswahl.gruppe(e);
        if (gruppe < 0)
            continue;

        Teilliste& ziel = istOrdner ? ordnerTeil : dateiGruppen[gruppe];
        SortierFelder f;
        f.anzeige = WortAnfaengeGross(e.name);
        f.groesse = istOrdner ? 0 : e.groesse;
        f.ordner = istOrdner;
        if (details || ordnung == NachDatum) {
            const auto& d = vorrat.datum(e.geschrieben);
            if (details)
                f.datum = d.first;
            f.datumFeld = d.second;
        }
        if (details || ordnung == NachAttribut)
            f.attribut = vorrat.attribut(e.attribute);

        ListenEintrag li;
        li.text = f.anzeige;
        if (istOrdner) {
            li.tag = QStringLiteral(":");
            li.symbol = SymbolOrdner;
            if (details)
                li.unter = {QString(), typen.ordnerTyp(), f.datum, f.attribut};
        } else {
            const DateiTypen::Info info = typen.datei(ort.nativ, e.name, f.anzeige, details);
            li.symbol = info.symbol;
            if (details)
                li.unter = {vorrat.kb(e.groesse), info.typ, f.datum, f.attribut};
        }
        ziel.eintraege.append(std::move(li));
        ziel.pfade.append(eintragsPfad(ordner, e.name, istOrdner));
        ziel.groessen.append(f.groesse);
        if (sortiert)
            ziel.felder.append(std::move(f));
    }
    if (!suche.status().ok())
        return Status(suche.status());

    Gelesen gelesen;
    gelesen.ordner = std::move(ordnerTeil);
    gelesen.dateien = std::move(dateiGruppen.first());
    for (qsizetype g = 1; g < dateiGruppen.size(); ++g)
        gelesen.dateien.anhaengen(std::move(dateiGruppen[g]));
    return gelesen;
}

// The pane's new contents, built aside: "[..]" (not on a root), the folders, then the files,
// each part sorted and shown in the case the settings ask for.
struct NeuerInhalt {
    QList<ListenEintrag> eintraege;
    QStringList namen;
    QList<qint64> groessen;
};

NeuerInhalt zusammenstellen(Gelesen& gelesen, const Anzeige& anzeige, bool details, bool wurzel) {
    const int ordnung = anzeige.ordnung;
    const bool sortiert = ordnung != Unsortiert;
    const qsizetype gesamt =
        gelesen.ordner.eintraege.size() + gelesen.dateien.eintraege.size() + (wurzel ? 0 : 1);
    NeuerInhalt neu;
    neu.eintraege.reserve(gesamt);
    neu.namen.reserve(gesamt);
    neu.groessen.reserve(gesamt);
    if (!wurzel) {
        neu.eintraege.append({QStringLiteral("[..]"), QStringLiteral(".."), SymbolEltern, {}});
        neu.namen.append(QStringLiteral(".."));
        neu.groessen.append(0);
    }
    const auto uebernehmen = [&](Teilliste& teil, bool grossSchreiben, bool kleinSchreiben) {
        const qsizetype n = teil.eintraege.size();
        QList<qsizetype> reihenfolge;
        if (sortiert) {
            reihenfolge = NachSchluesselSortieren(teil.felder, ordnung, details);
            teil.felder.clear();
        }
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype j = sortiert ? reihenfolge.at(i) : i;
            ListenEintrag& li = teil.eintraege[j];
            // Shown changed, sorted in proper case.
            if (grossSchreiben)
                li.text = li.text.toUpper();
            else if (kleinSchreiben)
                li.text = li.text.toLower();
            neu.eintraege.append(std::move(li));
            neu.namen.append(std::move(teil.pfade[j]));
            neu.groessen.append(teil.groessen.at(j));
        }
        teil = {};
    };
    uebernehmen(gelesen.ordner, anzeige.grosseOrdner, false);
    uebernehmen(gelesen.dateien, false, anzeige.kleineDateien);
    return neu;
}

// Swaps the new contents into the list and the pane in one go.
void einsetzen(NeuerInhalt&& neu, const QString& anzeigePfad, const QHash<QString, QIcon>& symbole,
               FensterListe& liste, PaneState& pane) {
    liste.setzeTag({});
    liste.setzeSymbole(symbole);
    liste.eintraegeSetzen(std::move(neu.eintraege));
    pane.itemNames = std::move(neu.namen);
    pane.itemSizes = std::move(neu.groessen);
    pane.inArchive = false;
    pane.archivePath.clear();
    pane.path = anzeigePfad;
    liste.ordnerGelesenMelden(pane.path);
}

} // namespace

bool FilterPruefen(const QString& schluesselName, PaneFilter& f) {
    const QString key = SettingsRoot + QStringLiteral("\\Filter\\") + schluesselName;
    const auto zahl = [&](const QString& name) {
        return RegLongLesen(HKEY_LOCAL_MACHINE, key, name);
    };
    const auto text = [&](const QString& name) {
        return RegStringLesen(HKEY_LOCAL_MACHINE, key, name).trimmed();
    };
    const auto erlaubt = [&](const QString& name) {
        return !RegWertExistiert(HKEY_LOCAL_MACHINE, key, name) || zahl(name) == 1;
    };

    f = PaneFilter{};
    const QString ein = text(QStringLiteral("EinSchliessen"));
    f.einschliessen =
        (ein.isEmpty() || ein == u"*.*") ? QStringList{QStringLiteral("*.*")} : musterTrennen(ein);
    const QString aus = text(QStringLiteral("AusSchliessen"));
    f.ausschliessen = aus.isEmpty() ? QStringList{QString()} : musterTrennen(aus);
    f.keine = erlaubt(QStringLiteral("Keine"));
    f.nurLesen = erlaubt(QStringLiteral("NurLesen"));
    f.versteckt = erlaubt(QStringLiteral("Versteckt"));
    f.system = erlaubt(QStringLiteral("System"));
    f.archiv = erlaubt(QStringLiteral("Archiv"));
    f.grossKlein = zahl(QStringLiteral("GroßKleinschreibung")) == 1;
    f.enthaeltText = RegStringLesen(HKEY_LOCAL_MACHINE, key, QStringLiteral("EnthältText"));
    f.minimal = zahl(QStringLiteral("Minimal"));
    f.maximal = zahl(QStringLiteral("Maximal"));
    f.name = text(QStringLiteral("Filter"));

    if (f.name == u"Kein Filter")
        return false;
    return f.minimal != 0 || f.maximal != 0 || !f.keine || !f.nurLesen || !f.versteckt ||
           !f.system || !f.archiv || !f.enthaeltText.isEmpty() ||
           f.einschliessen.constFirst() != u"*.*" || !f.ausschliessen.constFirst().isEmpty();
}

bool IstLaufwerksFehler(int fehler) {
    return fehler == FehlerDatentraegerNichtBereit || fehler == FehlerGeraetNichtVerfuegbar ||
           fehler == FehlerDateinameFalsch;
}

int VerzeichnisLesen(const QString& pfad, FensterListe& liste, PaneState& pane, int paneNummer) {
    // Blanks are part of names here, so the path is taken as given.
    const Ergebnis<AufgeloesterPfad> ort = PfadAufloesen(pfad);
    if (!ort.ok())
        return ort.fehler;
    if (const int f = laufwerkPruefen(ort.wert.laufwerk))
        return f;

    const Anzeige anzeige = anzeigeLesen(paneNummer);
    PaneFilter filter;
    const bool filterAktiv =
        FilterPruefen(QStringLiteral("AktuellerFilter%1").arg(paneNummer), filter);
    const DateiAuswahl auswahl(filter, filterAktiv, ort.wert.nativ);
    const bool details = liste.stil() == StilDetails;
    DateiTypen typen(liste.symbolGroesse(), anzeige.symbole, anzeige.eigeneSymbole);

    Ergebnis<Gelesen> gelesen = eintraegeLesen(ort.wert, auswahl, anzeige, details, typen);
    if (!gelesen.ok())
        return gelesen.fehler;
    const bool wurzel = ort.wert.anzeige.endsWith(QStringLiteral(":\\"));
    einsetzen(zusammenstellen(gelesen.wert, anzeige, details, wurzel), ort.wert.anzeige,
              anzeige.symbole ? typen.symbole() : QHash<QString, QIcon>(), liste, pane);
    return KeinFehler;
}

int VerzeichnisLesenMitLaufwerksPruefung(const QString& pfad, FensterListe& liste, PaneState& pane,
                                         int paneNummer, QWidget* dialogEltern) {
    QString versuch = pfad;
    int fehler = VerzeichnisLesen(versuch, liste, pane, paneNummer);
    while (fehler != KeinFehler) {
        QChar laufwerk = PfadLaufwerk(versuch);
        if (laufwerk.isNull())
            laufwerk = PfadLaufwerk(pane.path);
        if (IstLaufwerksFehler(fehler)) {
            const std::optional<QString> antwort =
                LaufwerkFehlerZeigen(QString(laufwerk) + u':', dialogEltern);
            if (!antwort)
                return fehler;
            QChar neu = antwort->isEmpty() ? PfadLaufwerk(pane.path) : antwort->at(0);
            if (neu.isNull())
                neu = laufwerk;
            if (neu.isNull())
                return fehler;
            versuch = QString(neu.toLower()) + QStringLiteral(":\\");
        } else if (FehlerMelden(fehler, laufwerk, dialogEltern) != MeldungAntwort::Wiederholen) {
            return fehler;
        }
        fehler = VerzeichnisLesen(versuch, liste, pane, paneNummer);
    }
    return KeinFehler;
}
