/*
 * Shows one pane's entries in two stacked views over one FensterListenModell: a QListView for the
 * large-icon, small-icon and list styles and a QTableView for details. Both share the table's
 * selection model, so the current item and marks are read and set through it whatever style is
 * shown. Items, columns and icons are handed to the model. The event filter and view signals
 * report activation, context menus, keys and focus as the pane's own signals. Changing the style
 * or loading new entries recomputes the list's grid from the font and the widest name.
 */
#include "panes/fenster_liste.h"

#include "oberflaeche/zeilen_zugang.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

// In the small-icon and list styles every item is one cell of the grid, so long names get the
// whole cell (the view takes one item's size for all, and the first may be a short "[..]").
class ZellenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by listenAnsichtStilen: the cell size for the small-icon and list styles, invalid for
    // large icons.
    QSize zelle; // invalid: the item's own size

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return zelle.isValid() ? zelle : QStyledItemDelegate::sizeHint(option, index);
    }
};

namespace {

// The details style is a table, but a list of files: Home and End go to the first and the last
// entry (a table would only go to the first and last column of the row), as in the other
// styles; Shift extends the marks as usual.
class DateiTabelle : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // The current column is kept. With no current index column() is -1, so the max picks column 0.
    // Other moves behave as in a table.
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers modifikatoren) override {
        if ((aktion == MoveHome || aktion == MoveEnd) && model() && model()->rowCount() > 0) {
            const int zeile = aktion == MoveHome ? 0 : model()->rowCount() - 1;
            return model()->index(zeile, std::max(0, currentIndex().column()));
        }
        return QTableView::moveCursor(aktion, modifikatoren);
    }
};

// Without full-row selection only the name cell of a marked row is drawn highlighted, as a
// classic details list does.
class NurNameMarkiertDelegate : public QStyledItemDelegate {
public:
    // Reads the pane's flag by reference, so a change to it needs only a repaint, no new delegate.
    NurNameMarkiertDelegate(const bool& ganzeReihe, QObject* parent)
        : QStyledItemDelegate(parent), m_ganzeReihe(ganzeReihe) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (m_ganzeReihe || index.column() == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem ohne = option;
        // Other cells of a marked row are drawn without the selected and focus state; column 0
        // keeps the highlight.
        ohne.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, ohne, index);
    }

private:
    const bool& m_ganzeReihe;
};

// Widest name of the list in pixels (for the cell width of the list and small-icon styles),
// looked at for at most 5000 names spread over the whole list, so a huge folder stays cheap and
// its files count as much as its folders (which come first).
int breitesterName(const ListenZeilen& zeilen, const QFontMetrics& fm) {
    int breite = 0;
    // With 12000 rows the step is 2 and every second row is measured; below 10000 rows every row
    // is.
    const qsizetype schritt = std::max<qsizetype>(1, zeilen.size() / 5000);
    for (qsizetype i = 0; i < zeilen.size(); i += schritt)
        breite = std::max(breite, fm.horizontalAdvance(zeilen.text(i)));
    return breite;
}

} // namespace

FensterListe::FensterListe(int paneNummer, QWidget* parent)
    : QWidget(parent), m_paneNummer(paneNummer) {
    m_modell = new FensterListenModell(this);

    m_liste = new QListView(this);
    // The list styles show names only: a screen reader gets the names, not the other columns.
    ListenZugangEinrichten(*m_liste);
    m_tabelle = new DateiTabelle(this);
    m_liste->setModel(m_modell);
    m_tabelle->setModel(m_modell);
    // One selection for both views: marks and current item survive a style change.
    m_liste->selectionModel()->deleteLater();
    // The signals below are connected to this shared model, so they fire for changes made in
    // either view.
    m_liste->setSelectionModel(m_tabelle->selectionModel());

    ansichtEinrichten(m_liste);
    ansichtEinrichten(m_tabelle);

    m_liste->setUniformItemSizes(true);
    // Owned by the list view; its cell size is changed in place on each restyle.
    m_zellen = new ZellenDelegate(m_liste);
    m_liste->setItemDelegate(m_zellen);
    m_liste->setMovement(QListView::Static);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setWrapping(true);

    m_tabelle->setItemDelegate(new NurNameMarkiertDelegate(m_ganzeReihe, m_tabelle));
    m_tabelle->verticalHeader()->hide();
    m_tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height is the font height plus 4.
    m_tabelle->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_tabelle->verticalHeader()->setMinimumSectionSize(1);
    m_tabelle->horizontalHeader()->setHighlightSections(false);
    m_tabelle->horizontalHeader()->setSectionsClickable(true);
    m_tabelle->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A minimum of 0 lets setzeSpaltenBreite shrink a column to nothing.
    m_tabelle->horizontalHeader()->setMinimumSectionSize(0);
    m_tabelle->setWordWrap(false);
    m_tabelle->setCornerButtonEnabled(false);
    m_tabelle->setShowGrid(m_gitterNetz);
    m_tabelle->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_tabelle->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FensterListe::spaltenKopfGeklickt);

    QItemSelectionModel* auswahl = m_tabelle->selectionModel();
    // currentRowChanged fires only when the row changes, not when the current column of the table
    // moves.
    connect(auswahl, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& neu) { emit aktuellerEintragGeaendert(neu.row()); });
    connect(auswahl, &QItemSelectionModel::selectionChanged, this,
            [this] { emit markierungGeaendert(); });

    m_stapel = new QStackedLayout(this);
    m_stapel->setContentsMargins(0, 0, 0, 0);
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_tabelle);

    // Pane number 2 is the right pane; any other number names the left one.
    const QString name =
        paneNummer == 2 ? QStringLiteral("Rechtes Fenster") : QStringLiteral("Linkes Fenster");
    setAccessibleName(name);
    m_liste->setAccessibleName(name);
    m_tabelle->setAccessibleName(name);

    listenAnsichtStilen();
}

FensterListe::~FensterListe() = default;

void FensterListe::ansichtEinrichten(QAbstractItemView* ansicht) {
    ansicht->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    ansicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ansicht->setTextElideMode(Qt::ElideRight);
    ansicht->setContextMenuPolicy(Qt::CustomContextMenu);
    ansicht->installEventFilter(this);
    connect(ansicht, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit aktiviert(index.row()); });
    connect(ansicht, &QWidget::customContextMenuRequested, this, [this, ansicht](const QPoint& p) {
        emit kontextMenueAngefordert(ansicht->viewport()->mapToGlobal(p));
    });
}

bool FensterListe::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_liste || objekt == m_tabelle) {
        switch (ereignis->type()) {
        case QEvent::KeyPress:
            // A key the handler takes is consumed: neither view sees it.
            if (m_tastenHandler && m_tastenHandler(*static_cast<QKeyEvent*>(ereignis)))
                return true;
            break;
        case QEvent::KeyRelease: {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            // Auto-repeated releases are dropped, so one hold of a key reports one release.
            if (!taste->isAutoRepeat())
                emit tasteLosgelassen(taste->key(), taste->modifiers());
            break;
        }
        case QEvent::FocusIn:
            emit fokusErhalten();
            break;
        case QEvent::FocusOut:
            // Moving the focus between our own two views is no loss of focus.
            if (!hatFokus())
                emit fokusVerloren();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// --- items ---

int FensterListe::anzahl() const {
    return int(m_modell->zeilen().size());
}

ListenEintrag FensterListe::eintrag(int i) const {
    return m_modell->zeilen().eintrag(i);
}

QList<ListenEintrag> FensterListe::eintraege() const {
    const ListenZeilen& zeilen = m_modell->zeilen();
    QList<ListenEintrag> alle;
    alle.reserve(zeilen.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        alle.append(zeilen.eintrag(i));
    return alle;
}

// The cell width in the small-icon and list styles depends on the names, so new contents restyle
// the list.
void FensterListe::eintraegeSetzen(const QList<ListenEintrag>& eintraege) {
    m_modell->eintraegeSetzen(eintraege);
    neueEintraegeStilen();
}

void FensterListe::zeilenSetzen(ListenZeilen zeilen) {
    m_modell->zeilenSetzen(std::move(zeilen));
    neueEintraegeStilen();
}

void FensterListe::neueEintraegeStilen() {
    if (m_stil == StilKleineSymbole || m_stil == StilListe)
        listenAnsichtStilen();
}

// Adding or appending does not restyle, so the cell width stays as computed from the last full
// set.
void FensterListe::eintragHinzufuegen(const ListenEintrag& eintrag) {
    m_modell->eintragHinzufuegen(eintrag);
}

void FensterListe::eintraegeAnhaengen(const QList<ListenEintrag>& eintraege) {
    m_modell->eintraegeAnhaengen(eintraege);
}

void FensterListe::spaltenTexteSetzen(std::shared_ptr<const SpaltenTexte> texte) {
    m_modell->spaltenTexteSetzen(std::move(texte));
}

void FensterListe::quellZeilenAnhaengen(const QList<QuellZeile>& zeilen) {
    m_modell->quellZeilenAnhaengen(zeilen);
}

void FensterListe::eintragAendern(int i, const ListenEintrag& eintrag) {
    m_modell->eintragAendern(i, eintrag);
}

void FensterListe::eintragEntfernen(int i) {
    m_modell->eintragEntfernen(i);
}

void FensterListe::leeren() {
    m_modell->leeren();
}

// Linear search over the row texts; the first match wins, -1 when none.
int FensterListe::eintragSuchen(const QString& text, Qt::CaseSensitivity cs) const {
    const ListenZeilen& alle = m_modell->zeilen();
    for (qsizetype i = 0; i < alle.size(); ++i)
        if (alle.text(i).compare(text, cs) == 0)
            return int(i);
    return -1;
}

// --- style ---

void FensterListe::setzeStil(int stil) {
    // Out-of-range styles are clamped, so 7 becomes details (3). Focus is read before the switch,
    // because hiding the old view takes its focus.
    stil = std::clamp(stil, 0, 3);
    const bool hatteFokus = hatFokus();
    m_stil = stil;
    listenAnsichtStilen();
    QAbstractItemView* neu = ansicht();
    m_stapel->setCurrentWidget(neu);
    setFocusProxy(neu);
    if (hatteFokus)
        neu->setFocus();
    // The other view may have scrolled elsewhere, so the shared current item is brought into
    // sight.
    const QModelIndex aktuell = m_tabelle->selectionModel()->currentIndex();
    if (aktuell.isValid())
        neu->scrollTo(aktuell);
}

void FensterListe::listenAnsichtStilen() {
    const int groesse = symbolGroesse();
    m_liste->setIconSize(QSize(groesse, groesse));
    m_tabelle->setIconSize(QSize(16, 16));
    const QFontMetrics fm = fontMetrics();
    // Row height is the font height, at least 16 for the icon, plus 4; a 13-pixel font gives 20.
    const int zeile = std::max(fm.height(), 16) + 4;
    switch (m_stil) {
    case StilGrosseSymbole:
        m_liste->setViewMode(QListView::IconMode);
        m_liste->setFlow(QListView::LeftToRight);
        m_liste->setWordWrap(true);
        // Large icons: the cell is 14 average characters wide, at least 80, and tall enough for a
        // 32-pixel icon and two text lines.
        m_liste->setGridSize(
            QSize(std::max(80, fm.averageCharWidth() * 14), 32 + 2 * fm.height() + 12));
        m_zellen->zelle = QSize();
        break;
    case StilKleineSymbole:
    case StilListe: {
        m_liste->setViewMode(QListView::ListMode);
        m_liste->setFlow(m_stil == StilListe ? QListView::TopToBottom : QListView::LeftToRight);
        m_liste->setWordWrap(false);
        const int text = breitesterName(m_modell->zeilen(), fm);
        // The widest name plus icon and 28 pixels of spacing, kept between 80 and 340. A 150-pixel
        // name with a 16-pixel icon gives 194. The delegate's cell is 2 pixels narrower than the
        // grid.
        const int breite = std::clamp(text + groesse + 28, 80, 340);
        m_liste->setGridSize(QSize(breite, zeile));
        m_zellen->zelle = QSize(breite - 2, zeile);
        break;
    }
    // The details style leaves the list view as it is; only the table is shown.
    default:
        break;
    }
    m_liste->setWrapping(true);
    m_tabelle->setShowGrid(m_gitterNetz);
    m_stapel->setCurrentWidget(ansicht());
    setFocusProxy(ansicht());
}

void FensterListe::setzeGanzeReihe(bool an) {
    // The delegate reads this flag by reference, so a repaint is all it takes.
    m_ganzeReihe = an;
    m_tabelle->viewport()->update();
}

void FensterListe::setzeGitterNetz(bool an) {
    m_gitterNetz = an;
    m_tabelle->setShowGrid(an);
}

// --- icons ---

void FensterListe::setzeSymbole(QHash<QString, QIcon> symbole) {
    m_modell->symboleSetzen(std::move(symbole));
}

const QHash<QString, QIcon>& FensterListe::symbole() const {
    return m_modell->symbole();
}

int FensterListe::symbolGroesse() const {
    return m_stil == StilGrosseSymbole ? 32 : 16;
}

// --- columns ---

void FensterListe::setzeSpalten(const QList<SpaltenKopf>& spalten) {
    // Widths are applied after the model has the columns, since sections exist only then.
    m_modell->spaltenSetzen(spalten);
    for (int i = 0; i < spalten.size(); ++i)
        m_tabelle->horizontalHeader()->resizeSection(i, spalten.at(i).breite);
}

int FensterListe::spaltenAnzahl() const {
    return int(m_modell->spalten().size());
}

QString FensterListe::spaltenText(int spalte) const {
    const auto& spalten = m_modell->spalten();
    return spalte >= 0 && spalte < spalten.size() ? spalten.at(spalte).text : QString();
}

int FensterListe::spaltenBreite(int spalte) const {
    if (spalte < 0 || spalte >= spaltenAnzahl())
        return 0;
    return m_tabelle->horizontalHeader()->sectionSize(spalte);
}

void FensterListe::setzeSpaltenBreite(int spalte, int breite) {
    if (spalte < 0 || spalte >= spaltenAnzahl())
        return;
    // Negative widths are stored as 0.
    m_tabelle->horizontalHeader()->resizeSection(spalte, std::max(0, breite));
}

int FensterListe::kopfTextBreite(const QString& text) const {
    const QHeaderView* kopf = m_tabelle->horizontalHeader();
    const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    // Text width plus the style's header margin on both sides and 4 pixels.
    return kopf->fontMetrics().horizontalAdvance(text) + 2 * rand + 4;
}

// --- current item and marks ---

int FensterListe::aktuellerEintrag() const {
    const QModelIndex index = m_tabelle->selectionModel()->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void FensterListe::setzeAktuellenEintrag(int i, bool markieren) {
    QItemSelectionModel* auswahl = m_tabelle->selectionModel();
    // An index out of range clears the current item but leaves the marks as they are.
    if (i < 0 || i >= anzahl()) {
        auswahl->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = m_modell->index(i, 0);
    // With markieren this row replaces all marks; without it only the current item moves.
    auswahl->setCurrentIndex(index, markieren ? QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows
                                              : QItemSelectionModel::NoUpdate);
    ansicht()->scrollTo(index);
}

bool FensterListe::istMarkiert(int i) const {
    if (i < 0 || i >= anzahl())
        return false;
    return m_tabelle->selectionModel()->isRowSelected(i, {});
}

void FensterListe::setzeMarkiert(int i, bool markiert) {
    if (i < 0 || i >= anzahl())
        return;
    m_tabelle->selectionModel()->select(
        m_modell->index(i, 0),
        (markiert ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
            QItemSelectionModel::Rows);
}

// Sorts the rows and joins runs of neighbours (or repeats) into one range each: [5,1,2,3,9] gives
// 1–3, 5 and 9. A range starting below 0 or ending at or past the count is skipped whole. Marks
// are added to, not replaced.
void FensterListe::markieren(QList<int> zeilen) {
    std::sort(zeilen.begin(), zeilen.end());
    QItemSelection auswahl;
    for (qsizetype a = 0; a < zeilen.size();) {
        qsizetype b = a;
        while (b + 1 < zeilen.size() && zeilen.at(b + 1) <= zeilen.at(b) + 1)
            ++b;
        if (zeilen.at(a) >= 0 && zeilen.at(b) < anzahl())
            auswahl.select(m_modell->index(zeilen.at(a), 0), m_modell->index(zeilen.at(b), 0));
        a = b + 1;
    }
    m_tabelle->selectionModel()->select(auswahl,
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QList<int> FensterListe::markierteEintraege() const {
    QList<int> zeilen;
    for (const QItemSelectionRange& bereich : m_tabelle->selectionModel()->selection())
        for (int z = bereich.top(); z <= bereich.bottom(); ++z)
            zeilen.append(z);
    // A row can lie in more than one selection range, so the list is sorted and repeats are
    // dropped.
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    return zeilen;
}

int FensterListe::markierteAnzahl() const {
    return int(markierteEintraege().size());
}

void FensterListe::alleMarkieren(bool markiert) {
    QItemSelectionModel* auswahl = m_tabelle->selectionModel();
    // Unmarking, or marking in an empty list, clears every mark.
    if (!markiert || anzahl() == 0) {
        auswahl->clearSelection();
        return;
    }
    // One range over all rows and columns marks everything in a single step.
    auswahl->select(QItemSelection(m_modell->index(0, 0),
                                   m_modell->index(anzahl() - 1, m_modell->columnCount() - 1)),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void FensterListe::sichtbarMachen(int i) {
    if (i >= 0 && i < anzahl())
        ansicht()->scrollTo(m_modell->index(i, 0));
}

// --- focus ---

void FensterListe::fokusSetzen() {
    ansicht()->setFocus(Qt::OtherFocusReason);
}

bool FensterListe::hatFokus() const {
    // Either view counts, so focus moving between them is still the pane's focus.
    return m_liste->hasFocus() || m_tabelle->hasFocus();
}

QAbstractItemView* FensterListe::ansicht() const {
    // Details is the only style shown in the table; the other three use the list view.
    if (m_stil == StilDetails)
        return m_tabelle;
    return m_liste;
}
