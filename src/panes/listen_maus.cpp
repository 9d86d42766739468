/*
 * Watches the viewports of a pane list's item views and turns raw mouse and drag events into the
 * list's signals: drag start, hover selection, single-click activation, button release and the
 * drop of file paths. A left press on an item arms a drag in m_scharf, a later move beyond the
 * start distance fires it once, and release or the firing disarms it. During a drag over the list
 * one frame widget marks the target row, and m_ablageZeile remembers which row it covers so
 * repeated moves over the same row do nothing.
 */
#include "panes/listen_maus.h"

#include "panes/fenster_liste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

// Parented to the list, so the filter goes away with it; only the views present now are collected,
// and each viewport gets the filter and accepts drops.
ListenMaus::ListenMaus(FensterListe& liste) : QObject(&liste), m_liste(liste) {
    for (QAbstractItemView* ansicht : liste.findChildren<QAbstractItemView*>()) {
        m_ansichten.append({ansicht->viewport(), ansicht});
        ansicht->viewport()->installEventFilter(this);
        ansicht->viewport()->setAcceptDrops(true);
        ansicht->setAcceptDrops(true);
    }
}

// Mouse tracking is needed for move events to arrive with no button held, which hover selection
// relies on.
void ListenMaus::setzeSchwebenMarkiert(bool an) {
    m_schweben = an;
    for (const Ansicht& a : m_ansichten)
        if (a.viewport)
            a.viewport->setMouseTracking(an);
}

// Maps a filtered viewport back to its view; a destroyed viewport is skipped, and unknown objects
// give nullptr.
QAbstractItemView* ListenMaus::ansichtVon(QObject* viewport) const {
    for (const Ansicht& a : m_ansichten)
        if (a.viewport && a.viewport.data() == viewport)
            return a.ansicht;
    return nullptr;
}

void ListenMaus::hervorheben(QAbstractItemView* ansicht, int zeile) {
    // The same row again needs no work, which keeps the frame still while a drag moves within one
    // row.
    if (zeile == m_ablageZeile)
        return;
    m_ablageZeile = zeile;
    // The highlight is a frame over the row, so the marks stay as they are.
    if (zeile < 0) {
        if (m_markierung)
            m_markierung->hide();
        return;
    }
    const QModelIndex index = ansicht->model()->index(zeile, 0);
    ansicht->scrollTo(index);
    // The frame is a child of one viewport, so it is made anew when the drag moves over another
    // view's viewport.
    if (!m_markierung || m_markierung->parentWidget() != ansicht->viewport()) {
        delete m_markierung;
        auto* rahmen = new QFrame(ansicht->viewport());
        rahmen->setObjectName(QStringLiteral("AblageMarkierung"));
        // Transparent to the mouse, so presses and moves over the frame reach the viewport below
        // it.
        rahmen->setAttribute(Qt::WA_TransparentForMouseEvents);
        rahmen->setFrameShape(QFrame::Box);
        rahmen->setStyleSheet(
            QStringLiteral("#AblageMarkierung { border: 2px solid palette(highlight); }"));
        m_markierung = rahmen;
    }
    QRect platz = ansicht->visualRect(index);
    // The visual rect of column 0 covers only the first column, so in the details view the frame
    // is stretched to the viewport's right edge.
    if (m_liste.stil() == StilDetails)
        platz.setRight(ansicht->viewport()->width() - 1);
    m_markierung->setGeometry(platz);
    m_markierung->raise();
    m_markierung->show();
}

QStringList ListenMaus::PfadeAusDaten(const QMimeData& daten) {
    QStringList pfade;
    // URLs win over text: when URLs are present the text is not read and non-local URLs are
    // dropped. Text gives one path per line, so "a\n\n b \n" yields "a" and "b".
    if (daten.hasUrls()) {
        for (const QUrl& url : daten.urls())
            if (url.isLocalFile())
                pfade.append(url.toLocalFile());
    } else if (daten.hasText()) {
        for (const QString& zeile : daten.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString pfad = zeile.trimmed();
            if (!pfad.isEmpty())
                pfade.append(pfad);
        }
    }
    return pfade;
}

bool ListenMaus::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Only mouse and drag events concern us; checking the type first keeps views that are being
    // torn down out of reach.
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        break;
    default:
        return QObject::eventFilter(objekt, ereignis);
    }
    // Events of objects that are not a known viewport pass through untouched.
    QAbstractItemView* ansicht = ansichtVon(objekt);
    if (!ansicht)
        return QObject::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress: {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        const QModelIndex index = ansicht->indexAt(maus->position().toPoint());
        // Armed only for a left press on an item while dragging is allowed; Ctrl and the start
        // point are kept for the move that starts the drag.
        m_scharf = index.isValid() && m_ziehenErlaubt && maus->button() == Qt::LeftButton;
        m_strg = maus->modifiers() & Qt::ControlModifier;
        m_start = maus->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        // Manhattan distance: with a start distance of 10, a move of 6 right and 4 down starts the
        // drag. Returning true keeps the view from also starting its own selection drag.
        if (m_scharf && (maus->buttons() & Qt::LeftButton) &&
            (maus->position().toPoint() - m_start).manhattanLength() >=
                QApplication::startDragDistance()) {
            m_scharf = false;
            emit ziehenBeginnen(m_strg);
            return true;
        }
        // Hover selection acts only with no button held, and only when the row under the mouse is
        // not already current.
        if (m_schweben && maus->buttons() == Qt::NoButton) {
            const QModelIndex index = ansicht->indexAt(maus->position().toPoint());
            if (index.isValid() && index.row() != m_liste.aktuellerEintrag())
                m_liste.setzeAktuellenEintrag(index.row());
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        m_scharf = false;
        hervorheben(ansicht, -1);
        emit maustasteLosgelassen(maus->button());
        // A single click activates only a plain left click released over an item.
        if (m_einKlick && maus->button() == Qt::LeftButton && maus->modifiers() == Qt::NoModifier) {
            const QModelIndex index = ansicht->indexAt(maus->position().toPoint());
            if (index.isValid())
                emit einKlickAktiviert(index.row());
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* ziehen = static_cast<QDragMoveEvent*>(ereignis);
        // Returning true after ignoring keeps the view's own drag handling out, so only drags that
        // carry paths are accepted.
        if (!m_ablegenErlaubt || PfadeAusDaten(*ziehen->mimeData()).isEmpty()) {
            ziehen->ignore();
            return true;
        }
        const QModelIndex index = ansicht->indexAt(ziehen->position().toPoint());
        hervorheben(ansicht, index.isValid() ? index.row() : -1);
        ziehen->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        hervorheben(ansicht, -1);
        return true;
    case QEvent::Drop: {
        auto* ablegen = static_cast<QDropEvent*>(ereignis);
        // The row is read before the highlight is cleared; a drop outside any item reports row -1.
        const QModelIndex index = ansicht->indexAt(ablegen->position().toPoint());
        hervorheben(ansicht, -1);
        const QStringList pfade = PfadeAusDaten(*ablegen->mimeData());
        if (!m_ablegenErlaubt || pfade.isEmpty()) {
            ablegen->ignore();
            return true;
        }
        // Ctrl held while dropping moves; anything else copies.
        const Qt::DropAction aktion =
            ablegen->dropAction() == Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
        ablegen->setDropAction(aktion);
        ablegen->accept();
        emit abgelegt(pfade, index.isValid() ? index.row() : -1, aktion);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}
