/*
 * Prepares and runs the attribute change job. attributeVorbereiten copies the request's entries
 * and attribute settings into m_attribute and selects Job::Attribute. attributeLaufen hands that
 * state to AttributeAendern, with the window as progress, and shows the messages it collected.
 */
#include "fileops/fortschritt_anzeige.h"
#include "fileops/operation_request.h"

bool FortSchrittAnzeige::attributeVorbereiten() {
    const OperationRequest& a = m_anfrage;
    m_attribute = {};
    for (const OperationEintrag& e : a.operationFileList)
        m_attribute.eintraege.append(e.pfad);
    // An empty selection refuses the job silently; m_attribute was reset first, so no entries from
    // an earlier run remain.
    if (m_attribute.eintraege.isEmpty())
        return false;
    AttributZustaendeUebernehmen(a.attributZustand, m_attribute);
    m_attribute.unterOrdner = a.attributUnterOrdner;
    m_attribute.ordnerAttribute = a.attributOrdner;
    m_attribute.geschrieben = a.neuGeschrieben;
    m_attribute.zugegriffen = a.neuZugegriffen;
    // filterAktiv records whether the special filter check filled m_attribute.filter.
    m_attribute.filterAktiv = FilterPruefen(QStringLiteral("SpezialFilter"), m_attribute.filter);
    zeileMerken(0, QStringLiteral("Attribute ändern von"));
    zeileMerken(1, QString());
    m_job = Job::Attribute;
    return true;
}

void FortSchrittAnzeige::attributeLaufen() {
    const AttributErgebnis ergebnis = AttributeAendern(m_attribute, *this);
    if (ergebnis.abgebrochen)
        m_anfrage.cancelled = true;
    meldungenZeigen(ergebnis.meldungen, QStringLiteral("Parvane - Attribute ändern"));
}
