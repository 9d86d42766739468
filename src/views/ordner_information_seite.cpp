/*
 * Lays out the folder information page as a grid of headings and caption/value pairs, and fills it
 * from an OrdnerInfoZaehlung. zaehlen() first zeroes the values, then runs OrdnerInformationLesen
 * with a FensterZaehlung whose display callback shows the running totals. It shows the final
 * result once more before returning it.
 */
#include "views/ordner_information_seite.h"

#include "common/textformate.h"
#include "views/fenster_zaehlung.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>

OrdnerInformationSeite::OrdnerInformationSeite(QWidget* eltern)
    : InformationsPanel(QStringLiteral("OrdnerInformation"), QStringLiteral("Ordnerinformation"),
                        eltern) {
    auto* gitter = new QGridLayout;
    int zeile = 0;
    const auto ueberschrift = [&](const QString& text, int nummer) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("Text%1").arg(nummer));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        gitter->addWidget(l, zeile++, 0, 1, 2);
    };
    // Both helpers add to gitter at the running row zeile. Each pair appends its value label to
    // m_werte, so m_werte holds the nine value labels in call order, named Text23 to Text31.
    const auto paar = [&](const QString& text, int nummer, int wertNummer) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("Text%1").arg(nummer));
        auto* w = new QLabel(QStringLiteral("0"), this);
        w->setObjectName(QStringLiteral("Text%1").arg(wertNummer));
        w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gitter->addWidget(l, zeile, 0);
        gitter->addWidget(w, zeile++, 1);
        m_werte << w;
    };
    ueberschrift(QStringLiteral("Insgesamt:"), 11);
    paar(QStringLiteral("Ordner:"), 12, 23);
    paar(QStringLiteral("Dateien:"), 13, 24);
    paar(QStringLiteral("Bytes:"), 14, 25);
    paar(QStringLiteral("Bytes total:"), 15, 26);
    ueberschrift(QStringLiteral("Gefiltert:"), 16);
    paar(QStringLiteral("Dateien:"), 18, 27);
    paar(QStringLiteral("Bytes:"), 19, 28);
    paar(QStringLiteral("Bytes total:"), 20, 29);
    paar(QStringLiteral("1.44 MB-Disketten:"), 21, 30);
    paar(QStringLiteral("1.20 MB-Disketten:"), 22, 31);
    gitter->setColumnStretch(2, 1);
    inhaltEinfuegen(gitter);
}

QString OrdnerInformationSeite::wert(int nummer) const {
    // For example, wert(25) reads index 2, the "Bytes:" total; numbers outside 23..31 give an
    // empty string.
    const int i = nummer - 23;
    return i >= 0 && i < m_werte.size() ? m_werte.at(i)->text() : QString();
}

void OrdnerInformationSeite::zeigen(const OrdnerInfoZaehlung& z, bool filterAktiv) {
    // Same order as m_werte. Without an active filter the three filtered rows show 0. Both disk
    // counts come from all bytes, not only the filtered ones.
    const QList<qint64> werte = {
        z.ordner,
        z.dateien,
        z.bytes,
        z.aufPlatte,
        filterAktiv ? z.gefiltertDateien : 0,
        filterAktiv ? z.gefiltertBytes : 0,
        filterAktiv ? z.gefiltertAufPlatte : 0,
        Disketten(z.bytes, Diskette144),
        Disketten(z.bytes, Diskette120),
    };
    for (int i = 0; i < m_werte.size(); ++i)
        m_werte.at(i)->setText(ZahlGruppiert(werte.at(i)));
}

OrdnerInfoZaehlung OrdnerInformationSeite::zaehlen(const OrdnerInfoAuftrag& auftrag,
                                                   const std::function<bool()>& abbrechen) {
    for (QLabel* w : std::as_const(m_werte))
        w->setText(QStringLiteral("0"));
    OrdnerInfoZaehlung bisher;
    // The events run during the count can destroy this page; the QPointer lets the display
    // callback notice and skip it.
    QPointer<OrdnerInformationSeite> selbst(this);
    const auto zeigenBisher = [&] {
        if (selbst)
            selbst->zeigen(bisher, auftrag.filterAktiv);
    };
    FensterZaehlung fortschritt(abbrechen, zeigenBisher);
    bisher = OrdnerInformationLesen(auftrag, fortschritt,
                                    [&](const OrdnerInfoZaehlung& z) { bisher = z; });
    // Shows the final totals, which the last beat may have missed.
    zeigenBisher();
    return bisher;
}
