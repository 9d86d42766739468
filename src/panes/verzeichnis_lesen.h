#pragma once

#include "panes/pane_state.h"

#include <QString>
#include <QStringList>

class FensterListe;
class QWidget;

// A pane's current filter as read from "\Filter\AktuellerFilter" + n.
struct PaneFilter {
    QStringList einschliessen{QStringLiteral("*.*")}; // include patterns, in order
    QStringList ausschliessen{QString()};             // exclude patterns; {""} = none
    bool keine = true;                                // files with no attribute allowed
    bool nurLesen = true;                             // read-only files allowed
    bool versteckt = true;                            // hidden files allowed
    bool system = true;                               // system files allowed
    bool archiv = true;                               // files with the archive attribute allowed
    QString enthaeltText;    // text the file must contain; empty = no content test
    bool grossKlein = false; // content compared with case
    qint64 minimal = 0;      // size bounds in bytes; 0 = no bound
    qint64 maximal = 0;
    QString name; // "Filter"; "Kein Filter" switches the filter off
};

// Reads the filter under "\Filter\" + schluesselName ("AktuellerFilter1") into filter and
// returns whether it restricts anything.
bool FilterPruefen(const QString& schluesselName, PaneFilter& filter);

// Lists the folder pfad (Windows-style or native; trailing "\" optional) into the pane's list:
// "[..]" (not on a drive root), the folders, then the files that pass the pane's filter, sorted by
// "Sortieren" + paneNummer (on the names in proper case), with icons and, in the details style,
// size, type, date and attributes. Each entry shows its EintragsText. Fills
// pane.itemNames/itemSizes, sets pane.path, clears pane.inArchive and the list's tag, and lets the
// list report ordnerGelesen. Returns 0, or the error number (70 for a folder that may not be
// entered); then the list and the pane are exactly as they were (the listing is built aside and
// swapped in), and the caller shows the error.
int VerzeichnisLesen(const QString& pfad, FensterListe& liste, PaneState& pane, int paneNummer);

// The text a listing shows for an entry of a folder: its real name as NamensAnzeige shows it
// (hatZwilling: another name of the folder differs from it only in case), a folder in capitals
// with "GrosseOrdner", a file in small letters with "KleineDateien".
QString EintragsText(const QString& name, bool ordner, bool hatZwilling);

// VerzeichnisLesen with the program's error handling: when the drive cannot be read (71, 68, 52,
// a letter that is not mapped, a root that cannot be listed) the drive error dialog asks for
// another drive and the listing starts again at the root of the letter typed (empty: the pane's
// old drive), as long as that fails too; Escape in the dialog gives up. Other errors are shown
// with FehlerMelden (Retry lists again). Returns 0 or the error number of the last failure; on
// failure the pane stays as it was.
int VerzeichnisLesenMitLaufwerksPruefung(const QString& pfad, FensterListe& liste, PaneState& pane,
                                         int paneNummer, QWidget* dialogEltern = nullptr);

// True for the errors that open the drive error dialog instead of a message box.
bool IstLaufwerksFehler(int fehler);
