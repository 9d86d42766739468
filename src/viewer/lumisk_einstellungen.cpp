/*
 * Makes sure the viewer's settings key exists below HKEY_LOCAL_MACHINE.
 */
#include "viewer/lumisk_einstellungen.h"

#include "common/registry.h"

void LumiskSchluesselVorbereiten() {
    if (!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, LumiskSchluessel))
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, LumiskSchluessel);
}
