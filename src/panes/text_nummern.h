#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Distinct texts numbered in the order first seen, number 0 being the empty text: a row of a
// list keeps a number, not a text. Texts that come shared (one type name or icon key per
// extension) are found by their storage, without reading them; so a text whose characters are
// changed behind its back (raw data of QString::fromRawData) must not be numbered.
class TextNummern {
public:
    TextNummern() {
        m_texte.append(QString());
        m_nummern.insert(QString(), 0);
    }

    quint32 nummer(const QString& text) {
        const QChar* speicher = text.constData();
        if (speicher == m_letzterSpeicher && text.size() == m_letzteLaenge)
            return m_letzteNummer;
        // Only the storage of kept texts is looked up by address: it cannot be freed and reused
        // by a different text while it is kept here.
        const auto gespeichert = m_nachSpeicher.constFind(speicher);
        quint32 n;
        if (gespeichert != m_nachSpeicher.cend() &&
            m_texte.at(*gespeichert).size() == text.size()) {
            n = *gespeichert;
        } else {
            auto it = m_nummern.constFind(text);
            if (it == m_nummern.cend()) {
                m_texte.append(text);
                it = m_nummern.insert(text, quint32(m_texte.size() - 1));
            }
            n = *it;
            if (m_texte.at(n).constData() != speicher)
                return n; // an equal text in storage of its own
            m_nachSpeicher.insert(speicher, n);
        }
        m_letzterSpeicher = speicher;
        m_letzteLaenge = text.size();
        m_letzteNummer = n;
        return n;
    }
    const QString& text(quint32 nummer) const { return m_texte.at(nummer); }

private:
    QStringList m_texte;
    QHash<QString, quint32> m_nummern;
    QHash<const QChar*, quint32> m_nachSpeicher;
    const QChar* m_letzterSpeicher = nullptr;
    qsizetype m_letzteLaenge = -1;
    quint32 m_letzteNummer = 0;
};
