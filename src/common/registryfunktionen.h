#pragma once

#include "common/registry_konstanten.h"

#include <QString>
#include <QStringList>

// Routines that work on whole keys, beside the single-value wrappers of common/registry.h.
// None of them throws or reports to the user. Names longer than 1023 characters are cut in the
// lists they return.

// Translates between a hive's name and its handle. A non-empty name is lower-cased in place and,
// when it names a hive ("hkey_local_machine" ...), sets the handle; an unknown name leaves the
// handle alone. An empty name is set to the lower-case name of the handle (empty for an unknown
// handle).
void HiveUmsetzen(quint32& hive, QString& name);

// Subkey names at positions 0..n-1 (sorted by their case-folded form), position n empty,
// anzahl = n. A key that cannot be opened gives anzahl + 1 empty entries (the count as passed in)
// and leaves anzahl alone.
void UnterSchluesselLesen(quint32 hive, const QString& pfad, QStringList& liste, int& anzahl);

// Value names at positions 1..n in the order they were first written, position 0 empty,
// anzahl = n; the default value stands among them as an empty name. A key that cannot be opened
// leaves list and count untouched.
void WertNamenLesen(quint32 hive, const QString& pfad, QStringList& liste, int& anzahl);

// Copies a key with everything below it, creating the target key when missing. Every named value
// arrives as a REG_SZ holding what RegStringLesen gives for it; the default value is not copied.
// Refused (false, nothing written) when the source is missing or the target is the source itself
// or lies below it, which would copy without end. One commit for the whole copy. True when every
// key and value was written.
bool SchluesselKopieren(quint32 quellHive, const QString& quellPfad, quint32 zielHive,
                        const QString& zielPfad);
