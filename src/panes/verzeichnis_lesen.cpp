#include "panes/verzeichnis_lesen.h"

#include "common/inhalt_suche.h"
#include "common/namens_anzeige.h"
#include "common/registry.h"
#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "panes/datei_auswahl.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "panes/laufwerk_fehler.h"
#include "panes/ordner_spalten.h"
#include "panes/sortier_schluessel.h"
#include "panes/text_vorrat.h"
#include "platform/laufwerke.h"
#include "platform/maske.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QHash>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <utility>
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

// A folder's listing on its way into the pane. Reading keeps per entry only its real name (in the
// pane's name list), its numbers for the details columns and the include pattern it matched,
// the parent entry ".." first (not on a root); names and numbers are put in order in place, and
// then one row per entry is made in that order, so a large folder is never held twice. Entry i is
// row i, and the columns' sizes are the pane's.
struct Gelesen {
    qsizetype erste = 0; // the first entry read: 1 after the parent entry
    EintragsNamen namen; // itemNames entries: the folder once, "..", each entry's real name
    std::shared_ptr<OrdnerSpalten> spalten = std::make_shared<OrdnerSpalten>();
    QList<quint16> gruppen; // the include pattern each entry read matched (folders: 0)
    ListenZeilen zeilen;
};

// Reads the folder once, for both its folders and the files the selection lets in. Only this can
// fail; what it keeps per entry is less than a row, so a folder listed again is held the second
// time in this smaller form while the old listing is still shown.
Ergebnis<Gelesen> eintraegeLesen(const AufgeloesterPfad& ort, const DateiAuswahl& auswahl,
                                 bool wurzel) {
    TextVorrat vorrat;
    Gelesen g;
    g.erste = wurzel ? 0 : 1;
    g.namen.ordnerSetzen(PfadMitBackslash(ort.anzeige())); // "c:\texte\"
    if (!wurzel) {
        g.namen.append(QStringLiteral(".."));
        g.spalten->anhaengen(0, {}, 0);
        g.gruppen.append(0);
    }
    VerzeichnisSuche suche =
        VerzeichnisSuche::ImNativenOrdner(ort.nativ(), QStringLiteral("*"), SucheOrdnerBetreten);
    if (!suche.status().ok())
        return Status(suche.status());
    VerzeichnisEintrag e;
    while (suche.naechster(e)) {
        const bool istOrdner = e.istOrdner();
        const int gruppe = istOrdner ? 0 : auswahl.gruppe(e);
        if (gruppe < 0)
            continue;
        g.namen.anhaengen(vorrat.imBlock(e.name), e.attribute & AttrOrdner);
        g.spalten->anhaengen(istOrdner ? 0 : e.groesse, e.geschrieben, e.attribute);
        g.gruppen.append(quint16(gruppe));
    }
    if (!suche.status().ok())
        return Status(suche.status());
    return g;
}

// The sort fields of entry i: its name in proper case (made into anzeige; the order is the same
// whichever way names are shown), its numbers and the date and attribute texts from the pool. The
// views stay valid until the next call.
SortierAnsicht sortierFelder(const Gelesen& g, TextVorrat& vorrat, QString& anzeige, qsizetype i,
                             int ordnung, bool details) {
    SortierAnsicht f;
    anzeige = WortAnfaengeGross(g.namen.gespeichert(i));
    f.anzeige = anzeige;
    const quint32 q = quint32(i);
    f.groesse = g.spalten->groesse(q);
    f.ordner = g.spalten->istOrdner(q);
    const bool datumNoetig = ordnung == NachDatum;
    if (details || datumNoetig) {
        const auto& d = vorrat.datum(g.spalten->geschrieben(q));
        if (details)
            f.datum = d.first;
        if (datumNoetig)
            f.datumFeld = d.second;
    }
    if (details || ordnung == NachAttribut)
        f.attribut = vorrat.attribut(g.spalten->attribute(q));
    return f;
}

// The entries in the order shown: the parent entry, the folders, then the files; folders and
// files each sorted (unsorted files come pattern by pattern, each in the order read).
QList<qsizetype> reihenfolgeBestimmen(Gelesen& g, int ordnung, bool details, qsizetype muster) {
    QList<qsizetype> ordner;
    QList<QList<qsizetype>> dateiGruppen(muster);
    for (qsizetype i = g.erste; i < g.namen.size(); ++i)
        (g.spalten->istOrdner(quint32(i)) ? ordner : dateiGruppen[g.gruppen.at(i)]).append(i);
    g.gruppen = {};

    QList<qsizetype> reihenfolge;
    reihenfolge.reserve(g.namen.size());
    if (g.erste > 0)
        reihenfolge.append(0);
    TextVorrat vorrat;
    QString anzeige;
    const FelderQuelle quelle = [&](qsizetype i) {
        return sortierFelder(g, vorrat, anzeige, i, ordnung, details);
    };
    const auto teil = [&](QList<qsizetype>&& eintraege) {
        if (ordnung == Unsortiert)
            reihenfolge.append(eintraege);
        else
            reihenfolge.append(NachSchluesselSortieren(eintraege, quelle, ordnung, details));
        eintraege = {};
    };
    teil(std::move(ordner));
    QList<qsizetype> dateien = std::move(dateiGruppen.first());
    for (qsizetype i = 1; i < dateiGruppen.size(); ++i)
        dateien.append(std::exchange(dateiGruppen[i], {}));
    dateiGruppen = {};
    teil(std::move(dateien));
    return reihenfolge;
}

// Puts entry von[i] at place i, for every i, without a second copy: each entry moves along its
// cycle of the permutation. tauschen(a, b) swaps entries a and b in every array.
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

// Puts names and numbers in the order shown.
void ordnen(Gelesen& g, int ordnung, bool details, qsizetype muster) {
    umordnen(reihenfolgeBestimmen(g, ordnung, details, muster), [&](qsizetype a, qsizetype b) {
        g.namen.swapItemsAt(a, b);
        g.spalten->swapItemsAt(quint32(a), quint32(b));
    });
}

// The case twins among the folder's names, for the names in capitals (read in place; nothing is
// kept for a folder without such names).
NamensZwillinge zwillingeFinden(const Gelesen& g) {
    return NamensZwillinge::finden(g.namen.size() - g.erste,
                                   [&g](qsizetype i) { return g.namen.letzterTeil(g.erste + i); });
}

// An entry's text: its name as NamensAnzeige shows it, folders in capitals and files in small
// letters where the settings ask.
QString zeilenText(const QString& gezeigt, bool ordner, const Anzeige& anzeige) {
    if (ordner)
        return anzeige.grosseOrdner ? gezeigt.toUpper() : gezeigt;
    return anzeige.kleineDateien ? gezeigt.toLower() : gezeigt;
}

// Makes each entry's row in the order shown: its text (zeilenText, sharing the name's storage
// where that is the same), tag and icon; in the details style its type goes to the columns, whose
// texts are made when a row is shown.
void zeilenMachen(Gelesen& g, const AufgeloesterPfad& ort, const Anzeige& anzeige, bool details,
                  const NamensZwillinge& zwillinge, DateiTypen& typen) {
    ListenZeilen& zeilen = g.zeilen;
    zeilen.reserve(g.namen.size());
    if (g.erste > 0)
        zeilen.anhaengen(QStringLiteral("[..]"), zeilen.nummer(QStringLiteral("..")),
                         zeilen.nummer(SymbolEltern), ListenZeilen::OhneUnter);
    const quint32 ordnerTag = zeilen.nummer(QStringLiteral(":"));
    const quint32 dateiTag = zeilen.nummer(QString());
    const quint32 ordnerSymbol = zeilen.nummer(SymbolOrdner);
    TextVorrat vorrat;
    const auto gezeigt = [&](QString text, const QString& name) {
        if (text.constData() != name.constData())
            text = vorrat.imBlock(text);
        return text;
    };
    for (quint32 q = quint32(g.erste); q < quint32(g.spalten->size()); ++q) {
        const QString& name = g.namen.gespeichert(q);
        const QString text = NamensAnzeige(name, zwillinge);
        const quint32 quelle = details ? q : ListenZeilen::OhneUnter;
        if (g.spalten->istOrdner(q)) {
            zeilen.anhaengen(gezeigt(zeilenText(text, true, anzeige), name), ordnerTag,
                             ordnerSymbol, quelle);
            if (details)
                g.spalten->typSetzen(q, typen.ordnerTyp());
            continue;
        }
        const DateiTypen::Info info = typen.datei(ort.nativ(), name, text, details);
        zeilen.anhaengen(gezeigt(zeilenText(text, false, anzeige), name), dateiTag,
                         zeilen.nummer(info.symbol), quelle);
        if (details)
            g.spalten->typSetzen(q, info.typ);
    }
    if (details)
        zeilen.spaltenTexteSetzen(g.spalten);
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
    liste.zeilenSetzen(std::move(neu.zeilen));
    pane.itemNames = std::move(neu.namen);
    pane.itemSizes = neu.spalten->groessen();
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

QString EintragsText(const QString& name, bool ordner, bool hatZwilling) {
    Anzeige anzeige;
    anzeige.grosseOrdner = schalter(fensterSchluessel, QStringLiteral("GrosseOrdner"));
    anzeige.kleineDateien = schalter(fensterSchluessel, QStringLiteral("KleineDateien"));
    return zeilenText(NamensAnzeige(name, hatZwilling), ordner, anzeige);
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
    if (const int f = laufwerkPruefen(ort.wert.laufwerk()))
        return f;

    const Anzeige anzeige = anzeigeLesen(paneNummer);
    PaneFilter filter;
    const bool filterAktiv =
        FilterPruefen(QStringLiteral("AktuellerFilter%1").arg(paneNummer), filter);
    const DateiAuswahl auswahl(filter, filterAktiv, ort.wert.nativ());
    const bool details = liste.stil() == StilDetails;
    DateiTypen typen(liste.symbolGroesse(), anzeige.symbole, anzeige.eigeneSymbole);

    const bool wurzel = ort.wert.anzeige().endsWith(QStringLiteral(":\\"));
    Ergebnis<Gelesen> gelesen = eintraegeLesen(ort.wert, auswahl, wurzel);
    if (!gelesen.ok())
        return gelesen.fehler;
    altesFreigeben(liste, pane);
    ordnen(gelesen.wert, anzeige.ordnung, details, auswahl.gruppen());
    zeilenMachen(gelesen.wert, ort.wert, anzeige, details, zwillingeFinden(gelesen.wert), typen);
    einsetzen(std::move(gelesen.wert), ort.wert.anzeige(),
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
