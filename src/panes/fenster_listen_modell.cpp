#include "panes/fenster_listen_modell.h"

FensterListenModell::FensterListenModell(QObject* parent) : QAbstractTableModel(parent) {}

int FensterListenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_eintraege.size());
}

int FensterListenModell::columnCount(const QModelIndex& parent) const {
    // Without a column set the list still shows its names.
    return parent.isValid() ? 0 : std::max(1, int(m_spalten.size()));
}

QVariant FensterListenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_eintraege.size())
        return {};
    const ListenEintrag& e = m_eintraege.at(index.row());
    const int spalte = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        if (spalte == 0)
            return e.text;
        if (spalte - 1 < e.unter.size())
            return e.unter.at(spalte - 1);
        return QString();
    case Qt::DecorationRole: {
        if (spalte != 0 || m_symbole.isEmpty())
            return {};
        auto it = m_symbole.constFind(e.symbol);
        if (it == m_symbole.cend())
            it = m_symbole.constFind(QStringLiteral("..."));
        return it == m_symbole.cend() ? QVariant() : QVariant(*it);
    }
    case Qt::TextAlignmentRole:
        if (spalte < m_spalten.size())
            return QVariant::fromValue(m_spalten.at(spalte).ausrichtung | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FensterListenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_spalten.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_spalten.at(section).text;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_spalten.at(section).ausrichtung | Qt::AlignVCenter);
    return {};
}

void FensterListenModell::eintraegeSetzen(QList<ListenEintrag> eintraege) {
    beginResetModel();
    m_eintraege = std::move(eintraege);
    endResetModel();
}

void FensterListenModell::eintragHinzufuegen(ListenEintrag eintrag) {
    const int zeile = int(m_eintraege.size());
    beginInsertRows({}, zeile, zeile);
    m_eintraege.append(std::move(eintrag));
    endInsertRows();
}

void FensterListenModell::eintraegeAnhaengen(QList<ListenEintrag> eintraege) {
    if (eintraege.isEmpty())
        return;
    const int erste = int(m_eintraege.size());
    beginInsertRows({}, erste, erste + int(eintraege.size()) - 1);
    m_eintraege.append(std::move(eintraege));
    endInsertRows();
}

void FensterListenModell::eintragAendern(int zeile, ListenEintrag eintrag) {
    if (zeile < 0 || zeile >= m_eintraege.size())
        return;
    m_eintraege[zeile] = std::move(eintrag);
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}

void FensterListenModell::eintragEntfernen(int zeile) {
    if (zeile < 0 || zeile >= m_eintraege.size())
        return;
    beginRemoveRows({}, zeile, zeile);
    m_eintraege.removeAt(zeile);
    endRemoveRows();
}

void FensterListenModell::leeren() {
    if (m_eintraege.isEmpty())
        return;
    beginResetModel();
    m_eintraege.clear();
    m_eintraege.squeeze();
    endResetModel();
}

void FensterListenModell::spaltenSetzen(const QList<SpaltenKopf>& spalten) {
    const int alt = columnCount();
    const int neu = std::max(1, int(spalten.size()));
    if (neu > alt)
        beginInsertColumns({}, alt, neu - 1);
    else if (neu < alt)
        beginRemoveColumns({}, neu, alt - 1);
    m_spalten = spalten;
    if (neu > alt)
        endInsertColumns();
    else if (neu < alt)
        endRemoveColumns();
    emit headerDataChanged(Qt::Horizontal, 0, neu - 1);
}

void FensterListenModell::symboleSetzen(QHash<QString, QIcon> symbole) {
    m_symbole = std::move(symbole);
    if (!m_eintraege.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_eintraege.size()) - 1, 0), {Qt::DecorationRole});
}
