#pragma once

#include "panes/fenster_listen_modell.h"

#include <QWidget>

#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QListView;
class QStackedLayout;
class QTableView;
class ZellenDelegate;

// List styles of a pane list ("View1"/"View2").
enum ListenStil : int {
    StilGrosseSymbole = 0,
    StilKleineSymbole = 1,
    StilListe = 2,
    StilDetails = 3,
};

// The list control of a pane, Fenster(n): one model shown in one of four styles (large icons,
// small icons, list, details with column headers). Multi-selection (the marked items) and one
// current item. It knows nothing of the main window: everything it notices goes out as signals,
// and key presses can be taken over by a handler.
class FensterListe : public QWidget {
    Q_OBJECT
public:
    // paneNummer 1 or 2: gives the accessible name "Linkes Fenster" / "Rechtes Fenster".
    explicit FensterListe(int paneNummer, QWidget* parent = nullptr);
    ~FensterListe() override;

    int paneNummer() const { return m_paneNummer; }

    // --- items ---
    int anzahl() const;
    // Item i made whole, its sub-items written out.
    ListenEintrag eintrag(int i) const;
    // All items made whole: for small lists (a folder's rows are read through zeilen()).
    QList<ListenEintrag> eintraege() const;
    // Swaps in a whole new item set at once (marks and current item are dropped).
    void eintraegeSetzen(const QList<ListenEintrag>& eintraege);
    void zeilenSetzen(ListenZeilen zeilen);
    void eintragHinzufuegen(const ListenEintrag& eintrag);
    // Appends many items as one insertion (the view lays out once, not per item).
    void eintraegeAnhaengen(const QList<ListenEintrag>& eintraege);
    // Rows whose sub-items are made when shown (FensterListenModell::quellZeilenAnhaengen).
    void spaltenTexteSetzen(std::shared_ptr<const SpaltenTexte> texte);
    void quellZeilenAnhaengen(const QList<QuellZeile>& zeilen);
    void eintragAendern(int i, const ListenEintrag& eintrag);
    void eintragEntfernen(int i);
    void leeren();
    // First item whose text equals text (case-insensitive unless told otherwise), or -1.
    int eintragSuchen(const QString& text, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;

    // --- the list's own tag ("1" while the quick view shows an archive, "zip" inside a ZIP) ---
    QString tag() const { return m_tag; }
    void setzeTag(const QString& tag) { m_tag = tag; }

    // --- style and look ---
    int stil() const { return m_stil; }
    // 0..3; other values are clamped.
    void setzeStil(int stil);
    bool ganzeReihe() const { return m_ganzeReihe; }
    // Full-row selection in the details style.
    void setzeGanzeReihe(bool an);
    bool gitterNetz() const { return m_gitterNetz; }
    // Grid lines in the details style.
    void setzeGitterNetz(bool an);

    // --- icons (the list's image list) ---
    // Keyed icon set; empty = the list shows no icons.
    void setzeSymbole(QHash<QString, QIcon> symbole);
    const QHash<QString, QIcon>& symbole() const;
    // Icon size of the current style: 32 in large icons, else 16.
    int symbolGroesse() const;

    // --- columns ---
    void setzeSpalten(const QList<SpaltenKopf>& spalten);
    int spaltenAnzahl() const;
    QString spaltenText(int spalte) const;
    int spaltenBreite(int spalte) const;
    void setzeSpaltenBreite(int spalte, int breite);
    // The width a column header needs to show its text whole (font and style of this list).
    int kopfTextBreite(const QString& text) const;

    // --- current item and marks ---
    // Current item, or -1.
    int aktuellerEintrag() const;
    // Makes item i current; with markieren it also becomes the only marked item (the usual
    // "select this item"). -1 clears the current item.
    void setzeAktuellenEintrag(int i, bool markieren = true);
    bool istMarkiert(int i) const;
    void setzeMarkiert(int i, bool markiert);
    // Marks these items in one step (runs of neighbours as one range), keeping other marks: for
    // thousands of items, where marking one by one costs a merge of the selection each time.
    void markieren(QList<int> zeilen);
    // Marked items in ascending order.
    QList<int> markierteEintraege() const;
    int markierteAnzahl() const;
    void alleMarkieren(bool markiert);
    void sichtbarMachen(int i);

    // --- focus ---
    void fokusSetzen();
    bool hatFokus() const;
    // The view that shows the current style (for event filters, screenshots).
    QAbstractItemView* ansicht() const;

    // A handler that sees every key press first; returning true takes the key (the list then
    // does nothing with it).
    using TastenHandler = std::function<bool(QKeyEvent& ereignis)>;
    void setzeTastenHandler(TastenHandler handler) { m_tastenHandler = std::move(handler); }

    // Called by the listing when it has filled the list for a folder (emits ordnerGelesen).
    void ordnerGelesenMelden(const QString& pfad) { emit ordnerGelesen(pfad); }

    FensterListenModell* modell() const { return m_modell; }

signals:
    void aktuellerEintragGeaendert(int i);
    void markierungGeaendert();
    // Enter or double-click on an item.
    void aktiviert(int i);
    // A key was released in the list (key code, modifiers).
    void tasteLosgelassen(int taste, Qt::KeyboardModifiers modifikatoren);
    void spaltenKopfGeklickt(int spalte);
    void fokusErhalten();
    void fokusVerloren();
    // The listing filled the list with the folder pfad (title, command line, drive tab follow).
    void ordnerGelesen(const QString& pfad);
    // Right click / menu key on the list (global position).
    void kontextMenueAngefordert(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ansichtEinrichten(QAbstractItemView* ansicht);
    void listenAnsichtStilen();
    void neueEintraegeStilen();

    int m_paneNummer;
    QString m_tag;
    int m_stil = StilListe;
    bool m_ganzeReihe = true;
    bool m_gitterNetz = true;
    FensterListenModell* m_modell = nullptr;
    QListView* m_liste = nullptr;    // styles 0, 1, 2
    QTableView* m_tabelle = nullptr; // style 3
    ZellenDelegate* m_zellen = nullptr;
    QStackedLayout* m_stapel = nullptr;
    TastenHandler m_tastenHandler;
};
