/*
 * Shows the version history dialog: HistoryText loads the RTF from the Qt resource, RtfLesen fills
 * the text browser's document, and the checkbox is written to the settings under "History" when
 * the dialog closes. The close button and Escape both go through schliessen, so closing records
 * the choice and ends the dialog with Accepted.
 */
#include "shell/history_form.h"

#include "common/registry.h"
#include "common/rtf_leser.h"
#include "shell/einstellungs_schluessel.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The resource lives in a static library; it must be registered by name from outside a namespace.
static void HistoryResourceLaden() {
    Q_INIT_RESOURCE(shell);
}

// The resource is registered before the file is opened; a file that cannot be opened gives an
// empty array, which is passed to RtfLesen as it is.
QByteArray HistoryText() {
    HistoryResourceLaden();
    QFile datei(QStringLiteral(":/parvane/history.rtf"));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return datei.readAll();
}

HistoryForm::HistoryForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("HistoryForm"));
    setWindowTitle(QStringLiteral("Parvane - History"));

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HistoryText"));
    // Links are not followed, so clicking one does not replace the shown text.
    m_text->setOpenLinks(false);
    // A missing or unreadable text leaves the box empty, without a message.
    RtfLesen(HistoryText(), *m_text->document());
    // Filling the document leaves the cursor at the end; this shows the text from its top.
    m_text->moveCursor(QTextCursor::Start);

    m_nichtZeigen = new QCheckBox(QStringLiteral("&Beim nächsten Start nicht zeigen"), this);
    m_nichtZeigen->setObjectName(QStringLiteral("chkHistory"));
    m_nichtZeigen->setChecked(true);
    m_schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    m_schliessen->setObjectName(QStringLiteral("SchalterHistoryOK"));
    m_schliessen->setDefault(true);
    m_schliessen->setAutoDefault(true);
    connect(m_schliessen, &QPushButton::clicked, this, &HistoryForm::schliessen);

    auto* unten = new QHBoxLayout;
    unten->addWidget(m_nichtZeigen);
    unten->addStretch();
    unten->addWidget(m_schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(unten);
    setFixedSize(520, 380);
    m_schliessen->setFocus();
}

void HistoryForm::reject() {
    // Escape is the cancel button, which is "&Schließen" itself.
    schliessen();
}

void HistoryForm::schliessen() {
    const QString schluessel = EinstellungsPfad(AllgemeinSchluessel);
    // The key is created first when absent, so the value has a key to be written into.
    if (!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, schluessel))
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, schluessel);
    RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, QStringLiteral("History"),
                     m_nichtZeigen->isChecked() ? 0 : 1);
    // done(Accepted) instead of QDialog::reject, so even Escape ends the dialog with Accepted.
    done(QDialog::Accepted);
}
