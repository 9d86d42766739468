#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;

// True when the bytes are RTF: "{\rtf" after optional blanks (spaces, tabs, line breaks) and an
// optional UTF-8 byte order mark.
bool IstRtf(const QByteArray& daten);

// Replaces the document's content by the RTF text: character formats (font, size, bold, italic,
// underline, strike-through, colour, background, super- and subscript), paragraph alignment and
// indents. Returns false and leaves the document alone when the bytes are not RTF. Malformed RTF
// gives the text that could be read. The document is left unmodified and without undo history.
bool RtfLesen(const QByteArray& rtf, QTextDocument& ziel);

// Inserts the RTF text at the cursor (replacing its selection) as one undo step. Paragraph formats
// are applied to the paragraphs the RTF ends with \par; a last paragraph without \par joins the
// text that follows the cursor. Returns false and changes nothing when the bytes are not RTF.
bool RtfEinfuegen(const QByteArray& rtf, QTextCursor& cursor);
