/*
 * Builds, caches and answers queries on the process's drive list. AktuelleKarte holds the cache
 * mutex and rebuilds the map only when ORBELANE_DRIVES changed, when poll on a kept-open
 * /proc/self/mountinfo reports a change, or, at most once a second, when the virtual file system's
 * share folders differ. Otherwise it hands back the cached map. A rebuild takes letters either
 * from the environment text or from the filtered mount table plus share folders, kept stable
 * through a remembered-letters file. Lookups by letter go through Laufwerke(), and
 * LaufwerkeNeuLesen forces the next call to rebuild.
 */
#include "platform/laufwerke.h"

#include "platform/eigener_ordner.h"
#include "platform/laufwerk_zuordnung.h"
#include "platform/mountinfo.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/stapel_pfade.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// One build's result: drives sorted by letter and, only when built from the environment text, its
// warnings.
struct Karte {
    QList<Laufwerk> laufwerke;
    QStringList warnungen;
};

// The cache. The mount table is watched through an open /proc/self/mountinfo: poll() reports
// POLLPRI once it changed, and reading it again clears that.
struct KartenSpeicher {
    // Guards every field below. AktuelleKarte, LaufwerkBuchstabeVormerken and LaufwerkeNeuLesen
    // take it, and a std::mutex is not recursive.
    std::mutex sperre;
    bool geladen = false;
    QByteArray umgebung; // ORBELANE_DRIVES the map was built from
    bool umgebungGesetzt = false;
    // -1 until opened and again after LaufwerkeNeuLesen; while it is -1 the table counts as
    // changed.
    int mountFd = -1;
    QList<MountEintrag> mounts;
    // Network shares below the virtual file system's FUSE mount come and go without a change
    // of the mount table: their folder is looked at again at most once a second.
    QStringList freigaben;
    QElapsedTimer freigabenUhr;
    Karte karte;
};

KartenSpeicher& Speicher() {
    static KartenSpeicher speicher;
    return speicher;
}

// The descriptor stays open between reads, so each read starts by seeking back to 0. EINTR is
// retried, and another error or the end stops reading and keeps what came so far; a failed seek
// gives an empty text.
QByteArray MountinfoLesen(int fd) {
    QByteArray text;
    if (lseek(fd, 0, SEEK_SET) < 0)
        return text;
    char puffer[16384];
    for (;;) {
        const ssize_t n = read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(puffer, n);
    }
    return text;
}

bool MountTabelleGeaendert(KartenSpeicher& s) {
    if (s.mountFd < 0)
        return true;
    pollfd p{s.mountFd, POLLPRI, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR));
}

QString MerkdateiPfad() {
    return EigenerOrdner() + QStringLiteral("/drives");
}

QByteArray MerkdateiInhalt() {
    QFile merk(MerkdateiPfad());
    return merk.open(QIODevice::ReadOnly) ? merk.readAll() : QByteArray();
}

void MerkdateiErsetzen(const QByteArray& alt, const QMap<QString, QChar>& gemerkt) {
    const QByteArray neu = MerkdateiText(gemerkt);
    // Nothing is written when the text is unchanged, or when there was no file and nothing to
    // remember, so no empty file is created.
    if (neu == alt || (alt.isEmpty() && gemerkt.isEmpty()))
        return;
    QDir().mkpath(QFileInfo(MerkdateiPfad()).absolutePath());
    // QSaveFile writes a temporary file that commit puts in place of the old one; a failed open or
    // commit is not reported.
    QSaveFile datei(MerkdateiPfad());
    if (datei.open(QIODevice::WriteOnly)) {
        datei.write(neu);
        datei.commit();
    }
}

bool IstOrdner(const QString& pfad) {
    struct stat st;
    return stat(NativBytes(pfad).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The mount holding a native folder: the longest mount point that is a prefix of it (the last
// one mounted wins on equal points).
const MountEintrag* MountFuer(const QList<MountEintrag>& mounts, const QString& ordner) {
    // Example: for "/mnt/a/b" among "/", "/mnt" and "/mnt/a" the answer is "/mnt/a", while
    // "/mnt/ab" would not match "/mnt/a". The result is null only when nothing matches and there
    // is no "/" entry.
    const MountEintrag* bester = nullptr;
    for (const MountEintrag& e : mounts) {
        const bool passt = e.mountPunkt == QLatin1String("/") || ordner == e.mountPunkt ||
                           ordner.startsWith(e.mountPunkt + QLatin1Char('/'));
        if (passt && (!bester || e.mountPunkt.size() >= bester->mountPunkt.size()))
            bester = &e;
    }
    return bester;
}

bool IstWechselmedium(const MountEintrag& m) {
    if (m.mountPunkt.startsWith(QLatin1String("/media/")) ||
        m.mountPunkt.startsWith(QLatin1String("/run/media/")))
        return true;
    if (m.major == 0)
        return false;
    const QString sys = QStringLiteral("/sys/dev/block/%1:%2").arg(m.major).arg(m.minor);
    // canonicalFilePath resolves the sysfs link to the device folder and is empty when it does not
    // exist.
    const QString echt = QFileInfo(sys).canonicalFilePath();
    if (echt.isEmpty())
        return false;
    // A partition's "removable" flag sits on its disk, one folder up.
    const QString datei = QFile::exists(echt + QStringLiteral("/partition"))
                              ? QFileInfo(echt).path() + QStringLiteral("/removable")
                              : echt + QStringLiteral("/removable");
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) && f.read(1) == "1";
}

LaufwerkTyp TypVon(const MountEintrag& m) {
    static const QSet<QString> netz = {
        QStringLiteral("nfs"),
        QStringLiteral("nfs4"),
        QStringLiteral("cifs"),
        QStringLiteral("smb3"),
        QStringLiteral("smbfs"),
        QStringLiteral("ncpfs"),
        QStringLiteral("afs"),
        QStringLiteral("ceph"),
        QStringLiteral("glusterfs"),
        QStringLiteral("9p"),
        QStringLiteral("davfs"),
        QStringLiteral("fuse.sshfs"),
        QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.s3fs"),
        QStringLiteral("fuse.davfs2"),
        QStringLiteral("fuse.glusterfs"),
        QStringLiteral("fuse.curlftpfs"),
        QStringLiteral("fuse.gvfsd-fuse"),
    };
    const QString& fs = m.dateisystem;
    // Order matters: a tmpfs or an optical disc under /media stays a RAM disk or CD-ROM. Only a
    // mount that none of the first three tests claims is asked about removability.
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return LaufwerkTyp::RamDisk;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return LaufwerkTyp::CdRom;
    if (netz.contains(fs) || m.quelle.startsWith(QLatin1String("//")))
        return LaufwerkTyp::Netzwerk;
    if (IstWechselmedium(m))
        return LaufwerkTyp::Wechselbar;
    return LaufwerkTyp::Fest;
}

// The drive's folder need not be a mount point (a folder from ORBELANE_DRIVES), so the mount
// holding it supplies type and device; without one, those fields keep their defaults.
Laufwerk LaufwerkAus(const LaufwerkOrt& ort, const QList<MountEintrag>& mounts) {
    Laufwerk lw;
    lw.buchstabe = ort.buchstabe;
    lw.ordner = ort.ordner;
    if (const MountEintrag* m = MountFuer(mounts, ort.ordner)) {
        lw.typ = TypVon(*m);
        lw.dateisystem = m->dateisystem;
        lw.geraet = m->quelle;
        lw.major = m->major;
        lw.minor = m->minor;
    }
    return lw;
}

// The share folders below the virtual file system's mount, read without a stat (which would ask
// the server of every share).
QStringList FreigabenLesen(const QList<MountEintrag>& mounts) {
    return NetzFreigabenOrdner(mounts, [](const QString& ordner) {
        std::vector<Pfad> roh;
        EintraegeLesen(NativBytes(ordner), roh);
        QStringList namen;
        for (const Pfad& name : roh)
            namen.append(NativText(name));
        return namen;
    });
}

// Reads the share folders again; true when they changed.
bool FreigabenAuffrischen(KartenSpeicher& s) {
    // The clock restarts before reading, so the one-second spacing counts from this read even when
    // nothing changed.
    s.freigabenUhr.start();
    QStringList neu = FreigabenLesen(s.mounts);
    const bool anders = neu != s.freigaben;
    s.freigaben = std::move(neu);
    return anders;
}

Karte KarteBauen(const QList<MountEintrag>& mounts, const QStringList& freigaben,
                 const QByteArray& umgebung, bool gesetzt) {
    Karte karte;
    QList<LaufwerkOrt> orte;
    // With the environment map the remembered-letters file is neither read nor written; the mounts
    // only supply each drive's type.
    if (gesetzt) {
        const LaufwerkKarteText text = LaufwerkKarteLesen(QString::fromUtf8(umgebung));
        orte = text.orte;
        karte.warnungen = text.warnungen;
    } else {
        QStringList punkte;
        for (const MountEintrag& e : LaufwerksMounts(mounts, IstOrdner))
            punkte.append(e.mountPunkt);
        if (!punkte.contains(QStringLiteral("/")))
            punkte.prepend(QStringLiteral("/"));
        // Shares come after the mount points, so new mount points get the lower free letters
        // first.
        punkte += freigaben;
        const QByteArray alt = MerkdateiInhalt();
        QMap<QString, QChar> gemerkt = MerkdateiLesen(alt);
        orte = BuchstabenVergeben(punkte, gemerkt);
        MerkdateiErsetzen(alt, gemerkt);
    }
    for (const LaufwerkOrt& ort : orte)
        karte.laufwerke.append(LaufwerkAus(ort, mounts));
    return karte;
}

Karte AktuelleKarte() {
    KartenSpeicher& s = Speicher();
    std::lock_guard<std::mutex> lock(s.sperre);
    const char* roh = std::getenv("ORBELANE_DRIVES");
    const bool gesetzt = roh != nullptr && *roh != 0;
    const bool umgebungAnders =
        gesetzt != s.umgebungGesetzt || (gesetzt && std::strcmp(roh, s.umgebung.constData()) != 0);
    const bool mountsAnders = MountTabelleGeaendert(s);
    // FreigabenAuffrischen is last in the chain, so it runs, and restarts its clock, only when
    // every earlier condition holds. A mount change skips it because the table reread below reads
    // the shares anyway.
    const bool freigabenAnders =
        s.geladen && !gesetzt && !mountsAnders &&
        std::any_of(s.mounts.cbegin(), s.mounts.cend(), IstNetzFreigabenMount) &&
        s.freigabenUhr.hasExpired(1000) && FreigabenAuffrischen(s);
    if (s.geladen && !umgebungAnders && !mountsAnders && !freigabenAnders)
        return s.karte;
    // Opened once and kept; O_CLOEXEC keeps it out of started programs. If opening fails the table
    // stays empty and the next call tries again.
    if (s.mountFd < 0)
        s.mountFd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    // A change of the environment alone reuses the stored table; reading mountinfo also clears the
    // pending POLLPRI.
    if (!s.geladen || mountsAnders) {
        s.mounts =
            s.mountFd >= 0 ? MountTabelleLesen(MountinfoLesen(s.mountFd)) : QList<MountEintrag>{};
        FreigabenAuffrischen(s);
    }
    s.umgebungGesetzt = gesetzt;
    s.umgebung = gesetzt ? QByteArray(roh) : QByteArray();
    s.karte = KarteBauen(s.mounts, s.freigaben, s.umgebung, gesetzt);
    s.geladen = true;
    return s.karte;
}

// The /dev/disk/<art>/ link whose device is dev, or an empty name.
QByteArray DiskLinkFuer(const char* art, dev_t dev) {
    const QByteArray ordner = QByteArray("/dev/disk/") + art;
    DIR* d = opendir(ordner.constData());
    if (!d)
        return {};
    QByteArray gefunden;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        struct stat st;
        // fstatat with flags 0 follows the link to the device node, whose st_rdev is compared. The
        // name returned is the link's own, still escaped.
        if (fstatat(dirfd(d), e->d_name, &st, 0) == 0 && S_ISBLK(st.st_mode) && st.st_rdev == dev) {
            gefunden = e->d_name;
            break;
        }
    }
    closedir(d);
    return gefunden;
}

} // namespace

QList<Laufwerk> Laufwerke() {
    return AktuelleKarte().laufwerke;
}

QStringList LogischeLaufwerke() {
    QStringList liste;
    for (const Laufwerk& lw : Laufwerke())
        liste.append(lw.wurzel());
    return liste;
}

Ergebnis<Laufwerk> LaufwerkSuchen(QChar buchstabe) {
    const QChar gross = buchstabe.toUpper();
    for (const Laufwerk& lw : Laufwerke()) {
        if (lw.buchstabe == gross)
            return lw;
    }
    return Status::Fehlschlag(FehlerDatentraegerNichtBereit);
}

bool LaufwerkBereit(QChar buchstabe) {
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
    return lw.ok() && IstOrdner(lw.wert.ordner);
}

QString LaufwerkTypText(LaufwerkTyp typ) {
    switch (typ) {
    case LaufwerkTyp::Wechselbar:
        return QStringLiteral("Wechseldatenträger");
    case LaufwerkTyp::Netzwerk:
        return QStringLiteral("Netzlaufwerk");
    case LaufwerkTyp::CdRom:
        return QStringLiteral("CD-ROM-Laufwerk");
    case LaufwerkTyp::RamDisk:
        return QStringLiteral("RAM-Laufwerk");
    default:
        return QStringLiteral("Lokaler Datenträger");
    }
}

Status LaufwerkPruefen(QChar buchstabe) {
    return LaufwerkBereit(buchstabe) ? Status::Erfolg()
                                     : Status::Fehlschlag(FehlerDatentraegerNichtBereit);
}

LaufwerkTyp LaufwerksTyp(QChar buchstabe) {
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
    return lw.ok() ? lw.wert.typ : LaufwerkTyp::KeinStamm;
}

Ergebnis<LaufwerkPlatz> LaufwerkPlatzLesen(const QString& pfad) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    if (!nativ.ok())
        return Status(nativ);
    struct statvfs sv;
    if (statvfs(NativBytes(nativ.wert).constData(), &sv) != 0)
        return Status::AusErrno(errno, true);
    LaufwerkPlatz platz;
    // f_frsize is the unit the block counts use, and f_bsize stands in when it is 0. Example:
    // f_bavail 1000 at 4096 bytes gives frei 4,096,000.
    const auto einheit = static_cast<qint64>(sv.f_frsize ? sv.f_frsize : sv.f_bsize);
    platz.frei = static_cast<qint64>(sv.f_bavail) * einheit;
    platz.gesamt = static_cast<qint64>(sv.f_blocks) * einheit;
    platz.freiGesamt = static_cast<qint64>(sv.f_bfree) * einheit;
    platz.einheit = einheit;
    return platz;
}

Ergebnis<DatentraegerInfo> DatentraegerInfoLesen(QChar buchstabe) {
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
    if (!lw.ok())
        return Status(lw);
    if (!IstOrdner(lw.wert.ordner))
        return Status::Fehlschlag(FehlerDatentraegerNichtBereit);
    DatentraegerInfo info;
    info.dateisystem = lw.wert.dateisystem;
    // Labels and UUIDs exist only for block devices; tmpfs or network drives keep the info's
    // defaults for label, UUID and serial.
    if (lw.wert.major != 0) {
        const dev_t dev = makedev(lw.wert.major, lw.wert.minor);
        info.bezeichnung = UdevNameDekodieren(DiskLinkFuer("by-label", dev));
        info.uuid = UdevNameDekodieren(DiskLinkFuer("by-uuid", dev));
        info.seriennummer = SeriennummerAusUuid(info.uuid);
    }
    return info;
}

QStringList LaufwerkKartenWarnungen() {
    return AktuelleKarte().warnungen;
}

void LaufwerkBuchstabeVormerken(const QString& ordner, QChar buchstabe) {
    // Called before taking the lock: it refreshes the stored mount table and locks the same mutex
    // itself.
    Laufwerke(); // the mount table, read
    {
        std::lock_guard<std::mutex> lock(Speicher().sperre);
        const QByteArray alt = MerkdateiInhalt();
        QMap<QString, QChar> gemerkt = MerkdateiLesen(alt);
        const QChar b = buchstabe.toUpper();
        // Whoever held the letter loses it, so only one remembered point holds it afterwards.
        for (auto it = gemerkt.begin(); it != gemerkt.end();)
            it = it.value() == b ? gemerkt.erase(it) : std::next(it);
        const QString freigabe = NetzFreigabeVon(Speicher().mounts, ordner);
        // A folder inside a network share is remembered by its share folder, which is the point
        // BuchstabenVergeben sees; inserting replaces that folder's earlier letter.
        gemerkt.insert(freigabe.isEmpty() ? NativenOrdnerBereinigen(ordner) : freigabe, b);
        MerkdateiErsetzen(alt, gemerkt);
    }
    LaufwerkeNeuLesen();
}

void LaufwerkeNeuLesen() {
    KartenSpeicher& s = Speicher();
    std::lock_guard<std::mutex> lock(s.sperre);
    s.geladen = false;
    // Closing the descriptor makes the next call reread mountinfo too, not only rebuild the map.
    if (s.mountFd >= 0) {
        close(s.mountFd);
        s.mountFd = -1;
    }
}

quint32 SeriennummerAusUuid(const QString& uuid) {
    QString hex;
    for (const QChar c : uuid) {
        if (c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            hex.append(c);
    }
    // Only hex digits are collected, so "1A2B-3C4D" gives 0x1A2B3C4D; with fewer than 8 the serial
    // is 0.
    if (hex.size() < 8)
        return 0;
    // NTFS gives 16 hex digits and the system shows the low half; FAT's 8 digits are the serial
    // itself; a real UUID counts by its first 8 digits.
    const QString teil = hex.size() == 16 ? hex.right(8) : hex.left(8);
    return teil.toUInt(nullptr, 16);
}

QString UdevNameDekodieren(const QByteArray& name) {
    QByteArray aus;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // An escape needs four bytes: backslash, x and two hex digits. "My\x20Disk" becomes "My
        // Disk", and a backslash not followed by valid hex is copied as it is.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            bool ok = false;
            const int wert = name.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                aus.append(static_cast<char>(wert));
                i += 3;
                continue;
            }
        }
        aus.append(name[i]);
    }
    // The decoded bytes are gathered first, so escaped multibyte UTF-8 sequences join into one
    // character.
    return QString::fromUtf8(aus);
}
