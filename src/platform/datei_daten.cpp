#include "platform/datei_daten.h"

#include "platform/datei_stapel_haken.h"
#include "platform/zwischen_journal.h"

#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// Large enough that a block costs nothing next to its data, small enough that a cancel or a
// repaint waits at most a fraction of a second on a slow stick.
constexpr qint64 StandardBlock = 4 << 20;
constexpr size_t PufferGroesse = 1 << 20;

int schliessen(int& fd) {
    if (fd < 0)
        return 0;
    const int rc = ::close(fd);
    fd = -1;
    return rc == 0 ? 0 : errno;
}

QByteArray ordnerVon(const QByteArray& pfad) {
    const auto schnitt = pfad.lastIndexOf('/');
    if (schnitt < 0)
        return QByteArrayLiteral(".");
    return schnitt == 0 ? QByteArrayLiteral("/") : pfad.left(schnitt);
}

} // namespace

int OhneErsetzenUmbenennen(int o, const QByteArray& von, const QByteArray& ziel) {
    if (::renameat2(o, von.constData(), o, ziel.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the flag: a hard link fails on an existing name as well.
    if (::linkat(o, von.constData(), o, ziel.constData(), 0) == 0) {
        ::unlinkat(o, von.constData(), 0);
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Neither (FAT): a look before the rename is the best there is.
    struct stat st;
    if (::fstatat(o, ziel.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(o, von.constData(), o, ziel.constData()) == 0 ? 0 : errno;
}

namespace {

bool istUserXattr(const char* name) {
    return std::strncmp(name, "user.", 5) == 0;
}

// Lists the extended attribute names via liste(buffer, size); empty on any failure.
template <typename Liste> std::vector<char> xattrNamen(Liste liste) {
    std::vector<char> namen(1024);
    for (int versuch = 0; versuch < 4; ++versuch) {
        const ssize_t n = liste(namen.data(), namen.size());
        if (n >= 0) {
            namen.resize(static_cast<size_t>(n));
            return namen;
        }
        if (errno != ERANGE)
            return {};
        const ssize_t noetig = liste(nullptr, 0);
        if (noetig <= 0)
            return {};
        namen.resize(static_cast<size_t>(noetig));
    }
    return {};
}

template <typename Lesen, typename Schreiben>
void xattrWerteUebertragen(const std::vector<char>& namen, Lesen lesen, Schreiben schreiben) {
    std::vector<char> wert(256);
    for (size_t i = 0; i < namen.size();) {
        const char* name = namen.data() + i;
        const size_t laenge = ::strnlen(name, namen.size() - i);
        i += laenge + 1;
        if (!istUserXattr(name))
            continue;
        ssize_t n = lesen(name, wert.data(), wert.size());
        if (n < 0 && errno == ERANGE) {
            const ssize_t noetig = lesen(name, nullptr, 0);
            if (noetig <= 0)
                continue;
            wert.resize(static_cast<size_t>(noetig));
            n = lesen(name, wert.data(), wert.size());
        }
        if (n >= 0)
            schreiben(name, wert.data(), static_cast<size_t>(n));
    }
}

// The hook's byte budget: how much of n may still be written (n when there is no limit).
size_t schreibErlaubt(size_t n) {
    DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    if (!haken || haken->schreibGrenze < 0)
        return n;
    const qint64 rest = std::max<qint64>(0, haken->schreibGrenze - haken->geschrieben);
    return static_cast<size_t>(std::min<qint64>(rest, static_cast<qint64>(n)));
}

void geschriebenZaehlen(size_t n) {
    if (DateiStapelHaken* haken = DateiStapelHaken::aktiv())
        haken->geschrieben += static_cast<qint64>(n);
}

int allesSchreiben(int fd, const char* daten, size_t n) {
    while (n > 0) {
        const size_t erlaubt = schreibErlaubt(n);
        if (erlaubt == 0)
            return ENOSPC;
        const ssize_t w = ::write(fd, daten, erlaubt);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        geschriebenZaehlen(static_cast<size_t>(w));
        daten += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}

// Copies from von to nach until end of file, or until grenze bytes in all (-1: no limit) have
// been copied; kopiert counts on from what the caller already copied.
int lesenSchreiben(int von, int nach, qint64 block, qint64 grenze, qint64& kopiert,
                   const BlockMelder& melder) {
    thread_local std::vector<char> puffer(PufferGroesse);
    const qint64 stueck = std::min<qint64>(block, PufferGroesse);
    ::posix_fadvise(von, 0, 0, POSIX_FADV_SEQUENTIAL);
    while (grenze < 0 || kopiert < grenze) {
        const qint64 wunsch = grenze < 0 ? stueck : std::min(stueck, grenze - kopiert);
        const ssize_t n = ::read(von, puffer.data(), static_cast<size_t>(wunsch));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        if (const int fehler = allesSchreiben(nach, puffer.data(), static_cast<size_t>(n)))
            return fehler;
        kopiert += n;
        if (!melder(kopiert))
            return ECANCELED;
    }
    return 0;
}

// The copy of DatenKopieren and DatenTeilKopieren: grenze -1 copies to end of file.
int kopieren(int von, int nach, qint64 groesse, qint64 grenze, qint64& kopiert,
             const BlockMelder& melder) {
    DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    const qint64 block = haken && haken->blockGroesse > 0 ? haken->blockGroesse : StandardBlock;
    const qint64 ende = grenze < 0 ? groesse : grenze;
    // The hook's byte limit acts on write(2), so it takes the read/write path.
    bool kernelKopie = ende > 0 && !(haken && haken->schreibGrenze >= 0);
    while (kernelKopie && kopiert < ende) {
        const qint64 wunsch = grenze < 0 ? block : std::min(block, grenze - kopiert);
        const ssize_t n =
            ::copy_file_range(von, nullptr, nach, nullptr, static_cast<size_t>(wunsch), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Not offered for this pair of files: go on with read/write from where we are
            // (the file offsets have moved with what was copied).
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                errno == EBADF || errno == ETXTBSY) {
                kernelKopie = false;
                break;
            }
            return errno;
        }
        if (n == 0) {
            // Some file systems report nothing for files that have content (procfs and the
            // like); read/write finds out.
            kernelKopie = false;
            break;
        }
        kopiert += n;
        if (!melder(kopiert))
            return ECANCELED;
    }
    if (kernelKopie)
        return 0;
    return lesenSchreiben(von, nach, block, grenze, kopiert, melder);
}

} // namespace

int UnbenanntVerlinken(int fd, int ordnerFd, const QByteArray& name) {
    // The direct form saves a lookup through /proc per file; kernels before 6.10 allow it only
    // with a privilege, which the first refusal tells.
    static std::atomic<bool> direktGeht{true};
    if (direktGeht.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", ordnerFd, name.constData(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != EPERM && errno != ENOENT && errno != EINVAL)
            return errno;
        direktGeht.store(false, std::memory_order_relaxed);
    }
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, proc.constData(), ordnerFd, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

ZwischenDatei::~ZwischenDatei() {
    verwerfen();
}

int ZwischenDatei::anlegen(int ordnerFd, const QByteArray& ziel, mode_t modus) {
    verwerfen();
    m_ordnerFd = ordnerFd;
    const QByteArray ordner = ordnerVon(ziel);
    // Without /proc an unnamed file can be given a name only with a privilege or a new kernel.
    static const bool mitProc = ::access("/proc/self/fd", F_OK) == 0;
    DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    if (mitProc && !(haken && haken->nurBenannteZwischendateien)) {
        m_fd = ::openat(ordnerFd, ordner.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modus);
        if (m_fd >= 0)
            return 0;
        const int fehler = errno;
        // EISDIR, EOPNOTSUPP, EINVAL: no unnamed files here; everything else is a real failure.
        if (fehler != EISDIR && fehler != EOPNOTSUPP && fehler != EINVAL)
            return fehler;
    }
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QByteArray name = ZwischenName(ordner);
        // Recorded before it exists: a crash while it fills leaves a file the next start knows.
        const quint64 eintrag = ZwischenEintragen(ordnerFd, name, ziel);
        m_fd = ::openat(ordnerFd, name.constData(),
                        O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, modus);
        if (m_fd >= 0) {
            m_name = name;
            m_eintrag = eintrag;
            return 0;
        }
        const int fehler = errno;
        // The name is someone else's: its entry must not point at their file.
        ZwischenAustragen(eintrag);
        if (fehler != EEXIST)
            return fehler;
    }
    return EEXIST;
}

int ZwischenDatei::veroeffentlichen(int ordnerFd, const QByteArray& ziel, bool ersetzen) {
    if (ersetzen) {
        QByteArray zwischen;
        quint64 eintrag = 0;
        if (const int fehler = zwischenBenennen(ordnerFd, ziel, zwischen, eintrag))
            return fehler;
        int fehler = 0;
        if (::renameat(ordnerFd, zwischen.constData(), ordnerFd, ziel.constData()) != 0) {
            fehler = errno;
            ::unlinkat(ordnerFd, zwischen.constData(), 0);
        }
        ZwischenAustragen(eintrag);
        return fehler;
    }
    if (m_fd < 0 && m_name.isEmpty())
        return EBADF;
    if (!m_name.isEmpty()) {
        // A named file is closed first: where close reports a late write error (network file
        // systems), nothing incomplete has taken the real name yet.
        ZwischenVollstaendigAus(m_eintrag, m_fd);
        int fehler = schliessen(m_fd);
        if (fehler == 0)
            fehler = OhneErsetzenUmbenennen(ordnerFd, m_name, ziel);
        if (fehler == 0) {
            m_name.clear();
            ZwischenAustragen(m_eintrag);
            m_eintrag = 0;
        } else {
            verwerfen();
        }
        return fehler;
    }
    int fehler = UnbenanntVerlinken(m_fd, ordnerFd, ziel);
    if (fehler == 0)
        fehler = schliessen(m_fd);
    else
        verwerfen();
    return fehler;
}

int ZwischenDatei::zwischenBenennen(int ordnerFd, const QByteArray& ziel, QByteArray& name,
                                    quint64& eintrag) {
    eintrag = 0;
    if (m_fd < 0 && m_name.isEmpty())
        return EBADF;
    int fehler = 0;
    if (!m_name.isEmpty()) {
        ZwischenVollstaendigAus(m_eintrag, m_fd);
        fehler = schliessen(m_fd);
        if (fehler != 0) {
            verwerfen();
            return fehler;
        }
        name = m_name;
        eintrag = m_eintrag;
        m_name.clear();
        m_eintrag = 0;
    } else {
        struct stat st;
        if (::fstat(m_fd, &st) != 0) {
            fehler = errno;
            verwerfen();
            return fehler;
        }
        const QByteArray ordner = ordnerVon(ziel);
        for (int versuch = 0; versuch < 100; ++versuch) {
            name = ZwischenName(ordner);
            // Complete already: after a crash it may still take a target that has gone.
            eintrag = ZwischenEintragen(ordnerFd, name, ziel, st.st_size, st.st_ino);
            fehler = UnbenanntVerlinken(m_fd, ordnerFd, name);
            if (fehler != EEXIST)
                break;
            ZwischenAustragen(eintrag);
            eintrag = 0;
        }
        if (fehler != 0) {
            ZwischenAustragen(eintrag);
            eintrag = 0;
            verwerfen();
            return fehler;
        }
        fehler = schliessen(m_fd);
        if (fehler != 0) {
            ::unlinkat(ordnerFd, name.constData(), 0);
            ZwischenAustragen(eintrag);
            eintrag = 0;
            return fehler;
        }
    }
    if (DateiStapelHaken* haken = DateiStapelHaken::aktiv(); haken && haken->nachBenennen)
        haken->nachBenennen(name);
    return 0;
}

void ZwischenDatei::verwerfen() {
    schliessen(m_fd);
    if (!m_name.isEmpty()) {
        ::unlinkat(m_ordnerFd, m_name.constData(), 0);
        m_name.clear();
    }
    ZwischenAustragen(m_eintrag);
    m_eintrag = 0;
}

QByteArray ZwischenName(const QByteArray& ordner) {
    const quint64 zufall = QRandomGenerator::global()->generate64();
    QByteArray name = ordner;
    if (!name.endsWith('/'))
        name += '/';
    return name + ".orbelane-" + QByteArray::number(zufall, 36) + ".tmp";
}

int DatenKopieren(int von, int nach, qint64 groesse, const BlockMelder& melder) {
    qint64 kopiert = 0;
    return kopieren(von, nach, groesse, -1, kopiert, melder);
}

int DatenTeilKopieren(int von, int nach, qint64 laenge, const BlockMelder& melder) {
    qint64 kopiert = 0;
    if (const int fehler = kopieren(von, nach, laenge, laenge, kopiert, melder))
        return fehler;
    return kopiert == laenge ? 0 : ENODATA;
}

int DatenSchreiben(int fd, const char* daten, qint64 n) {
    return allesSchreiben(fd, daten, static_cast<size_t>(n));
}

void XattrsUebertragen(int von, int nach) {
    const std::vector<char> namen =
        xattrNamen([von](char* p, size_t n) { return ::flistxattr(von, p, n); });
    xattrWerteUebertragen(
        namen, [von](const char* name, void* p, size_t n) { return ::fgetxattr(von, name, p, n); },
        [nach](const char* name, const void* p, size_t n) { ::fsetxattr(nach, name, p, n, 0); });
}

void XattrsUebertragenPfad(const QByteArray& von, const QByteArray& nach) {
    const char* q = von.constData();
    const char* z = nach.constData();
    const std::vector<char> namen =
        xattrNamen([q](char* p, size_t n) { return ::llistxattr(q, p, n); });
    xattrWerteUebertragen(
        namen, [q](const char* name, void* p, size_t n) { return ::lgetxattr(q, name, p, n); },
        [z](const char* name, const void* p, size_t n) { ::lsetxattr(z, name, p, n, 0); });
}

namespace {

mode_t umaske() {
    // Read once: the program does not change it while it runs.
    static const mode_t maske = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return maske;
}

template <typename Chown, typename Chmod>
int rechteAnwenden(const struct stat& st, bool besitzer, Chown chown, Chmod chmod,
                   std::optional<mode_t> angelegtMit = std::nullopt) {
    static const uid_t ich = ::geteuid();
    static const gid_t meineGruppe = ::getegid();
    mode_t modus = st.st_mode & 07777;
    bool besitzerGleich = st.st_uid == ich;
    bool gruppeGleich = st.st_gid == meineGruppe;
    if (besitzer) {
        if (chown(st.st_uid, st.st_gid) == 0)
            besitzerGleich = gruppeGleich = true;
        else if (chown(static_cast<uid_t>(-1), st.st_gid) == 0)
            gruppeGleich = true;
    }
    if (!besitzerGleich)
        modus &= ~S_ISUID;
    if (!gruppeGleich)
        modus &= ~S_ISGID;
    if (angelegtMit && (*angelegtMit & ~umaske() & 07777) == modus)
        return 0;
    return chmod(modus) == 0 ? 0 : errno;
}

} // namespace

int RechteUebertragen(int fd, const struct stat& st, bool besitzer,
                      std::optional<mode_t> angelegtMit) {
    return rechteAnwenden(
        st, besitzer, [fd](uid_t u, gid_t g) { return ::fchown(fd, u, g); },
        [fd](mode_t m) { return ::fchmod(fd, m); }, angelegtMit);
}

int RechteUebertragenPfad(int ordnerFd, const QByteArray& pfad, const struct stat& st,
                          bool besitzer) {
    const char* p = pfad.constData();
    return rechteAnwenden(
        st, besitzer,
        [ordnerFd, p](uid_t u, gid_t g) {
            return ::fchownat(ordnerFd, p, u, g, AT_SYMLINK_NOFOLLOW);
        },
        [ordnerFd, p](mode_t m) { return ::fchmodat(ordnerFd, p, m, 0); });
}

int ZeitenUebertragen(int fd, const struct stat& st) {
    const struct timespec zeiten[2] = {st.st_atim, st.st_mtim};
    return ::futimens(fd, zeiten) == 0 ? 0 : errno;
}

int ZeitenUebertragenPfad(int ordnerFd, const QByteArray& pfad, const struct stat& st) {
    const struct timespec zeiten[2] = {st.st_atim, st.st_mtim};
    return ::utimensat(ordnerFd, pfad.constData(), zeiten, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

ssize_t DatenLesen(int fd, char* ziel, size_t n) {
    size_t gelesen = 0;
    while (gelesen < n) {
        const ssize_t r = ::read(fd, ziel + gelesen, n - gelesen);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        gelesen += size_t(r);
    }
    return ssize_t(gelesen);
}
