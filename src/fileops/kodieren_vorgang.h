#pragma once

#include "fileops/vorgang.h"

enum class KodierRichtung { Kodieren, Dekodieren };
enum class KodierFormat { Uu, Base64 };

// UU or Base64: encoding the first listed file into the target, or decoding a coded file into
// the target (a file, or a folder that receives the name the coded file gives).
class KodierenVorgang : public Vorgang {
public:
    KodierenVorgang(KodierRichtung richtung, KodierFormat format)
        : m_richtung(richtung), m_format(format) {}

    bool vorbereiten(VorgangFenster& fenster) override;
    void laufen(VorgangFenster& fenster, Fortschritt& fortschritt) override;

private:
    bool kodierenVorbereiten(VorgangFenster& fenster);
    bool dekodierenVorbereiten(VorgangFenster& fenster);
    bool dekodierZielPruefen(VorgangFenster& fenster, const QString& eingabe);

    KodierRichtung m_richtung;
    KodierFormat m_format;
};
