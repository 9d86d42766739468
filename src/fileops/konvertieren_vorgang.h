#pragma once

#include "fileops/vorgang.h"

// Converting the listed pictures into BMP or JPEG files in the target folder.
class KonvertierenVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;
};
