/*
 * Classifies a typed command line in a fixed order: a bare drive, then the "cd.." and "cd\" forms,
 * then "cd <folder>", else the whole trimmed text. KommandoZiel turns the folder of a "cd" into a
 * path from the pane's folder.
 */
#include "shell/kommando_regel.h"

#include "platform/pfade.h"

#include <QRegularExpression>

Kommando KommandoErkennen(const QString& text) {
    const QString t = text.trimmed();
    // Example: "D:\" matches with capture "D" and gives "d:"; "d:\x" does not match and falls
    // through.
    static const QRegularExpression laufwerk(QStringLiteral("^([a-zA-Z]):\\\\?$"));
    if (const QRegularExpressionMatch m = laufwerk.match(t); m.hasMatch())
        return {KommandoArt::Laufwerk, m.captured(1).toLower() + u':'};
    const QString klein = t.toLower();
    if (klein == u"cd.." || klein == u"cd ..")
        return {KommandoArt::Hoch, {}};
    if (klein == u"cd\\" || klein == u"cd \\")
        return {KommandoArt::Wurzel, {}};
    // The folder is taken from t, not from klein, so "cd Texte" gives "Texte" with its case kept;
    // "cd ..\x" reaches here and gives "..\x".
    if (klein.startsWith(u"cd ") && t.size() > 3) {
        const QString ordner = t.mid(3).trimmed();
        if (!ordner.isEmpty())
            return {KommandoArt::Wechseln, ordner};
    }
    return {KommandoArt::Sonstiges, t};
}

QString KommandoZiel(const QString& ort, const QString& ordner) {
    // Absolute paths pass through untouched; otherwise leading backslashes are dropped. Example:
    // ort "c:\daten" and ordner "\texte" give PfadMitBackslash("c:\daten") followed by "texte",
    // below ort and not at the drive's root.
    if (ordner.startsWith(u'/') || IstWindowsPfad(ordner))
        return ordner;
    QString rest = ordner;
    while (rest.startsWith(u'\\'))
        rest.remove(0, 1);
    return PfadMitBackslash(ort) + rest;
}
