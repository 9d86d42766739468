/*
 * Merges a source folder into a target folder. The request is checked first, then both trees are
 * compared by AngleichenPlanen, and only the planned copies run through the batch engine. The
 * last-write tolerance comes from the target's file system and is passed both to the plan and to
 * NeuereBleibt. NeuereBleibt answers the engine's replace questions itself. Targets kept because
 * they were newer are gathered from the plan and from the decider into one result.
 */
#include "jobs/ordner_angleichen.h"

#include "jobs/angleichen_plan.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"

#include <sys/vfs.h>

namespace {

// File systems that keep last-write times to two seconds only.
constexpr long MsdosMagic = 0x4d44;

// When statfs fails, or the file system is of any other type, the tolerance is 0, so times must
// then match to the second.
qint64 Toleranz(const QString& ordner) {
    struct statfs fs {};
    if (statfs(NativBytes(ordner).constData(), &fs) == 0 && fs.f_type == MsdosMagic)
        return 2000;
    return 0;
}

FrageAntwort OhneAlle(FrageAntwort a) {
    return a == FrageAntwort::JaAlle ? FrageAntwort::Ja : a;
}

// The trailing "/" keeps sibling prefixes apart, so "/a/bc" does not count as inside "/a/b".
bool Innerhalb(const QString& innen, const QString& aussen) {
    return innen.startsWith(aussen.endsWith(u'/') ? aussen : aussen + u'/');
}

} // namespace

Neuer NeuererVon(qint64 quelleMs, qint64 quelleGroesse, qint64 zielMs, qint64 zielGroesse,
                 qint64 toleranzMs) {
    // Both times are cut to whole seconds first, so 10 999 ms and 10 000 ms count as equal. With a
    // tolerance of 2000, times of 14 s against 12 s differ by exactly 2000, which is no more than
    // the tolerance, so equal sizes give Gleich.
    const qint64 neu = quelleMs / 1000 * 1000;
    const qint64 alt = zielMs / 1000 * 1000;
    if (neu - alt > toleranzMs)
        return Neuer::Quelle;
    if (alt - neu > toleranzMs)
        return Neuer::Ziel;
    return quelleGroesse == zielGroesse ? Neuer::Gleich : Neuer::Unklar;
}

FrageAntwort NeuereBleibt::frage(const StapelFrage& frage) {
    if (frage.art != StapelFrage::Art::Ersetzen || !frage.zeitNeu.isValid() ||
        !frage.zeitVorhanden.isValid())
        return OhneAlle(m_inner.frage(frage));
    switch (NeuererVon(frage.zeitNeu.toMSecsSinceEpoch(), frage.groesseNeu,
                       frage.zeitVorhanden.toMSecsSinceEpoch(), frage.groesseVorhanden,
                       m_toleranzMs)) {
    case Neuer::Quelle:
        return FrageAntwort::Ja;
    case Neuer::Ziel:
        // Only targets kept for being newer are recorded. A Gleich pair is skipped without a
        // record.
        m_behalten.append(frage.zielPfad);
        return FrageAntwort::Nein;
    case Neuer::Gleich:
        return FrageAntwort::Nein;
    case Neuer::Unklar:
        break;
    }
    return OhneAlle(m_inner.frage(frage));
}

QString AngleichenVerweigert(const QString& quelle, const QString& ziel) {
    const QString q = NativKanonisch(quelle);
    const QString z = NativKanonisch(ziel);
    // An empty canonical path, or one that is not a folder, is reported as a missing folder, with
    // the path as the caller gave it.
    if (q.isEmpty() || !IstNativerOrdner(q))
        return QStringLiteral("Der Ordner '%1' existiert nicht.").arg(quelle);
    if (z.isEmpty() || !IstNativerOrdner(z))
        return QStringLiteral("Der Ordner '%1' existiert nicht.").arg(ziel);
    if (q == z)
        return QStringLiteral("Beide Seiten zeigen denselben Ordner.");
    if (Innerhalb(q, z) || Innerhalb(z, q))
        return QStringLiteral("Ein Ordner liegt im anderen: sie können nicht synchronisiert "
                              "werden.");
    return {};
}

AngleichenErgebnis OrdnerAngleichen(const QString& quelle, const QString& ziel,
                                    Fortschritt& fortschritt, StapelRueckfragen& rueckfragen,
                                    const std::function<QString(const QString&)>& anzeige) {
    AngleichenErgebnis ergebnis;
    ergebnis.meldung = AngleichenVerweigert(quelle, ziel);
    if (!ergebnis.meldung.isEmpty())
        return ergebnis;
    const qint64 toleranz = Toleranz(ziel);
    AngleichenPlan plan = AngleichenPlanen(quelle, ziel, toleranz, fortschritt);
    ergebnis.behalten = std::move(plan.behalten);
    ergebnis.stapel.abgebrochen = plan.abgebrochen;
    // When the plan was refused, cancelled or has nothing to copy, stapel keeps its defaults apart
    // from abgebrochen, and behalten holds only what the plan kept.
    if (plan.abgebrochen || plan.quellen.isEmpty())
        return ergebnis;
    StapelAuftrag auftrag;
    auftrag.art = StapelArt::Kopieren;
    auftrag.quellen = std::move(plan.quellen);
    auftrag.ziele = std::move(plan.ziele);
    auftrag.ziel = ziel;
    auftrag.anzeige = anzeige;
    // The engine asks again for what the plan handed over: the files may have changed since.
    NeuereBleibt entscheider(rueckfragen, toleranz);
    ergebnis.stapel = DateiStapelLaufen(auftrag, fortschritt, entscheider);
    ergebnis.behalten += entscheider.behalten();
    return ergebnis;
}
