/*
 * Turns English messages of outside programs (network mounts, ARJ, lsar/unar, 7-Zip, RAR,
 * Info-ZIP, jlha) into German. A message is tried whole first, then line by line. Each text is
 * looked up as a system error string before it is matched against an ordered table of anchored
 * patterns, compiled once, where the first match wins and a captured outside reason is translated
 * recursively. FremdeMeldungMitDetail joins a caller's lead-in, the German text and the untouched
 * original.
 */
#include "platform/fremde_meldung.h"

#include "platform/fehler.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace {

// One known outside message: its pattern (the whole line or text), the German text with %1, %2
// for the captured parts, and the captured part that is itself an outside reason (a system
// error text), said in German after a colon; 0: none.
struct Regel {
    // The pattern is wrapped with anchoredPattern, so it must cover the whole trimmed text, not
    // just part of it.
    const char* muster;
    const char* text;
    // Example: "Error (2): No such file or directory" matches the ARJ rule with grund 1, and the
    // capture is translated as a system text, giving "Systemfehler: Datei nicht gefunden".
    int grund = 0;
};

// clang-format off
const Regel Regeln[] = {
    // The network file system: connecting a share, its login questions.
    {"Failed to mount Windows share: (.+)", "Die Windows-Freigabe konnte nicht verbunden werden", 1},
    {"Failed to retrieve share list from server: (.+)",
     "Die Liste der Freigaben des Servers konnte nicht gelesen werden", 1},
    {"Automount failed: (.+)", "Das Verbinden ist fehlgeschlagen", 1},
    {"Authentication Required\\nEnter user and password for share “(.+)” on “(.+)”:",
     "Anmeldung erforderlich\nBenutzername und Kennwort für die Freigabe „%1“ auf „%2“:"},
    {"Authentication Required\\nEnter password for share “(.+)” on “(.+)”:",
     "Anmeldung erforderlich\nKennwort für die Freigabe „%1“ auf „%2“:"},
    {"Authentication Required\\nEnter user and password for “(.+)”:",
     "Anmeldung erforderlich\nBenutzername und Kennwort für „%1“:"},
    {"Authentication Required\\nEnter password for “(.+)” on “(.+)”:",
     "Anmeldung erforderlich\nKennwort für „%1“ auf „%2“:"},
    {"Authentication Required\\nEnter password for “(.+)”:",
     "Anmeldung erforderlich\nKennwort für „%1“:"},
    {"Authentication Required\\nEnter proxy password:",
     "Anmeldung erforderlich\nKennwort für den Proxy:"},
    {"Authentication Required", "Anmeldung erforderlich"},
    {"Password required for share (.+) on (.+)",
     "Für die Freigabe „%1“ auf „%2“ ist ein Kennwort nötig"},
    {"Password required for (.+)", "Für „%1“ ist ein Kennwort nötig"},
    {"Invalid credentials for (.+)", "Benutzername oder Kennwort für „%1“ sind falsch"},
    {"Login dialog cancelled", "Die Anmeldung wurde abgebrochen"},
    {"Connection refused by server", "Der Server hat die Verbindung abgelehnt"},
    {"Connection failed", "Die Verbindung ist fehlgeschlagen"},
    {"Connection unexpectedly went down", "Die Verbindung ist unerwartet abgebrochen"},
    {"Host closed connection", "Der Server hat die Verbindung getrennt"},
    {"Hostname not known", "Der Rechnername ist unbekannt"},
    {"Host key verification failed", "Der Schlüssel des Servers konnte nicht bestätigt werden"},
    {"Location is already mounted", "Die Freigabe ist schon verbunden"},
    {"Location is not mountable", "Diese Adresse kann nicht verbunden werden"},
    {"The specified location is not mounted", "Die angegebene Freigabe ist nicht verbunden"},
    {"Timeout was reached", "Zeitüberschreitung"},
    // ARJ.
    {"(.+) is not an ARJ archive", "'%1' ist kein ARJ-Archiv"},
    {"Header CRC error!", "Prüfsummenfehler im Kopf des Archivs"},
    {"Can't read file or unexpected end of file",
     "Die Datei kann nicht gelesen werden oder endet zu früh"},
    {"Can't find (.+)", "'%1' wurde nicht gefunden"},
    {"Found\\s+(\\d+) error\\(s\\)!", "%1 Fehler gefunden"},
    {"Error \\(\\d+\\): (.+)", "Systemfehler", 1},
    // lsar and unar.
    {"(.+): Couldn't recognize the archive format\\.", "Das Archivformat von '%1' ist unbekannt"},
    {"(.+): Couldn't open archive\\. \\((.+)\\)", "Das Archiv '%1' kann nicht geöffnet werden"},
    {"Archive parsing failed! \\((.+)\\)", "Das Archiv ist beschädigt und kann nicht gelesen werden"},
    {"(.+)\\.\\.\\. Checksum failed!", "'%1': Prüfsummenfehler"},
    {"(.+)\\.\\.\\. Unsupported!", "'%1': Die Packmethode wird nicht unterstützt"},
    {"(.+)\\.\\.\\. Failed! \\((.+)\\)", "'%1' konnte nicht entpackt werden"},
    {"(\\d+) passed, (\\d+) failed\\.", "%1 fehlerfrei, %2 fehlerhaft"},
    // 7-Zip and RAR.
    {"Open ERROR: Cannot open the file as \\[(.+)\\] archive", "Die Datei ist kein %1-Archiv"},
    {"Is not archive", "Die Datei ist kein Archiv"},
    {"ERROR: Data Error : (.+)", "'%1': Datenfehler"},
    {"ERROR: CRC Failed : (.+)", "'%1': Prüfsummenfehler (CRC)"},
    {"ERROR: Wrong password : (.+)", "'%1': Falsches Kennwort"},
    {"Headers Error", "Fehler im Kopf des Archivs"},
    {"Unexpected end of archive", "Das Archiv endet zu früh"},
    {"(.+) is not RAR archive", "'%1' ist kein RAR-Archiv"},
    {"(.+) - checksum error", "'%1': Prüfsummenfehler"},
    {"The specified password is incorrect\\.", "Das Kennwort ist falsch"},
    // Info-ZIP.
    {"zip error: Nothing to do!.*", "Es gibt nichts zu packen"},
    {"zip I/O error: (.+)", "Ein- oder Ausgabefehler", 1},
    {"zip error: Output file write failure.*", "Die Archivdatei konnte nicht geschrieben werden"},
    // jlha (Java).
    {"SEVERE: .*FileNotFoundException: (.+) \\((.+)\\)", "'%1'", 2},
    // Every packer's damaged data.
    {".*\\bCRC error\\b.*", "Prüfsummenfehler (CRC)"},
    {"Can't open (.+)", "'%1' kann nicht geöffnet werden"},
    {"Cannot open (.+)", "'%1' kann nicht geöffnet werden"},
};
// clang-format on

struct GepruefteRegel {
    QRegularExpression muster;
    QString text;
    int grund;
};

const QList<GepruefteRegel>& Liste() {
    // Built on the first call and kept; each pattern is compiled only once.
    static const QList<GepruefteRegel> liste = [] {
        QList<GepruefteRegel> l;
        for (const Regel& r : Regeln)
            l.append({QRegularExpression(
                          QRegularExpression::anchoredPattern(QString::fromUtf8(r.muster))),
                      QString::fromUtf8(r.text), r.grund});
        return l;
    }();
    return liste;
}

// The system's error texts ("Invalid argument") and their numbers.
int SystemFehlerNummer(const QString& text) {
    static const QHash<QString, int> nummern = [] {
        QHash<QString, int> n;
        // A reverse map from glibc's description text to errno for values 1 to 133. Numbers
        // without a text are skipped, and if two numbers share a text, the later insert wins.
        for (int e = 1; e < 134; ++e)
            if (const char* t = strerrordesc_np(e))
                n.insert(QString::fromUtf8(t), e);
        return n;
    }();
    // 0 means "not a system error text", which EinzelnDeutsch tests as false.
    return nummern.value(text, 0);
}

// Gives its own wording for a few errno values. All others fall back to the description of their
// program error number, e.g. ENOENT gives "Datei nicht gefunden".
QString SystemFehlerText(int e) {
    switch (e) {
    case EINVAL:
        return QStringLiteral("Ungültiges Argument");
    case ECONNREFUSED:
        return QStringLiteral("Die Verbindung wurde abgelehnt");
    case ETIMEDOUT:
        return QStringLiteral("Zeitüberschreitung der Verbindung");
    case ECONNRESET:
        return QStringLiteral("Die Gegenstelle hat die Verbindung getrennt");
    case EHOSTUNREACH:
    case EHOSTDOWN:
        return QStringLiteral("Der Rechner ist nicht erreichbar");
    case ENETUNREACH:
    case ENETDOWN:
        return QStringLiteral("Das Netzwerk ist nicht erreichbar");
    case EBUSY:
        return QStringLiteral("Wird gerade benutzt");
    case ENOMEM:
        return QStringLiteral("Nicht genügend Speicher");
    case ENOTEMPTY:
        return QStringLiteral("Der Ordner ist nicht leer");
    default:
        return FehlerBeschreibung(FehlerAusErrno(e));
    }
}

// "%1" ... "%9" replaced by the captured parts, in one pass.
QString Einsetzen(const QString& vorlage, const QRegularExpressionMatch& treffer) {
    QString text;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        const QChar c = vorlage.at(i);
        // Only one digit after % is read, and a lone % is copied as it is. Captured text is not
        // rescanned, and a group the pattern lacks inserts an empty string.
        if (c == u'%' && i + 1 < vorlage.size() && vorlage.at(i + 1).isDigit()) {
            text += treffer.captured(vorlage.at(++i).digitValue());
            continue;
        }
        text += c;
    }
    return text;
}

QString EinzelnDeutsch(const QString& aussen) {
    // Trimming keeps surrounding spaces and line ends from defeating the anchored patterns.
    const QString text = aussen.trimmed();
    if (text.isEmpty())
        return {};
    // A bare system text is recognised before the table, e.g. "Connection refused" gives "Die
    // Verbindung wurde abgelehnt".
    if (const int e = SystemFehlerNummer(text))
        return SystemFehlerText(e);
    // Order decides: the specific Authentication Required prompts precede the bare one, and the
    // catch-all CRC and "Can't open" rules come last, so a general rule never hides a specific
    // one.
    for (const GepruefteRegel& r : Liste()) {
        const QRegularExpressionMatch treffer = r.muster.match(text);
        if (!treffer.hasMatch())
            continue;
        QString deutsch = Einsetzen(r.text, treffer);
        if (r.grund > 0) {
            // If the reason is not recognised, the German head stands alone without it.
            const QString grund = EinzelnDeutsch(treffer.captured(r.grund));
            if (!grund.isEmpty())
                deutsch += QStringLiteral(": ") + grund;
        }
        return deutsch;
    }
    return {};
}

} // namespace

QString FremdeMeldungDeutsch(const QString& aussen) {
    // The whole text is tried first because some patterns span lines, such as the login prompts
    // that contain "\n".
    const QString ganz = EinzelnDeutsch(aussen);
    if (!ganz.isEmpty())
        return ganz;
    QStringList zeilen;
    for (const QString& zeile : aussen.split(u'\n')) {
        // Progress lines overwrite themselves with carriage returns: the last state counts.
        const QString deutsch = EinzelnDeutsch(zeile.section(u'\r', -1));
        // Unrecognised lines are dropped, and identical translations appear once, in the order
        // first seen.
        if (!deutsch.isEmpty() && !zeilen.contains(deutsch))
            zeilen.append(deutsch);
    }
    return zeilen.join(u'\n');
}

QString FremdeMeldungMitDetail(const QString& einleitung, const QString& aussen) {
    QString text = einleitung.trimmed();
    // Trailing colons and dots are removed so the joiner below adds exactly one, e.g. "Entpacken
    // fehlgeschlagen:" becomes "Entpacken fehlgeschlagen:\n" followed by the German detail.
    while (text.endsWith(u':') || text.endsWith(u'.'))
        text.chop(1);
    const QString original = aussen.trimmed();
    const QString deutsch = FremdeMeldungDeutsch(original);
    if (!deutsch.isEmpty())
        text = text.isEmpty() ? deutsch : text + QStringLiteral(":\n") + deutsch;
    else if (!text.isEmpty())
        text += u'.';
    // The original is appended whenever it is not empty, translated or not. With an empty lead-in
    // and no translation, the text begins directly with "Meldung im Original:".
    if (!original.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                QStringLiteral("Meldung im Original:\n") + original;
    return text;
}
