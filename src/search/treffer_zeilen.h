#pragma once

#include "jobs/datei_suche.h"
#include "panes/datei_typen.h"
#include "panes/listen_zeilen.h"
#include "panes/text_nummern.h"

#include <QList>
#include <QString>

// The hits a search lists, and the texts of their columns "Ordner", "Größe", "Typ" and
// "Geändert am", made when a row is drawn or read, not as each hit comes: a search of 100,000 hits
// keeps the hits and a number per hit, not 400,000 texts. The row's name and icon key are made as
// the hit comes (the icon set grows with the types found).
//
// The list that shows the rows holds this as its column texts; the hits only grow (a new search,
// or a list rebuilt from fewer hits, starts a new TrefferZeilen).
class TrefferZeilen : public SpaltenTexte {
public:
    TrefferZeilen();

    int anzahl() const override { return 4; }
    QString text(quint32 quelle, int unter) const override;

    // Takes a hit shown under name (the real name, or a DOS name in proper case) and ordner (the
    // "Ordner" column); its row waits for neueZeilen().
    void aufnehmen(const SearchHit& h, const QString& name, const QString& ordner);
    // The rows taken since the last call, for the list to append.
    QList<QuellZeile> neueZeilen();

    // The hits in the order taken (row i of the list is hit i).
    const QList<SearchHit>& treffer() const { return m_treffer; }
    // The icon set the rows' keys name.
    const QHash<QString, QIcon>& symbole() const { return m_typen.symbole(); }

private:
    DateiTypen m_typen;
    QList<SearchHit> m_treffer;
    // Per hit: its "Ordner" text and its type, numbered (a few distinct ones for thousands of
    // hits).
    QList<quint32> m_ordner;
    QList<quint32> m_typ;
    TextNummern m_texte;
    QList<QuellZeile> m_neu;
};
