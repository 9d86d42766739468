/*
 * Builds the two member filters of ZIP jobs: ZipAuswahl matches members against the include list's
 * masks, ZipGenaueAuswahl against exactly named files and folder prefixes. Entries are brought to
 * "\" separators without a leading separator when built, so passt only compares.
 */
#include "archives/zip_auswahl.h"

#include "archives/zip_zeile.h"
#include "platform/native_datei.h"
#include "platform/pfade.h"

QStringList ZipSpecsTeilen(const QString& specs) {
    QStringList teile;
    for (const QString& teil : specs.split(u'|')) {
        const QString t = teil.trimmed();
        if (!t.isEmpty())
            teile.append(t);
    }
    return teile;
}

QString ZipSpecsMitListe(const QString& include, const QString& listDatei) {
    QString specs = include;
    if (listDatei.isEmpty())
        return specs;
    // An unresolvable or unreadable list file leaves the list as given; empty lines add empty
    // entries that ZipSpecsTeilen drops.
    if (const auto liste = NativerPfad(listDatei); liste.ok()) {
        NativeDatei datei(liste.wert);
        if (datei.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QByteArray& zeile : datei.readAll().split('\n'))
                specs += u'|' + QString::fromUtf8(zeile).trimmed();
    }
    return specs;
}

ZipAuswahl::ZipAuswahl(const QString& specs) {
    for (QString teil : ZipSpecsTeilen(specs)) {
        teil.replace(u'/', u'\\');
        // Only one leading "\" goes, so "\\a" still begins with one.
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

namespace {

// The shown form of a name given by a caller: "\" between folders, no leading separator, a "|"
// as the shown names carry it.
QString gezeigterName(QString name) {
    name.replace(u'/', u'\\');
    // A "|" becomes the character shown names carry in its place, so such a name compares equal.
    name.replace(u'|', QChar(StrichImNamen));
    while (name.startsWith(u'\\'))
        name.remove(0, 1);
    return name;
}

} // namespace

ZipGenaueAuswahl::ZipGenaueAuswahl(const QStringList& eintraege, Qt::CaseSensitivity gross)
    : m_grossKlein(gross == Qt::CaseSensitive) {
    for (const QString& eintrag : eintraege) {
        if (eintrag.startsWith(u':')) {
            QString ordner = gezeigterName(eintrag.mid(1));
            while (ordner.endsWith(u'\\'))
                ordner.chop(1);
            // An entry of only separators is dropped, so ":\" selects nothing rather than
            // everything.
            if (!ordner.isEmpty())
                m_ordner.append(ordner.toCaseFolded() + u'\\');
        } else if (const QString name = gezeigterName(eintrag); !name.isEmpty()) {
            m_namen.insert(m_grossKlein ? name : name.toCaseFolded());
        }
    }
}

bool ZipGenaueAuswahl::passt(const QString& mitglied) const {
    const QString gefaltet = mitglied.toCaseFolded();
    // Folders are always compared folded, file names only when case is ignored; e.g. ":Texte"
    // takes "TEXTE\a.txt", but a case-sensitive "Brief.txt" does not take "brief.txt".
    if (m_namen.contains(m_grossKlein ? mitglied : gefaltet))
        return true;
    for (const QString& ordner : m_ordner)
        if (gefaltet.startsWith(ordner))
            return true;
    return false;
}
