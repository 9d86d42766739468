#include "views/baum_ansicht.h"

#include "views/baum_modell.h"

#include "oberflaeche/zeilen_zugang.h"
#include "panes/namen_editor.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
// How deep expand-all opens, counted from the root.
constexpr int aufklappTiefe = 5;
} // namespace

BaumAnsicht::BaumAnsicht(QWidget* eltern) : QTreeView(eltern), m_modell(new BaumModell(this)) {
    // A screen reader gets the nodes with their open and close actions.
    BaumZugangEinrichten(*this);
    // A folder removed from outside takes the cursor to the folder above it, as a pane goes to
    // the nearest folder still there. Connected before the view's own handling of the removal,
    // which would put it on a neighbour.
    connect(m_modell, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& eltern, int erste, int letzte) {
                for (QModelIndex k = currentIndex(); k.isValid(); k = k.parent())
                    if (k.parent() == eltern && k.row() >= erste && k.row() <= letzte) {
                        setCurrentIndex(eltern);
                        return;
                    }
            });
    setModel(m_modell);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, m_modell,
            &BaumModell::cursorBeobachten);
    // Not while a name is being typed, a dialog or a menu is open.
    m_modell->setzeWartenSolange([this] {
        return state() == QAbstractItemView::EditingState || QApplication::activeModalWidget() ||
               QApplication::activePopupWidget();
    });
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new NamenFeldDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeView::collapsed, m_modell, &BaumModell::abbrechen);
    // The view fetches by itself only while it lays out shown rows; a node expanded otherwise
    // (from a key, a hidden pane, expand-all) is read all the same.
    connect(this, &QTreeView::expanded, m_modell, [this](const QModelIndex& knoten) {
        if (m_modell->canFetchMore(knoten))
            m_modell->fetchMore(knoten);
    });
    connect(m_modell, &BaumModell::lesenFehlgeschlagen, this,
            [this](const QModelIndex& knoten) { collapse(knoten); });
    connect(m_modell, &BaumModell::lesenLaeuft, this, [this](bool laeuft) {
        if (laeuft)
            viewport()->setCursor(Qt::BusyCursor);
        else
            viewport()->unsetCursor();
    });
    connect(m_modell, &BaumModell::gelesen, this, [this](const QModelIndex& knoten) {
        if (m_allesAuf && isExpanded(knoten))
            aufklappenBis(knoten, aufklappTiefe);
    });
}

int BaumAnsicht::tiefe(const QModelIndex& knoten) const {
    int t = 0;
    for (QModelIndex k = knoten.parent(); k.isValid(); k = k.parent())
        ++t;
    return t;
}

// Expands the node's read children down to the depth; children not read yet follow when their
// read has come in (see gelesen).
void BaumAnsicht::aufklappenBis(const QModelIndex& knoten, int bis) {
    if (tiefe(knoten) >= bis)
        return;
    for (int i = 0; i < m_modell->rowCount(knoten); ++i) {
        const QModelIndex kind = m_modell->index(i, 0, knoten);
        if (m_modell->istLink(kind) || !m_modell->hasChildren(kind) || tiefe(kind) >= bis)
            continue;
        expand(kind);
        if (m_modell->istGelesen(kind))
            aufklappenBis(kind, bis);
    }
}

void BaumAnsicht::allesAufklappen(bool an) {
    m_allesAuf = an;
    const QModelIndex wurzel = m_modell->wurzel();
    if (!an) {
        collapseAll();
        expand(wurzel);
        return;
    }
    expand(wurzel);
    if (m_modell->istGelesen(wurzel))
        aufklappenBis(wurzel, aufklappTiefe);
}

// Tab leaves the tree for the other pane, not for the next widget of the window.
bool BaumAnsicht::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if ((taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab) &&
            !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            emit tabGedrueckt();
            return true;
        }
    }
    return QTreeView::event(ereignis);
}

void BaumAnsicht::keyPressEvent(QKeyEvent* ereignis) {
    if ((ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        emit ausgefuehrt(currentIndex());
        ereignis->accept();
        return;
    }
    QTreeView::keyPressEvent(ereignis);
}

void BaumAnsicht::keyReleaseEvent(QKeyEvent* ereignis) {
    QTreeView::keyReleaseEvent(ereignis);
    if (!ereignis->isAutoRepeat())
        emit losgelassen(ereignis->key(), ereignis->modifiers());
}

void BaumAnsicht::mouseReleaseEvent(QMouseEvent* ereignis) {
    QTreeView::mouseReleaseEvent(ereignis);
    const QModelIndex knoten = indexAt(ereignis->position().toPoint());
    if (!knoten.isValid())
        return;
    emit losgelassen(0, ereignis->modifiers());
    if (ereignis->button() != Qt::RightButton)
        return;
    if (ereignis->modifiers() == Qt::ControlModifier)
        allesAufklappen(!m_allesAuf);
    else
        emit kontextMenueAngefordert(knoten, ereignis->globalPosition().toPoint());
}

void BaumAnsicht::mouseDoubleClickEvent(QMouseEvent* ereignis) {
    QTreeView::mouseDoubleClickEvent(ereignis);
    const QModelIndex knoten = indexAt(ereignis->position().toPoint());
    if (knoten.isValid())
        emit ausgefuehrt(knoten);
}

void BaumAnsicht::dragEnterEvent(QDragEnterEvent* ereignis) {
    if (ereignis->mimeData()->hasUrls())
        ereignis->acceptProposedAction();
}

void BaumAnsicht::dragMoveEvent(QDragMoveEvent* ereignis) {
    QTreeView::dragMoveEvent(ereignis);
    if (!ereignis->mimeData()->hasUrls()) {
        ereignis->ignore();
        return;
    }
    const QModelIndex ziel = indexAt(ereignis->position().toPoint());
    if (ziel.isValid())
        setCurrentIndex(ziel);
    ereignis->acceptProposedAction();
}

void BaumAnsicht::dropEvent(QDropEvent* ereignis) {
    QModelIndex ziel = indexAt(ereignis->position().toPoint());
    if (!ziel.isValid())
        ziel = currentIndex().isValid() ? currentIndex() : m_modell->wurzel();
    QStringList quellen;
    for (const QUrl& url : ereignis->mimeData()->urls())
        if (url.isLocalFile())
            quellen.append(url.toLocalFile());
    ereignis->acceptProposedAction();
    if (!quellen.isEmpty())
        emit abgelegt(quellen, ziel, ereignis->dropAction());
}
