#pragma once

#include "panes/listen_zeilen.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

// One column header: text, width in pixels, alignment.
struct SpaltenKopf {
    QString text;
    int breite = 100;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    // A typical cell text ("00.00.0000 00:00"): a column starts wide enough for it.
    QString muster;
};

// The model behind a pane list: a flat vector of small rows, cheap for a million entries. Icons
// come from a keyed icon set (the list's image list), shared by all items with the same key.
class FensterListenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FensterListenModell(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const ListenZeilen& zeilen() const { return m_zeilen; }
    // Replaces all items in one reset.
    void eintraegeSetzen(const QList<ListenEintrag>& eintraege);
    void zeilenSetzen(ListenZeilen zeilen);
    void eintragHinzufuegen(const ListenEintrag& eintrag);
    void eintraegeAnhaengen(const QList<ListenEintrag>& eintraege);
    // Appends rows (files, no tag) whose sub-items the column texts give; set those first, after
    // any reset (leeren, zeilenSetzen), as a reset lets go of them.
    void spaltenTexteSetzen(std::shared_ptr<const SpaltenTexte> texte);
    void quellZeilenAnhaengen(const QList<QuellZeile>& zeilen);
    void eintragAendern(int zeile, const ListenEintrag& eintrag);
    void eintragEntfernen(int zeile);
    void leeren();

    void spaltenSetzen(const QList<SpaltenKopf>& spalten);
    const QList<SpaltenKopf>& spalten() const { return m_spalten; }

    // The icon set (key -> icon); empty = no icons at all.
    void symboleSetzen(QHash<QString, QIcon> symbole);
    const QHash<QString, QIcon>& symbole() const { return m_symbole; }

private:
    ListenZeilen m_zeilen;
    QList<SpaltenKopf> m_spalten;
    QHash<QString, QIcon> m_symbole;
};
