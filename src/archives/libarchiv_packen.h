#pragma once

#include "archives/packer_treiber.h"

#include <QString>

class Fortschritt;

// Packing into tarballs (gzip, xz, zstd) and 7z archives through libarchive, for the same
// selection rules as the packer formats (PackSammler): files, folders (kept as members, so empty
// ones stay), symbolic links as links. Tarballs are written in the GNU format with each name's
// bytes as they are on disk; 7z names are UTF-8 (a name that is no UTF-8 is stored as its
// bytes read in the locale). Members of an archive already at the target are kept, except those
// a packed file replaces.
//
// The new archive is written under a hidden scratch name beside the target, recorded for the
// cleanup after a crash, flushed to disk and renamed over the target only when complete: a
// failure or a cancel removes it and leaves the old archive as it was.

// "TAR.GZ", "TAR.XZ", "TAR.ZST", "7Z".
bool IstLibarchivPackFormat(const QString& format);

// The format for a target by its name: ".tar.gz" and ".tgz", ".tar.xz" and ".txz", ".tar.zst"
// and ".tzst", ".7z" (any case); empty for any other name.
QString LibarchivPackFormat(const QString& ziel);

// format: one of the above; stufe 0..3 from fast to small. A move (verschieben) is refused.
PackErgebnis LibarchivPacken(const PackAuftrag& auftrag, Fortschritt& fortschritt);
