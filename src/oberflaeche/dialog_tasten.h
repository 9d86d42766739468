#pragma once

class QTabWidget;
class QWidget;

// Keys of dialogs that the widgets alone get wrong.

// A dialog with pages: Ctrl+Tab and Ctrl+Shift+Tab turn its pages wherever the focus is in it
// (a table or a field on the page would otherwise take the keys), and its tab strip never
// scrolls or cuts a caption: the pages ask for the width of all their tabs, so the dialog opens
// wide enough for them. Call once the pages are added.
void SeitenTastenEinrichten(QTabWidget& seiten);

// Alt+letter of a dialog's enabled buttons ("&OK", "&Abbrechen") reaches the button: any other
// button, check box, radio button or field label inside `dialog` whose letter is one of theirs
// moves its mark to the first letter of its caption that no other control of the dialog uses (or
// loses it when there is none).
// The captions read the same; only the underlined letter moves. Call once the dialog is built.
void KnopfKuerzelFreihalten(QWidget& dialog);
