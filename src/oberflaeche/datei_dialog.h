#pragma once

#include <QString>

#include <functional>

class QWidget;

// The system's open-file and save-file dialogs with the program's filter texts
// ("Bitmap|*.bmp|JPEG|*.jpg|Alle Dateien|*.*": name and patterns in turns, the first pair
// preselected). Returns the chosen file's native path, or the empty text when cancelled.

enum class DateiDialogArt { Oeffnen, Speichern };

// nurProgramme: besides folders, only files one may run are listed.
QString DateiDialogZeigen(DateiDialogArt art, const QString& titel, const QString& startOrdner,
                          const QString& filter, QWidget* parent = nullptr,
                          bool nurProgramme = false);

// Tests answer the dialog without showing it: the function gets the kind, title, native start
// folder and filter and returns the chosen path, empty for "cancel". An empty function brings
// the real dialog back.
using DateiDialogAntwort = std::function<QString(DateiDialogArt art, const QString& titel,
                                                 const QString& start, const QString& filter)>;
void DateiDialogAntwortSetzen(DateiDialogAntwort antwort);
