/*
 * Converts a window's place between twips, as the settings keep it, and screen pixels.
 * TwipsProPixel gives the factor for one axis, FensterLageLesen divides by it and repairs bad
 * values, and FensterLageSpeichern multiplies back.
 */
#include "editor/fenster_lage.h"

#include <QtMath>

int TwipsProPixel(qreal punkteProZoll) {
    if (punkteProZoll <= 0)
        return 15;
    // At 96 dpi, 1440 / 96 = 15 twips per pixel, and at 120 dpi it is 12; a non-positive
    // resolution falls back to 15.
    return qMax(1, qRound(1440.0 / punkteProZoll));
}

FensterLage FensterLageLesen(const GespeicherteFensterLage& gespeichert, int twipsX, int twipsY) {
    twipsX = qMax(1, twipsX);
    twipsY = qMax(1, twipsY);
    // Integer division drops the remainder: 7500 twips at 15 per pixel gives 500 pixels.
    const int links = qMax(0, gespeichert.links) / twipsX;
    const int oben = qMax(0, gespeichert.oben) / twipsY;
    int breite = gespeichert.breite / twipsX;
    if (breite < 50)
        breite = 500;
    int hoehe = gespeichert.hoehe / twipsY;
    if (hoehe < 150)
        hoehe = 420;
    return {QRect(links, oben, breite, hoehe), gespeichert.zustand == 2};
}

GespeicherteFensterLage FensterLageSpeichern(const QRect& normal, qint32 zustand, int twipsX,
                                             int twipsY) {
    GespeicherteFensterLage lage;
    lage.links = normal.x() * twipsX;
    lage.oben = normal.y() * twipsY;
    lage.breite = normal.width() * twipsX;
    lage.hoehe = normal.height() * twipsY;
    lage.zustand = zustand;
    return lage;
}
