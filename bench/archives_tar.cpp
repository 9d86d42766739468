// Tarballs through the archive layer, timed: listing a large .tar.xz into the archive table and
// unpacking all of it. bench/archives_tar.sh runs it beside tar. Usage:
//   bench_archives_tar machen FOLDER N     N small files in folders of 1000 (made, not timed)
//   bench_archives_tar liste ARCHIVE       prints "liste <seconds> <members>"
//   bench_archives_tar entpacken ARCHIVE FOLDER
#include "archives/archiv_entpacken.h"
#include "archives/archiv_leser.h"
#include "platform/fortschritt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Writes anzahl files of 60 to about 460 bytes, starting a new subfolder every 1000 files: i =
// 2345 goes to ordner002/datei_002345.txt. It returns 1 as soon as a folder or file cannot be
// written, 0 otherwise, and makes nothing for a count of 0.
int machen(const QString& ordner, qint64 anzahl) {
    static const char* woerter[] = {"Archiv ", "Datei ", "Ordner ", "Brief ", "und ", "Zeile\n"};
    // A fixed, nonzero xorshift seed, so every run writes the same contents; a zero state would
    // stay zero and always pick the same word.
    quint64 x = 88172645463325252ull;
    for (qint64 i = 0; i < anzahl; ++i) {
        const QString sub =
            ordner + QStringLiteral("/ordner%1").arg(i / 1000, 3, 10, QLatin1Char('0'));
        // The folder is made only at the first file of its thousand, which works because files
        // come in index order.
        if (i % 1000 == 0 && !QDir().mkpath(sub))
            return 1;
        QByteArray d;
        // The target is 60 + i % 400 bytes, with no truncation, so the last word can overshoot it
        // by a few bytes.
        while (d.size() < 60 + i % 400) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            d += woerter[x % 6];
        }
        QFile f(sub + QStringLiteral("/datei_%1.txt").arg(i, 6, 10, QLatin1Char('0')));
        // A short write counts as failure, the same as a failed open.
        if (!f.open(QIODevice::WriteOnly) || f.write(d) != d.size())
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    static char ausgabePuffer[4096];
    std::setvbuf(stdout, ausgabePuffer, _IOFBF, sizeof ausgabePuffer);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s JOB ARGS...\n", argv[0]);
        return 2;
    }
    const QString job = QString::fromLocal8Bit(argv[1]);
    const QString a = QString::fromLocal8Bit(argv[2]);
    const QString b = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (job == "machen")
        return machen(a, argc > 3 ? std::atoll(argv[3]) : 0);

    KeinFortschritt still;
    QElapsedTimer uhr;
    uhr.start();
    qint64 anzahl = 0;
    int code = 0;
    if (job == "liste") {
        ArchivTabelle tabelle;
        // The member count is whatever the table holds after the read.
        code = ArchivLesen(a, tabelle);
        anzahl = tabelle.size();
    } else if (job == "entpacken") {
        EntpackAuftrag auftrag;
        auftrag.archiv = a;
        auftrag.ziel = b;
        // The mask *.* is set so that, as the usage line says, the whole archive is unpacked.
        auftrag.maske = QStringLiteral("*.*");
        const EntpackErgebnis e = ArchivEntpacken(auftrag, still);
        code = e.code;
        anzahl = e.entpackt.size();
    } else {
        std::fprintf(stderr, "unknown job %s\n", argv[1]);
        return 2;
    }
    // The time is taken before the result is checked; a failed job prints only its code to stderr
    // and exits with 1.
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    if (code != 0) {
        std::fprintf(stderr, "%s: Fehler %d\n", argv[1], code);
        return 1;
    }
    // For example "entpacken 1.234 20000".
    std::printf("%s %.3f %lld\n", argv[1], sekunden, static_cast<long long>(anzahl));
    return 0;
}
