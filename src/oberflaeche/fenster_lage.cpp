/*
 * Converts a window's place between the settings' twips and screen pixels, and reads or writes it
 * as five values under HKEY_LOCAL_MACHINE. FensterLageAusSchluessel and FensterLageAnwenden take
 * the stored values through FensterLageLesen onto the widget. FensterLageSichern takes the widget
 * through FensterLageSpeichern into the registry. Twips per pixel come from the screen's logical
 * dpi, separately for x and y.
 */
#include "oberflaeche/fenster_lage.h"

#include "common/registry.h"

#include <QScreen>
#include <QWidget>
#include <QtMath>

int TwipsProPixel(qreal punkteProZoll) {
    if (punkteProZoll <= 0)
        return 15;
    // An inch has 1440 twips, so 96 dpi gives 15 and 144 dpi gives 10; a dpi of zero or less falls
    // back to 15.
    return qMax(1, qRound(1440.0 / punkteProZoll));
}

FensterLage FensterLageLesen(const GespeicherteFensterLage& gespeichert, int twipsX, int twipsY) {
    // A divisor of zero or less is raised to 1, so the divisions below cannot fail.
    twipsX = qMax(1, twipsX);
    twipsY = qMax(1, twipsY);
    const int links = qMax(0, gespeichert.links) / twipsX;
    const int oben = qMax(0, gespeichert.oben) / twipsY;
    // For example, 7200 twips at 15 per pixel give 480 pixels. A stored 0, as read for a missing
    // value, is below 50 and becomes 500.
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

namespace {

const QString wertLinks = QStringLiteral("WindowLeft");
const QString wertOben = QStringLiteral("WindowTop");
const QString wertBreite = QStringLiteral("WindowWidth");
const QString wertHoehe = QStringLiteral("WindowHeight");
const QString wertZustand = QStringLiteral("WindowState");

} // namespace

int TwipsProPixelX(const QWidget& fenster) {
    const QScreen* bildschirm = fenster.screen();
    return TwipsProPixel(bildschirm ? bildschirm->logicalDotsPerInchX() : 96);
}

int TwipsProPixelY(const QWidget& fenster) {
    const QScreen* bildschirm = fenster.screen();
    return TwipsProPixel(bildschirm ? bildschirm->logicalDotsPerInchY() : 96);
}

GespeicherteFensterLage FensterLageAusSchluessel(const QString& schluessel) {
    const auto lesen = [&](const QString& name) {
        return RegLongLesen(HKEY_LOCAL_MACHINE, schluessel, name);
    };
    GespeicherteFensterLage lage;
    lage.links = lesen(wertLinks);
    lage.oben = lesen(wertOben);
    lage.breite = lesen(wertBreite);
    lage.hoehe = lesen(wertHoehe);
    lage.zustand = lesen(wertZustand);
    return lage;
}

void FensterLageAnwenden(QWidget& fenster, const GespeicherteFensterLage& gespeichert) {
    const FensterLage lage =
        FensterLageLesen(gespeichert, TwipsProPixelX(fenster), TwipsProPixelY(fenster));
    // move() places the frame, resize() sizes the inside.
    fenster.move(lage.geometrie.topLeft());
    fenster.resize(lage.geometrie.size());
    // Maximizing comes after move and resize, so the normal geometry stays at the stored place for
    // when the window is restored.
    if (lage.maximiert)
        fenster.setWindowState(fenster.windowState() | Qt::WindowMaximized);
}

void FensterLageSichern(const QWidget& fenster, const QString& schluessel) {
    const bool maximiert = fenster.isMaximized();
    const qint32 zustand = maximiert ? 2 : (fenster.isMinimized() ? 1 : 0);
    // The normal place, so a maximized window keeps the place it returns to. The position is the
    // frame's, the size the inside's.
    QRect normal(fenster.pos(), fenster.size());
    if (maximiert || fenster.isMinimized()) {
        // rahmen is the offset from the frame's corner to the inside's corner. normalGeometry
        // gives the inside, so subtracting rahmen yields the frame position that pos() reports for
        // a normal window.
        const QPoint rahmen = fenster.geometry().topLeft() - fenster.frameGeometry().topLeft();
        normal =
            QRect(fenster.normalGeometry().topLeft() - rahmen, fenster.normalGeometry().size());
    }
    const GespeicherteFensterLage lage =
        FensterLageSpeichern(normal, zustand, TwipsProPixelX(fenster), TwipsProPixelY(fenster));
    const auto schreiben = [&](const QString& name, qint32 wert) {
        RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, name, wert);
    };
    if (!maximiert) {
        schreiben(wertBreite, lage.breite);
        schreiben(wertHoehe, lage.hoehe);
    }
    schreiben(wertOben, lage.oben);
    schreiben(wertLinks, lage.links);
    schreiben(wertZustand, lage.zustand);
}
