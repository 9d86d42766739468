#pragma once

#include <QIcon>

class QMimeType;

// Makes sure icons are looked up in a real icon theme. Outside a desktop session Qt names no
// theme, or only "hicolor", the base that holds almost nothing; every type would then show the
// same blank page. The desktop's own theme is kept when it names one; otherwise the installed
// Adwaita (which inherits hicolor) is used, searched in every XDG data folder. Idempotent.
void SymbolThemaEinrichten();

// The theme's icon for a file type: the type's own icon, then for archives the program can enter
// the theme's archive icon, then the type's generic icon ("image-x-generic", "text-x-script").
// Null when the theme has none of them; the caller then shows its built-in icon.
QIcon TypSymbol(const QMimeType& typ, bool archiv);
