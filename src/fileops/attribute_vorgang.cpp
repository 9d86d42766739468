/*
 * Runs the attribute dialog's job in the progress window: vorbereiten builds an AttributAuftrag
 * from the request's choices and its listed paths, and laufen applies it and shows what it
 * reported.
 */
#include "fileops/attribute_vorgang.h"

#include "fileops/operation_request.h"

bool AttributeVorgang::vorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    // The dialog's choices; the items and the filter are added here.
    m_auftrag = a.attribute;
    // Cleared first, so the job holds only the paths of this request's file list, whatever the
    // copied choices carried.
    m_auftrag.eintraege.clear();
    for (const OperationEintrag& e : a.operationFileList)
        m_auftrag.eintraege.append(e.pfad);
    if (m_auftrag.eintraege.isEmpty())
        return false;
    m_auftrag.filterAktiv = FilterPruefen(QStringLiteral("SpezialFilter"), m_auftrag.filter);
    fenster.zeileVorgeben(0, QStringLiteral("Attribute ändern von"));
    fenster.zeileVorgeben(1, QString());
    return true;
}

void AttributeVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    const AttributErgebnis ergebnis = AttributeAendern(m_auftrag, fortschritt);
    // A cancel inside the change marks the whole request cancelled; the messages are shown in
    // either case.
    if (ergebnis.abgebrochen)
        fenster.anfrage().cancelled = true;
    VorgangMeldungenZeigen(ergebnis.meldungen, QStringLiteral("Parvane - Attribute ändern"),
                           fenster.fenster());
}
