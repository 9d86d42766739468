#include "common/befehlszeile.h"

#include "platform/native_datei.h"
#include "platform/pfade.h"

#include <QDir>

QString BefehlszeilenText(const QStringList& argumente) {
    return argumente.mid(1).join(QLatin1Char(' '));
}

Ergebnis<QString> BefehlszeilenDatei(const QString& befehlszeile) {
    if (befehlszeile.isEmpty())
        return QString();
    // Native names may hold a "\", so a native path is never split at one.
    if (befehlszeile.startsWith(QLatin1Char('/')))
        return befehlszeile;
    const QString hier = QDir::current().absoluteFilePath(befehlszeile);
    if (!IstWindowsPfad(befehlszeile) && NativVorhanden(hier))
        return hier;
    return NativerPfad(befehlszeile);
}
