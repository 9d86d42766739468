#pragma once

#include <QString>
#include <QStringList>

class Fortschritt;
class ZipText;

// The outcome of testing one archive. gut is true only when every member was read and checked;
// anything that could not be checked counts against it.
struct TestErgebnis {
    bool gut = false;
    int code = 0;            // ZipFehlerCode (ZIP: the layer's last error)
    int geprueft = 0;        // members checked
    QStringList beschaedigt; // member paths that failed
    QStringList meldungen;   // German
};

// ZIP through the ZIP layer (consistency check and every member's CRC); RAR, ARJ and LZH through
// "lsar -t" (its exit code and its line for each member); ACE by reading the members and checking
// their CRCs ourselves (compressed ones unpacked by unar); tarballs, 7z and single compressed
// files by reading every member and the compressed stream to its end (LibarchivTesten).
// Progress: line 0 the member being tested; a cancel ends the test early (code 80, gut false).
TestErgebnis ArchivTesten(const QString& archiv, Fortschritt& fortschritt, ZipText* text = nullptr);

// The message the test window shows for a result, with its title; empty for a good archive and
// for a cancelled test. ZIP by the error code, the other types with one message for any damage.
struct TestMeldung {
    QString text;
    QString titel;
};
TestMeldung TestMeldungFuer(const QString& archiv, const TestErgebnis& ergebnis);
