#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The media command strings the programs send ("play MCIHandle", "status MCIHandle length", ...),
// taken apart into their verb, the device alias and the words after it. A file path is never
// parsed out of a text that holds anything else: the open command is built from the path as it is
// (MedienOeffnenBefehl), and the text form "open <path> alias <name>" is only read for callers that
// have nothing but a text (the path is everything between "open " and the last " alias ", or the
// text between quotes when it starts with one).
struct MedienBefehl {
    QString verb;          // small letters: "open", "play", "status", ...
    QString alias;         // the device's alias; for open the name after "alias"
    QString pfad;          // open only: the file, exactly as given
    QStringList argumente; // the words after the alias, in small letters ("length", "to", ...)
};

// The open command for a file under an alias.
MedienBefehl MedienOeffnenBefehl(const QString& pfad, const QString& alias);

// Reads a command text; nothing for an empty text, a verb without alias, or an open command
// without a path or an alias. Verbs and keywords are compared without regard to case; words are
// separated by blanks and tabs.
std::optional<MedienBefehl> MedienBefehlLesen(const QString& text);
