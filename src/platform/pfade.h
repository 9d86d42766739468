#pragma once

#include "platform/ergebnis.h"

#include <QChar>
#include <QString>

// Windows-style paths ("c:\texte\brief.txt") are what the program shows, stores and passes
// around; native paths are what the system calls get. This is the one place that maps them.
//
// Input rules (NativerPfad):
// - "x:\..." or "x:" (letter in either case; "x:name" counts as "x:\name") is on drive X;
// - "/..." is a native absolute path, accepted as it is;
// - "\..." is on the drive of the current folder, anything else is relative to the current folder;
// - "\\server\share" is not supported (error 52);
// - "\" and "/" both separate components; "." is dropped and ".." goes up, never above the root
//   of the drive (so no path leaves its drive's folder);
// - U+F05C inside a name stands for a "\" in the native name.
// Case: when the path does not exist as written, each component that does not exist is matched
// without regard to case against its folder, and taken when exactly one entry matches; the rest is
// kept as written. A path that exists as written is never changed.

// The native path for a Windows-style or native path. Fails with 71 when the drive letter is not
// mapped or its folder has gone, with 52 for an empty or UNC path. The path itself need not exist.
// letzteWoertlich leaves the last component as written (for a name about to be created or
// renamed to, which must not be bent onto an existing sibling of another case).
// Cost: a path that exists costs one lstat; a missing component costs a read of its folder, so
// batch code that creates many new names in one folder should pass letzteWoertlich and check
// for names of another case itself from one listing of that folder.
Ergebnis<QString> NativerPfad(const QString& pfad, bool letzteWoertlich = false);

// The Windows-style path for a native one: the drive whose folder is the longest prefix, the
// letter in small letters ("c:\texte\brief.txt", a root as "c:\"), "\" inside names as U+F05C.
// A relative path counts from the current folder. Fails with 76 when no drive holds the path; the
// value is then the cleaned native path.
Ergebnis<QString> WindowsPfad(const QString& nativ);

// A path resolved once into the forms its users need, so that nothing below has to parse it again:
// the drive, the native path the system calls get, the Windows-style path the program shows and
// stores (in the real case, a drive root as "c:\"). Its folder, name, parent and children are
// derived from those without asking the file system again.
class AufgeloesterPfad {
public:
    AufgeloesterPfad() = default;
    AufgeloesterPfad(QChar laufwerk, QString nativ, QString anzeige);

    QChar laufwerk() const { return m_laufwerk; }        // in capitals
    const QString& nativ() const { return m_nativ; }     // "/home/anna/texte"
    const QString& anzeige() const { return m_anzeige; } // "c:\texte", "c:\"
    bool leer() const { return m_anzeige.isEmpty(); }
    bool istWurzel() const;
    // The last component as shown ("texte"); empty for a drive root.
    QString name() const;
    // The folder it lies in as shown ("c:\" for "c:\texte"); a drive root answers itself.
    QString ordner() const;
    // The folder above; a drive root is its own parent (no path leaves its drive).
    AufgeloesterPfad eltern() const;
    // The entry name inside this folder: "c:\texte" + "brief.txt". name is a relative path in
    // the program's form ("\" between components, no "." or ".."), as listings give names; a
    // U+F05C in it stands for a "\" of the native name.
    AufgeloesterPfad kind(const QString& name) const;

    bool operator==(const AufgeloesterPfad& b) const = default;

private:
    QChar m_laufwerk;
    QString m_nativ;
    QString m_anzeige;
};

// Resolves a Windows-style path with a drive letter, or a native absolute path, into drive,
// native path and display path. Fails with 52 for a path with no drive (relative, "\..."), 76
// for a native path on no drive, and as NativerPfad does. The path itself need not exist.
Ergebnis<AufgeloesterPfad> PfadAufloesen(const QString& pfad);

// "c:\texte" -> "c:\texte\"; a path ending in "\" is returned unchanged.
QString PfadMitBackslash(const QString& pfad);

// There are no 8.3 names: the short form of a path is the path itself.
QString KurzerPfad(const QString& pfad);

// The drive letter of a Windows-style path in capitals, or a null QChar when it has none.
QChar PfadLaufwerk(const QString& pfad);

// True for "x:..." paths.
bool IstWindowsPfad(const QString& pfad);

// A native name as the program shows it ("\" -> U+F05C), and back. A name moved in is changed
// in place.
QString NameFuerWindows(QString nativerName);
QString NameFuerNativ(const QString& windowsName);

// The character that stands for "\" inside a name.
inline constexpr char16_t BackslashImNamen = 0xF05C;
