/*
 * Collects what the drive status page shows for one lettered drive, plus the small text helpers it
 * needs. LaufwerkStatusLesen looks the drive up through the drive list and takes label and serial
 * from the volume info. It takes space from LaufwerkPlatzLesen, the sector size from sysfs and the
 * capability flags from a fixed table keyed by file-system type, then derives cluster counts from
 * these. ClusterGroesse answers either through a hook held in one function-local static, which
 * ClusterGroesseSetzen replaces for the whole process, or through LaufwerkPlatzLesen.
 */
#include "platform/laufwerk_status.h"

#include "platform/laufwerke.h"
#include "platform/native_namen.h"

#include <QFile>
#include <QHash>

namespace {

// Empty until ClusterGroesseSetzen stores a function; while it is empty, ClusterGroesse falls back
// to LaufwerkPlatzLesen.
std::function<qint64(const QString&)>& ClusterHaken() {
    static std::function<qint64(const QString&)> haken;
    return haken;
}

// The logical sector size of the block device major:minor; a partition asks its disk.
qint64 SektorGroesse(quint32 major, quint32 minor) {
    // Major 0 marks a file system without a block device (tmpfs, network mounts), which has no
    // sysfs entry to ask.
    if (major == 0)
        return 512;
    const QString basis = QStringLiteral("/sys/dev/block/%1:%2/").arg(major).arg(minor);
    // The device's own queue folder comes first, so a whole disk answers directly. A missing file,
    // or a value that is not a positive number, moves on to the next candidate, and 512 is the
    // answer when both fail.
    for (const QString& pfad : {basis + QStringLiteral("queue/logical_block_size"),
                                basis + QStringLiteral("../queue/logical_block_size")}) {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const qint64 groesse = datei.readAll().trimmed().toLongLong(&ok);
        if (ok && groesse > 0)
            return groesse;
    }
    return 512;
}

} // namespace

std::array<bool, 6> DateisystemFaehigkeiten(const QString& typ) {
    // case kept, case told apart, Unicode, access control, file compression, compressed volume
    using F = std::array<bool, 6>;
    static const QHash<QString, F> tabelle = {
        {QStringLiteral("ext2"), F{true, true, true, true, false, false}},
        {QStringLiteral("ext3"), F{true, true, true, true, false, false}},
        {QStringLiteral("ext4"), F{true, true, true, true, false, false}},
        {QStringLiteral("xfs"), F{true, true, true, true, false, false}},
        {QStringLiteral("jfs"), F{true, true, true, true, false, false}},
        {QStringLiteral("reiserfs"), F{true, true, true, true, false, false}},
        {QStringLiteral("btrfs"), F{true, true, true, true, true, false}},
        {QStringLiteral("zfs"), F{true, true, true, true, true, false}},
        {QStringLiteral("f2fs"), F{true, true, true, true, true, false}},
        {QStringLiteral("tmpfs"), F{true, true, true, true, false, false}},
        {QStringLiteral("ramfs"), F{true, true, true, false, false, false}},
        {QStringLiteral("overlay"), F{true, true, true, true, false, false}},
        {QStringLiteral("vfat"), F{true, false, true, false, false, false}},
        {QStringLiteral("msdos"), F{false, false, false, false, false, false}},
        {QStringLiteral("exfat"), F{true, false, true, false, false, false}},
        {QStringLiteral("ntfs"), F{true, false, true, true, true, false}},
        {QStringLiteral("ntfs3"), F{true, false, true, true, true, false}},
        {QStringLiteral("fuseblk"), F{true, false, true, true, true, false}},
        {QStringLiteral("iso9660"), F{false, false, false, false, false, false}},
        {QStringLiteral("udf"), F{true, true, true, false, false, false}},
        {QStringLiteral("squashfs"), F{true, true, true, false, false, true}},
        {QStringLiteral("nfs"), F{true, true, true, true, false, false}},
        {QStringLiteral("nfs4"), F{true, true, true, true, false, false}},
        {QStringLiteral("cifs"), F{true, false, true, true, false, false}},
        {QStringLiteral("smb3"), F{true, false, true, true, false, false}},
        {QStringLiteral("fuse.sshfs"), F{true, true, true, false, false, false}},
    };
    // Lookup is exact and case-sensitive; an unknown type gets the value-initialised array, with
    // all six flags false.
    return tabelle.value(typ, F{});
}

QString SeriennummerText(quint32 seriennummer) {
    // Example: 0x1A2B0C3D gives "1A2B" and "C3D", shown as "1A2B-C3D"; 0 gives "0-0".
    return QString::number(seriennummer >> 16, 16).toUpper() + u'-' +
           QString::number(seriennummer & 0xFFFF, 16).toUpper();
}

QString LaufwerkTypName(int typ) {
    // Only codes 2 to 6 have a name; 0, 1 and anything above 6 read "Unbekannt".
    switch (typ) {
    case 2:
        return QStringLiteral("Diskette");
    case 3:
        return QStringLiteral("Festplatte");
    case 4:
        return QStringLiteral("Netzlaufwerk");
    case 5:
        return QStringLiteral("CD-Rom");
    case 6:
        return QStringLiteral("Ram-Disk");
    default:
        return QStringLiteral("Unbekannt");
    }
}

LaufwerkStatus LaufwerkStatusLesen(QChar buchstabe) {
    LaufwerkStatus status;
    const Ergebnis<Laufwerk> lw = LaufwerkSuchen(buchstabe);
    // An unknown letter, or a drive whose folder is not there now, leaves every field at its
    // default: zeros, 512 bytes per sector and no capability.
    if (!lw.ok() || !LaufwerkBereit(buchstabe))
        return status;
    status.typ = int(lw.wert.typ);
    status.dateisystem = lw.wert.dateisystem;
    const Ergebnis<DatentraegerInfo> info = DatentraegerInfoLesen(buchstabe);
    if (info.ok()) {
        status.bezeichnung = info.wert.bezeichnung;
        status.seriennummer = info.wert.seriennummer;
        if (status.dateisystem.isEmpty())
            status.dateisystem = info.wert.dateisystem;
    }
    const Ergebnis<LaufwerkPlatz> platz = LaufwerkPlatzLesen(lw.wert.ordner);
    // A zero unit would divide by zero below, so space and cluster counts stay 0 then. Example:
    // 1,000,000,000 bytes in 4096-byte units give 244140 clusters, with the rest of the division
    // dropped.
    if (platz.ok() && platz.wert.einheit > 0) {
        status.platz = platz.wert;
        status.clusterGroesse = platz.wert.einheit;
        status.clusterGesamt = platz.wert.gesamt / platz.wert.einheit;
        status.clusterFrei = platz.wert.frei / platz.wert.einheit;
    }
    status.bytesProSektor = SektorGroesse(lw.wert.major, lw.wert.minor);
    // Example: 4096-byte clusters on 512-byte sectors give 8; without a cluster size the quotient
    // 0 is raised to 1.
    status.sektorenProCluster = qMax<qint64>(1, status.clusterGroesse / status.bytesProSektor);
    status.faehigkeiten = DateisystemFaehigkeiten(status.dateisystem);
    return status;
}

qint64 ClusterGroesse(const QString& nativerPfad) {
    // A set hook answers alone, even with 0; statvfs is not asked then.
    if (ClusterHaken())
        return ClusterHaken()(nativerPfad);
    const Ergebnis<LaufwerkPlatz> platz = LaufwerkPlatzLesen(nativerPfad);
    return platz.ok() ? platz.wert.einheit : 0;
}

void ClusterGroesseSetzen(std::function<qint64(const QString&)> haken) {
    ClusterHaken() = std::move(haken);
}
