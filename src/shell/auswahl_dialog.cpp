/*
 * Builds the dialog for selecting or deselecting by pattern. The caption follows auswaehlen, the
 * field starts with the given pattern, and muster() reads back whatever the field holds once the
 * dialog has ended.
 */
#include "shell/auswahl_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AuswahlDialog::AuswahlDialog(bool auswaehlen, const QString& muster, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Auswaehlen"));
    setWindowTitle(auswaehlen ? QStringLiteral("Auswählen") : QStringLiteral("Auswahl rückgängig"));
    m_feld = new QLineEdit(this);
    m_feld->setObjectName(QStringLiteral("DateiAuswahl"));
    m_feld->setAccessibleName(QStringLiteral("Muster"));
    // An empty pattern becomes "*.*". Selecting the whole text lets the first keystroke replace
    // it.
    m_feld->setText(muster.isEmpty() ? QStringLiteral("*.*") : muster);
    m_feld->selectAll();
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("SchalterAuswahlIndex0"));
    // As the default button, OK answers Enter pressed in the field, so accept() follows without a
    // click.
    ok->setDefault(true);
    QPushButton* abbrechen =
        knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("SchalterAuswahlIndex1"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_feld);
    layout->addWidget(knoepfe);
    setFixedWidth(280);
}

QString AuswahlDialog::muster() const {
    return m_feld->text();
}
