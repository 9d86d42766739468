/*
 * Builds and parses the pipe-separated report lines of ZIP jobs: a page name, a numeric code, then
 * fields that depend on the code. Listing lines (code 21) carry one member each and are built in
 * stack buffers appended to a single reserved QString. ZipZeileFeld and ZipZeileCode read any line
 * by field number, and ZipZeileAlsEintrag turns a listing line back into an ArchiveEntry.
 */
#include "archives/zip_zeile.h"

#include "common/textformate.h"

#include <charconv>

namespace {

QString zahl(qint64 n) {
    return QString::number(n);
}

} // namespace

QString ZipZeileMitglied(qint64 nummer, const ZipMitgliedZeile& m) {
    // A listing sends one line per member: built with one allocation.
    char puffer[128];
    char* p = puffer;
    auto zahlAnhaengen = [&](qint64 n) {
        // to_chars stops 24 bytes short of the end so the separators and two-digit parts written
        // later without checks still fit; a number that does not fit is dropped, leaving its field
        // empty.
        const auto r = std::to_chars(p, puffer + sizeof puffer - 24, n);
        if (r.ec == std::errc())
            p = r.ptr;
    };
    // Writes exactly two digits: 7 becomes "07", 123 keeps only "23".
    auto zweiStellen = [&](int n) {
        *p++ = char('0' + (n / 10) % 10);
        *p++ = char('0' + n % 10);
    };
    QString z;
    z.reserve(48 + m.ordner.size() + m.name.size() + 1);
    z += QLatin1String("UNZIP|21|");
    zahlAnhaengen(nummer);
    z += QLatin1String(puffer, p - puffer);
    z += u'|';
    z += m.ordner;
    // A folder member gets a trailing backslash on its folder field and an empty name field, the
    // shape ZipZeileAlsEintrag rejects.
    if (m.ordnerEintrag && !m.ordner.endsWith(u'\\'))
        z += u'\\';
    z += u'|';
    if (!m.ordnerEintrag)
        z += m.name;
    // The rest fills one buffer: size, packed size, percent, date, time and attributes, for eleven
    // fields in all, the count ZipZeileAlsEintrag requires.
    p = puffer;
    *p++ = '|';
    zahlAnhaengen(m.groesse);
    *p++ = '|';
    zahlAnhaengen(m.gepackt);
    *p++ = '|';
    zahlAnhaengen(m.prozent);
    *p++ = '|';
    zahlAnhaengen(m.jahr);
    *p++ = '-';
    zweiStellen(m.monat);
    *p++ = '-';
    zweiStellen(m.tag);
    *p++ = '|';
    zweiStellen(m.stunde);
    *p++ = ':';
    zweiStellen(m.minute);
    *p++ = ':';
    zweiStellen(m.sekunde);
    *p++ = '|';
    zahlAnhaengen(m.attribute);
    z += QLatin1String(puffer, p - puffer);
    return z;
}

QString ZipZeileFehler(const QString& seite, const QString& archiv, int code,
                       const QString& meldung) {
    // Fields: page, code 22, a zero number, archive, libzip code, message.
    return seite + QStringLiteral("|22|0|") + archiv + u'|' + zahl(code) + u'|' + meldung;
}

namespace {

// "<seite>|<code>|<nummer>|<pfad>|<groesse>|<erledigt>|<prozent>[|<anzahl>]" in one allocation:
// progress lines come for every block of every member.
QString fortschrittZeile(const QString& seite, int code, qint64 nummer, const QString& pfad,
                         qint64 groesse, qint64 erledigt, int prozent, qint64 anzahl) {
    char vorn[48], hinten[96];
    char* p = vorn;
    auto zahl = [](char*& ziel, char* ende, qint64 n) {
        const auto r = std::to_chars(ziel, ende, n);
        if (r.ec == std::errc())
            ziel = r.ptr;
    };
    *p++ = '|';
    // Each limit leaves room in vorn (48 bytes) for the separator that follows; hinten keeps the
    // same margin, and a negative anzahl omits the last field.
    zahl(p, vorn + 20, code);
    *p++ = '|';
    zahl(p, vorn + 44, nummer);
    *p++ = '|';
    const qsizetype vornLaenge = p - vorn;
    p = hinten;
    *p++ = '|';
    zahl(p, hinten + 22, groesse);
    *p++ = '|';
    zahl(p, hinten + 44, erledigt);
    *p++ = '|';
    zahl(p, hinten + 66, prozent);
    if (anzahl >= 0) {
        *p++ = '|';
        zahl(p, hinten + 94, anzahl);
    }
    QString z;
    z.reserve(seite.size() + vornLaenge + pfad.size() + (p - hinten));
    z += seite;
    z += QLatin1String(vorn, vornLaenge);
    z += pfad;
    z += QLatin1String(hinten, p - hinten);
    return z;
}

} // namespace

QString ZipZeileFortschritt(const QString& seite, int code, qint64 nummer, const QString& pfad,
                            qint64 groesse, qint64 erledigt, int prozent) {
    return fortschrittZeile(seite, code, nummer, pfad, groesse, erledigt, prozent, -1);
}

QString ZipZeileTesten(qint64 nummer, const QString& mitglied, qint64 groesse, qint64 erledigt,
                       int prozent, qint64 anzahl) {
    // Built once and shared by every testing line.
    static const QString seite = QStringLiteral("UNZIP");
    return fortschrittZeile(seite, ZipCodeTesten, nummer, mitglied, groesse, erledigt, prozent,
                            anzahl);
}

QString ZipZeileLoeschen(qint64 nummer, const QString& mitglied) {
    return QStringLiteral("ZIP|18|") + zahl(nummer) + u'|' + mitglied;
}

QString ZipZeileFertig(const QString& seite) {
    return seite + QStringLiteral("|255");
}

// Fields count from 1: in "UNZIP|21|3" field 2 is "21"; the last field runs to the end of the
// line, and a number below 1 or past the last field gives an empty view.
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
    // Nine characters always fit an int; an empty, longer or non-numeric field gives -1.
    if (feld.isEmpty() || feld.size() > 9)
        return -1;
    bool ok = false;
    const int code = feld.toInt(&ok);
    return ok ? code : -1;
}

bool ZipZeileAlsEintrag(QStringView zeile, ArchiveEntry& eintrag, bool mitVerhaeltnis,
                        const ArchiveEntry* vorher) {
    // One pass over the fields: a listing sends one line per member.
    QStringView felder[11];
    qsizetype anfang = 0;
    int anzahl = 0;
    // Stops after the eleventh field; text after its separator is ignored.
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
    // Folder lines give false like malformed ones, so only files become entries.
    if (name.isEmpty() || name.endsWith(u'\\') || ordner.endsWith(u'\\'))
        return false;
    const qsizetype pfadLaenge = ordner.isEmpty() ? name.size() : ordner.size() + 1 + name.size();
    eintrag.path = QString(pfadLaenge, Qt::Uninitialized);
    QChar* p = eintrag.path.data();
    if (!ordner.isEmpty()) {
        std::copy(ordner.begin(), ordner.end(), p);
        p += ordner.size();
        *p++ = u'\\';
    }
    std::copy(name.begin(), name.end(), p);

    const QStringView datum = felder[8];
    // Drops the seconds: "hh:mm:ss" becomes "hh:mm"; a field shorter than three characters gives
    // an empty time.
    const QStringView zeit = felder[9].left(std::max<qsizetype>(0, felder[9].size() - 3));
    // When the previous entry has the same date and time, its string is assigned, so consecutive
    // members share one implicitly shared QString instead of allocating each.
    if (vorher && vorher->when.size() == datum.size() + 1 + zeit.size() &&
        QStringView(vorher->when).startsWith(datum) && QStringView(vorher->when).endsWith(zeit)) {
        eintrag.when = vorher->when;
    } else {
        eintrag.when = QString(datum.size() + 1 + zeit.size(), Qt::Uninitialized);
        QChar* w = eintrag.when.data();
        w = std::copy(datum.begin(), datum.end(), w);
        *w++ = u' ';
        std::copy(zeit.begin(), zeit.end(), w);
    }
    // The same sharing for attributes; the text is built either way and kept only when it differs.
    QString attribute = ArchivAttributText(ArchivAttributNummer(felder[10].toLongLong()));
    if (vorher && vorher->attributes == attribute)
        eintrag.attributes = vorher->attributes;
    else
        eintrag.attributes = std::move(attribute);
    // A non-numeric size reads as 0, as toLongLong returns 0 on failure.
    eintrag.size = felder[5].toLongLong();
    eintrag.packedSize = felder[6].toLongLong();
    // Cleared otherwise, so no ratio held by eintrag before survives.
    if (mitVerhaeltnis)
        eintrag.ratio = felder[7].toString() + QLatin1String(" %");
    else
        eintrag.ratio.clear();
    return true;
}
