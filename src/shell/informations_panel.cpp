#include "shell/informations_panel.h"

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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 8);
    layout->addWidget(m_ueberschrift);
    layout->addStretch();
}

QString InformationsPanel::ueberschrift() const {
    return m_ueberschrift->text();
}
