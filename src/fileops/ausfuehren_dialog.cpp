/*
 * Builds and runs the "Ausführen" dialog: a history combo for the command line, a browse button,
 * three disabled show options and OK, Cancel and Help. The constructor lays out and wires the
 * widgets, then calls laden, which fills the history from the "Ausführen" settings ring, puts back
 * the line written last and checks the stored show option. ausfuehren writes the show option and
 * the line back, starts the line in the working folder and closes the dialog.
 */
#include "fileops/ausfuehren_dialog.h"

#include "common/registry.h"
#include "fileops/eingabe_liste.h"
#include "oberflaeche/datei_dialog.h"
#include "oberflaeche/verlauf_feld.h"
#include "tools/befehl_starten.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ring is the path handed to the history helpers; Schluessel is the same place under SettingsRoot,
// used for the direct registry reads and writes.
const QString Ring = QStringLiteral("\\Einstellungen\\Ausführen");
const QString Schluessel = SettingsRoot + Ring;

} // namespace

AusfuehrenDialog::AusfuehrenDialog(QWidget* parent, const QString& arbeitsordner)
    : QDialog(parent), m_arbeitsordner(arbeitsordner) {
    setObjectName(QStringLiteral("Ausfuehren"));
    setWindowTitle(QStringLiteral("Ausführen"));
    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("AusfuehrenBild"));
    bild->setPixmap(QIcon::fromTheme(QStringLiteral("system-run")).pixmap(32, 32));
    auto* hinweis = new QLabel(QStringLiteral("Geben Sie den Namen eines Programms, Ordners oder "
                                              "Dokuments ein."),
                               this);
    hinweis->setWordWrap(true);
    auto* beschriftung = new QLabel(QStringLiteral("&Befehlszeile:"), this);
    m_datei = VerlaufFeld(QStringLiteral("AusfuehrenDatei"), this);
    m_datei->setMinimumWidth(300);
    beschriftung->setBuddy(m_datei);
    auto* suchen = new QPushButton(QStringLiteral("&Durchsuchen..."), this);
    suchen->setObjectName(QStringLiteral("Durchsuchen"));

    auto* rahmen = new QGroupBox(QStringLiteral("&Optionen:"), this);
    auto* rahmenLayout = new QVBoxLayout(rahmen);
    m_optionen = new QButtonGroup(this);
    const QString warum = QStringLiteral("Unter Linux bestimmt das gestartete Programm selbst, wie "
                                         "sein Fenster erscheint.");
    const QStringList texte = {QStringLiteral("&Normal ausführen"),
                               QStringLiteral("Als &Symbol ausführen"),
                               QStringLiteral("Im &Vollbild ausführen")};
    for (int i = 0; i < texte.size(); ++i) {
        auto* knopf = new QRadioButton(texte.at(i), rahmen);
        knopf->setObjectName(QStringLiteral("OptionsOptionen%1").arg(i));
        // The options can only be shown and stored, never changed by the user; the tooltip gives
        // the reason.
        knopf->setEnabled(false);
        knopf->setToolTip(warum);
        // Each button's id is its index, so checkedId yields 0, 1 or 2, which is the stored value
        // minus one.
        m_optionen->addButton(knopf, i);
        rahmenLayout->addWidget(knopf);
    }
    rahmen->setToolTip(warum);

    auto* knoepfe = new QDialogButtonBox(this);
    m_ok = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("SchalterAusfuehren0"));
    m_ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("SchalterAusfuehren1"));
    // There is no help file.
    QPushButton* hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    hilfe->setObjectName(QStringLiteral("SchalterAusfuehren2"));
    hilfe->setEnabled(false);

    auto* gitter = new QGridLayout(this);
    gitter->addWidget(bild, 0, 0, Qt::AlignTop);
    gitter->addWidget(hinweis, 0, 1, 1, 2);
    gitter->addWidget(beschriftung, 1, 0);
    gitter->addWidget(m_datei, 1, 1);
    gitter->addWidget(suchen, 1, 2);
    gitter->addWidget(rahmen, 2, 0, 1, 3);
    gitter->addWidget(knoepfe, 3, 0, 1, 3);

    // OK is enabled only while the line holds text.
    connect(m_datei, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
    connect(suchen, &QPushButton::clicked, this, &AusfuehrenDialog::durchsuchen);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &AusfuehrenDialog::ausfuehren);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // laden runs last because it needs m_ok and the option buttons to exist already.
    laden();
}

int AusfuehrenDialog::option() const {
    // -1 when no button is checked; laden always checks one, so after construction this is 0 to 2.
    return m_optionen->checkedId();
}

void AusfuehrenDialog::laden() {
    m_datei->addItems(EingabeListeLesen(Ring));
    // The number of the slot written last; it names the value that holds that line, e.g. 7 reads
    // the value named "7".
    const qint32 letzter =
        RegLongLesen(HKEY_LOCAL_MACHINE, Schluessel, QStringLiteral("LetzterEintrag"));
    m_datei->setEditText(RegStringLesen(HKEY_LOCAL_MACHINE, Schluessel, QString::number(letzter)));
    m_datei->lineEdit()->selectAll();
    m_ok->setEnabled(!m_datei->currentText().isEmpty());
    const qint32 zeigen =
        RegLongLesen(HKEY_LOCAL_MACHINE, Schluessel, QStringLiteral("AnwendungShow"));
    // The stored value counts from 1: clamped into 1..3 it picks button 0..2, so 2 checks "Als
    // Symbol", while 0 or anything below 1 falls back to "Normal".
    m_optionen->button(std::clamp(zeigen, 1, 3) - 1)->setChecked(true);
}

void AusfuehrenDialog::durchsuchen() {
    const QString pfad =
        DateiDialogZeigen(DateiDialogArt::Oeffnen, QStringLiteral("Durchsuchen"), QDir::homePath(),
                          QStringLiteral("Programme|*|Alle Dateien|*"), this, true);
    // With an empty path the line stays as it was.
    if (pfad.isEmpty())
        return;
    m_datei->setEditText(pfad);
    m_datei->setFocus();
    m_datei->lineEdit()->selectAll();
}

void AusfuehrenDialog::ausfuehren() {
    const QString befehl = m_datei->currentText();
    // An empty line is neither stored nor run, and the dialog stays open.
    if (befehl.isEmpty())
        return;
    // The key is created before the write; max turns an unchecked -1 into 0, so the stored value
    // stays within 1..3.
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, Schluessel);
    RegLongSchreiben(HKEY_LOCAL_MACHINE, Schluessel, QStringLiteral("AnwendungShow"),
                     std::max(0, option()) + 1);
    EingabeListeMerken(befehl, Ring);
    // The line runs as typed: Linux names have case.
    BefehlszeileAusfuehren(befehl, this, m_arbeitsordner);
    // The dialog closes after the start, whatever BefehlszeileAusfuehren reported.
    accept();
}
