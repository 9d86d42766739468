/*
 * Builds a modal about box with a picture on the left, a column of plain-text lines whose first
 * line is bold, and an OK button at the bottom right. The picture is the application's window icon
 * or, without one, a painted rounded square showing the first letter of the application name. The
 * layout has a fixed size constraint, so the dialog takes exactly the size its contents need.
 * After construction, einfuegen can put a caller's widget at the top of the text column.
 * InfoZeigen builds the dialog on the stack and runs it modally until it is closed.
 */
#include "oberflaeche/info_dialog.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Edge length of the picture in pixels. It is used both for the icon request and for the drawn
// fallback.
constexpr int bildKante = 48;

// A rounded square with the first letter of the program's name.
QPixmap gezeichnetesBild(int kante) {
    QPixmap bild(kante, kante);
    // Filled transparent first, so the corners outside the rounded rectangle stay see-through.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, 0, kante);
    verlauf.setColorAt(0, QColor(0x3a, 0x6e, 0xc8));
    verlauf.setColorAt(1, QColor(0x12, 0x2e, 0x6e));
    maler.setBrush(verlauf);
    maler.setPen(QPen(QColor(0x0b, 0x1d, 0x46), 1));
    // The half-pixel offset and the one-pixel smaller size keep the 1-pixel pen inside the pixmap.
    // The corner radius is a sixth of the edge, 8 pixels for an edge of 48.
    maler.drawRoundedRect(QRectF(0.5, 0.5, kante - 1, kante - 1), kante / 6.0, kante / 6.0);
    QFont schrift = maler.font();
    schrift.setBold(true);
    // The letter is three fifths of the edge high: 48 * 3 / 5 = 28 pixels in integer arithmetic.
    schrift.setPixelSize(kante * 3 / 5);
    maler.setFont(schrift);
    maler.setPen(Qt::white);
    const QString name = QApplication::applicationName();
    // An empty application name still gets a letter, "O". Otherwise the name's first character is
    // shown upper-cased.
    maler.drawText(QRect(0, 0, kante, kante), Qt::AlignCenter,
                   name.isEmpty() ? QStringLiteral("O") : name.left(1).toUpper());
    return bild;
}

} // namespace

QPixmap InfoDialog::infoBild(int kante) {
    const QIcon symbol = QApplication::windowIcon();
    if (!symbol.isNull()) {
        // A non-null icon can still yield a null pixmap, so the result is checked again. Both
        // cases fall back to the drawn emblem.
        const QPixmap bild = symbol.pixmap(kante, kante);
        if (!bild.isNull())
            return bild;
    }
    return gezeichnetesBild(kante);
}

InfoDialog::InfoDialog(const QString& titel, const QStringList& zeilen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(titel);
    setModal(true);

    m_bild = new QLabel(this);
    m_bild->setPixmap(infoBild(bildKante));
    m_bild->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* text = new QVBoxLayout;
    m_text = text;
    text->setSpacing(4);
    for (const QString& zeile : zeilen) {
        auto* label = new QLabel(zeile, this);
        // Plain text, so markup inside a line is shown as written rather than interpreted.
        label->setTextFormat(Qt::PlainText);
        // m_zeilen is still empty only on the first pass of the loop, so only the first line is
        // made bold.
        if (m_zeilen.isEmpty()) {
            QFont fett = label->font();
            fett.setBold(true);
            label->setFont(fett);
        }
        text->addWidget(label);
        m_zeilen.append(label);
    }
    // The stretch keeps the labels packed at the top when the picture is taller than the text.
    text->addStretch();

    // "&OK" closes the box with Enter as the default button and with Escape as its cancel.
    m_schalterOk = new QPushButton(QStringLiteral("&OK"), this);
    m_schalterOk->setObjectName(QStringLiteral("SchalterOk"));
    m_schalterOk->setDefault(true);
    m_schalterOk->setAutoDefault(true);
    connect(m_schalterOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* oben = new QHBoxLayout;
    oben->setSpacing(16);
    oben->addWidget(m_bild, 0, Qt::AlignTop);
    oben->addLayout(text, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(m_schalterOk);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addLayout(oben);
    gesamt->addSpacing(8);
    gesamt->addLayout(unten);
    // With SetFixedSize the dialog is held at its layout's size hint, so the user cannot resize
    // it.
    gesamt->setSizeConstraint(QLayout::SetFixedSize);
}

void InfoDialog::einfuegen(QWidget* widget) {
    // Index 0 puts the widget above the first text line. A second call places its widget above the
    // one inserted earlier.
    m_text->insertWidget(0, widget);
}

void InfoZeigen(const QString& titel, const QStringList& zeilen, QWidget* hauptFenster) {
    // Lives on the stack: exec blocks in its own event loop until the box is closed, and the
    // dialog is destroyed when the function returns.
    InfoDialog info(titel, zeilen, hauptFenster);
    info.exec();
}
