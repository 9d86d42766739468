#pragma once

#include <QFile>
#include <QString>
#include <QUrl>

#include <sys/stat.h>

// Qt's file classes turn every path into UTF-8. A native name that is not UTF-8 holds escape
// characters (native_namen.h) that UTF-8 turns into other bytes, so Qt would look for another
// file: mostly a missing one, but possibly the twin whose name those bytes are. Whatever acts on
// a path from a listing goes through these helpers, which reach the system with the path's own
// bytes and hand Qt only an open descriptor.

// A QFile on a native path, opened by the path's bytes. Read, written and closed like any QFile;
// Qt knows it only by its descriptor, so fileName() is empty and the calls that act on a name
// (remove, rename, exists, permissions) are not for this class: use the functions below.
class NativeDatei : public QFile {
public:
    explicit NativeDatei(const QString& nativerPfad = {}) : m_pfad(nativerPfad) {}

    void setPfad(const QString& nativerPfad) { m_pfad = nativerPfad; }
    QString pfad() const { return m_pfad; }

    // ReadOnly, WriteOnly, ReadWrite with Append, Truncate, NewOnly and ExistingOnly as QFile
    // takes them (WriteOnly alone truncates). On failure errno and errorString() say why.
    bool open(OpenMode modus) override;
    using QFile::open;

private:
    QString m_pfad;
};

// stat of a native path by its bytes; false with errno set when it fails. Without linkFolgen a
// link itself is described (lstat).
bool NativStat(const QString& nativerPfad, struct stat& st, bool linkFolgen = true);

// A regular file, a folder (links followed); false when there is nothing or it cannot be seen.
bool IstNativeDatei(const QString& nativerPfad);
bool IstNativerOrdner(const QString& nativerPfad);
// Anything at all under the name, a dangling link included.
bool NativVorhanden(const QString& nativerPfad);
// The size of what the path leads to; -1 when it cannot be read.
qint64 NativeGroesse(const QString& nativerPfad);

// The path with every link and "."/".." resolved (realpath); empty when it does not exist.
QString NativKanonisch(const QString& nativerPfad);

// Copies the content of the file von into a new file nach (EEXIST when the name is taken) with
// von's permission bits; a copy that fails leaves nothing under nach. 0 or errno.
int NativKopieren(const QString& von, const QString& nach);

// The file: URL of a native path with its bytes percent-encoded as they are (QUrl::fromLocalFile
// would encode the UTF-8 of the text, which names another file).
QUrl NativeUrl(const QString& nativerPfad);

// Removes a file (not a folder); false with errno set on failure.
bool NativEntfernen(const QString& nativerPfad);
