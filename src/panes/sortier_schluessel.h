#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>

// Sort orders of a pane ("Sortieren" + n).
enum SortierOrdnung : int {
    NachName = 0,
    NachErweiterung = 1,
    NachGroesse = 2,
    NachDatum = 3,
    NachAttribut = 4,
    Unsortiert = 5,
};

// Clamps a stored sort order to 0..5 (anything else counts as 0).
int SortierOrdnungKlemmen(int ordnung);

// The sort field of an entry for an order: the display name (name, and size for folders), the
// text after the last "." of the display name (extension; the whole name without "."), the size
// right-aligned to 20 characters (files), the date sort field, the attribute text.
QString SortierFeld(int ordnung, bool istOrdner, const QString& anzeigeName,
                    const QString& datumSortierFeld, const QString& attributText, qint64 groesse);

// The fields of one entry's sort key. The key is the text
//   sort field "|" display name ["|" date text "|" attribute text] ["|" size]
// (date and attributes in the details style, the size for files), compared as a whole by
// character code, so "|" takes part: "Readme|..." sorts before "Read|...". The key is never built
// as one text; SchluesselVergleich reads it piece by piece.
struct SortierFelder {
    QString anzeige;   // display name (proper case)
    QString datumFeld; // "1999.03.07 14:05" (needed for the date order)
    QString datum;     // "07.03.1999 14:05" (details style)
    QString attribut;  // "AR  " (details style and attribute order)
    qint64 groesse = 0;
    bool ordner = false;
};
Q_DECLARE_TYPEINFO(SortierFelder, Q_RELOCATABLE_TYPE);

// The same fields as views of texts kept elsewhere: what reading a key needs, made without a copy
// of any text.
struct SortierAnsicht {
    QStringView anzeige;
    QStringView datumFeld;
    QStringView datum;
    QStringView attribut;
    qint64 groesse = 0;
    bool ordner = false;

    SortierAnsicht() = default;
    SortierAnsicht(const SortierFelder& f)
        : anzeige(f.anzeige), datumFeld(f.datumFeld), datum(f.datum), attribut(f.attribut),
          groesse(f.groesse), ordner(f.ordner) {}
};

// The key as one text (for tests and as the reference of the comparison).
QString SortierSchluessel(int ordnung, bool details, const SortierFelder& felder);

// Sorts the indices 0..n-1 of felder by key, ascending; equal keys keep their order.
QList<qsizetype> NachSchluesselSortieren(const QList<SortierFelder>& felder, int ordnung,
                                         bool details);
// The same for the anzahl entries from felder on (a part of a larger list, without a copy).
QList<qsizetype> NachSchluesselSortieren(const SortierFelder* felder, qsizetype anzahl, int ordnung,
                                         bool details);
// The same for the entries named by the indices in auswahl, whose fields quelle(index) shows when
// the sort needs them (views of texts that stay valid until quelle is called again), so no array
// of fields is held beside the entries: returns those indices in key order; equal keys keep their
// order in auswahl.
using FelderQuelle = std::function<SortierAnsicht(qsizetype index)>;
QList<qsizetype> NachSchluesselSortieren(const QList<qsizetype>& auswahl,
                                         const FelderQuelle& quelle, int ordnung, bool details);
