#pragma once

#include "common/registry_konstanten.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// How values are laid out as bytes in the store: text types as UTF-8 with their terminating
// NUL(s), REG_DWORD as 4 little-endian bytes, anything else as given.

inline bool IstTextTyp(quint32 typ) {
    return typ == REG_SZ || typ == REG_EXPAND_SZ || typ == REG_MULTI_SZ;
}

// "abc" -> 'a' 'b' 'c' 0
QByteArray RegTextDaten(const QString& text);
// {"a", "b"} -> 'a' 0 'b' 0 0
QByteArray RegMultiTextDaten(const QStringList& texte);
QByteArray RegDwordDaten(quint32 wert);

// The first (up to) 4 bytes, little-endian; missing high bytes count as 0.
quint32 RegDwordAusDaten(const QByteArray& daten);
// The text up to the first NUL: UTF-8 for the text types, one character per byte (Latin-1) for
// every other type.
QString RegTextAusDaten(quint32 typ, const QByteArray& daten);
// The strings of a REG_MULTI_SZ, up to the empty one that ends the list.
QStringList RegMultiTextAusDaten(const QByteArray& daten);

// Removes blanks (U+0020 only) at both ends; other white space stays.
QString LeerzeichenAbschneiden(const QString& text);

// Binary data as the editors show it: two-digit upper-case hex bytes separated by blanks
// ("00 20 FF 20"); the empty value gives the empty text.
QString RegHexText(const QByteArray& daten);
// The bytes of such a text. Strict: every byte is exactly two hex digits, bytes separated by
// white space; anything else gives no result. Blank text is no bytes.
std::optional<QByteArray> RegHexAusText(const QString& text);

// The largest number the DWORD editors take.
inline constexpr quint32 RegDwordGrenze = 2147483647u;
// A DWORD as the editors take it: decimal digits only, at most RegDwordGrenze; the empty text is
// 0. Anything else (a sign, blanks, letters, a larger number) gives no result.
std::optional<quint32> RegDwordAusText(const QString& text);
