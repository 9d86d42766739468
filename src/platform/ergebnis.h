#pragma once

#include "platform/fehler.h"

#include <QString>

#include <utility>

// The outcome of a platform call: an error number of fehler.h (0 = success) and, where the number
// alone says too little, a German text for the user. No platform call throws.
struct Status {
    int fehler = KeinFehler;
    QString meldung;

    bool ok() const { return fehler == KeinFehler; }
    // The text to show: the specific message, else the number's standard description.
    QString text() const { return meldung.isEmpty() ? FehlerBeschreibung(fehler) : meldung; }

    static Status Erfolg() { return {}; }
    static Status Fehlschlag(int nummer, const QString& text = {}) { return {nummer, text}; }
    // From errno; pfadGemeint turns ENOENT into "path not found".
    static Status AusErrno(int errnoWert, bool pfadGemeint = false) {
        return {FehlerAusErrno(errnoWert, pfadGemeint), {}};
    }
};

// A value together with its Status. On failure the value is default-constructed unless the
// function says otherwise.
template <typename T> struct Ergebnis : Status {
    T wert{};

    Ergebnis() = default;
    Ergebnis(T w) : wert(std::move(w)) {}
    Ergebnis(const Status& s) : Status(s) {}
    Ergebnis(const Status& s, T w) : Status(s), wert(std::move(w)) {}
};
