/*
 * Supplies the tool bar icons: LeistenSymbolIcon asks the desktop icon theme for the name that
 * themenName gives, such as "document-new", and falls back to LeistenSymbolGezeichnet when the
 * theme has no match. The fallback paints each symbol onto transparent pixmaps of 16 and 32
 * pixels. gezeichnet scales the painter so that every drawing routine works in one 16 x 16 space.
 * zeichnen picks the drawing for each symbol and reuses the helpers seite, zeilen, buchstabe and
 * ausrichtung, which share the four colours defined below.
 */
#include "oberflaeche/symbole.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every enumerator has a case here, so the empty name after the switch is only reached for a value
// outside the enumeration.
QString themenName(LeistenSymbol symbol) {
    switch (symbol) {
    case LeistenSymbol::Neu:
        return QStringLiteral("document-new");
    case LeistenSymbol::Oeffnen:
        return QStringLiteral("document-open");
    case LeistenSymbol::Speichern:
        return QStringLiteral("document-save");
    case LeistenSymbol::Drucken:
        return QStringLiteral("document-print");
    case LeistenSymbol::Suchen:
        return QStringLiteral("edit-find");
    case LeistenSymbol::Ausschneiden:
        return QStringLiteral("edit-cut");
    case LeistenSymbol::Kopieren:
        return QStringLiteral("edit-copy");
    case LeistenSymbol::Einfuegen:
        return QStringLiteral("edit-paste");
    case LeistenSymbol::Fett:
        return QStringLiteral("format-text-bold");
    case LeistenSymbol::Kursiv:
        return QStringLiteral("format-text-italic");
    case LeistenSymbol::Unterstrichen:
        return QStringLiteral("format-text-underline");
    case LeistenSymbol::Durchgestrichen:
        return QStringLiteral("format-text-strikethrough");
    case LeistenSymbol::Linksbuendig:
        return QStringLiteral("format-justify-left");
    case LeistenSymbol::Zentriert:
        return QStringLiteral("format-justify-center");
    case LeistenSymbol::Rechtsbuendig:
        return QStringLiteral("format-justify-right");
    case LeistenSymbol::Info:
        return QStringLiteral("help-about");
    }
    return {};
}

// These are the colours shared by the helpers; all coordinates below are in 16 x 16 units, before
// gezeichnet scales them.
const QColor schwarz(0, 0, 0);
const QColor dunkelgrau(96, 96, 96);
const QColor grau(160, 160, 160);
const QColor weiss(255, 255, 255);

// The outline runs from the top left along the top to knick short of the right edge, down
// diagonally, and then around; the polyline draws the fold. Example: Neu's r = (3.5, 1.5, 9, 13)
// cuts the corner from (9.5, 1.5) to (12.5, 4.5).
void seite(QPainter& p, const QRectF& r) {
    const qreal knick = 3;
    QPolygonF umriss;
    umriss << r.topLeft() << QPointF(r.right() - knick, r.top())
           << QPointF(r.right(), r.top() + knick) << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(schwarz, 1));
    p.setBrush(weiss);
    p.drawPolygon(umriss);
    p.drawPolyline(QPolygonF() << QPointF(r.right() - knick, r.top())
                               << QPointF(r.right() - knick, r.top() + knick)
                               << QPointF(r.right(), r.top() + knick));
}

void zeilen(QPainter& p, const QRectF& r, int anzahl) {
    p.setPen(QPen(grau, 1));
    for (int i = 0; i < anzahl; ++i) {
        const qreal y = r.top() + 2.5 + i * 2;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// The letter is centred in a 16 x 14 box, which keeps the bottom rows free for Unterstrichen's
// line. The pixel size is in painter units, so at 32 pixels the letter is 26 pixels high.
void buchstabe(QPainter& p, const QString& text, bool fett, bool kursiv) {
    QFont schrift(QStringLiteral("DejaVu Serif"));
    schrift.setPixelSize(13);
    schrift.setBold(fett);
    schrift.setItalic(kursiv);
    p.setFont(schrift);
    p.setPen(schwarz);
    p.drawText(QRectF(0, 0, 16, 14), Qt::AlignCenter, text);
}

// Draws five lines of lengths 12, 8, 12, 6 and 10, 2.5 apart starting at y 3.5. Centred lines are
// centred on x 8, right-aligned lines end at x 14, and any other alignment starts them at x 2.
// Example: the length-6 line runs from 5 to 11 when centred and from 8 to 14 when right-aligned.
void ausrichtung(QPainter& p, Qt::Alignment wie) {
    p.setPen(QPen(schwarz, 1));
    const qreal laengen[] = {12, 8, 12, 6, 10};
    for (int i = 0; i < 5; ++i) {
        const qreal laenge = laengen[i];
        qreal links = 2;
        if (wie & Qt::AlignHCenter)
            links = 8 - laenge / 2;
        else if (wie & Qt::AlignRight)
            links = 14 - laenge;
        const qreal y = 3.5 + i * 2.5;
        p.drawLine(QPointF(links, y), QPointF(links + laenge, y));
    }
}

// Each case sets the pen and brush it needs, because the painter keeps the state left by earlier
// calls. Only the round shapes turn on antialiasing; the painter is new for each pixmap, so that
// hint does not carry over to another symbol.
void zeichnen(QPainter& p, LeistenSymbol symbol) {
    switch (symbol) {
    case LeistenSymbol::Neu:
        seite(p, QRectF(3.5, 1.5, 9, 13));
        break;
    case LeistenSymbol::Oeffnen: {
        p.setPen(QPen(QColor(128, 96, 0), 1));
        p.setBrush(QColor(230, 190, 60));
        QPolygonF hinten;
        // The back with its tab is drawn first, so the lighter front flap drawn after it covers
        // the back's lower part.
        hinten << QPointF(1.5, 3.5) << QPointF(6, 3.5) << QPointF(7.5, 5) << QPointF(13.5, 5)
               << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
        p.drawPolygon(hinten);
        p.setBrush(QColor(250, 220, 110));
        QPolygonF vorne;
        vorne << QPointF(1.5, 13.5) << QPointF(4, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5);
        p.drawPolygon(vorne);
        break;
    }
    // A blue square with a white strip at the top and a grey block at the bottom; fillRect ignores
    // the pen, so the blue slot in the block has no outline.
    case LeistenSymbol::Speichern:
        p.setPen(QPen(schwarz, 1));
        p.setBrush(QColor(40, 70, 150));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(weiss);
        p.drawRect(QRectF(3.5, 1.5, 9, 6));
        p.setBrush(grau);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.fillRect(QRectF(9, 11, 1.5, 3), QColor(40, 70, 150));
        break;
    // The sheet at the back is drawn before the grey body and the sheet at the front after it, so
    // the body hides the lower part of the first sheet and the second sheet covers the body.
    case LeistenSymbol::Drucken:
        p.setPen(QPen(schwarz, 1));
        p.setBrush(weiss);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(grau);
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(weiss);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.fillRect(QRectF(12, 8, 1.5, 1.5), QColor(0, 170, 0));
        break;
    case LeistenSymbol::Suchen:
        p.setRenderHint(QPainter::Antialiasing);
        // The thick handle is drawn first, so the filled circle drawn afterwards covers its inner
        // end.
        p.setPen(QPen(dunkelgrau, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        p.setPen(QPen(schwarz, 1.5));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        break;
    case LeistenSymbol::Ausschneiden:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(dunkelgrau, 1.3));
        p.drawLine(QPointF(5.5, 10), QPointF(11, 1.5));
        p.drawLine(QPointF(10.5, 10), QPointF(5, 1.5));
        p.setPen(QPen(schwarz, 1.5));
        // The brush is cleared so that the two circles stay hollow rings.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
        p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
        break;
    case LeistenSymbol::Kopieren:
        // The second page is drawn last; its white fill hides the part of the first page and its
        // lines that lie under it.
        seite(p, QRectF(1.5, 1.5, 8, 10));
        zeilen(p, QRectF(1.5, 3.5, 6, 8), 3);
        seite(p, QRectF(6.5, 4.5, 8, 10));
        zeilen(p, QRectF(6.5, 6.5, 6, 8), 3);
        break;
    case LeistenSymbol::Einfuegen:
        // The board comes first, the grey clip over its top edge next, and the page overlapping
        // the board's right side last.
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(170, 120, 50));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setPen(QPen(schwarz, 1));
        p.setBrush(grau);
        p.drawRect(QRectF(4.5, 1.5, 4, 3));
        seite(p, QRectF(6.5, 5.5, 8, 9));
        zeilen(p, QRectF(6.5, 7.5, 6, 7), 3);
        break;
    case LeistenSymbol::Fett:
        buchstabe(p, QStringLiteral("F"), true, false);
        break;
    case LeistenSymbol::Kursiv:
        buchstabe(p, QStringLiteral("K"), false, true);
        break;
    case LeistenSymbol::Unterstrichen:
        buchstabe(p, QStringLiteral("U"), false, false);
        p.setPen(QPen(schwarz, 1));
        // The line lies at 14.5, just below the 14-unit-high letter box.
        p.drawLine(QPointF(4, 14.5), QPointF(12, 14.5));
        break;
    case LeistenSymbol::Durchgestrichen:
        buchstabe(p, QStringLiteral("S"), false, false);
        p.setPen(QPen(QColor(200, 0, 0), 1.2));
        // The red line crosses the letter at half the icon's height.
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    case LeistenSymbol::Linksbuendig:
        ausrichtung(p, Qt::AlignLeft);
        break;
    case LeistenSymbol::Zentriert:
        ausrichtung(p, Qt::AlignHCenter);
        break;
    case LeistenSymbol::Rechtsbuendig:
        ausrichtung(p, Qt::AlignRight);
        break;
    case LeistenSymbol::Info: {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 40, 120), 1));
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // NoPen keeps the white dot and bar without an outline on the blue disc.
        p.setPen(Qt::NoPen);
        p.setBrush(weiss);
        p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
        p.drawRect(QRectF(7, 7, 2, 5.5));
        break;
    }
    }
}

// The pixmap is filled with transparent first, because a new QPixmap's content is undefined. The
// scale maps the 16-unit drawings to groesse pixels; at 32 the factor is 2, so Info's disc radius
// of 6.5 becomes 13 pixels.
QPixmap gezeichnet(LeistenSymbol symbol, int groesse) {
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.scale(groesse / 16.0, groesse / 16.0);
    zeichnen(p, symbol);
    return bild;
}

} // namespace

// With a 16- and a 32-pixel pixmap, QIcon can take the closer one for the size requested instead
// of scaling a single one.
QIcon LeistenSymbolGezeichnet(LeistenSymbol symbol) {
    QIcon icon;
    icon.addPixmap(gezeichnet(symbol, 16));
    icon.addPixmap(gezeichnet(symbol, 32));
    return icon;
}

// QIcon::fromTheme gives a null icon when the theme has nothing under that name, and the drawn
// picture is used then.
QIcon LeistenSymbolIcon(LeistenSymbol symbol) {
    const QIcon thema = QIcon::fromTheme(themenName(symbol));
    if (!thema.isNull())
        return thema;
    return LeistenSymbolGezeichnet(symbol);
}
