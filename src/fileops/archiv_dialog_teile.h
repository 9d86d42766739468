#pragma once

#include <QString>

class BefehlsFenster;
class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QToolButton;
class QWidget;

// The parts the pack and unpack dialogs share.

// The "&Nach:" label and the row under it, added to spalte: a history field of the target
// (saved under verlaufName, at least 300 wide) and the button that picks a folder (the caller
// connects it).
struct ZielZeile {
    QComboBox* feld;
    QToolButton* suchen;
};
ZielZeile ZielZeileAnfuegen(QWidget& eltern, QBoxLayout& spalte, const QString& verlaufName);

// The button column at the right of the pack and unpack dialogs, added to haupt: the start button
// (the default; the caller connects it), "&Abbrechen", "&Hilfe" (off: there is no help file to
// open yet) and the settings button that opens the archive page of the settings.
QPushButton* ArchivKnoepfeAnfuegen(QDialog& dialog, QBoxLayout& haupt, BefehlsFenster& form,
                                   const QString& startText, const QString& einstellungenText,
                                   const QString& einstellungenName);
