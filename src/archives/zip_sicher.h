#pragma once

#include <QByteArray>

#include <zip.h>

// Opens the ZIP archive at the native path pfad as zip_open does (same flags and error codes),
// with the archive's new version written the engine's way: without a name while it is written
// (or under a hidden name recorded for the cleanup after a crash), flushed to disk, then renamed
// over the old archive in one step. libzip's own temporary file ("archiv.zip.XXXXXX") would be
// left behind by a crash with nobody to know it.
zip_t* ZipZumSchreibenOeffnen(const QByteArray& pfad, int flags, int* fehler);
