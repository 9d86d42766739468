/*
 * Returns the keyboard at the end only when the command began with the main window or no window
 * active.
 */
#include "panes/befehls_fenster.h"

#include <QApplication>
#include <QMainWindow>

FokusNachBefehl::FokusNachBefehl(BefehlsFenster& form) : m_form(form) {
    QWidget* aktiv = QApplication::activeWindow();
    m_zurueck = !aktiv || aktiv == m_form.hauptFenster();
}

FokusNachBefehl::~FokusNachBefehl() {
    if (m_zurueck && m_form.hauptFenster()->isVisible())
        m_form.fokusZurueckgeben();
}
