#include "oberflaeche/fortschritt_dialog.h"

#include "oberflaeche/vorlesen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How often a job's calls let the window live, and how often it repaints.
constexpr qint64 PumpenAlleMs = 40;
constexpr qint64 ZeichnenAlleMs = 100;
// Jobs shorter than this never show the window (no flicker for one small file).
constexpr qint64 ZeigenNachMs = 400;
constexpr int BalkenSchritte = 1000;

} // namespace

FortschrittDialog::FortschrittDialog(const QString& titel, QWidget* parent) : QDialog(parent) {
    setWindowTitle(titel);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* spalte = new QVBoxLayout(this);
    for (QLabel*& z : m_zeilen) {
        z = new QLabel(this);
        z->setMinimumWidth(460);
        spalte->addWidget(z);
    }
    // What is being done, and between which folders.
    DatenLabel(*m_zeilen[0], QStringLiteral("Vorgang"));
    DatenLabel(*m_zeilen[1], QStringLiteral("Ordner"));
    m_balken = new QProgressBar(this);
    m_balken->setAccessibleName(QStringLiteral("Fortschritt"));
    m_balken->setRange(0, BalkenSchritte);
    m_balken->setTextVisible(false);
    spalte->addWidget(m_balken);
    auto* unten = new QHBoxLayout;
    m_restzeit = new QLabel(this);
    DatenLabel(*m_restzeit, QStringLiteral("Restzeit"));
    unten->addWidget(m_restzeit, 1);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setDefault(true);
    connect(m_abbrechen, &QPushButton::clicked, this, &FortschrittDialog::abbrechen);
    unten->addWidget(m_abbrechen);
    spalte->addLayout(unten);
    setFixedSize(sizeHint());
    m_uhr.start();
}

void FortschrittDialog::zeile(int nummer, const QString& text) {
    if (nummer < 0 || nummer > 1)
        return;
    m_text[nummer] = text;
    m_geaendert = true;
    pumpen();
}

void FortschrittDialog::maximum(qint64 wert) {
    m_maximum = wert;
    m_geaendert = true;
    pumpen();
}

void FortschrittDialog::wert(qint64 wert) {
    m_wert = wert;
    m_geaendert = true;
    pumpen();
}

bool FortschrittDialog::abgebrochen() {
    pumpen();
    return m_abgebrochen;
}

void FortschrittDialog::sichtbarMachen() {
    anzeigen();
    if (!isVisible())
        show();
    QCoreApplication::processEvents();
}

void FortschrittDialog::pumpen() {
    // Called per block and per entry: everything below waits for the clock.
    const qint64 jetzt = m_uhr.elapsed();
    if (jetzt - m_letztesPumpen < PumpenAlleMs)
        return;
    m_letztesPumpen = jetzt;
    if (!isVisible() && jetzt >= ZeigenNachMs) {
        anzeigen();
        show();
    }
    if (m_geaendert && jetzt - m_letztesZeichnen >= ZeichnenAlleMs)
        anzeigen();
    // While the window is not there yet, nothing the user does may reach the windows below.
    QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents
                                                : QEventLoop::ExcludeUserInputEvents);
}

void FortschrittDialog::anzeigen() {
    m_letztesZeichnen = m_uhr.elapsed();
    m_geaendert = false;
    for (int i = 0; i < 2; ++i) {
        const QFontMetrics metrik(m_zeilen[i]->font());
        m_zeilen[i]->setText(
            metrik.elidedText(m_text[i], Qt::ElideMiddle,
                              std::max(m_zeilen[i]->width(), m_zeilen[i]->minimumWidth())));
    }
    const double anteil = m_maximum > 0 ? double(m_wert) / double(m_maximum) : 0.0;
    m_balken->setValue(int(std::clamp(anteil, 0.0, 1.0) * BalkenSchritte));
    m_restzeitStand = RestzeitFortschreiben(m_restzeitStand, m_uhr.elapsed(), m_wert, m_maximum);
    if (!m_abgebrochen)
        m_restzeit->setText(RestzeitText(m_restzeitStand));
}

QString FortschrittDialog::restzeitText(qint64 laufMs, qint64 wert, qint64 maximum) {
    return RestzeitText(RestzeitFortschreiben({}, laufMs, wert, maximum));
}

void FortschrittDialog::abbrechen() {
    if (m_abgebrochen)
        return;
    m_abgebrochen = true;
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
