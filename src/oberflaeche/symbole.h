#pragma once

#include <QIcon>

// The pictures of the tool bar buttons of the viewer and the editor.
enum class LeistenSymbol {
    Neu,
    Oeffnen,
    Speichern,
    Drucken,
    Suchen,
    Ausschneiden,
    Kopieren,
    Einfuegen,
    Fett,
    Kursiv,
    Unterstrichen,
    Durchgestrichen,
    Linksbuendig,
    Zentriert,
    Rechtsbuendig,
    Info,
};

// The icon theme's picture for the symbol where the theme has one, else a small drawn one, so
// the tool bar never shows empty buttons.
QIcon LeistenSymbolIcon(LeistenSymbol symbol);

// Only the drawn picture (16 x 16 and 32 x 32 pixels).
QIcon LeistenSymbolGezeichnet(LeistenSymbol symbol);
