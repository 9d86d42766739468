#include "platform/zwischen_journal.h"

#include "platform/datei_daten.h"
#include "platform/eigener_ordner.h"
#include "platform/native_namen.h"
#include "platform/stapel_pfade.h"

#include <QFile>
#include <QHash>
#include <QList>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Kennung = QByteArrayLiteral("orbelane-zwischendateien 1");
const QByteArray Endung = QByteArrayLiteral(".journal");
// A record being made: locked, but not yet under the name cleanups read.
const QByteArray NeuPraefix = QByteArrayLiteral(".neu-");

QByteArray journalOrdner() {
    return NativBytes(EigenerOrdner()) + "/zwischendateien";
}

QByteArray dateiLesen(const QByteArray& pfad) {
    QFile f(NativText(pfad));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray bootKennung() {
    static const QByteArray kennung =
        dateiLesen("/proc/sys/kernel/random/boot_id").trimmed().replace(' ', '_');
    return kennung;
}

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat), or -1
// when there is no such process.
qint64 prozessStart(pid_t pid) {
    const QByteArray stat = dateiLesen("/proc/" + QByteArray::number(pid) + "/stat");
    // The name in parentheses may hold spaces and parentheses; the fields follow the last ")".
    const qsizetype klammer = stat.lastIndexOf(')');
    if (klammer < 0)
        return -1;
    const QList<QByteArray> felder = stat.mid(klammer + 2).split(' ');
    // felder[0] is field 3 (the state).
    if (felder.size() < 20)
        return -1;
    bool ok = false;
    const qint64 start = felder[19].toLongLong(&ok);
    return ok ? start : -1;
}

QByteArray kodieren(const QByteArray& pfad) {
    return pfad.toPercentEncoding("/");
}

// The absolute path of name relative to the open folder ordnerFd; empty when it cannot be told.
QByteArray ganzerPfad(int ordnerFd, const QByteArray& name) {
    if (name.startsWith('/'))
        return name;
    char puffer[PATH_MAX];
    QByteArray basis;
    if (ordnerFd == AT_FDCWD) {
        if (!::getcwd(puffer, sizeof puffer))
            return {};
        basis = puffer;
    } else {
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(ordnerFd);
        const ssize_t n = ::readlink(proc.constData(), puffer, sizeof puffer);
        if (n <= 0 || size_t(n) >= sizeof puffer || puffer[0] != '/')
            return {};
        basis = QByteArray(puffer, n);
    }
    return PfadVerbinden(basis, name);
}

int allesSchreiben(int fd, const QByteArray& zeile) {
    const char* p = zeile.constData();
    size_t rest = size_t(zeile.size());
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, rest);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        rest -= size_t(n);
    }
    return 0;
}

// This process's record. Opened with the first entry, removed at a normal exit when nothing is
// pending; a forked child starts its own.
class Journal {
public:
    ~Journal() {
        if (m_fd >= 0 && m_pid == ::getpid())
            schliessen();
    }

    quint64 eintragen(const QByteArray& zwischen, const QByteArray& ziel, qint64 groesse,
                      ino_t inode) {
        std::lock_guard sperre(m_mutex);
        if (!bereit())
            return 0;
        const quint64 nummer = ++m_naechste;
        const QByteArray zeile = "+ " + QByteArray::number(nummer) + ' ' +
                                 QByteArray::number(groesse) + ' ' +
                                 QByteArray::number(quint64(inode)) + ' ' + kodieren(zwischen) +
                                 ' ' + kodieren(ziel) + '\n';
        if (allesSchreiben(m_fd, zeile) != 0)
            return 0;
        ++m_offen;
        return nummer;
    }

    void vollstaendig(quint64 nummer, qint64 groesse, ino_t inode) {
        std::lock_guard sperre(m_mutex);
        if (nummer == 0 || m_fd < 0 || m_pid != ::getpid())
            return;
        allesSchreiben(m_fd, "= " + QByteArray::number(nummer) + ' ' + QByteArray::number(groesse) +
                                 ' ' + QByteArray::number(quint64(inode)) + '\n');
    }

    void austragen(quint64 nummer) {
        std::lock_guard sperre(m_mutex);
        if (nummer == 0 || m_fd < 0 || m_pid != ::getpid())
            return;
        allesSchreiben(m_fd, "- " + QByteArray::number(nummer) + '\n');
        // Nothing pending: the record starts again from its first line, so it stays small
        // however long the process runs.
        if (--m_offen == 0)
            ::ftruncate(m_fd, m_kopfLaenge);
    }

private:
    bool bereit() {
        if (m_pid != ::getpid()) {
            // Inherited from the parent: its lock stays the parent's (closing never releases
            // it while the parent holds the same open file).
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            m_offen = 0;
            m_pid = ::getpid();
        }
        const QByteArray ordner = journalOrdner();
        if (m_fd >= 0 && (ordner == m_ordner || m_offen > 0))
            return true;
        if (m_fd >= 0)
            schliessen(); // the private folder has moved (tests do that)
        return oeffnen(ordner);
    }

    bool oeffnen(const QByteArray& ordner) {
        if (OrdnerMitEbenenAnlegen(ordner, 0700) != 0)
            return false;
        const QByteArray start = QByteArray::number(prozessStart(m_pid));
        const QByteArray name =
            bootKennung() + '-' + QByteArray::number(m_pid) + '-' + start + Endung;
        const QByteArray neu = PfadVerbinden(ordner, NeuPraefix + name);
        const int fd =
            ::open(neu.constData(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        // Held until the process ends; where the file system has no such locks the header
        // below tells the process.
        ::flock(fd, LOCK_EX | LOCK_NB);
        const QByteArray kopf =
            Kennung + ' ' + bootKennung() + ' ' + QByteArray::number(m_pid) + ' ' + start + '\n';
        const QByteArray pfad = PfadVerbinden(ordner, name);
        if (allesSchreiben(fd, kopf) != 0 || ::rename(neu.constData(), pfad.constData()) != 0) {
            ::unlink(neu.constData());
            ::close(fd);
            return false;
        }
        m_fd = fd;
        m_ordner = ordner;
        m_pfad = pfad;
        m_kopfLaenge = kopf.size();
        m_offen = 0;
        return true;
    }

    void schliessen() {
        if (m_offen == 0)
            ::unlink(m_pfad.constData());
        ::close(m_fd);
        m_fd = -1;
    }

    std::mutex m_mutex;
    int m_fd = -1;
    pid_t m_pid = 0;
    QByteArray m_ordner;
    QByteArray m_pfad;
    qint64 m_kopfLaenge = 0;
    quint64 m_naechste = 0;
    qint64 m_offen = 0;
};

Journal& journal() {
    static Journal j;
    return j;
}

// ---- cleanup --------------------------------------------------------------------------------

struct Eintrag {
    QByteArray zwischen;
    QByteArray ziel;
    qint64 groesse = -1;
    ino_t inode = 0;
};

// Where records cannot be locked: true when the process named in the record's first line is
// gone, told by its number and start time in this boot.
bool schreiberFort(const QByteArray& kopf) {
    const QList<QByteArray> felder = kopf.split(' ');
    if (felder.size() != 5 || felder[0] + ' ' + felder[1] != Kennung)
        return false; // not ours to judge
    if (felder[2] != bootKennung())
        return true;
    const qint64 start = prozessStart(pid_t(felder[3].toLongLong()));
    return start < 0 || QByteArray::number(start) != felder[4];
}

QList<Eintrag> offeneEintraege(const QByteArray& inhalt) {
    QHash<quint64, Eintrag> eintraege;
    QList<quint64> reihenfolge;
    const QList<QByteArray> zeilen = inhalt.split('\n');
    // The last piece is what followed the last newline: empty, or a line cut short by the
    // process's end, which counts as never written.
    for (qsizetype i = 1; i + 1 < zeilen.size(); ++i) {
        const QList<QByteArray> f = zeilen[i].split(' ');
        if (f.size() < 2)
            continue;
        const quint64 nummer = f[1].toULongLong();
        if (f[0] == "+" && f.size() == 6) {
            Eintrag e;
            e.groesse = f[2].toLongLong();
            e.inode = ino_t(f[3].toULongLong());
            e.zwischen = QByteArray::fromPercentEncoding(f[4]);
            e.ziel = QByteArray::fromPercentEncoding(f[5]);
            eintraege.insert(nummer, e);
            reihenfolge.append(nummer);
        } else if (f[0] == "=" && f.size() == 4 && eintraege.contains(nummer)) {
            eintraege[nummer].groesse = f[2].toLongLong();
            eintraege[nummer].inode = ino_t(f[3].toULongLong());
        } else if (f[0] == "-") {
            eintraege.remove(nummer);
        }
    }
    QList<Eintrag> offen;
    for (quint64 nummer : reihenfolge)
        if (eintraege.contains(nummer))
            offen.append(eintraege.take(nummer));
    return offen;
}

void regeln(const Eintrag& e, ZwischenBilanz& bilanz) {
    struct stat st;
    if (e.zwischen.isEmpty() || ::lstat(e.zwischen.constData(), &st) != 0)
        return; // renamed or removed before the line saying so
    const bool unsere = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) || S_ISFIFO(st.st_mode);
    if (!unsere || (e.inode != 0 && st.st_ino != e.inode)) {
        ++bilanz.belassen;
        return;
    }
    struct stat zst;
    const bool zielDa = ::lstat(e.ziel.constData(), &zst) == 0;
    if (!zielDa && e.groesse >= 0 && st.st_size == e.groesse) {
        const int fehler = OhneErsetzenUmbenennen(AT_FDCWD, e.zwischen, e.ziel);
        if (fehler == 0) {
            ++bilanz.umbenannt;
            return;
        }
        // The only complete copy is not thrown away for a rename that failed for another
        // reason than a name taken meanwhile.
        if (fehler != EEXIST) {
            ++bilanz.belassen;
            return;
        }
    }
    if (::unlink(e.zwischen.constData()) == 0)
        ++bilanz.entfernt;
}

} // namespace

quint64 ZwischenEintragen(int ordnerFd, const QByteArray& zwischen, const QByteArray& ziel,
                          qint64 groesse, ino_t inode) {
    const QByteArray z = ganzerPfad(ordnerFd, zwischen);
    const QByteArray t = ganzerPfad(ordnerFd, ziel);
    if (z.isEmpty() || t.isEmpty())
        return 0;
    return journal().eintragen(z, t, groesse, inode);
}

void ZwischenVollstaendig(quint64 eintrag, qint64 groesse, ino_t inode) {
    journal().vollstaendig(eintrag, groesse, inode);
}

void ZwischenVollstaendigAus(quint64 eintrag, int fd) {
    struct stat st;
    if (eintrag != 0 && ::fstat(fd, &st) == 0)
        ZwischenVollstaendig(eintrag, st.st_size, st.st_ino);
}

void ZwischenAustragen(quint64 eintrag) {
    journal().austragen(eintrag);
}

ZwischenBilanz ZwischenAufraeumen() {
    ZwischenBilanz bilanz;
    const QByteArray ordner = journalOrdner();
    std::vector<QByteArray> namen;
    if (EintraegeLesen(ordner, namen) != 0)
        return bilanz;
    for (const QByteArray& name : namen) {
        if (!name.endsWith(Endung) || (name.startsWith('.') && !name.startsWith(NeuPraefix)))
            continue;
        const QByteArray pfad = PfadVerbinden(ordner, name);
        const int fd = ::open(pfad.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // The writer holds its lock while it lives. The record is read only once the lock is
        // ours, so nothing it struck out meanwhile is settled again.
        const int sperre = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        QFile datei;
        struct stat st;
        // A record removed by another cleanup while this one waited is not settled twice.
        if (sperre != EWOULDBLOCK && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_nlink > 0 && datei.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            const QByteArray inhalt = datei.readAll();
            datei.close();
            if (sperre == 0 || schreiberFort(inhalt.left(inhalt.indexOf('\n')))) {
                for (const Eintrag& e : offeneEintraege(inhalt))
                    regeln(e, bilanz);
                ::unlink(pfad.constData());
            }
        }
        ::close(fd);
    }
    return bilanz;
}
