#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// One item of a pane list: its text (column "Name"), tag, icon key and the texts of the other
// columns (sub-items 1 .. n; missing ones show empty).
struct ListenEintrag {
    QString text;
    QString tag;       // ".." parent entry, ":" (or ":...") folder, anything else a file
    QString symbol;    // key into the list's icon set; a missing key shows the generic "..."
    QStringList unter; // sub-items: "Grösse", "Typ", "Letzte Änderung", "Attribute", ...
};
Q_DECLARE_TYPEINFO(ListenEintrag, Q_RELOCATABLE_TYPE);

// One column header: text, width in pixels, alignment.
struct SpaltenKopf {
    QString text;
    int breite = 100;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    // A typical cell text ("00.00.0000 00:00"): a column starts wide enough for it.
    QString muster;
};

// The model behind a pane list: a flat vector of items, cheap for 100,000 entries. Icons come
// from a keyed icon set (the list's image list), shared by all items with the same key.
class FensterListenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FensterListenModell(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<ListenEintrag>& eintraege() const { return m_eintraege; }
    // Replaces all items in one reset.
    void eintraegeSetzen(QList<ListenEintrag> eintraege);
    void eintragHinzufuegen(ListenEintrag eintrag);
    void eintraegeAnhaengen(QList<ListenEintrag> eintraege);
    void eintragAendern(int zeile, ListenEintrag eintrag);
    void eintragEntfernen(int zeile);
    void leeren();

    void spaltenSetzen(const QList<SpaltenKopf>& spalten);
    const QList<SpaltenKopf>& spalten() const { return m_spalten; }

    // The icon set (key -> icon); empty = no icons at all.
    void symboleSetzen(QHash<QString, QIcon> symbole);
    const QHash<QString, QIcon>& symbole() const { return m_symbole; }

private:
    QList<ListenEintrag> m_eintraege;
    QList<SpaltenKopf> m_spalten;
    QHash<QString, QIcon> m_symbole;
};
