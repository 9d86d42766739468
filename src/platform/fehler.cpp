/*
 * Translates errno values into the program's error numbers, those numbers into German
 * descriptions, and tells which numbers offer Retry/Cancel. All three are plain switches with no
 * shared state.
 */
#include "platform/fehler.h"

#include <cerrno>

int FehlerAusErrno(int errnoWert, bool pfadGemeint) {
    switch (errnoWert) {
    // errno 0 maps to success, so a caller may pass errno without testing it first.
    case 0:
        return KeinFehler;
    case ENOENT:
        return pfadGemeint ? FehlerPfadNichtGefunden : FehlerDateiNichtGefunden;
    case ENOTDIR:
        return FehlerPfadNichtGefunden;
    case EACCES:
    case EPERM:
    // A read-only file system is reported as access denied, the same as missing permission.
    case EROFS:
        return FehlerZugriffVerweigert;
    case EEXIST:
        return FehlerDateiExistiert;
    case ENOSPC:
    // An exceeded quota and a file too large for the file system are both shown as a full disk.
    case EDQUOT:
    case EFBIG:
        return FehlerDatentraegerVoll;
    case EIO:
        return FehlerGeraeteEA;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    // A stale network file handle counts as an unavailable device, like an unreachable host or
    // network.
    case ESTALE:
        return FehlerGeraetNichtVerfuegbar;
    case ENAMETOOLONG:
    case EILSEQ:
        return FehlerDateinameFalsch;
    case ENOTSUP:
        return FehlerNichtUnterstuetzt;
    // Every unlisted errno, such as EINVAL or EBUSY, becomes the general error 75, and
    // FehlerMitWiederholen offers Retry for it.
    default:
        return FehlerPfadDateiZugriff;
    }
}

QString FehlerBeschreibung(int nummer) {
    switch (nummer) {
    case FehlerDateinameFalsch:
        return QStringLiteral("Dateiname oder -nummer falsch");
    case FehlerDateiNichtGefunden:
        return QStringLiteral("Datei nicht gefunden");
    case FehlerGeraeteEA:
        return QStringLiteral("Fehler beim Lesen oder Schreiben des Geräts");
    case FehlerDateiExistiert:
        return QStringLiteral("Datei existiert bereits");
    case FehlerDatentraegerVoll:
        return QStringLiteral("Datenträger voll");
    case FehlerGeraetNichtVerfuegbar:
        return QStringLiteral("Gerät nicht verfügbar");
    case FehlerZugriffVerweigert:
        return QStringLiteral("Zugriff verweigert");
    case FehlerDatentraegerNichtBereit:
        return QStringLiteral("Datenträger nicht bereit");
    case FehlerPfadDateiZugriff:
        return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case FehlerPfadNichtGefunden:
        return QStringLiteral("Pfad nicht gefunden");
    case FehlerNichtUnterstuetzt:
        return QStringLiteral("Objekt unterstützt diese Aktion nicht");
    default:
        return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

bool FehlerMitWiederholen(int nummer) {
    return nummer == FehlerPfadDateiZugriff || nummer == FehlerDatentraegerNichtBereit ||
           nummer == FehlerZugriffVerweigert || nummer == FehlerGeraetNichtVerfuegbar;
}
