#pragma once

#include "platform/ergebnis.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Drive types, numbered as the program's drive-type values are.
enum class LaufwerkTyp {
    Unbekannt = 0,
    KeinStamm = 1, // no such drive
    Wechselbar = 2,
    Fest = 3,
    Netzwerk = 4,
    CdRom = 5,
    RamDisk = 6,
};

// One drive of the drive map.
struct Laufwerk {
    QChar buchstabe; // capital 'C'
    QString ordner;  // native folder the letter stands for
    LaufwerkTyp typ = LaufwerkTyp::Unbekannt;
    QString dateisystem; // type of the file system holding the folder ("ext4", "vfat", ...)
    QString geraet;      // its mount source ("/dev/sdb1", "server:/export", ...)
    quint32 major = 0;   // its device number
    quint32 minor = 0;

    // "c:\" - the root as the program writes it.
    QString wurzel() const { return QString(buchstabe.toLower()) + QStringLiteral(":\\"); }
};

// The drive map, sorted by letter. C: is "/", D:, E:, ... the other real mounted file systems
// (see LaufwerksMounts), their letters remembered by mount point in the file "drives" beside the
// registry store. ORBELANE_DRIVES="C=/tmp/x;D=/mnt/y" replaces the whole map (and nothing is
// remembered then). The map is read again by itself when the mount table or ORBELANE_DRIVES
// changes.
QList<Laufwerk> Laufwerke();

// The system's list of logical drives as the program compares it: "c:\", "d:\", ... (small
// letters), in letter order.
QStringList LogischeLaufwerke();

// The drive of a letter (either case); error 71 when the letter is not mapped.
Ergebnis<Laufwerk> LaufwerkSuchen(QChar buchstabe);

// True when the letter is mapped and its folder exists (a drive whose folder has gone, an
// unmounted medium, is "not ready").
bool LaufwerkBereit(QChar buchstabe);
// Ok, 71 when not mapped or not ready.
Status LaufwerkPruefen(QChar buchstabe);

// The drive's type; KeinStamm for an unmapped letter.
LaufwerkTyp LaufwerksTyp(QChar buchstabe);

// Space of the file system holding a path (Windows-style or native, any folder of the drive),
// in bytes: what the user may still use, the total size and all free blocks, each a whole
// number of blocks of the size einheit. Used is what df calls so: the total less all free
// blocks, the blocks kept for root included; so used and frei need not add up to the total.
struct LaufwerkPlatz {
    qint64 frei = 0;
    qint64 gesamt = 0;
    qint64 freiGesamt = 0;
    qint64 einheit = 0;

    qint64 belegt() const { return gesamt - freiGesamt; }
};
Ergebnis<LaufwerkPlatz> LaufwerkPlatzLesen(const QString& pfad);

// Label and serial number of a drive's medium, from /dev/disk/by-label and /dev/disk/by-uuid. A
// file system without label gives an empty text; the serial number is the 32-bit form of the
// file system's UUID (FAT's "1234-ABCD" is 0x1234ABCD); 0 when there is none.
struct DatentraegerInfo {
    QString bezeichnung;
    quint32 seriennummer = 0;
    QString uuid;
    QString dateisystem;
};
Ergebnis<DatentraegerInfo> DatentraegerInfoLesen(QChar buchstabe);

// The German name of a drive type ("Lokaler Datenträger", "Wechseldatenträger", ...).
QString LaufwerkTypText(LaufwerkTyp typ);

// Warnings about ORBELANE_DRIVES entries that were left out (German, one per entry).
QStringList LaufwerkKartenWarnungen();

// Gives a native folder the letter before it appears (a network share connected under a letter
// of the user's choice); a folder that held the letter before gives it up. A folder inside a
// network share stands for its share. Has no effect while ORBELANE_DRIVES replaces the map.
void LaufwerkBuchstabeVormerken(const QString& ordner, QChar buchstabe);

// Forgets the cached map; the next call reads it again.
void LaufwerkeNeuLesen();

// The 32-bit serial number derived from a file system UUID text (see DatentraegerInfo).
quint32 SeriennummerAusUuid(const QString& uuid);
// Decodes the "\xHH" escapes udev writes into /dev/disk/by-label names.
QString UdevNameDekodieren(const QByteArray& name);
