#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QTimer;

// The small busy picture at the top of the progress window: a sheet flying from one folder to
// another. It moves by the clock, so it goes on whenever the window gets to paint.
class BeschaeftigtAnzeige : public QWidget {
    Q_OBJECT
public:
    explicit BeschaeftigtAnzeige(QWidget* parent = nullptr);

    void starten();
    void anhalten();

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    QTimer* m_timer;
    QElapsedTimer m_uhr;
};
