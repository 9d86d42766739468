#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Renaming many entries of one folder by a pattern. Job code: no windows.
//
// The name mask and the extension mask are texts with placeholders:
//   [N]      the old name without its extension      [N2-5] its characters 2 to 5 (from 1)
//   [N3]     its third character                     [N4-]  from the fourth to the end
//   [E]      the old extension (without the dot)     [Z]    the counter
//   [D]      the date of the last change (2026-12-31) [U]    its time (23-59-58)
//   [O]      the name of the entries' folder
// Anything else is taken as written. The new name is the name part, then "." and the extension
// part when that is not empty. Then the search text is replaced (plain or as a regular
// expression) and the case is changed.

enum class Schreibung { Unveraendert, Klein, Gross, WortAnfaenge };

struct UmbenennMaske {
    QString name = QStringLiteral("[N]");
    QString endung = QStringLiteral("[E]");
    QString suchen;
    QString ersetzen;
    bool regulaer = false;
    Schreibung schreibung = Schreibung::Unveraendert;
    int zaehlerStart = 1;
    int zaehlerSchritt = 1;
    int zaehlerStellen = 1;
};

// One entry to rename: its real name as the program shows names, and its last change.
struct UmbenennQuelle {
    QString name;
    QDateTime geaendert;
};

// The new name of the index-th entry (the counter counts from 0 in list order).
QString NeuerName(const UmbenennMaske& maske, const UmbenennQuelle& quelle, int index,
                  const QString& ordnerName);

// Why a new name cannot be given.
enum class UmbenennKonflikt {
    Keiner,
    Doppelt,   // another entry of the list gets the same name
    Vorhanden, // an entry of the folder outside the list has it
    Ungueltig, // empty, "." or "..", holds "/" or "\", or longer than the file system allows
};
QString KonfliktText(UmbenennKonflikt konflikt);

struct UmbenennZeile {
    QString alt;
    QString neu;
    UmbenennKonflikt konflikt = UmbenennKonflikt::Keiner;
};

// The preview: every entry with its new name and what stands in its way. nativerOrdner is the
// folder the entries are in, asked for names outside the list.
QList<UmbenennZeile> UmbenennPlan(const UmbenennMaske& maske, const QList<UmbenennQuelle>& quellen,
                                  const QString& nativerOrdner);
bool PlanAusfuehrbar(const QList<UmbenennZeile>& plan);

// An old name and its new one.
struct Umbenennung {
    QString alt;
    QString neu;
};

struct UmbenennErgebnis {
    QList<Umbenennung> erledigt; // what was renamed, in the order done
    QStringList fehler;          // "<name>: <reason>" for each that was not
};

// Renames in the folder, never replacing an entry: a chain (a->b, b->c) is done from its end,
// a cycle (a->b, b->a) through one free scratch name. An entry that cannot be renamed keeps its
// old name (or, should even that fail, the scratch name named in the error).
UmbenennErgebnis UmbenennenAusfuehren(const QString& nativerOrdner,
                                      const QList<Umbenennung>& umbenennungen);

// The last run, for "Rückgängig": its folder and what it renamed.
struct LetzteUmbenennung {
    QString ordner;
    QList<Umbenennung> erledigt;
};
LetzteUmbenennung& LetzterUmbenennLauf();
// The renames that undo a run: each new name back to its old one.
QList<Umbenennung> Umkehrung(const QList<Umbenennung>& erledigt);
