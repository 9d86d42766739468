/*
 * Lists the registered file types and shows the selected type's extensions, icon and opening
 * program. It also opens a second dialog to create or edit a type. VerknuepfungenDialog keeps the
 * types read by VerknuepfungenLesen in m_typen in list-row order, so a row number is an index into
 * it. After every save or removal, lesen reads the types afresh and rebuilds both the list and the
 * details. VNeuBearbeiten works on its own copy of the edited type, checks the fields one at a
 * time, and writes through VerknuepfungAnlegen or VerknuepfungAendern before it closes.
 * VerknuepfungenAnbinden opens the list dialog from a menu action.
 */
#include "fileops/verknuepfungen_dialog.h"

#include "common/registry.h"
#include "oberflaeche/datei_dialog.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "shell/modal_anzeige.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Error boxes of both dialogs go through here, so they share the critical icon and a single OK
// button.
void FehlerZeigen(QWidget* eltern, const QString& text, const QString& titel) {
    MeldungZeigen(text, titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                  MeldungStandard::Erster, eltern);
}

// A name containing '/' is taken as a path, and any other name is looked up on the executable
// search path. If neither gives an existing file, the theme's generic executable icon is used.
QIcon ProgrammSymbol(const QString& programm) {
    const QString pfad =
        programm.contains(u'/') ? programm : QStandardPaths::findExecutable(programm);
    if (!pfad.isEmpty() && QFileInfo::exists(pfad))
        return QFileIconProvider().icon(QFileInfo(pfad));
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

} // namespace

VerknuepfungenDialog::VerknuepfungenDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Verknuepfungen"));
    setWindowTitle(QStringLiteral("Verknüpfungen"));
    auto* ueberschrift = new QLabel(QStringLiteral("&Registrierte Dateitypen:"), this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("VerknuepfungenListe"));
    m_liste->setMinimumSize(260, 220);
    ueberschrift->setBuddy(m_liste);

    auto* rahmen = new QGroupBox(QStringLiteral("Dateitypinformationen:"), this);
    auto* raster = new QGridLayout(rahmen);
    m_typSymbol = new QLabel(rahmen);
    m_typSymbol->setObjectName(QStringLiteral("TypIcons0"));
    m_programmSymbol = new QLabel(rahmen);
    m_programmSymbol->setObjectName(QStringLiteral("TypIcons1"));
    m_erweiterung = new QLabel(rahmen);
    m_erweiterung->setObjectName(QStringLiteral("Erweiterung"));
    m_oeffnenMit = new QLabel(rahmen);
    m_oeffnenMit->setObjectName(QStringLiteral("OeffnenMit"));
    raster->addWidget(m_typSymbol, 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("Erweiterung:"), rahmen), 0, 1);
    raster->addWidget(m_erweiterung, 0, 2);
    raster->addWidget(m_programmSymbol, 1, 0);
    raster->addWidget(new QLabel(QStringLiteral("Öffnen mit:"), rahmen), 1, 1);
    raster->addWidget(m_oeffnenMit, 1, 2);
    raster->setColumnStretch(2, 1);

    auto* knoepfe = new QVBoxLayout;
    const QStringList texte = {QStringLiteral("&Neu"), QStringLiteral("&Bearbeiten"),
                               QStringLiteral("&Entfernen"), QStringLiteral("&Schliessen")};
    QList<QPushButton*> schalter;
    // Object names follow the index: SchalterVerknuepfungen0 is Neu and SchalterVerknuepfungen3 is
    // Schliessen. The connections below rely on this order of texte.
    for (int i = 0; i < texte.size(); ++i) {
        auto* k = new QPushButton(texte.at(i), this);
        k->setObjectName(QStringLiteral("SchalterVerknuepfungen%1").arg(i));
        knoepfe->addWidget(k);
        schalter.append(k);
    }
    knoepfe->addStretch();
    m_bearbeiten = schalter.at(1);
    m_entfernen = schalter.at(2);
    connect(schalter.at(0), &QPushButton::clicked, this, [this] { bearbeiten(true); });
    connect(m_bearbeiten, &QPushButton::clicked, this, [this] { bearbeiten(false); });
    connect(m_entfernen, &QPushButton::clicked, this, &VerknuepfungenDialog::entfernen);
    // Closing accepts rather than rejects, because every change has already been written by the
    // time the dialog closes.
    connect(schalter.at(3), &QPushButton::clicked, this, &QDialog::accept);
    // Every change of the current row refreshes the details and the button states through zeigen.
    connect(m_liste, &QListWidget::currentRowChanged, this, &VerknuepfungenDialog::zeigen);

    auto* links = new QVBoxLayout;
    links->addWidget(ueberschrift);
    links->addWidget(m_liste, 1);
    links->addWidget(rahmen);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(links, 1);
    layout->addLayout(knoepfe);
    // The first read selects the first type, if there is one.
    lesen();
}

const Verknuepfung* VerknuepfungenDialog::auswahl() const {
    const int zeile = m_liste->currentRow();
    // The row is checked against m_typen, so row -1 (an empty list or no selection) yields null
    // instead of an out-of-range index.
    return zeile >= 0 && zeile < m_typen.size() ? &m_typen.at(zeile) : nullptr;
}

void VerknuepfungenDialog::lesen(const QString& auswaehlen) {
    m_typen = VerknuepfungenLesen();
    // Signals are blocked while the list is cleared and refilled, so currentRowChanged does not
    // call zeigen for each intermediate row. zeigen runs once at the end instead.
    const QSignalBlocker still(m_liste);
    m_liste->clear();
    int zeile = 0;
    for (int i = 0; i < m_typen.size(); ++i) {
        m_liste->addItem(m_typen.at(i).beschreibung);
        // When several descriptions match, the last matching row wins; when none matches, the row
        // stays 0.
        if (m_typen.at(i).beschreibung == auswaehlen)
            zeile = i;
    }
    // An empty list gets row -1, so auswahl returns null and zeigen disables editing and removal.
    m_liste->setCurrentRow(m_typen.isEmpty() ? -1 : zeile);
    zeigen();
}

void VerknuepfungenDialog::zeigen() {
    const Verknuepfung* typ = auswahl();
    // The pointer converts to bool, so both buttons are enabled exactly when a type is selected.
    m_bearbeiten->setEnabled(typ);
    m_entfernen->setEnabled(typ);
    // Everything is cleared first, so a deselection or a type without a command leaves no stale
    // icon or text behind.
    m_typSymbol->clear();
    m_programmSymbol->clear();
    m_erweiterung->clear();
    m_oeffnenMit->clear();
    if (!typ)
        return;
    m_erweiterung->setText(EndungenText(*typ));
    m_typSymbol->setPixmap(VerknuepfungSymbol(*typ).pixmap(32, 32));
    const TypBefehl befehl = VerknuepfungBefehl(*typ);
    m_oeffnenMit->setText(befehl.programm);
    // The program icon is taken from the program part of the command, and is set only when the
    // type has a command at all.
    if (!befehl.befehl.isEmpty())
        m_programmSymbol->setPixmap(ProgrammSymbol(BefehlProgramm(befehl.befehl)).pixmap(32, 32));
}

void VerknuepfungenDialog::bearbeiten(bool neu) {
    // A new type needs no selection; editing with no selection does nothing.
    const Verknuepfung* typ = neu ? nullptr : auswahl();
    if (!neu && !typ)
        return;
    // The dialog copies the type in its constructor, so it does not depend on the pointer into
    // m_typen after that.
    VNeuBearbeiten dialog(typ, this);
    if (ModalZeigen(dialog) == QDialog::Accepted)
        lesen(dialog.ergebnis());
}

void VerknuepfungenDialog::entfernen() {
    const Verknuepfung* typ = auswahl();
    if (!typ)
        return;
    if (MeldungZeigen(QStringLiteral("Soll diese Verknüpfung wirklich entfernt werden?"),
                      QStringLiteral("Parvane - Verknüpfung entfernen"), MeldungSymbol::Frage,
                      MeldungSchalter::JaNein, MeldungStandard::Erster, this) != MeldungAntwort::Ja)
        return;
    // The list is read again whether or not the removal succeeded, so it shows what is registered
    // afterwards.
    const Status status = VerknuepfungEntfernen(*typ);
    if (!status.ok())
        FehlerZeigen(this, status.text(), QStringLiteral("Parvane - Verknüpfung entfernen"));
    lesen();
}

VNeuBearbeiten::VNeuBearbeiten(const Verknuepfung* typ, QWidget* parent) : QDialog(parent) {
    // m_typ stays empty for a new type, and speichern uses that to tell the two modes apart.
    if (typ)
        m_typ = *typ;
    setObjectName(QStringLiteral("VNeuBearbeiten"));
    setWindowTitle(typ ? QStringLiteral("Verknüpfung bearbeiten")
                       : QStringLiteral("Neue Verknüpfung erstellen"));
    auto* rahmen = new QGroupBox(QStringLiteral("&Verknüpfung:"), this);
    auto* formular = new QFormLayout(rahmen);
    m_erweiterungen = new QLineEdit(rahmen);
    m_erweiterungen->setObjectName(QStringLiteral("VErweiterung"));
    m_anwendung = new QLineEdit(rahmen);
    m_anwendung->setObjectName(QStringLiteral("VAnwendung"));
    m_beschreibung = new QLineEdit(rahmen);
    m_beschreibung->setObjectName(QStringLiteral("VBeschreibung"));
    auto* suchen = new QPushButton(QStringLiteral("&Durchsuchen..."), rahmen);
    auto* anwendungZeile = new QHBoxLayout;
    anwendungZeile->addWidget(m_anwendung, 1);
    anwendungZeile->addWidget(suchen);
    auto* symbol = new QLabel(rahmen);
    symbol->setObjectName(QStringLiteral("VIcon"));
    formular->addRow(QStringLiteral("&Erweiterung(en):"), m_erweiterungen);
    auto* anwendungText = new QLabel(QStringLiteral("An&wendung:"), rahmen);
    anwendungText->setBuddy(m_anwendung);
    formular->addRow(anwendungText, anwendungZeile);
    formular->addRow(QStringLiteral("&Beschreibung:"), m_beschreibung);
    formular->addRow(QString(), symbol);
    if (typ) {
        m_erweiterungen->setText(EndungenText(*typ));
        // An existing type's extensions are shown but locked, because speichern reads them only
        // for a new type.
        m_erweiterungen->setEnabled(false);
        m_beschreibung->setText(typ->beschreibung);
        m_anwendung->setText(VerknuepfungBefehl(*typ).befehl);
        symbol->setPixmap(VerknuepfungSymbol(*typ).pixmap(32, 32));
    }
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("SchalterVNB0"));
    ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("A&bbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("SchalterVNB1"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &VNeuBearbeiten::speichern);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(suchen, &QPushButton::clicked, this, &VNeuBearbeiten::durchsuchen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rahmen);
    layout->addWidget(knoepfe);
}

QString VNeuBearbeiten::ergebnis() const {
    return m_beschreibung->text().trimmed();
}

void VNeuBearbeiten::durchsuchen() {
    const QString pfad =
        DateiDialogZeigen(DateiDialogArt::Oeffnen, QStringLiteral("Durchsuchen"), QDir::homePath(),
                          QStringLiteral("Programme|*|Alle Dateien|*"), this, true);
    if (pfad.isEmpty())
        return;
    // A path containing a space is quoted, for example /opt/my app/run becomes "/opt/my app/run",
    // so the whole path stays one quoted unit in the command.
    m_anwendung->setText(pfad.contains(u' ') ? u'"' + pfad + u'"' : pfad);
    m_anwendung->setFocus();
    m_anwendung->selectAll();
}

// Shows the message only on failure and passes the condition through, so the checks can be chained
// with ||.
bool VNeuBearbeiten::pruefen(bool bedingung, const QString& text, const QString& titel) {
    if (!bedingung)
        FehlerZeigen(this, text, titel);
    return bedingung;
}

void VNeuBearbeiten::speichern() {
    const QString anwendung = m_anwendung->text().trimmed();
    const QString beschreibung = m_beschreibung->text().trimmed();
    const bool neu = !m_typ;
    const QString art = neu ? QStringLiteral("die neue") : QStringLiteral("die zu bearbeitende");
    const QStringList endungen = EndungenBereinigen(m_erweiterungen->text());
    // Extensions are required only for a new type; the check is skipped when editing.
    if (neu && !pruefen(!endungen.isEmpty(),
                        QStringLiteral("Sie müssen mindestens eine Erweiterungen für die neue "
                                       "Verknüpfung angeben."),
                        QStringLiteral("Fehler - Erweiterung fehlt")))
        return;
    // The || chain stops at the first failing check, so the user sees one message at a time:
    // application first, then description, then backslash.
    if (!pruefen(!anwendung.isEmpty(),
                 QStringLiteral("Geben Sie eine Anwendung für ") + art +
                     QStringLiteral(" Verknüpfung ein."),
                 QStringLiteral("Fehler - Anwendung fehlt")) ||
        !pruefen(!beschreibung.isEmpty(),
                 QStringLiteral("Geben Sie eine Beschreibung für ") + art +
                     QStringLiteral(" Verknüpfung ein."),
                 QStringLiteral("Fehler - Beschreibung fehlt")) ||
        !pruefen(!beschreibung.contains(u'\\'),
                 QStringLiteral("Eine Beschreibung darf keinen umgekehrten Schrägstrich "
                                "enthalten."),
                 QStringLiteral("Fehler - Ungültige Beschreibung")))
        return;
    // The description is looked up as a key under HKEY_CLASSES_ROOT, so a new type may not reuse
    // an existing one; this check is skipped when editing.
    if (neu && !pruefen(!RegSchluesselExistiert(HKEY_CLASSES_ROOT, beschreibung),
                        QStringLiteral("Es existiert bereits eine Verknüpfung mit dieser "
                                       "Beschreibung."),
                        QStringLiteral("Fehler - Verknüpfung existiert bereits")))
        return;
    // Writing starts only after every check has passed. A failed write shows its status text and
    // keeps the dialog open.
    const Status status = neu ? VerknuepfungAnlegen(endungen, anwendung, beschreibung)
                              : VerknuepfungAendern(*m_typ, anwendung, beschreibung);
    if (!pruefen(status.ok(), status.text(), QStringLiteral("Fehler - Verknüpfung speichern")))
        return;
    accept();
}

void VerknuepfungenAnbinden(BefehlsFenster& form) {
    QAction* aktion = form.aktion(MenueAktion::BefehleVerknuepfungen);
    if (!aktion)
        return;
    aktion->setProperty("befehl", true);
    // The lambda holds form by reference, so form must outlive this connection; the main window is
    // the connection's context object.
    QObject::connect(aktion, &QAction::triggered, form.hauptFenster(), [&form] {
        // fokus lives until the dialog's modal run has ended.
        FokusNachBefehl fokus(form);
        // A new dialog is built for each trigger, so it always lists the types as they are now.
        VerknuepfungenDialog dialog(form.hauptFenster());
        ModalZeigen(dialog);
    });
}
