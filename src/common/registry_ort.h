#pragma once

#include "common/registry_konstanten.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where a key named by (hive, path) lives once the alias hives are resolved. This is the one place
// that resolves them: HKEY_CURRENT_USER is HKEY_USERS\<login name>, HKEY_CLASSES_ROOT is
// HKEY_LOCAL_MACHINE\Software\Classes, HKEY_CURRENT_CONFIG is HKEY_LOCAL_MACHINE\Config\0001.
// Every comparison of two keys goes through it.
struct SchluesselOrt {
    // HKEY_LOCAL_MACHINE or HKEY_USERS (stored), HKEY_PERFORMANCE_DATA or HKEY_DYN_DATA (empty,
    // read-only), or 0 for an unknown handle.
    quint32 hive = 0;
    // Path components below that hive as the caller wrote them, the alias prefix included.
    QStringList namen;

    bool gueltig() const { return hive != 0; }
    bool gespeichert() const { return hive == HKEY_LOCAL_MACHINE || hive == HKEY_USERS; }
    // The case-folded full path the store indexes keys by, e.g. "hkey_local_machine\software".
    QByteArray speicherPfad() const;
};

// Resolves a hive handle and a key path. The path is taken leniently: leading, trailing and doubled
// backslashes are dropped, so "\Software\\X\" names Software\X.
SchluesselOrt SchluesselOrtBestimmen(quint32 hive, const QString& pfad);

// True when both name the same key (aliases resolved, names compared after case folding).
bool GleicherSchluessel(quint32 hiveA, const QString& pfadA, quint32 hiveB, const QString& pfadB);

// True when key B is key A or lies below it.
bool SchluesselInnerhalb(quint32 hiveA, const QString& pfadA, quint32 hiveB, const QString& pfadB);

// The name used under HKEY_USERS for the current user: the login name.
QString AnmeldeName();

// Names are compared in this form: Unicode case folding, umlauts included.
inline QString NamenFalten(const QString& name) {
    return name.toCaseFolded();
}
