#pragma once

#include <QString>

class QFont;
class QWidget;

// Printing one file or a text for the file manager, on the default printer or, when the system
// has none, into a PDF file the user names (DruckerWaehlen). A failure is told in German under
// "Parvane - Drucken"; a declined printer choice ends quietly. Both return true when printed.

// A picture (IstBildDatei: a picture extension in any case, or a picture by its content) prints as
// a picture at the page's top left, scaled down to fit the page when it is larger (never cut off);
// any other file prints as its text, an RTF file formatted, plain text in the font given.
bool DateiDrucken(const QString& nativerPfad, const QFont& schrift, QWidget* besitzer = nullptr);

// Lines of text in the font given, as they stand (blanks kept), under the job name dokument.
bool TextDrucken(const QString& text, const QString& dokument, const QFont& schrift,
                 QWidget* besitzer = nullptr);
