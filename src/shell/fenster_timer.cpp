/*
 * Polls the readiness callback every 20 ms while a command waits and, once it returns true or is
 * empty, stops, clears the stored command and emits it.
 */
#include "shell/fenster_timer.h"

FensterTimer::FensterTimer(std::function<bool()> bereit, QObject* parent)
    : QObject(parent), m_bereit(std::move(bereit)) {
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &FensterTimer::tick);
}

void FensterTimer::einreihen(const QString& befehl) {
    m_befehl = befehl;
    m_timer.start();
}

void FensterTimer::tick() {
    if (m_bereit && !m_bereit())
        return; // the scan still runs: try again on the next tick
    m_timer.stop();
    const QString befehl = m_befehl;
    m_befehl.clear();
    emit ausfuehren(befehl);
}
