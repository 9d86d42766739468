#pragma once

#include <QString>

// True when a file exists at the path (Windows-style or native): hidden, system, read-only and
// archive files included, a link counts by its target. A folder is not a file (false); any error
// (no such drive, no permission to look) gives false. A mask in the last component ("*.txt") asks
// whether any file matches it.
bool DateiVorhanden(const QString& pfad);

// True when a folder exists at the path (links to folders count).
bool OrdnerVorhanden(const QString& pfad);
