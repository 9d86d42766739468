/*
 * Counts the keys and values below one registry key by walking its tree breadth first. A work list
 * holds key paths and grows while it is read by index. Each key adds its subkeys to the end of the
 * list and tallies its values by type. The counts are reported through the callback between keys.
 */
#include "jobs/registry_info.h"

#include "common/registry_store.h"

#include <QElapsedTimer>
#include <QList>

#include <utility>

namespace {

constexpr qint64 ZeigenAlleMs = 50;

} // namespace

bool RegistryInfoLesen(quint32 hive, const QString& pfad, RegistryZaehler& zaehler,
                       Fortschritt& fortschritt,
                       const std::function<void(const RegistryZaehler&)>& zeigen) {
    RegistryStore& store = RegistryStore::instance();
    zaehler = {};
    QElapsedTimer uhr;
    uhr.start();
    // Starting one interval in the past makes the first check pass: after the first key, elapsed
    // is about 0, and 0 - (-50) = 50 >= 50.
    qint64 zuletzt = -ZeigenAlleMs;
    QList<QString> arbeit{pfad};
    zaehler.schluessel = 1;
    // The loop goes by index, not by iterator, because append below may reallocate the list.
    for (qsizetype i = 0; i < arbeit.size(); ++i) {
        if (fortschritt.abgebrochen())
            return false;
        // Moving the path out frees each visited entry's string, so a large tree does not keep
        // every path alive.
        const QString eintrag = std::exchange(arbeit[i], QString());
        for (const QString& name : store.unterSchluessel(hive, eintrag).value_or(QStringList())) {
            // Names that are empty or only spaces are neither walked nor counted.
            if (name.trimmed().isEmpty())
                continue;
            // The root is the empty path, so its children need no separator: "" plus "Software"
            // gives "Software", and "Software" plus "Qt" gives "Software\Qt".
            arbeit.append(eintrag.isEmpty() ? name : eintrag + QLatin1Char('\\') + name);
            ++zaehler.schluessel;
        }
        for (const RegistryWert& w : store.werte(hive, eintrag).value_or(QList<RegistryWert>())) {
            if (w.name.isEmpty())
                continue;
            ++zaehler.werte;
            if (w.typ == REG_SZ)
                ++zaehler.zeichenfolgen;
            else if (w.typ == REG_BINARY)
                ++zaehler.binaerwerte;
            else if (w.typ == REG_DWORD)
                ++zaehler.dwords;
        }
        if (zeigen && uhr.elapsed() - zuletzt >= ZeigenAlleMs) {
            zuletzt = uhr.elapsed();
            zeigen(zaehler);
        }
    }
    if (zeigen)
        zeigen(zaehler);
    return true;
}
