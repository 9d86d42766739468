#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>

// What the quick view's version page tells about a program file, read from its bytes without
// running or loading it. Two readers, both of outside data: the version resource of a Windows
// program (PE: exe, dll, ocx) and the facts an ELF file carries (it has no version resource).
// Every offset and length read from the file is checked against the bytes before it is used; a
// file that is damaged or cut short gives fewer facts, never a read past its end.

// The keys of a version resource's string table the page shows, in its order.
inline const QStringList VersionsSchluessel = {
    QStringLiteral("FileVersion"),    QStringLiteral("FileDescription"),
    QStringLiteral("LegalCopyright"), QStringLiteral("CompanyName"),
    QStringLiteral("InternalName"),   QStringLiteral("OriginalFilename"),
    QStringLiteral("Comments"),       QStringLiteral("ProductName"),
    QStringLiteral("ProductVersion"), QStringLiteral("LegalTrademarks"),
};

// The version resource (RT_VERSION, the first name and language) of a PE file: its bytes as a
// view into daten, empty when the file is no PE file or has none.
QByteArrayView PeVersionsBlock(QByteArrayView daten);

// The strings of a version resource (VS_VERSIONINFO): the string table of language 0407, else
// 0409, else the first one, as key -> value (value cut at its first NUL). Empty when the block is
// damaged before the first table.
QMap<QString, QString> VersionsBlockLesen(QByteArrayView block);

// Both steps: the version strings of a PE file's bytes.
QMap<QString, QString> PeVersionLesen(QByteArrayView daten);

// True when the bytes begin with the ELF magic (7F "ELF").
bool IstElf(QByteArrayView daten);

struct ElfAngaben {
    bool gueltig = false; // the header could be read
    QString art;          // "ELF 64-Bit-Programm, x86-64"
    QString soname;       // DT_SONAME of the dynamic section, empty when none
    QString kommentar;    // the first line of the ".comment" section
};
ElfAngaben ElfLesen(QByteArrayView daten);

// The version a library's file name carries after ".so." ("libz.so.1.2.13" -> "1.2.13"), else
// empty.
QString VersionAusDateiname(const QString& dateiname);
