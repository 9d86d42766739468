/*
 * Serves a flat row store (ListenZeilen) to Qt views as a table. Column 0 holds each row's name,
 * later columns its sub-items, and icons are looked up by key in one icon set that all rows share.
 * Row and column changes are wrapped in the matching begin/end calls or dataChanged notices, so
 * attached views stay in step with m_zeilen. Whole sets are replaced in one reset or appended in
 * one insertion rather than row by row. The column count never drops below one, so a list without
 * headers still shows its names.
 */
#include "panes/fenster_listen_modell.h"

FensterListenModell::FensterListenModell(QObject* parent) : QAbstractTableModel(parent) {}

int FensterListenModell::rowCount(const QModelIndex& parent) const {
    // The model is flat: only the invisible root has rows, and child indexes have none.
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int FensterListenModell::columnCount(const QModelIndex& parent) const {
    // Without a column set the list still shows its names.
    return parent.isValid() ? 0 : std::max(1, int(m_spalten.size()));
}

QVariant FensterListenModell::data(const QModelIndex& index, int role) const {
    // A row past the end yields an empty value instead of reading beyond m_zeilen.
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    const int zeile = index.row();
    const int spalte = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        // Display, accessible text and tooltip all give the same text. Column 0 is the row's name,
        // and column c > 0 is sub-item c-1, so column 2 shows sub-item 1.
        if (spalte == 0)
            return m_zeilen.text(zeile);
        return m_zeilen.unterText(zeile, spalte - 1);
    case Qt::DecorationRole: {
        // Only column 0 carries an icon, and an empty icon set means no icons in any row.
        if (spalte != 0 || m_symbole.isEmpty())
            return {};
        auto it = m_symbole.constFind(m_zeilen.symbol(zeile));
        // A key that is not in the set falls back to the "..." entry. If that entry is missing
        // too, the cell has no icon.
        if (it == m_symbole.cend())
            it = m_symbole.constFind(QStringLiteral("..."));
        return it == m_symbole.cend() ? QVariant() : QVariant(*it);
    }
    case Qt::TextAlignmentRole:
        // Columns beyond the header list, such as the single fallback column when no headers are
        // set, are left-aligned.
        if (spalte < m_spalten.size())
            return QVariant::fromValue(m_spalten.at(spalte).ausrichtung | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FensterListenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections past the header list are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_spalten.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_spalten.at(section).text;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_spalten.at(section).ausrichtung | Qt::AlignVCenter);
    return {};
}

// Copies each item into a row store reserved once, then hands it to zeilenSetzen, so the whole
// replacement is a single reset.
void FensterListenModell::eintraegeSetzen(const QList<ListenEintrag>& eintraege) {
    ListenZeilen zeilen;
    zeilen.reserve(eintraege.size());
    for (const ListenEintrag& e : eintraege)
        zeilen.append(e);
    zeilenSetzen(std::move(zeilen));
}

void FensterListenModell::zeilenSetzen(ListenZeilen zeilen) {
    // A reset invalidates the views' persistent indexes, so their selection and current item are
    // lost.
    beginResetModel();
    m_zeilen = std::move(zeilen);
    endResetModel();
}

void FensterListenModell::eintragHinzufuegen(const ListenEintrag& eintrag) {
    const int zeile = int(m_zeilen.size());
    beginInsertRows({}, zeile, zeile);
    m_zeilen.append(eintrag);
    endInsertRows();
}

void FensterListenModell::eintraegeAnhaengen(const QList<ListenEintrag>& eintraege) {
    if (eintraege.isEmpty())
        return;
    const int erste = int(m_zeilen.size());
    // The inserted range starts at the old end. With 5 rows and 3 new items this is rows 5..7.
    beginInsertRows({}, erste, erste + int(eintraege.size()) - 1);
    // No reserve of the exact size here: a list that grows by a folder at a time would be
    // copied whole on every call; appending grows it geometrically.
    for (const ListenEintrag& e : eintraege)
        m_zeilen.append(e);
    endInsertRows();
}

void FensterListenModell::spaltenTexteSetzen(std::shared_ptr<const SpaltenTexte> texte) {
    // Emits no change notice of its own.
    m_zeilen.spaltenTexteSetzen(std::move(texte));
}

void FensterListenModell::quellZeilenAnhaengen(const QList<QuellZeile>& zeilen) {
    if (zeilen.isEmpty())
        return;
    const int erste = int(m_zeilen.size());
    beginInsertRows({}, erste, erste + int(zeilen.size()) - 1);
    for (const QuellZeile& z : zeilen)
        m_zeilen.anhaengen(z.text, 0, m_zeilen.nummer(z.symbol), z.quelle);
    endInsertRows();
}

void FensterListenModell::eintragAendern(int zeile, const ListenEintrag& eintrag) {
    // An index out of range is ignored without any notice.
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    m_zeilen.ersetzen(zeile, eintrag);
    // Tells the views that every column of this row changed.
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}

void FensterListenModell::eintragEntfernen(int zeile) {
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    beginRemoveRows({}, zeile, zeile);
    m_zeilen.removeAt(zeile);
    endRemoveRows();
}

void FensterListenModell::leeren() {
    // An empty list skips the reset, so views keep their state and get no reset signal.
    if (m_zeilen.isEmpty())
        return;
    beginResetModel();
    m_zeilen.clear();
    endResetModel();
}

void FensterListenModell::spaltenSetzen(const QList<SpaltenKopf>& spalten) {
    // The old count must be read before m_spalten changes, because columnCount derives it from
    // m_spalten. Going from no headers (1 column) to 4 inserts columns 1..3. Going from 4 to none
    // leaves neu = 1 and removes columns 1..3.
    const int alt = columnCount();
    const int neu = std::max(1, int(spalten.size()));
    if (neu > alt)
        beginInsertColumns({}, alt, neu - 1);
    else if (neu < alt)
        beginRemoveColumns({}, neu, alt - 1);
    // The headers are swapped between begin and end, so views see the new count when the end call
    // runs.
    m_spalten = spalten;
    if (neu > alt)
        endInsertColumns();
    else if (neu < alt)
        endRemoveColumns();
    // Header texts can change even when the count stays the same, so every section is refreshed.
    emit headerDataChanged(Qt::Horizontal, 0, neu - 1);
}

void FensterListenModell::symboleSetzen(QHash<QString, QIcon> symbole) {
    m_symbole = std::move(symbole);
    // Icons appear only in column 0, so only that column and only DecorationRole are refreshed.
    if (!m_zeilen.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_zeilen.size()) - 1, 0), {Qt::DecorationRole});
}
