/*
 * Reads one entry's properties without following links, and counts a folder's whole content.
 * EigenschaftenLesen fills DateiEigenschaften from statx, adding the Windows-style name and
 * location, the MIME type and its comment, the owner and group names, and the attribute bits.
 * OrdnerInhaltZaehlen opens the folder and hands its descriptor to zaehlen, which walks the tree
 * depth-first with calls relative to the open folder and closes each folder once it is done.
 */
#include "tools/eigenschaften.h"

#include "common/textformate.h"
#include "platform/attribute.h"
#include "platform/datei_oeffnen.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString rechteText(mode_t modus) {
    const char zeichen[] = "rwxrwxrwx";
    QString text;
    for (int i = 0; i < 9; ++i)
        text += (modus & (0400 >> i)) ? QLatin1Char(zeichen[i]) : QLatin1Char('-');
    return text;
}

QString besitzerName(uid_t uid) {
    const passwd* pw = getpwuid(uid);
    // A user ID without an account entry is shown as its number.
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

QString gruppenName(gid_t gid) {
    const group* gr = getgrgid(gid);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(gid);
}

QDateTime zeit(const statx_timestamp& t) {
    // The nanoseconds are cut down to milliseconds: tv_nsec 999999999 adds 999 ms.
    return QDateTime::fromSecsSinceEpoch(t.tv_sec, Qt::UTC).addMSecs(t.tv_nsec / 1000000);
}

// Counts one open folder; fd is closed here. Folders on another device than geraet are passed by
// unless geraet is 0.
void zaehlen(int fd, OrdnerInhalt& inhalt, const std::atomic_bool& abbrechen, dev_t geraet) {
    // fdopendir takes the descriptor over and closedir closes it; only when it fails must fd be
    // closed here.
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        inhalt.vollstaendig = false;
        return;
    }
    while (const dirent* e = readdir(dir)) {
        if (abbrechen.load(std::memory_order_relaxed)) {
            inhalt.vollstaendig = false;
            break;
        }
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        struct stat st;
        // AT_SYMLINK_NOFOLLOW stats a link itself, so links are counted as files and their size is
        // the link's own.
        if (fstatat(dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (S_ISDIR(st.st_mode)) {
            // A folder on another device is still counted, but not entered.
            ++inhalt.ordner;
            if (geraet != 0 && st.st_dev != geraet)
                continue;
            const int unter =
                openat(dirfd(dir), n, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (unter >= 0)
                zaehlen(unter, inhalt, abbrechen, geraet);
            else
                inhalt.vollstaendig = false;
        } else {
            ++inhalt.dateien;
            inhalt.bytes += st.st_size;
            // st_blocks counts 512-byte units.
            inhalt.aufDatentraeger += qint64(st.st_blocks) * 512;
        }
    }
    closedir(dir);
}

// Where a link leads, as a whole path (a relative target taken from the link's folder).
QString linkZiel(const QByteArray& link) {
    QByteArray ziel(PATH_MAX, Qt::Uninitialized);
    // readlink writes no terminating zero, so n bytes are kept.
    const ssize_t n = ::readlink(link.constData(), ziel.data(), size_t(ziel.size()));
    if (n <= 0)
        return {};
    ziel.truncate(n);
    if (!ziel.startsWith('/'))
        ziel = link.left(link.lastIndexOf('/') + 1) + ziel;
    return QDir::cleanPath(NativText(ziel));
}

} // namespace

QString GroesseMitBytes(qint64 bytes) {
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    return KbText(bytes, deutsch) + QStringLiteral(" (") + deutsch.toString(bytes) +
           QStringLiteral(" Bytes)");
}

Ergebnis<DateiEigenschaften> EigenschaftenLesen(const QString& nativerPfad) {
    const QByteArray pfad = NativBytes(nativerPfad);
    struct statx sx;
    // An error returns errno's status, and no field is filled.
    if (statx(AT_FDCWD, pfad.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME,
              &sx) != 0)
        return Status::AusErrno(errno);
    DateiEigenschaften e;
    const QFileInfo info(nativerPfad);
    e.name = NameFuerWindows(info.fileName());
    const Ergebnis<QString> ort = WindowsPfad(info.absolutePath());
    e.ort = ort.ok() ? ort.wert : info.absolutePath();
    if (S_ISLNK(sx.stx_mode))
        e.linkZiel = linkZiel(pfad);
    // By the name's bytes: Qt would look for another name where they are not UTF-8.
    e.ordner = IstNativerOrdner(nativerPfad);
    e.mimeTyp = MimeTypVon(nativerPfad);
    const QMimeType typ = QMimeDatabase().mimeTypeForName(e.mimeTyp);
    e.typ = typ.comment();
    // A folder's sizes stay 0 until OrdnerInhaltZaehlen counts them.
    if (!S_ISDIR(sx.stx_mode)) {
        e.groesse = qint64(sx.stx_size);
        e.aufDatentraeger = qint64(sx.stx_blocks) * 512;
    }
    // The creation time is set only when the file system reports one in stx_mask; otherwise it
    // stays invalid.
    if (sx.stx_mask & STATX_BTIME)
        e.erstellt = zeit(sx.stx_btime);
    e.geaendert = zeit(sx.stx_mtime);
    e.zugriff = zeit(sx.stx_atime);
    e.besitzer = besitzerName(sx.stx_uid);
    e.gruppe = gruppenName(sx.stx_gid);
    e.rechte = rechteText(sx.stx_mode);
    const Ergebnis<quint32> attr = AttributeLesen(nativerPfad);
    e.attribute = attr.ok() ? attr.wert : 0;
    return e;
}

OrdnerInhalt OrdnerInhaltZaehlen(const QString& nativerOrdner, const std::atomic_bool& abbrechen,
                                 bool einDateisystem) {
    OrdnerInhalt inhalt;
    // Without O_NOFOLLOW, a link to a folder is counted through its target.
    const int fd = open(NativBytes(nativerOrdner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0)
            close(fd);
        inhalt.vollstaendig = false;
        return inhalt;
    }
    // A device number of 0 lets zaehlen enter every mount below the folder.
    zaehlen(fd, inhalt, abbrechen, einDateisystem ? st.st_dev : 0);
    return inhalt;
}
