#pragma once

#include "fileops/vorgang.h"

// Synchronising the request's source folder into its target folder.
class AngleichenVorgang : public Vorgang {
public:
    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;

private:
    // The two folders, native.
    QString m_quelle;
    QString m_ziel;
};
