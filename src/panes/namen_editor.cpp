/*
 * Runs an in-place rename. beginnen places a line edit over the row's text. Its event filter turns
 * Enter and loss of focus into abschliessen, which emits fertig with the row and the text, and
 * turns Escape into abbrechen, which emits nothing. Both end in schliessen, which drops the field
 * and gives focus back to the list.
 */
#include "panes/namen_editor.h"

#include "panes/fenster_liste.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

NamenEditor::NamenEditor(FensterListe& liste) : QObject(&liste), m_liste(liste) {}

bool NamenEditor::beginnen(int i, const QString& name) {
    if (i < 0 || i >= m_liste.anzahl())
        return false;
    if (m_feld)
        abbrechen();
    QAbstractItemView* ansicht = m_liste.ansicht();
    const QModelIndex index = ansicht->model()->index(i, 0);
    ansicht->scrollTo(index);
    QRect platz = ansicht->visualRect(index);
    // Only the text part, not the icon.
    const int symbol = m_liste.symbolGroesse() + 4;
    if (m_liste.stil() != StilGrosseSymbole)
        platz.setLeft(platz.left() + symbol);
    platz.setWidth(std::max(platz.width(), 120));
    m_zeile = i;
    m_endet = false;
    m_feld = new QLineEdit(ansicht->viewport());
    m_feld->setObjectName(QStringLiteral("NamenEditor"));
    NamenFeldBenennen(*m_feld);
    m_feld->setText(name);
    m_feld->setGeometry(platz);
    m_feld->installEventFilter(this);
    m_feld->show();
    m_feld->setFocus();
    m_feld->selectAll();
    return true;
}

void NamenEditor::abschliessen() {
    if (!m_feld || m_endet)
        return;
    m_endet = true;
    // Text and row are read before schliessen deletes the field, and fertig goes out only once the
    // editor is closed, so a handler may call beginnen again.
    const QString text = m_feld->text();
    const int zeile = m_zeile;
    schliessen();
    emit fertig(zeile, text);
}

void NamenEditor::abbrechen() {
    if (!m_feld)
        return;
    m_endet = true;
    schliessen();
}

void NamenEditor::schliessen() {
    QLineEdit* feld = m_feld;
    m_feld = nullptr;
    if (feld) {
        // The filter comes off before the field is hidden, so the hidden field's focus loss does
        // not reach abschliessen again. deleteLater is used because this can run inside the
        // field's own key event.
        feld->removeEventFilter(this);
        feld->hide();
        feld->deleteLater();
    }
    m_liste.fokusSetzen();
}

bool NamenEditor::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_feld) {
        if (ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                abschliessen();
                return true;
            }
            if (taste == Qt::Key_Escape) {
                abbrechen();
                return true;
            }
        } else if (ereignis->type() == QEvent::ShortcutOverride) {
            // The field keeps its editing keys (F-keys of the window stay shortcuts).
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            if (taste->key() < Qt::Key_F1 || taste->key() > Qt::Key_F35) {
                taste->accept();
                return true;
            }
        } else if (ereignis->type() == QEvent::FocusOut) {
            abschliessen();
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}

void NamenFeldBenennen(QWidget& feld) {
    feld.setAccessibleName(QStringLiteral("Neuer Name"));
}

QWidget* NamenFeldDelegate::createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* feld = QStyledItemDelegate::createEditor(eltern, option, index);
    if (feld)
        NamenFeldBenennen(*feld);
    return feld;
}
