/*
 * Reads and changes file types held in two layers: the store's keys under HKEY_CLASSES_ROOT and
 * the shared MIME database. VerknuepfungenLesen merges both into one list with one entry per
 * description, reading the store first so that an extension the store names is never taken again
 * from the system. Creating, changing and removing a type first write or delete the store's keys.
 * Ausgeben then hands the result to the desktop: it registers a MIME type for extensions the
 * database does not know, writes a desktop entry whose command DesktopBefehl converts from the
 * store's command line, and makes it each type's default.
 */
#include "tools/datei_verknuepfungen.h"

#include "common/registry.h"
#include "common/registryfunktionen.h"
#include "platform/datei_oeffnen.h"
#include "platform/mime_export.h"
#include "platform/pfade.h"

#include <QFileIconProvider>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>

namespace {

// The name "x.<ext>" is matched by extension only, so no file content is read. An unknown
// extension yields the database's default type, which SystemKennt tests with isDefault.
QMimeType TypFuerEndung(const QString& endung) {
    static const QMimeDatabase datenbank;
    return datenbank.mimeTypeForFile(QStringLiteral("x.") + endung.toLower(),
                                     QMimeDatabase::MatchExtension);
}

bool SystemKennt(const QString& endung) {
    return !TypFuerEndung(endung).isDefault();
}

Status Abgelehnt(const QString& text) {
    return Status::Fehlschlag(FehlerZugriffVerweigert, text);
}

// The class is the default value of the lower-case ".ext" key. Callers such as
// VerknuepfungEntfernen treat an empty result as "no class in the store".
QString Klasse(const QString& endung) {
    return RegStringLesen(HKEY_CLASSES_ROOT, QLatin1Char('.') + endung.toLower(), QString());
}

// The program's file name of a command line (the text after its last "\\" or "/").
QString ProgrammName(const QString& befehl) {
    // For "\"C:\\Tools\\ed.exe\" %1" the program is C:\Tools\ed.exe and the result is "ed.exe".
    // Without a separator, lastIndexOf gives -1, so mid(0) keeps the whole name.
    const QString programm = BefehlProgramm(befehl);
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    return programm.mid(programm.lastIndexOf(trenner) + 1);
}

// Hands the command to the desktop as the default of the type's MIME type(s), through the one
// desktop entry of the class.
Status Ausgeben(const QStringList& endungen, const QString& beschreibung, const QString& klasse,
                const QString& anwendung) {
    // Known extensions bring their existing MIME type, and the set merges extensions that share
    // one. All unknown extensions are registered together as one own type named after the
    // description.
    QStringList neu;
    QSet<QString> typen;
    for (const QString& e : endungen) {
        if (SystemKennt(e))
            typen.insert(TypFuerEndung(e).name());
        else
            neu.append(e);
    }
    if (!neu.isEmpty()) {
        const Status angemeldet = MimeTypAnmelden(beschreibung, neu);
        // A failed registration returns before any desktop entry is written.
        if (!angemeldet.ok())
            return angemeldet;
        typen.insert(EigenerMimeTyp(beschreibung));
    }
    const Ergebnis<QString> eintrag =
        TypAnwendungSchreiben(klasse, ProgrammName(anwendung), DesktopBefehl(anwendung));
    if (!eintrag.ok())
        return eintrag;
    // The first type whose default cannot be set ends the loop; the types set before it keep the
    // new default.
    for (const QString& typ : std::as_const(typen))
        if (!StandardAnwendungSetzen(typ, eintrag.wert, QString()))
            return Abgelehnt(QStringLiteral("Die Anwendung '") + anwendung +
                             QStringLiteral("' konnte dem Desktop nicht bekannt gemacht werden."));
    return Status::Erfolg();
}

bool BefehlSchreiben(const QString& klasse, const QString& anwendung, QString schluessel) {
    // With no command key given, the class's "shell\open\command" key is created. Otherwise the
    // given key, such as the one VerknuepfungBefehl found, is overwritten. Only the result of
    // writing the value is returned.
    if (schluessel.isEmpty()) {
        schluessel = klasse + QStringLiteral("\\shell\\open\\command");
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, schluessel);
    }
    return RegStringSchreiben(HKEY_CLASSES_ROOT, schluessel, QString(), anwendung);
}

} // namespace

QList<Verknuepfung> VerknuepfungenLesen() {
    QList<Verknuepfung> liste;
    QHash<QString, qsizetype> nachBeschreibung;
    QSet<QString> imSpeicher;
    // Groups by description: the first occurrence adds an entry and records its index. Later ones
    // add only an extension not yet listed, and give a class and icon to an entry that has none.
    // mimeTyp stays that of the first extension.
    const auto aufnehmen = [&](const QString& beschreibung, const QString& endung,
                               const QString& klasse, const QString& mime, const QString& symbol) {
        const auto gefunden = nachBeschreibung.constFind(beschreibung);
        if (gefunden == nachBeschreibung.cend()) {
            nachBeschreibung.insert(beschreibung, liste.size());
            liste.append({beschreibung, {endung}, klasse, mime, symbol});
            return;
        }
        Verknuepfung& typ = liste[*gefunden];
        if (!typ.endungen.contains(endung))
            typ.endungen.append(endung);
        if (typ.klasse.isEmpty() && !klasse.isEmpty()) {
            typ.klasse = klasse;
            typ.symbolQuelle = symbol;
        }
    };
    // The store first: its extensions are its own.
    QStringList schluessel;
    int anzahl = 0;
    // Only keys named "." plus at least one character, pointing to a class that has a description,
    // are taken. ".txt" becomes "TXT", and imSpeicher records it so the MIME pass skips it.
    UnterSchluesselLesen(HKEY_CLASSES_ROOT, QString(), schluessel, anzahl);
    for (int i = 0; i < anzahl; ++i) {
        const QString& name = schluessel.at(i);
        if (!name.startsWith(u'.') || name.size() < 2)
            continue;
        const QString klasse = RegStringLesen(HKEY_CLASSES_ROOT, name, QString());
        if (klasse.isEmpty())
            continue;
        const QString beschreibung = RegStringLesen(HKEY_CLASSES_ROOT, klasse, QString());
        if (beschreibung.isEmpty())
            continue;
        const QString endung = name.mid(1).toUpper();
        imSpeicher.insert(endung);
        aufnehmen(
            beschreibung, endung, klasse, TypFuerEndung(endung).name(),
            RegStringLesen(HKEY_CLASSES_ROOT, klasse + QStringLiteral("\\DefaultIcon"), QString()));
    }
    // Only plain globs such as "*.txt" count. "*.tar.gz" has a second dot and "README" has no
    // "*.", so neither matches. A system type whose comment equals a store description joins that
    // store entry.
    static const QRegularExpression einfach(QStringLiteral("^\\*\\.([A-Za-z0-9_+-]+)$"));
    const QMimeDatabase datenbank;
    for (const QMimeType& typ : datenbank.allMimeTypes()) {
        if (typ.comment().isEmpty())
            continue;
        for (const QString& muster : typ.globPatterns()) {
            const QRegularExpressionMatch treffer = einfach.match(muster);
            if (!treffer.hasMatch())
                continue;
            const QString endung = treffer.captured(1).toUpper();
            if (!imSpeicher.contains(endung))
                aufnehmen(typ.comment(), endung, QString(), typ.name(), typ.iconName());
        }
    }
    // Descriptions are unique after grouping, so the unstable sort cannot reorder equal entries.
    std::sort(liste.begin(), liste.end(), [](const Verknuepfung& a, const Verknuepfung& b) {
        return QString::localeAwareCompare(a.beschreibung, b.beschreibung) < 0;
    });
    return liste;
}

QString EndungenText(const Verknuepfung& typ) {
    // Endings {DOC, DOT} give "DOT, DOC".
    QStringList umgekehrt(typ.endungen.rbegin(), typ.endungen.rend());
    return umgekehrt.join(QStringLiteral(", "));
}

TypBefehl VerknuepfungBefehl(const Verknuepfung& typ) {
    // The class is read again from the store for the first extension, so the store's current state
    // decides. The entry's own klasse is used only when it has no extensions.
    const QString klasse = typ.endungen.isEmpty() ? typ.klasse : Klasse(typ.endungen.first());
    if (!klasse.isEmpty()) {
        const QString shell = klasse + QStringLiteral("\\shell");
        // The shell key's default value names the default verb; without one, the first verb subkey
        // is taken.
        QString verb = RegStringLesen(HKEY_CLASSES_ROOT, shell, QString());
        if (verb.isEmpty()) {
            QStringList verben;
            int anzahl = 0;
            UnterSchluesselLesen(HKEY_CLASSES_ROOT, shell, verben, anzahl);
            verb = anzahl > 0 ? verben.first() : QString();
        }
        if (!verb.isEmpty()) {
            const QString schluessel = shell + u'\\' + verb + QStringLiteral("\\command");
            if (RegSchluesselExistiert(HKEY_CLASSES_ROOT, schluessel)) {
                const QString befehl = RegStringLesen(HKEY_CLASSES_ROOT, schluessel, QString());
                return {befehl, schluessel, ProgrammName(befehl)};
            }
        }
    }
    // Without a store command, a desktop application is named only when the first one listed is
    // marked as the default. Otherwise all three fields stay empty.
    const QList<AnwendungInfo> anwendungen = AnwendungenFuerTyp(typ.mimeTyp);
    if (!anwendungen.isEmpty() && anwendungen.first().standard)
        return {QString(), QString(), anwendungen.first().name};
    return {};
}

QString BefehlProgramm(const QString& befehl) {
    const QString text = befehl.trimmed();
    // "\"C:\\Prog Files\\a.exe\" %1" gives C:\Prog Files\a.exe, and an unclosed quote gives
    // everything after it. "notepad.exe %1" gives "notepad.exe".
    if (text.startsWith(u'"')) {
        const qsizetype ende = text.indexOf(u'"', 1);
        return ende < 0 ? text.mid(1) : text.mid(1, ende - 1);
    }
    return text.section(u' ', 0, 0);
}

QStringList EndungenBereinigen(const QString& text) {
    QStringList endungen;
    // " .txt, ..doc ,TXT," gives "txt", "doc": leading dots and blanks go, empty items go, and
    // "TXT" is a case-insensitive duplicate. The first spelling is kept unchanged.
    for (QString e : text.split(u',')) {
        e = e.trimmed();
        while (e.startsWith(u'.'))
            e.remove(0, 1);
        e.remove(u' ');
        if (!e.isEmpty() && !endungen.contains(e, Qt::CaseInsensitive))
            endungen.append(e);
    }
    return endungen;
}

QIcon VerknuepfungSymbol(const Verknuepfung& typ) {
    const QString quelle = typ.symbolQuelle;
    const QIcon allgemein = QIcon::fromTheme(QStringLiteral("text-x-generic"),
                                             QFileIconProvider().icon(QFileIconProvider::File));
    if (quelle.isEmpty() || quelle == u"%1" ||
        quelle.contains(QLatin1String("shell32.dll"), Qt::CaseInsensitive))
        return allgemein;
    // A system type's source is a theme icon name. When the theme lacks it, the MIME type's
    // generic icon is tried, then the generic file icon.
    if (typ.klasse.isEmpty()) {
        const QString gattung = QMimeDatabase().mimeTypeForName(typ.mimeTyp).genericIconName();
        return QIcon::fromTheme(quelle, QIcon::fromTheme(gattung, allgemein));
    }
    // A store source has the form "file,index". Only the file part is used, converted to a native
    // path, and the index is ignored.
    const QString datei = quelle.section(u',', 0, 0);
    const Ergebnis<QString> nativ = NativerPfad(datei);
    return nativ.ok() ? QIcon(nativ.wert) : allgemein;
}

QString DesktopBefehl(const QString& befehl) {
    const QString text = befehl.trimmed();
    const QString programm = BefehlProgramm(text);
    // For a quoted program, the two quotes are skipped as well. "\"C:\\A B\\e.exe\" \"%1\"" gives
    // program "C:\A B\e.exe" and rest " \"%1\"".
    QString rest =
        text.startsWith(u'"') ? text.mid(programm.size() + 2) : text.mid(programm.size());
    QString nativ = programm;
    // Only a program that looks like a Windows path, with a backslash or a drive colon at index 1,
    // is converted. A bare name such as "gedit" stays as it is.
    if (programm.contains(u'\\') || (programm.size() > 1 && programm.at(1) == u':')) {
        const Ergebnis<QString> pfad = NativerPfad(programm);
        if (pfad.ok())
            nativ = pfad.wert;
    }
    rest.replace(QLatin1String("%1"), QLatin1String("%f"))
        .replace(QLatin1String("%L"), QLatin1String("%f"));
    // The desktop quotes the file name itself; a file code inside quotes would reach the program
    // with the desktop's quotes as part of the name.
    static const QRegularExpression inAnfuehrung(QStringLiteral("\"(%[fFuU])\""));
    rest.replace(inAnfuehrung, QStringLiteral("\\1"));
    static const QRegularExpression dateiArgument(QStringLiteral("%[fFuU]"));
    // "gedit" has no file code, so it becomes "gedit %f".
    if (!rest.contains(dateiArgument))
        rest += QStringLiteral(" %f");
    // The native path is quoted again when it holds a blank, so the example above ends as the
    // quoted native path followed by " %f".
    if (nativ.contains(u' '))
        nativ = u'"' + nativ + u'"';
    return nativ + rest;
}

Status VerknuepfungAnlegen(const QStringList& endungen, const QString& anwendung,
                           const QString& beschreibung) {
    // The description becomes the class key's name, so a backslash would make it a nested key.
    if (beschreibung.contains(u'\\'))
        return Abgelehnt(QStringLiteral("Eine Beschreibung darf keinen umgekehrten Schrägstrich "
                                        "enthalten."));
    if (RegSchluesselExistiert(HKEY_CLASSES_ROOT, beschreibung))
        return Abgelehnt(QStringLiteral("Es existiert bereits eine Verknüpfung mit dieser "
                                        "Beschreibung."));
    const QString symbol = beschreibung + QStringLiteral("\\DefaultIcon");
    // The chain stops at its first failing step. The extension loop below still runs and only
    // folds its results into ok. Its icon "shell32.dll,0" is shown by VerknuepfungSymbol as the
    // generic file icon.
    bool ok =
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, symbol) &&
        RegStringSchreiben(HKEY_CLASSES_ROOT, beschreibung, QString(), beschreibung) &&
        RegStringSchreiben(HKEY_CLASSES_ROOT, symbol, QString(), QStringLiteral("shell32.dll,0")) &&
        BefehlSchreiben(beschreibung, anwendung, QString());
    for (const QString& e : endungen) {
        const QString schluessel = QLatin1Char('.') + e.toLower();
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, schluessel);
        ok = RegStringSchreiben(HKEY_CLASSES_ROOT, schluessel, QString(), beschreibung) && ok;
    }
    if (!ok) {
        // On any failure the class key is deleted.
        RegSchluesselLoeschen(HKEY_CLASSES_ROOT, beschreibung);
        return Abgelehnt(QStringLiteral("Die Verknüpfung konnte nicht gespeichert werden."));
    }
    return Ausgeben(endungen, beschreibung, beschreibung, anwendung);
}

Status VerknuepfungAendern(const Verknuepfung& typ, const QString& anwendung,
                           const QString& beschreibung) {
    QString klasse = typ.klasse;
    // The key of the existing command is reused, so the verb found there is overwritten rather
    // than a new "open" being added.
    QString befehlSchluessel = VerknuepfungBefehl(typ).schluessel;
    if (klasse.isEmpty()) {
        // The system's type becomes one of the store, named by its MIME type.
        klasse = typ.mimeTyp;
        befehlSchluessel.clear();
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, klasse);
        for (const QString& e : typ.endungen) {
            const QString schluessel = QLatin1Char('.') + e.toLower();
            RegSchluesselAnlegen(HKEY_CLASSES_ROOT, schluessel);
            RegStringSchreiben(HKEY_CLASSES_ROOT, schluessel, QString(), klasse);
        }
    }
    // Only the description and command writes decide success; the writes of the conversion above
    // are not checked.
    if (!RegStringSchreiben(HKEY_CLASSES_ROOT, klasse, QString(), beschreibung) ||
        !BefehlSchreiben(klasse, anwendung, befehlSchluessel))
        return Abgelehnt(QStringLiteral("Die Verknüpfung konnte nicht gespeichert werden."));
    return Ausgeben(typ.endungen, beschreibung, klasse, anwendung);
}

Status VerknuepfungEntfernen(const Verknuepfung& typ) {
    if (typ.klasse.isEmpty())
        return Abgelehnt(QStringLiteral("Dieser Dateityp gehört zum System und kann nicht entfernt "
                                        "werden."));
    QSet<QString> typen;
    for (const QString& e : typ.endungen) {
        const QString schluessel = QLatin1Char('.') + e.toLower();
        // Extensions without a store class came from a system type of the same description; they
        // are left to the system.
        if (Klasse(e).isEmpty())
            continue; // the system's extension of the same description
        typen.insert(SystemKennt(e) ? TypFuerEndung(e).name() : EigenerMimeTyp(typ.beschreibung));
        RegSchluesselLoeschen(HKEY_CLASSES_ROOT, schluessel);
    }
    RegSchluesselLoeschen(HKEY_CLASSES_ROOT, typ.klasse);
    TypAnwendungEntfernen(typ.klasse);
    // The own type named after the class is also unregistered. For a type made by
    // VerknuepfungAnlegen, class and description are the same name.
    typen.insert(EigenerMimeTyp(typ.klasse));
    for (const QString& mime : std::as_const(typen)) {
        // The first failing unregistration returns; the types after it stay registered.
        const Status abgemeldet = MimeTypAbmelden(mime);
        if (!abgemeldet.ok())
            return abgemeldet;
    }
    return Status::Erfolg();
}
