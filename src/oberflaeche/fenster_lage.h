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

class QString;
class QWidget;

// Twips per pixel of the screen the window is on (15 when it has none yet).
int TwipsProPixelX(const QWidget& fenster);
int TwipsProPixelY(const QWidget& fenster);

// The five values "WindowLeft", "WindowTop", "WindowWidth", "WindowHeight" and "WindowState"
// under the key below HKEY_LOCAL_MACHINE; missing ones read 0.
GespeicherteFensterLage FensterLageAusSchluessel(const QString& schluessel);

// Places the window by the reading rules: position of the frame, size of the inside, maximized
// when the state is 2.
void FensterLageAnwenden(QWidget& fenster, const GespeicherteFensterLage& gespeichert);

// Stores the window's place under the key: width and height only when it is not maximized (so a
// maximized window keeps the size it returns to), top, left and state always. The position is
// the one of the normal (not maximized) window.
void FensterLageSichern(const QWidget& fenster, const QString& schluessel);
