#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// How a plain text file is stored: its encoding and its line ending. Remembered on loading so that
// saving an unchanged text gives back the same bytes.
struct TextKodierung {
    enum class Zeichensatz {
        Utf8,
        Utf8MitBom,
        Utf16LE, // always with byte order mark
        Utf16BE, // always with byte order mark
        Windows1252,
    };
    enum class Zeilenende { CrLf, Lf, Cr };

    Zeichensatz zeichensatz = Zeichensatz::Utf8;
    Zeilenende zeilenende = Zeilenende::Lf;

    // "\r\n", "\n" or "\r".
    QString zeilenendeText() const;
    bool operator==(const TextKodierung&) const = default;
};

// A decoded text file: the text with "\n" line breaks and how it was stored.
struct TextDatei {
    QString text;
    TextKodierung kodierung;
};

// Decodes a file's bytes: a byte order mark decides (UTF-8, UTF-16 LE/BE); otherwise UTF-8 when
// the bytes are valid UTF-8, else windows-1252. Line endings ("\r\n", "\r", "\n") all become "\n";
// the most frequent one is remembered (the first seen on a tie; "\n" when there is none).
TextDatei TextDekodieren(const QByteArray& bytes);

// True when the encoding can store every character of the text.
bool TextDarstellbar(const QString& text, TextKodierung::Zeichensatz zeichensatz);

// The encoding the text is actually saved in: the wanted one, or, when windows-1252 cannot store
// every character, UTF-8 with byte order mark and the same line ending, so that nothing is lost.
TextKodierung SpeicherKodierung(const QString& text, const TextKodierung& gewuenscht);

// Encodes a text with "\n" line breaks in SpeicherKodierung(text, kodierung), with the line ending
// restored. When verwendet is given it receives the encoding used, which differs from kodierung
// exactly when the text did not fit into windows-1252.
QByteArray TextKodieren(const QString& text, const TextKodierung& kodierung,
                        TextKodierung* verwendet = nullptr);

// The document's text as a plain text file holds it: paragraphs joined by "\n", every other
// character as it is. (QTextDocument::toPlainText would turn non-breaking spaces into blanks, so a
// file loaded with setPlainText would not save back unchanged.)
QString DokumentText(const QTextDocument& dokument);
