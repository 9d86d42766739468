#include "search/duplikate.h"

#include "platform/datei_daten.h"
#include "platform/fortschritt.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype blockGroesse = 256 * 1024;
// The first block, hashed once per file of a candidate group of three or more and compared first
// in every comparison: files that differ early (the usual case) part there, and are never read
// further or against each other.
constexpr qsizetype anfangGroesse = 4 * 1024;

struct Schluessel {
    QString name;
    qint64 groesse;
    bool operator==(const Schluessel& o) const { return groesse == o.groesse && name == o.name; }
};

size_t qHash(const Schluessel& s, size_t seed = 0) {
    return qHashMulti(seed, s.name, s.groesse);
}

// A hash of the file's first block; false when it cannot be read.
bool AnfangHash(const QString& pfad, size_t& hash) {
    const int fd = ::open(NativBytes(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    thread_local QByteArray puffer(anfangGroesse, Qt::Uninitialized);
    const ssize_t n = DatenLesen(fd, puffer.data(), size_t(puffer.size()));
    ::close(fd);
    if (n < 0)
        return false;
    hash = qHashBits(puffer.constData(), size_t(n));
    return true;
}

// Keeps one name of each file among the candidates: the other names of a hard-linked file are
// the same bytes, not a copy that could be deleted to free space.
void EineJeDatei(const QList<SearchHit>& dateien, QList<qsizetype>& liste) {
    QSet<QPair<quint64, quint64>> gesehen;
    liste.removeIf([&](qsizetype i) {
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
    const bool nurInhalt = art == DuplikatArt::Inhalt;
    // Candidates: equal name (unless by content alone) and size, in recording order per key.
    QHash<Schluessel, QList<qsizetype>> kandidaten;
    QList<Schluessel> reihenfolge;
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        const SearchHit& h = dateien[i];
        if (h.mitglied || (nurInhalt && h.groesse == 0))
            continue;
        const Schluessel s{nurInhalt ? QString() : h.name, h.groesse};
        QList<qsizetype>& liste = kandidaten[s];
        if (liste.isEmpty())
            reihenfolge.append(s);
        liste.append(i);
    }
    if (nurInhalt)
        for (const Schluessel& s : std::as_const(reihenfolge))
            if (QList<qsizetype>& liste = kandidaten[s]; liste.size() > 1)
                EineJeDatei(dateien, liste);
    // Groups by content, each keyed by its first file's index so that they come in the order
    // of their first files. Within a candidate group every file is compared block by block with
    // the first file of each class found so far.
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
    for (const Schluessel& s : std::as_const(reihenfolge)) {
        const QList<qsizetype>& liste = kandidaten[s];
        if (liste.size() < 2)
            continue;
        if (liste.size() == 2 || s.groesse == 0) {
            klassenBilden(liste);
        } else {
            // Parted first by the hash of the first block, in recording order.
            QHash<size_t, QList<qsizetype>> teile;
            QList<size_t> teilReihe;
            for (qsizetype i : liste) {
                if (fortschritt.abgebrochen()) {
                    ergebnis.abgebrochen = true;
                    break;
                }
                size_t hash = 0;
                if (!AnfangHash(dateien[i].nativerPfad, hash)) {
                    ++ergebnis.nichtLesbar;
                    continue;
                }
                QList<qsizetype>& teil = teile[hash];
                if (teil.isEmpty())
                    teilReihe.append(hash);
                teil.append(i);
            }
            for (size_t hash : std::as_const(teilReihe))
                if (!ergebnis.abgebrochen && teile[hash].size() > 1)
                    klassenBilden(teile[hash]);
        }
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
