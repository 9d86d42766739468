#pragma once

#include <QToolBar>

class QAction;

// The command tool bar HauptBar. Buttons are numbered from 1 as the program refers to them
// (3, 7, 12, 15 and 18 are separators); each button stands for a menu command. Buttons whose
// command does not exist yet stay disabled.
class HauptBar : public QToolBar {
    Q_OBJECT
public:
    explicit HauptBar(QWidget* parent = nullptr);

    // The button's action, or null for a separator or a number out of range.
    QAction* schalter(int nummer) const;

    static constexpr int Anzahl = 20;
    static bool IstTrenner(int nummer) {
        return nummer == 3 || nummer == 7 || nummer == 12 || nummer == 15 || nummer == 18;
    }

signals:
    void geklickt(int nummer);

private:
    QAction* m_schalter[Anzahl + 1] = {};
};
