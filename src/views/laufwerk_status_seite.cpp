/*
 * Builds and fills the drive status page. The constructor lays out a fixed-size grid inside a
 * scroll area: one caption and value label per entry of Beschriftungen, the pie with its legend,
 * and one disabled check box per entry of BoxTexte. anzeigen() refills the drive combo from the
 * logical drives and reads the drive's status once. It then writes the values in caption order,
 * the capability flags into the boxes, and free and total space into the pie. Choosing a combo
 * entry calls anzeigen() with that entry's text.
 */
#include "views/laufwerk_status_seite.h"

#include "common/textformate.h"
#include "panes/datei_typen.h"
#include "panes/laufwerk_anzeige.h"
#include "platform/laufwerk_status.h"
#include "platform/laufwerke.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

namespace {

// The captions, in the order of the value labels: anzeigen() writes its value list by the same
// index, and wert() looks a caption up here to find its label.
const QStringList Beschriftungen = {
    QStringLiteral("Bezeichnung:"),
    QStringLiteral("Laufwerkstyp:"),
    QStringLiteral("Dateisystem:"),
    QStringLiteral("Seriennummer:"),
    QStringLiteral("Belegt:"),
    QStringLiteral("Frei:"),
    QStringLiteral("Gesamt:"),
    QStringLiteral("Anzahl Cluster:"),
    QStringLiteral("Freie Cluster:"),
    QStringLiteral("Bytes pro Sektor:"),
    QStringLiteral("Sektoren pro Cluster:"),
};

// Box i shows s.faehigkeiten[i] in anzeigen(), so this order must match that array's.
const QStringList BoxTexte = {
    QStringLiteral("Speicherung von Groß- und Kleinschreibung"),
    QStringLiteral("Unterscheidung von Groß- und Kleinschreibung"),
    QStringLiteral("Unterstützung von Dateien in Unicode"),
    QStringLiteral("Unterstützung des Sicherheitszugriffs auf Dateien"),
    QStringLiteral("Dateisystem unterstützt Kompression auf Dateibasis"),
    QStringLiteral("Laufwerk ist komprimiert"),
};

QString BytesText(qint64 bytes) {
    return ZahlGruppiert(bytes) + QStringLiteral(" Bytes");
}

} // namespace

SpeicherDiagramm::SpeicherDiagramm(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("LaufwerkDiagramm"));
    setFixedSize(120, 120);
}

void SpeicherDiagramm::setzen(qint64 frei, qint64 gesamt) {
    // 5760 is a full circle in 1/16 degree. frei is clamped to 0..gesamt first, so the slice never
    // exceeds the disc. For example, 25 GB free of 100 GB gives lround(5760 × 0.25) = 1440, a
    // quarter turn. A total of 0 or less gives 0 and divides by nothing.
    m_winkel =
        gesamt > 0
            ? int(std::lround(5760.0 * double(qBound<qint64>(0, frei, gesamt)) / double(gesamt)))
            : 0;
    update();
}

void SpeicherDiagramm::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    // The disc fills the height with 2 px to spare; at the fixed 120×120 size that is radius 58,
    // centred.
    const int radius = height() / 2 - 2;
    const QRect kreis(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    maler.setPen(Qt::black);
    maler.setBrush(Qt::blue);
    // The whole disc is painted blue first; the magenta free slice is drawn over it, starting at 3
    // o'clock and running counter-clockwise.
    maler.drawEllipse(kreis);
    if (m_winkel > 0) {
        maler.setBrush(Qt::magenta);
        maler.drawPie(kreis, 0, m_winkel);
    }
}

LaufwerkStatusSeite::LaufwerkStatusSeite(QWidget* eltern)
    : InformationsPanel(QStringLiteral("LaufwerkStatus"), QStringLiteral("Laufwerkstatus"),
                        eltern) {
    m_flaeche = new QScrollArea(this);
    m_flaeche->setObjectName(QStringLiteral("LaufwerkStatusFlaeche"));
    m_flaeche->setFrameShape(QFrame::NoFrame);
    m_flaeche->setFocusPolicy(Qt::NoFocus);
    m_flaeche->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created without a parent; setWidget() below hands it to the scroll area.
    auto* ansicht = new QWidget;
    ansicht->setObjectName(QStringLiteral("LaufwerkAnsicht"));
    auto* gitter = new QGridLayout(ansicht);

    m_combo = new QComboBox(ansicht);
    m_combo->setObjectName(QStringLiteral("LaufwerkCombo"));
    m_combo->setFocusPolicy(Qt::ClickFocus);
    m_symbol = new QLabel(ansicht);
    m_symbol->setObjectName(QStringLiteral("LaufwerkBild"));
    m_symbol->setFixedSize(32, 32);
    gitter->addWidget(new QLabel(QStringLiteral("Laufwerk:"), ansicht), 0, 0);
    gitter->addWidget(m_combo, 0, 1);
    gitter->addWidget(m_symbol, 0, 2);
    for (int i = 0; i < Beschriftungen.size(); ++i) {
        auto* b = new QLabel(Beschriftungen.at(i), ansicht);
        auto* w = new QLabel(ansicht);
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        gitter->addWidget(b, i + 1, 0);
        // Values span columns 1 and 2, so they share the width taken by the combo and the icon in
        // row 0.
        gitter->addWidget(w, i + 1, 1, 1, 2);
        m_beschriftungen << b;
        m_werte << w;
    }
    m_diagramm = new SpeicherDiagramm(ansicht);
    auto* legende = new QGridLayout;
    const auto farbe = [&](const QColor& c, const QString& name) {
        auto* f = new QLabel(ansicht);
        f->setObjectName(name);
        f->setFixedSize(12, 12);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, c);
        f->setPalette(p);
        return f;
    };
    legende->addWidget(farbe(Qt::blue, QStringLiteral("SpeicherFarbe0")), 0, 0);
    legende->addWidget(new QLabel(QStringLiteral("Belegt:"), ansicht), 0, 1);
    legende->addWidget(farbe(Qt::magenta, QStringLiteral("SpeicherFarbe1")), 1, 0);
    legende->addWidget(new QLabel(QStringLiteral("Frei:"), ansicht), 1, 1);
    // The row below the captions: pie and legend side by side; the capability group follows on the
    // next row across all three columns.
    const int zeile = Beschriftungen.size() + 1;
    gitter->addWidget(m_diagramm, zeile, 0);
    gitter->addLayout(legende, zeile, 1);
    auto* rahmen = new QGroupBox(QStringLiteral("Zusatzinformationen:"), ansicht);
    auto* boxen = new QVBoxLayout(rahmen);
    for (int i = 0; i < BoxTexte.size(); ++i) {
        auto* box = new QCheckBox(BoxTexte.at(i), rahmen);
        box->setObjectName(QStringLiteral("LaufwerkCheckIndex%1").arg(i));
        box->setEnabled(false);
        boxen->addWidget(box);
        m_boxen << box;
    }
    gitter->addWidget(rahmen, zeile + 1, 0, 1, 3);
    // Fixed at its natural size once every row exists, so a smaller pane scrolls instead of
    // squeezing the grid.
    ansicht->setFixedSize(ansicht->sizeHint());
    m_flaeche->setWidget(ansicht);
    inhaltEinfuegen(m_flaeche);

    // activated is emitted only for a choice by the user, not for setCurrentIndex, so the refill
    // in anzeigen() does not call back into it.
    connect(m_combo, &QComboBox::activated, this,
            [this](int i) { anzeigen(m_combo->itemText(i)); });
}

QString LaufwerkStatusSeite::wert(const QString& beschriftung) const {
    const qsizetype i = Beschriftungen.indexOf(beschriftung);
    // An unknown caption gives an empty string.
    return i < 0 ? QString() : m_werte.at(i)->text();
}

void LaufwerkStatusSeite::anzeigen(const QString& laufwerk) {
    if (laufwerk.isEmpty())
        return;
    // Only the first character counts, upper-cased: "d:\" and "D" both give D.
    m_laufwerk = laufwerk.at(0).toUpper();
    {
        // Blocks signals while the combo is cleared and refilled, so no index change is reported.
        const QSignalBlocker still(m_combo);
        m_combo->clear();
        for (const QString& wurzel : LogischeLaufwerke())
            m_combo->addItem(wurzel.toUpper());
        // The items are roots such as "D:\"; a letter that is not among them gives -1, and nothing
        // is selected.
        m_combo->setCurrentIndex(m_combo->findText(QString(m_laufwerk) + QStringLiteral(":\\")));
    }
    const LaufwerkStatus s = LaufwerkStatusLesen(m_laufwerk);
    m_symbol->setPixmap(LaufwerkSymbol(m_laufwerk).pixmap(32, 32));
    const QStringList werte = {
        WortAnfaengeGross(s.bezeichnung),
        LaufwerkTypName(s.typ),
        s.dateisystem,
        s.seriennummer ? SeriennummerText(s.seriennummer) : QString(),
        BytesText(s.belegt()),
        BytesText(s.frei()),
        BytesText(s.gesamt()),
        QString::number(s.clusterGesamt),
        QString::number(s.clusterFrei),
        QString::number(s.bytesProSektor),
        QString::number(s.sektorenProCluster),
    };
    for (int i = 0; i < m_werte.size(); ++i)
        m_werte.at(i)->setText(werte.value(i));
    for (int i = 0; i < m_boxen.size(); ++i)
        m_boxen.at(i)->setChecked(s.faehigkeiten.at(size_t(i)));
    m_diagramm->setzen(s.frei(), s.gesamt());
}
