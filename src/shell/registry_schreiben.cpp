/*
 * First-start setup: ErstenStartSchreiben writes the settings keys, two filter stores and default
 * values in one transaction, sets "ErsterStart" to 1 and reports progress from 0 to 100 through
 * the callback. RegistrySchreiben is the waiting dialog around it: the work starts once, just
 * after the first show, and until it is done the dialog refuses Escape and closing, then accepts
 * itself.
 */
#include "shell/registry_schreiben.h"

#include "common/registry.h"
#include "common/registry_store.h"
#include "panes/filter_speicher.h"
#include "shell/einstellungs_schluessel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

void ErstenStartSchreiben(const QString& programmOrdner, const std::function<void(int)>& balken) {
    // Values are capped at 100 and rounded to the nearest whole number; no lower bound is applied.
    const auto zeigen = [&](double wert) {
        if (balken)
            balken(int(std::lround(std::min(wert, 100.0))));
    };
    // One commit for the whole first start: quicker, and a first start that is cut off leaves
    // nothing half written ("ErsterStart" stays 0, so the next start does it again).
    Transaction transaktion;
    double stand = 0;
    // EinstellungsSchluesselAnlegen reports absolute values that set stand, and the first filter
    // store adds its steps on top; the second store and the defaults report nothing, so the bar
    // then stays put until the final 100.
    EinstellungsSchluesselAnlegen([&](int wert) {
        stand = wert;
        zeigen(stand);
    });
    FilterSpeicherAnlegen(QStringLiteral("AktuellerFilter1"), [&](double schritt) {
        stand += schritt;
        zeigen(stand);
    });
    FilterSpeicherAnlegen(QStringLiteral("AktuellerFilter2"));
    StandardWerteSchreiben(programmOrdner);
    // "ErsterStart" is written inside the same transaction, so it becomes 1 only together with all
    // other values.
    RegLongSchreiben(HKEY_LOCAL_MACHINE, SettingsRoot, QStringLiteral("ErsterStart"), 1);
    transaktion.commit();
    zeigen(100);
}

RegistrySchreiben::RegistrySchreiben(const QString& programmOrdner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_programmOrdner(programmOrdner) {
    setObjectName(QStringLiteral("RegistrySchreiben"));
    setWindowTitle(QStringLiteral("Parvane"));
    setCursor(Qt::WaitCursor);

    auto* ueberschrift = new QLabel(QStringLiteral("Erster Start von Parvane"), this);
    QFont fett = ueberschrift->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.25);
    ueberschrift->setFont(fett);
    auto* hinweis = new QLabel(QStringLiteral("Einträge werden in Registry geschrieben..."), this);
    m_balken = new QProgressBar(this);
    m_balken->setObjectName(QStringLiteral("RegistryBar"));
    m_balken->setRange(0, 100);
    m_balken->setValue(0);
    m_balken->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(10);
    layout->addWidget(ueberschrift);
    layout->addWidget(hinweis);
    layout->addWidget(m_balken);
    setFixedWidth(360);
    setFixedHeight(sizeHint().height());
}

void RegistrySchreiben::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (!m_gestartet) {
        m_gestartet = true;
        // The zero-delay call lets the dialog paint before the blocking work begins; m_gestartet
        // keeps a later show from running it again.
        QTimer::singleShot(0, this, &RegistrySchreiben::arbeiten);
    }
}

void RegistrySchreiben::arbeiten() {
    ErstenStartSchreiben(m_programmOrdner, [this](int wert) {
        m_balken->setValue(wert);
        // repaint() draws the bar at once, since the work blocks the event loop and a queued
        // update would appear only at the end.
        m_balken->repaint();
    });
    // Set before accept(), so from now on reject and closeEvent pass through to QDialog.
    m_fertig = true;
    accept();
}

void RegistrySchreiben::reject() {
    // The settings must be complete before the main window reads them.
    if (m_fertig)
        QDialog::reject();
}

void RegistrySchreiben::closeEvent(QCloseEvent* ereignis) {
    if (m_fertig)
        QDialog::closeEvent(ereignis);
    else
        ereignis->ignore();
}
