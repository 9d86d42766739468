#pragma once

#include "fileops/attribute_aendern.h"
#include "fileops/vorgang.h"

// Changing the attributes and times of the listed items (the attribute dialog's job).
class AttributeVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;

private:
    AttributAuftrag m_auftrag;
};
