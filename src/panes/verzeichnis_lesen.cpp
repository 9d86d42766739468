#include "panes/verzeichnis_lesen.h"

#include "common/inhalt_suche.h"
#include "common/registry.h"
#include "common/textformate.h"
#include "panes/datei_auswahl.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/laufwerk_fehler.h"
#include "panes/sortier_schluessel.h"
#include "panes/text_vorrat.h"
#include "platform/laufwerke.h"
#include "platform/maske.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QHash>
#include <QSignalBlocker>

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

// One entry as read: only what its row and its place in the order are made from.
struct Roh {
    QString name; // the real name, in a block shared with the other names
    QDateTime geschrieben;
    qint64 groesse = 0;
    quint32 attribute = 0;
};

// A folder's listing on its way into the pane: the entries as read, then one row per entry in the
// order read, the parent entry "[..]" first (not on a root), with parallel arrays. Per entry only
// the row, its real name (which the row's text shares where it shows it unchanged) and its size
// are kept; the rows are put in order in place, so a large folder is never held twice.
struct Gelesen {
    QList<Roh> roh; // until the rows are made
    QList<ListenEintrag> eintraege;
    EintragsNamen namen; // itemNames entries: the folder once, each entry's real name, ".."
    QList<qint64> groessen;
    // What a row does not show but its order needs: the date sort field (date order), the attribute
    // text (attribute order outside the details style); else empty.
    QStringList sortierTexte;
    QList<qsizetype> ordner;              // rows of the folders, in the order read
    QList<QList<qsizetype>> dateiGruppen; // rows of the files, per include pattern
};

// Reads the folder once, for both its folders and the files the selection lets in. Only this can
// fail; what it keeps per entry is less than a row, so a folder listed again is held the second
// time in this smaller form while the old listing is still shown.
Ergebnis<Gelesen> eintraegeLesen(const AufgeloesterPfad& ort, const DateiAuswahl& auswahl,
                                 bool wurzel) {
    TextVorrat vorrat;
    Gelesen g;
    g.dateiGruppen.resize(auswahl.gruppen());
    const qsizetype erste = wurzel ? 0 : 1; // the row of the first entry read
    VerzeichnisSuche suche = VerzeichnisSuche::ImNativenOrdner(ort.nativ, QStringLiteral("*"));
    if (!suche.status().ok())
        return Status(suche.status());
    VerzeichnisEintrag e;
    while (suche.naechster(e)) {
        const bool istOrdner = e.istOrdner();
        const int gruppe = istOrdner ? 0 : auswahl.gruppe(e);
        if (gruppe < 0)
            continue;
        (istOrdner ? g.ordner : g.dateiGruppen[gruppe]).append(erste + g.roh.size());
        g.roh.append(
            {vorrat.imBlock(e.name), e.geschrieben, istOrdner ? 0 : e.groesse, e.attribute});
    }
    if (!suche.status().ok())
        return Status(suche.status());
    return g;
}

// Makes each entry's list item with the texts the style shows (shared with the other rows that
// show them), its itemNames entry and its size, and lets go of the entries as read.
void zeilenMachen(Gelesen& g, const AufgeloesterPfad& ort, const Anzeige& anzeige, bool details,
                  bool wurzel, DateiTypen& typen) {
    const int ordnung = anzeige.ordnung;
    const bool datumNoetig = ordnung == NachDatum;
    const bool attributNoetig = ordnung == NachAttribut && !details;
    const qsizetype anzahl = g.roh.size() + (wurzel ? 0 : 1);
    g.eintraege.reserve(anzahl);
    g.namen.reserve(anzahl);
    g.groessen.reserve(anzahl);
    g.namen.ordnerSetzen(PfadMitBackslash(ort.anzeige)); // "c:\texte\"
    TextVorrat vorrat;
    if (!wurzel) {
        g.eintraege.append({QStringLiteral("[..]"), QStringLiteral(".."), SymbolEltern, {}});
        g.namen.append(QStringLiteral(".."));
        g.groessen.append(0);
        if (datumNoetig || attributNoetig)
            g.sortierTexte.append(QString());
    }
    const QString ordnerTag = QStringLiteral(":");
    for (const Roh& e : std::as_const(g.roh)) {
        const bool istOrdner = e.attribute & AttrOrdner;
        g.namen.anhaengen(e.name, istOrdner);
        ListenEintrag& li = g.eintraege.emplace_back();
        li.text = WortAnfaengeGross(e.name); // shares the name's storage when it is the same
        if (li.text.constData() != e.name.constData())
            li.text = vorrat.imBlock(li.text);
        g.groessen.append(e.groesse);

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
    g.roh = {};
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
        qint64* groessen = g.groessen.data();
        umordnen(von, [&](qsizetype a, qsizetype b) {
            std::swap(zeilen[a], zeilen[b]);
            g.namen.swapItemsAt(a, b);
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

// Lets go of the list's and the pane's old contents once the new listing is read whole: from here
// on nothing can fail, and a large folder is then not held twice while its rows are made and
// sorted.
// Nobody hears of the empty list (its signals are held back, nothing is painted before the new
// contents are in); a failed reading never gets here and leaves the old contents as they were.
void altesFreigeben(FensterListe& liste, PaneState& pane) {
    const QSignalBlocker still(liste);
    liste.leeren();
    pane.itemNames.clear();
    pane.itemSizes.clear();
    pane.itemSizes.squeeze();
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
    Ergebnis<Gelesen> gelesen = eintraegeLesen(ort.wert, auswahl, wurzel);
    if (!gelesen.ok())
        return gelesen.fehler;
    altesFreigeben(liste, pane);
    zeilenMachen(gelesen.wert, ort.wert, anzeige, details, wurzel, typen);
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
