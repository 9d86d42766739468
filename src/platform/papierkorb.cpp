#include "platform/papierkorb.h"

#include "platform/datei_daten.h"

#include <QByteArrayView>
#include <QList>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr char InfoEndung[] = ".trashinfo";
// An entry's name in the trash leaves room for its record's ending within NAME_MAX.
constexpr qsizetype NameHoechstens = NAME_MAX - qsizetype(sizeof InfoEndung - 1);
// The extension a shortened or counted name keeps: its last "." part of at most this many
// bytes, the dot included. A name whose only "." is its first byte (".profile") has none.
constexpr qsizetype EndungHoechstens = 16;
// A record is a few lines; anything larger is not one.
constexpr qsizetype InfoHoechstens = 1 << 20;

// Closes a descriptor when it goes.
class Deskriptor {
public:
    explicit Deskriptor(int fd) : m_fd(fd) {}
    ~Deskriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The name of the versuch-th try for name in the trash: the name itself first, then with the
// counters 2, 3, ... before the extension, each shortened to fit.
Pfad korbName(const Pfad& name, int versuch) {
    qsizetype punkt = name.lastIndexOf('.');
    if (punkt <= 0 || name.size() - punkt > EndungHoechstens)
        punkt = name.size();
    Pfad stamm = name.left(punkt);
    const Pfad endung = name.mid(punkt);
    const Pfad zaehler = versuch == 0 ? Pfad() : '.' + Pfad::number(versuch + 1);
    const qsizetype platz = NameHoechstens - endung.size() - zaehler.size();
    if (stamm.size() > platz) {
        qsizetype schnitt = platz;
        // A UTF-8 name is cut between two characters, never inside one; other names are
        // bytes without characters to keep whole.
        if (QByteArrayView(name).isValidUtf8())
            while (schnitt > 0 && (uchar(stamm.at(schnitt)) & 0xC0) == 0x80)
                --schnitt;
        stamm.truncate(schnitt);
    }
    return stamm + zaehler + endung;
}

QByteArray loeschZeit() {
    // Not time(): it reads the coarse clock, which may still show the second before the one
    // other clocks (and the file's own times) are in.
    timespec uhr{};
    ::clock_gettime(CLOCK_REALTIME, &uhr);
    const std::time_t jetzt = uhr.tv_sec;
    std::tm ortszeit{};
    char text[32];
    if (!::localtime_r(&jetzt, &ortszeit) ||
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &ortszeit) == 0)
        return {};
    return text;
}

int allesSchreiben(int fd, const QByteArray& daten) {
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.constData() + geschrieben,
                                  static_cast<size_t>(daten.size() - geschrieben));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        geschrieben += n;
    }
    return 0;
}

// Moves pfad into the trash korb (files/ and info/ made where missing); imInfo is the path its
// record names.
int inKorbVerschieben(const Pfad& pfad, const Pfad& imInfo, const Pfad& korb,
                      PapierkorbEintrag& wohin) {
    const Pfad dateien = PfadVerbinden(korb, "files");
    const Pfad infos = PfadVerbinden(korb, "info");
    for (const Pfad& ordner : {infos, dateien})
        if (::mkdir(ordner.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
    const Deskriptor infoOrdner(::open(infos.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (infoOrdner.fd() < 0)
        return errno;

    const QByteArray inhalt = "[Trash Info]\nPath=" + imInfo.toPercentEncoding("/") +
                              "\nDeletionDate=" + loeschZeit() + '\n';
    const Pfad name = NameVon(pfad);
    for (int versuch = 0; versuch < PapierkorbNamenHoechstens; ++versuch) {
        const Pfad neu = korbName(name, versuch);
        const Pfad info = neu + InfoEndung;
        // The record comes first and reserves the name; only then the entry follows it.
        const int fd = ::openat(infoOrdner.fd(), info.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        int fehler = allesSchreiben(fd, inhalt);
        if (::close(fd) != 0 && fehler == 0)
            fehler = errno;
        if (fehler == 0)
            fehler = OhneErsetzenUmbenennen(AT_FDCWD, pfad, PfadVerbinden(dateien, neu));
        if (fehler == 0) {
            wohin.ziel = PfadVerbinden(dateien, neu);
            wohin.info = PfadVerbinden(infos, info);
            return 0;
        }
        ::unlinkat(infoOrdner.fd(), info.constData(), 0);
        // The name is free in info/ but taken in files/ (an entry whose record is gone).
        if (fehler != EEXIST)
            return fehler;
    }
    return EEXIST;
}

// The folder the home trash lives in: $XDG_DATA_HOME, or ~/.local/share.
Pfad datenOrdner() {
    const Pfad daten = qgetenv("XDG_DATA_HOME");
    if (daten.startsWith('/'))
        return daten;
    Pfad heim = qgetenv("HOME");
    if (!heim.startsWith('/')) {
        struct passwd eintrag;
        struct passwd* gefunden = nullptr;
        std::vector<char> puffer(16384);
        if (::getpwuid_r(::geteuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) != 0 ||
            !gefunden || !gefunden->pw_dir || gefunden->pw_dir[0] != '/')
            return {};
        heim = gefunden->pw_dir;
    }
    return PfadVerbinden(heim, ".local/share");
}

// Makes ordner (0700) unless it is there. 0 when it is a real folder of this user.
int eigenerOrdner(const Pfad& ordner, uid_t uid) {
    if (::mkdir(ordner.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    struct stat st;
    if (::lstat(ordner.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    return st.st_uid == uid ? 0 : EACCES;
}

// The top folder of the mount that holds the resolved folder echt (on the device geraet): the
// highest folder above it on the same file system.
Pfad obersterOrdner(const Pfad& echt, dev_t geraet) {
    Pfad oben = echt;
    while (oben != "/") {
        const Pfad hoeher = OrdnerVon(oben);
        struct stat st;
        if (::stat(hoeher.constData(), &st) != 0 || st.st_dev != geraet)
            break;
        oben = hoeher;
    }
    return oben;
}

// Into the trash at the top of pfad's mount, whose parent folder is eltern; the record names
// pfad relative to that top.
int obenVerschieben(const Pfad& pfad, const struct stat& eltern, PapierkorbEintrag& wohin) {
    char* aufgeloest = ::realpath(OrdnerVon(pfad).constData(), nullptr);
    if (!aufgeloest)
        return errno;
    const Pfad echt(aufgeloest);
    std::free(aufgeloest);
    const Pfad oben = obersterOrdner(echt, eltern.st_dev);
    const Pfad darin = echt.mid(oben == "/" ? 1 : oben.size() + 1);
    const Pfad relativ = darin.isEmpty() ? NameVon(pfad) : PfadVerbinden(darin, NameVon(pfad));
    const uid_t uid = ::geteuid();
    const Pfad nummer = Pfad::number(uid);

    // $top/.Trash is the administrator's: used only as a real folder with the sticky bit, so
    // that no user can take another's subfolder away.
    const Pfad gemeinsam = PfadVerbinden(oben, ".Trash");
    struct stat st;
    if (::lstat(gemeinsam.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const Pfad korb = PfadVerbinden(gemeinsam, nummer);
        if (eigenerOrdner(korb, uid) == 0 && inKorbVerschieben(pfad, relativ, korb, wohin) == 0)
            return 0;
    }
    const Pfad korb = PfadVerbinden(oben, ".Trash-" + nummer);
    if (const int fehler = eigenerOrdner(korb, uid))
        return fehler;
    return inKorbVerschieben(pfad, relativ, korb, wohin);
}

int dateiLesen(const Pfad& pfad, QByteArray& inhalt) {
    const Deskriptor fd(::open(pfad.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.fd() < 0)
        return errno;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.fd(), puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        inhalt.append(puffer, n);
        if (inhalt.size() > InfoHoechstens)
            return EFBIG;
    }
}

// Where a line of a record is a key ("Name=" or "Name[de]="), the place of its "="; else -1.
qsizetype schluesselEnde(const QByteArray& zeile) {
    qsizetype i = 0;
    while (i < zeile.size() && (std::isalnum(uchar(zeile.at(i))) || zeile.at(i) == '-'))
        ++i;
    if (i == 0)
        return -1;
    if (i < zeile.size() && zeile.at(i) == '[') {
        const qsizetype zu = zeile.indexOf(']', i);
        if (zu < 0)
            return -1;
        i = zu + 1;
    }
    while (i < zeile.size() && zeile.at(i) == ' ')
        ++i;
    return i < zeile.size() && zeile.at(i) == '=' ? i : -1;
}

// True for a value no percent-encoder writes: it holds a blank, a control character, a byte
// above 127 or a "%" without two hex digits after it.
bool rohesPfad(const QByteArray& wert) {
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const uchar c = uchar(wert.at(i));
        if (c <= 0x20 || c >= 0x7f)
            return true;
        if (c == '%' && (i + 2 >= wert.size() || !std::isxdigit(uchar(wert.at(i + 1))) ||
                         !std::isxdigit(uchar(wert.at(i + 2)))))
            return true;
    }
    return false;
}

// The folder a relative Path of a record in infoDatei starts from: the top folder for the
// trash of a mount ($top/.Trash-$uid, $top/.Trash/$uid), the folder holding the home trash.
Pfad infoBasis(const Pfad& infoDatei) {
    const Pfad korb = OrdnerVon(OrdnerVon(infoDatei));
    const Pfad darueber = OrdnerVon(korb);
    if (NameVon(darueber) == ".Trash")
        return OrdnerVon(darueber);
    return darueber;
}

} // namespace

int InPapierkorbVerschieben(const Pfad& pfad, PapierkorbEintrag& wohin) {
    struct stat st;
    if (::lstat(pfad.constData(), &st) != 0)
        return errno;
    Pfad absolut = pfad;
    if (!absolut.startsWith('/')) {
        char* hier = ::getcwd(nullptr, 0);
        if (!hier)
            return errno;
        absolut = PfadVerbinden(Pfad(hier), pfad);
        std::free(hier);
    }
    absolut = PfadSaeubern(absolut);
    const Pfad name = NameVon(absolut);
    if (name.isEmpty() || name == "." || name == "..")
        return EINVAL;
    struct stat eltern;
    if (::stat(OrdnerVon(absolut).constData(), &eltern) != 0)
        return errno;

    const Pfad daten = datenOrdner();
    const Pfad heim = daten.isEmpty() ? Pfad() : PfadVerbinden(daten, "Trash");
    if (!heim.isEmpty() && GleichesDateisystem(eltern, heim)) {
        int fehler = OrdnerMitEbenenAnlegen(daten, 0700);
        if (fehler == 0 && ::mkdir(heim.constData(), 0700) != 0 && errno != EEXIST)
            fehler = errno;
        if (fehler == 0)
            fehler = inKorbVerschieben(absolut, absolut, heim, wohin);
        // The same file system mounted twice (a bind mount) is still no rename away: then the
        // trash at the top of pfad's own mount is the one.
        if (fehler != EXDEV)
            return fehler;
    }
    return obenVerschieben(absolut, eltern, wohin);
}

std::optional<PapierkorbInfo> PapierkorbInfoLesen(const Pfad& infoDatei) {
    QByteArray inhalt;
    if (dateiLesen(infoDatei, inhalt) != 0)
        return std::nullopt;
    QList<QByteArray> zeilen = inhalt.split('\n');
    if (inhalt.endsWith('\n'))
        zeilen.removeLast();
    bool inGruppe = false;
    bool imPfad = false; // the lines that follow may continue a raw Path
    std::optional<QByteArray> pfad;
    QByteArray datum;
    for (const QByteArray& zeile : std::as_const(zeilen)) {
        if (zeile.startsWith('[')) {
            inGruppe = zeile == "[Trash Info]";
            imPfad = false;
            continue;
        }
        if (!inGruppe)
            continue;
        const qsizetype gleich = schluesselEnde(zeile);
        if (gleich < 0) {
            if (imPfad)
                *pfad += '\n' + zeile;
            continue;
        }
        imPfad = false;
        const QByteArray schluessel = zeile.left(gleich).trimmed();
        QByteArray wert = zeile.mid(gleich + 1);
        while (wert.startsWith(' '))
            wert.remove(0, 1);
        if (schluessel == "Path" && !pfad) {
            pfad = wert;
            imPfad = true;
        } else if (schluessel == "DeletionDate") {
            datum = wert.trimmed();
        }
    }
    if (!pfad || pfad->isEmpty())
        return std::nullopt;
    PapierkorbInfo info;
    info.pfad = rohesPfad(*pfad) ? *pfad : QByteArray::fromPercentEncoding(*pfad);
    if (!info.pfad.startsWith('/'))
        info.pfad = PfadVerbinden(infoBasis(infoDatei), info.pfad);
    info.geloescht = QDateTime::fromString(QString::fromLatin1(datum), Qt::ISODate);
    return info;
}
