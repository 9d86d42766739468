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

// The drive of a path must be mapped, present and readable at its root.
int laufwerkPruefen(QChar buchstabe) {
    const Status s = LaufwerkPruefen(buchstabe);
    if (!s.ok())
        return s.fehler;
    VerzeichnisSuche wurzel(QString(buchstabe.toLower()) + QStringLiteral(":\\*"), SucheNurNamen);
    return wurzel.status().ok() ? KeinFehler : FehlerDatentraegerNichtBereit;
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
    // The folder as the program writes it, in the real case of every name. Blanks are part of
    // names here, so the path is taken as given.
    QString eingabe = pfad;
    if (eingabe.startsWith(u'/')) {
        const Ergebnis<QString> w = WindowsPfad(eingabe);
        if (!w.ok())
            return w.fehler;
        eingabe = w.wert;
    }
    const QChar buchstabe = PfadLaufwerk(eingabe);
    if (buchstabe.isNull())
        return FehlerDateinameFalsch;
    if (const int f = laufwerkPruefen(buchstabe))
        return f;
    const Ergebnis<QString> nativ = NativerPfad(eingabe);
    if (!nativ.ok())
        return nativ.fehler;
    const Ergebnis<QString> windows = WindowsPfad(nativ.wert);
    if (!windows.ok())
        return windows.fehler;
    const QString ordner = PfadMitBackslash(windows.wert); // "c:\texte\"
    const QString nativerOrdner = nativ.wert;

    const Anzeige anzeige = anzeigeLesen(paneNummer);
    PaneFilter filter;
    const bool filterAktiv =
        FilterPruefen(QStringLiteral("AktuellerFilter%1").arg(paneNummer), filter);
    const bool details = liste.stil() == StilDetails;
    const int ordnung = anzeige.ordnung;
    const bool sortiert = ordnung != Unsortiert;
    const bool wurzel = ordner.endsWith(QStringLiteral(":\\"));

    DateiTypen typen(liste.symbolGroesse(), anzeige.symbole, anzeige.eigeneSymbole);

    // Which patterns let a file in, and which keep it out.
    bool keineDateien = false;
    QList<Maske> einschliessen;
    QList<Maske> ausschliessen;
    for (const QString& m : std::as_const(filter.ausschliessen)) {
        if (m == u"*.*")
            keineDateien = true;
        else if (filterAktiv && !filter.ausschliessen.constFirst().isEmpty() && !m.isEmpty())
            ausschliessen.append(Maske(m));
    }
    for (const QString& m : std::as_const(filter.einschliessen))
        if (!m.isEmpty()) // an empty pattern names no file
            einschliessen.append(Maske(m));
    const bool alleDateien = einschliessen.size() == 1 && einschliessen.constFirst().passtAlles();

    TextVorrat vorrat;
    Teilliste ordnerTeil;
    // Files per include pattern: without sorting they come pattern by pattern.
    QList<Teilliste> dateiGruppen(std::max<qsizetype>(1, einschliessen.size()));

    // One pass over the folder gives both the folders and the files.
    VerzeichnisSuche suche(nativerOrdner + QStringLiteral("/*"));
    if (!suche.status().ok())
        return suche.status().fehler;
    VerzeichnisEintrag e;
    while (suche.naechster(e)) {
        const bool istOrdner = e.istOrdner();
        int gruppe = 0;
        if (!istOrdner) {
            if (keineDateien)
                continue;
            if (!alleDateien) {
                gruppe = -1;
                for (int i = 0; i < einschliessen.size(); ++i) {
                    if (einschliessen.at(i).passt(e.name)) {
                        gruppe = i; // the first pattern that names it; listed once
                        break;
                    }
                }
                if (gruppe < 0)
                    continue;
            }
            if (filterAktiv) {
                if (std::any_of(ausschliessen.cbegin(), ausschliessen.cend(),
                                [&](const Maske& m) { return m.passt(e.name); }))
                    continue;
                if (filter.minimal > 0 && e.groesse < filter.minimal)
                    continue;
                if (filter.maximal > 0 && e.groesse > filter.maximal)
                    continue;
                if (!attributeErlaubt(e.attribute, filter))
                    continue;
                if (!filter.enthaeltText.isEmpty() &&
                    !InhaltEnthaelt(nativerOrdner + u'/' + NameFuerNativ(e.name),
                                    filter.enthaeltText, filter.grossKlein))
                    continue;
            }
        }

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
            const DateiTypen::Info info = typen.datei(nativerOrdner, e.name, f.anzeige, details);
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
        return suche.status().fehler;

    Teilliste dateiTeil = std::move(dateiGruppen.first());
    for (qsizetype g = 1; g < dateiGruppen.size(); ++g)
        dateiTeil.anhaengen(std::move(dateiGruppen[g]));
    dateiGruppen.clear();

    // Build the new contents aside; nothing of the pane changes before it is complete.
    const qsizetype gesamt =
        ordnerTeil.eintraege.size() + dateiTeil.eintraege.size() + (wurzel ? 0 : 1);
    QList<ListenEintrag> eintraege;
    QStringList namen;
    QList<qint64> groessen;
    eintraege.reserve(gesamt);
    namen.reserve(gesamt);
    groessen.reserve(gesamt);
    if (!wurzel) {
        eintraege.append({QStringLiteral("[..]"), QStringLiteral(".."), SymbolEltern, {}});
        namen.append(QStringLiteral(".."));
        groessen.append(0);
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
            eintraege.append(std::move(li));
            namen.append(std::move(teil.pfade[j]));
            groessen.append(teil.groessen.at(j));
        }
        teil = {};
    };
    uebernehmen(ordnerTeil, anzeige.grosseOrdner, false);
    uebernehmen(dateiTeil, false, anzeige.kleineDateien);

    // Swap in.
    liste.setzeTag({});
    liste.setzeSymbole(anzeige.symbole ? typen.symbole() : QHash<QString, QIcon>());
    liste.eintraegeSetzen(std::move(eintraege));
    pane.itemNames = std::move(namen);
    pane.itemSizes = std::move(groessen);
    pane.inArchive = false;
    pane.archivePath.clear();
    pane.path = wurzel ? ordner : ordner.chopped(1);
    liste.ordnerGelesenMelden(pane.path);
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
