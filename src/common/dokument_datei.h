#pragma once

#include "common/textdatei.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reading and writing the files the viewer shows and the editor edits, without any window.

// Reads the whole file, or its first `hoechstens` bytes when that is not negative (gekuerzt then
// tells whether the file holds more). Returns 0, or the error number of the failure
// (FehlerAusErrno).
int DateiLesen(const QString& pfad, QByteArray& inhalt, qint64 hoechstens = -1,
               bool* gekuerzt = nullptr);

// Replaces the file by the bytes in one step: they are written to a temporary file beside it
// and renamed over it, so a failure (no permission, disk full) leaves the old file as it was.
// Returns 0 or the error number.
int DateiSchreiben(const QString& pfad, const QByteArray& inhalt);

// Fills an empty document from a file's bytes. Formatted, RTF becomes rich text and anything else
// plain text; unformatted, only the text of an RTF file is taken. kodierung receives how a plain
// text file was stored (for an RTF file the default). False when the bytes cannot be read as a
// document.
bool DokumentFuellen(const QByteArray& inhalt, bool formatiert, QTextDocument& ziel,
                     TextKodierung& kodierung);

// The document's text with "\n" between paragraphs and every character kept as it is
// (QTextDocument::toPlainText would turn non-breaking spaces into blanks).
QString DokumentKlartext(const QTextDocument& dokument);

// The bytes to save: RTF when formatted, else the plain text in the given encoding. verwendet
// receives the encoding actually used for plain text (see SpeicherKodierung).
QByteArray DokumentDaten(const QTextDocument& dokument, bool formatiert,
                         const TextKodierung& kodierung, TextKodierung* verwendet = nullptr);
