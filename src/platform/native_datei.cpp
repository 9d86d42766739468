/*
 * Helpers that reach the system with a native path's own bytes, taken from NativBytes, rather than
 * with Qt's UTF-8 form of the text. NativeDatei opens the descriptor with open(2) and then hands
 * it to QFile, which owns and closes it. The free functions wrap stat, lstat, realpath, unlink and
 * a byte copy, and report failure through errno or an errno return.
 */
#include "platform/native_datei.h"

#include "platform/datei_daten.h"
#include "platform/native_namen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// QFile's open modes as open(2) flags.
int OeffnenFlags(QIODevice::OpenMode modus) {
    // Translates QFile's modes into open(2) flags. For example, WriteOnly alone gives
    // O_WRONLY|O_CREAT|O_TRUNC, ReadWrite gives O_RDWR|O_CREAT without truncation, and
    // WriteOnly|Append gives O_WRONLY|O_CREAT|O_APPEND.
    const bool lesen = modus & QIODevice::ReadOnly;
    const bool schreiben = modus & QIODevice::WriteOnly;
    int flags = O_CLOEXEC | (lesen && schreiben ? O_RDWR : schreiben ? O_WRONLY : O_RDONLY);
    // Reading alone never creates, appends or truncates, so none of the write flags below apply.
    if (!schreiben)
        return flags;
    if (modus & QIODevice::NewOnly)
        flags |= O_CREAT | O_EXCL;
    else if (!(modus & QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if (modus & QIODevice::Append)
        flags |= O_APPEND;
    // As with QFile, writing alone starts the file afresh.
    if ((modus & QIODevice::Truncate) ||
        (!lesen && !(modus & (QIODevice::Append | QIODevice::NewOnly))))
        flags |= O_TRUNC;
    return flags;
}

} // namespace

// A second open on an open file is refused with EBUSY, without touching the descriptor already
// held.
bool NativeDatei::open(OpenMode modus) {
    if (isOpen()) {
        errno = EBUSY;
        return false;
    }
    // The mode 0666 applies only when the file is created, and the process umask narrows it.
    const int fd = ::open(NativBytes(m_pfad).constData(), OeffnenFlags(modus), 0666);
    if (fd < 0) {
        // errno is saved because strerror and the QString conversion may change it before the
        // caller reads it.
        const int fehler = errno;
        setErrorString(QString::fromLocal8Bit(std::strerror(fehler)));
        errno = fehler;
        return false;
    }
    // What open(2) has done already is not Qt's to do again on a descriptor.
    if (!QFile::open(fd, modus & ~(NewOnly | ExistingOnly | Truncate), AutoCloseHandle)) {
        // The caller is always given a nonzero errno, EIO when QFile left none. The descriptor is
        // closed here because QFile did not take it.
        const int fehler = errno ? errno : EIO;
        ::close(fd);
        errno = fehler;
        return false;
    }
    return true;
}

// An empty path fails with ENOENT without any system call.
bool NativStat(const QString& nativerPfad, struct stat& st, bool linkFolgen) {
    if (nativerPfad.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    const QByteArray bytes = NativBytes(nativerPfad);
    return (linkFolgen ? ::stat(bytes.constData(), &st) : ::lstat(bytes.constData(), &st)) == 0;
}

bool IstNativeDatei(const QString& nativerPfad) {
    struct stat st;
    return NativStat(nativerPfad, st) && S_ISREG(st.st_mode);
}

bool IstNativerOrdner(const QString& nativerPfad) {
    struct stat st;
    return NativStat(nativerPfad, st) && S_ISDIR(st.st_mode);
}

bool NativVorhanden(const QString& nativerPfad) {
    struct stat st;
    // lstat is used so that a dangling link still counts as present.
    return NativStat(nativerPfad, st, false);
}

qint64 NativeGroesse(const QString& nativerPfad) {
    struct stat st;
    return NativStat(nativerPfad, st) ? qint64(st.st_size) : -1;
}

QString NativKanonisch(const QString& nativerPfad) {
    if (nativerPfad.isEmpty())
        return {};
    // realpath with a null buffer allocates the result, which is released with free once it has
    // been converted.
    char* echt = ::realpath(NativBytes(nativerPfad).constData(), nullptr);
    if (!echt)
        return {};
    const QString text = NativText(echt);
    std::free(echt);
    return text;
}

int NativKopieren(const QString& von, const QString& nach) {
    const int quelle = ::open(NativBytes(von).constData(), O_RDONLY | O_CLOEXEC);
    if (quelle < 0)
        return errno;
    struct stat st;
    if (::fstat(quelle, &st) != 0) {
        const int fehler = errno;
        ::close(quelle);
        return fehler;
    }
    const QByteArray ziel = NativBytes(nach);
    const int neu =
        ::open(ziel.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (neu < 0) {
        const int fehler = errno;
        ::close(quelle);
        return fehler;
    }
    // The callback given here always returns true.
    int fehler = DatenKopieren(quelle, neu, st.st_size, [](qint64) { return true; });
    // An error from closing the target is reported only when the copy itself succeeded, so the
    // first error wins.
    if (::close(neu) != 0 && fehler == 0)
        fehler = errno;
    ::close(quelle);
    // Any failure removes the partial target, so nach holds either a full copy or nothing.
    if (fehler != 0)
        ::unlink(ziel.constData());
    return fehler;
}

QUrl NativeUrl(const QString& nativerPfad) {
    // Every byte except '/' is percent-encoded as it stands. For example, the byte 0xFC in a name
    // becomes %FC.
    return QUrl::fromEncoded("file://" + NativBytes(nativerPfad).toPercentEncoding("/"));
}

bool NativEntfernen(const QString& nativerPfad) {
    return !nativerPfad.isEmpty() && ::unlink(NativBytes(nativerPfad).constData()) == 0;
}
