#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One line of /proc/self/mountinfo.
struct MountEintrag {
    int id = 0;
    int elternId = 0;
    quint32 major = 0;
    quint32 minor = 0;
    QString wurzel;      // the folder of the file system that is mounted ("/" unless a bind mount)
    QString mountPunkt;  // native folder it is mounted on
    QString dateisystem; // "ext4", "tmpfs", "fuse.sshfs", ...
    QString quelle;      // "/dev/sda1", "server:/export", ...
    bool nurLesen = false;
};

// Parses the text of /proc/<pid>/mountinfo; malformed lines are skipped. The octal escapes the
// kernel writes for blanks, tabs, line breaks and backslashes are decoded.
QList<MountEintrag> MountTabelleLesen(const QByteArray& text);

// Decodes the kernel's "\ooo" escapes of a mountinfo field.
QByteArray MountFeldDekodieren(const QByteArray& feld);
// The reverse, for our own files that store mount points one per line.
QByteArray MountFeldKodieren(const QByteArray& feld);
