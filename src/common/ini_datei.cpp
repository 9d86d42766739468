/*
 * Splits the decoded text into lines and reads them in order: a bracketed line opens a new
 * section, and each later entry line is added to the section opened most recently.
 */
#include "common/ini_datei.h"

#include "common/textdatei.h"

QList<IniAbschnitt> IniZerlegen(const QByteArray& inhalt) {
    QList<IniAbschnitt> abschnitte;
    const QString text = TextDekodieren(inhalt).text;
    for (QStringView zeile : QStringView(text).split(u'\n')) {
        zeile = zeile.trimmed();
        if (zeile.isEmpty())
            continue;
        if (zeile.size() >= 2 && zeile.startsWith(u'[') && zeile.endsWith(u']')) {
            abschnitte.append({zeile.mid(1, zeile.size() - 2).toString(), {}});
            continue;
        }
        // An entry with no section before it ends the reading, so the result is then an empty
        // list.
        if (abschnitte.isEmpty())
            break;
        const qsizetype strich = zeile.indexOf(u'\\');
        abschnitte.last().eintraege.append((strich < 0 ? zeile : zeile.left(strich)).toString());
    }
    return abschnitte;
}
