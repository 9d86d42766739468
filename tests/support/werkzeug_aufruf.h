#pragma once

// Runs an outside tool for a test's check (`arj t`, `unzip -l`, ...) with no input, at most a
// minute: its exit code (-1 when it crashed or hung) and what it printed.

#include <QProcess>
#include <QString>
#include <QStringList>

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
