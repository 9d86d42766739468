// bench_convert make <folder> <count>: writes count pictures of 800 x 600 as bild<i>.bmp and
// bild<i>.jpg (smooth gradients with detail, like photographs) into the folder.
// bench_convert <bmp|jpg> <source folder> <extension> <target folder> [quality]: converts every
// file of the source folder with that extension into the target folder with the conversion job,
// headless, and prints the wall and CPU milliseconds.
#include "convert/dateien_konvertieren.h"
#include "platform/fortschritt.h"
#include "platform/stapel_rueckfragen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <ctime>

namespace {

int Erzeugen(const QString& ordner, int anzahl) {
    QDir().mkpath(ordner);
    for (int i = 0; i < anzahl; ++i) {
        QImage bild(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < bild.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x) {
                const int rauschen = int((x * 7919u + y * 104729u + i * 31u) % 23u);
                zeile[x] = qRgb((x + i * 3) % 256, (y + rauschen) % 256, (x * y / 97 + i) % 256);
            }
        }
        const QString basis = ordner + QStringLiteral("/bild%1").arg(i, 3, 10, QChar(u'0'));
        if (!QImageWriter(basis + QStringLiteral(".bmp"), "bmp").write(bild) ||
            !QImageWriter(basis + QStringLiteral(".jpg"), "jpeg").write(bild))
            return 1;
    }
    return 0;
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a.at(1) == u"make")
        return Erzeugen(a.at(2), a.at(3).toInt());
    if (a.size() < 5) {
        std::fprintf(stderr, "bench_convert make <folder> <count> | <bmp|jpg> <source> <ext> "
                             "<target> [quality]\n");
        return 2;
    }
    KonvertierAuftrag auftrag;
    auftrag.format = a.at(1) == u"jpg" ? GrafikFormat::Jpg : GrafikFormat::Bmp;
    const QDir quelle(a.at(2));
    for (const QString& name :
         quelle.entryList({QStringLiteral("*.") + a.at(3)}, QDir::Files, QDir::Name))
        auftrag.quellen.append(quelle.filePath(name));
    auftrag.ziel = QDir(a.at(4)).absolutePath() + u'/';
    auftrag.qualitaet = a.size() > 5 ? a.at(5).toInt() : 100;
    KeinFortschritt still;
    OhneRueckfragen ohne;
    QElapsedTimer uhr;
    uhr.start();
    const double cpu = CpuMs();
    const KonvertierErgebnis e = DateienKonvertieren(auftrag, still, ohne);
    std::printf("files %lld\nwall_ms %lld\ncpu_ms %.0f\n",
                static_cast<long long>(e.geschrieben.size()), static_cast<long long>(uhr.elapsed()),
                CpuMs() - cpu);
    return e.geschrieben.size() == auftrag.quellen.size() ? 0 : 1;
}
