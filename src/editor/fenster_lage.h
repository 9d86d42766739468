#pragma once

#include <QRect>
#include <QtGlobal>

// The window's place as the settings keep it: whole twips, and the window state (0 normal,
// 1 minimized, 2 maximized).
struct GespeicherteFensterLage {
    qint32 links = 0;
    qint32 oben = 0;
    qint32 breite = 0;
    qint32 hoehe = 0;
    qint32 zustand = 0;
};

// The window's place in pixels as it is applied at start.
struct FensterLage {
    QRect geometrie;
    bool maximiert = false;
};

// Twips per pixel for a screen resolution in dots per inch, as a small whole number (15 at
// 96 dpi), never below 1.
int TwipsProPixel(qreal punkteProZoll);

// The reading rules: a negative position becomes 0, a width below 50 pixels becomes 500 pixels,
// a height below 150 pixels becomes 420 pixels, and only state 2 (maximized) is acted on.
FensterLage FensterLageLesen(const GespeicherteFensterLage& gespeichert, int twipsX, int twipsY);

// The values to store for a window whose normal (not maximized) geometry is given.
GespeicherteFensterLage FensterLageSpeichern(const QRect& normal, qint32 zustand, int twipsX,
                                             int twipsY);
