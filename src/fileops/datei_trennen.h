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
// Nothing is half done under a real name. Every piece (and the joined file) is written without a
// name in its target folder and named only when everything is complete: a cancel, a failure or a
// full disk leave no piece and no partial file, and every old file as it was. An existing piece
// or target is replaced only after the question "Ersetzen" was answered "Ja" or "Ja, alle".
//
// A join first checks every piece 1 ... C: it must exist as a regular file, carry the same
// header as the piece chosen, and all data shares must add up to the size in the header; else
// the faulty piece is named and nothing is written. A split deletes its source only when all
// pieces are on disk (synced) and their shares add up to the source's size.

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
