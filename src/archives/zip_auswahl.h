#pragma once

#include "platform/maske.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The include list of a ZIP job: entries separated by "|", each a member path or mask
// ("texte\brief.txt", "texte\*.*"); "*" also spans "\", so a folder's "*.*" takes everything
// below it. Letters are compared without regard to case; one leading "\" is ignored.
class ZipAuswahl {
public:
    ZipAuswahl() = default;
    explicit ZipAuswahl(const QString& specs);

    // An empty include list takes everything.
    bool leer() const { return m_masken.isEmpty(); }
    bool passt(const QString& mitglied) const;

private:
    QList<Maske> m_masken;
};

// The entries of an include list, trimmed, empty ones dropped.
QStringList ZipSpecsTeilen(const QString& specs);
// The include list with the entries of a list file (one a line, Windows path) added; a list file
// that cannot be read adds nothing.
QString ZipSpecsMitListe(const QString& include, const QString& listDatei);

// Members named exactly, for deleting what a pane marked: a file entry takes the member of that
// shown name ("*", "?" and "|" are plain characters), its letters compared as told: panes show
// names in their own case, while names the layer reported back are exact. A folder entry ":texte"
// (or ":\texte") takes the folder's own entry and everything below "texte\", its letters
// compared without regard to case as panes group folders.
class ZipGenaueAuswahl {
public:
    explicit ZipGenaueAuswahl(const QStringList& eintraege,
                              Qt::CaseSensitivity gross = Qt::CaseInsensitive);

    bool leer() const { return m_namen.isEmpty() && m_ordner.isEmpty(); }
    bool passt(const QString& mitglied) const;

private:
    QSet<QString> m_namen; // case-folded unless compared by case
    bool m_grossKlein = false;
    QStringList m_ordner; // case-folded, ending in "\"
};
