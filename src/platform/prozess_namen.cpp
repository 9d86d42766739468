#include "platform/prozess_namen.h"

#include "platform/native_namen.h"

#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// A program call as bytes, made before the fork: in the child only async-signal-safe calls are
// allowed, so there it merely changes folder, forks and execs.
struct ByteAufruf {
    QByteArray ordner; // empty: the folder Qt changed into, or the current one
    std::vector<QByteArray> teile;
    std::vector<char*> argv;
    std::vector<QByteArray> umgebungTeile;
    std::vector<char*> umgebung; // empty: the parent's
    bool fremd = false;          // some text held bytes that are not UTF-8

    explicit ByteAufruf(QProcess& prozess) {
        QString programm = prozess.program();
        if (!programm.contains(QLatin1Char('/')))
            if (const QString pfad = QStandardPaths::findExecutable(programm); !pfad.isEmpty())
                programm = pfad;
        argument(programm);
        for (const QString& text : prozess.arguments())
            argument(text);
        for (const QString& eintrag : prozess.environment())
            umgebungTeile.push_back(NativBytes(eintrag));
        if (const QString o = prozess.workingDirectory(); HatFremdeBytes(o)) {
            // Qt would change into the UTF-8 form of the folder before handing over to us.
            ordner = NativBytes(o);
            fremd = true;
            prozess.setWorkingDirectory({});
        }
        for (QByteArray& t : teile)
            argv.push_back(t.data());
        argv.push_back(nullptr);
        for (QByteArray& t : umgebungTeile)
            umgebung.push_back(t.data());
        if (!umgebung.empty())
            umgebung.push_back(nullptr);
    }

    void argument(const QString& text) {
        teile.push_back(NativBytes(text));
        fremd = fremd || HatFremdeBytes(text);
    }

    // Changes folder and execs; returns only when that failed (errno says why).
    void ersetzen() const {
        if (!ordner.isEmpty() && ::chdir(ordner.constData()) != 0)
            return;
        if (umgebung.empty())
            ::execv(argv[0], argv.data());
        else
            ::execve(argv[0], argv.data(), umgebung.data());
    }

    // In QProcess's child, in place of its exec.
    void ausfuehren() const {
        ersetzen();
        // Where the bytes equal Qt's UTF-8, Qt's own exec fails the same way and reports it;
        // otherwise it could reach other names, so the child ends here.
        if (fremd)
            _exit(127);
    }

    // In QProcess's child: the program becomes a grandchild in a session of its own, whose pid
    // (or, when its exec fails, the errno) goes to the pipes; the child itself ends at once.
    void abloesen(int pidRohr, int fehlerRohr) const {
        // The bare system call: Qt may have made this child with vfork semantics, where fork's
        // handlers in the C library would run on the parent's memory.
#ifdef SYS_fork
        const pid_t enkel = pid_t(::syscall(SYS_fork));
#else
        const pid_t enkel = pid_t(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#endif
        if (enkel == 0) {
            ::setsid();
            ersetzen();
            const int fehler = errno;
            [[maybe_unused]] const ssize_t n = ::write(fehlerRohr, &fehler, sizeof fehler);
            _exit(127);
        }
        const qint64 pid = enkel;
        [[maybe_unused]] const ssize_t n = ::write(pidRohr, &pid, sizeof pid);
        _exit(enkel > 0 ? 0 : 127);
    }
};

// Reads exactly n bytes unless the other end closes first; the bytes read.
ssize_t GanzLesen(int fd, void* ziel, size_t n) {
    size_t gelesen = 0;
    while (gelesen < n) {
        const ssize_t r = ::read(fd, static_cast<char*>(ziel) + gelesen, n - gelesen);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        gelesen += size_t(r);
    }
    return ssize_t(gelesen);
}

} // namespace

void NamenExaktUebergeben(QProcess& prozess) {
    auto aufruf = std::make_shared<const ByteAufruf>(prozess);
    prozess.setChildProcessModifier([aufruf] { aufruf->ausfuehren(); });
}

bool AbgeloestStarten(QProcess& prozess, qint64* pid) {
    int pidRohr[2], fehlerRohr[2];
    if (::pipe2(pidRohr, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(fehlerRohr, O_CLOEXEC) != 0) {
        const int fehler = errno;
        ::close(pidRohr[0]);
        ::close(pidRohr[1]);
        errno = fehler;
        return false;
    }
    auto aufruf = std::make_shared<const ByteAufruf>(prozess);
    const int pidSchreiben = pidRohr[1], fehlerSchreiben = fehlerRohr[1];
    prozess.setChildProcessModifier([aufruf, pidSchreiben, fehlerSchreiben] {
        aufruf->abloesen(pidSchreiben, fehlerSchreiben);
    });
    prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    prozess.setInputChannelMode(QProcess::ForwardedInputChannel);
    prozess.start();
    const bool gestartet = prozess.waitForStarted(-1);
    // Our write ends go, so that the reads below end when the children's do.
    ::close(pidRohr[1]);
    ::close(fehlerRohr[1]);
    qint64 enkel = 0;
    int fehler = 0;
    const bool mitPid = gestartet && GanzLesen(pidRohr[0], &enkel, sizeof enkel) == sizeof enkel;
    const bool fehlgeschlagen =
        mitPid && GanzLesen(fehlerRohr[0], &fehler, sizeof fehler) == sizeof fehler;
    ::close(pidRohr[0]);
    ::close(fehlerRohr[0]);
    if (gestartet)
        prozess.waitForFinished(-1);
    if (!mitPid || enkel <= 0 || fehlgeschlagen) {
        errno = fehlgeschlagen ? fehler : EAGAIN;
        return false;
    }
    if (pid)
        *pid = enkel;
    return true;
}

QStringList ProgrammArgumente(int argc, char** argv) {
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente.append(NativText(argv[i]));
    return argumente;
}
