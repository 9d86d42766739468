// bench_eigenschaften <folder> [runs]: counts the folder as the properties window does and prints
// the smallest wall time of the runs ("zaehlen <seconds>") and what it counted.
#include "tools/eigenschaften.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_eigenschaften <ordner> [laeufe]\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    const int laeufe = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::atomic_bool nie{false};
    double beste = 1e9;
    OrdnerInhalt inhalt;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        inhalt = OrdnerInhaltZaehlen(ordner, nie);
        beste = std::min(beste, uhr.nsecsElapsed() / 1e9);
    }
    std::printf("zaehlen %.3f\ndateien %lld ordner %lld bytes %lld\n", beste,
                static_cast<long long>(inhalt.dateien), static_cast<long long>(inhalt.ordner),
                static_cast<long long>(inhalt.bytes));
    return 0;
}
