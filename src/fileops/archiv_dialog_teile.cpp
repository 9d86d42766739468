/*
 * Adds the target row and the button column that the pack and unpack dialogs share to layouts the
 * caller owns. Each widget is created with the given window or dialog as its parent, so Qt deletes
 * it with that window, and each new row or column layout joins the caller's layout through
 * addLayout. Both functions return the widgets the caller still has to connect.
 */
#include "fileops/archiv_dialog_teile.h"

#include "config/einstellungen.h"
#include "oberflaeche/verlauf_feld.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

ZielZeile ZielZeileAnfuegen(QWidget& eltern, QBoxLayout& spalte, const QString& verlaufName) {
    auto* nach = new QLabel(QStringLiteral("&Nach:"), &eltern);
    spalte.addWidget(nach);
    auto* zeile = new QHBoxLayout;
    ZielZeile z;
    z.feld = VerlaufFeld(verlaufName, &eltern);
    z.feld->setMinimumWidth(300);
    // The buddy makes the label's Alt+N mnemonic move focus to the history field.
    nach->setBuddy(z.feld);
    // Stretch 1 gives the field all the spare width, and the folder button keeps its own size.
    zeile->addWidget(z.feld, 1);
    z.suchen = new QToolButton(&eltern);
    z.suchen->setIcon(eltern.style()->standardIcon(QStyle::SP_DirOpenIcon));
    z.suchen->setToolTip(QStringLiteral("Ordner wählen"));
    zeile->addWidget(z.suchen);
    spalte.addLayout(zeile);
    return z;
}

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
    // The lambda holds form by reference, so form must outlive the dialog. Using the dialog as the
    // context ends the connection when the dialog is destroyed.
    QObject::connect(einstellungen, &QPushButton::clicked, &dialog,
                     [&form] { EinstellungenZeigen(form, 3); });
    for (QPushButton* k : {start, abbrechen, hilfe, einstellungen})
        spalte->addWidget(k);
    spalte->addStretch(1);
    haupt.addLayout(spalte);
    return start;
}
