/*
 * Lets a test kill a copy of itself at a chosen point: the parent reruns the program with the task
 * in an environment variable, the child prints the point and waits.
 */
#include "support/kind_prozess.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace {
const char* const AuftragVariable = "ORB_KIND_AUFTRAG";
}

bool KindAnStelleToeten(const QString& funktion, const QString& auftrag, const QByteArray& stelle,
                        QString& fehler) {
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(AuftragVariable), auftrag);
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {funktion});
    if (!kind.waitForStarted()) {
        fehler = kind.errorString();
        return false;
    }
    QByteArray ausgabe;
    // Stops at a line beginning with stelle, at the very start or right after a newline; each wait
    // for more output gets 60 s.
    while (!ausgabe.startsWith(stelle) && !ausgabe.contains("\n" + stelle)) {
        if (!kind.waitForReadyRead(60000)) {
            kind.kill();
            kind.waitForFinished();
            fehler = QString::fromLocal8Bit(ausgabe + kind.readAll());
            return false;
        }
        ausgabe += kind.readAll();
    }
    kind.kill();
    kind.waitForFinished();
    // True only when the kill ended the child, which shows as CrashExit.
    return kind.exitStatus() == QProcess::CrashExit;
}

QString KindAuftrag() {
    return qEnvironmentVariable(AuftragVariable);
}

void KindAnStelleWarten(const char* stelle) {
    std::printf("%s\n", stelle);
    // Flushes at once so that the parent sees the line although stdout goes to a pipe.
    std::fflush(stdout);
    for (;;)
        ::pause();
}
