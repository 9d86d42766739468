#pragma once

#include "fileops/operation_request.h"
#include "platform/pfad_teile.h"

#include <QList>
#include <QString>

class BefehlsFenster;
struct PaneState;

// The load steps the copy, move and delete dialogs share: which items they work on, how the
// selection is named, where it goes by default, and the end of every such command.

// What a dialog works on: the items, their counts and whether they come out of an archive.
struct OperationsAuswahl {
    QList<OperationEintrag> liste;
    qint64 ordner = 0;  // entries beginning with ":"
    qint64 dateien = 0; // the others
    // The archive the active pane shows (Windows-style); empty when the items are files.
    QString archiv;
    bool registry = false; // the items are registry keys and values

    bool leer() const { return liste.isEmpty(); }
    bool ausArchiv() const { return !archiv.isEmpty(); }
};

// The items of pane n: in tree mode its current node (a folder, or a file when the path ends in
// the tree's file marker), otherwise every marked entry except "..", in list order, with the
// pane's sizes. From an archive pane a member is its path inside the archive and a pseudo-folder
// ":" + that path.
OperationsAuswahl AuswahlAusPane(const BefehlsFenster& form, int n);

// An explicit list (the search window's, a drop's): taken unchanged, counted.
OperationsAuswahl AuswahlAusListe(const QList<OperationEintrag>& liste);

// The caption naming what is worked on: the one item's name with capital word beginnings, else
// "2 Ordner und 1 Datei" (registry: "2 Schlüssel und 3 Einträge"), numbers grouped.
QString AuswahlBeschreibung(const OperationsAuswahl& auswahl);

// True while pane p shows the registry's root keys (nothing below them can be copied or deleted).
bool ZeigtRegistryWurzeln(const PaneState& p);
// "hkey_local_machine", ... for a root key handle; the number as text for any other.
QString RegistryWurzelName(quint32 hive);

// The target proposed for pane n's items: the archive the other pane shows, in registry mode the
// pane's own key ("hkey_local_machine\software"), otherwise the other pane's folder.
QString StandardZiel(const BefehlsFenster& form, int n);

// The entry without its folder mark ":".
QString OhneOrdnerMarke(const QString& eintrag);

// A typed target: trimmed and cut at a NUL character.
QString ZielEingabeBereinigen(QString t);
// A typed target (already cleaned) made a full path: a native path on its drive, a leading "\"
// on the drive of bezug (the first item's path), a name without ":" in bezug's folder, a leading
// ":" (a folder's list path) dropped.
QString ZielTextAufloesen(QString t, const QString& bezug);

// Creates the native folder with every missing level; false when any level cannot be made (or
// exists as something else).
bool OrdnerMitEbenenAnlegen(const QString& nativ);

// The end of a copy, move or delete: holds back the main window's activation handling while
// both panes are refreshed (result lists re-read unless ergebnisseBehalten), then lets it run
// once and empties the request.
void OperationAbschliessen(BefehlsFenster& form, bool ergebnisseBehalten);
