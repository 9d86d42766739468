#pragma once

#include "platform/datei_oeffnen.h"

#include <QList>
#include <QString>

#include <optional>

// The file types and verbs of the store's HKEY_CLASSES_ROOT, as the file types dialog writes them:
// ".txt" names the type ("txtfile"), the type's "shell\<verb>\command" the command line of a verb.

// The type the store names for the path's extension; "Directory" for a folder; empty when none.
QString DateiTypImSpeicher(const QString& nativerPfad);

// The default verb of the path's type in the store (the default value of its "shell" key).
QString StandardVerb(const QString& nativerPfad);

// Runs the command the store gives for the verb of the path's type ("open" also for an empty
// verb). The command line is split into arguments as a shell would, but no shell runs it; "%1"
// (or "%L") becomes the native path as one argument, and a command without it gets the path as
// its last argument. Nothing when the store has no command for the verb.
std::optional<OeffnenErgebnis> VerbBefehlAusfuehren(const QString& nativerPfad,
                                                    const QString& verb);

// One way to open an item, as a menu offers it.
struct VerbEintrag {
    QString text; // the caption ("Öffnen", "Drucken", "Texteditor")
    QString verb; // "open", a verb of the store, a desktop id, or "openwith"
};

// The ways to open a file or folder (native path; it need not exist, an archive member is named
// by its path): first the verbs of its type in the store, in the store's order (captions "open" ->
// "Öffnen", "print"/"printto" -> "Drucken", "find" -> "Suchen..."; a caption met before, in any
// case, is skipped; a folder begins with "Öffnen"; "open" comes first), then the desktop's
// applications for its MIME type (the default as "Öffnen", the others by name), and last
// "Öffnen mit..." for any other application.
QList<VerbEintrag> VerbenLesen(const QString& nativerPfad, bool ordner);

// True for a verb that names a desktop application ("org.gnome.gedit.desktop").
bool IstDesktopId(const QString& verb);
