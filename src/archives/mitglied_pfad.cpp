/*
 * Converts stored member paths to the shown form and checks paths and link targets before
 * extraction; a path with a leading separator, a drive letter or a ".." component is refused.
 * Names found inside files are cut down to a bare file name.
 */
#include "archives/mitglied_pfad.h"

#include "platform/pfad_teile.h"

#include "archives/zip_zeile.h"

namespace {

bool istTrenner(QChar c) {
    return c == u'/' || c == u'\\';
}

bool hatLaufwerk(const QString& pfad) {
    // Only a letter followed by ":" counts, as in "c:x"; "1:x" does not.
    return pfad.size() >= 2 && pfad[1] == u':' && pfad[0].isLetter();
}

} // namespace

QString MitgliedAnzeigePfad(const QString& gespeichert) {
    QString p = gespeichert;
    for (QChar& c : p) {
        if (c == u'/')
            c = u'\\';
        else if (c == u'|')
            c = QChar(StrichImNamen);
    }
    return p;
}

QString MitgliedGezeigterPfad(const QString& gespeichert) {
    qsizetype i = 0;
    // Example: "//a/b" gives "a\b".
    while (i < gespeichert.size() && (gespeichert[i] == u'/' || gespeichert[i] == u'\\'))
        ++i;
    return MitgliedAnzeigePfad(i ? gespeichert.mid(i) : gespeichert);
}

MitgliedPfad MitgliedPfadPruefen(const QString& pfad) {
    MitgliedPfad ergebnis;
    if (pfad.isEmpty() || istTrenner(pfad[0]) || hatLaufwerk(pfad))
        return ergebnis;
    qsizetype anfang = 0;
    // The loop runs one place past the end, so the last component is handled even without a
    // separator after it.
    for (qsizetype i = 0; i <= pfad.size(); ++i) {
        if (i < pfad.size() && !istTrenner(pfad[i]))
            continue;
        const QString teil = pfad.mid(anfang, i - anfang);
        anfang = i + 1;
        // Example: "a//./b" gives the components a and b.
        if (teil.isEmpty() || teil == u".")
            continue;
        if (teil == u"..")
            return ergebnis;
        ergebnis.teile.append(teil);
    }
    ergebnis.ok = !ergebnis.teile.isEmpty();
    return ergebnis;
}

bool VerknuepfungsZielSicher(const QString& ziel) {
    if (ziel.isEmpty() || istTrenner(ziel[0]) || hatLaufwerk(ziel))
        return false;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= ziel.size(); ++i) {
        if (i < ziel.size() && !istTrenner(ziel[i]))
            continue;
        // Unlike MitgliedPfadPruefen, "." and empty components pass here, and the target is only
        // checked, not split.
        if (QStringView(ziel).mid(anfang, i - anfang) == u"..")
            return false;
        anfang = i + 1;
    }
    return true;
}

QString ReinerDateiName(const QString& name) {
    QString n = name.trimmed();
    n = NameTeil(n, true);
    // A drive letter that stands after the last separator, as in "c:name", is cut off.
    if (hatLaufwerk(n))
        n = n.mid(2);
    n = n.trimmed();
    n.remove(QChar(0));
    // These names would stand for the folder itself or for its parent.
    if (n == u"." || n == u"..")
        return {};
    return n;
}

QString MeldungPfadVerlaesstZiel(const QString& mitglied) {
    return QStringLiteral("Die Datei '") + mitglied +
           QStringLiteral("' wurde nicht entpackt: ihr Pfad führt aus dem Zielordner heraus.");
}

QString MeldungVerknuepfungVerlaesstZiel(const QString& mitglied) {
    return QStringLiteral("Die Verknüpfung '") + mitglied +
           QStringLiteral("' wurde nicht entpackt: sie führt aus dem Zielordner heraus.");
}
