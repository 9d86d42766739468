// bench_ordner_info <mode> <folder>: the folder information's count of one selected folder.
//   headless - the count alone, no window: "headless <s> <folders> <files> <bytes>";
//   filter   - the same with a filter of "*.txt" on: "filter <s> <filtered files>";
//   seite    - on the live page (offscreen), totals shown and events run every ~40 ms:
//              "seite <s>".
#include "panes/ordner_information.h"
#include "platform/fortschritt.h"
#include "views/ordner_information_seite.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "bench_ordner_info headless|filter|seite <folder>\n");
        return 2;
    }
    const QString art = QString::fromLocal8Bit(argv[1]);
    OrdnerInfoAuftrag auftrag;
    auftrag.items = {QStringLiteral(":") + QString::fromLocal8Bit(argv[2])};
    auftrag.groessen = {0};
    auftrag.paneOrdner = QString::fromLocal8Bit(argv[2]);
    if (art == QLatin1String("filter")) {
        auftrag.filterAktiv = true;
        auftrag.filter.einschliessen = {QStringLiteral("*.txt")};
    }
    // The page is made and painted once before the clock starts: what is timed is the count on
    // a live page, not the first paint (fonts, styles) of a window.
    OrdnerInformationSeite seite;
    if (art == QLatin1String("seite")) {
        seite.resize(300, 400);
        seite.show();
        QCoreApplication::processEvents();
    }
    QElapsedTimer uhr;
    uhr.start();
    OrdnerInfoZaehlung z;
    if (art == QLatin1String("seite")) {
        z = seite.zaehlen(auftrag, [] { return false; });
    } else {
        KeinFortschritt still;
        z = OrdnerInformationLesen(auftrag, still);
    }
    const double s = double(uhr.nsecsElapsed()) / 1e9;
    if (art == QLatin1String("filter"))
        std::printf("filter %.4f %lld\n", s, static_cast<long long>(z.gefiltertDateien));
    else
        std::printf("%s %.4f %lld %lld %lld\n", argv[1], s, static_cast<long long>(z.ordner),
                    static_cast<long long>(z.dateien), static_cast<long long>(z.bytes));
    return 0;
}
