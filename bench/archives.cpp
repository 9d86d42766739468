// The archive jobs on large inputs, timed: listing a ZIP into the archive table, extracting and
// testing all of it, UU and Base64 coding of a file. bench/archives.sh runs it beside unzip,
// uuencode and base64. Usage:
//   bench_archives machen-viele ZIP N       a ZIP of N small members (made, not timed)
//   bench_archives machen-gross ZIP MB      a ZIP of one member of MB megabytes
//   bench_archives liste|testen ZIP         prints "<job> <seconds> <members>"
//   bench_archives entpacken ZIP FOLDER
//   bench_archives uu|uudecode|b64|b64decode IN OUT
#include "archives/add_unzip.h"
#include "archives/archiv_leser.h"
#include "archives/kodierer.h"
#include "platform/fortschritt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zip.h>

namespace {

// Text-like data that deflate packs about as well as real files.
QByteArray daten(qint64 n, quint64 saat) {
    static const char* woerter[] = {"Archiv ", "Datei ", "Ordner ", "Brief ", "und ",     "der ",
                                    "die ",    "das ",   "Zeile\n", "1999 ",  "Parvane ", "Test "};
    QByteArray d;
    d.reserve(n + 16);
    quint64 x = saat * 0x9E3779B97F4A7C15ull + 1;
    while (d.size() < n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        d += woerter[x % 12];
        if ((x >> 20) % 7 == 0)
            d += char('a' + (x >> 32) % 26);
    }
    d.truncate(n);
    return d;
}

int machen(const char* pfad, qint64 anzahl, qint64 groesse) {
    QFile::remove(QString::fromLocal8Bit(pfad));
    int fehler = 0;
    zip_t* za = zip_open(pfad, ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!za)
        return 1;
    for (qint64 i = 0; i < anzahl; ++i) {
        const QByteArray d = daten(groesse > 0 ? groesse : 60 + i % 400, quint64(i));
        void* kopie = malloc(size_t(d.size()));
        memcpy(kopie, d.constData(), size_t(d.size()));
        zip_source_t* q = zip_source_buffer(za, kopie, zip_uint64_t(d.size()), 1);
        const QByteArray name = QStringLiteral("ordner%1/datei_%2.txt")
                                    .arg(i / 1000, 3, 10, QLatin1Char('0'))
                                    .arg(i, 6, 10, QLatin1Char('0'))
                                    .toUtf8();
        const zip_int64_t idx = zip_file_add(za, name.constData(), q, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6);
    }
    return zip_close(za) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The output buffer exists before the jobs run, so its allocation is not timed with them.
    static char ausgabePuffer[4096];
    std::setvbuf(stdout, ausgabePuffer, _IOFBF, sizeof ausgabePuffer);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s JOB ARGS...\n", argv[0]);
        return 2;
    }
    const QString job = QString::fromLocal8Bit(argv[1]);
    const QString a = QString::fromLocal8Bit(argv[2]);
    const QString b = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (job == "machen-viele")
        return machen(argv[2], std::atoll(argv[3]), 0);
    if (job == "machen-gross")
        return machen(argv[2], 1, std::atoll(argv[3]) << 20);

    KeinFortschritt still;
    QElapsedTimer uhr;
    uhr.start();
    qint64 anzahl = 0;
    int code = 0;
    if (job == "liste") {
        ArchivTabelle tabelle;
        code = ZipArchivLesen(a, tabelle);
        anzahl = tabelle.size();
    } else if (job == "entpacken" || job == "testen") {
        AddUnzip z;
        z.ArchiveName(a);
        if (job == "testen") {
            z.Test(-1);
        } else {
            z.RestoreStructure(-1);
            z.RestoreAttributes(39);
            z.Overwrite(11);
            z.ExtractTo(b);
        }
        code = z.Run();
        anzahl = job == "testen" ? 0 : z.Entpackt().size();
    } else if (job == "uu") {
        code = UuKodieren(a, b, still).ok() ? 0 : 1;
    } else if (job == "uudecode") {
        code = UuDekodieren(a, b, still).ok() ? 0 : 1;
    } else if (job == "b64") {
        code = B64DateiKodieren(a, b, still).ok() ? 0 : 1;
    } else if (job == "b64decode") {
        code = B64DateiDekodieren(a, b, still).ok() ? 0 : 1;
    } else {
        std::fprintf(stderr, "unknown job %s\n", argv[1]);
        return 2;
    }
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    if (code != 0) {
        std::fprintf(stderr, "%s: Fehler %d\n", argv[1], code);
        return 1;
    }
    std::printf("%s %.3f %lld\n", argv[1], sekunden, static_cast<long long>(anzahl));
    return 0;
}
