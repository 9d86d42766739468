/*
 * Builds the sunken frame shared by the information pages: a bold, underlined, centred heading at
 * the top of a vertical layout that ends in a stretch. Content inserted later stacks between the
 * heading and that stretch, so it stays at the top of the page.
 */
#include "views/informations_panel.h"

#include <QLabel>
#include <QVBoxLayout>

InformationsPanel::InformationsPanel(const QString& name, const QString& ueberschrift,
                                     QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::NoFocus);

    m_ueberschrift = new QLabel(ueberschrift, this);
    QFont schrift = m_ueberschrift->font();
    schrift.setBold(true);
    schrift.setUnderline(true);
    m_ueberschrift->setFont(schrift);
    m_ueberschrift->setAlignment(Qt::AlignHCenter);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(8, 10, 8, 8);
    m_layout->addWidget(m_ueberschrift);
    m_layout->addStretch();
}

void InformationsPanel::inhaltEinfuegen(QWidget* teil) {
    // count() - 1 is the position of the trailing stretch, so each new part lands after the parts
    // already inserted and the stretch stays last.
    m_layout->insertWidget(m_layout->count() - 1, teil);
}

void InformationsPanel::inhaltEinfuegen(QLayout* teil) {
    m_layout->insertLayout(m_layout->count() - 1, teil);
}

QString InformationsPanel::ueberschrift() const {
    return m_ueberschrift->text();
}
