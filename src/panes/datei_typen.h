#pragma once

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>

#include <unordered_map>

// The icon keys every pane list knows.
inline const QString SymbolOrdner = QStringLiteral("\\.."); // a folder
inline const QString SymbolEltern = QStringLiteral("..");   // the parent entry "[..]"
inline const QString SymbolDatei = QStringLiteral("...");   // any file (generic)

// The extension as the listing keys it: the text after the last "." in small letters; a name
// without "." is its own extension ("makefile").
QString DateiErweiterung(const QString& name);

// True for the extensions whose files each get their own icon: pictures that are their own icon
// (ico, cur, bmp). Shortcuts, programs and animated cursors (lnk, exe, ani) have no icon of their
// own on this system, so they get their type's icon once per extension like everything else.
bool HatEigenesSymbol(const QString& erweiterung);

// The three standard icons of a list (folder, parent, file) in the given size (16 or 32): from
// the icon theme, else the style's standard icons.
QIcon StandardSymbol(const QString& schluessel, int groesse);

// An icon of the icon theme by name ("drive-harddisk"); null when the theme has none. Works also
// without a desktop session (the installed themes are searched then).
QIcon ThemenSymbol(const QString& name);

// The German type name and icon of one file or folder, asked fresh each time (QMimeDatabase,
// icon theme). nativerPfad need not exist: the name decides then. Fills symbol when given.
QString ErweiterungIconLesen(const QString& nativerPfad, bool istOrdner, int groesse,
                             QIcon* symbol = nullptr);

// Type names and icons of one listing, looked up once per extension (once per file for the
// extensions with their own icon). Icons are collected into the list's icon set.
class DateiTypen {
public:
    // groesse: icon size (16 or 32). mitSymbolen: icons are shown; eigeneSymbole false
    // ("PelionIcons") gives every file the generic icon.
    DateiTypen(int groesse, bool mitSymbolen, bool eigeneSymbole);

    // The German type name of a folder ("Ordner").
    const QString& ordnerTyp();

    struct Info {
        QString typ;    // German type name (empty when mitTyp was false and no icon was needed)
        QString symbol; // icon key for the list
    };
    // Type and icon key of the file nativerOrdner + "/" + name (name as the program writes it, a
    // "\\" inside shown as U+F05C). An empty nativerOrdner names a file that is not on disk (an
    // archive member): type and icon then go by the name alone. mitTyp: the type name is wanted
    // (details style); without it and without icons nothing is looked up.
    Info datei(QStringView nativerOrdner, const QString& name, const QString& anzeigeName,
               bool mitTyp);

    // The icon set gathered so far, with the three standard icons (empty without icons).
    const QHash<QString, QIcon>& symbole() const { return m_symbole; }
    // How many lookups were made (for tests: one per extension).
    int nachschlagungen() const { return m_nachschlagungen; }

private:
    struct Eintrag {
        QString typ;
        bool mitSymbol = false; // an icon was asked for
        bool hatSymbol = false; // and one was found (kept under the extension)
    };
    QString nachschlagen(const QString& nativerPfad, const QString& erweiterung, QIcon* symbol,
                         bool nurName);

    int m_groesse;
    bool m_mitSymbolen;
    bool m_eigeneSymbole;
    QMimeDatabase m_mime;
    QString m_ordnerTyp;
    bool m_ordnerTypGelesen = false;
    struct ErweiterungsHash {
        size_t operator()(const QString& erweiterung) const noexcept;
    };
    std::unordered_map<QString, Eintrag, ErweiterungsHash> m_erweiterungen;
    QHash<QString, QIcon> m_symbole;
    int m_nachschlagungen = 0;
};
