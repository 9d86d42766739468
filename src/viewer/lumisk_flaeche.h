#pragma once

#include <QWidget>

class QToolBar;

// The viewer's client area: the sunken strip with the tool bar ViewBar over rows 0 to 30, and the
// pane in use from row 32 to the bottom, over the full width. Without a pane only the strip's
// frame lines are drawn.
class LumiskFlaeche : public QWidget {
    Q_OBJECT
public:
    static constexpr int LeisteHoehe = 31;
    static constexpr int PaneOben = 32;

    explicit LumiskFlaeche(QWidget* parent = nullptr);

    QToolBar* viewBar() const { return m_bar; }
    // Puts the pane into the area below the strip (null: none).
    void setPane(QWidget* pane);
    QWidget* pane() const { return m_pane; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void anordnen();

    QWidget* m_container = nullptr;
    QToolBar* m_bar = nullptr;
    QWidget* m_pane = nullptr;
};
