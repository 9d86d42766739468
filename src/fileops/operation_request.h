#pragma once

#include "fileops/vorgang_art.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// One selected item of an operation: a file is its full path (Windows-style), a folder is ":"
// followed by its full path; archive members are in the form of the archive pane's item names,
// registry items are the registry view's item keys.
struct OperationEintrag {
    QString pfad;
    qint64 groesse = 0; // bytes, from the pane's itemSizes
};

// Where OperationFileList came from: the active pane's selection or the search window.
enum class OperationHerkunft { Pane, Suche };

// The description of one operation: a requesting dialog builds it as a value and hands it to
// the runner (OperationAusfuehren), which reads it while loading and running and leaves the
// run's outcome (cancelled, readError) in it.
struct OperationRequest {
    // Which job; VorgangText gives its German name.
    VorgangArt art = VorgangArt::Keiner;
    QList<OperationEintrag> operationFileList;
    OperationHerkunft origin = OperationHerkunft::Pane;
    // What the job reads (the archive of an archive job, ...); empty where the list says it all.
    QString source;
    // Where the job writes: a folder, an archive file, a file, a registry path.
    QString target;
    // "ZIP", or the upper-case extension of the archive being worked on ("RAR", "ARJ", ...).
    QString archiveType;

    // Unpack options.
    bool ordnerWiederherstellen = true; // restore the members' folders
    QString includeMaske;               // members to unpack ("*.*" = all)
    // The inner folder the archive pane showed ("texte\briefe", no leading "\"); with
    // restored folders, members of RAR, ACE, ARJ and LZH archives land relative to it.
    QString innererOrdner;

    // Pack options.
    bool pfadeSpeichern = true; // store paths relative to the active pane's folder
    bool unterOrdner = true;    // a folder brings the folders below it
    bool sfx = false;           // a self-extracting archive
    // The volume size for a split archive ("1440", "1000k"); empty for one piece.
    QString volumenText;
    QString kommentar; // the archive comment; empty for none

    // Picture conversion options: 0 BMP, 1 JPG; the JPEG quality 0-100.
    int grafikFormat = 0;
    int grafikQualitaet = 100;
    // Split and join: the piece size asked for, or (when not 0) the number of pieces; the size
    // of the whole file; whether a complete split deletes its source.
    qint64 trennGroesse = 0;
    qint64 trennAnzahl = 0;
    qint64 dateiGroesse = 0;
    bool quelleLoeschen = false;
    // Attribute change: the boxes archive, read-only, hidden, system (0 clear, 1 set, 2 leave),
    // whether folders bring their contents and change their own attributes, and the new
    // last-write and last-access times (UTC; invalid: unchanged).
    int attributZustand[4] = {2, 2, 2, 2};
    bool attributUnterOrdner = false;
    bool attributOrdner = false;
    QDateTime neuGeschrieben;
    QDateTime neuZugegriffen;
    // The run's state: set by the cancel button and by failing jobs (jobs poll it), and what
    // the walk could not list.
    bool cancelled = false;
    bool readError = false;
    QString readErrorPath;
};

// The marker the search window sets while an operation takes its list from there.
inline constexpr char16_t SearchSourceMarker[] = u"Suchen";
