#pragma once

#include "fileops/vorgang.h"
#include "registry/registry_kopieren.h"

// Copying and moving keys and values of a registry pane into another key.
class RegistryVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;

private:
    RegistryAuftrag m_auftrag;
};
