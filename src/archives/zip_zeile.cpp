#include "archives/zip_zeile.h"

#include "common/textformate.h"

namespace {

QString zahl(qint64 n) {
    return QString::number(n);
}

} // namespace

QString ZipZeileMitglied(qint64 nummer, const ZipMitgliedZeile& m) {
    QString z;
    z.reserve(64 + m.ordner.size() + m.name.size());
    z += QStringLiteral("UNZIP|21|");
    z += zahl(nummer);
    z += u'|';
    z += m.ordner;
    z += u'|';
    z += m.name;
    z += u'|';
    z += zahl(m.groesse);
    z += u'|';
    z += zahl(m.gepackt);
    z += u'|';
    z += zahl(m.prozent);
    z += u'|';
    z += m.datum;
    z += u'|';
    z += m.zeit;
    z += u'|';
    z += zahl(m.attribute);
    return z;
}

QString ZipZeileFehler(const QString& seite, const QString& archiv, int code,
                       const QString& meldung) {
    return seite + QStringLiteral("|22|0|") + archiv + u'|' + zahl(code) + u'|' + meldung;
}

QString ZipZeileFortschritt(const QString& seite, int code, qint64 nummer, const QString& pfad,
                            qint64 groesse, qint64 erledigt, int prozent) {
    return seite + u'|' + zahl(code) + u'|' + zahl(nummer) + u'|' + pfad + u'|' + zahl(groesse) +
           u'|' + zahl(erledigt) + u'|' + zahl(prozent);
}

QString ZipZeileTesten(qint64 nummer, const QString& mitglied, qint64 groesse, qint64 erledigt,
                       int prozent, qint64 anzahl) {
    return ZipZeileFortschritt(QStringLiteral("UNZIP"), ZipCodeTesten, nummer, mitglied, groesse,
                               erledigt, prozent) +
           u'|' + zahl(anzahl);
}

QString ZipZeileLoeschen(qint64 nummer, const QString& mitglied) {
    return QStringLiteral("ZIP|18|") + zahl(nummer) + u'|' + mitglied;
}

QString ZipZeileFertig(const QString& seite) {
    return seite + QStringLiteral("|255");
}

QStringView ZipZeileFeld(QStringView zeile, int nummer) {
    if (nummer < 1)
        return {};
    qsizetype anfang = 0;
    for (int i = 1; i < nummer; ++i) {
        const qsizetype strich = zeile.indexOf(u'|', anfang);
        if (strich < 0)
            return {};
        anfang = strich + 1;
    }
    qsizetype ende = zeile.indexOf(u'|', anfang);
    if (ende < 0)
        ende = zeile.size();
    return zeile.mid(anfang, ende - anfang);
}

int ZipZeileCode(QStringView zeile) {
    const QStringView feld = ZipZeileFeld(zeile, 2);
    if (feld.isEmpty() || feld.size() > 9)
        return -1;
    bool ok = false;
    const int code = feld.toInt(&ok);
    return ok ? code : -1;
}

bool ZipZeileAlsEintrag(QStringView zeile, ArchiveEntry& eintrag) {
    // One pass over the fields: a listing sends one line per member.
    QStringView felder[11];
    qsizetype anfang = 0;
    int anzahl = 0;
    while (anzahl < 11) {
        qsizetype ende = zeile.indexOf(u'|', anfang);
        const bool letztes = ende < 0;
        if (letztes)
            ende = zeile.size();
        felder[anzahl++] = zeile.mid(anfang, ende - anfang);
        if (letztes)
            break;
        anfang = ende + 1;
    }
    if (anzahl < 11 || felder[1] != u"21")
        return false;
    const QStringView ordner = felder[3];
    const QStringView name = felder[4];
    if (name.isEmpty() || name.endsWith(u'\\') || ordner.endsWith(u'\\'))
        return false;
    eintrag.path = ordner.isEmpty() ? name.toString() : ordner.toString() + u'\\' + name.toString();
    const QStringView zeit = felder[9];
    eintrag.when =
        felder[8].toString() + u' ' + zeit.left(std::max<qsizetype>(0, zeit.size() - 3)).toString();
    eintrag.attributes = ArchivAttributText(ArchivAttributNummer(felder[10].toLongLong()));
    eintrag.size = felder[5].toLongLong();
    eintrag.packedSize = felder[6].toLongLong();
    eintrag.ratio = felder[7].toString() + QStringLiteral(" %");
    return true;
}
