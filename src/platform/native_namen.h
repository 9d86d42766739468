#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Names on Linux are bytes; the program works with texts. These two turn one into the other
// without loss, so that a name read from a folder reaches the system call as the same bytes:
// - bytes that are valid UTF-8 become their characters;
// - every other byte b (0x80..0xFF: Latin-1 names from old media, broken sequences, overlong
//   forms, encoded surrogates) becomes the character U+F700 + b, from a private-use range that
//   no decoded name otherwise holds: a character of U+F780..U+F7FF that a name really contains
//   is itself kept as its three bytes, each escaped;
// - going back, each character of U+F780..U+F7FF is its byte again, everything else UTF-8.
// So "Gr\xfc\xdfe.txt" and "Gr\xef\xbf\xbd\xef\xbf\xbde.txt" (its replacement-character twin)
// stay two different texts, and each finds its own file. Use these instead of
// QFile::encodeName/decodeName wherever a name goes to or comes from the system.
QString NativText(QByteArrayView bytes);
// The same into text, reusing its buffer (for one text filled name after name).
void NativTextSetzen(QString& text, QByteArrayView bytes);
QByteArray NativBytes(QStringView text);

// True when the text holds a byte that is not UTF-8 (a character of the escape range).
bool HatFremdeBytes(QStringView text);
