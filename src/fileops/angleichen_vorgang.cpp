/*
 * Runs the Angleichen operation in the progress window. vorbereiten turns the request's source and
 * target into native paths and writes the two header lines. laufen hands those paths to
 * OrdnerAngleichen with dialog-based questions. It then marks the request cancelled on a stop or a
 * general failure, and reports per-file errors and kept newer files in message boxes.
 */
#include "fileops/angleichen_vorgang.h"

#include "common/textformate.h"
#include "fileops/operation_request.h"
#include "jobs/ordner_angleichen.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/meldung.h"
#include "platform/pfade.h"

bool AngleichenVorgang::vorbereiten(VorgangFenster& fenster) {
    const OperationRequest& a = fenster.anfrage();
    const Ergebnis<QString> quelle = NativerPfad(a.source);
    const Ergebnis<QString> ziel = NativerPfad(a.target);
    // If either path fails to convert, vorbereiten returns false and leaves the members unchanged.
    if (!quelle.ok() || !ziel.ok())
        return false;
    m_quelle = quelle.wert;
    m_ziel = ziel.wert;
    fenster.zeileVorgeben(0,
                          QStringLiteral("Synchronisiere '") + WortAnfaengeGross(a.source) + u'\'');
    fenster.zeileVorgeben(1, QStringLiteral("nach '") + WortAnfaengeGross(a.target) + u'\'');
    return true;
}

void AngleichenVorgang::laufen(VorgangFenster& fenster, Fortschritt& fortschritt) {
    OperationRequest& a = fenster.anfrage();
    DialogRueckfragen rueckfragen(fenster.fenster());
    const AngleichenErgebnis e =
        OrdnerAngleichen(m_quelle, m_ziel, fortschritt, rueckfragen,
                         [](const QString& nativ) { return WindowsPfad(nativ).wert; });
    if (e.stapel.abgebrochen)
        a.cancelled = true;
    const QString titel = QStringLiteral("Parvane - Synchronisieren");
    // A general message is shown alone and also counts as a cancel, so per-file errors and kept
    // files are not reported.
    if (!e.meldung.isEmpty()) {
        a.cancelled = true;
        VorgangMeldungenZeigen({e.meldung}, titel, fenster.fenster());
        return;
    }
    QStringList meldungen;
    for (const StapelFehler& f : e.stapel.fehler)
        meldungen.append(f.text);
    VorgangMeldungenZeigen(meldungen, titel, fenster.fenster());
    // Newer files the other side kept are no failure, but the user learns which they were.
    if (!e.behalten.isEmpty()) {
        QStringList namen;
        // At most twenty names are listed: with 23 kept files the box lists 20 and ends with "...
        // und 3 weitere."
        for (const QString& b : e.behalten.mid(0, 20))
            namen.append(WindowsPfad(b).wert);
        if (e.behalten.size() > 20)
            namen.append(QStringLiteral("... und %1 weitere.").arg(e.behalten.size() - 20));
        MeldungZeigen(QStringLiteral("Diese Dateien im Ziel sind neuer und wurden nicht "
                                     "ersetzt:\n") +
                          namen.join(u'\n'),
                      titel, MeldungSymbol::Information, MeldungSchalter::Ok,
                      MeldungStandard::Erster, fenster.fenster());
    }
}
