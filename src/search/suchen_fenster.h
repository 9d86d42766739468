#pragma once

#include "jobs/datei_suche.h"
#include "jobs/duplikate.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>

#include <memory>

class FensterListe;
class TrefferZeilen;
class BefehlsFenster;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;

// The search window "Dateien suchen": collects the criteria on two pages, runs the search job
// (DateienSuchen) on the window thread, letting pending events run about every 40 ms so that
// "&Beenden", "&Neue Suche", "&Abbrechen" and the close box stay usable, and lists the hits in a
// pane list, a folder at a time. With "&Duplicate suchen" the walk only records, and the
// duplicate pass lists the groups. The rows are then worked on from here: the row menu, F3-F9,
// Enter and double click (commands in suchen_befehle.cpp).
//
// The buttons only set flags while a search runs; a close asked for meanwhile is carried out by
// a 10 ms timer once the search has unwound, so the window never goes away under its own job.
class SuchenFenster : public QDialog {
    Q_OBJECT
public:
    explicit SuchenFenster(BefehlsFenster& form);
    ~SuchenFenster() override;

    // "&Starten" (Enter): starts a search, or, while one runs ("&Beenden"), stops it.
    void starten();
    // "&Neue Suche": stops a search, empties the list and hides it.
    void neueSuche();
    // "&Abbrechen", Escape, the close box: closes, after a running search has stopped.
    void abbrechen();

    bool laeuft() const { return m_laeuft; }
    // The rows as listed (row i of the list is entry i).
    const QList<SearchHit>& tabelle() const;
    QString statusText() const;
    FensterListe* liste() const { return m_liste; }

    // After an operation on rows of this window: keeps the rows whose file is still there
    // (member rows while their archive is), with their full path as name, and a new summary.
    void SuchenListeUpdaten();

    // The row menu for row i at the global position (shown; tests take it from zeilenMenue()).
    void kontextMenueZeigen(int i, const QPoint& globalPos);
    QMenu* zeilenMenue() const { return m_menue; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void reject() override;

private:
    class Lauf;
    friend class Lauf;

    void steuerelementeErstellen();
    void befehleErstellen();
    void eintraegeLaden();
    void eintraegeSpeichern();
    SearchCriteria kriterienLesen() const;
    bool ordnerPruefen(const QString& ordner);
    void listeLeeren();
    // An empty hit table, its list emptied and tied to it.
    void neueTreffer();
    void listeZeigen(bool zeigen);
    void trefferAufnehmen(const SearchHit& h);
    void zeilenZeigen();
    void duplikateListen();
    void zusammenfassungZeigen();
    void statusSetzen(const QString& text);
    void schliessenWennFertig();

    // Commands on the rows.
    QList<int> gewaehlteZeilen() const;
    void befehlAusfuehren(int item);
    // "In Fenster legen": the chosen files (members left out) into result list nummer.
    void inErgebnisListe(int nummer);
    void verbAusfuehren(const QString& verb);
    void zeileOeffnen(int i);

    BefehlsFenster& m_form;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_name = nullptr;
    QComboBox* m_ordner = nullptr;
    QCheckBox* m_unterordner = nullptr;
    QCheckBox* m_duplikate = nullptr;
    QCheckBox* m_nurInhalt = nullptr; // duplicates by content alone
    QCheckBox* m_archiv = nullptr;
    QCheckBox* m_nurLesen = nullptr;
    QCheckBox* m_versteckt = nullptr;
    QCheckBox* m_system = nullptr;
    QComboBox* m_text = nullptr;
    QCheckBox* m_grossKlein = nullptr;
    QComboBox* m_minimal = nullptr;
    QComboBox* m_maximal = nullptr;
    QCheckBox* m_inArchiven = nullptr;
    QPushButton* m_starten = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_abbrechen = nullptr;
    QPushButton* m_hilfe = nullptr;
    FensterListe* m_liste = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
    QTimer* m_timer = nullptr;
    QMenu* m_menue = nullptr;

    // The listed hits and their rows' texts, shared with the list.
    std::shared_ptr<TrefferZeilen> m_treffer;
    QList<SearchHit> m_erfasst; // duplicate mode: what the walk recorded
    qint64 m_summe = 0;
    qint64 m_nichtLesbar = 0;
    bool m_laeuft = false;
    bool m_aufStapel = false; // the job is on the call stack (also after "&Neue Suche")
    bool m_abbruch = false;
    bool m_neueSucheGedrueckt = false;
    bool m_duplikatModus = false;
    DuplikatArt m_duplikatArt = DuplikatArt::NameUndGroesse;
    bool m_schliessen = false;
};

// Opens the search window over the main window, modally; the search marker is set while it is
// open and cleared when it closes.
void SuchenOeffnen(BefehlsFenster& form);

// Binds "&Dateien suchen" (Befehle 0: Alt+F7, tool bar button 6).
void SucheAnbinden(BefehlsFenster& form);
