#pragma once

#include <QWidget>

#include <functional>

// The main window's client area. It is laid out by hand: resizing it and painting it call back
// into the window (layout, the 3D lines around titles, status lines and the tool-bar strip).
class HauptFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit HauptFlaeche(QWidget* parent = nullptr);

    std::function<void()> beiGroesse;
    std::function<void(QPainter&)> beiMalen;

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
};

// The tool-bar strip RebarContainer: holds HauptBar at its left and FensterBar after a divider,
// and draws the divider between them.
class RebarContainer : public QWidget {
    Q_OBJECT
public:
    explicit RebarContainer(QWidget* parent = nullptr);

    // Places the two tool bars: the first at left 0, the second after the divider.
    void leistenSetzen(QWidget* links, QWidget* rechts);
    int trennerX() const { return m_trennerX; }

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;

private:
    void anordnen();

    QWidget* m_links = nullptr;
    QWidget* m_rechts = nullptr;
    int m_trennerX = 0;
};

// Line colours of the window's flat 3D look.
inline const QColor LinieGrau(0x80, 0x80, 0x80);
inline const QColor LinieWeiss(0xFF, 0xFF, 0xFF);

// Draws a sunken 1-pixel frame around the rectangle of a control.
void Zeichne3DRahmen(QPainter& maler, const QRect& control);
