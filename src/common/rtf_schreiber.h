#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;

// Writes the document as RTF: font family, size, bold, italic, underline, strike-through and
// colour of the text, alignment, indents and spacing of the paragraphs, with font and colour
// tables of what the document uses. Text outside ASCII is written as \'hh where windows-1252 has
// the character, otherwise as \uN with a "?" for readers that know no Unicode.
QByteArray RtfSchreiben(const QTextDocument& dokument);

// Writes the selection of the cursor as RTF (empty document when nothing is selected); text
// without a font of its own gets the font of the cursor's document.
QByteArray RtfSchreiben(const QTextCursor& auswahl);
