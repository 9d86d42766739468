#pragma once

#include "panes/listen_zeilen.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The details columns of a folder listing ("Grösse", "Typ", "Letzte Änderung", "Attribute"),
// made from each entry's numbers when a row is shown: per entry the size, the time of the last
// change, the attribute bits and the number of its type name are kept, not four texts.
class OrdnerSpalten : public SpaltenTexte {
public:
    void reserve(qsizetype n);
    // Adds an entry as read; returns its number (0, 1, ... in the order added).
    quint32 anhaengen(qint64 groesse, const QDateTime& geschrieben, quint32 attribute);
    // The type name of entry nummer (entries without one show an empty type).
    void typSetzen(quint32 nummer, const QString& typ);

    qsizetype size() const { return m_groessen.size(); }
    qint64 groesse(quint32 nummer) const { return m_groessen.at(nummer); }
    const QDateTime& geschrieben(quint32 nummer) const { return m_zeiten.at(nummer); }
    quint32 attribute(quint32 nummer) const { return m_attribute.at(nummer); }
    bool istOrdner(quint32 nummer) const;

    int anzahl() const override { return 4; }
    QString text(quint32 nummer, int unter) const override;

private:
    QList<qint64> m_groessen;
    QList<QDateTime> m_zeiten;
    QList<quint32> m_attribute;
    QList<quint32> m_typen; // index into m_typNamen + 1; 0 = none
    QStringList m_typNamen;
    QHash<QString, quint32> m_typNummern;
    // The type names come shared: the last one is held (so its storage is not reused) and an
    // entry with the same storage needs no lookup.
    QString m_letzterTyp;
    quint32 m_letzteNummer = 0;
};
