#pragma once

// Runs an outside tool for a test's check (`arj t`, `unzip -l`, ...) with no input, at most a
// minute: its exit code (-1 when it crashed or hung) and what it printed.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

struct Werkzeug {
    int code = -1;
    QString ausgabe;
};

inline Werkzeug Laufen(const QString& programm, const QStringList& argumente,
                       bool mitFehlerausgabe = false) {
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programm, argumente);
    const bool fertig = p.waitForFinished(60000);
    QByteArray ausgabe = p.readAllStandardOutput();
    if (mitFehlerausgabe)
        ausgabe += p.readAllStandardError();
    return {fertig && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(ausgabe)};
}

inline bool WerkzeugDa(const QString& programm) {
    return !QStandardPaths::findExecutable(programm).isEmpty();
}

// For the tools scripts/packages.txt installs: a missing one is a broken install, so the test
// fails instead of skipping and passing unseen.
inline QString FehlendesWerkzeug(const QStringList& werkzeuge) {
    for (const QString& werkzeug : werkzeuge)
        if (!WerkzeugDa(werkzeug))
            return werkzeug + QStringLiteral(" fehlt, obwohl scripts/packages.txt es installiert");
    return {};
}
#define WERKZEUGE_NOETIG(...)                                                                      \
    do {                                                                                           \
        const QString fehlt = FehlendesWerkzeug({__VA_ARGS__});                                    \
        if (!fehlt.isEmpty())                                                                      \
            QFAIL(qPrintable(fehlt));                                                              \
    } while (false)
