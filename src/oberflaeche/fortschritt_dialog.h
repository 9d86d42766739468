#pragma once

#include "platform/fortschritt.h"
#include "platform/restzeit.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// A modal progress window for a job that runs on the window thread: two status lines, a bar,
// the time left and "Abbrechen". The job calls it as often as it likes; the window lets pending
// events run at most every 40 ms and repaints at most every 100 ms, so progress costs the job
// nothing. It appears only when the job takes longer than a moment (or before a question);
// until then user input waits. "Abbrechen", Escape and the close box only set the flag.
class FortschrittDialog : public QDialog, public Fortschritt {
    Q_OBJECT
public:
    explicit FortschrittDialog(const QString& titel, QWidget* parent = nullptr);

    void zeile(int nummer, const QString& text) override;
    void maximum(qint64 wert) override;
    void wert(qint64 wert) override;
    bool abgebrochen() override;

    // Shows the window now (before a question is asked over it).
    void sichtbarMachen();
    // The time-left text for a job that has run lauf ms and done wert of maximum, as a first
    // estimate without history ("" when it cannot be told yet).
    static QString restzeitText(qint64 laufMs, qint64 wert, qint64 maximum);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void pumpen();
    void anzeigen();
    void abbrechen();

    QLabel* m_zeilen[2];
    QProgressBar* m_balken;
    QLabel* m_restzeit;
    QPushButton* m_abbrechen;

    QString m_text[2];
    qint64 m_maximum = 0;
    qint64 m_wert = 0;
    bool m_abgebrochen = false;
    bool m_geaendert = false;

    QElapsedTimer m_uhr;
    Restzeit m_restzeitStand;
    qint64 m_letztesPumpen = -1000;
    qint64 m_letztesZeichnen = -1000;
};
