/*
 * Deletes members from an archive. In vorbereiten, LoeschenVorgang chooses the ZIP layer or an
 * external ARJ or LZH packer and refuses other formats with a message; laufen then calls
 * ZipMitgliederLoeschen or ExternMitgliederLoeschen with the request's own list. Both helpers can
 * also take an exact name list, set the request's cancelled flag on failure and show errors unless
 * the user cancelled. The ZIP path stores its running job in m_zipLauf so abbrechen can stop it.
 */
#include "fileops/loeschen_vorgang.h"

#include "archives/add_unzip.h"
#include "archives/add_zip.h"
#include "archives/archiv_eintrag.h"
#include "archives/archiv_entpacken.h"
#include "archives/archiv_leser.h"
#include "archives/mitglied_pfad.h"
#include "archives/packer_treiber.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/textformate.h"
#include "fileops/operation_request.h"
#include "oberflaeche/meldung.h"
#include "platform/fortschritt.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "shell/einstellungs_schluessel.h"

bool ExternLoeschbar(const QString& format) {
    // Only ARJ and LZH qualify, and only when PackerFinden returns a non-empty program path for
    // the format's setting.
    return (format == u"ARJ" || format == u"LZH") &&
           !PackerFinden(format, PackerEinstellung(format)).pfad.isEmpty();
}

bool LoeschenVorgang::vorbereiten(VorgangFenster& fenster) {
    OperationRequest& a = fenster.anfrage();
    if (a.operationFileList.isEmpty())
        return false;
    // The type name is the source's extension in capitals, used to find the packer and in the
    // message.
    a.archiveType = VorgangErweiterung(a.source).toUpper();
    // ZIP members go by their exact names.
    m_zip = ArchivTypVon(a.source) == ArchivTyp::Zip;
    // A ZIP archive needs no packer; any other format must pass ExternLoeschbar.
    if (m_zip || ExternLoeschbar(a.archiveType))
        return true;
    MeldungZeigen(QStringLiteral("Aus ") + a.archiveType +
                      QStringLiteral("-Archiven können keine Dateien gelöscht werden: das "
                                     "Packprogramm dafür ist nicht vorhanden."),
                  QStringLiteral("Parvane - Löschen"), MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                  MeldungStandard::Erster, fenster.fenster());
    return false;
}

void LoeschenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    // Passing m_zipLauf by reference lets abbrechen reach the running ZIP job; the external path
    // leaves no such handle, so abbrechen does nothing for it.
    if (m_zip)
        ZipMitgliederLoeschen(fenster, nullptr, m_zipLauf);
    else
        ExternMitgliederLoeschen(fenster, fortschritt, nullptr);
}

void LoeschenVorgang::abbrechen() {
    if (m_zipLauf)
        m_zipLauf->Abort(-1);
}

bool ZipMitgliederLoeschen(VorgangFenster& fenster, const QStringList* genau, AddZip*& lauf) {
    OperationRequest& a = fenster.anfrage();
    AddZip z;
    // Points at the local job only for the run; it is reset after Run returns, before z goes out
    // of scope.
    lauf = &z;
    fenster.zipText()->leeren();
    z.SetWindowHandle(fenster.zipText());
    z.SetFortschritt(&fenster.fortschritt());
    z.ArchiveName(a.source);
    z.IncludeHidden(-1);
    z.IncludeSystem(-1);
    // Exact names: a member called "a*.txt" must not take "ab.txt" with it.
    if (genau) {
        z.IncludeExact(*genau, Qt::CaseSensitive);
    } else {
        QStringList mitglieder;
        for (const OperationEintrag& e : a.operationFileList)
            mitglieder.append(e.pfad);
        // Without genau the names come from the request as listed, with IncludeExact's default
        // case rule.
        z.IncludeExact(mitglieder);
    }
    z.Delete(-1);
    const int code = z.Run();
    lauf = nullptr;
    return ZipLaufAuswerten(fenster, z, code, QStringLiteral("Fehler - Löschen"));
}

bool ZipLaufAuswerten(VorgangFenster& fenster, const AddZip& zip, int code, const QString& titel) {
    if (code == ZipOk)
        return true;
    // Any failure sets cancelled; a cancel is not shown. Otherwise the job's own messages are
    // shown, or the text for the code when the job gave none.
    fenster.anfrage().cancelled = true;
    if (code != ZipAbgebrochen)
        VorgangMeldungenZeigen(zip.Meldungen().isEmpty() ? QStringList{ZipFehlerText(code)}
                                                         : zip.Meldungen(),
                               titel, fenster.fenster());
    return false;
}

bool ExternMitgliederLoeschen(VorgangFenster& fenster, Fortschritt& fortschritt,
                              const QStringList* genau) {
    OperationRequest& a = fenster.anfrage();
    const QString titel = QStringLiteral("Fehler - Löschen");
    const auto archiv = NativerPfad(a.source);
    // A path that cannot be made native ends the delete before the packer runs.
    if (!archiv.ok()) {
        a.cancelled = true;
        VorgangMeldungenZeigen({archiv.text()}, titel, fenster.fenster());
        return false;
    }
    // The member list names every member exactly (a bare name would match in every folder, a
    // folder's mask would miss its subfolders): the archive is read and the selection applied.
    QStringList mitglieder;
    if (genau) {
        mitglieder = *genau;
    } else {
        ArchivTabelle tabelle;
        QString meldung;
        // Read with the progress so the user can cancel; a read error sets cancelled and is shown
        // unless that cancel caused it, with a message naming the archive when the reader gave
        // none.
        if (ArjLzhArchivLesen(a.source, tabelle, false, &fortschritt, &meldung) != 0) {
            a.cancelled = true;
            if (!fortschritt.abgebrochen())
                VorgangMeldungenZeigen({meldung.isEmpty()
                                            ? QStringLiteral("Das Archiv '") +
                                                  WortAnfaengeGross(NameTeil(a.source)) +
                                                  QStringLiteral("' kann nicht gelesen werden.")
                                            : meldung},
                                       titel, fenster.fenster());
            return false;
        }
        QStringList items;
        for (const OperationEintrag& e : a.operationFileList)
            items.append(e.pfad);
        // Each member that MitgliedGewaehlt accepts for the selected items is added with its full
        // stored path.
        for (const ArchiveEntry& m : tabelle)
            if (MitgliedGewaehlt(m.path, items, QString()))
                mitglieder.append(m.path);
    }
    // ARJ and LZH alike: the packer deletes on a copy that replaces the archive once checked.
    const PackErgebnis e = ExternLoeschen(a.archiveType, PackerEinstellung(a.archiveType),
                                          archiv.wert, mitglieder, fortschritt);
    // A packer failure sets cancelled and shows the packer's messages unless the run was
    // cancelled.
    if (e.ok())
        return true;
    a.cancelled = true;
    if (e.art != PackErgebnis::Art::Abgebrochen)
        VorgangMeldungenZeigen(e.meldungen, titel, fenster.fenster());
    return false;
}
