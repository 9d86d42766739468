#pragma once

#include "platform/fortschritt.h"
#include "platform/stapel_rueckfragen.h"

#include <QString>
#include <QStringList>

#include <functional>

// Copying and moving registry keys and values between two places of the registry (the jobs
// behind F5 and F6 between registry panes). No widget: a window, a test or a bench runs them.
//
// What is copied: every value with its type code and its raw bytes (REG_MULTI_SZ, REG_EXPAND_SZ
// and unknown types too), a key's default value only when it has one, every key below with its
// name as stored. Names of existing target keys are kept; new keys get the source's names.
//
// Where it goes (target T):
//   one key K      into T when T exists (T\K), else becomes T itself
//   one value V    into T when T is a key, else T's last name is the new name and the rest its key
//   anything else  every key K to T\K and every value into T itself (T is created when missing)
//
// Values already at the target: before anything is written, every value the copy would write
// over with other data is asked about as the file copy asks about a file (StapelFrage::Art::
// Ersetzen; zielPfad and quellPfad are registry paths "HKEY_...\key\name"; a value of the same
// type and bytes is not asked about): "Ja" replaces it, "Ja, alle" it and every later one, "Nein"
// leaves it as it is (a move then keeps the selected key or value it came from), "Abbrechen"
// ends the job with nothing written. Keys already there are merged into without a question. The
// questions are asked before the job's transaction begins, never while it holds the store.
//
// Refused before anything is written: a target that is the source key itself, a key copied into
// its own subtree or onto a key that holds it (aliases resolved, names compared folded), a value
// onto itself. All writes of a job happen in one Transaction: a failed write, a refused delete, a
// cancel or an unreadable source rolls everything back, so the registry holds either the whole
// result or nothing of it. A move deletes its sources only after the whole copy, in the same
// transaction. The job never shows a message; the result carries the text for the user.

struct RegistryAuftrag {
    quint32 quellHive = 0; // the hive of the pane the items come from
    QString quellPfad;     // that pane's key; value items lie in it
    quint32 zielHive = 0;
    QString zielPfad; // key path in zielHive, no hive name
    // The selected items in the pane's name-list form: ":" + key path for a key,
    // quellPfad + "\" + name for a value (the name alone at a hive's top).
    QStringList eintraege;
    bool verschieben = false; // a move: the sources are deleted after the whole copy
};

struct RegistryErgebnis {
    bool ok = false;          // the whole job reached the store
    bool abgebrochen = false; // stopped by cancel; nothing changed
    QString meldung;          // German text for the user when neither ok nor abgebrochen
    bool warnung = false;     // the message is a warning (refused request), not an error
    qint64 schluessel = 0;    // keys written
    qint64 werte = 0;         // values written
    qint64 uebersprungen = 0; // values at the target left as they were ("Nein")
};

RegistryErgebnis RegistryKopieren(const RegistryAuftrag& auftrag, Fortschritt& fortschritt,
                                  StapelRueckfragen& rueckfragen);
// The same as RegistryKopieren with verschieben set.
RegistryErgebnis RegistryUmbVer(RegistryAuftrag auftrag, Fortschritt& fortschritt,
                                StapelRueckfragen& rueckfragen);

// Fault seam for tests: while set, it is asked before every write and delete with a short
// description ("schluessel <path>", "wert <path>\<name>", "loeschen <path>"); false makes that
// step fail as if the store had refused it.
std::function<bool(const QString& schritt)>& RegistryKopierenHaken();

// The target text of the copy and move dialogs: a hive name or hive number, "\" and a key path
// ("hkey_local_machine\Software\X", "2147483650\Software\X"). False when it names no hive.
bool RegistryZielLesen(const QString& text, quint32& hive, QString& pfad);
