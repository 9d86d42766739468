#pragma once

#include "fileops/operation_request.h"
#include "tools/datei_benutzen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class BefehlsFenster;

// The copy, move and delete commands as the menus, keys, tool bar and context menu start them:
// the dialog loads, and is shown when its confirmation setting ("Kopieren", "UmbVer", "Löschen"
// under the confirmations key) is on; otherwise its start button runs at once.
// vorgabe replaces the active pane's selection (a drop's or the search window's list); ziel the
// proposed target; herkunft says where vorgabe came from.

void KopierenBefehl(BefehlsFenster& form, const QList<OperationEintrag>* vorgabe = nullptr,
                    const QString& ziel = {}, OperationHerkunft herkunft = OperationHerkunft::Pane);
// Does nothing while the active pane shows a RAR archive.
void UmbVerBefehl(BefehlsFenster& form, const QList<OperationEintrag>* vorgabe = nullptr,
                  const QString& ziel = {}, OperationHerkunft herkunft = OperationHerkunft::Pane);
// Does nothing while the active pane shows a RAR archive. vorgabe: the search window's list.
void LoeschenBefehl(BefehlsFenster& form, const QList<OperationEintrag>* vorgabe = nullptr);

// The current item of the active pane as its itemNames entry (":" + path for a folder), with its
// index; in a tree the selected node (index 0); -1 (and an empty item) for "[..]", an empty list
// and the registry view.
int AktuellesItem(const BefehlsFenster& form, QString& item);

// The use of item i of pane n (its itemNames entry item): the file (a folder without its mark),
// or the member of the archive the pane shows. datei stays empty for a member the archive table
// does not know.
DateiNutzung ItemNutzung(const BefehlsFenster& form, int n, int i, const QString& item,
                         DateiAktion aktion, const QString& verb = {});

// View (F3) or edit (F4) the active pane's current item: a file of a folder or result list, or
// a member of the archive the pane shows. Folders and "[..]" are neither viewed nor edited.
void BenutzenBefehl(BefehlsFenster& form, DateiAktion aktion);

// Properties (F9) of the active pane's current item in a window of their own: a file, folder or
// link, or a member of the archive the pane shows. Not for "[..]" and folders inside archives.
void EigenschaftenBefehl(BefehlsFenster& form);

// A drop of quellen (Windows-style paths) into zielOrdner: the copy dialog, or the move dialog
// for a move drop, with the dropped items as its list (folders get ":") and the folder as target.
void AblageBefehl(BefehlsFenster& form, const QStringList& quellen, const QString& zielOrdner,
                  Qt::DropAction aktion);
