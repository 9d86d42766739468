#pragma once

#include <QString>

// Which pane shows a file, by its extension.
enum class PaneArt { Keine = -1, ArchivListe = 0, Bild = 1, Medien = 2, Text = 3 };

// The archives the list pane reads.
enum class ArchivArt { Zip, Rar, Ace };

// The text after the last "." of the path in small letters; the whole path when it has no ".".
QString DateiEndung(const QString& pfad);

// zip, rar, ace: archive list; bmp, jpg, jif, gif, dib, rle, tga, pcx: picture; avi, mov, mid,
// rmi, wav: media; anything else: text. endung as DateiEndung gives it.
PaneArt PaneFuerEndung(const QString& endung);

// The archive kind of an archive extension (zip, rar or ace).
ArchivArt ArchivArtFuerEndung(const QString& endung);

// avi and mov play with a picture.
bool IstVideoEndung(const QString& endung);
