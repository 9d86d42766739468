#pragma once

#include <QString>
#include <QStringList>

// Member paths as archives store them ("texte/brief.txt", DOS packers also "texte\brief.txt") and
// as the program shows them ("texte\brief.txt").

// The shown form: "/" and "\" both become "\", a "|" inside a name becomes U+F07C.
QString MitgliedAnzeigePfad(const QString& gespeichert);
// The shown form without leading separators, as listings and jobs name members.
QString MitgliedGezeigterPfad(const QString& gespeichert);

// The result of checking a member path before anything is written for it.
struct MitgliedPfad {
    bool ok = false;
    QStringList teile; // the components to write below the target, "." and empty ones dropped
};

// Splits a member path at "/" and "\" for writing below a target folder. Refused (ok false):
// a drive letter ("c:..."), a leading separator ("/etc/x", "\x", "\\server\x"), any ".."
// component, and a path with no component left.
MitgliedPfad MitgliedPfadPruefen(const QString& pfad);

// True when a link member's target stays inside the folder of the link: relative, no drive
// letter, no ".." component. Such a link can only lead further down.
bool VerknuepfungsZielSicher(const QString& ziel);

// A name from inside a file (UU "begin" line, MIME "name=") reduced to a plain file name: the
// text after the last "/" or "\", without a drive letter and surrounding blanks; "", "." and
// ".." give the empty text.
QString ReinerDateiName(const QString& name);

// The messages that name a refused member.
QString MeldungPfadVerlaesstZiel(const QString& mitglied);
QString MeldungVerknuepfungVerlaesstZiel(const QString& mitglied);
