/*
 * Starts external programs in one of two ways. ProzessStarten first turns the program into a
 * native executable path with ProgrammFinden, then hands it to Starten; a failure there comes back
 * as a status, with nothing started. BefehlszeileStarten skips that lookup and hands /bin/sh the
 * typed line. Starten maps the working folder, then either detaches the program through
 * AbgeloestStarten or runs it attached to our standard channels through NamenExaktUebergeben and
 * waits for its end.
 */
#include "platform/prozess.h"

#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/prozess_namen.h"

#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's native path, or the failure why it cannot run.
Ergebnis<QString> ProgrammFinden(const QString& programm) {
    if (programm.isEmpty())
        return Status::Fehlschlag(FehlerDateiNichtGefunden);
    QString pfad = programm;
    // A drive letter or any '/' makes the text a path for NativerPfad ("c:\tools\x", "./x"); only
    // a bare name is searched on PATH.
    if (IstWindowsPfad(programm) || programm.contains(QLatin1Char('/'))) {
        const Ergebnis<QString> nativ = NativerPfad(programm);
        if (!nativ.ok())
            return nativ;
        pfad = nativ.wert;
    } else {
        pfad = QStandardPaths::findExecutable(programm);
        if (pfad.isEmpty())
            return Status::Fehlschlag(
                FehlerDateiNichtGefunden,
                QStringLiteral("Das Programm \"%1\" wurde nicht gefunden.").arg(programm));
    }
    // NativerPfad does not require the path to exist, so existence is checked here.
    struct stat st;
    if (!NativStat(pfad, st))
        return Status::Fehlschlag(
            FehlerDateiNichtGefunden,
            QStringLiteral("Das Programm \"%1\" wurde nicht gefunden.").arg(programm));
    // A folder usually carries the search bit, which access(X_OK) would accept, so folders are
    // refused first.
    if (S_ISDIR(st.st_mode) || ::access(NativBytes(pfad).constData(), X_OK) != 0)
        return Status::Fehlschlag(
            FehlerZugriffVerweigert,
            QStringLiteral("\"%1\" ist kein ausführbares Programm.").arg(programm));
    return pfad;
}

ProzessErgebnis Starten(const QString& nativesProgramm, const QStringList& argumente, bool warten,
                        const QString& arbeitsordner) {
    ProzessErgebnis e;
    QString ordner;
    if (!arbeitsordner.isEmpty()) {
        const Ergebnis<QString> nativ = NativerPfad(arbeitsordner);
        // A mapping failure passes on its own error; a mapped path that is no folder gives
        // FehlerPfadNichtGefunden.
        if (!nativ.ok() || !IstNativerOrdner(nativ.wert)) {
            e.fehler = nativ.ok() ? FehlerPfadNichtGefunden : nativ.fehler;
            return e;
        }
        ordner = nativ.wert;
    }
    QProcess prozess;
    prozess.setProgram(nativesProgramm);
    prozess.setArguments(argumente);
    if (!ordner.isEmpty())
        prozess.setWorkingDirectory(ordner);
    if (!warten) {
        // Detached: the program outlives us and keeps our standard channels.
        qint64 pid = 0;
        if (!AbgeloestStarten(prozess, &pid)) {
            e.fehler = FehlerPfadDateiZugriff;
            e.meldung = QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden.")
                            .arg(nativesProgramm);
            return e;
        }
        e.gestartet = true;
        e.pid = pid;
        return e;
    }
    prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    prozess.setInputChannelMode(QProcess::ForwardedInputChannel);
    // Called only after program, arguments and folder are set, because the byte form of the call
    // is taken from them at this point.
    NamenExaktUebergeben(prozess);
    prozess.start();
    // A timeout of -1 waits without limit, here and for the end below.
    if (!prozess.waitForStarted(-1)) {
        e.fehler = FehlerPfadDateiZugriff;
        e.meldung = QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden.")
                        .arg(nativesProgramm);
        return e;
    }
    e.gestartet = true;
    e.pid = prozess.processId();
    prozess.waitForFinished(-1);
    e.normalBeendet = prozess.exitStatus() == QProcess::NormalExit;
    // A program killed by a signal reports -1, since its exit code means nothing.
    e.exitCode = e.normalBeendet ? prozess.exitCode() : -1;
    return e;
}

} // namespace

ProzessErgebnis ProzessStarten(const QString& programm, const QStringList& argumente,
                               int erstellungsFlags, bool warten, const QString& arbeitsordner) {
    Q_UNUSED(erstellungsFlags);
    const Ergebnis<QString> pfad = ProgrammFinden(programm);
    if (!pfad.ok()) {
        ProzessErgebnis e;
        // Only the Status part of the failure is copied, so gestartet stays false and pid stays 0.
        static_cast<Status&>(e) = pfad;
        return e;
    }
    return Starten(pfad.wert, argumente, warten, arbeitsordner);
}

ProzessErgebnis BefehlszeileStarten(const QString& befehlszeile, bool warten,
                                    const QString& arbeitsordner) {
    return Starten(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), befehlszeile}, warten,
                   arbeitsordner);
}
