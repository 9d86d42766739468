/*
 * Builds the "Öffnen mit" dialog from the applications known for the file's MIME type and turns
 * the user's pick into an action. The list row and the command field compete: typing a command
 * clears the row, choosing a row through waehlen clears the command, and wahl reads whichever is
 * set, with the command winning. starten runs from OK and from a double click. In the Zuordnen
 * purpose it only stores the default through zuordnen; otherwise it opens the file. Every failure
 * is reported in a message box before false is returned, which keeps the dialog open.
 */
#include "tools/oeffnen_mit_dialog.h"

#include "oberflaeche/meldung.h"
#include "platform/pfade.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

OeffnenMitDialog::OeffnenMitDialog(const QString& nativerPfad, QWidget* eltern, Zweck zweck)
    : QDialog(eltern), m_pfad(nativerPfad), m_zweck(zweck),
      m_anwendungen(AnwendungenFuerTyp(MimeTypVon(nativerPfad), true)),
      m_liste(new QListWidget(this)), m_befehl(new QLineEdit(this)),
      m_immer(new QCheckBox(QStringLiteral("Dateien dieses Typs &immer damit öffnen"), this)) {
    setWindowTitle(QStringLiteral("Öffnen mit"));
    auto* text = new QLabel(QStringLiteral("Wählen Sie das Programm, mit dem die Datei '%1' "
                                           "geöffnet werden soll:")
                                .arg(NameFuerWindows(QFileInfo(nativerPfad).fileName())),
                            this);
    text->setWordWrap(true);
    // The rows are added in the order of m_anwendungen, so a row index is also an index into that
    // list, which wahl relies on.
    for (const AnwendungInfo& a : std::as_const(m_anwendungen))
        m_liste->addItem(a.standard ? a.name + QStringLiteral(" (Standard)") : a.name);
    // The first application is preselected so that OK works without a click; with no applications
    // no row is current (-1).
    if (!m_anwendungen.isEmpty())
        m_liste->setCurrentRow(0);
    auto* befehlText = new QLabel(QStringLiteral("&Andere Anwendung:"), this);
    befehlText->setBuddy(m_befehl);
    // Typing a command line of one's own takes the place of the chosen application.
    connect(m_befehl, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Only a non-blank edit clears the row. Erasing the command afterwards leaves no row
        // chosen, so OK then asks for a choice.
        if (!t.trimmed().isEmpty())
            m_liste->setCurrentRow(-1);
    });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] {
        if (starten())
            accept();
    });
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept only follows success, so a failed start leaves the dialog open for another choice.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (starten())
            accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_liste, 1);
    layout->addWidget(befehlText);
    layout->addWidget(m_befehl);
    layout->addWidget(m_immer);
    layout->addWidget(knoepfe);
    // The "immer" box means nothing when only the default is being set, so it is hidden in the
    // Zuordnen purpose.
    m_immer->setVisible(zweck == Zweck::Oeffnen);
    resize(420, 400);
}

void OeffnenMitDialog::waehlen(int zeile) {
    m_liste->setCurrentRow(zeile);
    m_befehl->clear();
}

void OeffnenMitDialog::setzeBefehl(const QString& befehlszeile) {
    m_befehl->setText(befehlszeile);
    m_liste->setCurrentRow(-1);
}

void OeffnenMitDialog::setzeImmer(bool immer) {
    m_immer->setChecked(immer);
}

bool OeffnenMitDialog::wahl(QString& id, QString& befehl) {
    befehl = m_befehl->text().trimmed();
    const int zeile = m_liste->currentRow();
    // Example: a command of "  vim " with row 2 selected gives befehl "vim" and an empty id. An
    // empty command with row 0 gives the first application's id and an empty befehl.
    if (befehl.isEmpty() && (zeile < 0 || zeile >= m_anwendungen.size())) {
        MeldungZeigen(QStringLiteral("Wählen Sie eine Anwendung aus oder geben Sie eine an."),
                      QStringLiteral("Öffnen mit"), MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
        return false;
    }
    id = befehl.isEmpty() ? m_anwendungen.at(zeile).id : QString();
    return true;
}

bool OeffnenMitDialog::zuordnen() {
    QString id, befehl;
    if (!wahl(id, befehl))
        return false;
    // The MIME type is looked up again from the path, the same way the constructor got the list of
    // applications.
    if (StandardAnwendungSetzen(MimeTypVon(m_pfad), id, befehl))
        return true;
    MeldungZeigen(QStringLiteral("Die Anwendung konnte nicht zugeordnet werden."),
                  QStringLiteral("Öffnen mit"), MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                  MeldungStandard::Erster, this);
    return false;
}

bool OeffnenMitDialog::starten() {
    if (m_zweck == Zweck::Zuordnen)
        return zuordnen();
    QString id, befehl;
    if (!wahl(id, befehl))
        return false;
    // A missing file gets its own message naming the file; the other three results share the
    // generic message below.
    switch (MitAnwendungOeffnen(m_pfad, id, befehl, m_immer->isChecked())) {
    case OeffnenErgebnis::Ok:
        return true;
    case OeffnenErgebnis::DateiFehlt:
        MeldungZeigen(QStringLiteral("Die Datei '%1' konnte nicht gefunden werden.")
                          .arg(NameFuerWindows(QFileInfo(m_pfad).fileName())),
                      QStringLiteral("Parvane - Datei nicht gefunden"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
        return false;
    case OeffnenErgebnis::NichtAusfuehrbar:
    case OeffnenErgebnis::AnwendungStartetNicht:
    case OeffnenErgebnis::KeineAnwendung:
        break;
    }
    MeldungZeigen(QStringLiteral("Die Anwendung konnte nicht gestartet werden."),
                  QStringLiteral("Öffnen mit"), MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                  MeldungStandard::Erster, this);
    return false;
}

bool OeffnenMitWaehlen(const QString& nativerPfad, QWidget* eltern) {
    OeffnenMitDialog dialog(nativerPfad, eltern);
    // The dialog lives on the stack, so it is destroyed as soon as the modal exec returns.
    return dialog.exec() == QDialog::Accepted;
}
