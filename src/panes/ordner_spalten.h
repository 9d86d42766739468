#pragma once

#include "panes/listen_zeilen.h"
#include "panes/text_nummern.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The details columns of a folder listing ("Grösse", "Typ", "Letzte Änderung", "Attribute"),
// made from each entry's numbers when a row is shown: per entry the size, the time of the last
// change, the attribute bits and the number of its type name are kept, not four texts.
class OrdnerSpalten : public SpaltenTexte {
public:
    // Adds an entry as read; returns its number (0, 1, ... in the order added).
    quint32 anhaengen(qint64 groesse, const QDateTime& geschrieben, quint32 attribute);
    // The type name of entry nummer (entries without one show an empty type); types are set once
    // the entries are in order.
    void typSetzen(quint32 nummer, const QString& typ);

    qsizetype size() const { return m_groessen.size(); }
    // Swaps two entries in every array (for putting them in the order shown).
    void swapItemsAt(quint32 a, quint32 b);
    // The sizes of all entries: a shared copy, no second array.
    const QList<qint64>& groessen() const { return m_groessen; }
    qint64 groesse(quint32 nummer) const { return m_groessen.at(nummer); }
    const QDateTime& geschrieben(quint32 nummer) const { return m_zeiten.at(nummer); }
    quint32 attribute(quint32 nummer) const { return m_attribute.at(nummer); }
    bool istOrdner(quint32 nummer) const;

    int anzahl() const override { return 4; }
    QString text(quint32 nummer, int unter) const override;

private:
    QList<qint64> m_groessen;
    QList<QDateTime> m_zeiten;
    QList<quint16> m_attribute; // the attribute bits all lie in the low 16
    QList<quint32> m_typen;     // numbers in m_typNamen; empty until a type is set
    TextNummern m_typNamen;
};
