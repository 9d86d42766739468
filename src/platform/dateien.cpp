/*
 * Answers whether a file or a folder exists by calling stat on the path's native form, which
 * follows links. A wildcard in the last component turns the file question into a directory search
 * that also counts hidden and system entries.
 */
#include "platform/dateien.h"

#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <QFile>

#include <sys/stat.h>

namespace {

bool IstMaske(const QString& pfad) {
    QString ordner, maske;
    PfadUndMaskeTrennen(pfad, ordner, maske);
    return maske.contains(QLatin1Char('*')) || maske.contains(QLatin1Char('?'));
}

bool StatVon(const QString& pfad, struct stat& st) {
    const Ergebnis<QString> nativ = NativerPfad(pfad);
    // A path that NativerPfad refuses gives false, the same as a failed stat.
    return nativ.ok() && stat(NativBytes(nativ.wert).constData(), &st) == 0;
}

} // namespace

bool DateiVorhanden(const QString& pfad) {
    if (pfad.isEmpty())
        return false;
    if (IstMaske(pfad))
        return SucheFindetEtwas(pfad, AttrVersteckt | AttrSystem);
    struct stat st;
    return StatVon(pfad, st) && !S_ISDIR(st.st_mode);
}

bool OrdnerVorhanden(const QString& pfad) {
    struct stat st;
    return !pfad.isEmpty() && StatVon(pfad, st) && S_ISDIR(st.st_mode);
}
