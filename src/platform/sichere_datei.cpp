/*
 * Writes a file beside its target and lets it replace the target only on commit. open resolves a
 * linked target, creates the scratch file through m_neu and lets QFile write to its descriptor.
 * commit flushes, syncs the data and publishes the scratch file under the target's name. Every
 * failure goes through fehlschlag, which closes, discards the scratch file and leaves errno and
 * errorString set.
 */
#include "platform/sichere_datei.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SichereDatei::SichereDatei(const QString& ziel) : m_ziel(ziel) {}

SichereDatei::~SichereDatei() {
    // QFile would flush its buffer into a descriptor that ZwischenDatei has closed.
    cancelWriting();
}

bool SichereDatei::fehlschlag(int fehler) {
    QFile::close();
    m_neu.verwerfen();
    setErrorString(QString::fromLocal8Bit(std::strerror(fehler)));
    // Set last, so that the close and discard above cannot overwrite the cause the caller reads.
    errno = fehler;
    return false;
}

bool SichereDatei::open(OpenMode modus) {
    if (isOpen() || (modus & ReadOnly) || !(modus & WriteOnly) || m_ziel.isEmpty())
        return fehlschlag(EINVAL);
    QString pfad = m_ziel;
    // The path is resolved only when the target is itself a link; if resolving yields nothing, the
    // link's own path is used.
    if (struct stat link; NativStat(m_ziel, link, false) && S_ISLNK(link.st_mode))
        if (const QString echt = NativKanonisch(m_ziel); !echt.isEmpty())
            pfad = echt;
    m_nativ = NativBytes(pfad);
    if (const int fehler = m_neu.anlegen(AT_FDCWD, m_nativ, 0666))
        return fehlschlag(fehler);
    struct stat alt;
    // Permission bits are copied only from an existing regular file; a new target keeps the mode
    // the scratch file was created with.
    if (::stat(m_nativ.constData(), &alt) == 0 && S_ISREG(alt.st_mode))
        ::fchmod(m_neu.fd(), alt.st_mode & 07777);
    // DontCloseHandle leaves the descriptor to m_neu, which closes or publishes it.
    if (!QFile::open(m_neu.fd(), modus, DontCloseHandle))
        return fehlschlag(errno ? errno : EIO);
    return true;
}

bool SichereDatei::commit() {
    if (!isOpen())
        return fehlschlag(EBADF);
    if (!flush() || error() != NoError)
        return fehlschlag(errno ? errno : EIO);
    if (::fdatasync(m_neu.fd()) != 0)
        return fehlschlag(errno);
    QFile::close();
    if (const int fehler = m_neu.veroeffentlichen(AT_FDCWD, m_nativ, true))
        return fehlschlag(fehler);
    return true;
}

void SichereDatei::cancelWriting() {
    QFile::close();
    m_neu.verwerfen();
}
