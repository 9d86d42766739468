#pragma once

#include <QString>
#include <QStringList>

class Fortschritt;

// Packing into ARJ, LZH, RAR, ACE and JAR archives through the packer programs.
//
// The packer is the program the user set for the format, else the one this system ships (ARJ:
// "arj", LZH: "jlha"; RAR: "rar" where it is installed); ACE and JAR have none of their own. A
// missing packer is refused before anything is written. Packers run with argument lists, never
// through a shell, in the job's base folder with the files below it named relative to it (other
// files, and all without a base folder: in the drive's root folder, relative to it), so the
// archive stores the member paths a ZIP job of the same selection stores; a name beginning with
// "-" goes as "./-name" (not to jlha, which takes every name after the archive as a name and would
// keep the "./"). List and comment files are UTF-8 with LF endings in a private temporary folder.
// With paths stored, ARJ and LZH take each folder as a member of its own (ARJ with "-a1"), so
// empty folders are kept.
//
// Names are stored as the UTF-8 bytes they have on disk. jlha would encode them as Latin-1 (and
// re-encode the names already in an archive by any other table): it gets each file through a
// symbolic link named by the Latin-1 reading of its UTF-8 bytes, in a private mirror folder, so
// that its Latin-1 writes those bytes, and old names pass through it unchanged.
//
// Nothing is written under the archive's name until the new archive is complete and checked: the
// packer works on a copy of the old archive (or a new file) under a temporary name in the target
// folder, the packer's own test must pass, then the copy is renamed over the archive. A failure
// or a cancel (the packer is killed) removes the copy and leaves the old archive byte for byte as
// it was. A move packs with "a" and deletes exactly the files it handed to the packer, only after
// the test passed; folders it emptied go too.

// One pack job.
struct PackAuftrag {
    QString format;             // "ARJ", "LZH", "RAR", "ACE", "JAR"; "TAR.GZ", "TAR.XZ", ...
    QString packer;             // the user's packer for the format; empty: the default program
    QString archiv;             // the target archive, Windows-style
    QStringList items;          // files as paths, folders as ":" + path (Windows-style)
    QString basis;              // stored paths start below it (Windows-style); see above
    int stufe = 2;              // "CompressLevel"; clamped to 0..3
    bool unterOrdner = true;    // a folder brings the folders below it
    bool pfadeSpeichern = true; // store paths (without drive); off: names only
    bool verschieben = false;   // delete the packed files afterwards
    bool sfx = false;           // self-extracting (where the packer can)
    QString volumenText;        // "1440", "1000k"; empty: one piece
    QString kommentar;          // archive comment; empty: none
};

struct PackErgebnis {
    enum class Art { Fertig, Abgelehnt, Abgebrochen, Fehlgeschlagen };
    Art art = Art::Fertig;
    QStringList meldungen; // what to show the user (refusal, failure with packer output)
    QStringList gepackt;   // native paths of the files handed to the packer
    bool ok() const { return art == Art::Fertig; }
};

// One packer call: what the argument vector is built from.
struct PackAufruf {
    QString format;
    int stufe = 2;
    bool pfadeSpeichern = true;
    bool sfx = false;
    QString volumenText;
    QString archiv;         // native path
    QString kommentarDatei; // native path; empty: no comment
    QString listenDatei;    // native path (not for LZH)
    QStringList namen;      // LZH: the files, relative to the working folder
    bool namenRoh = false;  // LZH: names as given, no "./" (jlha would store it)
};

// The packer's arguments for one call ("a", the level switch, the format's switches, the
// archive, the comment, the list file or the names).
QStringList PackArgumente(const PackAufruf& aufruf);

// The program for format with the user's setting einstellung, or the reason there is none
// ("Für ACE-Archive ist kein Packprogramm eingestellt.", "Das Packprogramm 'P' wurde nicht
// gefunden.", "Das Programm 'arj' (Paket arj) ist nicht installiert.").
struct PackerWahl {
    QString programm; // as given or the default name
    QString pfad;     // found executable; empty when missing
    QString fehler;   // set when pfad is empty
};
PackerWahl PackerFinden(const QString& format, const QString& einstellung);

// The volume size text in bytes (units of 1000; a trailing "k" allowed), or -1 when it is no
// number, below 64 or too large.
qint64 VolumenBytes(const QString& volumenText);

// A path relative to the working folder as a packer must get it: "./" before a leading "-".
QString PackerName(const QString& relativ);

// Tarballs and 7z (LibarchivPackFormat) go to LibarchivPacken.
PackErgebnis ExternPacken(const PackAuftrag& auftrag, Fortschritt& fortschritt);

// Deletes members (paths as the archive's listing gives them, "ordner\datei") from an ARJ or LZH
// archive (native path) with the packer for format and the user's setting einstellung; the
// packer is given each name as the bytes its header holds. The
// packer works on a copy beside the archive; the copy replaces the archive only when the packer's
// test passes and its listing holds exactly the old members but the deleted ones. A name holding
// "*" or "?" is left in the archive (the packers read it as a mask). Other formats are refused:
// no packer here deletes from them.
PackErgebnis ExternLoeschen(const QString& format, const QString& einstellung,
                            const QString& archiv, const QStringList& mitglieder,
                            Fortschritt& fortschritt);

// The archive menu's repair and self-extracting conversion on an existing archive (native path)
// of the given format with the user's packer setting. Empty on success, else the message.
QString ExternReparieren(const QString& format, const QString& einstellung, const QString& archiv,
                         Fortschritt* fortschritt);
QString ExternSfxErstellen(const QString& format, const QString& einstellung, const QString& archiv,
                           Fortschritt* fortschritt);
