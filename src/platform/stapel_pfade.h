#pragma once

// Native byte paths as the batch file engine handles them: names are kept as the bytes the file
// system holds, so no name is lost or changed by a round trip through text.

#include <QByteArray>

#include <sys/stat.h>
#include <vector>

using Pfad = QByteArray;

// Without trailing and doubled separators ("/a//b/" -> "/a/b"); "/" stays.
Pfad PfadSaeubern(const Pfad& pfad);
Pfad PfadVerbinden(const Pfad& ordner, const Pfad& name);
// The last component ("" for "/") and the folder that holds it ("/" for "/a", "." for "a").
Pfad NameVon(const Pfad& pfad);
Pfad OrdnerVon(const Pfad& pfad);

// Every name in the folder except "." and ".." (names beginning with "." included), without
// following a link in place of the folder. 0 or errno.
int EintraegeLesen(const Pfad& ordner, std::vector<Pfad>& namen);
// An entry of a folder with its lstat, taken relative to the open folder (one name to look up,
// not a whole path).
struct EintragMitStat {
    Pfad name;
    struct stat st;
    bool nurArt = false; // st holds only the type (a regular file that was not looked at)
};
// Like EintraegeLesen, with the entries' lstat; an entry that vanishes between the listing and
// its stat is left out. With dateienOhneStat, files the listing names as regular get only
// their type, for a walk that opens them anyway and looks at them then.
int EintraegeMitStatLesen(const Pfad& ordner, std::vector<EintragMitStat>& eintraege,
                          bool dateienOhneStat = false);
// The text of a symbolic link. 0 or errno.
int LinkLesen(const Pfad& pfad, Pfad& inhalt);
// Creates the folder and every missing level above it (with modus, the umask applying); an
// existing folder is fine. 0 or errno.
int OrdnerMitEbenenAnlegen(const Pfad& pfad, mode_t modus = 0777);

// Same file system entry (device and inode).
bool GleicherEintrag(const struct stat& a, const struct stat& b);
// True when the folder described by ordner is pfad's parent or any folder above it, links on the
// way resolved: copying ordner to pfad would copy it into itself.
bool LiegtIn(const Pfad& pfad, const struct stat& ordner);
// True when pfad, or the nearest folder of it that exists, is on the file system of st.
bool GleichesDateisystem(const struct stat& st, const Pfad& pfad);
// Two names of the same folder that differ only in the case of letters.
bool NurSchreibweise(const Pfad& a, const Pfad& b);
