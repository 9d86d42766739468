#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The printer a print command writes to, shared by the file manager and the editor.

// The system's default printer, or null when none is set up.
std::unique_ptr<QPrinter> StandardDrucker();

// The default printer. Without one the user is asked "Es ist kein Drucker eingerichtet. Soll in
// eine PDF-Datei gedruckt werden?" (under titel) and, on "Ja", names a PDF file in a save dialog
// (proposed: dokument + ".pdf" in the home folder); the printer then writes that file. Null when
// there is no printer and the user declines or cancels. dokument also becomes the job's name.
std::unique_ptr<QPrinter> DruckerWaehlen(const QString& titel, const QString& dokument,
                                         QWidget* parent = nullptr);

// Tests: while set, the system's printers count as none and the PDF save dialog is answered by
// the function (it gets the proposed native path and returns the chosen one, empty for
// "cancel"). An empty function brings the real printers and dialog back.
using PdfZielAntwort = std::function<QString(const QString& vorschlag)>;
void PdfZielAntwortSetzen(PdfZielAntwort antwort);
