#include "platform/umbenennen.h"

#include "platform/native_namen.h"
#include "platform/pfade.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int RenameOhneErsetzen(const QByteArray& alt, const QByteArray& neu) {
#ifdef SYS_renameat2
    return int(syscall(SYS_renameat2, AT_FDCWD, alt.constData(), AT_FDCWD, neu.constData(),
                       RENAME_NOREPLACE));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// Case-only renames on a case-insensitive file system name the same entry twice; the entry is
// moved through a free temporary name then, so nothing is ever replaced.
Status UeberZwischenname(const QByteArray& alt, const QByteArray& neu) {
    for (int i = 0; i < 100; ++i) {
        const QByteArray zwischen = alt + ".umb" + QByteArray::number(i);
        if (RenameOhneErsetzen(alt, zwischen) != 0) {
            if (errno == EEXIST)
                continue;
            return Status::AusErrno(errno);
        }
        if (RenameOhneErsetzen(zwischen, neu) != 0) {
            const int fehler = errno;
            RenameOhneErsetzen(zwischen, alt);
            return fehler == EEXIST ? Status::Fehlschlag(FehlerDateiExistiert)
                                    : Status::AusErrno(fehler);
        }
        return Status::Erfolg();
    }
    return Status::Fehlschlag(FehlerDateiExistiert);
}

} // namespace

Status OhneErsetzenUmbenennen(const QString& alterPfad, const QString& neuerPfad) {
    const Ergebnis<QString> alt = NativerPfad(alterPfad);
    if (!alt.ok())
        return alt;
    const Ergebnis<QString> neu = NativerPfad(neuerPfad, true);
    if (!neu.ok())
        return neu;
    const QByteArray a = NativBytes(alt.wert);
    const QByteArray n = NativBytes(neu.wert);
    if (a == n)
        return Status::Erfolg();
    if (RenameOhneErsetzen(a, n) == 0)
        return Status::Erfolg();
    const int fehler = errno;
    if (fehler == EEXIST) {
        // The same entry under another case (a case-insensitive file system): allowed.
        struct stat sa {
        }, sn{};
        if (alt.wert.compare(neu.wert, Qt::CaseInsensitive) == 0 &&
            ::lstat(a.constData(), &sa) == 0 && ::lstat(n.constData(), &sn) == 0 &&
            sa.st_dev == sn.st_dev && sa.st_ino == sn.st_ino)
            return UeberZwischenname(a, n);
        return Status::Fehlschlag(FehlerDateiExistiert);
    }
    if (fehler == EINVAL || fehler == ENOSYS) {
        // A file system without the no-replace flag: refuse a taken name before renaming.
        struct stat s {};
        if (::lstat(n.constData(), &s) == 0)
            return Status::Fehlschlag(FehlerDateiExistiert);
        if (::rename(a.constData(), n.constData()) == 0)
            return Status::Erfolg();
        return Status::AusErrno(errno);
    }
    return Status::AusErrno(fehler);
}
