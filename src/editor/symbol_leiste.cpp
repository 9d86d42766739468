/*
 * Draws the grey tool-bar strip, places its tool bar, and lays out the client area below it.
 * SymbolLeiste keeps its QToolBar at x 8 at its preferred width and draws a sunken panel and two
 * raised grips around it. It derives the second grip and its own width hint from the bar's width.
 * EditorFlaeche takes both widgets as children and re-places them on every resize and visibility
 * change.
 */
#include "editor/symbol_leiste.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <qdrawutil.h>

namespace {
const QColor leistenFarbe(0xC0, 0xC0, 0xC0);
constexpr int griffBreite = 3;
constexpr int barLinks = 8;
} // namespace

SymbolLeiste::SymbolLeiste(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SymbolLeiste"));
    // Window and Button both get the grey, so the filled background matches the shaded panels
    // drawn with this palette.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, leistenFarbe);
    palette.setColor(QPalette::Button, leistenFarbe);
    setPalette(palette);
    setAutoFillBackground(true);

    m_bar = new QToolBar(QStringLiteral("HauptBar"), this);
    m_bar->setObjectName(QStringLiteral("HauptBar"));
    m_bar->setAccessibleName(QStringLiteral("Symbolleiste"));
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_bar->setPalette(palette);
    m_bar->setAutoFillBackground(true);
    m_bar->setContentsMargins(0, 0, 0, 0);
    m_bar->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 0px; }"));
}

int SymbolLeiste::zweiterGriffLinks() const {
    // Two pixels past the bar's right edge: a bar 300 wide gives 310, and sizeHint then asks for
    // 318.
    return barLinks + m_bar->sizeHint().width() + 2;
}

QSize SymbolLeiste::sizeHint() const {
    return {zweiterGriffLinks() + 8, Hoehe};
}

void SymbolLeiste::resizeEvent(QResizeEvent*) {
    // At most 27 pixels high and centred: a hint of 24 gives y = 3.
    const int barHoehe = qMin(m_bar->sizeHint().height(), Hoehe - 4);
    m_bar->setGeometry(barLinks, (Hoehe - barHoehe) / 2, m_bar->sizeHint().width(), barHoehe);
}

void SymbolLeiste::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The sunken panel over rows 0 to 30.
    qDrawShadePanel(&p, QRect(0, 0, width(), Hoehe), palette(), true, 1);
    // The grips: raised bars three pixels wide.
    for (const int links : {ErsterGriffLinks, zweiterGriffLinks()})
        qDrawShadePanel(&p, QRect(links, 4, griffBreite, Hoehe - 8), palette(), false, 1);
}

EditorFlaeche::EditorFlaeche(SymbolLeiste* leiste, QWidget* dokument, QWidget* parent)
    : QWidget(parent), m_leiste(leiste), m_dokument(dokument) {
    m_leiste->setParent(this);
    m_dokument->setParent(this);
}

void EditorFlaeche::setLeisteSichtbar(bool sichtbar) {
    m_leisteSichtbar = sichtbar;
    m_leiste->setVisible(sichtbar);
    anordnen();
}

void EditorFlaeche::resizeEvent(QResizeEvent*) {
    anordnen();
}

void EditorFlaeche::anordnen() {
    // The shown strip is 31 high and the document starts at 32. The strip keeps its geometry while
    // hidden, and the document height never drops below zero.
    const int oben = m_leisteSichtbar ? SymbolLeiste::DokumentOben : 0;
    m_leiste->setGeometry(0, 0, width(), SymbolLeiste::Hoehe);
    m_dokument->setGeometry(0, oben, width(), qMax(0, height() - oben));
}
