/*
 * Builds the right-hand button column of the archive dialogs in a new vertical layout that is
 * added to haupt. The buttons are children of dialog. Only Abbrechen and the settings button are
 * connected here; the returned start button is left for the caller to connect.
 */
#include "fileops/archiv_knoepfe.h"

#include "config/einstellungen.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

QPushButton* ArchivKnoepfeAnfuegen(QDialog& dialog, QBoxLayout& haupt, BefehlsFenster& form,
                                   const QString& startText, const QString& einstellungenText,
                                   const QString& einstellungenName) {
    auto* spalte = new QVBoxLayout;
    auto* start = new QPushButton(startText, &dialog);
    start->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), &dialog);
    QObject::connect(abbrechen, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), &dialog);
    hilfe->setEnabled(false);
    auto* einstellungen = new QPushButton(einstellungenText, &dialog);
    einstellungen->setObjectName(einstellungenName);
    QObject::connect(einstellungen, &QPushButton::clicked, &dialog,
                     [&form] { EinstellungenZeigen(form, 3); });
    for (QPushButton* k : {start, abbrechen, hilfe, einstellungen})
        spalte->addWidget(k);
    // The stretch keeps the four buttons together at the top of the column.
    spalte->addStretch(1);
    haupt.addLayout(spalte);
    return start;
}
