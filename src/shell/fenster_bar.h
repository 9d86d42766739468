#pragma once

#include <QToolBar>

class QAction;
class QActionGroup;

// The pane tool bar FensterBar. Buttons are numbered from 1 as the program refers to them:
// 1-4 list style ("Grosse Icons", "Kleine Icons", "Liste", "Details"), 6, 7, 9, 10 pane mode
// ("Normal", "Baumansicht", "Ergebnisse", "Registry"), 12-14 information mode ("Laufwerkstatus",
// "Schnellansicht", "Ordnerinformation"); 5, 8 and 11 are separators. Each of the three groups
// has at most one pressed button.
class FensterBar : public QToolBar {
    Q_OBJECT
public:
    explicit FensterBar(QWidget* parent = nullptr);

    // The button's action, or null for a separator or a number out of range.
    QAction* schalter(int nummer) const;
    // Presses the button and releases the others of its group (no click is reported).
    void druecken(int nummer);
    void loslassen(int nummer);
    bool gedrueckt(int nummer) const;
    void freigeben(int nummer, bool an);
    // Enables and releases every button.
    void alleFreigebenUndLoslassen();

    static constexpr int Anzahl = 14;
    static bool IstTrenner(int nummer) { return nummer == 5 || nummer == 8 || nummer == 11; }

signals:
    // The user clicked a button (the pressed state has already changed).
    void geklickt(int nummer);

private:
    QActionGroup* gruppe(int nummer) const;

    QAction* m_schalter[Anzahl + 1] = {};
    QActionGroup* m_stil = nullptr;
    QActionGroup* m_modus = nullptr;
    QActionGroup* m_information = nullptr;
};

// The drawn 16 x 16 picture of a FensterBar button (also at double resolution).
QIcon FensterBarSymbol(int nummer);
