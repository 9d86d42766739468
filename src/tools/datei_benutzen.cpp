/*
 * Carries out one DateiNutzung. DateiBenutzen first makes a native path, either by unpacking an
 * archive member into a temporary folder (mitgliedEntpacken) or by converting the given path, then
 * picks programmStarten, oeffnen or DateiDrucken by the action. Each helper shows its own German
 * message on failure and returns false, so a caller gets only a bool. oeffnen tries the verb's
 * command from the store, then the desktop's application, then the type's default verb, and turns
 * what is left into an error message or an offer to choose an application.
 */
#include "tools/datei_benutzen.h"

#include "archives/archiv_entpacken.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/registry.h"
#include "common/temp_ordner.h"
#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "panes/archiv_tabelle.h"
#include "platform/datei_oeffnen.h"
#include "platform/fortschritt.h"
#include "platform/pfade.h"
#include "platform/prozess.h"
#include "tools/datei_drucken.h"
#include "tools/oeffnen_mit_dialog.h"
#include "tools/verben.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

// The settings key that holds the paths of the viewer and editor programs, read under
// HKEY_LOCAL_MACHINE.
const QString allgemeinSchluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");

void fehler(const QString& text, const QString& titel, QWidget* besitzer) {
    MeldungZeigen(text, titel, MeldungSymbol::Kritisch, MeldungSchalter::Ok,
                  MeldungStandard::Erster, besitzer);
}

// The file name of a path, each word beginning with a capital, as the messages show it.
QString angezeigterName(const QString& nativerPfad) {
    return WortAnfaengeGross(NameFuerWindows(QFileInfo(nativerPfad).fileName()));
}

// Unpacks the member after asking, into a private temporary folder kept until the program ends.
// The native path of the unpacked file, or empty when the user said no or unpacking failed (then
// the reason has been shown).
QString mitgliedEntpacken(const DateiNutzung& nutzung, QWidget* besitzer) {
    // A "No" returns empty with no further message, and DateiBenutzen then returns false.
    const MeldungAntwort antwort = MeldungZeigen(
        QStringLiteral("Die Datei ist komprimiert. Sie muss vor der Ausführung dekomprimiert "
                       "werden.\nSoll die Datei jetzt dekomprimiert werden?"),
        QStringLiteral("Parvane"), MeldungSymbol::Frage, MeldungSchalter::JaNein,
        MeldungStandard::Erster, besitzer);
    if (antwort != MeldungAntwort::Ja)
        return {};
    // Never beside the archive: no file of the user's is replaced.
    auto ordner = PrivaterTempOrdner();
    if (!ordner->isValid()) {
        fehler(QStringLiteral("Es kann kein temporärer Ordner angelegt werden."),
               QStringLiteral("Parvane - Entpacken"), besitzer);
        return {};
    }
    EntpackAuftrag auftrag;
    auftrag.archiv = nutzung.datei;
    auftrag.ziel = ordner->path();
    // Only the one member is unpacked, so a large archive is not extracted as a whole for one
    // file.
    auftrag.items = {nutzung.mitglied};
    auftrag.struktur = EntpackStruktur::Flach;
    const bool zip = ArchivTypVon(nutzung.datei) == ArchivTyp::Zip;
    // The shared ZIP text carries the tag only for this call and is cleared before any return
    // below, so later ZIP messages are not tied to this use; it is passed on only for ZIP
    // archives.
    ZipText& text = HauptZipText();
    text.tag = QStringLiteral("DateiBenutzen");
    KeinFortschritt still;
    const EntpackErgebnis ergebnis = ArchivEntpacken(auftrag, still, zip ? &text : nullptr);
    text.tag.clear();
    // No unpacked file counts as failure, whatever the code.
    if (ergebnis.dateien.isEmpty()) {
        // The ZIP layer's error line has said it for these two codes.
        if (zip && (ergebnis.code == ZipKeineDateien || ergebnis.code == ZipDatentraegerVoll))
            return {};
        // The unpacker's own lines are shown one per line when there are any, else a general
        // message naming the member.
        fehler(ergebnis.meldungen.isEmpty() ? QStringLiteral("Die Datei '") + nutzung.mitglied +
                                                  QStringLiteral("' konnte nicht entpackt werden.")
                                            : ergebnis.meldungen.join(u'\n'),
               QStringLiteral("Parvane - Entpacken"), besitzer);
        return {};
    }
    // Only on success is the folder handed over to be kept until the program ends; on the earlier
    // returns it is not.
    ArchivTempOrdnerBehalten(std::move(ordner));
    // The first unpacked file is taken, the only one asked for.
    return ergebnis.dateien.constFirst();
}

// View and edit: the configured program with the path as its one argument.
bool programmStarten(const QString& nativ, bool bearbeiten, QWidget* besitzer) {
    const QString einstellung =
        bearbeiten ? QStringLiteral("Editor") : QStringLiteral("Betrachter");
    // Read at each call, so a changed setting takes effect at the next use.
    const QString programm = RegStringLesen(HKEY_LOCAL_MACHINE, allgemeinSchluessel, einstellung);
    // An empty setting starts nothing and is reported as a file not found; the message then shows
    // empty quotes for the program.
    const ProzessErgebnis lauf = programm.isEmpty()
                                     ? ProzessErgebnis{Status::Fehlschlag(FehlerDateiNichtGefunden)}
                                     : ProzessStarten(programm, {nativ});
    if (lauf.ok())
        return true;
    const QString art =
        bearbeiten ? QStringLiteral("Der Editor") : QStringLiteral("Der Betrachter");
    // The message names the setting, so the user knows where to change the program.
    fehler(art + QStringLiteral(" '") + programm +
               QStringLiteral("' konnte nicht gestartet werden: ") + lauf.text() +
               QStringLiteral("\nEr wird in den Einstellungen unter \"") + einstellung +
               QStringLiteral("\" festgelegt."),
           bearbeiten ? QStringLiteral("Parvane - Bearbeiten")
                      : QStringLiteral("Parvane - Ansehen"),
           besitzer);
    return false;
}

bool oeffnen(const QString& nativ, const QString& verb, QWidget* besitzer) {
    // "openwith" goes straight to the choice of an application and skips the store and the
    // desktop.
    if (verb == u"openwith")
        return OeffnenMitWaehlen(nativ, besitzer);
    // A verb the store defines for the type runs its own command.
    OeffnenErgebnis ergebnis = OeffnenErgebnis::KeineAnwendung;
    // An empty optional means the store has no command for this verb; then the desktop opens the
    // file, with the verb passed only when it is a desktop id, and the file's own folder as
    // working folder.
    if (const std::optional<OeffnenErgebnis> befehl = VerbBefehlAusfuehren(nativ, verb))
        ergebnis = *befehl;
    else
        ergebnis = DateiOeffnen(nativ, IstDesktopId(verb) ? verb : QString(),
                                QFileInfo(nativ).absolutePath());
    // A second try only when nothing claimed the file and the store names a default verb.
    if (ergebnis == OeffnenErgebnis::KeineAnwendung && !StandardVerb(nativ).isEmpty()) {
        // No application for the type: the store may still name a default verb for it.
        if (const auto befehl = VerbBefehlAusfuehren(nativ, StandardVerb(nativ)))
            ergebnis = *befehl;
    }
    switch (ergebnis) {
    case OeffnenErgebnis::Ok:
        return true;
    case OeffnenErgebnis::DateiFehlt:
        fehler(QStringLiteral("Die Datei '") + angezeigterName(nativ) +
                   QStringLiteral("' konnte nicht gefunden werden."),
               QStringLiteral("Parvane - Datei nicht gefunden"), besitzer);
        return false;
    case OeffnenErgebnis::NichtAusfuehrbar:
        fehler(QStringLiteral("Ungültige ausführbare Datei. Entweder keine Windows oder MS-DOS "
                              "Anwendung oder Fehler in der EXE-Datei."),
               QStringLiteral("Parvane - Ungültige ausführbare Datei"), besitzer);
        return false;
    // Here an application was found but failed, so the user is offered another one.
    case OeffnenErgebnis::AnwendungStartetNicht: {
        // The file is no program: its application failed, another one may do.
        const MeldungAntwort antwort = MeldungZeigen(
            QStringLiteral("Die Anwendung für die Datei '") + angezeigterName(nativ) +
                QStringLiteral("' konnte nicht gestartet werden. Möchten Sie die Datei mit einer "
                               "anderen Anwendung öffnen?"),
            QStringLiteral("Parvane - Öffnen"), MeldungSymbol::Frage, MeldungSchalter::JaNein,
            MeldungStandard::Erster, besitzer);
        // True only when the user says yes and the chooser then starts something.
        return antwort == MeldungAntwort::Ja && OeffnenMitWaehlen(nativ, besitzer);
    }
    // No application at all falls through to the question after the switch.
    case OeffnenErgebnis::KeineAnwendung:
        break;
    }
    const MeldungAntwort antwort = MeldungZeigen(
        QStringLiteral("Der Datei '") + angezeigterName(nativ) +
            QStringLiteral("' ist keine Anwendung zugeordnet. Möchten Sie eine Zuordnung "
                           "vornehmen?"),
        QStringLiteral("Parvane - Kein bekannter Dateityp"), MeldungSymbol::Frage,
        MeldungSchalter::JaNein, MeldungStandard::Erster, besitzer);
    // As at the failed start, true only when the user agrees and the chooser succeeds.
    return antwort == MeldungAntwort::Ja && OeffnenMitWaehlen(nativ, besitzer);
}

} // namespace

bool DateiBenutzen(const DateiNutzung& nutzung, QWidget* besitzer) {
    QString nativ;
    if (nutzung.imArchiv) {
        nativ = mitgliedEntpacken(nutzung, besitzer);
        if (nativ.isEmpty())
            return false;
    } else {
        const Ergebnis<QString> pfad = NativerPfad(nutzung.datei);
        // A path that cannot be made native is reported with its drive, so the message can name
        // it.
        if (!pfad.ok()) {
            FehlerMelden(pfad.fehler, PfadLaufwerk(nutzung.datei), besitzer);
            return false;
        }
        nativ = pfad.wert;
    }
    switch (nutzung.aktion) {
    case DateiAktion::Ansehen:
        return programmStarten(nativ, false, besitzer);
    case DateiAktion::Bearbeiten:
        return programmStarten(nativ, true, besitzer);
    case DateiAktion::Oeffnen:
        return oeffnen(nativ, nutzung.verb, besitzer);
    case DateiAktion::Drucken:
        return DateiDrucken(nativ, nutzung.druckSchrift, besitzer);
    case DateiAktion::Eigenschaften:
        break;
    }
    return false;
}
