#pragma once

#include "panes/archiv_tabelle.h"
#include "panes/befehls_fenster.h"
#include "panes/pane_state.h"
#include "views/informations_panel.h"
#include "views/schnell_ansicht.h"

#include <QHash>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>

#include <atomic>
#include <memory>

class FensterBar;
class FensterListe;
class FensterTimer;
class OrdnerWache;
class HauptBar;
class HauptFlaeche;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class BaumAnsicht;
class QMimeData;
class ListenMaus;
class NamenEditor;
enum class RegNeuArt;

// The file manager's main window: start-up (the constructor is the load routine), the two panes
// and their modes, the "Fenster" and "Ansicht" menus, the pane tool bar, layout and quit.
//
// Panes are numbered 1 (left) and 2 (right); the pane-indexed accessors take that number.
class HauptForm : public QMainWindow, public BefehlsFenster {
    Q_OBJECT
public:
    // Builds the window and runs the start-up: first start or key check, version history,
    // window geometry, both panes in their stored modes. The window is not shown yet.
    explicit HauptForm(QWidget* parent = nullptr);
    ~HauptForm() override;

    // --- panes -----------------------------------------------------------------------------
    // activePane: the pane that menu and keyboard commands act on.
    int aktivesFenster() const override { return m_aktivesFenster; }
    // Sets the pane commands act on (no focus or menu change).
    void setzeAktivesFenster(int n) override;
    PaneState& pane(int n) override { return m_pane[n]; }
    const PaneState& pane(int n) const override { return m_pane[n]; }
    // The archive the archive pane shows (only one pane shows an archive at a time).
    OffenesArchiv& offenesArchiv() override { return m_offenesArchiv; }
    const OffenesArchiv& offenesArchiv() const override { return m_offenesArchiv; }
    FensterListe* fenster(int n) const override { return m_fenster[n]; }
    BaumAnsicht* baum(int n) const { return m_baum[n]; }
    QLabel* fensterTitel(int n) const { return m_titel[n]; }
    QLabel* statusZeile(int n) const { return m_status[n]; }
    QLabel* kommandoPfad() const { return m_kommandoPfad; }
    QLineEdit* kommandoZeile() const { return m_kommandoZeile; }

    // The command line (haupt_form_kommando.cpp): shows a folder in the prompt, and carries out
    // the typed text for the active pane (in a terminal when imTerminal).
    void KommandoUpdate(const QString& pfad);
    void KommandoZeileStarten(bool imTerminal = false);
    QTabBar* ergebnisTab(int n) const { return m_ergebnisTab[n]; }
    // The panel of an information mode shown by pane n, or null.
    InformationsPanel* informationsPanel(int n) const { return m_panel[n]; }

    // The control that currently shows pane n: the list in modes 0, 2 and 6, the tree in mode 1,
    // the panel of modes 3 and 5, the quick view's control in mode 4 (by schnellAnsichtArt);
    // null when there is none.
    QWidget* FensterControlBestimmen(int n) const;

    // Switches pane n to a mode: tears the old mode down, builds the new one, settles focus and
    // selection and lays the window out.
    void NeuesFensterControl(PaneMode modus, int n) override;

    // The "Fenster" menu, item numbers as in the menu (separators count).
    void MenueFensterKlick(int item) override;
    // The "Ansicht" menu (items 0, 2-5 and 12 act here).
    void MenueAnsichtKlick(int item) override;
    // "Symbole anordnen" item 0-4 or 6: the active pane's sort order.
    void MenueAnsichtSAIndexKlick(int item);
    // A click on header `spalte` of pane n's list: sorts that pane by the column, in normal mode.
    void FensterColumnClick(int n, int spalte);
    // "Filter...": the filter dialog for the active pane's current filter, then a refresh.
    void FilterEinrichten();
    // The pane tool bar, buttons numbered from 1.
    void FensterBarKlick(int nummer);
    // Focus handler of pane n (list or tree): active pane, title colours, menus and tool bar.
    void FensterFokusErhalten(int n);
    // Gives the keyboard back to the active pane's control, its current item where it was, and
    // asks for the window to be active again: where work goes on once a command's dialogs,
    // progress windows and message boxes have closed.
    void fokusZurueckgeben() override;
    // Refreshes the active pane ("&Aktualisieren").
    void FensterAktualisieren() override;
    // Refreshes both panes after an operation; ergebnisseBehalten keeps result-list panes.
    void BeideFensterAktualisieren(bool ergebnisseBehalten) override;
    // The selection of pane n changed: status line, then whatever hangs on auswahlGeaendert.
    void AuswahlGeaendert(int n) override;

    // Runs a deferred command now (what FensterTimer runs when its time comes).
    void BefehlAusfuehren(const QString& befehl);
    FensterTimer* fensterTimer() const { return m_fensterTimer; }

    // The folder-information scan's flags: fertig while no scan runs; abbrechen asks it to stop.
    bool informationFertig() const { return m_informationFertig; }
    void setzeInformationFertig(bool fertig) { m_informationFertig = fertig; }
    bool informationAbbrechen() const { return m_informationAbbrechen; }
    void setzeInformationAbbrechen(bool abbrechen) { m_informationAbbrechen = abbrechen; }
    // The key-release flag: while clear, the next key release in a list pane is ignored once.
    bool tastenFreigabe() const { return m_tastenFreigabe; }
    void setzeTastenFreigabe(bool an) { m_tastenFreigabe = an; }
    // The quick view shown by pane n, or null.
    SchnellAnsicht* schnellAnsicht(int n) const { return m_schnell[n]; }
    // SchnellAnsichtArt: what the quick view displays.
    int schnellAnsichtArt() const { return m_schnellAnsichtArt; }
    void setzeSchnellAnsichtArt(int art) { m_schnellAnsichtArt = art; }
    // SearchSourceMarker: "Suchen" while an operation came from the search window.
    QString searchSourceMarker() const override { return m_searchSourceMarker; }
    void setzeSearchSourceMarker(const QString& text) override { m_searchSourceMarker = text; }

    // --- start and quit --------------------------------------------------------------------
    // First activation: settles selection, focus and the information views. Runs once unless
    // aktivierungFreigeben() cleared the flag.
    void FormAktivieren() override;
    bool aktiviert() const { return m_aktiviert; }
    // Lets the next activation run the first-activation steps again; ohneWiederholung also
    // clears the replay flag (the drive selection dialog does both).
    void aktivierungFreigeben(bool ohneWiederholung = false) override;
    // The quit command: asks when "Beenden" is on, then stores the settings. False when the user
    // said No (nothing changed then). Closing the window runs it.
    bool BeendenAusfuehren();
    // Stores window and pane state.
    void EinstellungenSpeichern();
    // The help file: "pelion.hlp" in the program folder.
    QString hilfeDatei() const { return m_hilfeDatei; }
    // The program folder, Windows-style.
    QString programmOrdner() const override { return m_programmOrdner; }
    // True when this start was the first one (the settings were just written).
    bool ersterStart() const { return m_ersterStart; }

    // --- menus, tool bars, layout ----------------------------------------------------------
    QMenu* dateiMenue() const { return m_dateiMenue; }
    QMenu* fensterMenue() const { return m_fensterMenue; }
    QMenu* ansichtMenue() const { return m_ansichtMenue; }
    // Menu items by number; separators are items too.
    QAction* menueFenster(int item) const;
    QAction* menueAnsicht(int item) const;
    // The sort submenu "Symbole anordnen" (0-6).
    QAction* menueAnsichtSortieren(int item) const;
    QAction* menueBeenden() const { return m_beenden; }
    FensterBar* fensterBar() const { return m_fensterBar; }
    HauptBar* hauptBar() const { return m_hauptBar; }
    QWidget* rebarContainer() const { return m_rebar; }
    bool symbolLeisteSichtbar() const { return m_symbolLeiste; }
    bool immerImVordergrund() const { return m_vordergrund; }
    // Applies the list settings (grid lines, full row, hover, background picture) to a pane list.
    void FensterStyleAendern(FensterListe& liste) override;
    // Lays the window out (titles, status lines, pane controls, tool-bar strip).
    void FormResize();

    // --- drives and navigation (haupt_form_navigation.cpp) -----------------------------------
    // The drive tab strip of pane n (1 or 2); one tab per logical drive, caption the capital
    // letter, property "schluessel" the small letter. While the strip's property "tag" is not
    // empty a click on it is ignored (quiet selection).
    QTabBar* laufwerkTab(int n) const override { return m_laufwerkTab[n]; }
    // Fills both drive tab strips from the drive map.
    void LaufwerkTabEinstellen() override;
    // Quietly selects the tab of the drive of pfad on the strip that serves pane n.
    void laufwerkTabWaehlen(int n, const QString& pfad);
    // A click on tab index `tab` of pane n's strip.
    void LaufwerkTabClick(int n, int tab);
    // Switches pane n to the root of the drive whose letter begins laufwerk; 0 or the error
    // number of the listing (71/68 are for the caller's drive error dialog).
    int LaufwerkWechseln(const QString& laufwerk, int n) override;
    // Opens pane n's current entry: "[..]" goes up with the folder just left selected, a folder
    // is entered, an archive is handed to ArchivBetreten, any other file is opened with its
    // program. Enter in a list pane does the same.
    void FensterDblClick(int n) override;
    // Opens "[..]" of pane n when its list has one; false when there is no folder above.
    bool EinenOrdnerHoeher(int n);
    // The folder of pane n changed from outside: read it again, the cursor and marks kept; a
    // folder that has gone leaves the pane on the nearest one above it.
    void ordnerVonAussenGeaendert(int n);
    // Hand-over to archive browsing: pane n tries to enter the archive at pfad. False while
    // archives cannot be entered (the file is then opened like any other).
    bool ArchivBetreten(int n, const QString& pfad);
    // Opens the archive at pfad in the active pane (aktivesFensterNutzen, then its first item is
    // selected) or in the other one; that pane's folder becomes the archive's folder. False when
    // the archive cannot be read, holds no member, or the other pane shows an archive.
    bool ArchivOeffnen(const QString& pfad, bool aktivesFensterNutzen);
    // Moves a tree pane to a folder: starts the tree on the path's drive when it shows another,
    // reads the nodes on the way as far as they exist, selects the deepest and acts on it.
    void OrdnerWechselnBaum(int n, const QString& pfad) override;
    // Lists the folder pfad in pane n (leaving an archive the pane shows), gives the list the
    // focus with its first item selected; false (the error shown) when it could not be listed.
    bool OrdnerAnzeigen(int n, const QString& pfad) override;
    // Item i of pane n (a folder) has this size: its size list and, in the details style, its
    // size column.
    void OrdnerGroesseSetzen(int n, int i, qint64 bytes) override;

    // --- selection, rename, drag and drop (haupt_form_auswahl.cpp) -------------------------
    // The selection update after a key or mouse button release in list pane n (taste 0: a
    // replayed release with no key).
    void FensterKeyUp(int n, int taste, Qt::KeyboardModifiers modifikatoren = {});
    // "Auswählen" submenu: 0 all, 1 some (pattern dialog), 2 invert.
    void MenueAuswaehlenKlick(int item);
    // "Auswahl aufheben" submenu: 0 all, 1 some (pattern dialog).
    void MenueAuswahlAufhebenKlick(int item);
    // The pattern step of the select-some dialog: (de)selects the active pane's entries whose
    // names match muster (masks separated by ";"; empty = "*.*"), folders only with
    // "OrdnerMarkieren" 1; stores the pattern as "Auswählen".
    void AuswahlNachMuster(const QString& muster, bool auswaehlen);
    // Starts in-place editing of the current entry of list pane n (never the parent entry).
    bool UmbenennenBeginnen(int n) override;
    // The end of an in-place edit of entry i of pane n: renames the file or folder without ever
    // replacing another entry. False (and a German message) when the name was refused.
    bool UmbenennenAbschliessen(int n, int i, const QString& neuerText);
    // Full paths (Windows-style, no folder marker) of pane n's marked entries, "[..]" left out.
    QStringList markiertePfade(int n) const;
    // The folder a drop on entry `zeile` of pane n goes into (-1: the pane's own folder).
    QString ablageZiel(int n, int zeile) const;
    // --- result lists (haupt_form_ergebnisse.cpp) ------------------------------------------
    // A click on tab `nummer` (1..5) of pane n's tab strip: shows that list when it is another.
    void ErgebnisTabKlick(int n, int nummer);
    // "In Fenster legen", "Liste &1".."Liste &5": adds the active pane's selection (a tree
    // pane: its folder) to list nummer and refills a pane that shows that list.
    void InFensterLegen(int nummer) override;
    // "Aus Fenster entfernen": removes the marked rows of the active result-list pane.
    void AusFensterEntfernen() override;

    // A drop of quellen (Windows-style or native paths) into zielOrdner of pane zielPane, to be
    // copied or moved. Refuses (German message, false) a folder into itself or below itself and
    // drops on panes that take none. The copy and move commands take it over from here.
    bool DateienAblegen(const QStringList& quellen, int zielPane, const QString& zielOrdner,
                        Qt::DropAction aktion);

    NamenEditor* namenEditor(int n) const { return m_namenEditor[n]; }
    ListenMaus* listenMaus(int n) const { return m_maus[n]; }

    // --- keys and menus (haupt_form_tasten.cpp, haupt_form_menues.cpp) --------------------
    // Menus by name ("Datei", "Neu", "Befehle", "Ordner", "Datentraeger", "Archiv", "Hilfe",
    // "Fenster", "Ansicht", "Auswaehlen", "AuswahlAufheben", "Sortieren") and item number.
    QAction* menueEintrag(const QString& menue, int item) const;
    // The menu item of a command, where the table of MenueAktionStelle puts it.
    QAction* aktion(MenueAktion aktion) const override;
    // Enables and ticks the menus and tool bars for pane n's mode.
    void MenuesAktivieren(int n) override { MenuesEinstellen(n); }
    // Hand-over to the quick-find window with its first character (Alt+letter in pane n).
    void SchnellSucheOeffnen(int n, const QString& zeichen);
    // The character the last quick find was opened with.
    QString schnellSucheAnfang() const { return m_schnellSucheAnfang; }

    // --- what the commands see beyond the members above --------------------------------------
    QMainWindow* hauptFenster() const override;
    void beiAblage(QObject* empfaenger,
                   std::function<void(const QStringList& quellen, const QString& zielOrdner,
                                      Qt::DropAction aktion)>
                       tun) override;
    void beiBaumKontextMenue(
        QObject* empfaenger,
        std::function<void(int n, const QString& item, const QPoint& globalPos)> tun) override;
    void beiEinstellungen(QObject* empfaenger, std::function<void()> tun) override;
    void beiSuchListeVeraltet(QObject* empfaenger, std::function<void()> tun) override;
    void beiBefehl(QObject* empfaenger, std::function<void(const QString& befehl)> tun) override;
    void einstellungenMelden() override { emit einstellungenGeaendert(); }
    void befehlEinreihen(const QString& befehl) override;

signals:
    // An operation on rows of the search window ended: the window brings its rows up to date.
    void suchListeVeraltet();
    // The configuration was accepted: whatever is built from the settings is built again.
    void einstellungenGeaendert();
    // A drop that the copy or move command is to carry out.
    void dateienAbgelegt(const QStringList& quellen, const QString& zielOrdner,
                         Qt::DropAction aktion);
    // The selection of pane n changed (after the status line was updated). Quick view, folder
    // information and other views of the other pane hang on this.
    void auswahlGeaendert(int n);
    // The right button on a tree node: item is ":" + folder or the file's path.
    void baumKontextMenue(int n, const QString& item, const QPoint& globalPos);

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    friend class HauptFlaeche;

    // Building the window (the form's fixed controls and menus).
    void steuerelementeErstellen();
    void menuesErstellen();
    void formLaden();
    void fensterGeometrieSetzen(bool ersterStart);
    void paneStarten(int n);
    void paneInformationStarten(int n);

    // Mode switching.
    void modusAbbauen(int n);
    void modusAufbauen(int n);
    void fokusNachWechsel(int n);
    void informationsPanelErstellen(int n, const QString& name, const QString& ueberschrift);
    void informationsPanelEntfernen(int n);

    // The information pages (haupt_form_schnell.cpp): the page of an information mode, the quick
    // view's other pages placed and torn down with it, and feeding them the other pane's
    // selection.
    InformationsPanel* informationsSeiteErstellen(int n, const QString& name,
                                                  const QString& ueberschrift);
    void informationsSeitenEntfernen(int n);
    void informationsSeitenPlatzieren(int n, const QRect& platz);
    void informationFuettern(int n);
    // A drive-status page opposite pane n shows pane n's drive again.
    void laufwerkStatusFolgen(int n);
    void schnellAnsichtStarten(int n);
    void ordnerInformationStarten(int n);
    // Runs an information update of pane m for the selection key unless the page shows it already.
    bool informationSchonGezeigt(int m, const QString& schluessel) const;
    QString baumItem(int n, qint64* groesse = nullptr) const;
    void listeAnzeigen(int n, bool sichtbar);
    void titelUndStatusZeigen(int n, bool titel, bool status);
    void ersterEintragWaehlen(int n);
    // The first entry, unless the list has a cursor already.
    void ersterEintragWennOhneCursor(int n);
    // Lists a folder into pane n with the drive check; 0 or the error number.
    int ordnerLesen(int n, const QString& pfad);
    void MenuesEinstellen(int n);
    void titelFarbenSetzen();
    void symbolLeisteUmschalten();
    void vordergrundUmschalten();
    void listenStilWaehlen(int stil);
    void sortierungWaehlen(int n, int item);
    // Building the rest of the menu bar and the window's keys.
    void dateiMenueErstellen();
    void weitereMenuesErstellen();
    void menuesFreigeben(int n);
    void tastenEinrichten();
    bool fensterTasteGedrueckt(int n, QKeyEvent& taste);
    bool schnellSucheTaste(int n, const QKeyEvent& taste) const;
    void laufwerkTabsErstellen();
    void listeVerbinden(int n);
    void neuerModusNachLaufwerk(int n, const QString& wurzel);
    void laufwerkDialogFuer(int n);
    void hauptBarKlick(int nummer);
    QString ordnerVon(int n) const;

    void kommandoZeileErstellen();
    int kommandoHoehe() const;
    QString kommandoOrdner() const;
    void kommandoAusfuehren(const QString& text, const QString& ort, bool imTerminal);

    // The folder tree (haupt_form_baum.cpp).
    void baumVerbinden(int n);
    bool baumStarten(int n, const QString& laufwerk);
    void baumWurzelWaehlen(int n);
    void baumKnotenWaehlen(int n);
    void baumEnterWiederholen(int n);
    void baumStatusZeigen(int n, const QModelIndex& knoten);
    void baumKnotenOeffnen(int n);
    void baumZielVerfolgen(int n);

    // The places where later views plug in; until then they show an empty control.
    void ergebnisListeLesen(int n, int nummer);
    void registryWurzelLesen(int n);

    // Result lists (haupt_form_ergebnisse.cpp): the number of the list pane n shows (kept while
    // the pane shows other modes), adding paths dropped on a result-list pane.
    int ergebnisNummer(int n) const;
    bool ergebnisseAblegen(int n, const QStringList& pfade);

    // The registry view (haupt_form_registry.cpp). registryLesen lists a hive (or the hive list)
    // and key and selects the row whose name-list entry is waehlen (else the first);
    // registryNeuLesen lists the pane's key again, keeping the current row where it can.
    void registryLesen(int n, quint32 hive, const QString& pfad, const QString& waehlen = {});
    void registryNeuLesen(int n);
    void registryZeileOeffnen(int n, int i);
    bool registryUmbenennen(int n, int i, const QString& text);
    // The "Neu" items for values and keys: registryNeu makes one in pane n's key and puts the new
    // row into in-place rename.
    void registryNeuAnbinden();
    void registryNeu(int n, RegNeuArt art);
    // A registry pane's place across runs: its path is saved as any pane's ("Verzeichnis1"/"2"),
    // its hive beside it; registryStarten shows the saved key again.
    void registryOrtSpeichern(int n);
    void registryStarten(int n);

    // Archives in a pane (haupt_form_archiv.cpp). archivNeuLesen reads the archive again and
    // shows the inner folder; false when the pane had to leave the archive.
    bool archivNeuLesen(int n);
    bool archivLesenUndZeigen(int n, const QString& pfad);
    void archivAnzeigen(int n);
    void archivModusBeenden(int n);
    int archivOrdnerLesen(int n);
    void archivVerlassen(int n);
    void archivDblClick(int n);
    void archivMitgliedOeffnen(int n, int i);
    void archivOrdnerGroessen(int n);
    void archivAnbinden();
    void TippDesTagesZeigen();

    // Layout and painting of the client area.
    void flaecheMalen(QPainter& maler);
    int titelHoehe() const;
    int statusHoehe() const;

    HauptFlaeche* m_flaeche = nullptr;
    QWidget* m_rebar = nullptr;
    HauptBar* m_hauptBar = nullptr;
    FensterBar* m_fensterBar = nullptr;
    FensterTimer* m_fensterTimer = nullptr;
    OrdnerWache* m_ordnerWache[3] = {}; // the folder each pane shows, by pane number

    QMenu* m_dateiMenue = nullptr;
    QMenu* m_fensterMenue = nullptr;
    QMenu* m_ansichtMenue = nullptr;
    QAction* m_beenden = nullptr;
    QList<QAction*> m_menueFenster;
    QList<QAction*> m_menueAnsicht;
    QList<QAction*> m_menueSortieren;
    QHash<QString, QList<QAction*>> m_menues; // the other menus by name, items by number
    QTabBar* m_laufwerkTab[3] = {};
    ListenMaus* m_maus[3] = {};
    NamenEditor* m_namenEditor[3] = {};
    QString m_schnellSucheAnfang;

    PaneState m_pane[3];
    FensterListe* m_fenster[3] = {};
    BaumAnsicht* m_baum[3] = {};
    QLabel* m_kommandoPfad = nullptr;
    QLineEdit* m_kommandoZeile = nullptr;
    // A folder the tree walks to while the nodes on the way are read.
    QString m_baumZiel[3];
    // The running size count of the selected tree node, to cancel it.
    std::shared_ptr<std::atomic_bool> m_baumZaehlung[3];
    QLabel* m_titel[3] = {};
    QLabel* m_status[3] = {};
    QTabBar* m_ergebnisTab[3] = {};
    QPointer<InformationsPanel> m_panel[3];
    QPointer<SchnellAnsicht> m_schnell[3];
    // What the information page of a pane last showed to the end (selection and time stamp): a
    // selection change and the key release after it do not show the same thing twice.
    QString m_informationSchluessel[3];
    QString m_titelTag[3];

    int m_aktivesFenster = 1;
    bool m_informationFertig = true;
    bool m_informationAbbrechen = false;
    int m_schnellAnsichtArt = 0;
    QString m_searchSourceMarker;
    OffenesArchiv m_offenesArchiv;

    bool m_ersterStart = false;
    bool m_aktiviert = false;
    bool m_wiederholen = false;   // replay flag of the first activation
    bool m_tastenFreigabe = true; // key-release flag
    bool m_symbolLeiste = true;
    bool m_vordergrund = false;
    bool m_beendet = false;
    bool m_wechselLaeuft = false; // NeuesFensterControl is tearing down and building
    int m_autoWechsel = 0;
    int m_ungeradeBreite = -1; // the last odd client width that was widened
    QString m_programmOrdner;
    QString m_hilfeDatei;
};

// "Parvane v" + major version + "." + the minor version text, where a minor text ending in "0"
// keeps only its first character (minor 10 gives "1").
QString ParvaneTitel(int hauptVersion, int nebenVersion);

// The folder a pane path stands for: empty or "\" is "c:\"; a path that ends in a tab or
// character 255 (a file or archive node of the tree) goes back to its parent folder.
QString PfadReparieren(QString pfad);

// Twips per pixel in X and Y: Qt's logical pixels are 1/96 inch, and an inch has 1440 twips.
inline constexpr int TwipsProPixel = 15;
