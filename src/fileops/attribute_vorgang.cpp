#include "fileops/attribute_vorgang.h"

#include "fileops/operation_request.h"

bool AttributeVorgang::vorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    m_auftrag = {};
    for (const OperationEintrag& e : a.operationFileList)
        m_auftrag.eintraege.append(e.pfad);
    if (m_auftrag.eintraege.isEmpty())
        return false;
    AttributZustaendeUebernehmen(a.attributZustand, m_auftrag);
    m_auftrag.unterOrdner = a.attributUnterOrdner;
    m_auftrag.ordnerAttribute = a.attributOrdner;
    m_auftrag.geschrieben = a.neuGeschrieben;
    m_auftrag.zugegriffen = a.neuZugegriffen;
    m_auftrag.filterAktiv = FilterPruefen(QStringLiteral("SpezialFilter"), m_auftrag.filter);
    fenster.zeileVorgeben(0, QStringLiteral("Attribute ändern von"));
    fenster.zeileVorgeben(1, QString());
    return true;
}

void AttributeVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    const AttributErgebnis ergebnis = AttributeAendern(m_auftrag, fortschritt);
    if (ergebnis.abgebrochen)
        fenster.anfrage().cancelled = true;
    VorgangMeldungenZeigen(ergebnis.meldungen, QStringLiteral("Parvane - Attribute ändern"),
                           fenster.fenster());
}
