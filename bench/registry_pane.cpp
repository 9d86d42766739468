// The registry view on large keys, in a private store: lists a key with 100,000 values and one
// with 100,000 subkeys into a real pane list, counts the hive below them, copies the 100,000-key
// subtree in one transaction. Prints "<what> <seconds>" per line for bench/registry_pane.sh.
// Usage: bench_registry_pane <store file> [count]

#include "registry/registry_pane.h"
#include "common/registry_daten.h"
#include "common/registry_store.h"
#include "jobs/registry_info.h"
#include "panes/fenster_liste.h"
#include "registry/registry_kopieren.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

double Sekunden(const std::function<void()>& schritt) {
    QElapsedTimer uhr;
    uhr.start();
    schritt();
    return double(uhr.nsecsElapsed()) / 1e9;
}

const QString Werte = QStringLiteral("Bench\\Werte");
const QString Schluessel = QStringLiteral("Bench\\Schluessel");

void Fuellen(int anzahl) {
    RegistryStore& store = RegistryStore::instance();
    Transaction t;
    store.schluesselAnlegen(HKEY_LOCAL_MACHINE, Werte);
    for (int i = 0; i < anzahl; ++i)
        store.wertSchreiben(HKEY_LOCAL_MACHINE, Werte, QStringLiteral("Wert%1").arg(i),
                            i % 2 ? REG_SZ : REG_DWORD, RegDwordDaten(quint32(i)));
    for (int i = 0; i < anzahl; ++i)
        store.schluesselAnlegen(HKEY_LOCAL_MACHINE, Schluessel + QStringLiteral("\\K%1").arg(i));
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <store file> [count]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ORBELANE_REGISTRY", QFile::encodeName(QString::fromLocal8Bit(argv[1])));
    QApplication app(argc, argv);
    const int anzahl = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (!RegistryStore::instance().schluesselExistiert(HKEY_LOCAL_MACHINE, Werte))
        std::printf("fuellen %.3f\n", Sekunden([&] { Fuellen(anzahl); }));

    FensterListe liste(1);
    liste.resize(800, 600);
    liste.show();
    PaneState pane;
    const auto listen = [&](const QString& pfad) {
        RegOrdnerLesen(liste, pane, HKEY_LOCAL_MACHINE, pfad);
        QCoreApplication::processEvents();
    };
    listen(Werte); // warm the store's pages
    const double werte = Sekunden([&] { listen(Werte); });
    std::printf("liste_werte %.3f %d\n", werte, liste.anzahl());
    const double schluessel = Sekunden([&] { listen(Schluessel); });
    std::printf("liste_schluessel %.3f %d\n", schluessel, liste.anzahl());

    RegistryZaehler zaehler;
    KeinFortschritt kein;
    const double info =
        Sekunden([&] { RegistryInfoLesen(HKEY_LOCAL_MACHINE, "Bench", zaehler, kein); });
    std::printf("info %.3f %lld\n", info, static_cast<long long>(zaehler.schluessel));

    RegistryAuftrag auftrag;
    auftrag.quellHive = HKEY_LOCAL_MACHINE;
    auftrag.quellPfad = QStringLiteral("Bench");
    auftrag.zielHive = HKEY_LOCAL_MACHINE;
    auftrag.zielPfad = QStringLiteral("Kopie");
    auftrag.eintraege = {QLatin1Char(':') + Schluessel};
    RegistryErgebnis ergebnis;
    OhneRueckfragen ohne; // the target is new: nothing to ask
    const double kopieren = Sekunden([&] { ergebnis = RegistryKopieren(auftrag, kein, ohne); });
    std::printf("kopieren %.3f %lld\n", kopieren, static_cast<long long>(ergebnis.schluessel));
    // The copy goes again, so the next run measures the same.
    RegistryStore::instance().schluesselLoeschen(HKEY_LOCAL_MACHINE, QStringLiteral("Kopie"));
    RegistryStore::instance().schliessen();
    return ergebnis.ok ? 0 : 1;
}
