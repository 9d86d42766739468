#pragma once

#include "platform/dos_attribut.h"
#include "platform/ergebnis.h"

#include <QDateTime>
#include <QString>

// Attributes and times of one file or folder, by Windows-style or native path. Links are
// followed.
//
// R is the owner's write permission: setting it clears every write bit, clearing it gives the
// owner write permission back. H, S and A live in user.DOSATTRIB; a name beginning with "." is
// hidden whatever that says.

// The DateiAttribut bits of an entry.
Ergebnis<quint32> AttributeLesen(const QString& pfad);

// Gives the entry the R, H, S and A bits of attribute (other bits are ignored). Only what differs
// is written: a file system without extended attributes fails (445 with a German message) only
// when H, S or A would really change. H cannot be taken from a name beginning with "."; that gives
// 445 as well, after the other bits were applied.
Status AttributeSetzen(const QString& pfad, quint32 attribute);

// The three times, UTC; erstellt is invalid where the file system does not keep it.
struct DateiZeiten {
    QDateTime geschrieben;
    QDateTime zugegriffen;
    QDateTime erstellt;
};
Ergebnis<DateiZeiten> ZeitenLesen(const QString& pfad);

// Sets last write and last access time (taken as UTC); an invalid QDateTime leaves that time as
// it is.
Status ZeitenSetzen(const QString& pfad, const QDateTime& geschrieben,
                    const QDateTime& zugegriffen);

// The creation time cannot be set on this system: always 445 with a message that says so (the
// entry is not touched).
Status ErstellungszeitSetzen(const QString& pfad, const QDateTime& erstellt);
bool ErstellungszeitSetzbar();

// The texts of the failures above.
QString MeldungKeineErweitertenAttribute(const QString& pfad);
QString MeldungErstellungszeit();
QString MeldungPunktNameVersteckt(const QString& pfad);
