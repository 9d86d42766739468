#pragma once

#include "platform/ergebnis.h"

#include <QString>
#include <QStringList>

class Fortschritt;
class QImage;
class StapelRueckfragen;

// Converts picture files into BMP or JPEG files, one target file per source.
//
// Targets: with a target folder (an existing one, one ending in "\", or any target for several
// sources, made when missing) each source gives folder + its name, with "." + the format added
// unless the name already ends so ("x.gif" gives "x.gif.jpg", "a.jpg" stays "a.jpg"); with one
// source and a target that is no folder, that file.
//
// Nothing is half done under a real name: a target is written under a scratch name beside it and
// takes its name only when complete, so a cancel, a full disk or a source converted onto itself
// never loses the old file. An existing file other than the source is replaced only after the
// question "Ja", "Ja, alle", "Nein", "Abbrechen". A source that cannot be decoded (damaged,
// empty, too big, no picture) and a target that cannot be written are reported with
// "Wiederholen", "Überspringen", "Abbrechen"; a skipped source writes nothing. Transparent parts
// of a picture become white.

enum class GrafikFormat { Bmp, Jpg };

struct KonvertierAuftrag {
    QStringList quellen; // the files to convert (Windows-style or native paths)
    QString ziel;        // the target folder or file (Windows-style or native)
    GrafikFormat format = GrafikFormat::Bmp;
    int qualitaet = 100; // JPEG quality 0-100 (values outside are clamped)
};

struct KonvertierErgebnis {
    QStringList geschrieben;  // native paths of the targets written
    int uebersprungen = 0;    // sources skipped (undecodable, unwritable, not to be replaced)
    bool abgebrochen = false; // the user stopped the job
};

// "bmp" or "jpg".
QString GrafikEndung(GrafikFormat format);

// The target file of one source: zielOrdner set when the target is a folder.
QString KonvertierZielDatei(const QString& quelle, const QString& ziel, bool zielOrdner,
                            GrafikFormat format);

// The picture with transparent parts laid on white, without alpha channel.
QImage AufWeiss(const QImage& bild);

// Encodes the picture into the file (native path) through a scratch file renamed when complete.
Status BildSpeichern(const QImage& bild, const QString& nativ, GrafikFormat format, int qualitaet);

KonvertierErgebnis DateienKonvertieren(const KonvertierAuftrag& auftrag, Fortschritt& fortschritt,
                                       StapelRueckfragen& rueckfragen);
