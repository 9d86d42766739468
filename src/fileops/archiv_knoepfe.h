#pragma once

#include <QString>

class BefehlsFenster;
class QBoxLayout;
class QDialog;
class QPushButton;

// The button column at the right of the pack and unpack dialogs, added to haupt: the start button
// (the default; the caller connects it), "&Abbrechen", "&Hilfe" (off: there is no help file to
// open yet) and the settings button that opens the archive page of the settings.
QPushButton* ArchivKnoepfeAnfuegen(QDialog& dialog, QBoxLayout& haupt, BefehlsFenster& form,
                                   const QString& startText, const QString& einstellungenText,
                                   const QString& einstellungenName);
