// The counting walk of the batch file engine (DateiStapelZaehlen): folders, files and bytes below
// a set of sources, as the folder information, the quick view and the free-space check need them.
//
// It is built for speed on big trees: each folder is listed with getdents64 into one large
// buffer, and the listing's entry type decides what must be looked at. Only regular files are
// asked for anything (their size, with statx relative to the open folder and the smallest mask);
// links, devices and the like count as files of 0 bytes without a call, and a folder is looked at
// once, through the descriptor it is opened with. A file's path is put together only for a
// caller that tests files, and then in one buffer per thread.
//
// Two threads share the work: the folders still to be counted wait on one stack, and the
// caller's thread and a helper each take whole folders from it (the helper is started once a
// tree has more than one folder waiting). Only the caller's thread polls for a cancel, adds up
// the totals and tells the hooks: the helper hands each folder it listed over as a report. The
// caller's test of files is the exception: each thread tests what it lists, with its own test. Each
// thread has at most one folder open, and subfolders are opened by path after their parent was
// closed, so the depth of a tree never runs into the limit of open files.
#include "platform/datei_stapel.h"

#include "platform/datei_stapel_haken.h"
#include "platform/laufwerk_status.h"
#include "platform/laufwerk_zuordnung.h"
#include "platform/mountinfo.h"
#include "platform/native_namen.h"
#include "platform/stapel_pfade.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A folder waiting to be counted, with the device of the folder that holds it (0 for a source).
struct OffenerOrdner {
    Pfad pfad;
    dev_t eltern = 0;
};

// What one folder held, as the thread that listed it found it.
struct OrdnerBericht {
    Pfad pfad;
    bool gezaehlt = false;   // false: a pseudo file system mounted there, passed by
    bool gelistet = false;   // opened and its entries read (maybe with a read error midway)
    bool lesefehler = false; // it could not be opened, or its listing broke off
    qint64 dateien = 0;
    qint64 bytes = 0;
    qint64 aufPlatte = 0;
    qint64 bestandenDateien = 0; // files that passed the caller's test
    qint64 bestandenBytes = 0;
    qint64 bestandenAufPlatte = 0;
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

// The test hook's answer for opening a folder; both threads ask it, one at a time.
int OeffnenFehlerImHaken(const Pfad& pfad) {
    static std::mutex einzeln;
    const DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    if (!haken || !haken->ordnerOeffnenFehler)
        return 0;
    const std::lock_guard<std::mutex> sperre(einzeln);
    return haken->ordnerOeffnenFehler(pfad);
}

// One thread's tools for listing folders: getdents64's buffer, the mount table (read once a
// folder on another device is met, to pass pseudo file systems by) and the thread's test of files.
class OrdnerLeser {
public:
    OrdnerLeser(StapelDateiPruefung pruefung, qint64 cluster)
        : m_pruefung(std::move(pruefung)), m_cluster(cluster), m_puffer(256 * 1024) {}

    // Counts one file into b: its bytes, bytes on disk and, with a test, whether it passed (pfad
    // is read only then).
    void dateiZaehlen(const Pfad& pfad, qint64 groesse, OrdnerBericht& b) {
        ++b.dateien;
        b.bytes += groesse;
        const qint64 platte = AufPlatte(groesse, m_cluster);
        b.aufPlatte += platte;
        if (m_pruefung && m_pruefung(pfad, groesse)) {
            ++b.bestandenDateien;
            b.bestandenBytes += groesse;
            b.bestandenAufPlatte += platte;
        }
    }

    // Lists the folder o into b and puts its subfolders onto neu. abbrechen is asked after every
    // entry; true ends the listing at once (false returned, b then holds what was read).
    template <typename Abbrechen>
    bool lesen(const OffenerOrdner& o, OrdnerBericht& b, std::vector<OffenerOrdner>& neu,
               Abbrechen&& abbrechen) {
        b.pfad = o.pfad;
        int fehler = OeffnenFehlerImHaken(o.pfad);
        int fd = -1;
        if (fehler == 0) {
            fd = ::open(o.pfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                fehler = errno;
        }
        dev_t geraet = 0;
        if (fd >= 0) {
            struct stat st;
            geraet = ::fstat(fd, &st) == 0 ? st.st_dev : 0;
            if (o.eltern != 0 && geraet != o.eltern && pseudo(geraet)) {
                ::close(fd);
                return true;
            }
        }
        b.gezaehlt = true;
        if (fehler != 0) {
            b.lesefehler = true;
            return true;
        }
        b.gelistet = true;
        const bool ganz = eintraege(fd, geraet, b, neu, abbrechen);
        ::close(fd);
        return ganz;
    }

private:
    template <typename Abbrechen>
    bool eintraege(int fd, dev_t geraet, OrdnerBericht& b, std::vector<OffenerOrdner>& neu,
                   Abbrechen&& abbrechen) {
        const Pfad basis = b.pfad.endsWith('/') ? b.pfad : b.pfad + '/';
        // Every tested file's path, built after the folder's in one buffer.
        Pfad pfad = basis;
        for (;;) {
            const ssize_t n = ::getdents64(fd, m_puffer.data(), m_puffer.size());
            if (n <= 0) {
                b.lesefehler = n < 0;
                return true;
            }
            for (ssize_t pos = 0; pos < n;) {
                const auto* e = reinterpret_cast<const dirent64*>(m_puffer.data() + pos);
                pos += e->d_reclen;
                const char* name = e->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                if (abbrechen())
                    return false;
                unsigned char typ = e->d_type;
                qint64 groesse = 0;
                if (!eintragAnsehen(fd, name, typ, groesse))
                    continue;
                if (typ == DT_DIR) {
                    neu.push_back({basis + name, geraet});
                    continue;
                }
                if (m_pruefung) {
                    pfad.truncate(basis.size());
                    pfad.append(name);
                }
                dateiZaehlen(pfad, groesse, b);
            }
        }
    }

    bool pseudo(dev_t geraet) {
        if (!m_mounts) {
            QFile datei(QStringLiteral("/proc/self/mountinfo"));
            m_mounts = datei.open(QIODevice::ReadOnly) ? MountTabelleLesen(datei.readAll())
                                                       : QList<MountEintrag>{};
        }
        for (const MountEintrag& m : std::as_const(*m_mounts))
            if (m.major == major(geraet) && m.minor == minor(geraet))
                return IstPseudoDateisystem(m.dateisystem);
        return false;
    }

    StapelDateiPruefung m_pruefung;
    qint64 m_cluster;
    std::vector<char> m_puffer;
    std::optional<QList<MountEintrag>> m_mounts;
};

// One count: the totals, the hooks and the caller's report, all used on the caller's thread.
class Zaehlung {
public:
    Zaehlung(Fortschritt& f, const StapelZaehlHaken& haken)
        : m_f(f), m_haken(haken), m_leser(pruefungMachen(), haken.cluster) {}

    StapelZaehlung z;

    bool abbrechen() { return z.abgebrochen || (z.abgebrochen = m_f.abgebrochen()); }

    // A source that is no folder: pfad is the file itself.
    void datei(const Pfad& pfad, qint64 groesse) {
        OrdnerBericht b;
        m_leser.dateiZaehlen(pfad, groesse, b);
        dateienAddieren(b);
    }

    // The folder pfad (a source) and everything below it.
    void baum(const Pfad& pfad) {
        m_offen.push_back({pfad, 0});
        std::thread helfer;
        for (;;) {
            std::vector<OrdnerBericht> berichte;
            std::optional<OffenerOrdner> naechster;
            {
                std::unique_lock<std::mutex> sperre(m_sperre);
                if (m_berichte.empty() && m_offen.empty()) {
                    if (!m_helferArbeitet)
                        break;
                    // Waits for the helper, asking for a cancel now and then meanwhile.
                    m_bewegung.wait_for(sperre, std::chrono::milliseconds(20));
                }
                berichte.swap(m_berichte);
                if (!m_offen.empty()) {
                    naechster = std::move(m_offen.back());
                    m_offen.pop_back();
                }
            }
            for (const OrdnerBericht& b : berichte)
                if (!abbrechen())
                    aufnehmen(b, true);
            if (abbrechen())
                break;
            if (!naechster)
                continue;
            OrdnerBericht b;
            std::vector<OffenerOrdner> neu;
            const bool ganz = m_leser.lesen(*naechster, b, neu, [this] { return abbrechen(); });
            aufnehmen(b, ganz);
            if (!ganz)
                break;
            {
                const std::lock_guard<std::mutex> sperre(m_sperre);
                // Reversed, so that the first subfolder is taken first.
                m_offen.insert(m_offen.end(), std::make_move_iterator(neu.rbegin()),
                               std::make_move_iterator(neu.rend()));
                if (!helfer.joinable() && !m_alleinZaehlen && m_offen.size() >= 2) {
                    m_ende = false;
                    try {
                        helfer = std::thread(
                            [this, p = pruefungMachen()]() mutable { helfen(std::move(p)); });
                    } catch (const std::system_error&) {
                        // No thread to be had (a limit of the system): this one counts alone.
                        m_alleinZaehlen = true;
                    }
                }
            }
            m_bewegung.notify_all();
        }
        {
            const std::lock_guard<std::mutex> sperre(m_sperre);
            m_ende = true;
            m_offen.clear();
        }
        m_bewegung.notify_all();
        if (helfer.joinable())
            helfer.join();
        // After a cancel the helper's last reports are dropped: the totals are what was counted
        // until the cancel was seen.
        m_berichte.clear();
        m_helferArbeitet = false;
    }

private:
    // The caller's test of files for one thread, or none.
    StapelDateiPruefung pruefungMachen() const {
        return m_haken.pruefungMachen ? m_haken.pruefungMachen() : StapelDateiPruefung();
    }

    // The helper thread: takes folders until the count ends, hands each one over as a report.
    void helfen(StapelDateiPruefung pruefung) {
        OrdnerLeser leser(std::move(pruefung), m_haken.cluster);
        std::unique_lock<std::mutex> sperre(m_sperre);
        for (;;) {
            m_bewegung.wait(sperre, [this] { return m_ende || !m_offen.empty(); });
            if (m_ende)
                return;
            const OffenerOrdner o = std::move(m_offen.back());
            m_offen.pop_back();
            m_helferArbeitet = true;
            sperre.unlock();
            OrdnerBericht b;
            std::vector<OffenerOrdner> neu;
            leser.lesen(o, b, neu, [this] { return m_ende.load(std::memory_order_relaxed); });
            sperre.lock();
            m_offen.insert(m_offen.end(), std::make_move_iterator(neu.rbegin()),
                           std::make_move_iterator(neu.rend()));
            m_berichte.push_back(std::move(b));
            m_helferArbeitet = false;
            m_bewegung.notify_all();
        }
    }

    // Adds the files of a report to the totals.
    void dateienAddieren(const OrdnerBericht& b) {
        z.dateien += b.dateien;
        z.bytes += b.bytes;
        z.aufPlatte += b.aufPlatte;
        z.bestandenDateien += b.bestandenDateien;
        z.bestandenBytes += b.bestandenBytes;
        z.bestandenAufPlatte += b.bestandenAufPlatte;
    }

    // Adds a folder's report to the totals and tells the hooks (the totals hook only for a folder
    // listed to its end).
    void aufnehmen(const OrdnerBericht& b, bool ganz) {
        if (!b.gezaehlt)
            return;
        ++z.ordner;
        dateienAddieren(b);
        if (b.lesefehler)
            ++z.lesefehler;
        if (ganz && b.gelistet && m_haken.ordnerGezaehlt)
            m_haken.ordnerGezaehlt(z);
    }

    Fortschritt& m_f;
    const StapelZaehlHaken& m_haken;
    OrdnerLeser m_leser; // the caller's thread's, whose test also takes files given as sources

    // Shared with the helper, under m_sperre.
    std::mutex m_sperre;
    std::condition_variable m_bewegung; // a folder was put on the stack or a report handed over
    std::vector<OffenerOrdner> m_offen; // the folders still to be counted, the next one last
    std::vector<OrdnerBericht> m_berichte;
    bool m_helferArbeitet = false;
    bool m_alleinZaehlen = false;    // no helper thread could be started
    std::atomic<bool> m_ende{false}; // the count is over (done or cancelled)
};

} // namespace

StapelZaehlung DateiStapelZaehlen(const QStringList& quellen, Fortschritt& fortschritt,
                                  const StapelZaehlHaken& haken) {
    Zaehlung l(fortschritt, haken);
    for (const QString& q : quellen) {
        if (l.abbrechen())
            break;
        const Pfad pfad = PfadSaeubern(NativBytes(q));
        struct stat st;
        if (::lstat(pfad.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            l.baum(pfad);
        else
            l.datei(pfad, S_ISREG(st.st_mode) ? qint64(st.st_size) : 0);
        if (l.z.abgebrochen)
            break;
    }
    return l.z;
}
