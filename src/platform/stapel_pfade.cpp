/*
 * Byte-path helpers for work that runs over many files. The first four functions only reshape text
 * and never touch the file system. The rest list folders (names only, or with a stat), read links,
 * create folder chains and compare entries by device and inode. Parent lookups rely on OrdnerVon
 * mapping "/" and "." to themselves, which ends their upward loops. Failures come back as errno
 * values, with 0 for success.
 */
#include "platform/stapel_pfade.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

// Collapses runs of '/' and drops trailing ones, but keeps a lone root: "a//b/" gives "a/b", "///"
// gives "/", and "" stays "".
Pfad PfadSaeubern(const Pfad& pfad) {
    Pfad p;
    p.reserve(pfad.size());
    for (char c : pfad)
        if (c != '/' || !p.endsWith('/'))
            p += c;
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return p;
}

// Avoids a doubled separator: "/" and "x" give "/x", "a" and "x" give "a/x".
Pfad PfadVerbinden(const Pfad& ordner, const Pfad& name) {
    if (ordner.endsWith('/'))
        return ordner + name;
    return ordner + '/' + name;
}

Pfad NameVon(const Pfad& pfad) {
    const auto schnitt = pfad.lastIndexOf('/');
    return schnitt < 0 ? pfad : pfad.mid(schnitt + 1);
}

// "x" gives ".", "/x" gives "/", "a/b" gives "a"; "/" and "." give themselves, which stops the
// upward walks below.
Pfad OrdnerVon(const Pfad& pfad) {
    const auto schnitt = pfad.lastIndexOf('/');
    if (schnitt < 0)
        return QByteArrayLiteral(".");
    return schnitt == 0 ? QByteArrayLiteral("/") : pfad.left(schnitt);
}

namespace {

// Reads the folder and hands each name (without "." and ".."), its type as the listing tells
// it (DT_*) and the open folder to nimm.
template <typename Nimm> int ordnerLesen(const Pfad& ordner, Nimm nimm) {
    // With O_NOFOLLOW a folder given as a symbolic link fails to open instead of being followed.
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int e = errno;
        ::close(fd);
        return e;
    }
    // The whole list is read before anything is done with it: the walk then holds no folder
    // open while it descends, and its own changes cannot disturb the listing.
    int fehler = 0;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared first.
        errno = 0;
        const dirent* eintrag = ::readdir(dir);
        if (!eintrag) {
            fehler = errno;
            break;
        }
        const char* n = eintrag->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        nimm(fd, n, eintrag->d_type);
    }
    ::closedir(dir);
    // 0 when the whole folder was read; otherwise the error, with the names handed on before it
    // kept.
    return fehler;
}

} // namespace

int EintraegeLesen(const Pfad& ordner, std::vector<Pfad>& namen) {
    namen.clear();
    return ordnerLesen(ordner, [&](int, const char* n, unsigned char) { namen.emplace_back(n); });
}

int EintraegeMitStatLesen(const Pfad& ordner, std::vector<EintragMitStat>& eintraege,
                          bool dateienOhneStat) {
    eintraege.clear();
    return ordnerLesen(ordner, [&](int fd, const char* n, unsigned char typ) {
        EintragMitStat e;
        // With dateienOhneStat a regular file from the listing gets only its type, and nurArt says
        // so. DT_UNKNOWN and every other type still get fstatat.
        if (dateienOhneStat && typ == DT_REG) {
            e.st = {};
            e.st.st_mode = S_IFREG;
            e.nurArt = true;
        } else if (::fstatat(fd, n, &e.st, AT_SYMLINK_NOFOLLOW) != 0) {
            return;
        }
        e.name = Pfad(n);
        eintraege.push_back(std::move(e));
    });
}

int LinkLesen(const Pfad& pfad, Pfad& inhalt) {
    // readlink neither terminates nor reports truncation, so a result that fills the buffer is
    // read again with twice the space: 256, then 512, and so on.
    std::vector<char> puffer(256);
    for (;;) {
        const ssize_t n = ::readlink(pfad.constData(), puffer.data(), puffer.size());
        if (n < 0)
            return errno;
        if (static_cast<size_t>(n) < puffer.size()) {
            inhalt = Pfad(puffer.data(), n);
            return 0;
        }
        puffer.resize(puffer.size() * 2);
    }
}

int OrdnerMitEbenenAnlegen(const Pfad& pfad, mode_t modus) {
    struct stat st;
    // stat follows links, so a link to a folder counts as that folder already existing.
    if (::stat(pfad.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const Pfad oben = OrdnerVon(pfad);
    // OrdnerVon reaching a fixed point ("/" or ".") ends the recursion.
    if (oben != pfad)
        if (const int e = OrdnerMitEbenenAnlegen(oben, modus))
            return e;
    // EEXIST counts as success: the folder may have appeared between the stat and this mkdir.
    if (::mkdir(pfad.constData(), modus) == 0 || errno == EEXIST)
        return 0;
    return errno;
}

bool GleicherEintrag(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

// The nearest folder of pfad (pfad itself included) that exists, with its stat.
Pfad vorhandenerOrdner(Pfad pfad, struct stat& st) {
    // Returns an empty path when nothing up to the fixed point of OrdnerVon can be stat'ed.
    for (;;) {
        if (::stat(pfad.constData(), &st) == 0)
            return pfad;
        const Pfad oben = OrdnerVon(pfad);
        if (oben == pfad)
            return {};
        pfad = oben;
    }
}

} // namespace

bool LiegtIn(const Pfad& pfad, const struct stat& ordner) {
    struct stat st;
    // Starts from the parent, so the path itself need not exist yet.
    const Pfad vorhanden = vorhandenerOrdner(OrdnerVon(pfad), st);
    if (vorhanden.isEmpty())
        return false;
    char echt[PATH_MAX];
    // Without a resolved path, only the nearest existing folder itself is compared.
    if (!::realpath(vorhanden.constData(), echt))
        return GleicherEintrag(st, ordner);
    // Walk up the resolved path: links on the way could lead back into the folder.
    Pfad p(echt);
    // Each ancestor of the resolved path is compared by device and inode, up to the root.
    for (;;) {
        if (::stat(p.constData(), &st) == 0 && GleicherEintrag(st, ordner))
            return true;
        const Pfad oben = OrdnerVon(p);
        if (oben == p)
            return false;
        p = oben;
    }
}

// A missing path is judged by its nearest existing ancestor, which is where a new entry would go.
bool GleichesDateisystem(const struct stat& st, const Pfad& pfad) {
    struct stat zst;
    if (vorhandenerOrdner(pfad, zst).isEmpty())
        return false;
    return zst.st_dev == st.st_dev;
}

// "a/Brief" and "a/brief" give true; equal paths, different folders or names that differ beyond
// case give false.
bool NurSchreibweise(const Pfad& a, const Pfad& b) {
    return a != b && OrdnerVon(a) == OrdnerVon(b) &&
           NativText(a).compare(NativText(b), Qt::CaseInsensitive) == 0;
}
