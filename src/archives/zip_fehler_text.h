#pragma once

#include <QString>

#include <zip.h>

// The German text of a libzip error, for the messages and result lines the user reads: libzip's
// own texts are English ("Not a zip archive", "Write error: No space left on device"). A system
// error behind it (a full disk, a missing file) is named in the program's own words.
QString ZipFehlerText(int zipCode, int systemCode);
QString ZipFehlerText(zip_error_t* fehler);
QString ZipFehlerText(zip_t* archiv);
