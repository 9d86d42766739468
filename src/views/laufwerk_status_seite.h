#pragma once

#include "views/informations_panel.h"

#include <QChar>
#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;

// The pie of used (blue) and free (magenta) space. Nothing but the disc is drawn while the total
// is 0, so an empty or unreadable drive never divides by it.
class SpeicherDiagramm : public QWidget {
    Q_OBJECT
public:
    explicit SpeicherDiagramm(QWidget* eltern = nullptr);
    void setzen(qint64 frei, qint64 gesamt);
    // The free slice in 1/16 degree (QPainter's unit), counter-clockwise from 0; 0 without one.
    int freiWinkel() const { return m_winkel; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    int m_winkel = 0;
};

// The drive status page LaufwerkStatus: the drive list, icon, label, type, file system, serial
// number, space in bytes and clusters, sector figures, the pie and the six capability boxes. The
// content keeps its size and scrolls when the pane is smaller. Choosing a drive in the list shows
// its status without changing either pane.
class LaufwerkStatusSeite : public InformationsPanel {
    Q_OBJECT
public:
    explicit LaufwerkStatusSeite(QWidget* eltern = nullptr);

    // Shows the drive whose letter begins laufwerk ("d:", "d:\", "D").
    void anzeigen(const QString& laufwerk);
    QChar laufwerk() const { return m_laufwerk; }

    QComboBox* laufwerkCombo() const { return m_combo; }
    // The value beside a caption ("Gesamt:", "Frei:", "Seriennummer:", ...).
    QString wert(const QString& beschriftung) const;
    QCheckBox* faehigkeit(int i) const { return m_boxen.value(i); }
    SpeicherDiagramm* diagramm() const { return m_diagramm; }
    QScrollArea* flaeche() const { return m_flaeche; }

private:
    QChar m_laufwerk;
    QScrollArea* m_flaeche = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_symbol = nullptr;
    QList<QLabel*> m_beschriftungen;
    QList<QLabel*> m_werte;
    QList<QCheckBox*> m_boxen;
    SpeicherDiagramm* m_diagramm = nullptr;
};
