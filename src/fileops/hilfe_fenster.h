#pragma once

#include <QString>

class HauptForm;

// "Parvane - Hilfethemen": a window of its own (not modal) listing every menu with its items and
// their keys, read from the window's menus when it opens so it can never drift from them, then
// the keys of the panes and the command line. A second call brings the open window forward.
void HilfeZeigen(HauptForm& form);

// The text the window shows, as HTML.
QString HilfeText(const HauptForm& form);
