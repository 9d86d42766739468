#pragma once

#include <QIcon>

// The pictures of the tool bar buttons.
enum class EditorSymbol {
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
QIcon EditorSymbolIcon(EditorSymbol symbol);

// Only the drawn picture (16 x 16 and 32 x 32 pixels).
QIcon EditorSymbolGezeichnet(EditorSymbol symbol);
