#include "editor/schriftart_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <limits>

namespace {

struct BenannteFarbe {
    const char* name;
    QRgb wert;
};

// The sixteen basic colours of the classic font dialog.
constexpr BenannteFarbe grundFarben[] = {
    {"Schwarz", 0x000000},  {"Kastanienbraun", 0x800000}, {"Grün", 0x008000},
    {"Olivgrün", 0x808000}, {"Marineblau", 0x000080},     {"Violett", 0x800080},
    {"Blaugrün", 0x008080}, {"Grau", 0x808080},           {"Silber", 0xC0C0C0},
    {"Rot", 0xFF0000},      {"Hellgrün", 0x00FF00},       {"Gelb", 0xFFFF00},
    {"Blau", 0x0000FF},     {"Fuchsie", 0xFF00FF},        {"Aquamarin", 0x00FFFF},
    {"Weiß", 0xFFFFFF},
};

QIcon farbFeld(const QColor& farbe) {
    QPixmap bild(16, 12);
    bild.fill(farbe);
    QPainter p(&bild);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    return QIcon(bild);
}

// The font dialog picks its style from the style name. Families whose upright style is not called
// "Normal" or "Regular" (DejaVu's is "Book") would otherwise start on their first style, which
// may be oblique, and OK would slant the text. So the start font gets the name of the family's
// style that fits its weight and slant best, plain widths before condensed ones.
QFont mitStilName(QFont schrift) {
    const QString familie = schrift.family();
    QString bester;
    int besterAbstand = std::numeric_limits<int>::max();
    for (const QString& stil : QFontDatabase::styles(familie)) {
        // Oblique counts as slanted here, though QFontDatabase::italic() says no.
        const QFont form = QFontDatabase::font(familie, stil, 12);
        if ((form.style() != QFont::StyleNormal) != schrift.italic())
            continue;
        int abstand = qAbs(form.weight() - schrift.weight());
        if (stil.contains(QLatin1String("Condensed"), Qt::CaseInsensitive) ||
            stil.contains(QLatin1String("Expanded"), Qt::CaseInsensitive))
            abstand += 1000;
        if (abstand < besterAbstand) {
            besterAbstand = abstand;
            bester = stil;
        }
    }
    if (!bester.isEmpty())
        schrift.setStyleName(bester);
    return schrift;
}

} // namespace

SchriftartDialog::SchriftartDialog(const SchriftWahl& start, QWidget* parent)
    : QDialog(parent), m_startFarbe(start.farbe) {
    setWindowTitle(QStringLiteral("Schriftart"));

    m_schrift = new QFontDialog(this);
    m_schrift->setObjectName(QStringLiteral("SchriftAuswahl"));
    // Shown as a part of this dialog: no window of its own, no buttons of its own.
    m_schrift->setWindowFlags(Qt::Widget);
    m_schrift->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_schrift->setCurrentFont(mitStilName(start.schrift));

    m_farbe = new QComboBox(this);
    m_farbe->setObjectName(QStringLiteral("FarbAuswahl"));
    const QColor vorbelegt = start.farbe.isValid() ? start.farbe : QColor(Qt::black);
    m_startIndex = -1;
    for (const BenannteFarbe& f : grundFarben) {
        const QColor farbe(f.wert);
        m_farbe->addItem(farbFeld(farbe), QString::fromUtf8(f.name), farbe);
        if (farbe.rgb() == vorbelegt.rgb())
            m_startIndex = m_farbe->count() - 1;
    }
    if (m_startIndex < 0) {
        // A colour outside the list stays choosable as it is.
        m_farbe->insertItem(0, farbFeld(vorbelegt), QStringLiteral("Benutzerdefiniert"), vorbelegt);
        m_startIndex = 0;
    }
    m_farbe->setCurrentIndex(m_startIndex);

    auto* farbZeile = new QFormLayout;
    farbZeile->addRow(QStringLiteral("&Farbe:"), m_farbe);

    auto* schalter = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(schalter, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(schalter, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_schrift);
    layout->addLayout(farbZeile);
    layout->addWidget(schalter);
}

SchriftWahl SchriftartDialog::wahl() const {
    SchriftWahl ergebnis;
    ergebnis.schrift = m_schrift->currentFont();
    if (m_farbe->currentIndex() == m_startIndex)
        ergebnis.farbe = m_startFarbe;
    else
        ergebnis.farbe = m_farbe->currentData().value<QColor>();
    return ergebnis;
}
