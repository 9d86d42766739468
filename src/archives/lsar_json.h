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
    // ARJ and LZH: the name's bytes as the header holds them (lsar's "/" between folders), for
    // naming the member to a packer. Empty for other formats.
    QByteArray nameBytes;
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

// Parses the output of "lsar -j" (run with "-e cp437"). ARJ and LZH headers carry no mark of
// their names' encoding: a name whose bytes are valid UTF-8 is read as UTF-8, any other as the
// DOS code page (CP437), as lsar decoded it. Unknown or missing fields are left at their defaults;
// text that is no JSON object gives ok = false. Numbers are read exactly (whole numbers up to
// 2^63-1).
LsarListe LsarJsonLesen(const QByteArray& json);

// The bytes of a name lsar decoded as CP437 (lsar's table: byte 0xE6 is U+03BC, U+00B5 is taken
// too). False when the text holds a character no CP437 byte stands for: lsar did not decode it
// as CP437.
bool LsarCp437Bytes(const QString& name, QByteArray& bytes);
// A name of an ARJ or LZH header that lsar decoded as CP437: its bytes read as UTF-8 when they
// are valid UTF-8 and hold a byte from 0x80 on, otherwise the name as it is.
QString LsarDosNameDeuten(const QString& name);
