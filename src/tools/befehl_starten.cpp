/*
 * Decides how a typed command line is started. A line that as a whole names an existing file or
 * folder goes to DateiBenutzen with the verb "open"; otherwise its first word is checked against a
 * list of shell words, PATH and the working folder, and only a line that passes is handed whole to
 * BefehlszeileStarten. ErstesWort gives an empty word for a first word with shell special
 * characters, and such a line counts as found, leaving the verdict to the shell.
 */
#include "tools/befehl_starten.h"

#include "oberflaeche/meldung.h"
#include "platform/fehler.h"
#include "platform/pfade.h"
#include "platform/prozess.h"
#include "tools/datei_benutzen.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Words the shell knows itself; a command line beginning with one is never "not found".
bool IstShellWort(const QString& wort) {
    // Built once on the first call; contains is an exact, case-sensitive match of the whole word.
    static const QStringList woerter = {
        QStringLiteral("."),     QStringLiteral("export"), QStringLiteral("set"),
        QStringLiteral("unset"), QStringLiteral("exec"),   QStringLiteral("eval"),
        QStringLiteral("exit"),  QStringLiteral("umask"),  QStringLiteral("ulimit"),
        QStringLiteral("alias"), QStringLiteral("trap"),   QStringLiteral("read"),
        QStringLiteral("wait"),  QStringLiteral("if"),     QStringLiteral("for"),
        QStringLiteral("while"), QStringLiteral("case"),   QStringLiteral("{"),
        QStringLiteral("(")};
    return woerter.contains(wort);
}

// The native path a typed line names as a whole, when that exists.
QString VorhandenerPfad(const QString& zeile) {
    // The whole line, spaces included, is tried as one path before it is split into words, so a
    // path with a space in it opens instead of being read as a command with arguments.
    const Ergebnis<QString> nativ = NativerPfad(zeile);
    if (nativ.ok() && QFileInfo::exists(nativ.wert))
        return nativ.wert;
    return {};
}

} // namespace

QString ErstesWort(const QString& befehlszeile) {
    // SectionSkipEmpty skips leading and repeated spaces: "  ls -l" gives "ls".
    const QString wort = befehlszeile.section(u' ', 0, 0, QString::SectionSkipEmpty);
    static const QString sonderzeichen = QStringLiteral("=$`\"'|&;<>()*?[]~\\");
    // Any special character empties the result: "A=1 prog" gives "A=1", which holds '=', so the
    // result is empty and BefehlGefunden returns true.
    for (const QChar c : wort)
        if (sonderzeichen.contains(c))
            return {};
    return wort;
}

bool BefehlGefunden(const QString& befehlszeile, const QString& arbeitsordner) {
    const QString programm = ErstesWort(befehlszeile);
    // An empty word means the program cannot be told, so the line is not stopped here.
    if (programm.isEmpty() || IstShellWort(programm))
        return true;
    // findExecutable searches PATH; the second test resolves a relative name against
    // arbeitsordner, while an absolute name is kept as it is by absoluteFilePath.
    return !QStandardPaths::findExecutable(programm).isEmpty() ||
           QFileInfo(QDir(arbeitsordner).absoluteFilePath(programm)).isExecutable();
}

bool BefehlszeileAusfuehren(const QString& zeile, QWidget* besitzer, const QString& arbeitsordner) {
    const QString text = zeile.trimmed();
    if (text.isEmpty())
        return false;
    const QString pfad = VorhandenerPfad(text);
    if (!pfad.isEmpty()) {
        DateiNutzung nutzung;
        nutzung.datei = pfad;
        nutzung.verb = QStringLiteral("open");
        return DateiBenutzen(nutzung, besitzer);
    }
    // The same folder serves for finding a relative program and as the started process's working
    // folder.
    const QString ordner = arbeitsordner.isEmpty() ? QDir::homePath() : arbeitsordner;
    if (!BefehlGefunden(text, ordner)) {
        const QString wort = text.section(u' ', 0, 0, QString::SectionSkipEmpty);
        MeldungZeigen(QStringLiteral("Die Datei '") + wort +
                          QStringLiteral("' konnte nicht gefunden werden."),
                      QStringLiteral("Parvane - Datei nicht gefunden"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, besitzer);
        return false;
    }
    // The trimmed line is passed unchanged, so quoting, pipes and redirections are left to the
    // shell.
    const ProzessErgebnis lauf = BefehlszeileStarten(text, false, ordner);
    if (!lauf.ok()) {
        FehlerMelden(lauf.fehler, {}, besitzer);
        return false;
    }
    return true;
}
