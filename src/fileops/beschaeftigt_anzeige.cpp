/*
 * Draws the busy picture: two folders and a sheet that travels between them on an arc. While the
 * timer runs it only asks for a repaint every 80 ms. Each paint works out the sheet's place from
 * the elapsed clock, so the motion keeps time even when repaints come late or are skipped. starten
 * restarts the clock, so each run begins with the sheet at the left folder.
 */
#include "fileops/beschaeftigt_anzeige.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// One flight from the left folder to the right one takes this many milliseconds, then the sheet
// starts again at the left.
constexpr int FlugMs = 1200;

// Draws one folder in r: a tab over the left 40 % of the top edge, then the body starting 4 pixels
// lower so the tab sits on it.
void ordnerMalen(QPainter& maler, const QRectF& r) {
    QPainterPath reiter;
    reiter.moveTo(r.left(), r.top() + 4);
    reiter.lineTo(r.left() + 3, r.top());
    reiter.lineTo(r.left() + r.width() * 0.4, r.top());
    reiter.lineTo(r.left() + r.width() * 0.4 + 3, r.top() + 4);
    reiter.closeSubpath();
    maler.setPen(QColor(128, 96, 0));
    maler.setBrush(QColor(230, 190, 60));
    maler.drawPath(reiter);
    maler.drawRect(r.adjusted(0, 4, 0, 0));
}

} // namespace

BeschaeftigtAnzeige::BeschaeftigtAnzeige(QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(80);
    // qOverload picks the argument-free update(), so each tick only schedules a repaint.
    connect(m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_uhr.start();
}

void BeschaeftigtAnzeige::starten() {
    m_uhr.restart();
    m_timer->start();
}

void BeschaeftigtAnzeige::anhalten() {
    m_timer->stop();
}

void BeschaeftigtAnzeige::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const qreal h = height();
    const QRectF links(16, h * 0.45, 44, h * 0.5);
    const QRectF rechts(width() - 60, h * 0.45, 44, h * 0.5);
    ordnerMalen(maler, links);
    ordnerMalen(maler, rechts);

    // The sheet flies on an arc from the left folder to the right one.
    const qreal t = qreal(m_uhr.elapsed() % FlugMs) / FlugMs;
    const qreal x0 = links.center().x(), x1 = rechts.center().x();
    const qreal x = x0 + (x1 - x0) * t;
    // The factor 4·t·(1−t) is 0 at both ends and 1 at t = 0.5, so the sheet rises from just above
    // the folders to 0.2·h higher midway; with h = 100 it peaks 20 pixels higher.
    const qreal y = links.top() - 2 - (h * 0.2) * 4 * t * (1 - t);
    maler.setPen(QColor(80, 80, 80));
    maler.setBrush(Qt::white);
    maler.drawRect(QRectF(x - 7, y - 9, 14, 18));
    maler.setPen(QColor(150, 150, 150));
    for (int i = 0; i < 3; ++i)
        maler.drawLine(QPointF(x - 4, y - 4 + i * 4), QPointF(x + 4, y - 4 + i * 4));
}
