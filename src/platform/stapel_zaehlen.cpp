// The counting walk of the batch file engine (DateiStapelZaehlen): folders, files and bytes below
// a set of sources, as the folder information, the quick view and the free-space check need them.
//
// It is built for speed on big trees: each folder is listed with getdents64 into one large
// buffer, and the listing's entry type decides what must be looked at. Only regular files are
// asked for anything (their size, with statx relative to the open folder and the smallest mask);
// links, devices and the like count as files of 0 bytes without a call, and a folder is looked at
// once, through the descriptor it is opened with. The path of an entry is built only for a caller
// that wants every file's path, in one buffer that grows and shrinks with the walk. While a
// folder's entries are taken, only that folder is open: subfolders are opened by path after it
// is closed, so the depth of a tree never runs into the limit of open files.
#include "platform/datei_stapel.h"

#include "platform/datei_stapel_haken.h"
#include "platform/laufwerk_zuordnung.h"
#include "platform/mountinfo.h"
#include "platform/native_namen.h"
#include "platform/stapel_pfade.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

// One count's state: the totals, the hooks, the path at hand, and the mount table once a folder
// on another device is met (to pass pseudo file systems by).
struct Zaehlung {
    StapelZaehlung z;
    Fortschritt& f;
    const StapelZaehlHaken& haken;
    std::optional<QList<MountEintrag>> mounts;
    Pfad pfad;                // the folder being counted; a file's name is added for the hook
    std::vector<char> puffer; // getdents64's buffer, one for the whole walk

    bool abbrechen() { return z.abgebrochen || (z.abgebrochen = f.abgebrochen()); }

    bool pseudo(dev_t geraet) {
        if (!mounts) {
            QFile datei(QStringLiteral("/proc/self/mountinfo"));
            mounts = datei.open(QIODevice::ReadOnly) ? MountTabelleLesen(datei.readAll())
                                                     : QList<MountEintrag>{};
        }
        for (const MountEintrag& m : std::as_const(*mounts))
            if (m.major == major(geraet) && m.minor == minor(geraet))
                return IstPseudoDateisystem(m.dateisystem);
        return false;
    }

    // A file of the folder pfad; name null: pfad is the file itself (a source).
    void datei(qint64 groesse, const char* name) {
        ++z.dateien;
        z.bytes += groesse;
        if (haken.datei && !name) {
            haken.datei(pfad, groesse);
        } else if (haken.datei) {
            const qsizetype laenge = pfad.size();
            if (!pfad.endsWith('/'))
                pfad += '/';
            pfad += name;
            haken.datei(pfad, groesse);
            pfad.truncate(laenge);
        }
    }
};

// What an entry is, asking the file system only where the listing does not say enough: a
// regular file's size, or the type of an entry the listing gives none for (DT_UNKNOWN). False
// when it vanished meanwhile.
bool eintragAnsehen(int ordner, const char* name, unsigned char& typ, qint64& groesse) {
    groesse = 0;
    if (typ != DT_REG && typ != DT_UNKNOWN)
        return true;
    struct statx sx;
    const unsigned maske = typ == DT_UNKNOWN ? STATX_TYPE | STATX_SIZE : STATX_SIZE;
    if (::statx(ordner, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC, maske,
                &sx) != 0)
        return false;
    if (typ == DT_UNKNOWN)
        typ = S_ISDIR(sx.stx_mode) ? DT_DIR : S_ISREG(sx.stx_mode) ? DT_REG : DT_LNK;
    if (typ == DT_REG)
        groesse = qint64(sx.stx_size);
    return true;
}

void ordnerZaehlen(dev_t elternGeraet, Zaehlung& l);

// Counts the open folder fd (l.pfad, on device geraet) and everything below it; closes fd.
void inhaltZaehlen(int fd, dev_t geraet, Zaehlung& l) {
    std::vector<Pfad> unterordner;
    bool lesefehler = false;
    for (;;) {
        const ssize_t n = ::getdents64(fd, l.puffer.data(), l.puffer.size());
        if (n <= 0) {
            lesefehler = n < 0;
            break;
        }
        for (ssize_t pos = 0; pos < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(l.puffer.data() + pos);
            pos += e->d_reclen;
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            if (l.abbrechen()) {
                ::close(fd);
                return;
            }
            unsigned char typ = e->d_type;
            qint64 groesse = 0;
            if (!eintragAnsehen(fd, name, typ, groesse))
                continue;
            if (typ == DT_DIR)
                unterordner.emplace_back(name);
            else
                l.datei(groesse, name);
        }
    }
    ::close(fd);
    if (lesefehler)
        ++l.z.lesefehler;
    if (l.haken.ordnerGezaehlt)
        l.haken.ordnerGezaehlt(l.z);
    const qsizetype laenge = l.pfad.size();
    for (const Pfad& name : unterordner) {
        if (!l.pfad.endsWith('/'))
            l.pfad += '/';
        l.pfad += name;
        ordnerZaehlen(geraet, l);
        l.pfad.truncate(laenge);
        if (l.z.abgebrochen)
            return;
    }
}

// The folder l.pfad: counts itself unless it is a pseudo file system mounted there; one that
// cannot be listed adds to lesefehler and nothing else.
void ordnerZaehlen(dev_t elternGeraet, Zaehlung& l) {
    const DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    int fehler = haken && haken->ordnerOeffnenFehler ? haken->ordnerOeffnenFehler(l.pfad) : 0;
    int fd = -1;
    if (fehler == 0) {
        fd = ::open(l.pfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            fehler = errno;
    }
    dev_t geraet = 0;
    if (fd >= 0) {
        struct stat st;
        geraet = ::fstat(fd, &st) == 0 ? st.st_dev : 0;
        if (elternGeraet != 0 && geraet != elternGeraet && l.pseudo(geraet)) {
            ::close(fd);
            return;
        }
    }
    ++l.z.ordner;
    if (fehler != 0) {
        ++l.z.lesefehler;
        return;
    }
    inhaltZaehlen(fd, geraet, l);
}

} // namespace

StapelZaehlung DateiStapelZaehlen(const QStringList& quellen, Fortschritt& fortschritt,
                                  const StapelZaehlHaken& haken) {
    Zaehlung l{{}, fortschritt, haken, std::nullopt, {}, std::vector<char>(256 * 1024)};
    for (const QString& q : quellen) {
        if (l.abbrechen())
            break;
        l.pfad = PfadSaeubern(NativBytes(q));
        struct stat st;
        if (::lstat(l.pfad.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            ordnerZaehlen(0, l);
        } else {
            l.datei(S_ISREG(st.st_mode) ? qint64(st.st_size) : 0, nullptr);
        }
        if (l.z.abgebrochen)
            break;
    }
    return l.z;
}
