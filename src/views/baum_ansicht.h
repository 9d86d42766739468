#pragma once

#include <QTreeView>

class BaumModell;

// The tree view of a pane over its BaumModell: expands lazily, cancels a read when its node is
// collapsed, follows changes from outside (the cursor goes up when its folder is removed), shows a
// busy pointer while folders are read, opens everything five levels deep on request (links to
// folders are passed by), and hands drops, the context menu and the releases of the keys and
// buttons that act on the selected node to its owner.
class BaumAnsicht : public QTreeView {
    Q_OBJECT
public:
    explicit BaumAnsicht(QWidget* eltern = nullptr);

    BaumModell* baumModell() const { return m_modell; }

    // The expand-all toggle: on opens five levels below the root, off closes all but the root.
    void allesAufklappen(bool an);
    bool allesAufgeklappt() const { return m_allesAuf; }

signals:
    // A key (Qt::Key) or a mouse button (0) was released over the selected node.
    void losgelassen(int taste, Qt::KeyboardModifiers modifikatoren);
    // The right button was released over a node (not with Ctrl, which toggles expand-all).
    void kontextMenueAngefordert(const QModelIndex& knoten, const QPoint& globalPos);
    // Files were dropped on a node: their native paths, the node, copy or move.
    void abgelegt(const QStringList& quellen, const QModelIndex& ziel, Qt::DropAction aktion);
    // Enter or a double click on a node.
    void ausgefuehrt(const QModelIndex& knoten);
    // Tab (without Ctrl or Alt): the keyboard is to go to the other pane.
    void tabGedrueckt();

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void keyReleaseEvent(QKeyEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dragMoveEvent(QDragMoveEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;

private:
    void aufklappenBis(const QModelIndex& knoten, int tiefe);
    int tiefe(const QModelIndex& knoten) const;

    BaumModell* m_modell;
    bool m_allesAuf = false;
};
