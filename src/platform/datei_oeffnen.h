#pragma once

#include "platform/ergebnis.h"

#include <QString>
#include <QStringList>

// Opens a file with the program the desktop associates with it (xdg-open with the native path as
// its one argument, never through a shell). pfad is Windows-style or native; arbeitsordner becomes
// the program's current folder. Fails with 53 when the file is not there.
Status DateiMitProgrammOeffnen(const QString& pfad, const QString& arbeitsordner = {});

// Test hook: while an object lives nothing is started; the native paths are recorded.
class DateiOeffnenSkript {
public:
    DateiOeffnenSkript() : m_vorher(s_aktiv) { s_aktiv = this; }
    ~DateiOeffnenSkript() { s_aktiv = m_vorher; }
    DateiOeffnenSkript(const DateiOeffnenSkript&) = delete;
    DateiOeffnenSkript& operator=(const DateiOeffnenSkript&) = delete;

    QStringList geoeffnet;
    static DateiOeffnenSkript* aktiv() { return s_aktiv; }

private:
    DateiOeffnenSkript* m_vorher = nullptr;
    static inline DateiOeffnenSkript* s_aktiv = nullptr;
};
