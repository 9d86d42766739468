#include "search/treffer_zeilen.h"

#include "common/textformate.h"

TrefferZeilen::TrefferZeilen() : m_typen(16, true, true) {}

QString TrefferZeilen::text(quint32 quelle, int unter) const {
    if (quelle >= quint32(m_treffer.size()))
        return {};
    const SearchHit& h = m_treffer.at(quelle);
    switch (unter) {
    case 0:
        return m_texte.text(m_ordner.at(quelle));
    case 1:
        return KbText(h.groesse);
    case 2:
        return m_texte.text(m_typ.at(quelle));
    case 3:
        return h.datum;
    default:
        return {};
    }
}

void TrefferZeilen::aufnehmen(const SearchHit& h, const QString& name, const QString& ordner) {
    // The type goes by the extension; the folder on disk only matters for files that are their
    // own icon, and a member has none.
    const qsizetype schnitt = h.mitglied ? -1 : h.nativerPfad.lastIndexOf(u'/');
    const QStringView nativerOrdner =
        schnitt < 0 ? QStringView() : QStringView(h.nativerPfad).left(schnitt);
    const DateiTypen::Info info = m_typen.datei(nativerOrdner, h.name, name, true);
    m_neu.append({name, info.symbol, quint32(m_treffer.size())});
    m_treffer.append(h);
    m_ordner.append(m_texte.nummer(ordner));
    m_typ.append(m_texte.nummer(info.typ));
}

QList<QuellZeile> TrefferZeilen::neueZeilen() {
    return std::exchange(m_neu, {});
}
