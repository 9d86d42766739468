/*
 * Builds and parses the media command strings: MedienOeffnenBefehl makes an open command straight
 * from a path, while MedienBefehlLesen splits a text into verb, alias and lower-cased argument
 * words and hands open commands to oeffnenLesen, which finds the path by quotes or by the last "
 * alias ". Both share the blank-and-tab separator from trenner.
 */
#include "platform/medien_befehl.h"

#include <QRegularExpression>

MedienBefehl MedienOeffnenBefehl(const QString& pfad, const QString& alias) {
    MedienBefehl befehl;
    befehl.verb = QStringLiteral("open");
    befehl.pfad = pfad;
    befehl.alias = alias;
    return befehl;
}

namespace {

const QRegularExpression& trenner() {
    // Function-local static: the expression is built once and shared by every call.
    static const QRegularExpression ausdruck(QStringLiteral("[ \\t]+"));
    return ausdruck;
}

// "open <path> alias <name>": the path is the quoted text or everything up to the last
// " alias ", so a path that holds the word itself still ends at the right place.
std::optional<MedienBefehl> oeffnenLesen(const QString& rest) {
    QString pfad;
    QString danach;
    if (rest.startsWith(QLatin1Char('"'))) {
        // The path ends at the next quote; there is no escape for a quote inside it.
        const qsizetype ende = rest.indexOf(QLatin1Char('"'), 1);
        if (ende < 0)
            return std::nullopt;
        pfad = rest.mid(1, ende - 1);
        danach = rest.mid(ende + 1).trimmed();
        if (!danach.startsWith(QLatin1String("alias"), Qt::CaseInsensitive))
            return std::nullopt;
        danach = danach.mid(5);
        // A blank or tab must follow "alias", so "aliasx" is rejected.
        if (danach.isEmpty() || (danach[0] != QLatin1Char(' ') && danach[0] != QLatin1Char('\t')))
            return std::nullopt;
    } else {
        static const QRegularExpression aliasWort(QStringLiteral("[ \\t]+alias[ \\t]+"),
                                                  QRegularExpression::CaseInsensitiveOption);
        qsizetype stelle = -1;
        qsizetype laenge = 0;
        auto treffer = aliasWort.globalMatch(rest);
        // Only the last match is kept: "my alias a.wav alias x" gives path "my alias a.wav" and
        // alias "x".
        while (treffer.hasNext()) {
            const auto t = treffer.next();
            stelle = t.capturedStart();
            laenge = t.capturedLength();
        }
        if (stelle < 0)
            return std::nullopt;
        pfad = rest.left(stelle);
        danach = rest.mid(stelle + laenge);
    }
    const QStringList woerter = danach.split(trenner(), Qt::SkipEmptyParts);
    // Exactly one word must follow "alias"; a trailing extra word rejects the whole command.
    if (pfad.isEmpty() || woerter.size() != 1)
        return std::nullopt;
    return MedienOeffnenBefehl(pfad, woerter.first());
}

} // namespace

std::optional<MedienBefehl> MedienBefehlLesen(const QString& text) {
    const QString getrimmt = text.trimmed();
    // A text without any blank is a verb with no alias, which gives nothing.
    const qsizetype ende = getrimmt.indexOf(trenner());
    if (ende < 0)
        return std::nullopt;
    const QString verb = getrimmt.left(ende).toLower();
    const QString rest = getrimmt.mid(ende).trimmed();
    if (verb == QLatin1String("open"))
        return oeffnenLesen(rest);
    QStringList woerter = rest.split(trenner(), Qt::SkipEmptyParts);
    if (woerter.isEmpty())
        return std::nullopt;
    MedienBefehl befehl;
    befehl.verb = verb;
    // The alias keeps its case; only the words after it are lower-cased.
    befehl.alias = woerter.takeFirst();
    for (const QString& wort : woerter)
        befehl.argumente.append(wort.toLower());
    return befehl;
}
