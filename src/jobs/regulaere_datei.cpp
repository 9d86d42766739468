/*
 * Opens a native path read-only and keeps the descriptor only when fstat shows a regular file;
 * afterwards its reads block as usual.
 */
#include "jobs/regulaere_datei.h"
#include "platform/native_namen.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int RegulaereDateiOeffnen(const QString& nativ, int& fd, struct stat& st) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; it is cleared again once
    // the file is known to be regular.
    fd = ::open(NativBytes(nativ).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno;
    int fehler = 0;
    if (::fstat(fd, &st) != 0)
        fehler = errno;
    else if (S_ISDIR(st.st_mode))
        fehler = EISDIR;
    else if (!S_ISREG(st.st_mode))
        fehler = ENODEV;
    if (fehler != 0) {
        ::close(fd);
        fd = -1;
        return fehler;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return 0;
}
