/*
 * Shows the two-file comparison dialog and runs the comparison inside the button's own click.
 * vergleichenKlick converts both paths, calls DateienVergleichen with a DialogFortschritt that
 * pumps events, and turns the outcome into the status line or an error box. While it runs, the
 * same button reads "&Stop"; a second click re-enters vergleichenKlick through those pumped events
 * and only sets m_stop, which the job sees through abgebrochen. reject sets the same flag.
 */
#include "fileops/vergleichen_dialog.h"

#include "jobs/dateien_vergleichen.h"
#include "oberflaeche/datei_dialog.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "platform/fortschritt.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The job's report while the dialog waits: pending events run every 40 ms, so the stop button
// and the close box answer; the stop flag is the dialog's.
class DialogFortschritt : public Fortschritt {
public:
    explicit DialogFortschritt(const bool& stop) : m_stop(stop) { m_uhr.start(); }
    // Line, maximum and value reports are dropped; the dialog shows only its status line.
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override {
        // Events run at most once per 40 ms, so the job's frequent checks stay cheap while clicks
        // are still handled.
        if (m_uhr.elapsed() >= 40) {
            m_uhr.restart();
            QCoreApplication::processEvents();
        }
        // Read through the reference, so a flag set during processEvents is seen at once.
        return m_stop;
    }

private:
    const bool& m_stop;
    QElapsedTimer m_uhr;
};

} // namespace

VergleichenDialog::VergleichenDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DateiVergleichen"));
    setWindowTitle(QStringLiteral("Datei vergleichen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* raster = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto* text = new QLabel(QStringLiteral("Datei Nr.%1:").arg(i + 1), this);
        text->setObjectName(QStringLiteral("Text%1").arg(i));
        m_datei[i] = new QLineEdit(this);
        m_datei[i]->setObjectName(QStringLiteral("txtDateiName%1").arg(i));
        auto* suchen = new QToolButton(this);
        suchen->setText(QStringLiteral("..."));
        suchen->setObjectName(QStringLiteral("SuchenBar%1").arg(i));
        // Each browse button passes its row index, 0 or 1.
        connect(suchen, &QToolButton::clicked, this, [this, i] { this->suchen(i); });
        raster->addWidget(text, i, 0);
        raster->addWidget(m_datei[i], i, 1);
        raster->addWidget(suchen, i, 2);
    }
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Text2"));
    m_status->setTextFormat(Qt::PlainText);
    raster->addWidget(m_status, 2, 0, 1, 3);

    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    m_start = new QPushButton(QStringLiteral("&Vergleichen"), this);
    m_start->setObjectName(QStringLiteral("SchalterAngleichenIndex0"));
    m_start->setDefault(true);
    connect(m_start, &QPushButton::clicked, this, &VergleichenDialog::vergleichenKlick);
    auto* schliessen = new QPushButton(QStringLiteral("&Schliessen"), this);
    schliessen->setObjectName(QStringLiteral("SchalterAngleichenIndex1"));
    connect(schliessen, &QPushButton::clicked, this, &VergleichenDialog::reject);
    // No help file exists here.
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("SchalterAngleichenIndex2"));
    hilfe->setEnabled(false);
    reihe->addWidget(m_start);
    reihe->addWidget(schliessen);
    reihe->addWidget(hilfe);
    raster->addLayout(reihe, 3, 0, 1, 3);
    setFixedSize(337, 158);
}

void VergleichenDialog::suchen(int i) {
    QString gewaehlt = DateiDialogZeigen(DateiDialogArt::Oeffnen, QStringLiteral("Durchsuchen"),
                                         QString(), QStringLiteral("Alle Dateien|*.*"), this);
    if (gewaehlt.isEmpty())
        return;
    // A native path is shown in Windows style when it converts; otherwise it stays as chosen.
    if (gewaehlt.startsWith(u'/')) {
        const Ergebnis<QString> windows = WindowsPfad(gewaehlt);
        if (windows.ok())
            gewaehlt = windows.wert;
    }
    m_datei[i]->setText(gewaehlt);
    // Focus and selection go to the filled field so it can be edited or replaced right away.
    m_datei[i]->setFocus();
    m_datei[i]->selectAll();
}

void VergleichenDialog::vergleichenKlick() {
    // Reached during a running comparison through the events DialogFortschritt processes; it only
    // raises the stop flag and returns, and the outer call finishes.
    if (m_laeuft) {
        m_stop = true;
        m_start->setText(QStringLiteral("&Vergleichen"));
        m_status->clear();
        return;
    }
    const QString erste = m_datei[0]->text().trimmed();
    const QString zweite = m_datei[1]->text().trimmed();
    // Cleared before the job starts, since an earlier stop left it set.
    m_stop = false;
    m_laeuft = true;
    m_start->setText(QStringLiteral("&Stop"));
    m_status->setText(QStringLiteral("Vergleiche '") + NameTeil(erste, true) +
                      QStringLiteral("' mit '") + NameTeil(zweite, true) + u'\'');
    const Ergebnis<QString> a = NativerPfad(erste);
    const Ergebnis<QString> b = NativerPfad(zweite);
    DialogFortschritt fortschritt(m_stop);
    VergleichsAusgang aus;
    if (!a.ok() || !b.ok())
        aus.meldung = (a.ok() ? b : a).text();
    else
        aus = DateienVergleichen(a.wert, b.wert, fortschritt);
    // Reset before the outcome is shown, so the next click starts a new comparison.
    m_laeuft = false;
    m_start->setText(QStringLiteral("&Vergleichen"));
    switch (aus.ergebnis) {
    case VergleichsErgebnis::Identisch:
        m_status->setText(QStringLiteral("Beide Dateien sind identisch!"));
        break;
    case VergleichsErgebnis::Verschieden:
        m_status->setText(QStringLiteral("Dateien sind nicht identisch!"));
        break;
    case VergleichsErgebnis::Abgebrochen:
        // An abort leaves the status line alone; a stop click has already cleared it.
        break;
    case VergleichsErgebnis::Fehler:
        m_status->clear();
        MeldungZeigen(aus.meldung, QStringLiteral("Parvane - Dateien vergleichen"),
                      MeldungSymbol::Kritisch, MeldungSchalter::Ok, MeldungStandard::Erster, this);
        break;
    }
}

void VergleichenDialog::reject() {
    // A comparison under way stops at its next block; the dialog closes now.
    m_stop = true;
    QDialog::reject();
}

void VergleichenBefehl(BefehlsFenster& form) {
    // The paths are typed or browsed in the dialog; nothing from the pane's selection is used.
    FokusNachBefehl fokus(form);
    VergleichenDialog dialog(form.hauptFenster());
    ModalZeigen(dialog);
}
