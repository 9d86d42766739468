#pragma once

class QLabel;
class QString;

// What a screen reader hears of the windows. One rule for the three programs: a control that
// shows data is read as that data; a control that is only a frame (a list, a tree, a progress
// bar, a text area) is named by its purpose with setAccessibleName.

// Marks a label that shows changing data (a folder, a selection, the file being copied). It keeps
// no fixed accessible name: its name is the text it shows, and every new text is announced as a
// change (a fixed name would hide both). What the label is for ("Statuszeile links") becomes its
// description. The text is shown as plain text, never as markup: it comes from names on disk.
void DatenLabel(QLabel& label, const QString& rolle);
