#pragma once

#include <QTemporaryDir>

#include <memory>

// A private scratch folder of the program (unpacked members, archive tests, files handed to
// other programs): in the folder the user set as "TempOrdner" when that names a folder we may
// write to, else in the system's temporary folder. It goes with everything in it when the
// object goes. isValid() is false when no folder could be made.
std::unique_ptr<QTemporaryDir> PrivaterTempOrdner();

// A fresh hidden name in the folder of the native path ziel, ending in endung (".zip", or empty),
// for a file that is written completely before it is renamed into place. Nothing is created; no
// file of that name, nor of that name with ".zip" added, exists yet.
QString FreierNameNeben(const QString& ziel, const QString& endung);
