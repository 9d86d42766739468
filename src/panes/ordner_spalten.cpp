#include "panes/ordner_spalten.h"

#include "common/textformate.h"
#include "platform/dos_attribut.h"

void OrdnerSpalten::reserve(qsizetype n) {
    m_groessen.reserve(n);
    m_zeiten.reserve(n);
    m_attribute.reserve(n);
    m_typen.reserve(n);
}

quint32 OrdnerSpalten::anhaengen(qint64 groesse, const QDateTime& geschrieben, quint32 attribute) {
    m_groessen.append(groesse);
    m_zeiten.append(geschrieben);
    m_attribute.append(attribute);
    m_typen.append(0);
    return quint32(m_groessen.size() - 1);
}

void OrdnerSpalten::typSetzen(quint32 nummer, const QString& typ) {
    if (typ.isEmpty())
        return;
    if (typ.constData() != m_letzterTyp.constData()) {
        auto it = m_typNummern.constFind(typ);
        if (it == m_typNummern.cend()) {
            m_typNamen.append(typ);
            it = m_typNummern.insert(typ, quint32(m_typNamen.size()));
        }
        m_letzterTyp = typ;
        m_letzteNummer = *it;
    }
    m_typen[nummer] = m_letzteNummer;
}

bool OrdnerSpalten::istOrdner(quint32 nummer) const {
    return m_attribute.at(nummer) & AttrOrdner;
}

QString OrdnerSpalten::text(quint32 nummer, int unter) const {
    switch (unter) {
    case 0:
        return istOrdner(nummer) ? QString() : KbText(std::max<qint64>(m_groessen.at(nummer), 0));
    case 1: {
        const quint32 typ = m_typen.at(nummer);
        return typ ? m_typNamen.at(typ - 1) : QString();
    }
    case 2:
        return DatumText(m_zeiten.at(nummer));
    case 3:
        return AttributText(m_attribute.at(nummer) & AttrAenderbar);
    default:
        return {};
    }
}
