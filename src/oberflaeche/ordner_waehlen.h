#pragma once

#include <QString>

#include <functional>

class QWidget;

// Shows the folder-browse dialog (folders of the file system only) with a prompt and returns the
// chosen folder as a Windows-style path ("d:\texte"; a folder on no drive comes back native), or
// the empty text when cancelled. startOrdner (Windows-style or native) is where it opens.
QString OrdnerWaehlen(const QString& prompt, QWidget* parent = nullptr,
                      const QString& startOrdner = {});

// Tests answer the dialog without showing it: the function gets prompt and native start folder
// and returns the chosen native or Windows-style folder, empty for "cancel". An empty function
// brings the real dialog back.
using OrdnerWaehlenAntwort = std::function<QString(const QString& prompt, const QString& start)>;
void OrdnerWaehlenAntwortSetzen(OrdnerWaehlenAntwort antwort);
