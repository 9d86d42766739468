/*
 * Runs an outside program found on PATH with an argument list, polling the cancel flag while
 * reading its standard output and standard error, and records in a WerkzeugLauf how far it got.
 * Both public entry points go through one shared routine: one with optional sinks, one with a
 * working folder and a UTF-8 locale. WerkzeugPfad gives such programs a plain-named symbolic link
 * in a private temporary folder when a path holds foreign bytes; the link lives as long as the
 * object.
 */
#include "archives/werkzeug_lauf.h"

#include "common/temp_ordner.h"
#include "platform/fortschritt.h"
#include "platform/native_namen.h"
#include "platform/prozess_namen.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>
#include <vector>

namespace {

WerkzeugLauf ausfuehren(const QString& programm, const QStringList& argumente,
                        const QString& ordner, Fortschritt* fortschritt,
                        const std::function<bool(const char*, qint64)>& senke,
                        const std::function<void(const QByteArray&)>& zeilen) {
    WerkzeugLauf lauf;
    // An empty result means the program is not on PATH: gefunden stays false and nothing starts.
    const QString pfad = QStandardPaths::findExecutable(programm);
    lauf.gefunden = !pfad.isEmpty();
    if (!lauf.gefunden)
        return lauf;
    QProcess p;
    p.setProgram(pfad);
    p.setArguments(argumente);
    // Only runs with a working folder get LC_ALL=C.UTF-8; other runs inherit the environment
    // unchanged.
    if (!ordner.isEmpty()) {
        p.setWorkingDirectory(ordner);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(umgebung);
    }
    // Standard input reads end of file at once, so a program asking a question gets no answer
    // instead of blocking.
    p.setStandardInputFile(QProcess::nullDevice());
    NamenExaktUebergeben(p);
    p.start(QIODevice::ReadOnly);
    // A start that does not happen within 30 s returns with gestartet false.
    if (!p.waitForStarted(30000))
        return lauf;
    lauf.gestartet = true;
    std::vector<char> puffer(1 << 20);
    QByteArray zeilenRest;
    bool gestoppt = false;
    auto lesen = [&]() {
        while (p.bytesAvailable() > 0) {
            const qint64 n = p.read(puffer.data(), qint64(puffer.size()));
            if (n <= 0)
                break;
            if (zeilen) {
                // Bytes after the last newline stay in zeilenRest until a later read completes the
                // line; e.g. reading "a\nb" hands over "a" and keeps "b".
                zeilenRest.append(puffer.data(), n);
                qsizetype anfang = 0, ende;
                while ((ende = zeilenRest.indexOf('\n', anfang)) >= 0) {
                    zeilen(zeilenRest.mid(anfang, ende - anfang));
                    anfang = ende + 1;
                }
                zeilenRest.remove(0, anfang);
            }
            if (senke) {
                // After the first refusal the program is killed once, and output still arriving is
                // read but no longer passed to the sink.
                if (!gestoppt && !senke(puffer.data(), n)) {
                    gestoppt = true;
                    p.kill();
                }
            } else {
                lauf.ausgabe.append(puffer.data(), n);
            }
        }
    };
    // Waiting at most 50 ms per turn bounds how long a cancel goes unnoticed.
    while (p.state() != QProcess::NotRunning) {
        if (fortschritt && fortschritt->abgebrochen()) {
            lauf.abgebrochen = true;
            p.kill();
            p.waitForFinished(5000);
            return lauf;
        }
        p.waitForReadyRead(50);
        lesen();
        lauf.fehlerAusgabe += p.readAllStandardError();
    }
    // A last read takes output that arrived between the final poll and the end, and a last line
    // without newline is handed over too.
    lesen();
    if (zeilen && !zeilenRest.isEmpty())
        zeilen(zeilenRest);
    lauf.fehlerAusgabe += p.readAllStandardError();
    // A run the sink stopped never counts as ended normally, whatever its exit status says.
    lauf.normalBeendet = p.exitStatus() == QProcess::NormalExit && !gestoppt;
    lauf.exitCode = p.exitCode();
    return lauf;
}

} // namespace

WerkzeugLauf WerkzeugAusfuehren(const QString& programm, const QStringList& argumente,
                                Fortschritt* fortschritt,
                                const std::function<bool(const char*, qint64)>& senke,
                                const std::function<void(const QByteArray&)>& zeilen) {
    return ausfuehren(programm, argumente, QString(), fortschritt, senke, zeilen);
}

WerkzeugLauf WerkzeugAusfuehrenIn(const QString& ordner, const QString& programm,
                                  const QStringList& argumente, Fortschritt* fortschritt) {
    return ausfuehren(programm, argumente, ordner, fortschritt, {}, {});
}

QString MeldungWerkzeugFehlt(const QString& programm, const QString& paket) {
    return QStringLiteral("Das Programm '") + programm + QStringLiteral("' (Paket ") + paket +
           QStringLiteral(") ist nicht installiert.");
}

// Paths without foreign bytes are used as they are.
WerkzeugPfad::WerkzeugPfad(const QString& nativ) : m_pfad(nativ) {
    if (!HatFremdeBytes(nativ))
        return;
    m_ordner = PrivaterTempOrdner();
    // If the folder or the link cannot be made, m_pfad stays the original path.
    if (!m_ordner->isValid())
        return;
    const QString endung = QFileInfo(nativ).suffix();
    // A plain suffix is kept, so a foreign-byte "x.arj" goes as "archiv.arj"; a suffix with
    // foreign bytes is dropped.
    const QString link = m_ordner->filePath(QStringLiteral("archiv")) +
                         (endung.isEmpty() || HatFremdeBytes(endung) ? QString() : u'.' + endung);
    if (::symlink(NativBytes(nativ).constData(), NativBytes(link).constData()) == 0)
        m_pfad = link;
}

WerkzeugPfad::~WerkzeugPfad() = default;
