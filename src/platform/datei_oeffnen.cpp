#include "platform/datei_oeffnen.h"

#include "platform/pfade.h"
#include "platform/prozess.h"

#include <QFileInfo>

Status DateiMitProgrammOeffnen(const QString& pfad, const QString& arbeitsordner) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    if (!nativ.ok())
        return nativ;
    if (!QFileInfo::exists(nativ.wert))
        return Status::Fehlschlag(FehlerDateiNichtGefunden);
    if (DateiOeffnenSkript* skript = DateiOeffnenSkript::aktiv()) {
        skript->geoeffnet.append(nativ.wert);
        return Status::Erfolg();
    }
    const ProzessErgebnis ergebnis =
        ProzessStarten(QStringLiteral("xdg-open"), {nativ.wert}, 32, false, arbeitsordner);
    return ergebnis;
}
