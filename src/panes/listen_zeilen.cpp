/*
 * Each row keeps its text, the numbers of its tag and icon key in the shared table, and a 32-bit
 * field saying where its sub-items come from. Reading rebuilds a ListenEintrag from these.
 * Changing or removing a row empties its own slot in m_unter or reuses it, but never removes the
 * slot, so the indices that other rows hold keep pointing at their lists.
 */
#include "panes/listen_zeilen.h"

void ListenZeilen::clear() {
    m_zeilen = {};
    m_texte = {};
    m_unter = {};
    m_spaltenTexte.reset();
}

QStringList ListenZeilen::unterListe(const Zeile& z) const {
    if (z.unter == OhneUnter)
        return {};
    // OhneUnter also has the top bit set, so it must be tested before this branch; otherwise it
    // would be read as a slot index.
    if (z.unter & EigeneUnter)
        return m_unter.at(z.unter & ~EigeneUnter);
    if (!m_spaltenTexte)
        return {};
    QStringList texte;
    const int n = m_spaltenTexte->anzahl();
    texte.reserve(n);
    for (int u = 0; u < n; ++u)
        texte.append(m_spaltenTexte->text(z.unter, u));
    return texte;
}

ListenEintrag ListenZeilen::eintrag(qsizetype i) const {
    const Zeile& z = m_zeilen.at(i);
    return {z.text, m_texte.text(z.tag), m_texte.text(z.symbol), unterListe(z)};
}

QString ListenZeilen::unterText(qsizetype i, int unter) const {
    const Zeile& z = m_zeilen.at(i);
    if (z.unter == OhneUnter || unter < 0)
        return {};
    if (z.unter & EigeneUnter)
        return m_unter.at(z.unter & ~EigeneUnter).value(unter);
    if (!m_spaltenTexte || unter >= m_spaltenTexte->anzahl())
        return {};
    return m_spaltenTexte->text(z.unter, unter);
}

ListenZeilen::Zeile ListenZeilen::zeileAus(const ListenEintrag& e) {
    Zeile z{e.text, nummer(e.tag), nummer(e.symbol), OhneUnter};
    if (!e.unter.isEmpty()) {
        // Example: with three lists already in m_unter, the new row gets 0x80000003 and its list
        // goes to index 3.
        z.unter = EigeneUnter | quint32(m_unter.size());
        m_unter.append(e.unter);
    }
    return z;
}

void ListenZeilen::append(const ListenEintrag& e) {
    m_zeilen.append(zeileAus(e));
}

void ListenZeilen::ersetzen(qsizetype i, const ListenEintrag& e) {
    Zeile& z = m_zeilen[i];
    // A row that had sub-items of its own keeps its slot for the new ones.
    if ((z.unter & EigeneUnter) && z.unter != OhneUnter && !e.unter.isEmpty()) {
        m_unter[z.unter & ~EigeneUnter] = e.unter;
        z = {e.text, nummer(e.tag), nummer(e.symbol), z.unter};
        return;
    }
    // The old slot is emptied rather than reused here, because the new item either has no
    // sub-items or is given a fresh slot by zeileAus.
    if ((z.unter & EigeneUnter) && z.unter != OhneUnter)
        m_unter[z.unter & ~EigeneUnter] = {};
    z = zeileAus(e);
}

void ListenZeilen::removeAt(qsizetype i) {
    const quint32 unter = m_zeilen.at(i).unter;
    if ((unter & EigeneUnter) && unter != OhneUnter)
        m_unter[unter & ~EigeneUnter] = {};
    m_zeilen.removeAt(i);
}

void ListenZeilen::anhaengen(const QString& text, quint32 tag, quint32 symbol, quint32 quelle) {
    m_zeilen.append({text, tag, symbol, quelle});
}
