#pragma once

#include "platform/mountinfo.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// A drive letter and the native folder it stands for.
struct LaufwerkOrt {
    QChar buchstabe; // capital 'A'..'Z'
    QString ordner;  // native, cleaned, without trailing "/" (except "/" itself)
};

// True for the pseudo and system file systems no drive stands for and no walk enters ("proc",
// "sysfs", "cgroup2", ...).
bool IstPseudoDateisystem(const QString& typ);

// The mounts that become drives, in table order, "/" first. Left out:
// - pseudo and system file systems (proc, sysfs, cgroup, devpts, debugfs, squashfs snaps, ...),
// - everything mounted below /proc, /sys, /dev, /run (except /run/media), /tmp, /var/tmp, /var/lib,
//   /snap, /var/snap, /boot and /efi, and below any folder whose name begins with "." (private
//   helper mounts),
// - a second mount of a file system that already has a letter (bind mounts, btrfs subvolumes),
// - mounts whose mount point is not a folder (bind mounts of single files); istOrdner decides.
// "/" is always kept, whatever its type (overlay roots in containers).
QList<MountEintrag> LaufwerksMounts(const QList<MountEintrag>& tabelle,
                                    const std::function<bool(const QString&)>& istOrdner);

// Gives each mount point a letter: "/" is C:; a mount point seen before keeps its remembered
// letter; a new one gets the lowest letter from D: that no other remembered mount point holds
// (a letter held by a mount point that is not mounted now is reused only when D:..Z: are all
// held). gemerkt (mount point -> letter) is updated. Result sorted by letter.
QList<LaufwerkOrt> BuchstabenVergeben(const QStringList& mountPunkte,
                                      QMap<QString, QChar>& gemerkt);

// Parses ORBELANE_DRIVES: "C=/tmp/x;D=/mnt/y" (letters in either case, "C:=" accepted as well).
// Bad entries (no "=", no letter A-Z, a path that is not absolute, a letter given twice) are left
// out and described in warnungen (German). Result sorted by letter.
struct LaufwerkKarteText {
    QList<LaufwerkOrt> orte;
    QStringList warnungen;
};
LaufwerkKarteText LaufwerkKarteLesen(const QString& text);

// The file that remembers letters by mount point: one "L=mount point" per line, the mount point
// escaped like mountinfo does. Unreadable lines are skipped.
QMap<QString, QChar> MerkdateiLesen(const QByteArray& text);
QByteArray MerkdateiText(const QMap<QString, QChar>& gemerkt);

// Cleans a native folder: "/" separators, no ".", "..", doubled or trailing "/".
QString NativenOrdnerBereinigen(const QString& ordner);

// The desktop's virtual file system shows every connected network share as a folder of its own
// below its FUSE mount ("/run/user/1000/gvfs/smb-share:server=nas,share=daten"). Those folders get
// letters like mount points: the folders below every such mount of the table, as unterordner
// lists them (names only), sorted.
QStringList NetzFreigabenOrdner(const QList<MountEintrag>& tabelle,
                                const std::function<QStringList(const QString&)>& unterordner);

// The share folder a native folder lies in ("/run/user/1000/gvfs/sftp:host=h" for
// ".../sftp:host=h/home/anna"), or an empty text outside every share.
QString NetzFreigabeVon(const QList<MountEintrag>& tabelle, const QString& ordner);

// True for the FUSE mount of the desktop's virtual file system, by the mount's entry or its file
// system's type.
bool IstNetzFreigabenTyp(const QString& dateisystem);
bool IstNetzFreigabenMount(const MountEintrag& eintrag);

// The address a share folder's name stands for: "smb-share:server=nas,share=daten,user=anna" is
// "smb://anna@nas/daten", "sftp:host=h,port=2222,user=u" is "sftp://u@h:2222/",
// "dav:host=h,prefix=%2Fablage,ssl=true" is "davs://h/ablage". Other kinds come back as named.
QString NetzFreigabeAdresse(const QString& ordnerName);
