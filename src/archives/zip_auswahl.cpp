#include "archives/zip_auswahl.h"

QStringList ZipSpecsTeilen(const QString& specs) {
    QStringList teile;
    for (const QString& teil : specs.split(u'|')) {
        const QString t = teil.trimmed();
        if (!t.isEmpty())
            teile.append(t);
    }
    return teile;
}

ZipAuswahl::ZipAuswahl(const QString& specs) {
    for (QString teil : ZipSpecsTeilen(specs)) {
        teil.replace(u'/', u'\\');
        if (teil.startsWith(u'\\'))
            teil.remove(0, 1);
        if (!teil.isEmpty())
            m_masken.append(Maske(teil));
    }
}

bool ZipAuswahl::passt(const QString& mitglied) const {
    if (m_masken.isEmpty())
        return true;
    for (const Maske& m : m_masken)
        if (m.passt(mitglied))
            return true;
    return false;
}
