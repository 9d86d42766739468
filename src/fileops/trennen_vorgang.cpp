/*
 * Prepares and runs the split or join job of the progress window. vorbereiten picks the branch by
 * the request's kind, stores it in m_trennen and fills either m_trennAuftrag or m_zusammenAuftrag
 * from the request. laufen, called afterwards, runs DateiTrennen or DateiZusammen on that order
 * and reports its message.
 */
#include "fileops/trennen_vorgang.h"

#include "common/textformate.h"
#include "fileops/operation_liste.h"
#include "fileops/operation_request.h"
#include "fileops/trennen_dialog.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "platform/pfade.h"

#include <QFileInfo>

bool TrennenVorgang::vorbereiten(VorgangFenster& fenster) {
    m_trennen = fenster.anfrage().art == VorgangArt::Trennen;
    return m_trennen ? trennenVorbereiten(fenster) : zusammenVorbereiten(fenster);
}

bool TrennenVorgang::trennenVorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    TrennAuftrag& t = m_trennAuftrag;
    // Reset, so nothing from an earlier preparation remains.
    t = {};
    t.quelle = VorgangNativ(a.source);
    t.name = LetzteKomponente(a.source);
    t.groesse = a.trennen.dateiGroesse;
    t.quelleLoeschen = a.trennen.quelleLoeschen;
    const qint64 kopf = TrennKopfBilden(1, t.name, a.trennen.dateiGroesse).roh.size();
    // A count above zero selects the plan by count, otherwise by the requested piece size, with
    // the same header size the dialog used.
    t.plan = a.trennen.anzahl > 0
                 ? TrennPlanNachAnzahl(a.trennen.dateiGroesse, kopf, a.trennen.anzahl)
                 : TrennPlanNachGroesse(a.trennen.dateiGroesse, kopf, a.trennen.groesse);
    // The target is the pieces' base name, or a folder that receives the file's name without
    // its last extension.
    const QString ziel = ZielEingabeBereinigen(a.target);
    // An empty target falls back to the source's folder.
    t.basis =
        VorgangNativ(ZielTextAufloesen(ziel.isEmpty() ? OrdnerTeil(a.source) : ziel, a.source));
    if (t.quelle.isEmpty() || t.basis.isEmpty())
        return false;
    if (QFileInfo(t.basis).isDir()) {
        QString basisName = t.name;
        const qsizetype punkt = basisName.lastIndexOf(u'.');
        // Requiring punkt above 0 keeps a name whose only dot comes first whole; "bericht.tar.gz"
        // becomes "bericht.tar".
        if (punkt > 0)
            basisName.truncate(punkt);
        t.basis = (t.basis.endsWith(u'/') ? t.basis : t.basis + u'/') + basisName;
    }
    // The window's first line shows the file name.
    fenster.zeileVorgeben(0, WortAnfaengeGross(t.name));
    return true;
}

bool TrennenVorgang::zusammenVorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    ZusammenAuftrag& z = m_zusammenAuftrag;
    z = {};
    if (a.operationFileList.isEmpty())
        return false;
    const std::optional<TrennKopf> kopf =
        TrennKopfLesen(TrennAnfangLesen(a.operationFileList.first().pfad));
    z.basis = VorgangNativ(a.source);
    z.ziel = VorgangNativ(a.target);
    if (!kopf || z.basis.isEmpty() || z.ziel.isEmpty())
        return false;
    z.kopf = *kopf;
    return true;
}

void TrennenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    DialogRueckfragen rueckfragen(fenster.fenster());
    const TrennErgebnis ergebnis = m_trennen
                                       ? DateiTrennen(m_trennAuftrag, fortschritt, rueckfragen)
                                       : DateiZusammen(m_zusammenAuftrag, fortschritt, rueckfragen);
    // An abort marks the request cancelled, yet any message the job left is still shown.
    if (ergebnis.abgebrochen)
        fenster.anfrage().cancelled = true;
    if (!ergebnis.meldung.isEmpty())
        VorgangMeldungenZeigen({ergebnis.meldung},
                               m_trennen ? QStringLiteral("Parvane - Trennen")
                                         : QStringLiteral("Parvane - Zusammenführen"),
                               fenster.fenster());
}
