/*
 * Splits Windows-style paths into a name and its folder at the last backslash, or optionally at
 * the last slash as well, and adds or strips the backslash of a drive root. Every function works
 * on the text alone and never touches the disk.
 */
#include "platform/pfad_teile.h"

#include <algorithm>

namespace {

// The result is -1 when the text holds no separator. NameTeil adds one to it, so position 0 makes
// the whole text the name.
qsizetype LetzterTrenner(const QString& pfad, bool auchSchraegstrich) {
    const qsizetype backslash = pfad.lastIndexOf(u'\\');
    return auchSchraegstrich ? std::max(backslash, pfad.lastIndexOf(u'/')) : backslash;
}

} // namespace

QString NameTeil(const QString& pfad, bool auchSchraegstrich) {
    return pfad.mid(LetzterTrenner(pfad, auchSchraegstrich) + 1);
}

QStringView NameTeil(QStringView pfad) {
    return pfad.mid(pfad.lastIndexOf(u'\\') + 1);
}

QString OrdnerTeil(const QString& pfad) {
    const qsizetype stelle = LetzterTrenner(pfad, false);
    return stelle < 0 ? QString() : pfad.left(stelle);
}

QStringView OrdnerTeil(QStringView pfad) {
    // The max with 0 turns "not found" into an empty view, just as the QString overload returns an
    // empty text.
    return pfad.left(std::max<qsizetype>(pfad.lastIndexOf(u'\\'), 0));
}

QString OrdnerSonstGanz(const QString& pfad) {
    return pfad.left(LetzterTrenner(pfad, false)); // left(-1) is the whole text
}

QString ElternOrdner(const QString& pfad) {
    return pfad.contains(u'\\') ? OrdnerMitWurzel(pfad) : pfad;
}

QString OrdnerMitWurzel(const QString& pfad) {
    return WurzelMitBackslash(OrdnerTeil(pfad));
}

QString WurzelMitBackslash(const QString& ordner) {
    if (ordner.size() == 2 && ordner.at(1) == u':')
        return ordner + u'\\';
    return ordner;
}

QString OrdnerAnzeigeName(const QString& ordner) {
    QString o = ordner;
    // Trailing backslashes are dropped, but never below three characters, so "c:\" keeps its own.
    // Example: "c:\texte\" becomes "c:\texte" and shows as "texte"; "d:" and "d:\" both show as
    // "D:\".
    while (o.size() > 3 && o.endsWith(u'\\'))
        o.chop(1);
    if (o.size() <= 3 && o.size() >= 2 && o.at(1) == u':')
        return o.left(1).toUpper() + QStringLiteral(":\\");
    return NameTeil(o);
}

QString LetzteKomponente(const QString& pfad) {
    QString p = pfad;
    while (p.size() > 3 && p.endsWith(u'\\'))
        p.chop(1);
    return NameTeil(p);
}
