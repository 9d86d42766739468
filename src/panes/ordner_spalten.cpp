/*
 * Keeps the details columns of a folder listing as parallel arrays of numbers, one slot per entry,
 * and turns a column into text only when text() asks for a row. Entries are appended as they are
 * read, put in order with swapItemsAt, and then given their type numbers, which are stored lazily.
 */
#include "panes/ordner_spalten.h"

#include "common/textformate.h"
#include "platform/dos_attribut.h"

quint32 OrdnerSpalten::anhaengen(qint64 groesse, const QDateTime& geschrieben, quint32 attribute) {
    m_groessen.append(groesse);
    m_zeiten.append(geschrieben);
    m_attribute.append(quint16(attribute));
    return quint32(m_groessen.size() - 1);
}

void OrdnerSpalten::typSetzen(quint32 nummer, const QString& typ) {
    if (typ.isEmpty())
        return;
    // m_typen stays empty until the first non-empty type arrives; it then grows to the entry
    // count, and entries never set keep number 0.
    if (m_typen.size() < m_groessen.size())
        m_typen.resize(m_groessen.size());
    m_typen[nummer] = m_typNamen.nummer(typ);
}

void OrdnerSpalten::swapItemsAt(quint32 a, quint32 b) {
    m_groessen.swapItemsAt(a, b);
    m_zeiten.swapItemsAt(a, b);
    m_attribute.swapItemsAt(a, b);
    if (!m_typen.isEmpty())
        m_typen.swapItemsAt(a, b);
}

bool OrdnerSpalten::istOrdner(quint32 nummer) const {
    return m_attribute.at(nummer) & AttrOrdner;
}

QString OrdnerSpalten::text(quint32 nummer, int unter) const {
    switch (unter) {
    case 0:
        // Folders show no size, and a negative size is shown as 0.
        return istOrdner(nummer) ? QString() : KbText(std::max<qint64>(m_groessen.at(nummer), 0));
    case 1:
        // value() gives 0 for an entry past the end of m_typen, so a list that has no types at all
        // still answers here.
        return m_typNamen.text(m_typen.value(nummer));
    case 2:
        return DatumText(m_zeiten.at(nummer));
    case 3:
        return AttributText(m_attribute.at(nummer) & AttrAenderbar);
    default:
        return {};
    }
}
