// Reads and writes per second through the settings wrappers on a temporary store.
// Run from a Release build: build/rel/bench/bench_registry [reads] [writes]

#include "common/registry.h"
#include "common/registry_store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Times the whole loop at once, so each per-call figure includes the std::function call; the rate
// is anzahl / sekunden and the cost per call is sekunden * 1e6 / anzahl.
void Messen(const char* was, int anzahl, const std::function<void(int)>& schritt) {
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < anzahl; ++i)
        schritt(i);
    const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
    std::printf("%-44s %9d in %7.3f s  %11.0f /s  %8.2f us each\n", was, anzahl, sekunden,
                anzahl / sekunden, sekunden * 1e6 / anzahl);
}

} // namespace

int main(int argc, char** argv) {
    // Defaults: 200,000 of each read and 2,000 single writes.
    const int lesen = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int schreiben = argc > 2 ? std::atoi(argv[2]) : 2000;
    QTemporaryDir ordner;
    // Set before any Reg call below, so every one of them works on a file inside the temporary
    // folder.
    qputenv("ORBELANE_REGISTRY", QFile::encodeName(ordner.filePath("registry.db")));

    const QString key = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key);
    RegSchluesselAnlegen(HKEY_CURRENT_USER, key);
    for (int i = 0; i < 50; ++i) // a realistic neighbourhood of other settings
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "Wert" + QString::number(i), i);
    RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "SymbolLeiste", 1);
    RegStringSchreiben(HKEY_LOCAL_MACHINE, key, "Betrachter", "c:\\programme\\lumisk.exe");
    RegLongSchreiben(HKEY_CURRENT_USER, key, "SymbolLeiste", 1);

    // Adding each result to a volatile sum keeps the compiler from dropping the calls, and the
    // return value reads it once more.
    volatile qint64 summe = 0;
    Messen("RegLongLesen (HKLM, 5 levels)", lesen,
           [&](int) { summe = summe + RegLongLesen(HKEY_LOCAL_MACHINE, key, "SymbolLeiste"); });
    // Same value as above, but through HKEY_CURRENT_USER and with the name in different case.
    Messen("RegLongLesen (HKCU alias)", lesen,
           [&](int) { summe = summe + RegLongLesen(HKEY_CURRENT_USER, key, "symbolleiste"); });
    Messen("RegLongLesen (missing value)", lesen,
           [&](int) { summe = summe + RegLongLesen(HKEY_LOCAL_MACHINE, key, "Fehlt"); });
    Messen("RegStringLesen", lesen, [&](int) {
        summe = summe + RegStringLesen(HKEY_LOCAL_MACHINE, key, "Betrachter").size();
    });
    Messen("RegLongSchreiben (own commit each)", schreiben,
           [&](int i) { summe = summe + RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "Zaehler", i); });
    {
        Transaction t;
        // Fifty times the single-commit count (100,000 by default), so the two write rates can be
        // compared.
        Messen("RegLongSchreiben (one Transaction)", schreiben * 50, [&](int i) {
            summe = summe + RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "Zaehler", i);
        });
        t.commit();
    }
    // Closed here, before QTemporaryDir removes its folder when main returns.
    RegistryStore::instance().schliessen();
    return summe == -1 ? 1 : 0;
}
