#pragma once

#include "platform/ergebnis.h"

#include <QChar>
#include <QString>

#include <functional>

// Writing a volume label.

// The error number of a label the file system's tool refused (too long, characters it does not
// take); every other failure comes with its German reason in meldung.
inline constexpr int FehlerBezeichnungUngueltig = 123;

// Gives drive `buchstabe` the label `text`. Where the drive's device node may be written, the
// file system's own tool does it (e2label, fatlabel, exfatlabel, ntfslabel); otherwise udisks2
// is asked over the system bus (which may ask for the administrator's password). A drive without
// a block device of its own (network, tmpfs, a folder mapped as a drive) is refused with the
// reason.
Status BezeichnungSchreiben(QChar buchstabe, const QString& text);

// The tool step alone, on a device node or a file-system image: for the file-system type the
// mount table names ("ext4", "vfat", "exfat", "ntfs"/"ntfs3"/"fuseblk").
Status GeraetBezeichnungSchreiben(const QString& geraet, const QString& dateisystem,
                                  const QString& text);

// Tests: labels are written through this instead of any device (it gets the device, the file
// system's type and the text); an empty function brings the devices back.
using BezeichnungHaken =
    std::function<Status(const QString& geraet, const QString& dateisystem, const QString& text)>;
void BezeichnungHakenSetzen(BezeichnungHaken haken);
