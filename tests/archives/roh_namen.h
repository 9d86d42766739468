#pragma once

// Files and listings by the bytes of their names, for names that are no UTF-8 (as DOS packers
// left them) and for checking what an unpacker wrote byte for byte.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Writes a file named by raw bytes below ordner (a name need not be UTF-8), its folders first.
inline bool RohDateiAnlegen(const QString& ordner, const QByteArray& relativ,
                            const QByteArray& daten) {
    const QByteArray basis = QFile::encodeName(ordner) + '/';
    for (qsizetype i = relativ.indexOf('/'); i > 0; i = relativ.indexOf('/', i + 1))
        ::mkdir((basis + relativ.left(i)).constData(), 0755);
    const int fd = ::open((basis + relativ).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, daten.constData(), size_t(daten.size())) == daten.size();
    return ::close(fd) == 0 && ok;
}

// The content of the file at the path's bytes; "<fehlt>" when it cannot be opened.
inline QByteArray RohDateiLesen(const QByteArray& pfad) {
    QByteArray inhalt;
    const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<fehlt>";
    char puffer[4096];
    for (ssize_t n; (n = ::read(fd, puffer, sizeof puffer)) > 0;)
        inhalt.append(puffer, n);
    ::close(fd);
    return inhalt;
}

// The files below ordner by the bytes of their paths ("/" between folders), sorted.
inline QList<QByteArray> RoheDateiNamen(const QString& ordner, const QByteArray& vor = {}) {
    QList<QByteArray> namen;
    const QByteArray pfad = QFile::encodeName(ordner) + (vor.isEmpty() ? QByteArray() : '/' + vor);
    DIR* d = ::opendir(pfad.constData());
    if (!d)
        return namen;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray n(e->d_name);
        if (n == "." || n == "..")
            continue;
        const QByteArray relativ = vor.isEmpty() ? n : vor + '/' + n;
        struct stat st {};
        if (::lstat((pfad + '/' + n).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            namen += RoheDateiNamen(ordner, relativ);
        else
            namen.append(relativ);
    }
    ::closedir(d);
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Removes everything below ordner by the bytes of the names (Qt cannot name a file whose name is
// no UTF-8, so a temporary folder holding one would stay behind).
inline void RohInhaltEntfernen(const QByteArray& ordner) {
    DIR* d = ::opendir(ordner.constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray n(e->d_name);
        if (n == "." || n == "..")
            continue;
        const QByteArray pfad = ordner + '/' + n;
        struct stat st {};
        if (::lstat(pfad.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            ::chmod(pfad.constData(), 0755);
            RohInhaltEntfernen(pfad);
            ::rmdir(pfad.constData());
        } else {
            ::unlink(pfad.constData());
        }
    }
    ::closedir(d);
}

// Empties the folder by the bytes of its names when it goes (declare it after the QTemporaryDir
// that owns the folder, which then removes the empty folder).
struct RohLeeren {
    QByteArray ordner;
    ~RohLeeren() { RohInhaltEntfernen(ordner); }
};
