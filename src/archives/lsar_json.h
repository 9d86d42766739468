#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <ctime>

// One member as lsar -j describes it.
struct LsarEintrag {
    int index = -1; // lsar's and unar's member number
    QString name;   // stored path ("/" or "\" between folders), as decoded
    qint64 groesse = 0;
    qint64 gepackt = 0;
    QString when; // "07.03.1999 14:05", the time's own fields
    bool zeitGueltig = false;
    time_t zeit = 0;       // the same time as seconds since the epoch
    quint32 attribute = 0; // R, H, S, D, A
    bool ordner = false;
    bool link = false;
    QString linkZiel;
    int crcBits = 0; // 32 (CRC-32), 16 (CRC-16/ARC) or 0 when lsar gives none
    quint32 crc = 0;
    // A size that is no whole count of bytes from 0 to 2^63-1: lsar passes on what a damaged or
    // crafted header claims. Such a member's sizes read 0 and its data are not to be trusted.
    bool beschaedigt = false;
};

struct LsarListe {
    bool ok = false;    // the text was lsar's JSON and named no error
    int lsarFehler = 0; // lsarError, when it named one
    QString format;     // lsarFormatName
    QList<LsarEintrag> eintraege;
};

// Parses the output of "lsar -j". Unknown or missing fields are left at their defaults; text
// that is no JSON object gives ok = false. Numbers are read exactly (whole numbers up to 2^63-1).
LsarListe LsarJsonLesen(const QByteArray& json);
