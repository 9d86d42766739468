#include "archives/pseudo_ordner.h"

#include <QSet>

namespace {

// The folder as a prefix of member paths, folded: "" at the top level, else "texte\".
QString praefix(const QString& ordner) {
    QString p = ordner;
    while (p.startsWith(u'\\'))
        p.remove(0, 1);
    while (p.endsWith(u'\\'))
        p.chop(1);
    return p.isEmpty() ? QString() : p.toCaseFolded() + u'\\';
}

} // namespace

QList<InnererEintrag> InnererOrdnerInhalt(const ArchivTabelle& tabelle,
                                          const QString& innererOrdner) {
    const QString vorn = praefix(innererOrdner);
    QList<InnererEintrag> ordner;
    QList<InnererEintrag> mitglieder;
    QSet<QString> gesehen;
    // Members of one folder mostly follow each other: a name spelt exactly like the one before
    // needs no folding and no lookup.
    QString letzterName;
    // The same for the inner folder's prefix: the last spelling that matched and the last that
    // did not.
    QString passt, passtNicht;
    const auto imOrdner = [&](const QString& pfad) {
        if (pfad.size() <= vorn.size())
            return false;
        if (vorn.isEmpty())
            return true;
        const QStringView anfang = QStringView(pfad).left(vorn.size());
        if (anfang == passt)
            return true;
        if (anfang == passtNicht)
            return false;
        const bool ja = anfang.toString().toCaseFolded() == vorn;
        (ja ? passt : passtNicht) = anfang.toString();
        return ja;
    };
    for (int i = 0; i < tabelle.size(); ++i) {
        const QString& pfad = tabelle[i].path;
        if (!imOrdner(pfad))
            continue;
        const QStringView rest = QStringView(pfad).mid(vorn.size());
        const qsizetype trenner = rest.indexOf(u'\\');
        if (trenner < 0) {
            // At the top level the name is the whole path: shared, not copied.
            mitglieder.append({vorn.isEmpty() ? pfad : rest.toString(), i, false});
            continue;
        }
        const QStringView name = rest.left(trenner);
        if (name.isEmpty() || name == letzterName)
            continue;
        letzterName = name.toString();
        const QString schluessel = letzterName.toCaseFolded();
        if (gesehen.contains(schluessel))
            continue;
        gesehen.insert(schluessel);
        ordner.append({letzterName, i, true});
    }
    return ordner + mitglieder;
}

PseudoOrdnerZaehlung PseudoOrdnerZaehlen(const ArchivTabelle& tabelle, const QString& ordnerPfad) {
    const QString vorn = praefix(ordnerPfad);
    PseudoOrdnerZaehlung z;
    QSet<QString> ordner;
    for (const ArchiveEntry& e : tabelle) {
        const QString pfad = e.path.toCaseFolded();
        if (vorn.isEmpty() ? false : !pfad.startsWith(vorn))
            continue;
        ++z.dateien;
        z.bytes += e.size;
        // Every folder level between the pseudo-folder and the member, each once.
        qsizetype pos = vorn.size();
        while ((pos = pfad.indexOf(u'\\', pos)) >= 0) {
            ordner.insert(pfad.left(pos));
            ++pos;
        }
    }
    z.ordner = ordner.size();
    return z;
}
