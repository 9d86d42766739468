// The progress window's registry jobs: copying and moving keys and values of a registry pane.

#include "fileops/fortschritt_anzeige.h"

#include "fileops/operation_request.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/meldung.h"
#include "registry/registry_pane.h"
#include "shell/haupt_form.h"

bool FortSchrittAnzeige::registryVorbereiten() {
    // The title follows the request kind and heads every refusal message of this preparation.
    const QString titel = m_anfrage.art == VorgangArt::RegistryUmbVer
                              ? QStringLiteral("Parvane - Umbenennen/Verschieben")
                              : QStringLiteral("Parvane - Kopieren");
    // ablehnen shows a warning over the main form and returns false, so each refusal is a single
    // return.
    const auto ablehnen = [&](const QString& text) {
        MeldungZeigen(text, titel, MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                      MeldungStandard::Erster, m_form);
        return false;
    };
    // Without a main form there is no pane to take the source from, so the job is refused
    // silently.
    if (!m_form)
        return false;
    const PaneState& p = m_form->pane(m_form->aktivesFenster());
    // Only a registry pane below the hive list can be a source; the list of hives itself is
    // refused.
    if (p.mode != ModusRegistry || p.registryHive == RegHiveListe)
        return ablehnen(QStringLiteral("Die Hauptschlüssel der Registry können nicht kopiert "
                                       "oder verschoben werden."));
    RegistryAuftrag auftrag;
    auftrag.quellHive = p.registryHive;
    auftrag.quellPfad = p.path;
    auftrag.verschieben = m_anfrage.art == VorgangArt::RegistryUmbVer;
    // The target text must parse into a hive and a path; otherwise the job is refused with the
    // text quoted.
    if (!RegistryZielLesen(m_anfrage.target, auftrag.zielHive, auftrag.zielPfad))
        return ablehnen(QStringLiteral("Das Ziel \"%1\" ist kein Schlüssel der Registry.")
                            .arg(m_anfrage.target));
    for (const OperationEintrag& e : std::as_const(m_anfrage.operationFileList))
        auftrag.eintraege.append(e.pfad);
    // An empty selection is refused silently, after the other checks.
    if (auftrag.eintraege.isEmpty())
        return false;
    // The job is stored only after every check passes, so a refused preparation leaves m_registry
    // unchanged.
    m_registry = auftrag;
    m_job = Job::Registry;
    return true;
}

void FortSchrittAnzeige::registryLaufen() {
    // Values already at the target are asked about over this window, as the file copy asks.
    DialogRueckfragen rueckfragen(this);
    // verschieben, set from the request kind, chooses between moving and copying. Both report
    // through this window and ask through rueckfragen.
    const RegistryErgebnis e = m_registry.verschieben
                                   ? RegistryUmbVer(m_registry, *this, rueckfragen)
                                   : RegistryKopieren(m_registry, *this, rueckfragen);
    if (e.ok)
        return;
    m_anfrage.cancelled = true;
    // The job's transaction has ended before anything is shown.
    if (!e.abgebrochen && !e.meldung.isEmpty())
        MeldungZeigen(e.meldung,
                      e.warnung ? QStringLiteral("Parvane - Kopieren")
                                : QStringLiteral("Parvane - Fehler"),
                      e.warnung ? MeldungSymbol::Ausruf : MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, this);
}
