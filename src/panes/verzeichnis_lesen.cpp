#include "panes/verzeichnis_lesen.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "panes/datei_auswahl.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "common/inhalt_suche.h"
#include "panes/laufwerk_fehler.h"
#include "panes/sortier_schluessel.h"
#include "panes/text_vorrat.h"
#include "platform/laufwerke.h"
#include "platform/maske.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QHash>

#include <algorithm>
#include <vector>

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

// The name at the end of an item path as a text of its own that shares the path's storage: a row
// whose text is the real name keeps no second copy of it.
QString nameAmEnde(const QString& pfad, qsizetype laenge) {
    QString::DataPointer teil = pfad.data_ptr();
    teil.ptr += pfad.size() - laenge;
    teil.size = laenge;
    return QString(std::move(teil));
}

// A folder's listing on its way into the pane: one row per entry in the order read, the parent
// entry "[..]" first (not on a root), with parallel arrays. Per entry only the row, its path and
// its size are kept; the rows are put in order in place, so a large folder is never held twice.
struct Gelesen {
    QList<ListenEintrag> eintraege;
    QStringList namen; // itemNames entries: ":" + path for a folder, the path of a file, ".."
    QList<qint64> groessen;
    // What a row does not show but its order needs: the date sort field (date order), the attribute
    // text (attribute order outside the details style); else empty.
    QStringList sortierTexte;
    QList<qsizetype> ordner;              // rows of the folders, in the order read
    QList<QList<qsizetype>> dateiGruppen; // rows of the files, per include pattern
};

// Reads the folder once, for both its folders and the files the selection lets in, and makes each
// entry's list item with the texts the style shows (shared with the other rows that show them).
Ergebnis<Gelesen> eintraegeLesen(const AufgeloesterPfad& ort, const DateiAuswahl& auswahl,
                                 const Anzeige& anzeige, bool details, bool wurzel,
                                 DateiTypen& typen) {
    const QString ordner = PfadMitBackslash(ort.anzeige); // "c:\texte\"
    const int ordnung = anzeige.ordnung;
    const bool datumNoetig = ordnung == NachDatum;
    const bool attributNoetig = ordnung == NachAttribut && !details;
    TextVorrat vorrat;
    Gelesen g;
    g.dateiGruppen.resize(auswahl.gruppen());
    if (!wurzel) {
        g.eintraege.append({QStringLiteral("[..]"), QStringLiteral(".."), SymbolEltern, {}});
        g.namen.append(QStringLiteral(".."));
        g.groessen.append(0);
        if (datumNoetig || attributNoetig)
            g.sortierTexte.append(QString());
    }

    VerzeichnisSuche suche = VerzeichnisSuche::ImNativenOrdner(ort.nativ, QStringLiteral("*"));
    if (!suche.status().ok())
        return Status(suche.status());
    const QString ordnerTag = QStringLiteral(":");
    VerzeichnisEintrag e;
    while (suche.naechster(e)) {
        const bool istOrdner = e.istOrdner();
        const int gruppe = istOrdner ? 0 : auswahl.gruppe(e);
        if (gruppe < 0)
            continue;
        (istOrdner ? g.ordner : g.dateiGruppen[gruppe]).append(g.eintraege.size());

        const QString& pfad = g.namen.emplace_back(eintragsPfad(ordner, e.name, istOrdner));
        ListenEintrag& li = g.eintraege.emplace_back();
        li.text = WortAnfaengeGross(e.name);
        if (li.text == e.name)
            li.text = nameAmEnde(pfad, e.name.size());
        g.groessen.append(istOrdner ? 0 : e.groesse);

        QString datum, attribut;
        if (details || datumNoetig) {
            const auto& d = vorrat.datum(e.geschrieben);
            datum = d.first;
            if (datumNoetig)
                g.sortierTexte.append(d.second);
        }
        if (details || attributNoetig) {
            attribut = vorrat.attribut(e.attribute);
            if (attributNoetig)
                g.sortierTexte.append(attribut);
        }
        if (istOrdner) {
            li.tag = ordnerTag;
            li.symbol = SymbolOrdner;
            if (details)
                li.unter = vorrat.unter(QString(), typen.ordnerTyp(), datum, attribut);
        } else {
            const DateiTypen::Info info = typen.datei(ort.nativ, e.name, li.text, details);
            li.symbol = info.symbol;
            if (details)
                li.unter = vorrat.unter(vorrat.kb(e.groesse), info.typ, datum, attribut);
        }
    }
    if (!suche.status().ok())
        return Status(suche.status());
    return g;
}

// The sort fields of row i, shown from what the row keeps when the sort asks for them.
SortierAnsicht sortierFelder(const Gelesen& g, qsizetype i, int ordnung, bool details) {
    const ListenEintrag& li = g.eintraege.at(i);
    SortierAnsicht f;
    f.anzeige = li.text;
    f.groesse = g.groessen.at(i);
    f.ordner = li.tag.startsWith(u':');
    if (details && li.unter.size() > 3) {
        f.datum = li.unter.at(2);
        f.attribut = li.unter.at(3);
    }
    if (ordnung == NachDatum)
        f.datumFeld = g.sortierTexte.at(i);
    else if (ordnung == NachAttribut && !details)
        f.attribut = g.sortierTexte.at(i);
    return f;
}

// The rows in the order shown: the parent entry, the folders, then the files; folders and files
// each sorted (unsorted files come pattern by pattern, each in the order read).
QList<qsizetype> reihenfolgeBestimmen(Gelesen& g, int ordnung, bool details, bool wurzel) {
    QList<qsizetype> reihenfolge;
    reihenfolge.reserve(g.eintraege.size());
    if (!wurzel)
        reihenfolge.append(0);
    const FelderQuelle quelle = [&](qsizetype i) { return sortierFelder(g, i, ordnung, details); };
    const auto teil = [&](QList<qsizetype>&& zeilen) {
        if (ordnung == Unsortiert)
            reihenfolge.append(zeilen);
        else
            reihenfolge.append(NachSchluesselSortieren(zeilen, quelle, ordnung, details));
        zeilen = {};
    };
    teil(std::move(g.ordner));
    QList<qsizetype> dateien = std::move(g.dateiGruppen.first());
    for (qsizetype i = 1; i < g.dateiGruppen.size(); ++i)
        dateien.append(g.dateiGruppen.at(i));
    g.dateiGruppen = {};
    teil(std::move(dateien));
    g.sortierTexte = {};
    return reihenfolge;
}

// Puts row von[i] at place i, for every i, without a second copy of the rows: each row moves along
// its cycle of the permutation. tauschen(a, b) swaps rows a and b in every array.
template <typename Tauschen> void umordnen(const QList<qsizetype>& von, Tauschen tauschen) {
    std::vector<bool> fertig(size_t(von.size()));
    for (qsizetype i = 0; i < von.size(); ++i) {
        for (qsizetype j = i; !fertig[size_t(j)];) {
            fertig[size_t(j)] = true;
            const qsizetype k = von.at(j);
            if (k == i)
                break;
            tauschen(j, k);
            j = k;
        }
    }
}

// Puts the rows in the order shown and changes the case of the shown names as the settings ask.
void ordnen(Gelesen& g, const Anzeige& anzeige, bool details, bool wurzel) {
    {
        const QList<qsizetype> von = reihenfolgeBestimmen(g, anzeige.ordnung, details, wurzel);
        ListenEintrag* zeilen = g.eintraege.data();
        QString* namen = g.namen.data();
        qint64* groessen = g.groessen.data();
        umordnen(von, [&](qsizetype a, qsizetype b) {
            std::swap(zeilen[a], zeilen[b]);
            std::swap(namen[a], namen[b]);
            std::swap(groessen[a], groessen[b]);
        });
    }
    if (!anzeige.grosseOrdner && !anzeige.kleineDateien)
        return;
    // Sorted in proper case, shown changed.
    for (ListenEintrag& li : g.eintraege) {
        if (li.tag == u"..")
            continue;
        const bool istOrdner = li.tag.startsWith(u':');
        if (istOrdner && anzeige.grosseOrdner)
            li.text = li.text.toUpper();
        else if (!istOrdner && anzeige.kleineDateien)
            li.text = li.text.toLower();
    }
}

// Swaps the new contents into the list and the pane in one go.
void einsetzen(Gelesen&& neu, const QString& anzeigePfad, const QHash<QString, QIcon>& symbole,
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

    const bool wurzel = ort.wert.anzeige.endsWith(QStringLiteral(":\\"));
    Ergebnis<Gelesen> gelesen = eintraegeLesen(ort.wert, auswahl, anzeige, details, wurzel, typen);
    if (!gelesen.ok())
        return gelesen.fehler;
    ordnen(gelesen.wert, anzeige, details, wurzel);
    einsetzen(std::move(gelesen.wert), ort.wert.anzeige,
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
