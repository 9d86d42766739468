#pragma once

#include "common/inhalt_suche.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/maske.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QList>
#include <QString>

#include <algorithm>

// The file test of a pane's filter, shared by the listing and the folder information's count:
// include patterns, exclude patterns, attribute switches, size bounds and the content text.

// True when a file with these attribute bits passes the filter's attribute switches.
inline bool AttributeErlaubt(quint32 bits, const PaneFilter& f) {
    const quint32 b = bits & (AttrNurLesen | AttrVersteckt | AttrSystem | AttrArchiv);
    if (b == 0 && !f.keine)
        return false;
    if ((b & AttrNurLesen) && !f.nurLesen)
        return false;
    if ((b & AttrVersteckt) && !f.versteckt)
        return false;
    if ((b & AttrSystem) && !f.system)
        return false;
    if ((b & AttrArchiv) && !f.archiv)
        return false;
    return true;
}

// Which files a pane's filter lets into the listing. Folders are never filtered.
class DateiAuswahl {
public:
    DateiAuswahl(const PaneFilter& filter, bool filterAktiv, const QString& nativerOrdner)
        : m_filter(filter), m_aktiv(filterAktiv), m_nativerOrdner(nativerOrdner) {
        for (const QString& m : std::as_const(filter.ausschliessen)) {
            if (m == u"*.*")
                m_keineDateien = true;
            else if (filterAktiv && !filter.ausschliessen.constFirst().isEmpty() && !m.isEmpty())
                m_ausschliessen.append(Maske(m));
        }
        for (const QString& m : std::as_const(filter.einschliessen))
            if (!m.isEmpty()) // an empty pattern names no file
                m_einschliessen.append(Maske(m));
        m_alle = m_einschliessen.size() == 1 && m_einschliessen.constFirst().passtAlles();
    }

    // The folder whose files are tested next (the content test reads them there).
    void setzeOrdner(const QString& nativerOrdner) { m_nativerOrdner = nativerOrdner; }

    // How many groups the files come in: without sorting they are listed pattern by pattern.
    qsizetype gruppen() const { return std::max<qsizetype>(1, m_einschliessen.size()); }

    // The group of a file (the first include pattern that names it), or -1 when it stays out.
    int gruppe(const VerzeichnisEintrag& e) const {
        if (m_keineDateien)
            return -1;
        int gruppe = 0;
        if (!m_alle) {
            const auto it = std::find_if(m_einschliessen.cbegin(), m_einschliessen.cend(),
                                         [&](const Maske& m) { return m.passt(e.name); });
            if (it == m_einschliessen.cend())
                return -1;
            gruppe = int(it - m_einschliessen.cbegin());
        }
        return !m_aktiv || filterLaesstZu(e) ? gruppe : -1;
    }

private:
    bool filterLaesstZu(const VerzeichnisEintrag& e) const {
        if (std::any_of(m_ausschliessen.cbegin(), m_ausschliessen.cend(),
                        [&](const Maske& m) { return m.passt(e.name); }))
            return false;
        if (m_filter.minimal > 0 && e.groesse < m_filter.minimal)
            return false;
        if (m_filter.maximal > 0 && e.groesse > m_filter.maximal)
            return false;
        if (!AttributeErlaubt(e.attribute, m_filter))
            return false;
        return m_filter.enthaeltText.isEmpty() ||
               InhaltEnthaelt(m_nativerOrdner + u'/' + NameFuerNativ(e.name), m_filter.enthaeltText,
                              m_filter.grossKlein);
    }

    const PaneFilter& m_filter;
    bool m_aktiv;
    QString m_nativerOrdner;
    bool m_keineDateien = false;
    bool m_alle = false;
    QList<Maske> m_einschliessen;
    QList<Maske> m_ausschliessen;
};
