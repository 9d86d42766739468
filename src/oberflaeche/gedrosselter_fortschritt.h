#pragma once

#include "platform/fortschritt.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>

class QLabel;
class QProgressBar;

// The throttled half of a progress window: it keeps the two lines, the bar and the cancel flag a
// job reports, lets pending events run at most every 40 ms and redraws at most every 100 ms, so
// a job may report per block and per entry at no cost. The window gives it the labels and the bar
// to draw into and adds what is its own (report lines made into text, a time left, a window that
// appears late) through the hooks below.
class GedrosselterFortschritt : public Fortschritt {
public:
    GedrosselterFortschritt();
    ~GedrosselterFortschritt() override;

    void zeile(int nummer, const QString& text) override;
    void maximum(qint64 wert) override;
    void wert(qint64 wert) override;
    bool abgebrochen() override;

    // What the job reported last (the text before it is shortened to the label).
    QString zeilenText(int nummer);
    qint64 balkenMaximum() const { return m_maximum; }
    qint64 balkenWert() const { return m_wert; }

protected:
    // The widgets the lines and the bar are drawn into; either line may be null.
    void anzeigeSetzen(QLabel* zeile0, QLabel* zeile1, QProgressBar* balken);
    // Lets the window live if its clock says so, and redraws what changed.
    void pumpen();
    // Draws now, whatever the clock says.
    void anzeigen();
    // Set a line or the bar's end without drawing or pumping (for a window that makes them from
    // reports of its own); aenderungMerken() has them drawn at the next turn of the clock.
    void zeileMerken(int nummer, const QString& text);
    void maximumMerken(qint64 wert);
    void aenderungMerken() { m_geaendert = true; }
    // Empties lines and bar and takes the cancel flag back, for a fresh job.
    void fortschrittZuruecksetzen();

    // The user asked to stop: abgebrochen() returns true from now on.
    void abbruchMerken() { m_abgebrochen = true; }
    bool abbruchGemerkt() const { return m_abgebrochen; }

    // Before the lines are read for drawing or for zeilenText (a window that keeps raw reports
    // makes its lines here).
    virtual void zeilenBilden() {}
    // After lines and bar were drawn, with the time since the window started.
    virtual void gezeichnet(qint64 laufMs) { (void)laufMs; }
    // Before pending events run, with the time since the window started: which events may run.
    virtual QEventLoop::ProcessEventsFlags vorDenEreignissen(qint64 laufMs) {
        (void)laufMs;
        return QEventLoop::AllEvents;
    }

private:
    QLabel* m_zeilen[2] = {nullptr, nullptr};
    QProgressBar* m_balken = nullptr;

    QString m_text[2];
    qint64 m_maximum = 0;
    qint64 m_wert = 0;
    bool m_abgebrochen = false;
    bool m_geaendert = false;
    QElapsedTimer m_uhr;
    qint64 m_letztesPumpen = -1000;
    qint64 m_letztesZeichnen = -1000;
};
