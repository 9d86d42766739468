/*
 * Prepares and runs the copying or moving of registry keys and values from the active pane into
 * another key. vorbereiten checks the pane and the target, builds a RegistryAuftrag from the
 * request and keeps it in m_auftrag. laufen, called afterwards by the progress window, hands that
 * order to the copy or the move job and reports any failure.
 */
#include "fileops/registry_vorgang.h"

#include "fileops/operation_request.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/meldung.h"
#include "panes/befehls_fenster.h"
#include "registry/registry_pane.h"

bool RegistryVorgang::vorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    BefehlsFenster* form = fenster.form();
    const QString titel = a.art == VorgangArt::RegistryUmbVer
                              ? QStringLiteral("Parvane - Umbenennen/Verschieben")
                              : QStringLiteral("Parvane - Kopieren");
    // Shows the refusal under the operation's title and yields false, so each check can return the
    // call's result directly.
    const auto ablehnen = [&](const QString& text) {
        MeldungZeigen(text, titel, MeldungSymbol::Ausruf, MeldungSchalter::Ok,
                      MeldungStandard::Erster, form ? form->hauptFenster() : nullptr);
        return false;
    };
    // Without a command window there is nothing to check, so preparation fails with no message.
    if (!form)
        return false;
    const PaneState& p = form->pane(form->aktivesFenster());
    // Only keys inside a hive can be sources; the pane that lists the hives themselves is refused.
    if (p.mode != ModusRegistry || p.registryHive == RegHiveListe)
        return ablehnen(QStringLiteral("Die Hauptschlüssel der Registry können nicht kopiert "
                                       "oder verschoben werden."));
    RegistryAuftrag auftrag;
    auftrag.quellHive = p.registryHive;
    auftrag.quellPfad = p.path;
    auftrag.verschieben = a.art == VorgangArt::RegistryUmbVer;
    // The target text must name a registry key; its hive and path go straight into the order.
    if (!RegistryZielLesen(a.target, auftrag.zielHive, auftrag.zielPfad))
        return ablehnen(
            QStringLiteral("Das Ziel \"%1\" ist kein Schlüssel der Registry.").arg(a.target));
    for (const OperationEintrag& e : std::as_const(a.operationFileList))
        auftrag.eintraege.append(e.pfad);
    // An empty selection ends the preparation without a message.
    if (auftrag.eintraege.isEmpty())
        return false;
    // The order is stored only once every check has passed.
    m_auftrag = auftrag;
    return true;
}

void RegistryVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    // Values already at the target are asked about over the window, as the file copy asks.
    DialogRueckfragen rueckfragen(fenster.fenster());
    const RegistryErgebnis e = m_auftrag.verschieben
                                   ? RegistryUmbVer(m_auftrag, fortschritt, rueckfragen)
                                   : RegistryKopieren(m_auftrag, fortschritt, rueckfragen);
    if (e.ok)
        return;
    // Any failure, a user abort included, marks the request cancelled. A warning gets the copy
    // title and the exclamation icon, an error the critical one.
    fenster.anfrage().cancelled = true;
    // The job's transaction has ended before anything is shown.
    if (!e.abgebrochen && !e.meldung.isEmpty())
        MeldungZeigen(e.meldung,
                      e.warnung ? QStringLiteral("Parvane - Kopieren")
                                : QStringLiteral("Parvane - Fehler"),
                      e.warnung ? MeldungSymbol::Ausruf : MeldungSymbol::Kritisch,
                      MeldungSchalter::Ok, MeldungStandard::Erster, fenster.fenster());
}
