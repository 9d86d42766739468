/*
 * Drive chooser: the list is filled from LogischeLaufwerke, each item keeping its root's first two
 * characters in lower case as data, and the row whose letter matches the current drive is
 * preselected. An event filter on the list turns a plain typed letter into an immediate choice
 * kept in m_getippt, and laufwerk() prefers that letter to the selected row.
 */
#include "shell/laufwerk_waehlen.h"

#include "panes/laufwerk_anzeige.h"
#include "platform/laufwerke.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

LaufwerkWaehlen::LaufwerkWaehlen(int pane, const QString& aktuellesLaufwerk, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LaufwerkWaehlen"));
    // Pane 1 gets the left title; any other number gets the right one.
    setWindowTitle(pane == 1 ? QStringLiteral("Auswahl linkes Laufwerk")
                             : QStringLiteral("Auswahl rechtes Laufwerk"));
    auto* text = new QLabel(QStringLiteral("Wählen Sie ein Laufwerk aus:"), this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("Laufwerke"));
    m_liste->setAccessibleName(QStringLiteral("Laufwerk"));
    m_liste->setViewMode(QListView::IconMode);
    m_liste->setIconSize(QSize(32, 32));
    m_liste->setGridSize(QSize(110, 72));
    m_liste->setWordWrap(true);
    m_liste->setMovement(QListView::Static);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setMinimumSize(360, 170);
    text->setBuddy(m_liste);
    for (const QString& wurzel : LogischeLaufwerke()) {
        // Each root must be non-empty: its first character is the letter used for icon and name.
        const QChar buchstabe = wurzel.at(0).toUpper();
        auto* item = new QListWidgetItem(LaufwerkSymbol(buchstabe), LaufwerkName(buchstabe));
        // Example: root "D:\" stores "d:"; laufwerk() later takes only "d".
        item->setData(Qt::UserRole, wurzel.left(2).toLower());
        m_liste->addItem(item);
    }
    // Row 0 is the fallback when no drive matches; the loop compares first letters without regard
    // to case, and the last matching row wins. An empty aktuellesLaufwerk matches nothing.
    m_liste->setCurrentRow(0);
    for (int i = 0; i < m_liste->count(); ++i)
        if (m_liste->item(i)
                ->data(Qt::UserRole)
                .toString()
                .left(1)
                .compare(aktuellesLaufwerk.left(1), Qt::CaseInsensitive) == 0)
            m_liste->setCurrentRow(i);
    m_liste->installEventFilter(this);
    connect(m_liste, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_liste);
    layout->addWidget(knoepfe);
}

// Only a single ASCII letter without Ctrl or Alt counts; Shift is allowed and lowering makes "D"
// equal "d". Letters of drives not in the list are accepted too, and the key is consumed so the
// list's own keyboard search never sees it. Example: typing "e" accepts with laufwerk() "e".
bool LaufwerkWaehlen::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_liste && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        const QString zeichen = taste->text();
        if (zeichen.size() == 1 && zeichen.at(0).isLetter() && zeichen.at(0).unicode() < 128 &&
            !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            m_getippt = zeichen.toLower();
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

QString LaufwerkWaehlen::laufwerk() const {
    if (!m_getippt.isEmpty())
        return m_getippt;
    const QListWidgetItem* item = m_liste->currentItem();
    // With no current item, as in an empty list, the result is empty.
    return item ? item->data(Qt::UserRole).toString().left(1) : QString();
}
