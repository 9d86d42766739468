#pragma once

#include "oberflaeche/gedrosselter_fortschritt.h"
#include "platform/restzeit.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// A modal progress window for a job that runs on the window thread: two status lines, a bar,
// the time left and "Abbrechen". The job calls it as often as it likes (the throttling is
// GedrosselterFortschritt's). It appears only when the job takes longer than a moment (or before
// a question); until then user input waits. "Abbrechen", Escape and the close box only set the
// flag.
class FortschrittDialog : public QDialog, public GedrosselterFortschritt {
    Q_OBJECT
public:
    explicit FortschrittDialog(const QString& titel, QWidget* parent = nullptr);

    // Shows the window now (before a question is asked over it).
    void sichtbarMachen();
    // The time-left text for a job that has run lauf ms and done wert of maximum, as a first
    // estimate without history ("" when it cannot be told yet).
    static QString restzeitText(qint64 laufMs, qint64 wert, qint64 maximum);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void gezeichnet(qint64 laufMs) override;
    QEventLoop::ProcessEventsFlags vorDenEreignissen(qint64 laufMs) override;

private:
    void abbrechen();

    QLabel* m_zeilen[2];
    QProgressBar* m_balken;
    QLabel* m_restzeit;
    QPushButton* m_abbrechen;
    Restzeit m_restzeitStand;
};
