#pragma once

#include <QString>

// The program's error numbers. Every failure of a system call is mapped to one of these once, here,
// and shown with its German description.
enum Fehler : int {
    KeinFehler = 0,
    FehlerDateinameFalsch = 52,
    FehlerDateiNichtGefunden = 53,
    FehlerGeraeteEA = 57,
    FehlerDateiExistiert = 58,
    FehlerDatentraegerVoll = 61,
    FehlerGeraetNichtVerfuegbar = 68,
    FehlerZugriffVerweigert = 70,
    FehlerDatentraegerNichtBereit = 71,
    FehlerPfadDateiZugriff = 75,
    FehlerPfadNichtGefunden = 76,
    // The file system or this system cannot do what was asked (attributes without extended
    // attributes, setting a creation time).
    FehlerNichtUnterstuetzt = 445,
};

// Maps an errno value to the program's error number. ENOENT is "file not found"; the caller passes
// pfadGemeint when the missing part is a folder of the path ("path not found").
int FehlerAusErrno(int errnoWert, bool pfadGemeint = false);

// The German description of an error number ("Datei nicht gefunden"); unknown numbers give
// "Anwendungs- oder objektdefinierter Fehler".
QString FehlerBeschreibung(int nummer);

// True for the errors the program offers Retry/Cancel for (75, 71, 70, 68).
bool FehlerMitWiederholen(int nummer);
