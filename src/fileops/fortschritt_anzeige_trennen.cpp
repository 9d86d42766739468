/*
 * Prepares and runs splitting a file into pieces and joining such pieces back. trennenVorbereiten
 * fills m_trennen with the native source, its name and size, a piece plan, and the native base
 * name of the pieces. zusammenVorbereiten reads the header of the first listed piece into
 * m_zusammen. Each selects its job, and trennenLaufen, run later, hands the prepared state to
 * DateiTrennen or DateiZusammen and shows any message.
 */
#include "common/textformate.h"
#include "fileops/fortschritt_anzeige.h"
#include "fileops/operation_liste.h"
#include "fileops/operation_request.h"
#include "fileops/trennen_dialog.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "platform/pfade.h"

#include <QFileInfo>

namespace {

// Returns the native form of pfad, or an empty string when conversion fails; callers treat an
// empty result as a refusal.
QString Nativ(const QString& pfad) {
    const Ergebnis<QString> n = NativerPfad(pfad);
    return n.ok() ? n.wert : QString();
}

} // namespace

bool FortSchrittAnzeige::trennenVorbereiten() {
    const OperationRequest& a = m_anfrage;
    // Resetting first ensures no field from an earlier split survives.
    m_trennen = {};
    m_trennen.quelle = Nativ(a.source);
    m_trennen.name = LetzteKomponente(a.source);
    m_trennen.groesse = a.dateiGroesse;
    m_trennen.quelleLoeschen = a.quelleLoeschen;
    // The plan is given the byte size of a header built for piece 1 with this name and file size.
    const qint64 kopf = TrennKopfBilden(1, m_trennen.name, a.dateiGroesse).roh.size();
    // A positive trennAnzahl plans by the number of pieces; zero or less plans by trennGroesse.
    m_trennen.plan = a.trennAnzahl > 0 ? TrennPlanNachAnzahl(a.dateiGroesse, kopf, a.trennAnzahl)
                                       : TrennPlanNachGroesse(a.dateiGroesse, kopf, a.trennGroesse);
    // The target is the pieces' base name, or a folder that receives the file's name without
    // its last extension.
    const QString ziel = ZielEingabeBereinigen(a.target);
    // An empty target falls back to the source's own folder before it is resolved against the
    // source.
    m_trennen.basis =
        Nativ(ZielTextAufloesen(ziel.isEmpty() ? OrdnerTeil(a.source) : ziel, a.source));
    // If either the source or the base fails to convert, the split is refused.
    if (m_trennen.quelle.isEmpty() || m_trennen.basis.isEmpty())
        return false;
    if (QFileInfo(m_trennen.basis).isDir()) {
        QString basisName = m_trennen.name;
        const qsizetype punkt = basisName.lastIndexOf(u'.');
        // punkt > 0 keeps a name that starts with a dot whole: ".profil" stays as it is, while
        // "bericht.tar.gz" becomes "bericht.tar".
        if (punkt > 0)
            basisName.truncate(punkt);
        // A separator is added only if the folder path lacks a trailing '/'.
        m_trennen.basis =
            (m_trennen.basis.endsWith(u'/') ? m_trennen.basis : m_trennen.basis + u'/') + basisName;
    }
    zeileMerken(0, WortAnfaengeGross(m_trennen.name));
    m_job = Job::Trennen;
    return true;
}

bool FortSchrittAnzeige::zusammenVorbereiten() {
    const OperationRequest& a = m_anfrage;
    m_zusammen = {};
    if (a.operationFileList.isEmpty())
        return false;
    const std::optional<TrennKopf> kopf =
        TrennKopfLesen(TrennAnfangLesen(a.operationFileList.first().pfad));
    m_zusammen.basis = Nativ(a.source);
    m_zusammen.ziel = Nativ(a.target);
    if (!kopf || m_zusammen.basis.isEmpty() || m_zusammen.ziel.isEmpty())
        return false;
    m_zusammen.kopf = *kopf;
    m_job = Job::Zusammen;
    return true;
}

void FortSchrittAnzeige::trennenLaufen() {
    DialogRueckfragen rueckfragen(this);
    const bool trennen = m_job == Job::Trennen;
    // The same runner serves both jobs; m_job decides which prepared state is used and which title
    // the message gets.
    const TrennErgebnis ergebnis = trennen ? DateiTrennen(m_trennen, *this, rueckfragen)
                                           : DateiZusammen(m_zusammen, *this, rueckfragen);
    if (ergebnis.abgebrochen)
        m_anfrage.cancelled = true;
    if (!ergebnis.meldung.isEmpty())
        meldungenZeigen({ergebnis.meldung}, trennen ? QStringLiteral("Parvane - Trennen")
                                                    : QStringLiteral("Parvane - Zusammenführen"));
}
