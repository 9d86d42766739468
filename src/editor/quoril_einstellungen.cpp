/*
 * Reads and writes the editor's numbers under one fixed key below HKEY_LOCAL_MACHINE; the key is
 * seeded once, with the tool bar switched on.
 */
#include "editor/quoril_einstellungen.h"

#include "common/registry.h"

void QuorilSchluesselVorbereiten() {
    // An existing key is left as it is, so a hidden tool bar stays hidden on later starts.
    if (RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QuorilSchluessel))
        return;
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QuorilSchluessel);
    RegLongSchreiben(HKEY_LOCAL_MACHINE, QuorilSchluessel, QStringLiteral("SymbolLeiste"), 1);
}

qint32 QuorilWertLesen(const QString& name) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, QuorilSchluessel, name);
}

void QuorilWertSchreiben(const QString& name, qint32 wert) {
    RegLongSchreiben(HKEY_LOCAL_MACHINE, QuorilSchluessel, name, wert);
}
