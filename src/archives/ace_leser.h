#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <ctime>

// The ACE format read by ourselves: no packaged tool reads it reliably here, and its headers are
// simple. Listing, and the data of stored members, need nothing else; compressed members are
// unpacked by unar and checked against the CRC read here.

struct AceMitglied {
    QString name; // stored path, decoded from CP437
    qint64 gepackt = 0;
    qint64 groesse = 0;
    quint32 dosZeit = 0; // DOS date and time
    quint32 attribute = 0;
    quint32 crc = 0; // ACE CRC-32 of the unpacked data
    int methode = 0; // 0 stored, 1 LZ77, 2 blocked
    qint64 datenOffset = 0;
    bool ordner = false;
    bool verschluesselt = false;
    bool fortgesetzt = false; // continued from or in another volume
    int index = -1;           // position among all file headers (unar's member number)
};

struct AceVerzeichnis {
    bool ok = false;
    QString fehler; // why the archive could not be read (German)
    QList<AceMitglied> mitglieder;
};

// Reads every header of an ACE archive from quelle (positioned anywhere; it is read from the
// start). Never reads past the end of the data; a damaged header ends with ok = false and the
// members read so far.
AceVerzeichnis AceVerzeichnisLesen(QIODevice& quelle);

// The ACE checksum: CRC-32 (reflected 0xEDB88320) started with 0xFFFFFFFF, without the final
// inversion. Pass the previous value to continue.
quint32 AceCrc32(const char* daten, qint64 laenge, quint32 crc = 0xFFFFFFFFu);

// A CP437 byte string as text.
QString Cp437Text(const QByteArray& bytes);

// The fields of a DOS date and time (the date in the high 16 bits) as stored: the year 1980 to
// 2107, the others unchecked (a damaged header may hold month 0 or hour 31).
struct DosZeitFelder {
    int jahr, monat, tag, stunde, minute, sekunde;
};
DosZeitFelder DosZeitZerlegen(quint32 dosZeit);

// Day, month, year, hours and minutes of a DOS date and time ("07.03.1999 14:05") and the
// moment it stands for in local time.
QString DosZeitText(quint32 dosZeit);
time_t DosZeitSekunden(quint32 dosZeit);
