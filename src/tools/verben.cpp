/*
 * Reads file types and verbs from the HKEY_CLASSES_ROOT store through the registry helpers, and
 * uses them to list and run the ways of opening a path. DateiTypImSpeicher maps a path to a type
 * key, which StandardVerb, VerbBefehlAusfuehren and VerbenLesen all build on. VerbenLesen then
 * adds the desktop applications for the MIME type and "Öffnen mit...". Desktop ids and "openwith"
 * are left to the caller, because VerbBefehlAusfuehren returns nothing for them.
 */
#include "tools/verben.h"

#include "common/registry.h"
#include "common/registry_konstanten.h"
#include "common/registryfunktionen.h"
#include "platform/native_datei.h"
#include "platform/prozess.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {

QString befehlDesVerbs(const QString& typ, const QString& verb) {
    // Example: type "txtfile" with verb "open" reads the default value of
    // "txtfile\shell\open\command"; a missing key gives the empty default.
    return RegStringLesen(HKEY_CLASSES_ROOT,
                          typ + QStringLiteral("\\shell\\") + verb + QStringLiteral("\\command"),
                          QString())
        .trimmed();
}

// One pass over the argument, so that a "%1" inside the inserted path stays as it is.
QString platzhalterEinsetzen(const QString& argument, const QString& pfad, bool& eingesetzt) {
    // Example: the argument "--datei=%1" with the path "/a/%1.txt" becomes "--datei=/a/%1.txt". A
    // "%" not followed by "1" or "L" is copied as it is. eingesetzt is only ever set here, never
    // cleared, so it tells whether any argument held a placeholder.
    QString ergebnis;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument.at(i) == u'%' && i + 1 < argument.size() &&
            (argument.at(i + 1) == u'1' || argument.at(i + 1) == u'L')) {
            ergebnis += pfad;
            eingesetzt = true;
            ++i;
        } else {
            ergebnis += argument.at(i);
        }
    }
    return ergebnis;
}

} // namespace

QString DateiTypImSpeicher(const QString& nativerPfad) {
    if (IstNativerOrdner(nativerPfad))
        return QStringLiteral("Directory");
    // The extension comes from the last path segment only, so "a.b/Datei" has no extension and
    // therefore no type. The lookup is lowercased, so ".TXT" reads the ".txt" key.
    const QString name = nativerPfad.mid(nativerPfad.lastIndexOf(u'/') + 1);
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt < 0)
        return {};
    return RegStringLesen(HKEY_CLASSES_ROOT, name.mid(punkt).toLower(), QString()).trimmed();
}

QString StandardVerb(const QString& nativerPfad) {
    const QString typ = DateiTypImSpeicher(nativerPfad);
    // The result is empty when there is no type, or when the type's "shell" key has no default
    // value.
    return typ.isEmpty()
               ? QString()
               : RegStringLesen(HKEY_CLASSES_ROOT, typ + QStringLiteral("\\shell"), QString())
                     .trimmed();
}

std::optional<OeffnenErgebnis> VerbBefehlAusfuehren(const QString& nativerPfad,
                                                    const QString& verb) {
    // Desktop ids and "openwith" are not verbs of the store. Returning nothing makes the caller
    // handle them another way.
    if (IstDesktopId(verb) || verb == u"openwith")
        return std::nullopt;
    const QString typ = DateiTypImSpeicher(nativerPfad);
    if (typ.isEmpty())
        return std::nullopt;
    const QString befehl = befehlDesVerbs(typ, verb.isEmpty() ? QStringLiteral("open") : verb);
    QStringList argumente = QProcess::splitCommand(befehl);
    if (argumente.isEmpty())
        return std::nullopt;
    // Existence is checked only after a command is found, so a path whose type has no command
    // gives nothing rather than DateiFehlt.
    if (!NativVorhanden(nativerPfad))
        return OeffnenErgebnis::DateiFehlt;
    bool eingesetzt = false;
    // Replacement starts at the second argument, so the program name is never rewritten.
    for (qsizetype i = 1; i < argumente.size(); ++i)
        argumente[i] = platzhalterEinsetzen(argumente.at(i), nativerPfad, eingesetzt);
    if (!eingesetzt)
        argumente.append(nativerPfad);
    const QString programm = argumente.takeFirst();
    const ProzessErgebnis lauf =
        ProzessStarten(programm, argumente, 32, false, QFileInfo(nativerPfad).absolutePath());
    return lauf.ok() ? OeffnenErgebnis::Ok : OeffnenErgebnis::NichtAusfuehrbar;
}

QList<VerbEintrag> VerbenLesen(const QString& nativerPfad, bool ordner) {
    QList<VerbEintrag> verben;
    QString gesehen; // "|caption|" of every caption taken, in small letters
    const auto aufnehmen = [&](const QString& text, const QString& verb) {
        // The bars keep one caption from matching inside another. Example: "|öffnen|" is not found
        // in "|öffnen mit...|".
        const QString schluessel = u'|' + text.toLower() + u'|';
        if (gesehen.contains(schluessel))
            return;
        gesehen += schluessel;
        verben.append({text, verb});
    };
    if (ordner)
        aufnehmen(QStringLiteral("Öffnen"), QStringLiteral("open"));

    const QString typ = ordner ? QStringLiteral("Directory") : DateiTypImSpeicher(nativerPfad);
    if (!typ.isEmpty()) {
        QStringList namen;
        int anzahl = 0;
        UnterSchluesselLesen(HKEY_CLASSES_ROOT, typ + QStringLiteral("\\shell"), namen, anzahl);
        for (int i = 0; i < anzahl; ++i) {
            const QString& v = namen.at(i);
            if (v.isEmpty())
                continue;
            QString text =
                RegStringLesen(HKEY_CLASSES_ROOT, typ + QStringLiteral("\\shell\\") + v, QString());
            if (text.isEmpty())
                text = v;
            const QString klein = text.toLower();
            // Captions are mapped only after the key's default value or its name has been chosen,
            // so a key "open" without a caption becomes "Öffnen".
            if (klein == u"open")
                text = QStringLiteral("Öffnen");
            else if (klein == u"print" || klein == u"printto")
                text = QStringLiteral("Drucken");
            else if (klein == u"find")
                text = QStringLiteral("Suchen...");
            aufnehmen(text, v);
        }
        // The verb "open" takes the first place (the two entries change places).
        const auto offen = std::find_if(verben.begin(), verben.end(), [](const VerbEintrag& e) {
            return e.verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
        });
        // Example: the verbs print, edit, open become open, edit, print.
        if (offen != verben.end() && offen != verben.begin())
            std::iter_swap(verben.begin(), offen);
    }

    for (const AnwendungInfo& app :
         AnwendungenFuerTyp(ordner ? QStringLiteral("inode/directory") : MimeTypVon(nativerPfad)))
        aufnehmen(app.standard ? QStringLiteral("Öffnen") : app.name,
                  app.standard ? QStringLiteral("open") : app.id);
    // "Öffnen mit..." is added last. It is dropped only if a store verb or an application already
    // used that caption.
    aufnehmen(QStringLiteral("Öffnen mit..."), QStringLiteral("openwith"));
    return verben;
}

bool IstDesktopId(const QString& verb) {
    return verb.endsWith(QLatin1String(".desktop"));
}
