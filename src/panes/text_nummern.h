#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Distinct texts numbered in the order first seen, number 0 being the empty text: a row of a
// list keeps a number, not a text. Texts that come shared (one type name or icon key per
// extension) are looked up once per run of equal ones.
class TextNummern {
public:
    TextNummern() {
        m_texte.append(QString());
        m_nummern.insert(QString(), 0);
    }

    quint32 nummer(const QString& text) {
        // The last text is held, so its storage cannot be reused by a different one.
        if (text.constData() == m_letzter.constData() && text.size() == m_letzter.size())
            return m_letzteNummer;
        auto it = m_nummern.constFind(text);
        if (it == m_nummern.cend()) {
            m_texte.append(text);
            it = m_nummern.insert(text, quint32(m_texte.size() - 1));
        }
        m_letzter = text;
        m_letzteNummer = *it;
        return m_letzteNummer;
    }
    const QString& text(quint32 nummer) const { return m_texte.at(nummer); }

private:
    QStringList m_texte;
    QHash<QString, quint32> m_nummern;
    QString m_letzter;
    quint32 m_letzteNummer = 0;
};
