/*
 * Prepares and runs the folder synchronisation job of the progress window. angleichenVorbereiten
 * turns the request's source and target into native paths, stores them, fills the window's two
 * text lines and selects Job::Angleichen. angleichenLaufen runs later through ausfuehren: it hands
 * both paths to OrdnerAngleichen, with the window as progress and a dialog for questions. It then
 * shows the errors and lists the target files that were kept because they are newer.
 */
#include "common/textformate.h"
#include "fileops/fortschritt_anzeige.h"
#include "fileops/operation_request.h"
#include "jobs/ordner_angleichen.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/meldung.h"
#include "platform/pfade.h"

bool FortSchrittAnzeige::angleichenVorbereiten() {
    const Ergebnis<QString> quelle = NativerPfad(m_anfrage.source);
    const Ergebnis<QString> ziel = NativerPfad(m_anfrage.target);
    // If either path fails to convert, the job is refused without a message.
    if (!quelle.ok() || !ziel.ok())
        return false;
    m_angleichenQuelle = quelle.wert;
    m_angleichenZiel = ziel.wert;
    zeileMerken(0,
                QStringLiteral("Synchronisiere '") + WortAnfaengeGross(m_anfrage.source) + u'\'');
    zeileMerken(1, QStringLiteral("nach '") + WortAnfaengeGross(m_anfrage.target) + u'\'');
    m_job = Job::Angleichen;
    return true;
}

void FortSchrittAnzeige::angleichenLaufen() {
    DialogRueckfragen rueckfragen(this);
    // Paths the sync reports back are turned into Windows form by the lambda, which returns
    // WindowsPfad's wert without checking ok().
    const AngleichenErgebnis e =
        OrdnerAngleichen(m_angleichenQuelle, m_angleichenZiel, *this, rueckfragen,
                         [](const QString& nativ) { return WindowsPfad(nativ).wert; });
    if (e.stapel.abgebrochen)
        m_anfrage.cancelled = true;
    const QString titel = QStringLiteral("Parvane - Synchronisieren");
    // A nonempty meldung ends the job as cancelled and is shown instead of the per-file error
    // list.
    if (!e.meldung.isEmpty()) {
        m_anfrage.cancelled = true;
        meldungenZeigen({e.meldung}, titel);
        return;
    }
    QStringList meldungen;
    for (const StapelFehler& f : e.stapel.fehler)
        meldungen.append(f.text);
    meldungenZeigen(meldungen, titel);
    // Newer files the other side kept are no failure, but the user learns which they were.
    if (!e.behalten.isEmpty()) {
        QStringList namen;
        // At most 20 names are listed: with 23 kept files the box shows 20 names and "... und 3
        // weitere.".
        for (const QString& b : e.behalten.mid(0, 20))
            namen.append(WindowsPfad(b).wert);
        if (e.behalten.size() > 20)
            namen.append(QStringLiteral("... und %1 weitere.").arg(e.behalten.size() - 20));
        MeldungZeigen(QStringLiteral("Diese Dateien im Ziel sind neuer und wurden nicht "
                                     "ersetzt:\n") +
                          namen.join(u'\n'),
                      titel, MeldungSymbol::Information, MeldungSchalter::Ok,
                      MeldungStandard::Erster, this);
    }
}
