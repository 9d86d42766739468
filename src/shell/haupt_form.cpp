/*
 * Builds and runs the main window with two panes numbered 1 and 2, so 3 - n is always the other
 * pane; each pane owns a list, a tree, a result tab bar, a title and a status label, and the
 * pane's mode decides which of them is shown. The constructor creates controls and menus, then
 * formLaden reads the stored settings, sizes the window, starts pane 1 before pane 2 and fills
 * information panes only after both are up. FormAktivieren runs once per armed activation to set
 * focus and selection, and closeEvent saves the settings through BeendenAusfuehren.
 * m_aktivesFenster holds the pane being worked on or the active one.
 */
#include "shell/haupt_form.h"
#include "views/baum_ansicht.h"

#include "common/registry.h"
#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/vorlesen.h"
#include "panes/fenster_liste.h"
#include "panes/listen_maus.h"
#include "panes/namen_editor.h"
#include "panes/spalten.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/ordner_wache.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/fenster_bar.h"
#include "shell/fenster_timer.h"
#include "shell/haupt_bar.h"
#include "shell/haupt_flaeche.h"
#include "shell/history_form.h"
#include "shell/modal_anzeige.h"
#include "shell/parvane_version.h"
#include "shell/registry_schreiben.h"
#include "shell/wussten_schon.h"
#include "views/informations_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

namespace {
// With minor version 0, ParvaneTitel gives "Parvane v1.0".
constexpr int kHauptVersion = 1;
constexpr int kNebenVersion = 0;

// A stored mode outside 0..6 counts as normal.
PaneMode ModusAusZahl(qint32 zahl) {
    return (zahl >= 0 && zahl <= 6) ? PaneMode(zahl) : ModusNormal;
}

// "View1"/"View2" clamped to 0..3.
int StilKlemmen(qint32 stil) {
    return std::clamp(stil, 0, 3);
}

// Uses the window's screen, else the primary screen; the frame size is taken but never smaller
// than the client size, and max(0, ...) puts a window larger than the screen at its top left. E.g.
// a 550 x 400 window on 1920 x 1080 moves to (685, 340).
void FensterZentrieren(QWidget& fenster) {
    const QScreen* bildschirm =
        fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const QRect flaeche = bildschirm->geometry();
    const QSize groesse = fenster.frameGeometry().size().expandedTo(fenster.size());
    fenster.move(flaeche.left() + std::max(0, (flaeche.width() - groesse.width()) / 2),
                 flaeche.top() + std::max(0, (flaeche.height() - groesse.height()) / 2));
}
} // namespace

// A minor version ending in 0 is cut to its first digit: 0 stays "0", 10 gives "1" and 20 gives
// "2", while 5 and 15 stay as they are.
QString ParvaneTitel(int hauptVersion, int nebenVersion) {
    QString neben = QString::number(nebenVersion);
    if (neben.endsWith(QLatin1Char('0')))
        neben = neben.left(1);
    return QStringLiteral("Parvane v%1.%2").arg(hauptVersion).arg(neben);
}

QString ParvaneTitel() {
    return ParvaneTitel(kHauptVersion, kNebenVersion);
}

// The folder watchers report changes with their pane number; controls and menus must exist before
// formLaden reads the settings into them.
HauptForm::HauptForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("HauptForm"));
    for (int n = 1; n <= 2; ++n) {
        m_ordnerWache[n] = new OrdnerWache(this);
        connect(m_ordnerWache[n], &OrdnerWache::geaendert, this,
                [this, n] { ordnerVonAussenGeaendert(n); });
    }
    steuerelementeErstellen();
    archivAnbinden();
    formLaden();
}

HauptForm::~HauptForm() {
    // Editors and mouse helpers of the lists live on while the window's children are torn down;
    // nothing they report may reach this half-destroyed window.
    for (int n = 1; n <= 2; ++n) {
        if (m_namenEditor[n])
            m_namenEditor[n]->disconnect(this);
        if (m_maus[n])
            m_maus[n]->disconnect(this);
        if (m_fenster[n])
            m_fenster[n]->disconnect(this);
    }
}

// --- the form's fixed controls ------------------------------------------------------------------

void HauptForm::steuerelementeErstellen() {
    // Resizing the client area relays out the window through FormResize and painting it runs
    // flaecheMalen.
    m_flaeche = new HauptFlaeche(this);
    setCentralWidget(m_flaeche);
    m_flaeche->beiGroesse = [this] { FormResize(); };
    m_flaeche->beiMalen = [this](QPainter& maler) { flaecheMalen(maler); };
    setMinimumSize(100, 200);

    auto* rebar = new RebarContainer(m_flaeche);
    m_rebar = rebar;
    m_hauptBar = new HauptBar(rebar);
    m_fensterBar = new FensterBar(rebar);
    rebar->leistenSetzen(m_hauptBar, m_fensterBar);
    connect(m_fensterBar, &FensterBar::geklickt, this, &HauptForm::FensterBarKlick);

    for (int n = 1; n <= 2; ++n) {
        auto* titel = new QLabel(m_flaeche);
        titel->setObjectName(QStringLiteral("FensterTitel%1").arg(n));
        titel->setAutoFillBackground(true);
        titel->setContentsMargins(3, 0, 3, 0);
        DatenLabel(*titel, n == 1 ? QStringLiteral("Titel links") : QStringLiteral("Titel rechts"));
        m_titel[n] = titel;

        auto* status = new QLabel(m_flaeche);
        status->setObjectName(QStringLiteral("StatusBar%1").arg(n));
        status->setContentsMargins(3, 0, 3, 0);
        DatenLabel(*status, n == 1 ? QStringLiteral("Statuszeile links")
                                   : QStringLiteral("Statuszeile rechts"));
        m_status[n] = status;

        if (n == 1)
            kommandoZeileErstellen();

        auto* liste = new FensterListe(n, m_flaeche);
        liste->setObjectName(QStringLiteral("Fenster%1").arg(n));
        liste->hide();
        m_fenster[n] = liste;
        listeVerbinden(n);
        // The filter goes on the item views inside the list, because key events reach the view and
        // not FensterListe; eventFilter finds the pane by the view's parent.
        for (QObject* kind : liste->children())
            if (kind->isWidgetType() && kind->inherits("QAbstractItemView"))
                kind->installEventFilter(this);
        connect(liste, &FensterListe::fokusErhalten, this, [this, n] {
            // While a pane is switched, Qt moves the focus of a hidden control on by itself.
            if (!m_wechselLaeuft)
                FensterFokusErhalten(n);
        });
        connect(liste, &FensterListe::markierungGeaendert, this,
                [this, n] { AuswahlGeaendert(n); });
        connect(liste, &FensterListe::spaltenKopfGeklickt, this,
                [this, n](int spalte) { FensterColumnClick(n, spalte); });
        connect(liste, &FensterListe::ordnerGelesen, this, [this, n](const QString& pfad) {
            m_titel[n]->setText(TitelText(pfad));
            laufwerkTabWaehlen(n, pfad);
        });
        // Tab moves to the other pane's control.
        liste->setzeTastenHandler([this, n](QKeyEvent& taste) {
            if ((taste.key() != Qt::Key_Tab && taste.key() != Qt::Key_Backtab) ||
                (taste.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            QWidget* anderes = FensterControlBestimmen(3 - n);
            if (!anderes || !anderes->isVisible())
                return true;
            if (auto* andereListe = qobject_cast<FensterListe*>(anderes))
                andereListe->fokusSetzen();
            else if (anderes->focusPolicy() != Qt::NoFocus)
                anderes->setFocus(Qt::TabFocusReason);
            return true;
        });

        auto* baum = new BaumAnsicht(m_flaeche);
        baum->setObjectName(QStringLiteral("Baum%1").arg(n));
        baum->hide();
        baum->setAccessibleName(n == 1 ? QStringLiteral("Linker Ordnerbaum")
                                       : QStringLiteral("Rechter Ordnerbaum"));
        // The tree's focus-in events reach eventFilter, which reports them as the pane getting the
        // focus.
        baum->installEventFilter(this);
        m_baum[n] = baum;
        baumVerbinden(n);

        auto* tab = new QTabBar(m_flaeche);
        tab->setObjectName(QStringLiteral("ErgebnisTab%1").arg(n));
        // Five result lists; tabBarClicked gives a 0-based index, so ErgebnisTabKlick gets 1 to 5,
        // or 0 for a click on no tab.
        for (int i = 1; i <= 5; ++i)
            tab->addTab(QStringLiteral("Liste %1").arg(i));
        tab->setProperty("tag", QStringLiteral("1"));
        tab->setAccessibleName(n == 1 ? QStringLiteral("Ergebnislisten links")
                                      : QStringLiteral("Ergebnislisten rechts"));
        tab->setFocusPolicy(Qt::NoFocus);
        tab->hide();
        m_ergebnisTab[n] = tab;
        connect(tab, &QTabBar::tabBarClicked, this,
                [this, n](int i) { ErgebnisTabKlick(n, i + 1); });
    }

    // Each tick reads m_informationFertig, so a queued command waits while it is false.
    m_fensterTimer = new FensterTimer([this] { return m_informationFertig; }, this);
    connect(m_fensterTimer, &FensterTimer::ausfuehren, this, &HauptForm::BefehlAusfuehren);

    laufwerkTabsErstellen();
    menuesErstellen();
}

void HauptForm::menuesErstellen() {
    m_dateiMenue = menuBar()->addMenu(QStringLiteral("&Datei"));
    m_dateiMenue->setObjectName(QStringLiteral("MenueDatei"));
    dateiMenueErstellen();
    // Beenden follows the items dateiMenueErstellen added and is recorded under "Datei"; the text
    // after the tab only shows the key, the shortcut itself is set next.
    m_beenden = m_dateiMenue->addAction(QStringLiteral("&Beenden\tF10"));
    m_menues[QStringLiteral("Datei")].append(m_beenden);
    m_beenden->setObjectName(QStringLiteral("MenueDateiBeenden"));
    m_beenden->setShortcut(Qt::Key_F10);
    m_beenden->setShortcutContext(Qt::WindowShortcut);
    connect(m_beenden, &QAction::triggered, this, &QWidget::close);

    // Items are numbered as the program refers to them; separators are items too.
    const auto eintrag = [](QMenu* menue, QList<QAction*>& liste, const QString& text,
                            bool abhakbar) {
        QAction* a = text.isEmpty() ? menue->addSeparator() : menue->addAction(text);
        a->setCheckable(abhakbar);
        liste.append(a);
        return a;
    };

    m_fensterMenue = menuBar()->addMenu(QStringLiteral("&Fenster"));
    m_fensterMenue->setObjectName(QStringLiteral("MenueFenster"));
    const QStringList fensterTexte = {
        QStringLiteral("&Normal"),
        QStringLiteral("&Baumansicht"),
        QString(),
        QStringLiteral("&Ergebnisse"),
        QStringLiteral("&Registry"),
        QString(),
        QStringLiteral("&Laufwerkstatus"),
        QStringLiteral("&Schnellansicht"),
        QStringLiteral("&Ordnerinformation"),
        QString(),
        QStringLiteral("Filter..."),
        QString(),
        QStringLiteral("&Aktualisieren\tStrg-F5"),
        QStringLiteral("&Laufwerk...\tAlt-F1/F2"),
    };
    for (int i = 0; i < fensterTexte.size(); ++i) {
        // Items 0 to 8, the pane and information modes with their separators, can be checked;
        // Filter, Aktualisieren and Laufwerk cannot.
        const bool abhakbar = (i <= 8);
        QAction* a = eintrag(m_fensterMenue, m_menueFenster, fensterTexte.at(i), abhakbar);
        a->setObjectName(QStringLiteral("MenueFenster%1").arg(i));
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { MenueFensterKlick(i); });
    }
    // Item 12 is Aktualisieren; the window shortcut context lets Ctrl+F5 work from any control of
    // the window.
    m_menueFenster.at(12)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    m_menueFenster.at(12)->setShortcutContext(Qt::WindowShortcut);

    m_ansichtMenue = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    m_ansichtMenue->setObjectName(QStringLiteral("MenueAnsicht"));
    const QStringList ansichtTexte = {
        QStringLiteral("&Symbolleiste"),
        QString(),
        QStringLiteral("&Grosse Symbole"),
        QStringLiteral("&Kleine Symbole"),
        QStringLiteral("&Liste"),
        QStringLiteral("&Details"),
        QString(),
        QStringLiteral("Symbole anordnen"),
        QString(),
        QStringLiteral("&Auswählen"),
        QStringLiteral("Auswahl auf&heben"),
        QString(),
        QStringLiteral("Immer im &Vordergrund"),
    };
    for (int i = 0; i < ansichtTexte.size(); ++i) {
        // Items 7, 9 and 10 open submenus and get no click handler; checkable are 0, the list
        // styles 2 to 5 and 12.
        const bool untermenue = (i == 7 || i == 9 || i == 10);
        const bool abhakbar = !untermenue && (i == 0 || (i >= 2 && i <= 5) || i == 12);
        QAction* a = eintrag(m_ansichtMenue, m_menueAnsicht, ansichtTexte.at(i), abhakbar);
        a->setObjectName(QStringLiteral("MenueAnsicht%1").arg(i));
        if (!a->isSeparator() && !untermenue)
            connect(a, &QAction::triggered, this, [this, i] { MenueAnsichtKlick(i); });
    }
    // The submenus of items 7, 9 and 10: sort order and selection.
    auto* sortieren = new QMenu(m_ansichtMenue);
    sortieren->setObjectName(QStringLiteral("MenueAnsichtSA"));
    const QStringList sortTexte = {
        QStringLiteral("Nach &Name"),     QStringLiteral("Nach &Erweiterung"),
        QStringLiteral("Nach &Grösse"),   QStringLiteral("Nach &Datum/Zeit"),
        QStringLiteral("Nach &Attribut"), QString(),
        QStringLiteral("&Unsortiert")};
    for (int i = 0; i < sortTexte.size(); ++i) {
        const QString& text = sortTexte.at(i);
        // The separator at index 5 keeps its place, so i matches the index in m_menueSortieren;
        // index 6 is Unsortiert.
        QAction* a = text.isEmpty() ? sortieren->addSeparator() : sortieren->addAction(text);
        a->setCheckable(!text.isEmpty());
        if (!text.isEmpty())
            connect(a, &QAction::triggered, this, [this, i] { MenueAnsichtSAIndexKlick(i); });
        m_menueSortieren.append(a);
    }
    m_menueAnsicht.at(7)->setMenu(sortieren);

    auto* auswaehlen = new QMenu(m_ansichtMenue);
    auswaehlen->setObjectName(QStringLiteral("MenueAnsichtA"));
    auswaehlen->addAction(QStringLiteral("&Alle\tStrg-Num +"));
    auswaehlen->addAction(QStringLiteral("&Einige...\tNum +"));
    auswaehlen->addAction(QStringLiteral("&Umkehren\tNum *"));
    m_menueAnsicht.at(9)->setMenu(auswaehlen);

    auto* aufheben = new QMenu(m_ansichtMenue);
    aufheben->setObjectName(QStringLiteral("MenueAnsichtAA"));
    aufheben->addAction(QStringLiteral("&Alle\tStrg-Num -"));
    aufheben->addAction(QStringLiteral("&Einige...\tNum -"));
    m_menueAnsicht.at(10)->setMenu(aufheben);

    weitereMenuesErstellen();
    tastenEinrichten();
}

// value() returns null for an index out of range, as do menueAnsicht and menueAnsichtSortieren.
QAction* HauptForm::menueFenster(int item) const {
    return m_menueFenster.value(item);
}

QAction* HauptForm::menueAnsicht(int item) const {
    return m_menueAnsicht.value(item);
}

QAction* HauptForm::menueAnsichtSortieren(int item) const {
    return m_menueSortieren.value(item);
}

QMainWindow* HauptForm::hauptFenster() const {
    // The commands own their dialogs by the window; asking for it changes nothing.
    return const_cast<HauptForm*>(this);
}

// Each of these registrations connects a window signal to a functor bound to empfaenger, so the
// connection ends when the receiver is destroyed.
void HauptForm::beiAblage(QObject* empfaenger,
                          std::function<void(const QStringList& quellen, const QString& zielOrdner,
                                             Qt::DropAction aktion)>
                              tun) {
    connect(this, &HauptForm::dateienAbgelegt, empfaenger, std::move(tun));
}

void HauptForm::beiBaumKontextMenue(
    QObject* empfaenger,
    std::function<void(int n, const QString& item, const QPoint& globalPos)> tun) {
    connect(this, &HauptForm::baumKontextMenue, empfaenger, std::move(tun));
}

void HauptForm::beiEinstellungen(QObject* empfaenger, std::function<void()> tun) {
    connect(this, &HauptForm::einstellungenGeaendert, empfaenger, std::move(tun));
}

void HauptForm::beiSuchListeVeraltet(QObject* empfaenger, std::function<void()> tun) {
    connect(this, &HauptForm::suchListeVeraltet, empfaenger, std::move(tun));
}

// Connects to the timer directly, so the receiver gets each command as well as BefehlAusfuehren.
void HauptForm::beiBefehl(QObject* empfaenger, std::function<void(const QString& befehl)> tun) {
    connect(m_fensterTimer, &FensterTimer::ausfuehren, empfaenger, std::move(tun));
}

// A command still waiting is replaced by this one.
void HauptForm::befehlEinreihen(const QString& befehl) {
    m_fensterTimer->einreihen(befehl);
}

// --- start-up ------------------------------------------------------------------------------------

void HauptForm::formLaden() {
    // Caption.
    setWindowTitle(ParvaneTitel(kHauptVersion, kNebenVersion));

    // Drive tabs are not shown.
    m_pane[1].driveTabsVisible = false;
    m_pane[2].driveTabsVisible = false;

    // The program folder as the program writes paths; the help file lies in it.
    const QString nativ = QCoreApplication::applicationDirPath();
    // When the path cannot be converted, the native folder path is used as it is.
    const Ergebnis<QString> ordner = WindowsPfad(nativ);
    m_programmOrdner = ordner.ok() ? ordner.wert : nativ;
    m_hilfeDatei = PfadMitBackslash(m_programmOrdner) + QStringLiteral("pelion.hlp");

    // First start, or make sure the fixed keys exist.
    if (RegLongLesen(HKEY_LOCAL_MACHINE, SettingsRoot, QStringLiteral("ErsterStart")) != 0) {
        // A nonzero ErsterStart means the program has run before; 0 marks the first start, which
        // shows the settings dialog modally instead.
        EinstellungsSchluesselAnlegen();
    } else {
        m_ersterStart = true;
        RegistrySchreiben fenster(m_programmOrdner);
        ModalZeigen(fenster);
    }

    // Version history.
    if (AllgemeinLesen(QStringLiteral("History")) == 1) {
        HistoryForm history;
        FensterZentrieren(history);
        ModalZeigen(history);
    }

    // Tip of the day.
    if (AllgemeinLesen(QStringLiteral("TipsZeigen")) == 1)
        TippDesTagesZeigen();

    // Read again in FormAktivieren.
    m_autoWechsel = AllgemeinLesen(QStringLiteral("AutoWechsel"));

    // Both pane titles bold.
    for (int n = 1; n <= 2; ++n) {
        QFont fett = m_titel[n]->font();
        fett.setBold(true);
        m_titel[n]->setFont(fett);
    }

    // Window geometry.
    fensterGeometrieSetzen(m_ersterStart);

    // Tool-bar strip.
    m_symbolLeiste = true;
    // The strip starts shown and checked; a stored 0 runs the menu command of item 0 as if the
    // user had picked it.
    m_menueAnsicht.at(0)->setChecked(true);
    if (AllgemeinLesen(QStringLiteral("SymbolLeiste")) == 0)
        MenueAnsichtKlick(0);

    // Drive tabs for both panes; titles and status lines start empty.
    LaufwerkTabEinstellen();
    for (int n = 1; n <= 2; ++n) {
        // The drive tabs count as hidden until LaufwerkTabEinstellen has run.
        m_pane[n].driveTabsVisible = true;
        m_laufwerkTab[n]->show();
        m_titel[n]->clear();
        m_status[n]->clear();
    }

    // Folders, modes and pane 1's list style.
    const QString fensterPfad = EinstellungsPfad(FensterSchluessel);
    for (int n = 1; n <= 2; ++n) {
        QString pfad =
            RegStringLesen(HKEY_LOCAL_MACHINE, fensterPfad, QStringLiteral("Verzeichnis%1").arg(n));
        // An empty stored folder becomes "c:\".
        if (pfad.isEmpty())
            pfad = QStringLiteral("c:\\");
        m_pane[n].path = pfad;
        m_pane[n].mode = ModusAusZahl(FensterWertLesen(QStringLiteral("Fenster%1").arg(n)));
    }
    // Each pane's list style is set just before that pane starts.
    m_fenster[1]->setzeStil(StilKlemmen(FensterWertLesen(QStringLiteral("View1"))));

    // The two panes never both show information about each other.
    if (IstInformationsModus(m_pane[1].mode) && IstInformationsModus(m_pane[2].mode))
        m_pane[1].mode = ModusNormal;
    // Each pane starts with m_aktivesFenster set to it.
    m_aktivesFenster = 1;

    // 14./15. Bring the panes up; an information pane is filled once the other pane is up.
    paneStarten(1);
    m_fenster[2]->setzeStil(StilKlemmen(FensterWertLesen(QStringLiteral("View2"))));
    m_aktivesFenster = 2;
    paneStarten(2);
    // Information panes are built only now because paneInformationStarten looks at the other
    // pane's mode, which must already be set up.
    paneInformationStarten(1);
    paneInformationStarten(2);

    // The menus read from the settings come with their own commands.

    m_aktivesFenster = 1;
    // Pane 1 is active again before the first layout.
    FormResize();

    // Item 12 is "Immer im Vordergrund".
    if (AllgemeinLesen(QStringLiteral("Vordergrund")) == 1)
        MenueAnsichtKlick(12);
}

// Stored values are twips, divided by TwipsProPixel (f); a height under 200 pixels' worth becomes
// 400 pixels and a width under 100 pixels' worth becomes 550, and both are capped at 16000 pixels.
void HauptForm::fensterGeometrieSetzen(bool ersterStart) {
    const QString allgemein = EinstellungsPfad(AllgemeinSchluessel);
    const auto lesen = [&](const char* name) {
        return RegLongLesen(HKEY_LOCAL_MACHINE, allgemein, QString::fromLatin1(name));
    };
    qint64 hoehe = lesen("WindowHeight");
    qint64 breite = lesen("WindowWidth");
    qint64 links = lesen("WindowLeft");
    qint64 oben = lesen("WindowTop");
    // State 2 means maximized, as EinstellungenSpeichern writes it; other values leave the window
    // normal.
    const qint32 zustand = lesen("WindowState");

    const int f = TwipsProPixel;
    if (hoehe < 200 * f)
        hoehe = 400 * f;
    if (breite < 100 * f)
        breite = 550 * f;
    // A size larger than any screen is no size the user left the window in.
    hoehe = std::min<qint64>(hoehe, 16000LL * f);
    breite = std::min<qint64>(breite, 16000LL * f);
    resize(int(breite / f), int(hoehe / f));

    if (ersterStart) {
        FensterZentrieren(*this);
    } else {
        // Negative positions become 0 and each coordinate is capped at 32000 pixels.
        links = std::max<qint64>(0, links);
        oben = std::max<qint64>(0, oben);
        const QPoint ort(int(std::min<qint64>(links / f, 32000)),
                         int(std::min<qint64>(oben / f, 32000)));
        // A place on a screen that is no longer there would hide the window: centre it then.
        if (QGuiApplication::screenAt(ort + QPoint(20, 20)))
            move(ort);
        else
            FensterZentrieren(*this);
    }
    if (zustand == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void HauptForm::paneStarten(int n) {
    PaneState& p = m_pane[n];
    FensterListe& liste = *m_fenster[n];
    // When pane 1 is a tree and AutoWechsel is 1, pane 2 gets its content from that tree, so it
    // reads neither its folder nor the registry here.
    const bool vomBaumGefuellt = n == 2 && m_pane[1].mode == ModusBaum && m_autoWechsel == 1;

    switch (p.mode) {
    case ModusNormal:
        titelUndStatusZeigen(n, true, true);
        FensterStyleAendern(liste);
        FensterColumnsLaden(liste, QStringLiteral("Fenster%1").arg(n), false);
        listeAnzeigen(n, true);
        if (!vomBaumGefuellt) {
            // A stored folder that has gone shows its message, then its drive's root; a drive
            // that cannot be read has asked for another drive already.
            const int fehler = ordnerLesen(n, p.path);
            // The drive root of the stored path, e.g. "d:\daten\alt" gives "d:\"; it is read only
            // after a failure that is no drive error, when the root is a valid Windows path and
            // differs from the path that failed.
            const QString wurzel = p.path.left(2) + QLatin1Char('\\');
            if (fehler != 0 && !IstLaufwerksFehler(fehler) && IstWindowsPfad(wurzel) &&
                wurzel.compare(p.path, Qt::CaseInsensitive) != 0)
                ordnerLesen(n, wurzel);
        }
        break;
    case ModusBaum:
        titelUndStatusZeigen(n, true, true);
        m_titel[n]->setText(TitelText(p.path));
        m_baum[n]->show();
        // The tree starts at the drive part only, e.g. "d:".
        baumStarten(n, p.path.left(2));
        baumWurzelWaehlen(n);
        break;
    case ModusErgebnisse:
        FensterStyleAendern(liste);
        FensterColumnsLaden(liste, QStringLiteral("Ergebnisse"), false);
        m_ergebnisTab[n]->show();
        titelUndStatusZeigen(n, false, true);
        m_titel[n]->setText(QStringLiteral("Ergebnisse"));
        listeAnzeigen(n, true);
        // Result list 1 is loaded first.
        ergebnisListeLesen(n, 1);
        break;
    case ModusRegistry:
        titelUndStatusZeigen(n, true, false);
        FensterStyleAendern(liste);
        listeAnzeigen(n, true);
        if (!vomBaumGefuellt)
            registryStarten(n);
        break;
    // Title and status stay hidden; the panel itself is built in paneInformationStarten.
    default: // information modes: after both panes are up
        titelUndStatusZeigen(n, false, false);
        break;
    }
    // The first entry becomes current only in normal and results modes and only when the list has
    // entries.
    if ((p.mode == ModusNormal || p.mode == ModusErgebnisse) && liste.anzahl() > 0)
        liste.setzeAktuellenEintrag(0);
}

void HauptForm::paneInformationStarten(int n) {
    switch (m_pane[n].mode) {
    case ModusLaufwerkStatus:
        informationsPanelErstellen(n, QStringLiteral("LaufwerkStatus"),
                                   QStringLiteral("Laufwerkstatus"));
        break;
    case ModusSchnellansicht:
        informationsPanelErstellen(n, QStringLiteral("SchnellOrdner"),
                                   QStringLiteral("Schnellansicht"));
        break;
    case ModusOrdnerInformation:
        // Next to a registry pane, folder information shows the registry panel under the same
        // title.
        if (m_pane[3 - n].mode == ModusRegistry)
            informationsPanelErstellen(n, QStringLiteral("RegistryInfo"),
                                       QStringLiteral("Ordnerinformation"));
        else
            informationsPanelErstellen(n, QStringLiteral("OrdnerInformation"),
                                       QStringLiteral("Ordnerinformation"));
        break;
    default:
        break;
    }
}

void HauptForm::TippDesTagesZeigen() {
    WusstenSchon tipp(QStringLiteral("Willkommen beim ") + ParvaneTitel());
    FensterZentrieren(tipp);
    ModalZeigen(tipp);
}

// --- first activation ----------------------------------------------------------------------------

void HauptForm::showEvent(QShowEvent* ereignis) {
    QMainWindow::showEvent(ereignis);
    // Deferred to the event loop so it runs after the show completes; changeEvent may run it
    // first, and m_aktiviert stops a second run.
    if (!m_aktiviert)
        QTimer::singleShot(0, this, &HauptForm::FormAktivieren);
}

void HauptForm::changeEvent(QEvent* ereignis) {
    QMainWindow::changeEvent(ereignis);
    // A dialog or another program took the focus: the release of the key that brings it back is
    // no pane key.
    if (ereignis->type() == QEvent::ActivationChange && !isActiveWindow())
        m_tastenFreigabe = false;
    // Regaining the focus clears any wait cursor and runs FormAktivieren when aktivierungFreigeben
    // has re-armed it.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow()) {
        unsetCursor();
        if (!m_aktiviert)
            FormAktivieren();
    }
}

// Re-arms FormAktivieren for the next activation; with ohneWiederholung that run skips
// AuswahlGeaendert for pane 1 and, unless AutoWechsel is 1, the tree repeat of pane 1.
void HauptForm::aktivierungFreigeben(bool ohneWiederholung) {
    m_aktiviert = false;
    if (ohneWiederholung)
        m_wiederholen = false;
}

void HauptForm::FormAktivieren() {
    unsetCursor();
    // Nothing runs once the window has quit.
    if (m_aktiviert || m_beendet)
        return;
    // Set at once: focus changes below raise activations of their own.
    m_aktiviert = true;

    FormResize();
    m_searchSourceMarker.clear();
    m_titelTag[1].clear();

    m_autoWechsel = AllgemeinLesen(QStringLiteral("AutoWechsel"));
    const int gemerkt = m_aktivesFenster;

    const auto istListe = [](PaneMode m) {
        return m == ModusNormal || m == ModusErgebnisse || m == ModusRegistry;
    };

    // Pane 2.
    m_aktivesFenster = 2;
    // Pane 2's list takes the focus only when pane 1 shows information or its list is empty.
    if (istListe(m_pane[2].mode)) {
        if (IstInformationsModus(m_pane[1].mode) || m_fenster[1]->anzahl() == 0)
            m_fenster[2]->fokusSetzen();
        if (m_fenster[2]->anzahl() > 0) {
            ersterEintragWennOhneCursor(2);
            m_tastenFreigabe = true;
            AuswahlGeaendert(2);
        }
    } else if (m_pane[2].mode == ModusBaum) {
        baumWurzelWaehlen(2);
        // This comparison and the one before ModusLaufwerkStatus below depend on the numeric order
        // of PaneMode.
        if (m_pane[1].mode > ModusErgebnisse)
            m_baum[2]->setFocus();
        m_tastenFreigabe = true;
        // Pane 2's tree must not drive pane 1 here.
        const bool war = m_autoWechsel == 1;
        // The setting is written to 0 only when it was 1, and restored to 1 after the repeat.
        if (war)
            AllgemeinSchreiben(QStringLiteral("AutoWechsel"), 0);
        baumEnterWiederholen(2);
        if (war)
            AllgemeinSchreiben(QStringLiteral("AutoWechsel"), 1);
    }

    // Pane 1.
    m_aktivesFenster = 1;
    if (istListe(m_pane[1].mode) && m_fenster[1]->anzahl() > 0) {
        ersterEintragWennOhneCursor(1);
        if (m_wiederholen)
            AuswahlGeaendert(1);
    } else if (m_pane[1].mode == ModusBaum) {
        m_baum[1]->setFocus();
        m_tastenFreigabe = true;
        if (m_wiederholen || m_autoWechsel == 1)
            baumEnterWiederholen(1);
    }

    // Back to the pane that was active.
    setzeAktivesFenster(gemerkt);
    const PaneMode modus = m_pane[gemerkt].mode;
    if (modus == ModusBaum) {
        m_baum[gemerkt]->setFocus();
        baumWurzelWaehlen(gemerkt);
        FensterFokusErhalten(gemerkt);
    } else if (modus < ModusLaufwerkStatus || modus == ModusRegistry) {
        m_fenster[gemerkt]->fokusSetzen();
        ersterEintragWennOhneCursor(gemerkt);
        FensterFokusErhalten(gemerkt);
    }

    // An information pane never stays active: the other pane becomes active and gets the focus
    // handling.
    if (IstInformationsModus(m_pane[m_aktivesFenster].mode)) {
        setzeAktivesFenster(3 - m_aktivesFenster);
        FensterFokusErhalten(m_aktivesFenster);
    }

    // The next activation repeats the selection again unless aktivierungFreigeben clears this.
    m_wiederholen = true;
}

// --- saving and quitting -------------------------------------------------------------------------

void HauptForm::EinstellungenSpeichern() {
    const QString allgemein = EinstellungsPfad(AllgemeinSchluessel);
    const QString fensterPfad = EinstellungsPfad(FensterSchluessel);
    const Qt::WindowStates zustand = windowState();
    // 1 for minimized, 2 for maximized or full screen, 0 for normal; only 2 is restored at
    // start-up.
    const qint32 stand = (zustand & Qt::WindowMinimized)                            ? 1
                         : (zustand & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2
                                                                                    : 0;

    RegLongSchreiben(HKEY_LOCAL_MACHINE, allgemein, QStringLiteral("WindowState"), stand);
    for (int n = 1; n <= 2; ++n) {
        RegLongSchreiben(HKEY_LOCAL_MACHINE, fensterPfad, QStringLiteral("Fenster%1").arg(n),
                         m_pane[n].mode);
        RegStringSchreiben(HKEY_LOCAL_MACHINE, fensterPfad, QStringLiteral("Verzeichnis%1").arg(n),
                           m_pane[n].path);
        registryOrtSpeichern(n);
    }

    // Size and place only of a window in normal state.
    if (stand == 0) {
        const int f = TwipsProPixel;
        RegLongSchreiben(HKEY_LOCAL_MACHINE, allgemein, QStringLiteral("WindowHeight"),
                         height() * f);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, allgemein, QStringLiteral("WindowWidth"), width() * f);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, allgemein, QStringLiteral("WindowLeft"), x() * f);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, allgemein, QStringLiteral("WindowTop"), y() * f);
    }

    // Style and columns of the lists.
    for (int n = 1; n <= 2; ++n) {
        FensterListe& liste = *m_fenster[n];
        const QString view = QStringLiteral("View%1").arg(n);
        switch (m_pane[n].mode) {
        case ModusNormal:
            FensterWertSchreiben(view, liste.stil());
            FensterColumnsSpeichern(liste, QStringLiteral("Fenster%1").arg(n));
            break;
        case ModusErgebnisse:
            FensterWertSchreiben(view, liste.stil());
            FensterColumnsSpeichern(liste, QStringLiteral("Ergebnisse"));
            break;
        case ModusSchnellansicht:
            // A quick view pane saves its columns under "SchnellZip" only when its list tag is
            // "1".
            if (liste.tag() == QLatin1String("1"))
                FensterColumnsSpeichern(liste, QStringLiteral("SchnellZip"));
            break;
        default:
            break;
        }
    }
}

bool HauptForm::BeendenAusfuehren() {
    // A nonzero Beenden setting asks first; any answer other than Ja cancels quitting and saves
    // nothing.
    if (RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(BestaetigungenSchluessel),
                     QStringLiteral("Beenden")) != 0) {
        const MeldungAntwort antwort =
            MeldungZeigen(QStringLiteral("Wollen Sie 'Parvane' wirklich beenden?"),
                          QStringLiteral("Parvane - Beenden"), MeldungSymbol::Frage,
                          MeldungSchalter::JaNein, MeldungStandard::Erster, this);
        if (antwort != MeldungAntwort::Ja)
            return false;
    }
    EinstellungenSpeichern();
    // Media the quick view opened and pane backgrounds are released with their own views.
    return true;
}

void HauptForm::closeEvent(QCloseEvent* ereignis) {
    // Every way of closing the window is the quit command.
    if (!m_beendet && !BeendenAusfuehren()) {
        ereignis->ignore();
        return;
    }
    m_beendet = true;
    // Queued commands can no longer reach this window's BefehlAusfuehren; other receivers stay
    // connected.
    m_fensterTimer->disconnect(this);
    ereignis->accept();
    QCoreApplication::quit();
}

bool HauptForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Key preview of the list panes: the window sees their keys before they do.
    for (int n = 1; n <= 2; ++n) {
        // Events come from the item views the filter was installed on, which are children of the
        // pane's list.
        if (!m_fenster[n] || objekt->parent() != m_fenster[n])
            continue;
        // ShortcutOverride comes before shortcuts and mnemonics are matched; accepting it sends
        // the key to the view as a KeyPress instead. F1 to F12 clear m_tastenFreigabe.
        if (ereignis->type() == QEvent::ShortcutOverride) {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            if (taste->key() >= Qt::Key_F1 && taste->key() <= Qt::Key_F12)
                m_tastenFreigabe = false;
            // Alt+letter is the pane's only when an entry begins with it; otherwise the menu
            // bar's mnemonic gets it.
            if (schnellSucheTaste(n, *taste))
                taste->accept();
        } else if (ereignis->type() == QEvent::KeyPress) {
            // Returning true keeps the key from the view.
            if (fensterTasteGedrueckt(n, *static_cast<QKeyEvent*>(ereignis)))
                return true;
        }
    }
    // A tree getting the focus counts as its pane getting the focus, except while a pane switch
    // runs.
    if (ereignis->type() == QEvent::FocusIn && !m_wechselLaeuft) {
        for (int n = 1; n <= 2; ++n)
            if (objekt == m_baum[n])
                FensterFokusErhalten(n);
    }
    // Every event is then passed on to the base handling.
    return QMainWindow::eventFilter(objekt, ereignis);
}
