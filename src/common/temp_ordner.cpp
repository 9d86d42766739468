/*
 * Makes the program's scratch folders and hidden file names beside a target. The folder is made in
 * the directory named under "TempOrdner" in the registry when that directory is usable, and
 * otherwise in the system's temporary folder. Names are drawn at random until one is unused.
 */
#include "common/temp_ordner.h"

#include "common/registry.h"
#include "platform/pfade.h"

#include <QFileInfo>
#include <QRandomGenerator>

std::unique_ptr<QTemporaryDir> PrivaterTempOrdner() {
    const QString gewaehlt =
        RegStringLesen(HKEY_LOCAL_MACHINE, SettingsRoot + QStringLiteral("\\Einstellungen\\Packer"),
                       QStringLiteral("TempOrdner"))
            .trimmed();
    if (!gewaehlt.isEmpty()) {
        const Ergebnis<QString> nativ = NativerPfad(gewaehlt);
        const QFileInfo info(nativ.wert);
        // The configured directory is used only when its path converts, it is a folder and it is
        // writable. Otherwise, or when QTemporaryDir cannot create a folder there, the default
        // temporary folder is used.
        if (nativ.ok() && info.isDir() && info.isWritable()) {
            auto ordner =
                std::make_unique<QTemporaryDir>(nativ.wert + QStringLiteral("/parvane-XXXXXX"));
            if (ordner->isValid())
                return ordner;
        }
    }
    return std::make_unique<QTemporaryDir>();
}

QString FreierNameNeben(const QString& ziel, const QString& endung) {
    const QString ordner = QFileInfo(ziel).absolutePath();
    // The loop ends only when a random base-36 name is free both as given and with ".zip" added.
    for (;;) {
        const QString name = ordner + QStringLiteral("/.packen-") +
                             QString::number(QRandomGenerator::global()->generate(), 36) + endung;
        if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QStringLiteral(".zip")))
            return name;
    }
}
