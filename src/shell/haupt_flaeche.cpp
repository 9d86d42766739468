/*
 * Two widgets laid out by hand: HauptFlaeche hands its resize and paint events to callbacks the
 * window sets, and RebarContainer places two tool bars side by side and paints the raised divider
 * at the x it computed while placing them. Zeichne3DRahmen draws the sunken outline just outside a
 * control's rectangle.
 */
#include "shell/haupt_flaeche.h"

#include <QPainter>

HauptFlaeche::HauptFlaeche(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HauptFlaeche"));
}

void HauptFlaeche::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // The callback may be empty, e.g. before the window sets it; then only the base handling runs.
    if (beiGroesse)
        beiGroesse();
}

void HauptFlaeche::paintEvent(QPaintEvent*) {
    // Without a paint callback no painter is opened and the area stays as the base class leaves
    // it.
    if (!beiMalen)
        return;
    QPainter maler(this);
    beiMalen(maler);
}

RebarContainer::RebarContainer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RebarContainer"));
}

void RebarContainer::leistenSetzen(QWidget* links, QWidget* rechts) {
    m_links = links;
    m_rechts = rechts;
    anordnen();
}

void RebarContainer::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    anordnen();
}

// The left bar gets its preferred width and the height minus 2; the divider sits 4 pixels after it
// and the right bar starts 6 pixels after the divider, its width capped at the space left and
// never negative. E.g. width 400 and a left hint of 300 put the divider at 304 and the right bar
// at 310, at most 90 wide.
void RebarContainer::anordnen() {
    const int h = height();
    int x = 0;
    if (m_links) {
        const int b = m_links->sizeHint().width();
        m_links->setGeometry(0, 0, b, h - 2);
        x = b + 4;
    }
    // Without a left bar the divider x stays 0 and paintEvent draws no divider.
    m_trennerX = x;
    if (m_rechts) {
        const int b = std::min(m_rechts->sizeHint().width(), std::max(0, width() - x - 6));
        m_rechts->setGeometry(x + 6, 0, b, h - 2);
    }
}

void RebarContainer::paintEvent(QPaintEvent*) {
    if (!m_links)
        return;
    // The divider between the two bars: a small raised bar.
    QPainter maler(this);
    const int x = m_trennerX;
    const int unten = height() - 6;
    maler.setPen(LinieWeiss);
    maler.drawLine(x, 2, x + 2, 2);
    maler.drawLine(x, 2, x, unten);
    maler.setPen(LinieGrau);
    maler.drawLine(x, unten, x + 2, unten);
    maler.drawLine(x + 2, 2, x + 2, unten + 1);
}

// Grey lines one pixel above and left of the rectangle and white lines one pixel below and right
// of it make the control look sunken.
void Zeichne3DRahmen(QPainter& maler, const QRect& c) {
    const int l = c.left(), t = c.top(), w = c.width(), h = c.height();
    maler.setPen(LinieGrau);
    maler.drawLine(l - 1, t - 1, l + w, t - 1);
    maler.drawLine(l - 1, t, l - 1, t + h);
    maler.setPen(LinieWeiss);
    maler.drawLine(l - 1, t + h, l + w + 1, t + h);
    maler.drawLine(l + w, t - 1, l + w, t + h + 1);
}
