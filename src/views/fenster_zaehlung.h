#pragma once

#include "platform/fortschritt.h"

#include <QCoreApplication>

#include <functional>

#include <time.h>

// The progress of a job that runs on the window thread (counting a folder, unpacking a member to
// show it): every ~40 ms (never per entry, so it costs no speed) it lets the window run its events,
// where a new selection or a mode change can ask the job to stop, and every ~100 ms it shows the
// totals so far (each showing is a repaint, which at every beat cost a short count a tenth of its
// time); abbrechen says whether a stop was asked for.
class FensterZaehlung : public Fortschritt {
public:
    FensterZaehlung(std::function<bool()> abbrechen, std::function<void()> zeigen)
        : m_abbrechen(std::move(abbrechen)), m_zeigen(std::move(zeigen)), m_letzte(JetztMs()),
          m_gezeigt(m_letzte) {}
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override {
        const qint64 jetzt = JetztMs();
        if (jetzt - m_letzte >= 40) {
            if (m_zeigen && jetzt - m_gezeigt >= 100) {
                m_zeigen();
                m_gezeigt = jetzt;
            }
            QCoreApplication::processEvents();
            m_letzte = JetztMs();
        }
        return m_abbrechen && m_abbrechen();
    }

private:
    // Asked after every entry of a count: the coarse clock (steps of a few milliseconds, plenty
    // for a 40 ms beat) is read for a fraction of the precise one's cost.
    static qint64 JetztMs() {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    std::function<bool()> m_abbrechen;
    std::function<void()> m_zeigen;
    qint64 m_letzte;
    qint64 m_gezeigt;
};
