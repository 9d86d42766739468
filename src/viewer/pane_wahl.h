#pragma once

#include <QString>

// Which pane shows a file, by its extension.
enum class PaneArt { Keine = -1, ArchivListe = 0, Bild = 1, Medien = 2, Text = 3 };

// The archives the list pane reads.
// Libarchiv: tarballs, 7z and single compressed files.
enum class ArchivArt { Zip, Rar, Ace, Libarchiv };

// The text after the last "." of the path in small letters; the whole path when it has no ".".
QString DateiEndung(const QString& pfad);

// zip, rar, ace and the tarball, 7z and compressed-file extensions (tar, tgz, 7z, gz, xz, ...):
// archive list; every picture extension (IstBildEndung: png, jpg, gif, pcx, svg,
// ...): picture; avi, mov, mid, rmi, wav: media; anything else: text. endung as DateiEndung gives
// it. The viewer shows a file chosen as text as a picture when its content is one.
PaneArt PaneFuerEndung(const QString& endung);

// The archive kind of an archive extension.
ArchivArt ArchivArtFuerEndung(const QString& endung);

// avi and mov play with a picture.
bool IstVideoEndung(const QString& endung);
