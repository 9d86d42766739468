#pragma once

#include "fileops/vorgang.h"

// How packed members are named: relative to basis when pfadeSpeichern, else by name only.
struct PackPfade {
    bool pfadeSpeichern = false;
    QString basis;
};

// The compression level the settings ask for (0-3).
int PackKompression();

// Packing through a packer program (ACE, ARJ, JAR, LZH, RAR) or, for tarballs and 7z, through
// the archive layer itself: the preparation refuses what cannot run before anything is written,
// the run hands the request to the packer driver.
class ExternPackenVorgang : public Vorgang {
public:
    explicit ExternPackenVorgang(const PackPfade& pfade) : m_pfade(pfade) {}

    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;

private:
    PackPfade m_pfade;
    int m_kompression = 2;
};
