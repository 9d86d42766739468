#pragma once

#include "platform/ergebnis.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <ctime>
#include <functional>
#include <sys/types.h>

// What a member brings besides its data.
struct MitgliedMetadaten {
    quint32 attribute = 0;       // DateiAttribut bits R, H, S, A
    bool attributeSetzen = true; // give the file R, H, S and A
    bool hatModus = false;       // the archive keeps Unix permission bits
    mode_t modus = 0;
    bool zeitGueltig = false;
    timespec zeit{}; // last write
};

// What happens to a file that is already at the place of a member.
enum class Ueberschreiben { Immer, Nie, Fragen };

// Writes members below one target folder and nowhere else. Every folder below the target is
// opened without following symbolic links, so a link (from the archive or already there) never
// carries a member outside. Files are written under a temporary name in their folder and renamed
// into place when complete, so a cancel, a failure or a full disk never leaves a half-written file
// under a real name and never destroys the file that was there; every temporary name is recorded
// while it exists, so what a crash leaves is settled at the next start. Folders whose names differ
// only in case are one folder ("Daten" and "DATEN"), as they are for the user.
class EntpackZiel {
public:
    // zielOrdner: native path of an existing folder.
    explicit EntpackZiel(const QString& zielOrdner);
    ~EntpackZiel();
    EntpackZiel(const EntpackZiel&) = delete;
    EntpackZiel& operator=(const EntpackZiel&) = delete;

    // Failure to open the target folder.
    const Status& status() const { return m_status; }

    // frage gets the native path of the existing file and answers whether to replace it.
    void setUeberschreiben(Ueberschreiben art, std::function<bool(const QString&)> frage = {});

    // One file being written.
    struct Datei {
        int fd = -1;
        int ordnerFd = -1;   // borrowed from the folder cache
        QByteArray tempName; // empty for an unnamed file (O_TMPFILE), linked in when complete
        QByteArray name;
        QString pfad; // native path of the finished file
        qint64 geschrieben = 0;
        mode_t modus = mode_t(-1); // the permission bits it was made with; -1: not known
        quint64 eintrag = 0;       // the record of tempName while it exists (zwischen_journal.h)
    };

    // Starts the file at teile (checked components) below the target, creating missing folders.
    // uebersprungen is set when a file is there and is not to be replaced (nothing opened).
    // daten, when known already, let an unnamed file be made with its final permission bits,
    // which saves setting them when it is finished.
    Status oeffnen(const QStringList& teile, Datei& datei, bool& uebersprungen,
                   const MitgliedMetadaten* daten = nullptr);
    Status schreiben(Datei& datei, const char* daten, qint64 laenge);
    // Gives the file its permissions, attributes and time, then renames it into place.
    Status abschliessen(Datei& datei, const MitgliedMetadaten& daten);
    // Removes the unfinished file; the place keeps what was there before.
    void verwerfen(Datei& datei);

    // A folder member (all of teile).
    Status ordnerAnlegen(const QStringList& teile);
    // A symbolic link member; the caller has checked that ziel stays inside
    // (VerknuepfungsZielSicher).
    Status verknuepfungAnlegen(const QStringList& teile, const QString& ziel, bool& uebersprungen);

    // The native path for teile as written (the real names of folders found in another case).
    QString nativerPfad(const QStringList& teile) const;

private:
    int ordnerFd(const QStringList& teile, qsizetype anzahl, Status& status);
    // The folder of a file at teile, remembered for the next file: members of one folder
    // mostly follow each other, and then its lookup and its path are not built again.
    int dateiOrdner(const QStringList& teile, QString& ordnerPfad, Status& status);
    mode_t modusFuer(const MitgliedMetadaten& daten) const;
    Status ersetzenErlaubt(int ordnerFd, const QByteArray& name, const QString& pfad,
                           bool& uebersprungen);
    QByteArray tempName();
    void fdsSchliessen();

    Status m_status;
    QString m_wurzel;
    int m_wurzelFd = -1;
    mode_t m_umask = 022;
    Ueberschreiben m_ueberschreiben = Ueberschreiben::Immer;
    std::function<bool(const QString&)> m_frage;
    QHash<QString, int> m_fds;           // folded relative folder path -> open folder
    QHash<QString, QString> m_namen;     // folded relative folder path -> real relative path
    QStringList m_letzterOrdner;         // components of the folder of the last file begun
    int m_letzterOrdnerFd = -1;          // borrowed from m_fds; -1 when not known
    QString m_letzterOrdnerPfad;         // its native path, ending in "/"
    bool m_letzterOrdnerOhneAcl = false; // new files there get exactly the bits asked for
    quint64 m_zaehler = 0;
    QByteArray m_pid;
    bool m_xattr = true;
    bool m_unbenannt = true; // the file system makes unnamed files
};

// Native bytes of a member name component (U+F05C back to "\", U+F07C back to "|").
QByteArray NativerName(const QString& teil);
