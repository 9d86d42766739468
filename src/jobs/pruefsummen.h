#pragma once

#include "platform/fortschritt.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Checksum lists: made for files and the files below folders, and checked again. The lists are
// the ones the standard tools read and write: "<hex>  <path>" (a line beginning with "\" when the
// path holds a "\" or a line break, escaped as they do), and, when checking, also the tagged form
// "SHA256 (path) = <hex>". Paths in a list are relative to the list's folder, with "/" between
// folders; names are their bytes on disk. Job code: no windows, progress and cancel through
// Fortschritt.

enum class SummenVerfahren { Sha256, Sha1, Md5, Sha512, Blake2b };

struct SummenVerfahrenAngaben {
    SummenVerfahren verfahren;
    const char* name;   // as shown: "SHA-256"
    const char* marke;  // in tagged lines: "SHA256"
    const char* endung; // of the list file: "sha256"
    int hexLaenge;
};

// Every method, the default (SHA-256) first.
const QList<SummenVerfahrenAngaben>& SummenVerfahrenListe();
const SummenVerfahrenAngaben& SummenAngaben(SummenVerfahren verfahren);

// The checksum of the file at the native path, read in large blocks; each block is reported to
// the progress as bytes done (erledigt grows by them). Lower-case hex, or empty with fehler set to
// the errno when the file cannot be read; empty without an error when the job was cancelled.
QByteArray DateiSumme(const QString& nativerPfad, SummenVerfahren verfahren,
                      Fortschritt& fortschritt, qint64& erledigt, int& fehler);

// One line of a list for the file at the relative path (bytes), with its line break.
QByteArray SummenZeile(QByteArrayView hex, QByteArrayView pfad);

// One line of a list as read: the path (bytes, escapes undone), the hex in lower case and the
// method when the line names it (tagged form). Nothing for a line that is not a list line.
struct SummenListenZeile {
    QByteArray pfad;
    QByteArray hex;
    std::optional<SummenVerfahren> verfahren;
};
std::optional<SummenListenZeile> SummenZeileLesen(QByteArrayView zeile);

// The method of an untagged line: by the list file's extension where it names one ("x.md5",
// "SHA512SUMS", "b2sums"), else by the length of the hex (128 digits: SHA-512).
std::optional<SummenVerfahren> SummenVerfahrenRaten(const QString& listenName, qsizetype hexLaenge);

// Making lists: for the entries (files, folders) in one folder, every file in them (folders
// walked, their links not followed), in name order.
struct SummenAuftrag {
    QString ordner;    // native folder the entries are in
    QStringList namen; // the entries' names in it, as the program shows names
    SummenVerfahren verfahren = SummenVerfahren::Sha256;
    // One list for all (zielDatei, native, its paths relative to the list's folder), or one list
    // per entry beside it ("<name>.<endung>").
    bool jeEintragEineListe = false;
    QString zielDatei;
};

struct SummenErgebnis {
    int dateien = 0;          // files summed
    QStringList listen;       // native paths of the lists written
    QStringList fehler;       // "<name>: <reason>" for each file or list that failed
    bool abgebrochen = false; // cancelled: no list was written from then on
};

SummenErgebnis SummenErstellen(const SummenAuftrag& auftrag, Fortschritt& fortschritt);

// Checking a list: each listed file summed and compared.
enum class PruefStand { Ok, Falsch, Fehlt, Unlesbar };

struct PruefZeile {
    QString name; // the path as listed, as text
    PruefStand stand = PruefStand::Ok;
};

struct PruefErgebnis {
    QList<PruefZeile> zeilen;
    int ok = 0, falsch = 0, fehlt = 0, unlesbar = 0;
    int fremdeZeilen = 0; // lines that are no list lines
    QString fehler;       // the list itself could not be read or holds no line
    bool abgebrochen = false;
};

PruefErgebnis SummenPruefen(const QString& nativeListe, Fortschritt& fortschritt);
