/*
 * Throttles a job's progress reports. zeile, maximum and wert store their value, mark it changed
 * and call pumpen, as does abgebrochen(). At most every 40 ms, pumpen asks the window which events
 * may run. It redraws when something changed and 100 ms have passed, then processes events. The
 * clock starts at construction, and both last times start at -1000, so the first call pumps and
 * draws at once.
 */
#include "oberflaeche/gedrosselter_fortschritt.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

// How often a job's calls let the window live, and how often it redraws.
constexpr qint64 PumpenAlleMs = 40;
constexpr qint64 ZeichnenAlleMs = 100;
// The bar always runs from 0 to 1000, so 64-bit totals fit the int range a progress bar takes.
constexpr int BalkenSchritte = 1000;

} // namespace

GedrosselterFortschritt::GedrosselterFortschritt() {
    m_uhr.start();
}

GedrosselterFortschritt::~GedrosselterFortschritt() = default;

void GedrosselterFortschritt::anzeigeSetzen(QLabel* zeile0, QLabel* zeile1, QProgressBar* balken) {
    m_zeilen[0] = zeile0;
    m_zeilen[1] = zeile1;
    m_balken = balken;
    m_balken->setRange(0, BalkenSchritte);
    m_balken->setValue(0);
    m_balken->setTextVisible(false);
}

void GedrosselterFortschritt::zeile(int nummer, const QString& text) {
    // Numbers other than 0 and 1 are ignored here, while zeileMerken and zeilenText fold them with
    // &1.
    if (nummer < 0 || nummer > 1)
        return;
    zeilenBilden();
    m_text[nummer] = text;
    m_geaendert = true;
    pumpen();
}

void GedrosselterFortschritt::zeileMerken(int nummer, const QString& text) {
    m_text[nummer & 1] = text;
}

void GedrosselterFortschritt::maximumMerken(qint64 wert) {
    m_maximum = wert;
}

void GedrosselterFortschritt::maximum(qint64 wert) {
    m_maximum = wert;
    m_geaendert = true;
    pumpen();
}

void GedrosselterFortschritt::wert(qint64 wert) {
    m_wert = wert;
    m_geaendert = true;
    pumpen();
}

bool GedrosselterFortschritt::abgebrochen() {
    // Pumping first lets a pending click on "Abbrechen" be processed before the flag is read.
    pumpen();
    return m_abgebrochen;
}

QString GedrosselterFortschritt::zeilenText(int nummer) {
    zeilenBilden();
    return m_text[nummer & 1];
}

void GedrosselterFortschritt::fortschrittZuruecksetzen() {
    m_text[0].clear();
    m_text[1].clear();
    m_abgebrochen = false;
}

void GedrosselterFortschritt::pumpen() {
    // Called per block and per entry: everything below waits for the clock.
    const qint64 jetzt = m_uhr.elapsed();
    if (jetzt - m_letztesPumpen < PumpenAlleMs)
        return;
    m_letztesPumpen = jetzt;
    const QEventLoop::ProcessEventsFlags erlaubt = vorDenEreignissen(jetzt);
    if (m_geaendert && jetzt - m_letztesZeichnen >= ZeichnenAlleMs)
        anzeigen();
    QCoreApplication::processEvents(erlaubt);
}

void GedrosselterFortschritt::anzeigen() {
    zeilenBilden();
    m_letztesZeichnen = m_uhr.elapsed();
    m_geaendert = false;
    for (QLabel* zeile : m_zeilen) {
        if (!zeile)
            continue;
        const QFontMetrics metrik(zeile->font());
        const QString& text = m_text[zeile == m_zeilen[0] ? 0 : 1];
        zeile->setText(metrik.elidedText(text, Qt::ElideMiddle,
                                         std::max(zeile->width(), zeile->minimumWidth())));
    }
    if (m_balken) {
        const double anteil = m_maximum > 0 ? double(m_wert) / double(m_maximum) : 0.0;
        // For example, 250 of 1000 gives 250 steps. A maximum of 0 leaves the bar empty, and a
        // wert past the maximum fills it.
        m_balken->setValue(int(std::clamp(anteil, 0.0, 1.0) * BalkenSchritte));
    }
    gezeichnet(m_letztesZeichnen);
}
