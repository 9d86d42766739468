#pragma once

#include <QString>

// Splitting Windows-style paths ("c:\texte\brief.txt", registry key paths alike) at their last
// "\": the one place that knows where a name begins and its folder ends.

// The text after the last "\" ("brief.txt"); the whole text when it holds none. auchSchraegstrich:
// a "/" ends the folder as well (a typed target may be a native path).
QString NameTeil(const QString& pfad, bool auchSchraegstrich = false);
// The same as a view into pfad, for loops over many names that copy none.
QStringView NameTeil(QStringView pfad);

// The text before the last "\" ("c:\texte"; "c:" for "c:\brief.txt"); empty when it holds none.
QString OrdnerTeil(const QString& pfad);
// The same as a view into pfad.
QStringView OrdnerTeil(QStringView pfad);

// The text before the last "\"; the whole text when it holds none ("c:" stays "c:").
QString OrdnerSonstGanz(const QString& pfad);

// The folder a path lies in as a pane names it: OrdnerTeil, with a drive root written "c:\".
QString OrdnerMitWurzel(const QString& pfad);

// The folder above a path as a pane names it ("c:\a\b" -> "c:\a", "c:\a" -> "c:\"); the path
// itself when it holds no "\".
QString ElternOrdner(const QString& pfad);

// A folder with its drive root written "c:\" ("c:" becomes "c:\"); anything else unchanged.
QString WurzelMitBackslash(const QString& ordner);

// A folder's name as progress lines show it: its last component, a drive root as "C:\".
QString OrdnerAnzeigeName(const QString& ordner);

// The last component of a path, trailing backslashes ignored ("c:\texte\" -> "texte"; empty
// for a drive root).
QString LetzteKomponente(const QString& pfad);
