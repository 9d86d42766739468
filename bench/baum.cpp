// bench_baum <mode> <folder>: the folder tree as the tree pane reads it, on an offscreen view.
//   voll   - every folder of the tree read and inserted (nodes expanded level by level until
//            nothing is left), printing "voll <s>", the time until the first level showed
//            ("erste <ms>") and the longest gap a 10 ms timer saw ("luecke <ms>");
//   breit  - the folder's own children only (one expansion): "breit <s>" and "luecke <ms>";
//   liste  - the printed listing of the whole tree into memory: "liste <s>".
#include "platform/fortschritt.h"
#include "views/baum_ansicht.h"
#include "views/baum_liste.h"
#include "views/baum_modell.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

// Measures the longest time between two ticks of a 10 ms timer while the event loop runs.
struct Lueckenmesser {
    QTimer timer;
    QElapsedTimer uhr;
    qint64 groesste = 0;
    Lueckenmesser() {
        uhr.start();
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout,
                         [this] { groesste = std::max(groesste, uhr.restart()); });
        timer.start();
    }
};

// Expands every node that has children, level by level as their reads come in, a few at a time
// so the window keeps turning (what expand-all does without its depth limit).
void allesLesen(BaumAnsicht& ansicht) {
    BaumModell& m = *ansicht.baumModell();
    QList<QModelIndex> offen;
    const auto kinderMerken = [&](const QModelIndex& k) {
        for (int i = 0; i < m.rowCount(k); ++i) {
            const QModelIndex kind = m.index(i, 0, k);
            if (m.hasChildren(kind) && !m.istLink(kind))
                offen.append(kind);
        }
    };
    QObject::connect(&m, &BaumModell::gelesen, &ansicht, kinderMerken);
    kinderMerken(m.wurzel());
    while (!offen.isEmpty() || m.laufend() > 0) {
        for (int i = 0; i < 256 && !offen.isEmpty(); ++i)
            ansicht.expand(offen.takeLast());
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "bench_baum voll|breit|liste <ordner>\n");
        return 2;
    }
    const QString modus = QString::fromLatin1(argv[1]);
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer uhr;
    if (modus == QLatin1String("liste")) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        KeinFortschritt still;
        uhr.start();
        const BaumErgebnis e = BaumDrucken(ordner, puffer, still);
        std::printf("liste %.3f\nordner %lld\n", uhr.nsecsElapsed() / 1e9,
                    static_cast<long long>(e.ordner));
        return 0;
    }
    BaumAnsicht ansicht;
    ansicht.resize(400, 600);
    ansicht.show();
    Lueckenmesser luecken;
    BaumModell& m = *ansicht.baumModell();
    uhr.start();
    m.starten(QStringLiteral("c:"), ordner, QStringLiteral("Bench (C:)"), false);
    ansicht.expand(m.wurzel());
    while (!m.istGelesen(m.wurzel()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double erste = uhr.nsecsElapsed() / 1e6;
    if (modus == QLatin1String("voll"))
        allesLesen(ansicht);
    const double zeit = uhr.nsecsElapsed() / 1e9;
    std::printf("%s %.3f\nerste %.1f\nluecke %lld\n", argv[1], zeit, erste,
                static_cast<long long>(luecken.groesste));
    return 0;
}
