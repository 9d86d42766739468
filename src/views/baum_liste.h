#pragma once

#include "platform/ergebnis.h"

#include <QString>

class Fortschritt;
class QIODevice;

// Writes the subfolder structure of a folder as text, for printing. The first line is the folder
// as given; below it every subfolder, at any depth, gets one line, its name in proper case behind
// the branch lines of its level:
//
//   c:\daten
//     |---Briefe
//     |   |---Alt
//     |   |---Neu
//     |---Fotos
//         |---Urlaub
//
// Subfolders are sorted by their names in small letters; names beginning with "." are left out,
// and symbolic links are neither listed nor followed, so a link loop cannot make the walk endless.
// A folder without subfolders gives its own line alone. Lines end with "\n", UTF-8.
//
// Progress: wert() is the number of folders found so far, after every one; abgebrochen() is
// polled after every entry and ends the walk at once, leaving the lines written so far (the
// result says abgebrochen). A subfolder that cannot be read shows without branches below it; only
// a failure to read the folder itself or to write fails the walk.
struct BaumErgebnis {
    Status status;            // the first fatal error; ok when the walk ended or was cancelled
    qint64 ordner = 0;        // subfolders found
    bool abgebrochen = false; // stopped by the user
};

BaumErgebnis BaumDrucken(const QString& ordner, QIODevice& ziel, Fortschritt& fortschritt);
