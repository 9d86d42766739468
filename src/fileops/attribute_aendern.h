#pragma once

#include "panes/verzeichnis_lesen.h"
#include "platform/dos_attribut.h"
#include "platform/fortschritt.h"

#include <QDateTime>
#include <QStringList>

// Sets and clears R, H, S and A and sets the last-write and last-access times of the selected
// items: job code without widgets, on Windows-style or native paths.
//
// - A selected file gets the change when it passes the filter (when one is active). A selected
//   folder gets it on itself only with ordnerAttribute, and its contents (files, then subfolders,
//   to every depth) only with unterOrdner; subfolders met on the way get the change on themselves
//   again only with ordnerAttribute. Times are set on files only.
// - Names beginning with "." are included like any other. Symbolic links are never followed and
//   never changed: inside a folder they are passed over, a selected one is reported.
// - Only what differs is written: a file whose bits already match is not touched.
// - Every time written is read back: one the file system cannot hold (outside its range, or kept
//   coarser than two seconds for the write time and a day for the access time) is reported with
//   what was stored, never taken as done.
// - A failure does not stop the job: the item keeps what it had and the failure is listed in the
//   result. A cancel stops after the current item; what was changed stays changed.

struct AttributAuftrag {
    QStringList eintraege;        // the selected items; a folder is ":" + its path
    quint32 setzen = 0;           // DateiAttribut bits to set (R, H, S, A)
    quint32 loeschen = 0;         // bits to clear; bits in neither list stay as they are
    bool unterOrdner = false;     // work on everything below selected folders
    bool ordnerAttribute = false; // change the folders' own attributes too
    QDateTime geschrieben;        // new last-write time, UTC; invalid: unchanged
    QDateTime zugegriffen;        // new last-access time, UTC; invalid: unchanged
    PaneFilter filter;            // which files are changed, when filterAktiv
    bool filterAktiv = false;
};

struct AttributErgebnis {
    qint64 geaendert = 0;  // entries whose attributes or times were written
    QStringList meldungen; // one line per failure, naming the entry
    bool abgebrochen = false;
};

AttributErgebnis AttributeAendern(const AttributAuftrag& auftrag, Fortschritt& fortschritt);

// The attributes a request's four states are about: archive, read-only, hidden, system.
inline constexpr quint32 AttributZustandsBits[4] = {AttrArchiv, AttrNurLesen, AttrVersteckt,
                                                    AttrSystem};

// The box states (0 clear, 1 set, 2 leave) of archive, read-only, hidden and system, in that
// order, as the two bit lists of a request.
void AttributZustaendeUebernehmen(const int zustand[4], AttributAuftrag& auftrag);

// The text for a time the file system stored otherwise than asked.
QString MeldungZeitNichtGespeichert(const QString& pfad, const QDateTime& gewollt,
                                    const QDateTime& gespeichert);
