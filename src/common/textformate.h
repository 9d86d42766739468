#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QDateTime;

// The text forms that lists, views and archives of all three programs share, each made here once.

// A size in KB: bytes / 1024 rounded to the nearest whole number (halves to the even one), grouped
// with the locale's thousands separator, followed by " KB". A result of 0 reads 1, so an empty
// file shows "1 KB". Negative sizes count as 0.
QString KbText(qint64 bytes, const QLocale& locale = QLocale());

// A count or size with the locale's group separators ("1.234.567"), whatever the locale's
// options say.
QString ZahlGruppiert(qint64 zahl);

// A file time as shown in lists: "07.03.1999 14:05", the UTC fields without conversion to local
// time. An invalid time gives the empty text.
QString DatumText(const QDateTime& zeit);
// The same time as a sort field: "1999.03.07 14:05".
QString DatumSortierFeld(const QDateTime& zeit);

// A size as a sort field: the decimal number right-aligned with blanks to 20 characters.
QString GroessenSortierFeld(qint64 bytes);

// The attribute bits the texts below know: R (1), H (2), S (4), A (32).
// Listing form: the letters A, S, H, R of the bits set, in this order, padded with blanks on the
// right to four characters ("AR  ", "ASHR", "    ").
QString AttributText(quint32 attribute);
// Archive form: the letters R, H, S, A of the bits set, in this order, unpadded ("RA", "").
QString ArchivAttributText(quint32 attribute);
// An attribute number as an archive reports it: a number above 300 (or below 0) is no attribute
// set and counts as 0.
quint32 ArchivAttributNummer(qint64 nummer);

// Proper case: the first character of each word upper case, every other letter lower case. Words
// are separated by white space only (blanks, tabs, line breaks), so "READ ME.TXT" becomes
// "Read Me.txt". Letters change one for one: "ß" stays "ß".
QString WortAnfaengeGross(const QString& text);

// A path for a window title: proper case, then the character after every "\" upper case
// ("c:\eigene dateien\neu" becomes "C:\Eigene Dateien\Neu").
QString TitelText(const QString& pfad);

// Sorts ascending by comparing UTF-16 code units (capitals before small letters, "|" after every
// letter, so "Readme|x" comes before "Read|x").
void ListeSortieren(QStringList& liste);
// The comparison ListeSortieren uses.
bool BinaerKleiner(const QString& a, const QString& b);
