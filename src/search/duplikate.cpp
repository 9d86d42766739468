#include "search/duplikate.h"

#include "platform/datei_daten.h"
#include "platform/fortschritt.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype blockGroesse = 256 * 1024;

struct Schluessel {
    QString name;
    qint64 groesse;
    bool operator==(const Schluessel& o) const { return groesse == o.groesse && name == o.name; }
};

size_t qHash(const Schluessel& s, size_t seed = 0) {
    return qHashMulti(seed, s.name, s.groesse);
}

} // namespace

bool GleicherInhalt(const QString& a, const QString& b, bool& lesbar, Fortschritt* fortschritt) {
    const int fa = ::open(QFile::encodeName(a).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int fb = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    bool gleich = fa >= 0 && fb >= 0;
    lesbar = gleich;
    if (gleich) {
        posix_fadvise(fa, 0, 0, POSIX_FADV_SEQUENTIAL);
        posix_fadvise(fb, 0, 0, POSIX_FADV_SEQUENTIAL);
        thread_local QByteArray pa(blockGroesse, Qt::Uninitialized);
        thread_local QByteArray pb(blockGroesse, Qt::Uninitialized);
        for (;;) {
            const ssize_t na = DatenLesen(fa, pa.data(), size_t(pa.size()));
            const ssize_t nb = DatenLesen(fb, pb.data(), size_t(pb.size()));
            if (na < 0 || nb < 0) {
                lesbar = gleich = false;
                break;
            }
            if (na != nb || std::memcmp(pa.constData(), pb.constData(), size_t(na)) != 0) {
                gleich = false;
                break;
            }
            if (na < blockGroesse || (fortschritt && fortschritt->abgebrochen()))
                break;
        }
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return gleich;
}

DuplikatErgebnis DuplicateSuchen(const QList<SearchHit>& dateien, Fortschritt& fortschritt) {
    DuplikatErgebnis ergebnis;
    // Candidates: equal name and size, kept in recording order per key.
    QHash<Schluessel, QList<qsizetype>> kandidaten;
    QList<Schluessel> reihenfolge;
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        const SearchHit& h = dateien[i];
        if (h.mitglied)
            continue;
        const Schluessel s{h.name, h.groesse};
        QList<qsizetype>& liste = kandidaten[s];
        if (liste.isEmpty())
            reihenfolge.append(s);
        liste.append(i);
    }
    // Groups by content, each keyed by its first file's index so that they come in the order
    // of their first files.
    QList<QList<qsizetype>> gruppen;
    for (const Schluessel& s : std::as_const(reihenfolge)) {
        const QList<qsizetype>& liste = kandidaten[s];
        if (liste.size() < 2)
            continue;
        QList<QList<qsizetype>> klassen;
        for (qsizetype i : liste) {
            if (fortschritt.abgebrochen()) {
                ergebnis.abgebrochen = true;
                break;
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
        if (ergebnis.abgebrochen)
            break;
        for (const QList<qsizetype>& klasse : std::as_const(klassen))
            if (klasse.size() > 1)
                gruppen.append(klasse);
    }
    std::sort(
        gruppen.begin(), gruppen.end(),
        [](const QList<qsizetype>& a, const QList<qsizetype>& b) { return a.first() < b.first(); });
    for (const QList<qsizetype>& gruppe : std::as_const(gruppen))
        for (qsizetype i : gruppe)
            ergebnis.zeilen.append(dateien[i]);
    return ergebnis;
}
