#include "panes/sortier_schluessel.h"

#include "common/textformate.h"

int SortierOrdnungKlemmen(int ordnung) {
    return ordnung >= NachName && ordnung <= Unsortiert ? ordnung : NachName;
}

QString SortierFeld(int ordnung, bool istOrdner, const QString& anzeigeName,
                    const QString& datumSortierFeld, const QString& attributText, qint64 groesse) {
    switch (ordnung) {
    case NachErweiterung: {
        const qsizetype punkt = anzeigeName.lastIndexOf(u'.');
        return punkt < 0 ? anzeigeName : anzeigeName.mid(punkt + 1);
    }
    case NachGroesse:
        return istOrdner ? anzeigeName : GroessenSortierFeld(groesse);
    case NachDatum:
        return datumSortierFeld;
    case NachAttribut:
        return attributText;
    default:
        return anzeigeName;
    }
}
