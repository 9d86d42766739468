#pragma once

#include "fileops/extern_packen_vorgang.h"
#include "fileops/vorgang.h"

class AddZip;

// Packing the listed items into the target archive: ZIP through the ZIP layer, the other formats
// through ExternPackenVorgang. Member paths are relative to the active pane's folder when it
// lists a folder and paths are to be stored; names only otherwise.
class PackenVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;
    void abbrechen() override;

private:
    // Set when the format is not ZIP.
    std::unique_ptr<ExternPackenVorgang> m_extern;
    PackPfade m_pfade;
    int m_kompression = 2;
    // The ZIP layer's item list ("|"-separated: files, and "folder\*.*" per folder).
    QString m_specs;
    AddZip* m_zipLauf = nullptr;
};
