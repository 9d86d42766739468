/*
 * Runs a pack operation in the progress window in two steps. vorbereiten derives the archive type
 * and the path handling from the request. It then either builds a "|"-separated ZIP include list
 * or hands the rest to ExternPackenVorgang. laufen then forwards to that object or drives an
 * AddZip run. m_pfade is filled before the external object is created from it. abbrechen reaches
 * the running AddZip through m_zipLauf, which is set only while Run is under way.
 */
#include "fileops/packen_vorgang.h"

#include "archives/add_zip.h"
#include "archives/packer_treiber.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "fileops/loeschen_vorgang.h"
#include "fileops/operation_request.h"
#include "fileops/verzeichnisse_lesen.h"
#include "oberflaeche/meldung.h"
#include "panes/archiv_tabelle.h"
#include "panes/befehls_fenster.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

bool PackenVorgang::vorbereiten(VorgangFenster& fenster) {
    OperationRequest& a = fenster.anfrage();
    BefehlsFenster* form = fenster.form();
    // Cleared first, so that an external job from an earlier run is not reused for a ZIP target.
    m_extern.reset();
    // Kinds other than Packen take their type from the target's extension: "zip" in any case gives
    // "ZIP", "x.b64" gives "B64". For Packen the type chosen in the dialog stays.
    if (a.art != VorgangArt::Packen)
        a.archiveType = VorgangErweiterung(a.target).compare(u"zip", Qt::CaseInsensitive) == 0
                            ? QStringLiteral("ZIP")
                            : VorgangErweiterung(a.target).toUpper();
    if (a.operationFileList.isEmpty())
        return false;

    // Paths relative to the active pane's folder when it lists a folder; names only otherwise.
    // The packer programs store the same paths.
    QString paneOrdner;
    bool paneListe = true;
    // Without a window, the base is the folder of the first item, with its ":" folder mark
    // stripped.
    if (form) {
        const PaneState& p = form->pane(form->aktivesFenster());
        paneListe = p.mode == ModusNormal || p.mode == ModusBaum;
        paneOrdner = p.path;
    } else {
        const QString erster = a.operationFileList.first().pfad;
        paneOrdner = OrdnerMitWurzel(erster.startsWith(u':') ? erster.mid(1) : erster);
    }
    // Those kinds always store paths, whatever the request held.
    if (a.art != VorgangArt::Packen)
        a.packen.pfadeSpeichern = true;
    // Example: an active pane in neither list nor tree mode gives pfadeSpeichern false and an
    // empty base, so only names are stored.
    m_pfade.pfadeSpeichern = paneListe && a.packen.pfadeSpeichern;
    m_pfade.basis = m_pfade.pfadeSpeichern ? paneOrdner : QString();
    fenster.zipZeilenVorgeben(a.target, OrdnerAnzeigeName(paneOrdner), m_pfade.pfadeSpeichern);
    // Every type but ZIP goes to the external packers, tar formats included.
    if (a.archiveType != u"ZIP") {
        m_extern = std::make_unique<ExternPackenVorgang>(m_pfade);
        return m_extern->vorbereiten(fenster);
    }

    m_kompression = PackKompression();

    // Files as they are; a folder as its files and each subfolder below it.
    QString specs;
    for (const OperationEintrag& e : a.operationFileList) {
        if (!e.pfad.startsWith(u':')) {
            specs += u'|' + e.pfad;
            continue;
        }
        QString ordner = e.pfad.mid(1);
        // Trailing backslashes are dropped, except on a three-character root such as "C:\", so a
        // folder ":C:\daten\" gives "C:\daten\*.*".
        while (ordner.size() > 3 && ordner.endsWith(u'\\'))
            ordner.chop(1);
        specs += u'|' + PfadMitBackslash(ordner) + QStringLiteral("*.*");
        if (a.packen.unterOrdner)
            VerzeichnisseLesen(ordner, specs, nullptr, false, a, &fenster.fortschritt());
        // Cancelling during the folder scan ends the job before anything is packed.
        if (a.cancelled)
            return false;
        // A folder left out would make a smaller archive without a word.
        if (a.readError) {
            // One unreadable folder stops the whole job.
            MeldungZeigen(QStringLiteral("Der Ordner '") + a.readErrorPath +
                              QStringLiteral("' kann nicht gelesen werden; es wurde nichts "
                                             "gepackt."),
                          QStringLiteral("Parvane - Komprimieren"), MeldungSymbol::Kritisch,
                          MeldungSchalter::Ok, MeldungStandard::Erster, fenster.fenster());
            return false;
        }
    }
    // Drops the leading "|" that the first entry added.
    m_specs = specs.mid(1);
    return true;
}

void PackenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    if (m_extern)
        return m_extern->laufen(fenster, fortschritt);
    OperationRequest& a = fenster.anfrage();
    AddZip z;
    // Points at the stack object only until Run returns, so a later abbrechen does nothing.
    m_zipLauf = &z;
    fenster.zipText()->leeren();
    z.SetWindowHandle(fenster.zipText());
    z.SetFortschritt(&fortschritt);
    z.ArchiveName(a.target);
    // Structure is stored only with pfadeSpeichern, and then relative to the pane's folder.
    z.SaveStructure(m_pfade.pfadeSpeichern ? 1 : 0);
    if (m_pfade.pfadeSpeichern)
        z.SaveRelativeTo(m_pfade.basis);
    z.SetCompressionLevel(m_kompression);
    z.SaveAttributes(39);
    z.IncludeHidden(1);
    z.IncludeSystem(1);
    z.IncludeReadOnly(1);
    z.IncludeArchive(1);
    z.Include(m_specs);
    z.Comment(a.packen.kommentar);
    z.BuildSFX(a.packen.sfx ? -1 : 0);
    if (!a.packen.volumenText.isEmpty()) {
        // The first and the later volumes get the same size.
        z.SpanSizes(VolumenBytes(a.packen.volumenText), VolumenBytes(a.packen.volumenText));
        z.Span(-1);
        z.SpanCreateImages(-1);
    }
    // For kinds that move files, AddZip removes the sources after packing them.
    if (VorgangVerschiebt(a.art))
        z.Move(-1);
    const int code = z.Run();
    m_zipLauf = nullptr;
    ZipLaufAuswerten(fenster, z, code, QStringLiteral("Fehler - Komprimieren"));
}

void PackenVorgang::abbrechen() {
    if (m_zipLauf)
        m_zipLauf->Abort(-1);
}
