#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class Fortschritt;

// The file search: walks a folder (and its subfolders) and reports every file that fits the
// criteria, also members of archives.
//
// - Order: the start folder's own files first; below it, every folder's subfolders (each with
//   its whole subtree) come before the folder's own files. Within a folder the hits of the first
//   name pattern come first, then those of the second, ...; a file is reported once, under the
//   first pattern it fits. A folder's entries are taken by name, without regard to case.
// - Names: patterns are Windows masks, compared without regard to case (Maske); names beginning
//   with "." are hidden entries: searched and reported, unless "hidden" is unchecked, which also
//   keeps hidden folders from being entered. Links to folders and pseudo file systems (proc,
//   sysfs, devtmpfs, cgroup, ...) are never entered, so a walk from the root ends and reports
//   nothing twice.
// - Attributes are read only while the filter is on; the content test reads regular files only
//   (never a FIFO or device), streamed, with the one content matcher (InhaltsMuster).
// - Members of ZIP, RAR, ARJ, LZH and ACE archives are read by the pane's readers; a member
//   fits when its file name fits a pattern by the same rules, its size and attribute letters the
//   filter, and, with a text, its content holds the text.
// - Every path reported uses the real names of the disk and of the archive; proper case is for
//   display only.
// - A file or folder that cannot be read is skipped and counted; the walk goes on.
// - The job has no window: hits go to a callback, the folder being searched to line 0 of the
//   Fortschritt, whose cancel flag is polled after every entry.

// What a search looks for, read from the window when it starts.
struct SearchCriteria {
    QStringList muster{QStringLiteral("*.*")}; // name patterns (MusterTrennen)
    QString ordner;                            // the folder to search (Windows-style or native)
    bool nurLesen = true;                      // read-only files may be reported
    bool versteckt = true;                     // hidden files may be reported (and entered)
    bool system = true;                        // system files may be reported
    bool archiv = true;                        // files with the archive bit may be reported
    qint64 minimum = 0;                        // bytes; 0 or less: no bound
    qint64 maximum = 0;                        // bytes; 0 or less: no bound
    QString text;                              // the content must hold it; empty: no test
    bool grossKlein = false;                   // the content test with case
    bool inArchiven = false;                   // also search members of archives
    bool unterordner = true;                   // with all subfolders
};

// True unless every attribute box is checked, both bounds are 0 and the text is empty.
bool FilterPruefen(const SearchCriteria& kriterien);

// The patterns of the name field: "" and "*.*" give the single pattern "*.*"; otherwise the text
// cut at every ";" (blanks kept, an empty part an empty pattern).
QStringList MusterTrennen(const QString& text);

// The leading number of a text ("1500 Bytes" -> 1500), 0 when it has none.
qint64 ZahlAmAnfang(const QString& text);

// One hit.
struct SearchHit {
    // The full Windows-style path with real names; for a member the archive's path, "|" and the
    // member's path inside it ("c:\daten\paket.zip|texte\brief.txt").
    QString pfad;
    QString name;   // the real name of the file or member
    QString ordner; // "Ordner" column: the folder, or archive + "|" + member folder
    qint64 groesse = 0;
    QString datum; // "dd.mm.yyyy hh:mm"
    bool mitglied = false;
    QString nativerPfad; // of the file (for a member: of the archive)
    // The file's identity as the walk saw it (0 where not known, as for members): its names
    // (hard links) share them.
    quint64 geraet = 0;
    quint64 inode = 0;
    quint32 namenAnzahl = 0; // st_nlink
};
// Lists of hits grow by moving their bytes, not by copying every text.
Q_DECLARE_TYPEINFO(SearchHit, Q_RELOCATABLE_TYPE);

// What a finished search tells.
struct SuchBericht {
    qint64 treffer = 0;
    qint64 bytes = 0;
    qint64 nichtLesbar = 0; // files and folders that could not be read
    bool abgebrochen = false;
};

// The seam of the walk: where a test makes a folder look unreadable.
using OrdnerHaken = std::function<bool(const QString& nativerOrdner)>;

// Runs a search; treffer gets every hit as soon as it is found. False before the walk when the
// folder does not exist or is no folder (then nothing is reported).
bool DateienSuchen(const SearchCriteria& kriterien,
                   const std::function<void(const SearchHit&)>& treffer, Fortschritt& fortschritt,
                   SuchBericht& bericht, const OrdnerHaken& unlesbar = {});

// The summary of a result: "1.205 KB(1.233.411 Bytes) in 17 Datei(en)" (KB rounded, halves to
// the even number, at least 1 while there are rows; "0 KB(0 Bytes) in 0 Datei(en)" without),
// followed by "n Dateien/Ordner konnten nicht gelesen werden." when some could not be read.
QString SuchZusammenfassung(qint64 anzahl, qint64 bytes, qint64 nichtLesbar = 0);
