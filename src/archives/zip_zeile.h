#pragma once

#include "archives/archiv_eintrag.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

// The report lines of the ZIP layer: fields separated by "|", counted from 1, the second field the
// event code. Field 1 names the side that reports ("UNZIP" or "ZIP"), field 3 a running number;
// neither is read by the consumers.
enum ZipCode : int {
    ZipCodePacken = 12,    // 4: file being added, 7: percent of it
    ZipCodeEntpacken = 14, // 4: member being extracted, 7: percent
    ZipCodeTesten = 16,    // 4: member being tested, 7: percent, 8: number of members
    ZipCodeLoeschen = 18,  // last field: the member deleted
    ZipCodeMitglied = 21,  // one member of a listing (fields below)
    ZipCodeFehler = 22,    // 4: archive file name, 5: error code, 6: the German message
    ZipCodeFertig = 255,   // job finished
};

// The error codes a job ends with (GetLastError) and that error lines carry.
enum ZipFehlerCode : int {
    ZipOk = 0,
    ZipWarnung = 1,            // some members were refused or skipped, the rest is done
    ZipFormatFehler = 2,       // damaged data: CRC or inflate error in a member
    ZipSchwererFehler = 3,     // damaged or foreign archive structure
    ZipKeinSpeicher = 4,       // out of memory
    ZipNichtGefunden = 9,      // the archive cannot be found or read
    ZipKeineDateien = 11,      // the archive is empty or nothing matched
    ZipDatentraegerVoll = 50,  // the target medium is full
    ZipUnerwartetesEnde = 51,  // the archive ends too early
    ZipAbgebrochen = 80,       // cancelled by the user
    ZipNichtUnterstuetzt = 81, // compression method, encryption or option not supported
};

// Stands for "|" inside a member name, so a name never adds a field ("\" has U+F05C).
inline constexpr char16_t StrichImNamen = 0xF07C;

// One member of a listing: its folder (no trailing "\") and name; a folder entry is written with
// its path and a trailing "\" in the folder field and an empty name. The date goes out as
// "yyyy-mm-dd", the time as "hh:mm:ss".
struct ZipMitgliedZeile {
    QStringView ordner;
    QStringView name;
    bool ordnerEintrag = false;
    qint64 groesse = 0;
    qint64 gepackt = 0;
    int prozent = 0;
    int jahr = 1980, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0;
    qint64 attribute = 0;
};

QString ZipZeileMitglied(qint64 nummer, const ZipMitgliedZeile& m);
QString ZipZeileFehler(const QString& seite, const QString& archiv, int code,
                       const QString& meldung = {});
// Codes 12 and 14: member, its size, bytes done and percent.
QString ZipZeileFortschritt(const QString& seite, int code, qint64 nummer, const QString& pfad,
                            qint64 groesse, qint64 erledigt, int prozent);
QString ZipZeileTesten(qint64 nummer, const QString& mitglied, qint64 groesse, qint64 erledigt,
                       int prozent, qint64 anzahl);
QString ZipZeileLoeschen(qint64 nummer, const QString& mitglied);
QString ZipZeileFertig(const QString& seite);

// Field n (from 1) of a line, empty when the line has fewer fields.
QStringView ZipZeileFeld(QStringView zeile, int nummer);
// The event code (field 2), -1 when it is missing or no number.
int ZipZeileCode(QStringView zeile);

// A code-21 line as an archive table entry: false for lines of another code and for folder
// entries (folder field ending in "\" or an empty name), which are no entries. ratio is filled
// only with mitVerhaeltnis (the quick view's listing). Texts equal to those of vorher are shared
// with it (members of one archive often have one time).
bool ZipZeileAlsEintrag(QStringView zeile, ArchiveEntry& eintrag, bool mitVerhaeltnis = true,
                        const ArchiveEntry* vorher = nullptr);
