#pragma once

#include "fileops/vorgang.h"

class AddZip;

// Unpacking members of an archive (the listed ones, or all), and for a move deleting from the
// archive what was unpacked completely.
class EntpackenVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;
    void abbrechen() override;

private:
    bool entpacken(VorgangFenster& fenster, Fortschritt& fortschritt);

    bool m_verschieben = false;
    // The members the extraction wrote completely (shown form).
    QStringList m_entpackt;
    // The ZIP job deleting after a move, while it runs.
    AddZip* m_zipLauf = nullptr;
};
