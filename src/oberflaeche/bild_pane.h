#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QScrollBar;

// The picture pane SchnellBild: the picture BildAnzeige at its own size in the top left corner,
// the vertical bar HBild along the right edge, the horizontal bar VBild along the bottom and the
// corner box BmpDeckung between them. A bar is enabled only when the picture is larger than the
// visible part in its direction; moving it shifts the picture. The arrow, page and Home/End keys
// scroll as well.
class BildPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int BalkenBreite = 13;

    explicit BildPane(QWidget* parent = nullptr);

    void setBild(const QImage& bild);
    const QImage& bild() const { return m_bild; }

    QLabel* bildAnzeige() const { return m_anzeige; }
    QScrollBar* hBild() const { return m_hBild; } // vertical
    QScrollBar* vBild() const { return m_vBild; } // horizontal

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void anordnen();

    QImage m_bild;
    QLabel* m_anzeige = nullptr;
    QScrollBar* m_hBild = nullptr;
    QScrollBar* m_vBild = nullptr;
    QWidget* m_deckung = nullptr;
};
