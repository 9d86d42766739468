#include "shell/laufwerk_waehlen.h"

#include "platform/laufwerke.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LaufwerkWaehlen::LaufwerkWaehlen(int pane, const QString& aktuellesLaufwerk, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LaufwerkWaehlen"));
    setWindowTitle(QStringLiteral("Laufwerk wählen"));
    auto* text = new QLabel(pane == 2 ? QStringLiteral("Laufwerk für das rechte Fenster:")
                                      : QStringLiteral("Laufwerk für das linke Fenster:"),
                            this);
    m_liste = new QComboBox(this);
    m_liste->setObjectName(QStringLiteral("Laufwerke"));
    m_liste->setAccessibleName(QStringLiteral("Laufwerk"));
    text->setBuddy(m_liste);
    for (const QString& wurzel : LogischeLaufwerke()) {
        m_liste->addItem(wurzel.left(2).toUpper() + QLatin1Char('\\'), wurzel.left(1));
        if (wurzel.left(1).compare(aktuellesLaufwerk.left(1), Qt::CaseInsensitive) == 0)
            m_liste->setCurrentIndex(m_liste->count() - 1);
    }
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_liste);
    layout->addWidget(knoepfe);
}

QString LaufwerkWaehlen::laufwerk() const {
    return m_liste->currentData().toString().toLower();
}
