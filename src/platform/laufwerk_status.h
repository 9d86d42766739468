#pragma once

#include "platform/laufwerke.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

// The facts the drive status page shows about one drive, all read without touching a file:
// space as LaufwerkPlatzLesen reads it (the block size is the cluster), the sector size from
// sysfs, label and serial number from the block device, the capabilities from the file system's
// type. 64-bit throughout. A drive that cannot be read gives zeros, empty texts and no
// capability.
struct LaufwerkStatus {
    QString bezeichnung;
    QString dateisystem;
    quint32 seriennummer = 0;
    int typ = 0; // the drive-type code (2 removable ... 6 RAM disk, 0 unknown)
    LaufwerkPlatz platz;
    qint64 clusterGroesse = 0; // bytes
    qint64 clusterGesamt = 0;
    qint64 clusterFrei = 0; // what the user may still use
    qint64 bytesProSektor = 512;
    qint64 sektorenProCluster = 0;
    std::array<bool, 6> faehigkeiten{}; // the six boxes, in the page's order

    qint64 gesamt() const { return platz.gesamt; }
    qint64 frei() const { return platz.frei; }
    qint64 belegt() const { return platz.belegt(); }
};

LaufwerkStatus LaufwerkStatusLesen(QChar buchstabe);

// The six capabilities by file-system type ("ext4", "vfat", "ntfs3", "fuse.sshfs", ...):
// case kept, case told apart, Unicode names, access control lists, per-file compression, a
// compressed volume. One table for every type we know; unknown types have none.
std::array<bool, 6> DateisystemFaehigkeiten(const QString& typ);

// "1A2B-C3D": the high and the low 16 bits in capital hex digits without leading zeros.
QString SeriennummerText(quint32 seriennummer);

// The German drive-type text of the status page by code: "Diskette", "Festplatte",
// "Netzlaufwerk", "CD-Rom", "Ram-Disk", else "Unbekannt".
QString LaufwerkTypName(int typ);

// The cluster size of the file system holding a native path (0 when it cannot be asked). Tests
// put their own answer in through ClusterGroesseSetzen (an empty function restores statvfs).
qint64 ClusterGroesse(const QString& nativerPfad);
// c × ⌈s ÷ c⌉ (0 for an empty file); the size itself where the cluster size is not known.
// Inline: the counting walks ask it for every file.
inline qint64 AufPlatte(qint64 groesse, qint64 cluster) {
    if (groesse <= 0)
        return 0;
    if (cluster <= 0)
        return groesse;
    return (groesse + cluster - 1) / cluster * cluster;
}
void ClusterGroesseSetzen(std::function<qint64(const QString& nativerPfad)> haken);
