#pragma once

#include "common/registry_konstanten.h"

#include <QString>

// The settings key of parvane below HKEY_LOCAL_MACHINE.
inline const QString SettingsRoot = QStringLiteral("Software\\Orbelane\\Parvane");

// The settings wrappers. Each takes the hive handle, the full key path and the value name, opens
// and closes what it needs and never throws or shows anything. Names are compared without regard
// to case. Writers never create the key they write into.

// True when the key exists.
bool RegSchluesselExistiert(quint32 hive, const QString& key);
// True when the value exists (the empty name is the key's default value).
bool RegWertExistiert(quint32 hive, const QString& key, const QString& name);
// Sets typ to the value's type code and returns true; leaves typ unchanged and returns false when
// the key or the value is missing.
bool RegWertTypLesen(quint32 hive, const QString& key, const QString& name, quint32& typ);
// The value's first (up to) 4 bytes as a little-endian number, whatever its type; missing high
// bytes count as 0, so a 2-byte value 01 02 reads 0x0201. 0 when the key or value is missing.
qint32 RegLongLesen(quint32 hive, const QString& key, const QString& name);
// The stored text up to its first NUL, blanks at both ends removed; empty when missing. Text
// types come as the full Unicode text; other types give one character per byte.
QString RegStringLesen(quint32 hive, const QString& key, const QString& name);
// Every stored byte as the character with that code (not cut at NUL), blanks at both ends
// removed; empty when missing.
QString RegBinaerLesen(quint32 hive, const QString& key, const QString& name);
// Writes a REG_DWORD into an existing key; false (and nothing written) when the key is missing.
bool RegLongSchreiben(quint32 hive, const QString& key, const QString& name, qint32 wert);
// Writes a REG_SZ (the text and its terminating NUL) into an existing key.
bool RegStringSchreiben(quint32 hive, const QString& key, const QString& name, const QString& wert);
// Writes the characters as REG_BINARY bytes into an existing key. A character above 255 has no
// byte: the call then returns false and writes nothing.
bool RegBinaerSchreiben(quint32 hive, const QString& key, const QString& name, const QString& wert);
// Creates the key, and the keys above it when missing, with the class text; true only when the
// key itself was newly created, false when it existed or could not be made.
bool RegSchluesselAnlegen(quint32 hive, const QString& key, const QString& klasse = {});
// Deletes the key with everything below it.
bool RegSchluesselLoeschen(quint32 hive, const QString& key);
bool RegWertLoeschen(quint32 hive, const QString& key, const QString& name);
