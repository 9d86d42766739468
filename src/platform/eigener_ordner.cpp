/*
 * Derives the state file's path from ORBELANE_REGISTRY or the XDG config location, and its folder
 * from that path; nothing is created or checked.
 */
#include "platform/eigener_ordner.h"
#include "platform/native_namen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString RegistryDatei() {
    const QByteArray eigener = qgetenv("ORBELANE_REGISTRY");
    if (!eigener.isEmpty())
        return NativText(eigener);
    QString konfig = NativText(qgetenv("XDG_CONFIG_HOME"));
    if (konfig.isEmpty() || QDir::isRelativePath(konfig))
        konfig = QDir::homePath() + QStringLiteral("/.config");
    return konfig + QStringLiteral("/orbelane/registry.db");
}

QString EigenerOrdner() {
    return QFileInfo(RegistryDatei()).absolutePath();
}
