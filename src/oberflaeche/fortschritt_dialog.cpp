/*
 * The window half of a progress display. It builds two status lines, the bar, a time-left label
 * and the cancel button, then gives the lines and bar to GedrosselterFortschritt, which calls back
 * through the hooks overridden here. The hooks decide when the window appears and update the
 * time-left estimate after each redraw. Cancel from the button, Escape or the close box only
 * records the request. The job sees it through abgebrochen(), and the window stays until its owner
 * hides or destroys it.
 */
#include "oberflaeche/fortschritt_dialog.h"

#include "oberflaeche/vorlesen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Jobs shorter than this never show the window (no flicker for one small file).
constexpr qint64 ZeigenNachMs = 400;

} // namespace

FortschrittDialog::FortschrittDialog(const QString& titel, QWidget* parent) : QDialog(parent) {
    setWindowTitle(titel);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* spalte = new QVBoxLayout(this);
    for (QLabel*& z : m_zeilen) {
        z = new QLabel(this);
        // This width is also what the lines are shortened to while the window has no real size
        // yet.
        z->setMinimumWidth(460);
        spalte->addWidget(z);
    }
    // What is being done, and between which folders.
    DatenLabel(*m_zeilen[0], QStringLiteral("Vorgang"));
    DatenLabel(*m_zeilen[1], QStringLiteral("Ordner"));
    m_balken = new QProgressBar(this);
    m_balken->setAccessibleName(QStringLiteral("Fortschritt"));
    spalte->addWidget(m_balken);
    anzeigeSetzen(m_zeilen[0], m_zeilen[1], m_balken);
    auto* unten = new QHBoxLayout;
    m_restzeit = new QLabel(this);
    DatenLabel(*m_restzeit, QStringLiteral("Restzeit"));
    unten->addWidget(m_restzeit, 1);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setDefault(true);
    connect(m_abbrechen, &QPushButton::clicked, this, &FortschrittDialog::abbrechen);
    unten->addWidget(m_abbrechen);
    spalte->addLayout(unten);
    // The size is fixed after all rows exist, so long paths are elided instead of widening the
    // window.
    setFixedSize(sizeHint());
}

void FortschrittDialog::sichtbarMachen() {
    anzeigen();
    // anzeigen() runs first so the window opens with the current lines and bar. processEvents lets
    // it paint before a modal box takes over.
    if (!isVisible())
        show();
    QCoreApplication::processEvents();
}

QEventLoop::ProcessEventsFlags FortschrittDialog::vorDenEreignissen(qint64 laufMs) {
    // The clock starts when the object is built, so a job that ends within 400 ms leaves no
    // window.
    if (!isVisible() && laufMs >= ZeigenNachMs) {
        anzeigen();
        show();
    }
    // While the window is not there yet, nothing the user does may reach the windows below.
    return isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}

void FortschrittDialog::gezeichnet(qint64 laufMs) {
    m_restzeitStand = RestzeitFortschreiben(m_restzeitStand, laufMs, balkenWert(), balkenMaximum());
    if (!abbruchGemerkt())
        m_restzeit->setText(RestzeitText(m_restzeitStand));
}

QString FortschrittDialog::restzeitText(qint64 laufMs, qint64 wert, qint64 maximum) {
    return RestzeitText(RestzeitFortschreiben({}, laufMs, wert, maximum));
}

void FortschrittDialog::abbrechen() {
    if (abbruchGemerkt())
        return;
    abbruchMerken();
    m_abbrechen->setEnabled(false);
    m_restzeit->setText(QStringLiteral("Wird abgebrochen..."));
}

void FortschrittDialog::reject() {
    // Escape: the job decides when it has stopped; the window goes with it.
    abbrechen();
}

void FortschrittDialog::closeEvent(QCloseEvent* ereignis) {
    ereignis->ignore();
    abbrechen();
}
