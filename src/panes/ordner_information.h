#pragma once

#include "archives/archiv_eintrag.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/laufwerk_status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Fortschritt;

// Counting what is selected in a pane for the folder information: folders (each selected folder
// and every folder below it), files, bytes and bytes on disk, and the same for the files the
// pane's filter lets through. One walk per selected folder (the copy engine's count): names
// beginning with "." included, links never followed, unreadable folders passed by (they count
// themselves), pseudo file systems left out. Each drive's cluster size is asked once per count.
// No widget: the page is one client, the bench another. All counters are 64-bit.
struct OrdnerInfoAuftrag {
    // The pane's itemNames entries of the selection: ":" + a folder, a file's path, ".."
    // (skipped). Inside an archive the archive pane's names (":\inner" for a pseudo-folder).
    QStringList items;
    QList<qint64> groessen; // the itemSizes entries, parallel to items
    // The pane's folder (Windows-style): its drive gives the cluster size.
    QString paneOrdner;
    // A result list: every file's own drive gives its cluster size.
    bool ergebnisListe = false;
    // The items lie in the open archive: pseudo-folders count its members, bytes on disk equal
    // the bytes.
    bool imArchiv = false;
    ArchivTabelle archivTabelle; // the open archive's members (a shared copy) when imArchiv
    // The pane's filter, when one is active.
    bool filterAktiv = false;
    PaneFilter filter;
};

struct OrdnerInfoZaehlung {
    qint64 ordner = 0;
    qint64 dateien = 0;
    qint64 bytes = 0;
    qint64 aufPlatte = 0; // bytes on disk: each file rounded up to whole clusters
    qint64 gefiltertDateien = 0;
    qint64 gefiltertBytes = 0;
    qint64 gefiltertAufPlatte = 0;
    bool abgebrochen = false;
};

// How many disks of a capacity the bytes fill: rounded up, at least 1.
qint64 Disketten(qint64 bytes, qint64 kapazitaet);
inline constexpr qint64 Diskette144 = 1457500;
inline constexpr qint64 Diskette120 = 1228800;

// zwischenstand (may be empty) is called after each folder with the totals so far.
OrdnerInfoZaehlung
OrdnerInformationLesen(const OrdnerInfoAuftrag& auftrag, Fortschritt& fortschritt,
                       const std::function<void(const OrdnerInfoZaehlung&)>& zwischenstand = {});
