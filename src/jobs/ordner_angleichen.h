#pragma once

#include "platform/datei_stapel.h"

#include <QString>
#include <QStringList>

// Bringing one folder into step with another: job code without widgets, on native paths.
//
// Every entry of the source folder (names beginning with "." included, links copied as links) is
// merged into the target folder through the batch file engine, so the target ends with the union
// of both; nothing is ever deleted and the source folder itself is not nested in the target.
// Where a file exists on both sides, NeuereBleibt decides instead of the user: a newer file is
// never replaced by an older one.

// Which of two files with the same name is newer, by their last-write times in whole seconds
// (copies made by other tools often drop the fraction), within toleranzMs where a file system
// keeps only even seconds: Quelle, Ziel, Gleich (the same second and size: nothing to do), or
// Unklar (the same second, another size: only the user can tell).
enum class Neuer { Quelle, Ziel, Gleich, Unklar };
Neuer NeuererVon(qint64 quelleMs, qint64 quelleGroesse, qint64 zielMs, qint64 zielGroesse,
                 qint64 toleranzMs);

// Decides the engine's "replace?" questions by the two files' last-write times:
// - the source is newer: replaced;
// - the target is newer: kept, and listed in behalten();
// - same size and the same second (within two seconds where a file system keeps only even
//   seconds): left untouched;
// - the same second but another size: the question goes to the user (to inner). "Ja, alle" is
//   taken as "Ja" for this one file: passed on, it would stop the engine from asking and so
//   let it replace newer files later.
// Failures and other questions go to inner unchanged (with "Ja, alle" again taken as "Ja").
class NeuereBleibt : public StapelRueckfragen {
public:
    NeuereBleibt(StapelRueckfragen& inner, qint64 toleranzMs = 0)
        : m_inner(inner), m_toleranzMs(toleranzMs) {}

    FrageAntwort frage(const StapelFrage& frage) override;
    FehlerAntwort fehler(const StapelFehler& fehler) override { return m_inner.fehler(fehler); }

    // Targets kept because they were newer (native paths).
    const QStringList& behalten() const { return m_behalten; }

private:
    StapelRueckfragen& m_inner;
    qint64 m_toleranzMs;
    QStringList m_behalten;
};

struct AngleichenErgebnis {
    StapelErgebnis stapel;
    QStringList behalten; // newer targets left as they were
    QString meldung;      // refused or failed before copying: why
};

// Why the two folders cannot be synchronised ("" when they can): the same folder, or one inside
// the other (compared as real paths, links resolved, with case), or a folder that is missing.
QString AngleichenVerweigert(const QString& quelle, const QString& ziel);

// Merges quelle's entries into ziel. Both trees are compared first (AngleichenPlanen); only what
// is missing or to be replaced goes through the engine.
AngleichenErgebnis OrdnerAngleichen(const QString& quelle, const QString& ziel,
                                    Fortschritt& fortschritt, StapelRueckfragen& rueckfragen,
                                    const std::function<QString(const QString&)>& anzeige = {});
