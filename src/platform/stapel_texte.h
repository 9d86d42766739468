#pragma once

// The German texts of the batch file engine: progress lines, error texts and questions. Paths
// appear in the form the caller displays them.

#include "platform/datei_stapel.h"
#include "platform/stapel_pfade.h"

#include <QString>

#include <functional>
#include <sys/stat.h>

class StapelTexte {
public:
    StapelTexte(StapelArt art, bool papierkorb, std::function<QString(const QString&)> anzeige);

    static QString titel(StapelArt art);
    QString fehlerTitel() const;

    // Progress lines.
    QString ermitteln() const;
    QString zeileTun(const Pfad& name) const;
    QString vonNach(const Pfad& vonOrdner, const Pfad& nachOrdner) const;

    // Failures (without the error description, which the engine adds).
    QString nichtLesbar(const Pfad& pfad) const;
    QString ordnerNichtLesbar(const Pfad& pfad) const;
    QString ordnerNichtAnlegbar(const Pfad& pfad) const;
    QString nichtKopierbar(const Pfad& quelle, const Pfad& ziel) const;
    QString nichtVerschiebbar(const Pfad& quelle, const Pfad& ziel) const;
    QString nichtLoeschbar(const Pfad& pfad) const;
    QString nichtSicherGeschrieben(const Pfad& ordner) const;

    // Refusals (complete texts).
    QString keinZiel() const;
    QString zielIstDatei(const Pfad& ziel) const;
    QString nichtKopierbar(const Pfad& quelle) const;
    QString identisch(const Pfad& quelle) const;
    QString inSichSelbst(const Pfad& quelle) const;
    QString geraetedatei(const Pfad& quelle) const;
    QString ordnerImWeg(const Pfad& quelle, const Pfad& ziel) const;
    QString dateiImWeg(const Pfad& quelle, const Pfad& ziel) const;

    // Questions.
    StapelFrage ersetzenFrage(const Pfad& quelle, const struct stat& st, const Pfad& ziel,
                              const struct stat& zst) const;
    StapelFrage schreibgeschuetztFrage(const Pfad& pfad, const struct stat& st) const;
    StapelFrage endgueltigFrage(const Pfad& pfad, const struct stat& st) const;

    // "1.234.567" and "24.12.2023 18:30" (local time), as the questions show them.
    static QString groesseText(qint64 bytes);
    static QString zeitText(const QDateTime& zeit);

private:
    QString zeige(const Pfad& pfad) const;
    QString verb() const; // "kopiert", "verschoben"

    StapelArt m_art;
    bool m_papierkorb;
    std::function<QString(const QString&)> m_anzeige;
};
