#pragma once

#include "platform/maske.h"

#include <QList>
#include <QString>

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
