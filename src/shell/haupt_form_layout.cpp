// Layout and painting of the main window's client area: the tool-bar strip across the top, the
// two panes split at the middle, each with its title above and its status line below, and the
// command line along the bottom.
#include "shell/haupt_form.h"

#include "panes/fenster_liste.h"
#include "shell/haupt_flaeche.h"
#include "views/informations_panel.h"

#include "views/baum_ansicht.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>

namespace {
// The strip is this high; the panes start a few pixels below it.
constexpr int StreifenOben = 2;
constexpr int StreifenHoehe = 28;
} // namespace

int HauptForm::titelHoehe() const {
    // Tall enough for the bold title in the window's font.
    return std::max(15, m_titel[1]->fontMetrics().height() + 2);
}

int HauptForm::statusHoehe() const {
    return std::max(13, m_status[1]->fontMetrics().height() + 1);
}

void HauptForm::FormResize() {
    if (!m_flaeche || isMinimized())
        return;
    const int breite = m_flaeche->width();
    const int hoehe = m_flaeche->height();

    // Keep the client width even so both panes are equally wide. A window manager that refuses
    // the extra pixel is asked only once per width.
    if (breite % 2 == 1 && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        breite != m_ungeradeBreite && isVisible()) {
        m_ungeradeBreite = breite;
        resize(width() + 1, height());
        return;
    }

    // Top of the pane area.
    const int oben = m_symbolLeiste ? StreifenOben + StreifenHoehe + 3 : 5;
    if (m_symbolLeiste)
        m_rebar->setGeometry(10, StreifenOben, std::max(1, breite - 10 - 4), StreifenHoehe - 2);

    // Splitter at the middle.
    const int mitte = breite / 2 - 1;
    const int th = titelHoehe();
    const int sh = statusHoehe();
    // Drive tabs: one strip per pane, or strip 1 across the whole width for both.
    int titelOben = oben + 1;
    int basis = oben;
    if (m_laufwerkTab[1]->isVisibleTo(this)) {
        const int tabHoehe = m_laufwerkTab[1]->sizeHint().height();
        if (m_laufwerkTab[2]->isVisibleTo(this)) {
            m_laufwerkTab[1]->setGeometry(1, oben + 1, mitte - 2, tabHoehe);
            m_laufwerkTab[2]->setGeometry(mitte + 3, oben + 1, breite - mitte - 4, tabHoehe);
        } else {
            m_laufwerkTab[1]->setGeometry(1, oben + 1, breite - 2, tabHoehe);
        }
        titelOben = oben + 1 + tabHoehe + 1;
        basis = oben + tabHoehe + 1;
    }
    // The command line along the bottom, the status lines above it.
    const int kommandoOben = hoehe - kommandoHoehe() - 1;
    m_kommandoZeile->move(m_kommandoZeile->x(), kommandoOben);
    KommandoUpdate(m_kommandoPfad->property("pfad").toString());
    const int statusOben = kommandoOben - sh - 3;

    const QRect titel1(1, titelOben, mitte - 2, th);
    const QRect titel2(mitte + 3, titelOben, breite - mitte - 4, th);
    m_titel[1]->setGeometry(titel1);
    m_titel[2]->setGeometry(titel2);
    m_status[1]->setGeometry(1, statusOben, mitte - 2, sh);
    m_status[2]->setGeometry(mitte + 3, statusOben, breite - mitte - 4, sh);

    for (int n = 1; n <= 2; ++n) {
        const QRect& titel = n == 1 ? titel1 : titel2;
        const int links = n == 1 ? 0 : titel.left() - 1;
        const int b = titel.width() + 2;
        const bool titelSichtbar =
            m_titel[n]->isVisibleTo(this) && m_pane[n].mode != ModusErgebnisse;
        if (m_pane[n].mode == ModusErgebnisse)
            m_titel[n]->hide();
        int controlOben = titelSichtbar ? titelOben + th + 1 : basis;
        const int unten = m_status[n]->isVisibleTo(this) ? statusOben - 4 : hoehe;

        if (m_pane[n].mode == ModusErgebnisse) {
            QTabBar* tab = m_ergebnisTab[n];
            const int tabHoehe = tab->sizeHint().height();
            tab->setGeometry(links, titel.top(), b, tabHoehe);
            controlOben = titel.top() + tabHoehe + 2;
        }
        const QRect platz(links, controlOben, b, std::max(0, unten - controlOben));
        // Every control a pane can show gets the pane's place; only the current one is visible.
        m_fenster[n]->setGeometry(platz);
        m_baum[n]->setGeometry(platz);
        if (m_panel[n])
            m_panel[n]->setGeometry(platz);
        informationsSeitenPlatzieren(n, platz);
    }
    m_flaeche->update();
}

void HauptForm::titelFarbenSetzen() {
    for (int n = 1; n <= 2; ++n) {
        QPalette farben = m_titel[n]->palette();
        if (n == m_aktivesFenster) {
            farben.setColor(QPalette::Window,
                            palette().color(QPalette::Active, QPalette::Highlight));
            farben.setColor(QPalette::WindowText,
                            palette().color(QPalette::Active, QPalette::HighlightedText));
        } else {
            farben.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
            farben.setColor(QPalette::WindowText, Qt::black);
        }
        m_titel[n]->setPalette(farben);
    }
}

void HauptForm::flaecheMalen(QPainter& maler) {
    const int breite = m_flaeche->width();
    if (m_symbolLeiste) {
        // The raised frame of the tool-bar strip with its grip at the left.
        const int u = StreifenOben + StreifenHoehe - 1;
        maler.setPen(LinieGrau);
        maler.drawLine(0, 0, breite - 2, 0);
        maler.drawLine(0, 0, 0, u + 1);
        maler.drawLine(breite - 2, 0, breite - 2, u);
        maler.drawLine(1, u, breite - 1, u);
        maler.setPen(LinieWeiss);
        maler.drawLine(1, 1, breite - 2, 1);
        maler.drawLine(1, 1, 1, u);
        maler.drawLine(0, u + 1, breite - 1, u + 1);
        maler.drawLine(breite - 1, 0, breite - 1, u + 2);
        // Grip.
        maler.setPen(LinieWeiss);
        maler.drawLine(4, 4, 6, 4);
        maler.drawLine(4, 4, 4, u - 4);
        maler.setPen(LinieGrau);
        maler.drawLine(4, u - 4, 6, u - 4);
        maler.drawLine(6, 4, 6, u - 3);
    } else {
        maler.setPen(LinieGrau);
        maler.drawLine(0, 0, breite, 0);
        maler.setPen(LinieWeiss);
        maler.drawLine(0, 1, breite, 1);
    }
    for (int n = 1; n <= 2; ++n) {
        if (m_titel[n]->isVisibleTo(this))
            Zeichne3DRahmen(maler, m_titel[n]->geometry());
        if (m_status[n]->isVisibleTo(this))
            Zeichne3DRahmen(maler, m_status[n]->geometry());
    }
}
