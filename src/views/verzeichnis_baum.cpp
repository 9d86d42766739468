/*
 * Runs the folder walk BaumDrucken as the dialog's job, with Anzeige as its progress sink. Anzeige
 * writes the running count into the counter label and pumps window events at most every 40 ms, so
 * Escape can reach reject while the walk runs. reject only raises m_abbrechen while m_laeuft is
 * set; the walk sees it through abgebrochen, and jobAusfuehren then closes the dialog.
 */
#include "views/verzeichnis_baum.h"

#include "oberflaeche/vorlesen.h"
#include "platform/fortschritt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

// Shows the count and lets the window's events (Escape among them) run, at most every 40 ms so
// the walk does not wait for the screen.
class VerzeichnisBaum::Anzeige : public Fortschritt {
public:
    explicit Anzeige(VerzeichnisBaum& fenster) : m_fenster(fenster) { m_uhr.start(); }
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64 wert) override {
        m_wert = wert;
        if (m_uhr.elapsed() >= 40) {
            zeigen();
            QCoreApplication::processEvents();
            m_uhr.restart();
        }
    }
    // Read at each query, so Escape handled inside processEvents stops the walk at its next entry.
    bool abgebrochen() override { return m_fenster.m_abbrechen; }
    void zeigen() { m_fenster.m_zaehler->setText(QLocale(QLocale::German).toString(m_wert)); }

private:
    VerzeichnisBaum& m_fenster;
    QElapsedTimer m_uhr;
    qint64 m_wert = 0;
};

VerzeichnisBaum::VerzeichnisBaum(const QString& ordner, QIODevice& ziel, QWidget* eltern)
    : JobDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ordner(ordner), m_ziel(ziel) {
    setObjectName(QStringLiteral("VerzeichnisBaum"));
    setWindowTitle(QStringLiteral("Parvane"));
    m_zaehler = new QLabel(QStringLiteral("0"));
    DatenLabel(*m_zaehler, QStringLiteral("Lese Verzeichnisstruktur"));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Lese Verzeichnisstruktur:")));
    zeile->addWidget(m_zaehler, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(zeile);
    layout->addWidget(new QLabel(QStringLiteral("(ESC=Abbruch)")), 0, Qt::AlignHCenter);
    // At least 300 pixels wide, whatever the labels need.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

QString VerzeichnisBaum::zaehler() const {
    return m_zaehler->text();
}

void VerzeichnisBaum::jobAusfuehren() {
    Anzeige anzeige(*this);
    m_laeuft = true;
    m_ergebnis = BaumDrucken(m_ordner, m_ziel, anzeige);
    m_laeuft = false;
    // The 40 ms throttle can skip the last values: five folders counted within 20 ms would
    // otherwise leave "0" showing.
    anzeige.zeigen();
    // QDialog::reject is called directly, because the override would only set the flag again.
    if (m_ergebnis.abgebrochen)
        QDialog::reject();
    else
        accept();
}

// Escape while the walk runs only asks it to stop; the walk then closes the window itself.
void VerzeichnisBaum::reject() {
    m_abbrechen = true;
    if (m_laeuft)
        return;
    m_ergebnis.abgebrochen = true;
    QDialog::reject();
}
