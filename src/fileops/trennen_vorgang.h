#pragma once

#include "fileops/vorgang.h"
#include "jobs/datei_trennen.h"

// Splitting a file into pieces, or joining the pieces back (by the request's kind).
class TrennenVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;

private:
    bool trennenVorbereiten(VorgangFenster& fenster);
    bool zusammenVorbereiten(VorgangFenster& fenster);

    bool m_trennen = true;
    TrennAuftrag m_trennAuftrag;
    ZusammenAuftrag m_zusammenAuftrag;
};
