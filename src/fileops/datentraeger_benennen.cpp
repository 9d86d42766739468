/*
 * Lets the user pick a logical drive and change its volume label. The combo box holds one entry
 * per drive, with the upper-case letter as its data. Each change of drive reads the label into the
 * edit field and into m_gelesen; OK compares against m_gelesen to decide whether anything is
 * written. A failed write shows a message and leaves the dialog open for another try.
 */
#include "fileops/datentraeger_benennen.h"

#include "oberflaeche/meldung.h"
#include "panes/laufwerk_anzeige.h"
#include "platform/datentraeger_bezeichnung.h"
#include "platform/laufwerke.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

DatentraegerBenennen::DatentraegerBenennen(const QString& laufwerk, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DisketteBenennen"));
    setWindowTitle(QStringLiteral("Datenträger benennen"));
    m_liste = new QComboBox(this);
    m_liste->setObjectName(QStringLiteral("LaufwerkListe"));
    for (const QString& wurzel : LogischeLaufwerke()) {
        const QChar b = wurzel.at(0).toUpper();
        m_liste->addItem(LaufwerkSymbol(b), LaufwerkName(b), QString(b));
    }
    // findData gives -1 when laufwerk names no listed drive or is empty, and max turns that into
    // the first drive. The letter is upper-cased to match the stored data.
    m_liste->setCurrentIndex(std::max(0, m_liste->findData(laufwerk.left(1).toUpper())));
    m_bezeichnung = new QLineEdit(this);
    m_bezeichnung->setObjectName(QStringLiteral("NeueBezeichnung"));
    m_bezeichnung->setMaxLength(11);

    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    // There is no help file.
    knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole)->setEnabled(false);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &DatentraegerBenennen::schreiben);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Datenträger:"), m_liste);
    layout->addRow(QStringLiteral("Neue &Bezeichnung:"), m_bezeichnung);
    layout->addRow(knoepfe);
    // Focus moves to the label after each change of drive, so the user can type at once.
    connect(m_liste, &QComboBox::currentIndexChanged, this, [this] {
        laufwerkGewechselt();
        m_bezeichnung->setFocus();
    });
    // Called once here because the current index was set before this connection existed.
    laufwerkGewechselt();
}

QChar DatentraegerBenennen::buchstabe() const {
    const QString b = m_liste->currentData().toString();
    // Empty data (no drive listed) gives a null QChar, which schreiben treats as nothing to write.
    return b.isEmpty() ? QChar() : b.at(0);
}

void DatentraegerBenennen::laufwerkGewechselt() {
    // Shown as stored: the label is the medium's, not a display text.
    const Ergebnis<DatentraegerInfo> info = DatentraegerInfoLesen(buchstabe());
    // A label that cannot be read shows as empty, and m_gelesen is empty too, so pressing OK
    // without typing writes nothing.
    m_gelesen = info.ok() ? info.wert.bezeichnung : QString();
    m_bezeichnung->setText(m_gelesen);
    m_bezeichnung->selectAll();
}

void DatentraegerBenennen::schreiben() {
    const QString text = m_bezeichnung->text();
    // Unchanged text closes without touching the medium. The comparison is exact, so a change only
    // in letter case is written.
    if (text == m_gelesen || buchstabe().isNull()) {
        accept();
        return;
    }
    const Status status = BezeichnungSchreiben(buchstabe(), text);
    if (status.ok()) {
        accept();
        return;
    }
    // Only FehlerBezeichnungUngueltig gets the wording about an incorrect label. Any other status
    // names the drive, e.g. "Laufwerk E: kann nicht geändert werden: ", followed by the status
    // text.
    const QString meldung = status.fehler == FehlerBezeichnungUngueltig
                                ? QStringLiteral("Die Datenträgerbezeichnung '") + text +
                                      QStringLiteral("' konnte nicht zugewiesen werden. Die neue "
                                                     "Datenträgerbezeichnung ist inkorrekt.")
                                : QStringLiteral("Die Bezeichnung von Laufwerk ") + buchstabe() +
                                      QStringLiteral(": kann nicht geändert werden: ") +
                                      status.text();
    // There is no accept() here, so the dialog stays open with the typed text.
    MeldungZeigen(meldung, QStringLiteral("Fehler - Kann Laufwerk nicht umbenennen"),
                  MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster, this);
}
