#pragma once

#include <QString>

class BefehlsFenster;
class QWidget;

// "Parvane - Hilfethemen": a window of its own (not modal) listing every menu with its items and
// their keys, read from the window's menus when it opens so it can never drift from them, then
// the keys of the panes, the command line and the search window. A second call brings the open
// window forward. thema names a topic to open at ("suchen": the search window). A modal dialog
// passes itself as ueber: the window then belongs to it, so it can be read and scrolled while the
// dialog is open (a window of the main window would be blocked), and it goes with the dialog.
void HilfeZeigen(BefehlsFenster& form, const QString& thema = {}, QWidget* ueber = nullptr);

// The text the window shows, as HTML.
QString HilfeText(const BefehlsFenster& form);
