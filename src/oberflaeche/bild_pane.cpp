/*
 * Shows one picture in a label that is moved by two scroll bars, each laid out by hand along the
 * edges. setBild and resizeEvent both go through anordnen. It places the bars, sets each bar's
 * range to how far the picture overhangs the visible part, and puts scrolling back to the top left
 * corner. Keys are turned into slider actions on the matching bar.
 */
#include "oberflaeche/bild_pane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

BildPane::BildPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SchnellBild"));
    setAccessibleName(QStringLiteral("Bild"));
    setFocusPolicy(Qt::StrongFocus);
    m_anzeige = new QLabel(this);
    m_anzeige->setObjectName(QStringLiteral("BildAnzeige"));
    m_anzeige->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // hBild is the vertical bar and vBild the horizontal one, as the accessors' comments say.
    m_hBild = new QScrollBar(Qt::Vertical, this);
    m_hBild->setObjectName(QStringLiteral("HBild"));
    m_vBild = new QScrollBar(Qt::Horizontal, this);
    m_vBild->setObjectName(QStringLiteral("VBild"));
    for (QScrollBar* balken : {m_hBild, m_vBild}) {
        balken->setSingleStep(20);
        balken->setPageStep(200);
        balken->setFocusPolicy(Qt::NoFocus);
        balken->setEnabled(false);
    }
    m_deckung = new QWidget(this);
    m_deckung->setObjectName(QStringLiteral("BmpDeckung"));
    m_deckung->setAutoFillBackground(true);
    // A value of 30 on the vertical bar moves the label to y -30, showing the picture from its row
    // 30.
    connect(m_hBild, &QScrollBar::valueChanged, this,
            [this](int wert) { m_anzeige->move(m_anzeige->x(), -wert); });
    connect(m_vBild, &QScrollBar::valueChanged, this,
            [this](int wert) { m_anzeige->move(-wert, m_anzeige->y()); });
}

void BildPane::setBild(const QImage& bild) {
    m_bild = bild;
    m_anzeige->move(0, 0);
    m_anzeige->setPixmap(QPixmap::fromImage(bild));
    // The label is sized to the picture so that moving it by the overhang reaches the picture's
    // edge.
    m_anzeige->resize(bild.size());
    anordnen();
}

void BildPane::resizeEvent(QResizeEvent*) {
    anordnen();
}

void BildPane::anordnen() {
    const int b = width();
    const int h = height();
    // For a pane of 300 by 200, hBild sits at x 287 with height 187, and the corner box at 287,
    // 187.
    m_hBild->setGeometry(b - BalkenBreite, 0, BalkenBreite, qMax(0, h - BalkenBreite));
    m_vBild->setGeometry(0, h - BalkenBreite, qMax(0, b - BalkenBreite), BalkenBreite);
    m_deckung->setGeometry(b - BalkenBreite, h - BalkenBreite, BalkenBreite, BalkenBreite);
    // A picture 500 high in that pane overhangs by 500 - 187 = 313, so the bar ranges from 0 to
    // 313; with no overhang the range is 0 to 0 and the bar is disabled.
    const int ueberHoehe = m_bild.height() - (h - BalkenBreite);
    const int ueberBreite = m_bild.width() - (b - BalkenBreite);
    const auto setzen = [](QScrollBar* balken, int ueberhang) {
        // Every layout, including each resize, drops the scroll position back to 0.
        balken->setValue(0);
        balken->setEnabled(ueberhang > 0);
        balken->setRange(0, qMax(0, ueberhang));
    };
    setzen(m_hBild, ueberHoehe);
    setzen(m_vBild, ueberBreite);
    m_anzeige->move(0, 0);
    // The label can reach under the bars, so the bars and the corner box are raised above it.
    m_hBild->raise();
    m_vBild->raise();
    m_deckung->raise();
}

void BildPane::keyPressEvent(QKeyEvent* ereignis) {
    QScrollBar* balken = nullptr;
    QAbstractSlider::SliderAction aktion = QAbstractSlider::SliderNoAction;
    switch (ereignis->key()) {
    case Qt::Key_Up:
        balken = m_hBild, aktion = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        balken = m_hBild, aktion = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        balken = m_hBild, aktion = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        balken = m_hBild, aktion = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Left:
        balken = m_vBild, aktion = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        balken = m_vBild, aktion = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Home:
        balken = m_hBild, aktion = QAbstractSlider::SliderToMinimum;
        break;
    // Home and End work only in the vertical direction.
    case Qt::Key_End:
        balken = m_hBild, aktion = QAbstractSlider::SliderToMaximum;
        break;
    default:
        QWidget::keyPressEvent(ereignis);
        return;
    }
    // A key for a disabled bar is swallowed, not passed on to the parent.
    if (balken->isEnabled())
        balken->triggerAction(aktion);
}
