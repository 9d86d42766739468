#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An INI file as the quick view shows it: its sections in file order, each with the texts of its
// lines. Lines are trimmed and empty ones skipped; "[name]" starts a section; any other line is
// an entry, shown up to its first "\" (the whole line when it has none). Names that occur twice
// stay twice: every line has its own place. Reading ends at a line before the first section,
// which makes the file no INI file as far as the tree goes.
struct IniAbschnitt {
    QString name;
    QStringList eintraege;
};

// The bytes are decoded as UTF-8 when valid, else as windows-1252 (the text file rule).
QList<IniAbschnitt> IniZerlegen(const QByteArray& inhalt);
