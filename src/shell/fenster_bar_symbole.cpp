// The pictures of the pane tool bar, drawn in the flat style of classic tool bars so that they
// look the same whatever icon theme the desktop has.
#include "shell/fenster_bar.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Shared colours of the drawing helpers; Umriss is also the default colour of Linie.
const QColor Umriss(64, 64, 64);
const QColor Blau(32, 80, 176);
const QColor Hellblau(168, 196, 240);
const QColor Gelb(244, 204, 84);
const QColor Ocker(160, 112, 16);
const QColor Papier(255, 255, 255);
const QColor Grau(128, 128, 128);

// Draws a light blue square with a blue outline covering pixels x to x + kante - 1; the 0.5 offset
// puts the 1-pixel pen on pixel centres so the outline stays crisp without antialiasing, e.g. x 1
// and kante 6 give a rectangle from 1.5 to 6.5, outlining pixels 1 to 6.
void Quadrat(QPainter& p, int x, int y, int kante) {
    p.setPen(Blau);
    p.setBrush(Hellblau);
    p.drawRect(QRectF(x + 0.5, y + 0.5, kante - 1, kante - 1));
}

// Draws a horizontal line over pixels x1 to x2 of row y, both inclusive; with x1 equal to x2 it
// marks a single pixel.
void Linie(QPainter& p, int x1, int x2, int y, const QColor& farbe = Umriss) {
    p.setPen(farbe);
    p.drawLine(QPointF(x1 + 0.5, y + 0.5), QPointF(x2 + 0.5, y + 0.5));
}

void Ordner(QPainter& p, const QRectF& r) {
    QPainterPath pfad;
    const double lasche = r.width() * 0.4;
    pfad.moveTo(r.left(), r.top() + 2);
    pfad.lineTo(r.left() + 1, r.top());
    pfad.lineTo(r.left() + lasche, r.top());
    pfad.lineTo(r.left() + lasche + 1.5, r.top() + 2);
    pfad.lineTo(r.right(), r.top() + 2);
    pfad.lineTo(r.right(), r.bottom());
    pfad.lineTo(r.left(), r.bottom());
    pfad.closeSubpath();
    p.setPen(Ocker);
    p.setBrush(Gelb);
    p.drawPath(pfad);
    p.setPen(QColor(255, 236, 160));
    p.drawLine(QPointF(r.left() + 1, r.top() + 3.5), QPointF(r.right() - 1, r.top() + 3.5));
}

// Draws a white sheet whose top-right corner is cut off by a 3-unit diagonal.
void Blatt(QPainter& p, const QRectF& r) {
    p.setPen(Umriss);
    p.setBrush(Papier);
    QPainterPath pfad;
    pfad.moveTo(r.left(), r.top());
    pfad.lineTo(r.right() - 3, r.top());
    pfad.lineTo(r.right(), r.top() + 3);
    pfad.lineTo(r.right(), r.bottom());
    pfad.lineTo(r.left(), r.bottom());
    pfad.closeSubpath();
    p.drawPath(pfad);
}

// Draws a lens of radius r centred at (x, y) and a round-capped handle from 0.75 r to 1.8 r down
// and to the right; e.g. r 3.5 at (9, 9) gives a handle from about (11.6, 11.6) to (15.3, 15.3),
// inside the 16-unit square.
void Lupe(QPainter& p, double x, double y, double r) {
    p.setPen(QPen(Umriss, 1.2));
    p.setBrush(QColor(220, 236, 255));
    p.drawEllipse(QPointF(x, y), r, r);
    p.setPen(QPen(Umriss, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + r * 0.75, y + r * 0.75), QPointF(x + r * 1.8, y + r * 1.8));
}

// Draws the picture of button nummer on a 16-unit grid; the separator numbers 5, 8 and 11 and any
// number not listed fall to default and leave the picture transparent.
void Zeichnen(QPainter& p, int nummer) {
    switch (nummer) {
    case 1: // large icons: four big items
        Quadrat(p, 1, 1, 6);
        Quadrat(p, 9, 1, 6);
        Quadrat(p, 1, 9, 6);
        Quadrat(p, 9, 9, 6);
        break;
    case 2: // small icons: items in rows
        // Three rows of two columns, each a 3-unit square followed by a short line from 4 to 6
        // units to its right.
        for (int y : {2, 7, 12})
            for (int x : {0, 8}) {
                Quadrat(p, x, y, 3);
                Linie(p, x + 4, x + 6, y + 1);
            }
        break;
    case 3: // list: items in columns
        // Four rows of two columns of 2-unit squares, each with a line starting one unit after it.
        for (int y : {1, 5, 9, 13})
            for (int x : {0, 8}) {
                Quadrat(p, x, y, 2);
                Linie(p, x + 3, x + 6, y);
            }
        break;
    case 4: // details: a header and rows
        // A grey header bar across the full width, then four rows of icon, dark name line and grey
        // detail line at rows 4, 7, 10 and 13.
        p.setPen(Grau);
        p.setBrush(QColor(208, 208, 208));
        p.drawRect(QRectF(0.5, 0.5, 14, 2));
        for (int y : {5, 8, 11, 14}) {
            Quadrat(p, 1, y - 1, 2);
            Linie(p, 4, 8, y - 1);
            Linie(p, 10, 14, y - 1, Grau);
        }
        break;
    case 6: // normal: a folder
        Ordner(p, QRectF(1.5, 3.5, 13, 10));
        break;
    case 7: { // tree: a folder with two branches
        Ordner(p, QRectF(0.5, 0.5, 7, 5));
        // Dotted grey branches run from under the top folder to the two smaller folders.
        p.setPen(QPen(Grau, 1, Qt::DotLine));
        p.drawLine(QPointF(3.5, 6), QPointF(3.5, 13.5));
        p.drawLine(QPointF(3.5, 8.5), QPointF(7, 8.5));
        p.drawLine(QPointF(3.5, 13.5), QPointF(7, 13.5));
        Ordner(p, QRectF(7.5, 6.5, 7, 4.5));
        Ordner(p, QRectF(7.5, 11.5, 7, 4));
        break;
    }
    case 9: // result lists: a sheet with marked lines
        Blatt(p, QRectF(2.5, 0.5, 11, 15));
        for (int y : {4, 7, 10, 13}) {
            // A single blue pixel at column 4 marks each line, followed by a dark line from 6 to
            // 11.
            Linie(p, 4, 4, y, Blau);
            Linie(p, 6, 11, y);
        }
        break;
    case 10: // registry: stacked blocks
        // Three 5-by-5 blocks, each with a white highlight line along the inside of its top edge.
        for (const QPoint& ecke : {QPoint(1, 9), QPoint(6, 4), QPoint(9, 9)}) {
            p.setPen(Blau);
            p.setBrush(Hellblau);
            p.drawRect(QRectF(ecke.x() + 0.5, ecke.y() + 0.5, 5, 5));
            p.setPen(Papier);
            p.drawLine(QPointF(ecke.x() + 1.5, ecke.y() + 1.5),
                       QPointF(ecke.x() + 4.5, ecke.y() + 1.5));
        }
        break;
    case 12: { // drive status: used and free space
        const QRectF kreis(1.5, 1.5, 13, 13);
        p.setPen(Umriss);
        p.setBrush(QColor(64, 96, 200));
        p.drawEllipse(kreis);
        p.setBrush(QColor(216, 64, 160));
        // Angles are in sixteenths of a degree: the wedge starts at twelve o'clock and spans 110
        // degrees counter-clockwise over the full disc.
        p.drawPie(kreis, 90 * 16, 110 * 16);
        break;
    }
    case 13: // quick view: a sheet under a lens
        Blatt(p, QRectF(0.5, 0.5, 10, 13));
        Linie(p, 2, 7, 3);
        Linie(p, 2, 6, 5);
        Lupe(p, 9, 9, 3.5);
        break;
    case 14: { // folder information: a folder with an "i"
        Ordner(p, QRectF(0.5, 2.5, 12, 9));
        p.setPen(Papier);
        p.setBrush(Blau);
        // A circle of radius 4.5 overlapping the folder's lower right; its white outline separates
        // it from the folder.
        p.drawEllipse(QPointF(11, 11), 4.5, 4.5);
        p.setPen(QPen(Papier, 1.6));
        // The stem and the dot of the "i", in white on the blue circle.
        p.drawLine(QPointF(11, 10), QPointF(11, 13.5));
        p.drawPoint(QPointF(11, 8.2));
        break;
    }
    default:
        break;
    }
}

// Returns a picture 16 * faktor device pixels wide with that device pixel ratio, so it is always
// 16 logical units; filling with transparent is needed because a new QPixmap's content is
// undefined. Antialiasing only at factor 2 keeps the half-pixel lines crisp at factor 1.
QPixmap Bild(int nummer, int faktor) {
    QPixmap bild(16 * faktor, 16 * faktor);
    bild.setDevicePixelRatio(faktor);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, faktor > 1);
    Zeichnen(p, nummer);
    return bild;
}
} // namespace

// Holds both the 16 x 16 picture and the 32 x 32 one at ratio 2, so QIcon can pick the one
// matching the screen's pixel ratio.
QIcon FensterBarSymbol(int nummer) {
    QIcon symbol;
    symbol.addPixmap(Bild(nummer, 1));
    symbol.addPixmap(Bild(nummer, 2));
    return symbol;
}
