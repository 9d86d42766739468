#include "jobs/duplikate.h"

#include "platform/datei_daten.h"
#include "platform/fortschritt.h"
#include "platform/native_namen.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype blockGroesse = 256 * 1024;
// The first block of every candidate is hashed once: files of equal size mostly differ early
// and part there, never opened again nor read against each other.
constexpr qsizetype anfangGroesse = 4 * 1024;

// Opens files by their native paths relative to their folder: the walk recorded a folder's files
// one after another, so taken in recording order each folder is resolved once and each file by
// its last name only.
class OrdnerOeffner {
public:
    ~OrdnerOeffner() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int oeffnen(const QString& pfad) {
        const QByteArray bytes = NativBytes(pfad);
        const qsizetype schnitt = bytes.lastIndexOf('/');
        if (schnitt <= 0)
            return ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const QByteArrayView ordner(bytes.constData(), schnitt);
        if (ordner != QByteArrayView(m_ordner)) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_ordner = ordner.toByteArray();
            m_fd = ::open(m_ordner.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        if (m_fd < 0)
            return ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return ::openat(m_fd, bytes.constData() + schnitt + 1, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }

private:
    QByteArray m_ordner;
    int m_fd = -1;
};

// A hash of a block in four independent lanes (so that the multiplies overlap): cheap next to
// reading it, and any two blocks it calls equal are compared byte by byte anyway.
quint64 BlockHash(const char* daten, size_t n) {
    constexpr quint64 faktor = 0x9E3779B97F4A7C15ull;
    quint64 spur[4] = {n, 1, 2, 3};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            quint64 wort;
            std::memcpy(&wort, daten + i + 8 * k, 8);
            spur[k] = (spur[k] ^ wort) * faktor;
            spur[k] ^= spur[k] >> 29;
        }
    quint64 rest = 0;
    std::memcpy(&rest, daten + i, n - i > 8 ? 8 : n - i);
    for (size_t j = i + 8; j < n; ++j)
        rest = (rest ^ quint8(daten[j])) * faktor;
    quint64 h = rest * faktor;
    for (quint64 s : spur)
        h = (h ^ s) * faktor;
    return h ^ (h >> 32);
}

// The hash of the file's first block; false when it cannot be read.
bool AnfangHash(OrdnerOeffner& oeffner, const QString& pfad, quint64& hash) {
    const int fd = oeffner.oeffnen(pfad);
    if (fd < 0)
        return false;
    char puffer[anfangGroesse];
    const ssize_t n = DatenLesen(fd, puffer, sizeof puffer);
    ::close(fd);
    if (n < 0)
        return false;
    hash = BlockHash(puffer, size_t(n));
    return true;
}

// The first-block hashes of the files (indices in recording order), on two threads where there
// is a second core: reading them is most of the pass. Each thread takes the next run of files
// (neighbours in one folder) until none is left, so both end together. Only the calling thread
// polls the cancel flag (it may run the window's events) and tells the other to stop. False on
// cancel.
bool AnfangHashes(const QList<SearchHit>& dateien, const std::vector<qsizetype>& zuLesen,
                  std::vector<quint64>& hashes, std::vector<char>& lesbar,
                  Fortschritt& fortschritt) {
    constexpr size_t lauf = 64;
    const size_t n = zuLesen.size();
    hashes.assign(n, 0);
    lesbar.assign(n, 0);
    std::atomic<size_t> naechster{0};
    std::atomic<bool> halt{false};
    const auto arbeiten = [&](bool fragen) {
        OrdnerOeffner oeffner;
        for (size_t von = naechster.fetch_add(lauf); von < n; von = naechster.fetch_add(lauf))
            for (size_t k = von; k < std::min(von + lauf, n); ++k) {
                if (fragen ? fortschritt.abgebrochen() : halt.load(std::memory_order_relaxed)) {
                    halt = true;
                    return;
                }
                lesbar[k] = AnfangHash(oeffner, dateien[zuLesen[k]].nativerPfad, hashes[k]);
            }
    };
    std::thread zweiter;
    if (std::thread::hardware_concurrency() > 1 && n > lauf)
        zweiter = std::thread(arbeiten, false);
    arbeiten(true);
    if (zweiter.joinable())
        zweiter.join();
    return !halt;
}

// Keeps one name of each file among the candidates: the other names of a hard-linked file are
// the same bytes, not a copy that could be deleted to free space.
void EineJeDatei(const QList<SearchHit>& dateien, std::vector<qsizetype>& liste) {
    QSet<QPair<quint64, quint64>> gesehen;
    const auto weg = std::remove_if(liste.begin(), liste.end(), [&](qsizetype i) {
        const SearchHit& h = dateien[i];
        QPair<quint64, quint64> datei{h.geraet, h.inode};
        quint32 namen = h.namenAnzahl;
        if (namen == 0) {
            // Not seen by the walk: asked now.
            struct stat st {};
            if (::stat(NativBytes(h.nativerPfad).constData(), &st) != 0)
                return false; // the comparison reports it as not readable
            datei = {st.st_dev, st.st_ino};
            namen = quint32(st.st_nlink);
        }
        if (namen < 2)
            return false;
        if (gesehen.contains(datei))
            return true;
        gesehen.insert(datei);
        return false;
    });
    liste.erase(weg, liste.end());
}

// The candidate groups: files of equal size (and, unless by content alone, equal name), each
// group in recording order, the groups in the order of their keys.
std::vector<std::vector<qsizetype>> KandidatenGruppen(const QList<SearchHit>& dateien,
                                                      bool nurInhalt) {
    // Sorted by size (kept beside the index, so that the sort reads no hits), then name, then
    // recording order.
    struct Posten {
        qint64 groesse;
        qsizetype i;
    };
    std::vector<Posten> posten;
    posten.reserve(size_t(dateien.size()));
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        const SearchHit& h = dateien[i];
        if (!h.mitglied && !(nurInhalt && h.groesse == 0))
            posten.push_back({h.groesse, i});
    }
    std::sort(posten.begin(), posten.end(), [&](const Posten& a, const Posten& b) {
        if (a.groesse != b.groesse)
            return a.groesse < b.groesse;
        if (!nurInhalt)
            if (const int c = dateien[a.i].name.compare(dateien[b.i].name); c != 0)
                return c < 0;
        return a.i < b.i;
    });
    std::vector<qsizetype> alle(posten.size());
    std::transform(posten.begin(), posten.end(), alle.begin(), [](const Posten& p) { return p.i; });
    std::vector<std::vector<qsizetype>> gruppen;
    for (size_t anfang = 0, ende = 0; anfang < alle.size(); anfang = ende) {
        const SearchHit& erster = dateien[alle[anfang]];
        ende = anfang + 1;
        while (ende < alle.size() && dateien[alle[ende]].groesse == erster.groesse &&
               (nurInhalt || dateien[alle[ende]].name == erster.name))
            ++ende;
        if (ende - anfang < 2)
            continue;
        std::vector<qsizetype> gruppe(alle.begin() + qsizetype(anfang),
                                      alle.begin() + qsizetype(ende));
        if (nurInhalt)
            EineJeDatei(dateien, gruppe);
        if (gruppe.size() > 1)
            gruppen.push_back(std::move(gruppe));
    }
    return gruppen;
}

} // namespace

bool GleicherInhalt(const QString& a, const QString& b, bool& lesbar, Fortschritt* fortschritt) {
    const int fa = ::open(NativBytes(a).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int fb = ::open(NativBytes(b).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    bool gleich = fa >= 0 && fb >= 0;
    lesbar = gleich;
    if (gleich) {
        posix_fadvise(fa, 0, 0, POSIX_FADV_SEQUENTIAL);
        posix_fadvise(fb, 0, 0, POSIX_FADV_SEQUENTIAL);
        thread_local QByteArray pa(blockGroesse, Qt::Uninitialized);
        thread_local QByteArray pb(blockGroesse, Qt::Uninitialized);
        // A small first block: files that differ mostly differ early, and are then never read
        // further.
        for (qsizetype block = anfangGroesse;; block = blockGroesse) {
            const ssize_t na = DatenLesen(fa, pa.data(), size_t(block));
            const ssize_t nb = DatenLesen(fb, pb.data(), size_t(block));
            if (na < 0 || nb < 0) {
                lesbar = gleich = false;
                break;
            }
            if (na != nb || std::memcmp(pa.constData(), pb.constData(), size_t(na)) != 0) {
                gleich = false;
                break;
            }
            if (na < block || (fortschritt && fortschritt->abgebrochen()))
                break;
        }
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return gleich;
}

DuplikatErgebnis DuplicateSuchen(const QList<SearchHit>& dateien, Fortschritt& fortschritt,
                                 DuplikatArt art) {
    DuplikatErgebnis ergebnis;
    const std::vector<std::vector<qsizetype>> kandidaten =
        KandidatenGruppen(dateien, art == DuplikatArt::Inhalt);

    // The first block of every candidate, read in recording order (folder by folder).
    std::vector<qsizetype> zuLesen;
    for (const std::vector<qsizetype>& gruppe : kandidaten)
        zuLesen.insert(zuLesen.end(), gruppe.begin(), gruppe.end());
    std::sort(zuLesen.begin(), zuLesen.end());
    std::vector<quint64> hashes;
    std::vector<char> lesbar;
    if (!AnfangHashes(dateien, zuLesen, hashes, lesbar, fortschritt)) {
        ergebnis.abgebrochen = true;
        return ergebnis;
    }
    ergebnis.nichtLesbar += int(std::count(lesbar.begin(), lesbar.end(), 0));
    // The hash of a candidate's first block; false when it could not be read.
    const auto anfang = [&](qsizetype i, quint64& hash) {
        const size_t k =
            size_t(std::lower_bound(zuLesen.begin(), zuLesen.end(), i) - zuLesen.begin());
        hash = hashes[k];
        return lesbar[k] != 0;
    };

    // Each candidate group parted by the first block's hash (in recording order), then by
    // content: every file is compared block by block with the first file of each class found so
    // far.
    QList<QList<qsizetype>> gruppen;
    const auto klassenBilden = [&](const QList<qsizetype>& liste) {
        QList<QList<qsizetype>> klassen;
        for (qsizetype i : liste) {
            if (fortschritt.abgebrochen()) {
                ergebnis.abgebrochen = true;
                return;
            }
            bool eingeordnet = false;
            for (QList<qsizetype>& klasse : klassen) {
                bool lesbar = true;
                const bool gleich = GleicherInhalt(dateien[klasse.first()].nativerPfad,
                                                   dateien[i].nativerPfad, lesbar, &fortschritt);
                if (!lesbar) {
                    ++ergebnis.nichtLesbar;
                    eingeordnet = true; // left out
                    break;
                }
                if (gleich) {
                    klasse.append(i);
                    eingeordnet = true;
                    break;
                }
            }
            if (!eingeordnet)
                klassen.append(QList<qsizetype>{i});
        }
        for (const QList<qsizetype>& klasse : std::as_const(klassen))
            if (klasse.size() > 1)
                gruppen.append(klasse);
    };
    for (const std::vector<qsizetype>& gruppe : kandidaten) {
        QHash<quint64, QList<qsizetype>> teile;
        QList<quint64> teilReihe;
        for (qsizetype i : gruppe) {
            quint64 hash = 0;
            if (!anfang(i, hash))
                continue;
            QList<qsizetype>& teil = teile[hash];
            if (teil.isEmpty())
                teilReihe.append(hash);
            teil.append(i);
        }
        for (quint64 hash : std::as_const(teilReihe))
            if (!ergebnis.abgebrochen && teile[hash].size() > 1)
                klassenBilden(teile[hash]);
        if (ergebnis.abgebrochen)
            break;
    }
    std::sort(
        gruppen.begin(), gruppen.end(),
        [](const QList<qsizetype>& a, const QList<qsizetype>& b) { return a.first() < b.first(); });
    for (const QList<qsizetype>& gruppe : std::as_const(gruppen)) {
        for (qsizetype i : gruppe)
            ergebnis.zeilen.append(dateien[i]);
        ergebnis.gruppenEnden.append(ergebnis.zeilen.size());
    }
    return ergebnis;
}
