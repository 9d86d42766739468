/*
 * Brings a target folder in line with a source folder by copying every top-level entry of the
 * source, hidden and system ones included, into the target through the shared file-batch runner.
 * AngleichenVerweigert first checks that both folders exist, differ and do not lie one inside the
 * other. OrdnerAngleichen then builds a copy job from the source listing. It wraps the caller's
 * question handler in NeuereBleibt, which settles replace questions by modification time within a
 * tolerance taken from the target's file system. Targets kept because they were newer come back in
 * the result next to the batch outcome.
 */
#include "fileops/ordner_angleichen.h"
#include "platform/native_namen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

namespace {

// File systems that keep last-write times to two seconds only.
constexpr long MsdosMagic = 0x4d44;

// Gives 2000 ms when statfs on the folder succeeds and reports the two-second file system type,
// otherwise 0. A failing statfs therefore leads to an exact comparison.
qint64 Toleranz(const QString& ordner) {
    struct statfs fs {};
    if (statfs(NativBytes(ordner).constData(), &fs) == 0 && fs.f_type == MsdosMagic)
        return 2000;
    return 0;
}

// Turns JaAlle into Ja, so this decider only ever hands its caller a per-file answer.
FrageAntwort OhneAlle(FrageAntwort a) {
    return a == FrageAntwort::JaAlle ? FrageAntwort::Ja : a;
}

// The added "/" keeps "/a/bc" from counting as inside "/a/b"; an aussen that already ends in "/",
// such as the root, is used as it is.
bool Innerhalb(const QString& innen, const QString& aussen) {
    return innen.startsWith(aussen.endsWith(u'/') ? aussen : aussen + u'/');
}

} // namespace

FrageAntwort NeuereBleibt::frage(const StapelFrage& frage) {
    // Questions other than replace, or ones that lack either time, go to the wrapped asker
    // unchanged.
    if (frage.art != StapelFrage::Art::Ersetzen || !frage.zeitNeu.isValid() ||
        !frage.zeitVorhanden.isValid())
        return OhneAlle(m_inner.frage(frage));
    // Compared by whole seconds: copies made by other tools often drop the fraction.
    const qint64 neu = frage.zeitNeu.toSecsSinceEpoch() * 1000;
    const qint64 alt = frage.zeitVorhanden.toSecsSinceEpoch() * 1000;
    // Example with a 2000 ms tolerance: new 10:00:03 against existing 10:00:00 gives 3000 > 2000,
    // so the file is replaced. New 10:00:01 falls within the tolerance and goes on to the size
    // check.
    if (neu - alt > m_toleranzMs)
        return FrageAntwort::Ja;
    if (alt - neu > m_toleranzMs) {
        // Recorded so that the caller can report files that were left alone because the target
        // copy is newer.
        m_behalten.append(frage.zielPfad);
        return FrageAntwort::Nein;
    }
    // Times within the tolerance and equal sizes are taken as the same file: it is not replaced
    // and not recorded. A size difference is left to the user.
    if (frage.groesseNeu == frage.groesseVorhanden)
        return FrageAntwort::Nein;
    return OhneAlle(m_inner.frage(frage));
}

// Gives an empty string when syncing is allowed, else the German reason. canonicalFilePath is
// empty for paths that do not exist and resolves links, so two links to one folder count as the
// same folder. The message still shows the path as the user gave it.
QString AngleichenVerweigert(const QString& quelle, const QString& ziel) {
    const QString q = QFileInfo(quelle).canonicalFilePath();
    const QString z = QFileInfo(ziel).canonicalFilePath();
    if (q.isEmpty() || !QFileInfo(q).isDir())
        return QStringLiteral("Der Ordner '%1' existiert nicht.").arg(quelle);
    if (z.isEmpty() || !QFileInfo(z).isDir())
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
    StapelAuftrag auftrag;
    auftrag.art = StapelArt::Kopieren;
    auftrag.ziel = ziel;
    auftrag.anzeige = anzeige;
    const QDir ordner(quelle);
    const QStringList namen = ordner.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : namen)
        auftrag.quellen.append(ordner.filePath(name));
    // An empty source folder runs nothing and returns with an empty meldung.
    if (auftrag.quellen.isEmpty())
        return ergebnis;
    // The tolerance comes from the target, where the existing files and their stored times live.
    NeuereBleibt entscheider(rueckfragen, Toleranz(ziel));
    ergebnis.stapel = DateiStapelLaufen(auftrag, fortschritt, entscheider);
    ergebnis.behalten = entscheider.behalten();
    return ergebnis;
}
