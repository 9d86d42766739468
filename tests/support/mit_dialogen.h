#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls handeln with the active modal window until it returns true, while lauf() runs. A window
// still open after 30 s is closed, so that a failing test cannot hang.
template <typename Lauf> auto mitDialogen(const std::function<bool(QWidget*)>& handeln, Lauf lauf) {
    QTimer uhr;
    QElapsedTimer dauer;
    dauer.start();
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (dauer.elapsed() > 30000) {
            w->close();
            return;
        }
        if (handeln(w))
            uhr.stop();
    });
    uhr.start(20);
    return lauf();
}
