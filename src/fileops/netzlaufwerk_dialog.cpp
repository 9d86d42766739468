/*
 * Provides the dialogs that connect a network folder to a drive letter and disconnect connected
 * drives, plus the login and choice questions asked while connecting. NetzlaufwerkVerbinden checks
 * the address and starts an asynchronous connect on the shared network service. It then waits,
 * with its fields locked, for the callback that reaches ergebnis. Closing during that wait cancels
 * the service and leaves the closing to the callback. NetzlaufwerkTrennen disconnects the chosen
 * drives one at a time, each callback starting the next, and rereads the drives at the end. Every
 * callback reaches its dialog through a QPointer, so a dialog destroyed in the meantime is
 * skipped.
 */
#include "fileops/netzlaufwerk_dialog.h"

#include "fileops/eingabe_liste.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/verlauf_feld.h"
#include "platform/fremde_meldung.h"
#include "platform/laufwerke.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Key of the address history: it is read into the combo box and extended after each successful
// connection.
const QString AdressenSchluessel = QStringLiteral("\\NetzlaufwerkListe");

QString TitelVerbinden() {
    return QStringLiteral("Netzlaufwerk verbinden");
}

// The letters no drive holds now, D: to Z:.
QList<QChar> FreieBuchstaben() {
    // Letters A to C are never offered; when every letter from D to Z is taken the list is empty.
    QSet<QChar> belegt;
    for (const Laufwerk& lw : Laufwerke())
        belegt.insert(lw.buchstabe);
    QList<QChar> frei;
    for (char c = 'D'; c <= 'Z'; ++c)
        if (!belegt.contains(QLatin1Char(c)))
            frei.append(QLatin1Char(c));
    return frei;
}

// Both questions get their parent through a guarded pointer, so once the window is destroyed they
// are asked without a parent.
NetzFragen FragenUeber(QWidget* fenster, const QString& adresse) {
    NetzFragen fragen;
    QPointer<QWidget> ueber(fenster);
    fragen.anmeldung = [ueber, adresse](const NetzAnmeldeFrage& frage) {
        return NetzAnmeldungErfragen(frage, adresse, ueber);
    };
    fragen.auswahl = [ueber](const QString& meldung, const QStringList& antworten) {
        return NetzAuswahlErfragen(meldung, antworten, ueber);
    };
    return fragen;
}

} // namespace

NetzlaufwerkVerbinden::NetzlaufwerkVerbinden(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NetzlaufwerkVerbinden"));
    setWindowTitle(TitelVerbinden());
    auto* einleitung = new QLabel(
        QStringLiteral("Geben Sie den Laufwerkbuchstaben für die Verbindung und den Ordner an, mit "
                       "dem die Verbindung hergestellt werden soll:"),
        this);
    einleitung->setWordWrap(true);

    m_laufwerk = new QComboBox(this);
    m_laufwerk->setObjectName(QStringLiteral("Laufwerk"));
    for (const QChar b : FreieBuchstaben())
        m_laufwerk->addItem(QString(b) + QLatin1Char(':'), QString(b));
    // The last free letter is preselected: with D and Z free, "Z:" is the starting choice; with no
    // letters the index stays at -1.
    m_laufwerk->setCurrentIndex(m_laufwerk->count() - 1);

    m_adresse = VerlaufFeld(QStringLiteral("Ordner"), this);
    m_adresse->addItems(EingabeListeLesen(AdressenSchluessel));
    // The history fills the drop-down list, but the field starts empty.
    m_adresse->setCurrentText(QString());
    m_adresse->setMinimumContentsLength(36);
    auto* beispiel =
        new QLabel(QStringLiteral("Beispiele: \\\\server\\freigabe, smb://server/freigabe, "
                                  "sftp://benutzer@server/, davs://server/ordner"),
                   this);
    beispiel->setTextFormat(Qt::PlainText);
    beispiel->setWordWrap(true);
    m_stand = new QLabel(this);
    m_stand->setObjectName(QStringLiteral("Stand"));
    m_stand->setTextFormat(Qt::PlainText);
    m_stand->setWordWrap(true);

    auto* knoepfe = new QDialogButtonBox(this);
    m_fertig = knoepfe->addButton(QStringLiteral("&Fertig stellen"), QDialogButtonBox::AcceptRole);
    m_fertig->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &NetzlaufwerkVerbinden::verbinden);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &NetzlaufwerkVerbinden::reject);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("&Laufwerk:"), m_laufwerk);
    formular->addRow(QStringLiteral("&Ordner:"), m_adresse);
    formular->addRow(QString(), beispiel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(einleitung);
    layout->addLayout(formular);
    layout->addWidget(m_stand);
    layout->addWidget(knoepfe);

    // With no free letter the dialog still opens, says why, and cannot finish.
    if (m_laufwerk->count() == 0) {
        m_stand->setText(QStringLiteral("Alle Laufwerkbuchstaben sind belegt."));
        m_fertig->setEnabled(false);
    }
    m_adresse->setFocus();
}

// Locks the letter, address and finish button while a connection runs; m_laeuft is the flag that
// verbinden and reject test.
void NetzlaufwerkVerbinden::beschaeftigt(bool ja) {
    m_laeuft = ja;
    m_laufwerk->setEnabled(!ja);
    m_adresse->setEnabled(!ja);
    m_fertig->setEnabled(!ja);
    if (!ja)
        m_stand->clear();
}

void NetzlaufwerkVerbinden::verbinden() {
    // A second press while connecting, or a dialog without letters, does nothing.
    if (m_laeuft || m_laufwerk->count() == 0)
        return;
    const QString eingabe = m_adresse->currentText().trimmed();
    // The trimmed input must parse as a network address; otherwise the reason is shown and the
    // dialog stays open for editing.
    const Ergebnis<QString> url = NetzAdresseLesen(eingabe);
    if (!url.ok()) {
        MeldungZeigen(url.text(), TitelVerbinden(), MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
        m_adresse->setFocus();
        return;
    }
    const QChar buchstabe = m_laufwerk->currentData().toString().at(0);
    beschaeftigt(true);
    m_stand->setText(QStringLiteral("Die Verbindung mit \"%1\" wird hergestellt...").arg(url.wert));
    // The callback holds only a QPointer, plus the letter and raw input by value, so a result that
    // arrives after the dialog is destroyed is dropped.
    QPointer<NetzlaufwerkVerbinden> selbst(this);
    NetzDienstHolen().verbinden(url.wert, FragenUeber(this, url.wert),
                                [selbst, buchstabe, eingabe](const Ergebnis<QString>& ordner) {
                                    if (selbst)
                                        selbst->ergebnis(ordner, buchstabe, eingabe);
                                });
}

void NetzlaufwerkVerbinden::ergebnis(const Ergebnis<QString>& ordner, QChar buchstabe,
                                     const QString& adresse) {
    // On success the letter is reserved for the connected folder, the typed input goes into the
    // history, and the dialog accepts with m_verbunden and m_ordner set; this holds even after a
    // close was requested.
    beschaeftigt(false);
    if (ordner.ok()) {
        LaufwerkBuchstabeVormerken(ordner.wert, buchstabe);
        EingabeListeMerken(adresse, AdressenSchluessel);
        m_verbunden = buchstabe;
        m_ordner = ordner.wert;
        accept();
        return;
    }
    // After a close request, a failure just closes the dialog without a message.
    if (m_schliessen) {
        QDialog::reject();
        return;
    }
    // A cancellation is not reported; other errors are, and the address field gets the focus back.
    if (ordner.fehler != FehlerNetzAbgebrochen)
        MeldungZeigen(ordner.text(), TitelVerbinden(), MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
    m_adresse->setFocus();
}

void NetzlaufwerkVerbinden::reject() {
    // A connection under way is stopped first; its end closes the dialog.
    if (m_laeuft) {
        // Closing is deferred to ergebnis, which calls QDialog::reject directly once the service
        // answers.
        m_schliessen = true;
        NetzDienstHolen().abbrechen();
        return;
    }
    QDialog::reject();
}

NetzlaufwerkTrennen::NetzlaufwerkTrennen(const QList<NetzLaufwerk>& laufwerke, QWidget* parent)
    : QDialog(parent), m_laufwerke(laufwerke) {
    setObjectName(QStringLiteral("NetzlaufwerkTrennen"));
    setWindowTitle(QStringLiteral("Netzlaufwerk trennen"));
    auto* einleitung = new QLabel(
        QStringLiteral("Wählen Sie die Netzlaufwerke, die getrennt werden sollen:"), this);
    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("Netzlaufwerke"));
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setHeaderLabels({QStringLiteral("Laufwerk"), QStringLiteral("Netzwerkpfad")});
    // Rows are created in the order of laufwerke, so a row's index is its drive's index in
    // m_laufwerke.
    for (const NetzLaufwerk& lw : laufwerke)
        new QTreeWidgetItem(m_liste,
                            {QString(lw.buchstabe) + QLatin1Char(':'), lw.verbindung.adresse});
    m_liste->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The first row is made current, which selects it, so OK starts enabled whenever there is a
    // drive.
    if (m_liste->topLevelItemCount() > 0)
        m_liste->setCurrentItem(m_liste->topLevelItem(0));

    auto* knoepfe = new QDialogButtonBox(this);
    m_ok = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &NetzlaufwerkTrennen::trennen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_liste, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_ok->setEnabled(!m_liste->selectedItems().isEmpty()); });
    m_ok->setEnabled(!m_liste->selectedItems().isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(einleitung);
    layout->addWidget(m_liste);
    layout->addWidget(knoepfe);
    resize(480, 260);
}

void NetzlaufwerkTrennen::trennen() {
    QList<NetzLaufwerk> gewaehlt;
    // Selected rows are mapped back to their drives by index; with none selected nothing happens.
    for (int i = 0; i < m_liste->topLevelItemCount(); ++i)
        if (m_liste->topLevelItem(i)->isSelected())
            gewaehlt.append(m_laufwerke.at(i));
    if (gewaehlt.isEmpty())
        return;
    // The dialog stays disabled while the chain of disconnects runs, so no second run can start.
    setEnabled(false);
    naechstes(gewaehlt);
}

// Disconnects the first open drive and hands the rest, by value, to its callback, which calls
// naechstes again; for three drives that gives three service calls, each after the previous
// callback. An empty list rereads the drives and accepts.
void NetzlaufwerkTrennen::naechstes(QList<NetzLaufwerk> offen) {
    if (offen.isEmpty()) {
        LaufwerkeNeuLesen();
        setEnabled(true);
        accept();
        return;
    }
    const NetzLaufwerk lw = offen.takeFirst();
    QPointer<NetzlaufwerkTrennen> selbst(this);
    NetzDienstHolen().trennen(lw.verbindung.ordner, [selbst, offen](const Status& status) {
        if (!selbst)
            return;
        // A failed disconnect shows its message and the chain continues with the next drive;
        // cancellations stay silent.
        if (!status.ok() && status.fehler != FehlerNetzAbgebrochen)
            MeldungZeigen(status.text(), selbst->windowTitle(), MeldungSymbol::Kritisch,
                          MeldungSchalter::Ok, MeldungStandard::Erster, selbst);
        selbst->naechstes(offen);
    });
}

// Builds a modal login form with only the rows the question asks for; returns nullopt when it is
// cancelled.
std::optional<NetzAnmeldung> NetzAnmeldungErfragen(const NetzAnmeldeFrage& frage,
                                                   const QString& adresse, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("NetzAnmeldung"));
    dialog.setMinimumWidth(360);
    dialog.setWindowTitle(QStringLiteral("Anmelden bei %1").arg(QUrl(adresse).host()));
    // The server's question in German where it is known; its own words stay as the tip.
    const QString deutsch = FremdeMeldungDeutsch(frage.meldung);
    auto* meldung = new QLabel(deutsch.isEmpty() ? frage.meldung : deutsch, &dialog);
    meldung->setObjectName(QStringLiteral("Meldung"));
    meldung->setTextFormat(Qt::PlainText);
    meldung->setWordWrap(true);
    if (!deutsch.isEmpty())
        meldung->setToolTip(frage.meldung);
    auto* benutzer = new QLineEdit(frage.benutzer, &dialog);
    benutzer->setObjectName(QStringLiteral("Benutzername"));
    auto* domaene = new QLineEdit(frage.domaene, &dialog);
    domaene->setObjectName(QStringLiteral("Domaene"));
    auto* kennwort = new QLineEdit(&dialog);
    kennwort->setObjectName(QStringLiteral("Kennwort"));
    kennwort->setEchoMode(QLineEdit::Password);
    auto* anonym = new QCheckBox(QStringLiteral("A&nonym anmelden"), &dialog);
    anonym->setObjectName(QStringLiteral("Anonym"));
    auto* knoepfe = new QDialogButtonBox(&dialog);
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* formular = new QFormLayout(&dialog);
    formular->addRow(meldung);
    // Rows are added only for the requested fields; the rest are hidden explicitly because they
    // are already children of the dialog and would show otherwise.
    if (frage.anonymErlaubt)
        formular->addRow(anonym);
    if (frage.mitBenutzer)
        formular->addRow(QStringLiteral("&Benutzername:"), benutzer);
    if (frage.mitDomaene)
        formular->addRow(QStringLiteral("&Domäne:"), domaene);
    if (frage.mitKennwort)
        formular->addRow(QStringLiteral("&Kennwort:"), kennwort);
    formular->addRow(knoepfe);
    benutzer->setVisible(frage.mitBenutzer);
    domaene->setVisible(frage.mitDomaene);
    kennwort->setVisible(frage.mitKennwort);
    anonym->setVisible(frage.anonymErlaubt);
    // Ticking the anonymous box disables all three fields; their texts are still returned.
    QObject::connect(anonym, &QCheckBox::toggled, &dialog, [=](bool an) {
        benutzer->setEnabled(!an);
        domaene->setEnabled(!an);
        kennwort->setEnabled(!an);
    });
    (frage.mitBenutzer && frage.benutzer.isEmpty() ? benutzer : kennwort)->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    NetzAnmeldung antwort;
    antwort.anonym = anonym->isChecked();
    antwort.benutzer = benutzer->text();
    antwort.domaene = domaene->text();
    antwort.kennwort = kennwort->text();
    // The password field is cleared after its text has been copied into the answer.
    kennwort->clear();
    return antwort;
}

// Shows one button per answer, in the given order, and returns the index of the clicked one, or -1
// when the box closes through none of them.
int NetzAuswahlErfragen(const QString& meldung, const QStringList& antworten, QWidget* parent) {
    QMessageBox box(QMessageBox::Question, TitelVerbinden(), meldung, QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("NetzFrage"));
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> knoepfe;
    for (const QString& antwort : antworten)
        knoepfe.append(box.addButton(antwort, QMessageBox::ActionRole));
    box.exec();
    return int(knoepfe.indexOf(box.clickedButton()));
}
