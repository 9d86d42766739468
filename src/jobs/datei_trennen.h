#pragma once

#include "common/trenn_kopf.h"
#include "platform/fortschritt.h"
#include "platform/stapel_rueckfragen.h"

#include <QString>
#include <QStringList>

// Splitting a file into numbered pieces and joining them again: job code without widgets, on
// native paths, reporting through Fortschritt and asking through StapelRueckfragen. The data
// goes through the batch engine's data layer (datei_daten.h), so its write-limit seam applies.
//
// Nothing is half done under a real name. The pieces of a split are written under hidden scratch
// names in their target folder, recorded so that the next start after a crash removes them all,
// and take their real names one after the other only when the last one is complete; the joined
// file is written as a scratch file and named when complete. A cancel, a failure, a full disk or
// a crash leave no piece and no partial file, and every old file as it was, so a split stopped
// over an older set of the same name leaves no mix of both (only a failure or crash while the
// names are given could). An existing piece or target is replaced only after
// the question "Ersetzen" was answered "Ja" or "Ja, alle".
//
// A join first checks what the header lets it prove, for every piece 1 ... C: it exists as a
// regular file, carries the same header bytes as the piece chosen, and holds the share a split
// of L bytes into C pieces gives it (the same for every piece up to the one that holds the rest,
// nothing after that); all shares add up to L. Otherwise it names the faulty piece ("Die Teile
// gehören nicht zu einer Datei", a missing piece, a wrong size) and writes nothing. Pieces of an
// older split of another file version with the very same name, size and count cannot be told
// apart when their shares fit. A split deletes its source only when all pieces are on disk
// (synced) and their shares add up to the source's size.

struct TrennAuftrag {
    QString quelle;     // native path of the file to split (its real name)
    QString basis;      // native path of the pieces without ".001"
    TrennPlan plan;     // the number of pieces and the share of each
    qint64 groesse = 0; // the size the plan was made for; a file that changed is refused
    QString name;       // the name the header carries
    bool quelleLoeschen = false;
};

struct ZusammenAuftrag {
    QString basis;  // native path of the pieces without their extension
    QString ziel;   // native path of the file to write; an existing folder receives kopf.name
    TrennKopf kopf; // the header of the piece that was chosen
};

struct TrennErgebnis {
    QStringList geschrieben;  // native paths now holding pieces, or the joined file
    bool abgebrochen = false; // the user cancelled or answered a question "Nein"
    QString meldung;          // why nothing (or not everything) was done; empty on success
    bool vollstaendig() const { return !abgebrochen && meldung.isEmpty(); }
};

TrennErgebnis DateiTrennen(const TrennAuftrag& auftrag, Fortschritt& fortschritt,
                           StapelRueckfragen& rueckfragen);
TrennErgebnis DateiZusammen(const ZusammenAuftrag& auftrag, Fortschritt& fortschritt,
                            StapelRueckfragen& rueckfragen);

// The name a progress line gives a folder (native path): its last component, "C:\" for a root.
QString TrennOrdnerAnzeige(const QString& ordner);
