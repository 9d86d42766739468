/*
 * Lays out the viewer's client area. A container holding the tool bar sits inside the sunken strip
 * painted over the top LeisteHoehe rows, and the current pane fills the rest from PaneOben down.
 * anordnen recomputes both on each resize and each setPane.
 */
#include "viewer/lumisk_flaeche.h"

#include <QPainter>
#include <QToolBar>
#include <qdrawutil.h>

LumiskFlaeche::LumiskFlaeche(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LumiskFlaeche"));
    // The tool bar's container takes the window's background colour.
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("ViewBarContainer"));
    m_container->setAutoFillBackground(true);
    m_bar = new QToolBar(QStringLiteral("ViewBar"), m_container);
    m_bar->setObjectName(QStringLiteral("ViewBar"));
    m_bar->setAccessibleName(QStringLiteral("Symbolleiste"));
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_bar->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 0px; }"));
}

void LumiskFlaeche::setPane(QWidget* pane) {
    // Only the new pane is placed; taking the old one away is left to the caller.
    m_pane = pane;
    if (m_pane) {
        m_pane->setParent(this);
        anordnen();
        m_pane->show();
    }
    update();
}

void LumiskFlaeche::resizeEvent(QResizeEvent*) {
    anordnen();
}

void LumiskFlaeche::anordnen() {
    // Inside the strip's frame, 4 pixels short of its right edge.
    m_container->setGeometry(2, 2, qMax(0, width() - 4 - 2), LeisteHoehe - 4);
    // With a width of 640 the container is 634 wide and 27 high, and the bar is centred vertically
    // in it at no more than that height.
    const int barHoehe = qMin(m_bar->sizeHint().height(), m_container->height());
    m_bar->setGeometry(2, (m_container->height() - barHoehe) / 2, m_bar->sizeHint().width(),
                       barHoehe);
    if (m_pane)
        m_pane->setGeometry(0, PaneOben, width(), qMax(0, height() - PaneOben));
}

void LumiskFlaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    qDrawShadePanel(&p, QRect(0, 0, width(), LeisteHoehe), palette(), true, 1);
}
