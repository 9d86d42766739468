#pragma once

#include "platform/fortschritt.h"

#include <QString>

#include <functional>

// Counting what lies below a registry key, for the folder information page and the quick view.
struct RegistryZaehler {
    qint64 schluessel = 0;    // the key itself and every key below it
    qint64 werte = 0;         // named values of any type (the default values are not counted)
    qint64 zeichenfolgen = 0; // of them REG_SZ
    qint64 binaerwerte = 0;   // REG_BINARY
    qint64 dwords = 0;        // REG_DWORD
};

// Walks the key and its tree breadth first, one read of names and types per key. zeigen (when
// given) gets the counters after the first key and then about every 50 ms, and once at the end;
// the cancel flag of fortschritt is looked at after every key. True when the walk finished, false
// when it was cancelled (the counters then hold what was counted so far). A key that does not
// exist counts as one empty key.
bool RegistryInfoLesen(quint32 hive, const QString& pfad, RegistryZaehler& zaehler,
                       Fortschritt& fortschritt,
                       const std::function<void(const RegistryZaehler&)>& zeigen = {});
