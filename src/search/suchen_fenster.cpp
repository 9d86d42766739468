/*
 * Builds and runs the modal file search dialog: two tab pages of criteria, the start, new, cancel
 * and help buttons, and a result list with a status bar shown from the first search on. starten
 * reads the criteria, saves them to the history rings and runs DateienSuchen synchronously on the
 * UI thread. Lauf keeps the window alive meanwhile: every 40 ms it draws new rows and processes
 * events, and it returns m_abbruch as the cancel answer. Because buttons can fire while the search
 * is still on the stack (m_aufStapel), new search, cancel and close only set flags, and closing
 * waits on a timer until starten has returned. In duplicate mode the hits are collected in
 * m_erfasst and grouped by DuplicateSuchen after the walk.
 */
#include "search/suchen_fenster.h"

#include "common/namens_anzeige.h"
#include "common/textformate.h"
#include "fileops/hilfe_fenster.h"
#include "fileops/operation_request.h"
#include "jobs/duplikate.h"
#include "oberflaeche/dialog_tasten.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/ordner_waehlen.h"
#include "oberflaeche/verlauf_feld.h"
#include "panes/befehls_fenster.h"
#include "panes/datei_typen.h"
#include "panes/fenster_liste.h"
#include "platform/fortschritt.h"
#include "platform/native_datei.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "search/such_verlauf.h"
#include "search/treffer_zeilen.h"
#include "shell/modal_anzeige.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Dialog heights without and with the result list; listeZeigen switches between them.
constexpr int hoeheOhneListe = 292;
constexpr int hoeheMitListe = 457;
constexpr int kleinsteBreite = 473;
// The least time between two event rounds in Lauf::abgebrochen, so the window is drawn and its
// buttons answered without a round for each call.
constexpr qint64 ereignisAbstandMs = 40;

// A history combo box. The insert policy goes to VerlaufFeld: InsertAlphabetically when sortiert,
// otherwise NoInsert.
QComboBox* Kombi(QWidget* parent, const char* name, bool sortiert = false) {
    return VerlaufFeld(QString::fromLatin1(name), parent,
                       sortiert ? QComboBox::InsertAlphabetically : QComboBox::NoInsert);
}

QCheckBox* Schalter(QWidget* parent, const QString& text, const char* name) {
    auto* s = new QCheckBox(text, parent);
    s->setObjectName(QString::fromLatin1(name));
    return s;
}

} // namespace

// The job's view of the window: lines go to the status bar, and pending events run at most every
// ~40 ms, after the rows found meanwhile are shown.
class SuchenFenster::Lauf : public Fortschritt {
public:
    explicit Lauf(SuchenFenster& f) : m_f(f) { m_uhr.start(); }
    void zeile(int nummer, const QString& text) override {
        if (nummer != 0)
            return;
        m_f.statusSetzen(text);
        m_f.zeilenZeigen();
    }
    void maximum(qint64) override {}
    void wert(qint64) override {}
    // Used as the cancel test by the search and by the duplicate pass. At most every 40 ms it
    // first shows pending rows and then processes queued events, where a button press can set
    // m_abbruch. The flag is read after that round, so a press counts at once.
    bool abgebrochen() override {
        if (m_uhr.elapsed() >= ereignisAbstandMs) {
            m_f.zeilenZeigen();
            QCoreApplication::processEvents();
            m_uhr.restart();
        }
        return m_f.m_abbruch;
    }

private:
    SuchenFenster& m_f;
    QElapsedTimer m_uhr;
};

// The order is needed: the controls exist before befehleErstellen connects to m_liste.
// eintraegeLaden runs after the toggled connections of steuerelementeErstellen, so the restored
// Duplikate box already enables or disables the boxes that depend on it.
SuchenFenster::SuchenFenster(BefehlsFenster& form) : QDialog(form.hauptFenster()), m_form(form) {
    setObjectName(QStringLiteral("Suchen"));
    setWindowTitle(QStringLiteral("Dateien suchen"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("system-search")));
    steuerelementeErstellen();
    befehleErstellen();
    // The command form sees this window as the source while it is open; SuchenOeffnen clears the
    // marker after the dialog closes.
    m_form.setzeSearchSourceMarker(QString::fromUtf16(SearchSourceMarker));
    eintraegeLaden();
    // No search has run yet; starten clears the flag when one begins.
    m_neueSucheGedrueckt = true;

    // The active pane's folder; in an archive the folder that holds the archive.
    const PaneState& p = m_form.pane(m_form.aktivesFenster());
    m_ordner->setEditText(p.inArchive ? OrdnerMitWurzel(p.archivePath) : p.path);
    // Opens small, without the list and the status bar.
    listeZeigen(false);
    m_name->lineEdit()->selectAll();
    m_name->setFocus();
}

SuchenFenster::~SuchenFenster() = default;

void SuchenFenster::steuerelementeErstellen() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SuchenTab"));

    // Page 1: names, folder, options, attributes.
    auto* seite1 = new QWidget;
    m_name = Kombi(seite1, "ComboSuchen0");
    m_ordner = Kombi(seite1, "ComboSuchen1");
    auto* wahl = new QToolButton(seite1);
    wahl->setObjectName(QStringLiteral("SuchenBar"));
    wahl->setIcon(QIcon::fromTheme(QStringLiteral("folder-open")));
    wahl->setToolTip(QStringLiteral("Ordner wählen"));
    connect(wahl, &QToolButton::clicked, this, [this] {
        const QString gewaehlt = OrdnerWaehlen(QString(), this);
        if (gewaehlt.isEmpty())
            return;
        m_ordner->setEditText(gewaehlt);
        m_ordner->setFocus();
        m_ordner->lineEdit()->selectAll();
    });
    m_unterordner = Schalter(seite1, QStringLiteral("Mit &Unterverzeichnissen"), "SuchOptionen0");
    m_duplikate = Schalter(seite1, QStringLiteral("&Duplicate suchen"), "SuchOptionen1");
    m_nurInhalt = Schalter(seite1, QStringLiteral("Gleicher In&halt, Name egal"), "NurInhalt");
    auto* attribute = new QGroupBox(QStringLiteral("Dateiattribute:"), seite1);
    m_archiv = Schalter(attribute, QStringLiteral("A&rchiv"), "Archiv");
    m_nurLesen = Schalter(attribute, QStringLiteral("&Nur lesen"), "NurLesen");
    m_versteckt = Schalter(attribute, QStringLiteral("&Versteckt"), "Versteckt");
    m_system = Schalter(attribute, QStringLiteral("&System"), "System");
    auto* attributLayout = new QGridLayout(attribute);
    attributLayout->addWidget(m_archiv, 0, 0);
    attributLayout->addWidget(m_nurLesen, 0, 1);
    attributLayout->addWidget(m_versteckt, 1, 0);
    attributLayout->addWidget(m_system, 1, 1);
    auto* raster1 = new QGridLayout(seite1);
    auto* nameLabel = new QLabel(QStringLiteral("Datei&namen:"), seite1);
    nameLabel->setBuddy(m_name);
    auto* ordnerLabel = new QLabel(QStringLiteral("Suchen &in:"), seite1);
    ordnerLabel->setBuddy(m_ordner);
    raster1->addWidget(nameLabel, 0, 0);
    raster1->addWidget(m_name, 0, 1, 1, 2);
    raster1->addWidget(ordnerLabel, 1, 0);
    raster1->addWidget(m_ordner, 1, 1);
    raster1->addWidget(wahl, 1, 2);
    raster1->addWidget(m_unterordner, 2, 1);
    raster1->addWidget(m_duplikate, 3, 1);
    raster1->addWidget(m_nurInhalt, 3, 2);
    raster1->addWidget(attribute, 4, 0, 1, 3);
    raster1->setColumnStretch(1, 1);
    m_tabs->addTab(seite1, QStringLiteral("Name && Attribute"));

    // Page 2: content, size, archives.
    auto* seite2 = new QWidget;
    auto* inhalt = new QGroupBox(QStringLiteral("Dateiinhalt:"), seite2);
    m_text = Kombi(inhalt, "EnthaeltText", true);
    m_grossKlein = Schalter(inhalt, QStringLiteral("&Groß-/Kleinschreibung beachten "),
                            "GrossKleinschreibung");
    auto* textLabel = new QLabel(QStringLiteral("&Enthält Text:"), inhalt);
    textLabel->setBuddy(m_text);
    auto* inhaltLayout = new QGridLayout(inhalt);
    inhaltLayout->addWidget(textLabel, 0, 0);
    inhaltLayout->addWidget(m_text, 0, 1);
    inhaltLayout->addWidget(m_grossKlein, 1, 1);
    inhaltLayout->setColumnStretch(1, 1);
    auto* groesse = new QGroupBox(QStringLiteral("Dateigröße:"), seite2);
    m_minimal = Kombi(groesse, "Minimal");
    m_maximal = Kombi(groesse, "Maximal");
    auto* minLabel = new QLabel(QStringLiteral("&Zwischen"), groesse);
    minLabel->setBuddy(m_minimal);
    auto* maxLabel = new QLabel(QStringLiteral("&und"), groesse);
    maxLabel->setBuddy(m_maximal);
    auto* groesseLayout = new QHBoxLayout(groesse);
    groesseLayout->addWidget(minLabel);
    groesseLayout->addWidget(m_minimal, 1);
    groesseLayout->addWidget(maxLabel);
    groesseLayout->addWidget(m_maximal, 1);
    groesseLayout->addWidget(new QLabel(QStringLiteral("Bytes"), groesse));
    m_inArchiven = Schalter(seite2, QStringLiteral("In Archiven suchen (ACE, ARJ, LZH, RAR, ZIP)"),
                            "chkArchive");
    auto* layout2 = new QVBoxLayout(seite2);
    layout2->addWidget(inhalt);
    layout2->addWidget(groesse);
    layout2->addWidget(m_inArchiven);
    layout2->addStretch(1);
    m_tabs->addTab(seite2, QStringLiteral("Enthält && Größe"));
    SeitenTastenEinrichten(*m_tabs);
    // Changing page puts the focus into that page's first field.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int i) { (i == 0 ? m_name : m_text)->setFocus(); });
    // The duplicate pass compares files; members take no part in it.
    connect(m_duplikate, &QCheckBox::toggled, m_inArchiven, &QWidget::setDisabled);
    // With duplicates on, the archive box is disabled and "same content" enabled, and the reverse
    // when off. kriterienLesen also drops inArchiven in duplicate mode.
    connect(m_duplikate, &QCheckBox::toggled, m_nurInhalt, &QWidget::setEnabled);

    // Buttons and the search picture.
    m_starten = new QPushButton(QStringLiteral("&Starten"), this);
    m_starten->setObjectName(QStringLiteral("SchalterSuchen0"));
    // The default button, so Enter in a field starts a search, or ends it while one runs.
    m_starten->setDefault(true);
    m_neu = new QPushButton(QStringLiteral("&Neue Suche"), this);
    m_neu->setObjectName(QStringLiteral("SchalterSuchen1"));
    m_abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("SchalterSuchen3"));
    m_hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("SchalterSuchen4"));
    connect(m_starten, &QPushButton::clicked, this, &SuchenFenster::starten);
    connect(m_neu, &QPushButton::clicked, this, &SuchenFenster::neueSuche);
    connect(m_abbrechen, &QPushButton::clicked, this, &SuchenFenster::abbrechen);
    connect(m_hilfe, &QPushButton::clicked, this,
            [this] { HilfeZeigen(m_form, QStringLiteral("suchen"), this); });
    auto* bild = new QLabel(this);
    bild->setPixmap(QIcon::fromTheme(QStringLiteral("system-search")).pixmap(32));
    bild->setAlignment(Qt::AlignCenter);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(m_starten);
    knoepfe->addWidget(m_neu);
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_hilfe);
    knoepfe->addWidget(bild);
    knoepfe->addStretch(1);

    // The result list and the status line, hidden until the first search.
    m_liste = new FensterListe(0, this);
    m_liste->setObjectName(QStringLiteral("SuchenListe"));
    m_liste->setzeStil(StilDetails);
    m_liste->setzeSpalten(
        {{QStringLiteral("Name"), 160, Qt::AlignLeft, {}},
         {QStringLiteral("Ordner"), 220, Qt::AlignLeft, {}},
         {QStringLiteral("Grösse"), 80, Qt::AlignRight, {}},
         {QStringLiteral("Typ"), 120, Qt::AlignLeft, {}},
         {QStringLiteral("Geändert am"), 110, Qt::AlignLeft, QStringLiteral("00.00.0000 00:00")}});
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_status, 1);

    // Polls every 10 ms while a close waits for the search to unwind; only abbrechen starts it.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("SuchenTimer"));
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &SuchenFenster::schliessenWennFertig);

    auto* oben = new QHBoxLayout;
    oben->addWidget(m_tabs, 1);
    oben->addLayout(knoepfe);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_liste, 1);
    layout->addWidget(m_statusBar);
    setMinimumWidth(kleinsteBreite);
}

void SuchenFenster::eintraegeLaden() {
    const auto laden = [](QComboBox* k, SuchRing ring, const QString& vorgabe) {
        // Ring entries already in the list are not added twice. MatchFixedString compares without
        // regard to case.
        for (const QString& text : RingLesen(ring))
            if (k->findText(text, Qt::MatchFixedString) < 0)
                k->addItem(text);
        const QString letzter = RingLetzter(ring);
        // The entry written last becomes the edit text. With none, the name field falls back to
        // "*.*" and the other fields stay empty.
        k->setEditText(letzter.isEmpty() ? vorgabe : letzter);
    };
    laden(m_name, SuchRing::Name, QStringLiteral("*.*"));
    laden(m_ordner, SuchRing::SuchenIn, {});
    laden(m_text, SuchRing::EnthaeltText, {});
    laden(m_minimal, SuchRing::MinSize, {});
    laden(m_maximal, SuchRing::MaxSize, {});
    m_archiv->setChecked(SuchSchalterLesen(QStringLiteral("Archiv")));
    m_nurLesen->setChecked(SuchSchalterLesen(QStringLiteral("NurLesen")));
    m_versteckt->setChecked(SuchSchalterLesen(QStringLiteral("Versteckt")));
    m_system->setChecked(SuchSchalterLesen(QStringLiteral("System")));
    m_grossKlein->setChecked(SuchSchalterLesen(QStringLiteral("GrossKleinSchreibung")));
    m_unterordner->setChecked(SuchSchalterLesen(QStringLiteral("UnterVerzeichnis")));
    m_duplikate->setChecked(SuchSchalterLesen(QStringLiteral("Duplikate")));
    m_nurInhalt->setChecked(SuchSchalterLesen(QStringLiteral("DuplikateNurInhalt")));
    // setChecked emits toggled only on a change, so for an unchecked Duplikate box the enabled
    // state must be set here.
    m_nurInhalt->setEnabled(m_duplikate->isChecked());
}

// starten calls this for every search, so each start takes one slot in every ring, even for an
// unchanged or empty text.
void SuchenFenster::eintraegeSpeichern() {
    RingSchreiben(SuchRing::Name, m_name->currentText());
    RingSchreiben(SuchRing::SuchenIn, m_ordner->currentText());
    RingSchreiben(SuchRing::EnthaeltText, m_text->currentText());
    RingSchreiben(SuchRing::MinSize, m_minimal->currentText());
    RingSchreiben(SuchRing::MaxSize, m_maximal->currentText());
    SuchSchalterSchreiben(QStringLiteral("Archiv"), m_archiv->isChecked());
    SuchSchalterSchreiben(QStringLiteral("NurLesen"), m_nurLesen->isChecked());
    SuchSchalterSchreiben(QStringLiteral("Versteckt"), m_versteckt->isChecked());
    SuchSchalterSchreiben(QStringLiteral("System"), m_system->isChecked());
    SuchSchalterSchreiben(QStringLiteral("GrossKleinSchreibung"), m_grossKlein->isChecked());
    SuchSchalterSchreiben(QStringLiteral("UnterVerzeichnis"), m_unterordner->isChecked());
    SuchSchalterSchreiben(QStringLiteral("Duplikate"), m_duplikate->isChecked());
    SuchSchalterSchreiben(QStringLiteral("DuplikateNurInhalt"), m_nurInhalt->isChecked());
}

SearchCriteria SuchenFenster::kriterienLesen() const {
    SearchCriteria k;
    k.muster = MusterTrennen(m_name->currentText());
    k.ordner = m_ordner->currentText();
    k.nurLesen = m_nurLesen->isChecked();
    k.versteckt = m_versteckt->isChecked();
    k.system = m_system->isChecked();
    k.archiv = m_archiv->isChecked();
    // The sizes are the leading numbers of the field texts, as ZahlAmAnfang reads them.
    k.minimum = ZahlAmAnfang(m_minimal->currentText());
    k.maximum = ZahlAmAnfang(m_maximal->currentText());
    k.text = m_text->currentText();
    k.grossKlein = m_grossKlein->isChecked();
    k.unterordner = m_unterordner->isChecked();
    // Archives are searched only outside duplicate mode, in line with the disabled check box.
    k.inArchiven = m_inArchiven->isChecked() && !m_duplikate->isChecked();
    return k;
}

bool SuchenFenster::ordnerPruefen(const QString& ordner) {
    // The folder must resolve to a native folder. Otherwise a critical message names it and the
    // search does not start.
    const Ergebnis<AufgeloesterPfad> ort = PfadAufloesen(ordner);
    if (ort.ok() && IstNativerOrdner(ort.wert.nativ()))
        return true;
    MeldungZeigen(
        QStringLiteral("Das Verzeichnis '") + ordner +
            QStringLiteral("' konnte nicht gefunden werden.") + u'\r' +
            QStringLiteral("Überprüfen Sie die Pfadangabe und wiederholen Sie den Vorgang."),
        QStringLiteral("Fehler - Verzeichnis nicht vorhanden"), MeldungSymbol::Kritisch,
        MeldungSchalter::Ok, MeldungStandard::Erster, this);
    return false;
}

void SuchenFenster::starten() {
    if (m_laeuft) {
        // "&Beenden": the running search ends at its next test.
        m_starten->setText(QStringLiteral("&Starten"));
        m_abbruch = true;
        return;
    }
    if (m_aufStapel)
        return; // the search stopped by "&Neue Suche" is still unwinding
    const SearchCriteria k = kriterienLesen();
    if (!ordnerPruefen(k.ordner))
        return;
    // This state is set before anything can process events. m_laeuft blocks the row commands,
    // m_abbruch is reset, and m_neueSucheGedrueckt is cleared so a press of "Neue Suche" during
    // the run can be seen afterwards.
    m_laeuft = true;
    m_starten->setText(QStringLiteral("&Beenden"));
    m_abbruch = false;
    m_neueSucheGedrueckt = false;
    listeLeeren();
    // The criteria are saved only after the folder check has passed.
    eintraegeSpeichern();
    listeZeigen(true);
    // Mode and kind are fixed at the start, so changing the boxes during the run does not change
    // how hits are taken.
    m_duplikatModus = m_duplikate->isChecked();
    m_duplikatArt = m_nurInhalt->isChecked() ? DuplikatArt::Inhalt : DuplikatArt::NameUndGroesse;

    Lauf lauf(*this);
    SuchBericht bericht;
    // Stays set for the whole DateienSuchen call. abbrechen, closeEvent and a new start look at
    // it, because they can run inside that call through Lauf's event rounds.
    m_aufStapel = true;
    DateienSuchen(
        k, [this](const SearchHit& h) { trefferAufnehmen(h); }, lauf, bericht);
    // Shows the rows left over since the last event round.
    zeilenZeigen();
    m_nichtLesbar = bericht.nichtLesbar;
    // "Neue Suche" was pressed meanwhile. neueSuche has already cleared the list and reset the
    // button, so no duplicate pass or summary follows.
    if (m_neueSucheGedrueckt) {
        m_laeuft = m_aufStapel = false;
        return;
    }
    // After "Beenden" the duplicate pass still runs on the hits collected so far. Its Lauf returns
    // m_abbruch, already true, so DuplicateSuchen stops at its first cancel test.
    if (m_duplikatModus)
        duplikateListen();
    zusammenfassungZeigen();
    m_laeuft = m_aufStapel = false;
    m_starten->setText(QStringLiteral("&Starten"));
}

void SuchenFenster::trefferAufnehmen(const SearchHit& h) {
    // In duplicate mode hits are only collected, not shown; rows appear once duplikateListen has
    // grouped them.
    if (m_duplikatModus) {
        m_erfasst.append(h);
        return;
    }
    m_treffer->aufnehmen(h, NamensAnzeige(h.name), h.ordner);
    m_summe += h.groesse;
}

const QList<SearchHit>& SuchenFenster::tabelle() const {
    return m_treffer->treffer();
}

void SuchenFenster::zeilenZeigen() {
    // Appends only the rows TrefferZeilen has not handed out yet. When the icon count has changed,
    // the icon list is replaced first so the new rows' icons exist.
    const QList<QuellZeile> neu = m_treffer->neueZeilen();
    if (neu.isEmpty())
        return;
    if (m_liste->symbole().size() != m_treffer->symbole().size())
        m_liste->setzeSymbole(m_treffer->symbole());
    m_liste->quellZeilenAnhaengen(neu);
}

void SuchenFenster::duplikateListen() {
    statusSetzen(QStringLiteral("Ergebnisse werden ermittelt..."));
    Lauf lauf(*this);
    const DuplikatErgebnis ergebnis = DuplicateSuchen(m_erfasst, lauf, m_duplikatArt);
    // The collected hits are not needed once grouped.
    m_erfasst.clear();
    // The table is replaced also after a cancel, so every row names the file it shows.
    neueTreffer();
    m_summe = 0;
    // Added to the count from the walk, so the summary reports both.
    m_nichtLesbar += ergebnis.nichtLesbar;
    for (const SearchHit& h : ergebnis.zeilen) {
        // Duplicate rows show the name as found, not through NamensAnzeige, with the folder taken
        // from the full path.
        m_treffer->aufnehmen(h, h.name, OrdnerMitWurzel(h.pfad));
        m_summe += h.groesse;
    }
    zeilenZeigen();
}

void SuchenFenster::zusammenfassungZeigen() {
    statusSetzen(SuchZusammenfassung(tabelle().size(), m_summe, m_nichtLesbar));
}

void SuchenFenster::statusSetzen(const QString& text) {
    m_status->setText(text);
}

QString SuchenFenster::statusText() const {
    return m_status->text();
}

void SuchenFenster::listeLeeren() {
    m_erfasst.clear();
    m_summe = 0;
    m_nichtLesbar = 0;
    neueTreffer();
    m_status->clear();
}

void SuchenFenster::neueTreffer() {
    // Replaces the shared row table. The list is emptied and given the new table's icons and
    // column texts, so no row of the old table stays visible. Anyone still holding the old table
    // through its shared_ptr keeps it alive.
    m_treffer = std::make_shared<TrefferZeilen>();
    m_liste->leeren();
    m_liste->setzeSymbole(m_treffer->symbole());
    m_liste->spaltenTexteSetzen(m_treffer);
}

void SuchenFenster::listeZeigen(bool zeigen) {
    m_liste->setVisible(zeigen);
    m_statusBar->setVisible(zeigen);
    // Only a window in its normal state is resized, never narrower than the minimum width; a
    // maximized or minimized one keeps its size.
    if (windowState() == Qt::WindowNoState)
        resize(std::max(width(), kleinsteBreite), zeigen ? hoeheMitListe : hoeheOhneListe);
}

void SuchenFenster::neueSuche() {
    // Can run inside a running search's event round. It only flags the stop and clears the list;
    // starten, returning from DateienSuchen, then sees m_neueSucheGedrueckt and drops the rest.
    m_abbruch = true;
    m_neueSucheGedrueckt = true;
    m_starten->setText(QStringLiteral("&Starten"));
    listeLeeren();
    listeZeigen(false);
    // Cleared now so the row commands work again. m_aufStapel stays set until starten returns,
    // which blocks a new start until then.
    m_laeuft = false;
}

void SuchenFenster::abbrechen() {
    // Any running search stops at its next cancel test.
    m_abbruch = true;
    if (m_aufStapel) {
        // Closed once the search has unwound.
        m_schliessen = true;
        m_timer->start();
        return;
    }
    // Stops the poll timer if it led here, then closes the dialog.
    m_timer->stop();
    m_schliessen = false;
    done(QDialog::Rejected);
}

void SuchenFenster::schliessenWennFertig() {
    // Timer slot: it waits tick by tick until starten has returned, then closes through abbrechen,
    // which now takes the closing branch.
    if (m_aufStapel)
        return;
    m_timer->stop();
    abbrechen();
}

void SuchenFenster::reject() {
    // Escape and other rejections go through the same delayed close.
    abbrechen();
}

void SuchenFenster::closeEvent(QCloseEvent* ereignis) {
    // A close while the search is on the stack is ignored and turned into a delayed close, so the
    // dialog does not end under the running search.
    if (m_aufStapel) {
        ereignis->ignore();
        abbrechen();
        return;
    }
    QDialog::closeEvent(ereignis);
}

// Runs the dialog modally and clears the search source marker, which the constructor set, after it
// closes.
void SuchenOeffnen(BefehlsFenster& form) {
    SuchenFenster fenster(form);
    ModalZeigen(fenster);
    form.setzeSearchSourceMarker(QString());
}

void SucheAnbinden(BefehlsFenster& form) {
    QAction* aktion = form.aktion(MenueAktion::BefehleDateienSuchen);
    // Without the menu action nothing is connected.
    if (!aktion)
        return;
    aktion->setProperty("befehl", true);
    QObject::connect(aktion, &QAction::triggered, form.hauptFenster(),
                     [&form] { SuchenOeffnen(form); });
    // The item and its tool bar button come alive now, not only at the next change of pane.
    form.MenuesAktivieren(form.aktivesFenster());
}
