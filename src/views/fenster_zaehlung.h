#pragma once

#include "platform/fortschritt.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// The progress of a job that runs on the window thread (counting a folder, unpacking a member to
// show it): every ~40 ms (never per entry, so it costs no speed) it shows the totals so far and
// lets the window run its events, where a new selection or a mode change can ask the job to stop;
// abbrechen says whether one did.
class FensterZaehlung : public Fortschritt {
public:
    FensterZaehlung(std::function<bool()> abbrechen, std::function<void()> zeigen)
        : m_abbrechen(std::move(abbrechen)), m_zeigen(std::move(zeigen)) {
        m_uhr.start();
    }
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override {
        if (m_uhr.elapsed() >= 40) {
            if (m_zeigen)
                m_zeigen();
            QCoreApplication::processEvents();
            m_uhr.restart();
        }
        return m_abbrechen && m_abbrechen();
    }

private:
    std::function<bool()> m_abbrechen;
    std::function<void()> m_zeigen;
    QElapsedTimer m_uhr;
};
