#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reading a registry export file (".reg") for display as a tree: keys, and under them the named
// values with their kind. Nothing is imported into the registry.
//
// The bytes are decoded like any text file (a UTF-16LE file with its byte order mark for version
// 5.00, Windows-1252 for REGEDIT4); both header lines, blank lines, comments and unnamed values
// ("@=") give no node. A value spread over several lines by a trailing "\" is one node.
// Missing keys between a hive and a key named in the file get nodes of their own, so every key
// hangs under its parent. The reader never reads past its input and never fails: what it cannot
// use, it leaves out.

enum class RegKnotenArt {
    Hive,         // first path component of a key ("HKEY_LOCAL_MACHINE")
    Schluessel,   // a key
    Zeichenfolge, // a value that is neither hex nor dword
    Zahl,         // a "dword:" or "hex:" value
};

struct RegKnoten {
    QString schluessel; // unique node key: the full key path, or key path + "\" + value name
    QString eltern;     // the parent node's key; empty for a hive
    QString text;       // what the node shows: the last key component or the value name
    RegKnotenArt art = RegKnotenArt::Schluessel;
};

// The nodes in the order a tree adds them (every parent before its children); keys and values
// each sorted by binary comparison. No nodes for a file without keys or values: a view shows an
// empty tree then, never the previous file's.
QList<RegKnoten> RegDateiKnoten(const QByteArray& bytes);

// The same for a file on disk (native path); no nodes when it cannot be read.
QList<RegKnoten> RegDateiLesen(const QString& nativerPfad);
