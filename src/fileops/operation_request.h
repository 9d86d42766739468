#pragma once

#include "fileops/attribute_aendern.h"
#include "fileops/vorgang_art.h"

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

// What the unpack dialog asks (the unpack jobs read it).
struct EntpackOptionen {
    bool ordnerWiederherstellen = true; // restore the members' folders
    QString includeMaske;               // members to unpack ("*.*" = all)
    // The inner folder the archive pane showed ("texte\briefe", no leading "\"); with
    // restored folders, members of RAR, ACE, ARJ and LZH archives land relative to it.
    QString innererOrdner;
};

// What the pack dialog asks (the pack jobs read it).
struct PackOptionen {
    bool pfadeSpeichern = true; // store paths relative to the active pane's folder
    bool unterOrdner = true;    // a folder brings the folders below it
    bool sfx = false;           // a self-extracting archive
    // The volume size for a split archive ("1440", "1000k"); empty for one piece.
    QString volumenText;
    QString kommentar; // the archive comment; empty for none
};

// What the picture conversion dialog asks.
struct BildOptionen {
    int format = 0;      // 0 BMP, 1 JPG
    int qualitaet = 100; // the JPEG quality 0-100
};

// What the split and join dialogs ask.
struct TrennOptionen {
    qint64 groesse = 0;          // the piece size asked for
    qint64 anzahl = 0;           // when not 0: the number of pieces (a join: the pieces there are)
    qint64 dateiGroesse = 0;     // the size of the whole file
    bool quelleLoeschen = false; // a complete split deletes its source
};

// The description of one operation: a requesting dialog builds it as a value and hands it to
// the runner (OperationAusfuehren), which reads it while loading and running and leaves the
// run's outcome (cancelled, readError) in it. The options of a kind sit in the record of its
// group; the other groups keep their defaults.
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

    EntpackOptionen entpacken;
    PackOptionen packen;
    BildOptionen bild;
    TrennOptionen trennen;
    // The attribute change: the bits to set and clear, folders' contents and own attributes,
    // the new times (the items and the filter are the job's own).
    AttributAuftrag attribute;

    // The run's state: set by the cancel button and by failing jobs (jobs poll it), and what
    // the walk could not list.
    bool cancelled = false;
    bool readError = false;
    QString readErrorPath;
};

// The marker the search window sets while an operation takes its list from there.
inline constexpr char16_t SearchSourceMarker[] = u"Suchen";
