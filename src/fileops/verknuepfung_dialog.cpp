/*
 * Collects what a new link points to and its name, and keeps "&OK" refused until both check out.
 * The browse button fills the target field, preferring the Windows-style form of the chosen path.
 * accept turns the field back into a native path and tests that it exists, then validates the name
 * and tests that the folder has no entry of that name. Only then does it store the native target
 * for the caller to read through nativesZiel.
 */
#include "fileops/verknuepfung_dialog.h"

#include "oberflaeche/dateiname.h"
#include "oberflaeche/meldung.h"
#include "platform/pfade.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VerknuepfungDialog::VerknuepfungDialog(const QString& nativerOrdner, const QString& name,
                                       QWidget* eltern)
    : QDialog(eltern), m_ordner(nativerOrdner) {
    setObjectName(QStringLiteral("VerknuepfungErstellen"));
    setWindowTitle(QStringLiteral("Verknüpfung erstellen"));
    m_ziel = new QLineEdit;
    m_name = new QLineEdit(name);
    auto* durchsuchen = new QPushButton(QStringLiteral("&Durchsuchen..."));
    connect(durchsuchen, &QPushButton::clicked, this, &VerknuepfungDialog::durchsuchen);
    auto* zielZeile = new QHBoxLayout;
    zielZeile->addWidget(m_ziel, 1);
    zielZeile->addWidget(durchsuchen);

    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Geben Sie den Ort des Elements ein, auf das die "
                                           "Verknüpfung zeigen soll.")));
    form->addRow(QStringLiteral("&Ziel:"), zielZeile);
    form->addRow(QStringLiteral("&Name:"), m_name);

    auto* knoepfe = new QDialogButtonBox;
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &VerknuepfungDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoepfe);
    resize(460, sizeHint().height());
    // The target field gets the first focus, because the name field already holds the proposed
    // name.
    m_ziel->setFocus();
}

void VerknuepfungDialog::durchsuchen() {
    const QString gewaehlt =
        QFileDialog::getOpenFileName(this, QStringLiteral("Durchsuchen"), m_ordner);
    // A cancelled file dialog returns an empty string, so the field is left as it was.
    if (gewaehlt.isEmpty())
        return;
    const Ergebnis<QString> windows = WindowsPfad(gewaehlt);
    // When the chosen path has no Windows-style form, the native path goes into the field
    // unchanged.
    m_ziel->setText(windows.ok() ? windows.wert : gewaehlt);
}

void VerknuepfungDialog::fehler(const QString& text) {
    MeldungZeigen(text, QStringLiteral("Verknüpfung erstellen"), MeldungSymbol::Ausruf,
                  MeldungSchalter::Ok, MeldungStandard::Erster, this);
}

void VerknuepfungDialog::accept() {
    const QString ziel = m_ziel->text().trimmed();
    const Ergebnis<QString> nativ = NativerPfad(ziel);
    // An empty field, a path with no native form and a native path that does not exist all get the
    // same not-found message.
    if (ziel.isEmpty() || !nativ.ok() || !QFileInfo::exists(nativ.wert)) {
        fehler(QStringLiteral("Das Ziel '") + ziel + QStringLiteral("' wurde nicht gefunden."));
        m_ziel->setFocus();
        return;
    }
    const QString name = m_name->text().trimmed();
    // This branch shows no message of its own through fehler; it only returns focus to the name
    // field.
    if (name.isEmpty() || !DateinameGueltig(name, this)) {
        m_name->setFocus();
        return;
    }
    // lstat: a dangling link counts as taken too.
    const QFileInfo neu(m_ordner + u'/' + NameFuerNativ(name));
    if (neu.exists() || neu.isSymLink()) {
        fehler(QStringLiteral("'") + name + QStringLiteral("' ist bereits vorhanden."));
        m_name->setFocus();
        return;
    }
    // The trimmed name is written back, so a caller reading nameFeld after acceptance sees exactly
    // what was checked.
    m_name->setText(name);
    m_nativesZiel = nativ.wert;
    QDialog::accept();
}
