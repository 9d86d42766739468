/*
 * Replaces Qt's accessible interfaces for item views marked by Einrichten. Einrichten installs the
 * factory Fabrik once per process and sets the marker property on the view. When Qt first asks for
 * that view's interface, Fabrik answers with a ZeilenAnsicht. ZeilenAnsicht creates ZeilenEintrag
 * objects on demand, registers them with QAccessible, keeps their ids keyed by persistent index,
 * and in trees drops those whose rows have gone when it rebuilds its row list after model or
 * expand/collapse signals. ZeilenEintrag reads its name, state and rectangle live from the view
 * through a QPointer, so it becomes invalid instead of dangling when the view dies.
 */
#include "oberflaeche/zeilen_zugang.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>
#include <QWindow>

namespace {

// Fabrik serves only objects whose property of this name is true; for any other object it answers
// nullptr, so Qt's own interface is used.
const char* const ArtEigenschaft = "zeilenZugang";
// These are the action ids; localizedActionName turns them into the German names that are read
// out.
const QString Aufklappen = QStringLiteral("expand");
const QString Zuklappen = QStringLiteral("collapse");

// One row of the view (or, in a tree, the column header that Qt counts before the rows).
class ZeilenEintrag : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The persistent index follows its row through moves and becomes invalid when the row is
    // removed; the QPointer becomes null when the view is destroyed.
    ZeilenEintrag(QAbstractItemView* ansicht, const QModelIndex& index, QAccessible::Role rolle)
        : m_ansicht(ansicht), m_index(index), m_rolle(rolle) {}

    // A row entry is valid while its view and row exist; the header has no index, so it is valid
    // by its role instead.
    bool isValid() const override { return m_ansicht && (m_index.isValid() || istKopf()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_ansicht ? m_ansicht->window()->windowHandle() : nullptr;
    }
    // Entries are leaves: no children, and no hit-testing below them.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // For a marked view this is its ZeilenAnsicht, so the entry and its parent agree.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_ansicht.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // The header is named by column 0 of the model's horizontal header. A row uses
    // AccessibleTextRole and falls back to DisplayRole when that is empty. A tree entry for
    // another column uses its own index, so its name is that column's data.
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (istKopf())
            return t == QAccessible::Name ? m_ansicht->model()
                                                ->headerData(0, Qt::Horizontal, Qt::DisplayRole)
                                                .toString()
                                          : QString();
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return {};
        const QString eigen = m_index.data(Qt::AccessibleTextRole).toString();
        return eigen.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : eigen;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid() || istKopf())
            return {};
        // visualRect is in viewport coordinates; accessibility expects screen coordinates, hence
        // the mapping to global.
        const QRect r = m_ansicht->visualRect(m_index);
        return QRect(m_ansicht->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        return istKopf() ? QAccessible::ColumnHeader : m_rolle;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        // The header is always reported invisible and gets no other states.
        if (istKopf()) {
            s.invisible = true;
            return s;
        }
        const QRect sichtbar = m_ansicht->viewport()->rect();
        // A row counts as invisible when its rectangle lies outside the viewport, for example when
        // it is scrolled away.
        s.invisible = !sichtbar.intersects(m_ansicht->visualRect(m_index));
        s.selectable = true;
        s.focusable = true;
        s.multiSelectable = m_ansicht->selectionMode() == QAbstractItemView::MultiSelection ||
                            m_ansicht->selectionMode() == QAbstractItemView::ExtendedSelection;
        s.selected =
            m_ansicht->selectionModel() && m_ansicht->selectionModel()->isSelected(m_index);
        // Focus is only reported for the exact index that is current, so in a tree only the
        // current row's entry in that index's column has it.
        s.focused = m_ansicht->hasFocus() && m_ansicht->currentIndex() == m_index;
        // Only tree nodes with children can be expanded, and expanded and collapsed always mirror
        // isExpanded.
        if (const QTreeView* baum = qobject_cast<QTreeView*>(m_ansicht.data());
            baum && m_index.model()->hasChildren(m_index)) {
            s.expandable = true;
            s.expanded = baum->isExpanded(m_index);
            s.collapsed = !s.expanded;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType art) override {
        // The static_cast is needed because, with two base classes, the action interface's address
        // can differ from this.
        return art == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                   : nullptr;
    }

    // Every valid row offers setFocusAction, plus whichever of collapse or expand fits its state
    // now; the header and invalid entries offer nothing.
    QStringList actionNames() const override {
        if (!isValid() || istKopf())
            return {};
        QStringList namen{setFocusAction()};
        const QAccessible::State s = state();
        if (s.expandable)
            namen.append(s.expanded ? Zuklappen : Aufklappen);
        return namen;
    }
    QString localizedActionName(const QString& name) const override {
        if (name == Aufklappen)
            return QStringLiteral("Aufklappen");
        if (name == Zuklappen)
            return QStringLiteral("Zuklappen");
        if (name == setFocusAction())
            return QStringLiteral("Auswählen");
        return QAccessibleActionInterface::localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override {
        if (name == Aufklappen)
            return QStringLiteral("Zeigt die Einträge unter diesem Knoten");
        if (name == Zuklappen)
            return QStringLiteral("Verbirgt die Einträge unter diesem Knoten");
        return QAccessibleActionInterface::localizedActionDescription(name);
    }
    // The keys are given for the ids whatever the node's state, and are empty for every other
    // action.
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == Aufklappen)
            return {QStringLiteral("Right")};
        if (name == Zuklappen)
            return {QStringLiteral("Left")};
        return {};
    }
    // Expand and collapse do nothing outside a tree; the focus action makes the row the view's
    // current index.
    void doAction(const QString& name) override {
        if (!isValid() || istKopf())
            return;
        auto* baum = qobject_cast<QTreeView*>(m_ansicht.data());
        if (name == Aufklappen && baum)
            baum->expand(m_index);
        else if (name == Zuklappen && baum)
            baum->collapse(m_index);
        else if (name == setFocusAction())
            m_ansicht->setCurrentIndex(m_index);
    }

    const QPersistentModelIndex& index() const { return m_index; }

private:
    // An entry whose row has died also has an invalid index, but it keeps its row role, so it
    // never turns into a header.
    bool istKopf() const { return !m_index.isValid() && m_rolle == QAccessible::ColumnHeader; }

    QPointer<QAbstractItemView> m_ansicht;
    QPersistentModelIndex m_index;
    QAccessible::Role m_rolle;
};

// The view: its items are its rows; in a tree, counted the way the tree counts them in its
// focus announcements (the column header first, then the shown rows).
class ZeilenAnsicht : public QAccessibleWidget {
public:
    // The role follows the view type, and m_baum is null for list views. The signals are connected
    // with m_wache as context, so they are disconnected when this interface is destroyed.
    explicit ZeilenAnsicht(QAbstractItemView* ansicht)
        : QAccessibleWidget(ansicht, qobject_cast<QTreeView*>(ansicht) ? QAccessible::Tree
                                                                       : QAccessible::List),
          m_baum(qobject_cast<QTreeView*>(ansicht)) {
        // Rows come and go with the model and, in a tree, with every node opened or closed.
        const auto veraltet = [this] { m_zeilenGueltig = false; };
        if (QAbstractItemModel* modell = ansicht->model()) {
            QObject::connect(modell, &QAbstractItemModel::rowsInserted, &m_wache, veraltet);
            QObject::connect(modell, &QAbstractItemModel::rowsRemoved, &m_wache, veraltet);
            QObject::connect(modell, &QAbstractItemModel::modelReset, &m_wache, veraltet);
            QObject::connect(modell, &QAbstractItemModel::layoutChanged, &m_wache, veraltet);
        }
        if (m_baum) {
            QObject::connect(m_baum, &QTreeView::expanded, &m_wache, veraltet);
            QObject::connect(m_baum, &QTreeView::collapsed, &m_wache, veraltet);
        }
    }
    // The entries and the header were registered with QAccessible, which also deletes each object
    // when its id is removed.
    ~ZeilenAnsicht() override {
        for (QAccessible::Id id : std::as_const(m_eintraege))
            QAccessible::deleteAccessibleInterface(id);
        if (m_kopf)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_kopf));
    }

    // A list has one child per row under the root. A tree has (shown rows + 1) × columns. Example:
    // 3 shown rows and 2 columns give 8 children, with 0 and 1 for the header and 2 and 3 for the
    // first row.
    int childCount() const override {
        if (!m_baum)
            return ansicht()->model() ? ansicht()->model()->rowCount(ansicht()->rootIndex()) : 0;
        return int(zeilen().size() + 1) * spalten();
    }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount())
            return nullptr;
        if (!m_baum)
            return eintrag(ansicht()->model()->index(i, 0, ansicht()->rootIndex()));
        // Dividing by the column count gives the row, after the header slot, and the remainder
        // gives the column. Example: i = 5 with 2 columns is row 1, column 1. Every i below the
        // column count returns the one header.
        const int zeile = i / spalten() - 1;
        return zeile < 0
                   ? kopf()
                   : eintrag(zeilen().at(zeile).sibling(zeilen().at(zeile).row(), i % spalten()));
    }
    // The header is matched by role and identity and is always index 0. Rows are found by a linear
    // search of the cache and numbered by nummer, so the result matches child.
    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (!kind || kind->role() == QAccessible::ColumnHeader)
            return kind && kind == m_kopf ? 0 : -1;
        for (auto it = m_eintraege.cbegin(); it != m_eintraege.cend(); ++it)
            if (QAccessible::accessibleInterface(*it) == kind)
                return nummer(it.key());
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Whichever column is hit gets its own entry; in a list this can be an index in another
        // column.
        const QPoint punkt = ansicht()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = ansicht()->indexAt(punkt);
        return index.isValid() ? eintrag(index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex aktuell = ansicht()->currentIndex();
        // The focus child is always the current row's entry in column 0.
        return aktuell.isValid() ? eintrag(aktuell.sibling(aktuell.row(), 0)) : nullptr;
    }

private:
    // The cast holds because Fabrik only builds this class for QAbstractItemView objects.
    QAbstractItemView* ansicht() const { return static_cast<QAbstractItemView*>(widget()); }
    int spalten() const {
        // The value is at least 1, so the division and remainder in child never use zero, and a
        // model without columns still has a header slot.
        return ansicht()->model() ? std::max(1, ansicht()->model()->columnCount()) : 1;
    }

    // The tree's shown rows, top to bottom.
    const QList<QPersistentModelIndex>& zeilen() const {
        // indexBelow walks the tree top to bottom and visits only rows whose parents are expanded.
        // After each rebuild, the cache is pruned of entries whose rows have gone.
        if (!m_zeilenGueltig) {
            m_zeilen.clear();
            if (ansicht()->model())
                for (QModelIndex i = ansicht()->model()->index(0, 0, ansicht()->rootIndex());
                     i.isValid(); i = m_baum->indexBelow(i))
                    m_zeilen.append(i);
            m_zeilenGueltig = true;
            aufraeumen();
        }
        return m_zeilen;
    }
    // This is the inverse of child. Example: with 2 columns, the shown row at position 1 in column
    // 1 gives (1 + 1) × 2 + 1 = 5. The result is -1 for a row that is not shown.
    int nummer(const QModelIndex& index) const {
        if (!m_baum)
            return index.row();
        const qsizetype zeile = zeilen().indexOf(index.sibling(index.row(), 0));
        return zeile < 0 ? -1 : int(zeile + 1) * spalten() + index.column();
    }
    // The item of a row, made once and kept (the cache owns it) while its row exists.
    QAccessibleInterface* eintrag(const QModelIndex& index) const {
        if (!index.isValid())
            return nullptr;
        const QPersistentModelIndex schluessel(index);
        if (const auto it = m_eintraege.constFind(schluessel); it != m_eintraege.cend())
            return QAccessible::accessibleInterface(*it);
        auto* neu = new ZeilenEintrag(ansicht(), index,
                                      m_baum ? QAccessible::TreeItem : QAccessible::ListItem);
        m_eintraege.insert(schluessel, QAccessible::registerAccessibleInterface(neu));
        return neu;
    }
    QAccessibleInterface* kopf() const {
        // The header entry is made and registered on the first request and then kept until the
        // destructor.
        if (!m_kopf) {
            m_kopf = new ZeilenEintrag(ansicht(), {}, QAccessible::ColumnHeader);
            QAccessible::registerAccessibleInterface(m_kopf);
        }
        return m_kopf;
    }
    // Items of rows that are gone go as well.
    void aufraeumen() const {
        // A persistent key becomes invalid once its row is removed; the entry is then deleted and
        // erase hands back the next position, so the loop can go on.
        for (auto it = m_eintraege.begin(); it != m_eintraege.end();) {
            if (!it.key().isValid()) {
                QAccessible::deleteAccessibleInterface(*it);
                it = m_eintraege.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The caches are mutable because Qt's const getters fill them on demand.
    QTreeView* m_baum;
    // The connections above end with this interface, which the view may outlive while it dies.
    QObject m_wache;
    mutable QList<QPersistentModelIndex> m_zeilen;
    mutable bool m_zeilenGueltig = false;
    mutable QHash<QPersistentModelIndex, QAccessible::Id> m_eintraege;
    mutable ZeilenEintrag* m_kopf = nullptr;
};

// The class name is ignored; only a marked item view gets the row interface.
QAccessibleInterface* Fabrik(const QString&, QObject* objekt) {
    if (objekt && objekt->property(ArtEigenschaft).toBool())
        if (auto* ansicht = qobject_cast<QAbstractItemView*>(objekt))
            return new ZeilenAnsicht(ansicht);
    return nullptr;
}

void Einrichten(QAbstractItemView& ansicht) {
    // The function-local static runs the install once, even though Einrichten is called for every
    // view.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    // Qt asks the factory only when it first builds the view's interface and keeps that interface,
    // so the mark must be set before then.
    ansicht.setProperty(ArtEigenschaft, true);
}

} // namespace

// The list and tree cases differ only later, when ZeilenAnsicht checks whether the view is a
// QTreeView.
void ListenZugangEinrichten(QListView& liste) {
    Einrichten(liste);
}

void BaumZugangEinrichten(QTreeView& baum) {
    Einrichten(baum);
}
