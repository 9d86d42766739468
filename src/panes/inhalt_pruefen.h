#pragma once

#include <QString>

// True when the regular file at nativerPfad contains text. The file is read in pieces and the
// search stops at the first hit; anything that is not a regular file (FIFO, device, socket,
// folder) or cannot be opened gives false without blocking. Text is decoded as UTF-8 (Latin-1
// where that fails); RTF files are searched in their readable text. grossKlein: compared with
// case; otherwise without (Unicode case folding).
bool InhaltEnthaelt(const QString& nativerPfad, const QString& text, bool grossKlein);
