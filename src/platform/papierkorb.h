#pragma once

#include "platform/stapel_pfade.h"

#include <QDateTime>

#include <optional>

// Moving files and folders into the desktop's trash, laid out as the other programs of the
// desktop (file managers, "restore" of the desktop's trash) expect it. Job code without widgets;
// it works on byte paths: a name reaches the trash exactly as the file system holds it, whatever
// it decodes to.
//
// Which trash: an entry on the file system of the home trash ($XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash) goes there. An entry on another file system goes to the trash at the top
// folder of its mount: $top/.Trash/$uid when $top/.Trash is a real folder (not a link) with the
// sticky bit, else $top/.Trash-$uid. Missing trash folders are made (mode 0700); an existing
// $uid or .Trash-$uid folder is used only when it is a real folder of this user. Nothing is ever
// copied: an entry that no trash on its own file system takes stays where it is, and the caller
// is told (and may offer to delete it for good instead).
//
// A trash holds files/ (the entries) and info/ (one record per entry, its name with
// ".trashinfo"). The record is created first, exclusively, which reserves the name; then the
// entry is renamed into files/ without replacing anything there; when that fails the record is
// removed again. A taken name gets a counter before its extension ("brief.2.txt",
// "brief.3.txt", ...); after PapierkorbNamenHoechstens names the move gives up (EEXIST). A name
// too long for the trash (the record's name, ".trashinfo" included, must fit the 255 bytes a
// name may have) is shortened before its extension, on a character boundary where the name is
// UTF-8; the record keeps the whole original path.
//
// The record reads
//   [Trash Info]
//   Path=<the original path, percent-encoded as in URLs: every byte but letters, digits,
//        "-._~" and "/" as %XX>
//   DeletionDate=<local time, YYYY-MM-DDThh:mm:ss>
// Path is absolute in the home trash and relative to the top folder in a top folder's trash, so
// a record is always one line per key, whatever bytes the name holds.

// At most this many names are tried for one entry (its own name and the counters after it).
constexpr int PapierkorbNamenHoechstens = 500;

// Where an entry went.
struct PapierkorbEintrag {
    Pfad ziel; // the entry in the trash: <trash>/files/<name>
    Pfad info; // its record: <trash>/info/<name>.trashinfo
};

// Moves pfad (a file, a folder with everything in it, or a link, which is never followed) into
// the trash. 0 with wohin filled, or the errno of the failure: that of the source (ENOENT, ...),
// of the trash that was tried last (EACCES, EROFS, ENOSPC, ENOTDIR, ...), EXDEV when no trash
// on pfad's file system is within reach, EEXIST when every name tried was taken. Whatever fails,
// pfad stays where it was and no record is left behind.
int InPapierkorbVerschieben(const Pfad& pfad, PapierkorbEintrag& wohin);

// A trash record as read back.
struct PapierkorbInfo {
    Pfad pfad;           // the original path; a relative one is completed with the trash's top
    QDateTime geloescht; // local time; invalid when the record has none or an unreadable one
};

// Reads the record infoDatei (<trash>/info/<name>.trashinfo). Path is taken percent-encoded
// and also in the raw form some programs write (this one, too, in earlier versions): a value
// that holds a byte no encoder leaves as it is (a blank, a control character, a byte above
// 127, a "%" without two hex digits) is taken as it stands, and lines after "Path=" that are
// no key and no group belong to the raw value, joined by line breaks (a name with a line break
// split over lines). nullopt when the file cannot be read or holds no Path in "[Trash Info]".
std::optional<PapierkorbInfo> PapierkorbInfoLesen(const Pfad& infoDatei);
