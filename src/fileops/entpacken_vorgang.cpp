/*
 * The unpacking job the progress window runs. vorbereiten() checks the request and settles its
 * options before anything is written; laufen() unpacks and, for a move, deletes from the archive
 * what was unpacked. entpacken() builds an EntpackAuftrag from the request and calls
 * ArchivEntpacken: ZIP with the window's text sink, other types with the full progress. The
 * members written completely are kept in m_entpackt between the two steps. A failing extraction
 * marks the request cancelled, so the delete step is skipped.
 */
#include "fileops/entpacken_vorgang.h"

#include "archives/add_zip.h"
#include "archives/archiv_eintrag.h"
#include "archives/archiv_entpacken.h"
#include "archives/zip_zeile.h"
#include "common/textformate.h"
#include "fileops/loeschen_vorgang.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "panes/archiv_tabelle.h"
#include "panes/befehls_fenster.h"
#include "platform/fortschritt.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

#include <QDir>

namespace {

// The title of an extraction's messages by what went wrong.
QString EntpackTitel(int code) {
    // Any code not listed gets the generic unpacking title.
    switch (code) {
    case ZipDatentraegerVoll:
        return QStringLiteral("Fehler - Datenträger voll");
    case ZipFormatFehler:
    case ZipSchwererFehler:
    case ZipUnerwartetesEnde:
        return QStringLiteral("Fehler - Archivfehler");
    case ZipNichtUnterstuetzt:
        return QStringLiteral("Fehler - Nicht unterstützt");
    default:
        return QStringLiteral("Fehler - Dekomprimieren");
    }
}

} // namespace

bool EntpackenVorgang::vorbereiten(VorgangFenster& fenster) {
    OperationRequest& a = fenster.anfrage();
    BefehlsFenster* form = fenster.form();
    // A missing source is refused before anything is written.
    if (!VorgangIstDatei(a.source)) {
        MeldungZeigen(QStringLiteral("Die Datei '") + TitelText(a.source) +
                          QStringLiteral("' wurde nicht gefunden."),
                      QStringLiteral("Parvane - Dekomprimieren"), MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, fenster.fenster());
        return false;
    }
    // The type is taken from the source's extension in capitals, replacing what the caller set.
    a.archiveType = VorgangErweiterung(a.source).toUpper();
    // Members taken from the archive pane count their folders from the folder it shows.
    if (a.entpacken.innererOrdner.isEmpty() && a.origin == OperationHerkunft::Pane && form) {
        const PaneState& pane = form->pane(form->aktivesFenster());
        if (pane.inArchive && pane.archivePath == a.source)
            a.entpacken.innererOrdner = form->offenesArchiv().innererOrdner;
    }
    // Unpacking all uses the mask "*.*"; every other kind unpacks listed members only and is
    // refused with an empty list.
    if (a.art == VorgangArt::AlleEntpacken) {
        a.entpacken.includeMaske = QStringLiteral("*.*");
    } else {
        a.entpacken.includeMaske.clear();
        if (a.operationFileList.isEmpty())
            return false;
    }
    // A plain Entpacken always restores folders.
    if (a.art == VorgangArt::Entpacken)
        a.entpacken.ordnerWiederherstellen = true;
    // m_verschieben decides in laufen() whether the unpacked members are deleted afterwards.
    m_verschieben = a.art == VorgangArt::EntpackenUmbVer;
    if (m_verschieben) {
        if (form) {
            const int andere = form->aktivesFenster() == 1 ? 2 : 1;
            // For a move, folders are restored only when the other pane is in normal mode; without
            // a form the request's setting stays.
            a.entpacken.ordnerWiederherstellen = form->pane(andere).mode == ModusNormal;
        }
        // A move must be able to delete what it unpacked: refused before anything is written.
        if (ArchivTypVon(a.source) != ArchivTyp::Zip && !ExternLoeschbar(a.archiveType)) {
            MeldungZeigen(QStringLiteral("Aus ") + a.archiveType +
                              QStringLiteral("-Archiven können keine Dateien gelöscht werden. "
                                             "Verwenden Sie \"Kopieren\", um sie zu entpacken."),
                          QStringLiteral("Parvane - Verschieben"), MeldungSymbol::Ausruf,
                          MeldungSchalter::Ok, MeldungStandard::Erster, fenster.fenster());
            return false;
        }
    }
    // Gives the progress lines the archive and the target's display name; false keeps packed
    // members' folders out, which unpacking does not use.
    fenster.zipZeilenVorgeben(a.source, OrdnerAnzeigeName(a.target), false);
    return true;
}

void EntpackenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    const OperationRequest& a = fenster.anfrage();
    // Nothing is deleted when the extraction failed, the job is no move, the request was cancelled
    // or nothing was unpacked.
    if (!entpacken(fenster, fortschritt) || !m_verschieben || a.cancelled || m_entpackt.isEmpty())
        return;
    // Only what was unpacked completely and checked leaves the archive: a member that stayed
    // out (a file not to be replaced, a refused path) stays in it.
    if (ArchivTypVon(a.source) == ArchivTyp::Zip)
        ZipMitgliederLoeschen(fenster, &m_entpackt, m_zipLauf);
    else
        ExternMitgliederLoeschen(fenster, fortschritt, &m_entpackt);
}

void EntpackenVorgang::abbrechen() {
    if (m_zipLauf)
        m_zipLauf->Abort(-1);
}

bool EntpackenVorgang::entpacken(VorgangFenster& fenster, Fortschritt& fortschritt) {
    OperationRequest& a = fenster.anfrage();
    const bool zip = ArchivTypVon(a.source) == ArchivTyp::Zip;
    // A target that is not there yet is made with every folder above it.
    if (const auto ziel = NativerPfad(a.target); ziel.ok() && !QDir(ziel.wert).exists())
        QDir().mkpath(ziel.wert);

    EntpackAuftrag auftrag;
    auftrag.archiv = a.source;
    auftrag.ziel = a.target;
    for (const OperationEintrag& e : a.operationFileList)
        auftrag.items.append(e.pfad);
    auftrag.maske = a.entpacken.includeMaske;
    auftrag.innererOrdner = a.entpacken.innererOrdner;
    // ZIP follows the checkbox: restore gives the whole stored path, otherwise all files land flat
    // in the target.
    if (zip)
        auftrag.struktur = a.entpacken.ordnerWiederherstellen ? EntpackStruktur::GanzerPfad
                                                              : EntpackStruktur::Flach;
    else
        // The other types keep the stored folders in any case; restoring folders counts them
        // from the folder the pane showed.
        auftrag.struktur =
            a.entpacken.ordnerWiederherstellen && !a.entpacken.innererOrdner.isEmpty()
                ? EntpackStruktur::AbInneremOrdner
                : EntpackStruktur::GanzerPfad;
    // Each existing file asks: Yes overwrites, No skips that file, Cancel skips it and also
    // cancels the window.
    auftrag.ueberschreiben = Ueberschreiben::Fragen;
    // fenster is captured by reference; the callback is used only during ArchivEntpacken below.
    auftrag.frage = [&fenster](const QString& nativ) {
        const auto antwort = MeldungZeigen(
            QStringLiteral("Die Datei '") + nativ.section(u'/', -1) +
                QStringLiteral("' existiert bereits. Soll diese Datei überschrieben werden."),
            QStringLiteral("Parvane - Überschreiben"), MeldungSymbol::Frage,
            MeldungSchalter::JaNeinAbbrechen, MeldungStandard::Erster, fenster.fenster());
        if (antwort == MeldungAntwort::Abbrechen)
            fenster.abbrechen();
        return antwort == MeldungAntwort::Ja;
    };

    EntpackErgebnis ergebnis;
    if (zip) {
        // The ZIP path gets the progress wrapped in NurAbbruch and reports members through
        // zipText(), whose change signal feeds the progress window's lines.
        NurAbbruch nurAbbruch(fortschritt);
        ergebnis = ArchivEntpacken(auftrag, nurAbbruch, fenster.zipText());
    } else {
        ergebnis = ArchivEntpacken(auftrag, fortschritt);
    }
    // Kept even on failure; laufen() uses it only after a successful extraction.
    m_entpackt = ergebnis.entpackt;
    // Any result but ZipOk marks the request cancelled, so the progress window closes rejected.
    if (ergebnis.code != ZipOk)
        a.cancelled = true;
    // A user's cancel shows no messages; every other result, ZipOk included, passes its messages
    // on.
    if (ergebnis.code != ZipAbgebrochen)
        VorgangMeldungenZeigen(ergebnis.meldungen, EntpackTitel(ergebnis.code), fenster.fenster());
    return ergebnis.code == ZipOk;
}
