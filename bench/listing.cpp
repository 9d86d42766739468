// Lists a folder with the program's folder search (names, attributes incl. user.DOSATTRIB,
// sizes, times) and prints the best of several runs in seconds. Usage: bench_listing FOLDER [RUNS]
#include "platform/verzeichnis_suche.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Reads the listing laeufe times and returns the smallest time in seconds, with anzahl set to the
// entry count of the last read. On an error it prints the code and returns -1. With 0 runs it
// returns 1e9 and leaves anzahl untouched.
double BesteZeit(const QString& muster, unsigned optionen, int laeufe, qsizetype& anzahl) {
    double beste = 1e9;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        const Ergebnis<QList<VerzeichnisEintrag>> e = EintraegeLesen(muster, optionen);
        const double sekunden = uhr.nsecsElapsed() / 1e9;
        if (!e.ok()) {
            std::fprintf(stderr, "Fehler %d: %s\n", e.fehler, qPrintable(e.text()));
            return -1;
        }
        anzahl = e.wert.size();
        beste = std::min(beste, sekunden);
    }
    return beste;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    const QString muster = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/*.*");
    const int laeufe = argc > 2 ? std::atoi(argv[2]) : 5;
    qsizetype anzahl = 0;
    // The same folder is read with full attributes, then without user.DOSATTRIB, then names only.
    // anzahl is overwritten each time, and any failure exits with 1.
    const double voll = BesteZeit(muster, SucheStandard, laeufe, anzahl);
    const double ohneXattr = BesteZeit(muster, SucheOhneDosAttribute, laeufe, anzahl);
    const double namen = BesteZeit(muster, SucheNurNamen, laeufe, anzahl);
    if (voll < 0 || ohneXattr < 0 || namen < 0)
        return 1;
    std::printf("entries %lld\n", static_cast<long long>(anzahl));
    std::printf("full %.3f\n", voll);
    std::printf("without_xattr %.3f\n", ohneXattr);
    std::printf("names_only %.3f\n", namen);
    return 0;
}
