// The packing jobs on a large tree, timed by bench/packen.sh beside zip, unzip and arj. Usage:
//   bench_packen machen DIR N MB        N text-like files of 1-16 KB in 200 folders below DIR and
//                                      one file of MB megabytes, half text-like, half random
//   bench_packen zip DIR ZIP LEVEL [sfx | teile KB]
//                                      our ZIP job ("CompressLevel" LEVEL) on everything below
//                                      DIR, paths relative to DIR's parent
//   bench_packen entpacken ZIP FOLDER  our extraction of all of it
//   bench_packen arj DIR ARJ LEVEL     the packer driver with arj on the same tree
#include "archives/add_unzip.h"
#include "archives/add_zip.h"
#include "archives/packer_treiber.h"
#include "platform/fortschritt.h"
#include "platform/pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

struct Still : Fortschritt {
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override { return false; }
};

// Text that deflate packs about as well as prose: words of a small vocabulary in lines.
QByteArray textAehnlich(qint64 n, std::mt19937_64& zufall) {
    static const char* const silben[] = {"ver",  "ar", "chiv", "da", "tei", "or", "dner", "pa",
                                         "cken", "un", " ",    " ",  " ",   "\n", "en",   "ge"};
    QByteArray d;
    d.reserve(n + 8);
    while (d.size() < n)
        d += silben[zufall() % 16];
    d.truncate(n);
    return d;
}

int machen(const QString& ordner, int anzahl, qint64 mb) {
    std::mt19937_64 zufall(1999);
    for (int i = 0; i < anzahl; ++i) {
        const QString unter = ordner + QStringLiteral("/ordner%1").arg(i % 200, 3, 10, QChar(u'0'));
        if (i < 200 && !QDir().mkpath(unter))
            return 1;
        QFile f(unter + QStringLiteral("/datei%1.txt").arg(i));
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(textAehnlich(1024 + qint64(zufall() % (15 * 1024)), zufall)) < 0)
            return 1;
    }
    QFile gross(ordner + QStringLiteral("/gross.bin"));
    if (!gross.open(QIODevice::WriteOnly))
        return 1;
    const qint64 block = 1 << 20;
    QByteArray zufallsBlock(block, Qt::Uninitialized);
    for (qint64 i = 0; i < mb; ++i) {
        if (i < mb / 2) {
            if (gross.write(textAehnlich(block, zufall)) != block)
                return 1;
        } else {
            for (qint64 j = 0; j < block; j += 8) {
                const quint64 x = zufall();
                std::memcpy(zufallsBlock.data() + j, &x, 8);
            }
            if (gross.write(zufallsBlock) != block)
                return 1;
        }
    }
    return 0;
}

// Every folder below and including ordner, as the pack dialog hands them over.
QString einschluss(const QString& ordner) {
    QStringList specs{WindowsPfad(ordner).wert + QStringLiteral("\\*.*")};
    QDirIterator it(ordner, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        specs.append(WindowsPfad(it.next()).wert + QStringLiteral("\\*.*"));
    return specs.join(u'|');
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s JOB ARGS...\n", argv[0]);
        return 2;
    }
    const QString job = QString::fromLocal8Bit(argv[1]);
    const QString a = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString b = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    Still still;
    int code = 0;
    if (job == "machen" && argc == 5) {
        code = machen(a, std::atoi(argv[3]), std::atoll(argv[4]));
    } else if (job == "zip" && argc >= 5) {
        AddZip z;
        z.SetFortschritt(&still);
        z.ArchiveName(b);
        z.SaveStructure(1);
        z.SaveRelativeTo(WindowsPfad(QFileInfo(a).absolutePath()).wert);
        z.SetCompressionLevel(std::atoi(argv[4]));
        z.SaveAttributes(39);
        z.Include(einschluss(a));
        if (argc >= 6 && std::string(argv[5]) == "sfx")
            z.BuildSFX(-1);
        if (argc >= 7 && std::string(argv[5]) == "teile") {
            z.SpanSizes(std::atoll(argv[6]) * 1024, std::atoll(argv[6]) * 1024);
            z.Span(-1);
        }
        code = z.Run();
    } else if (job == "entpacken") {
        AddUnzip z;
        z.SetFortschritt(&still);
        z.ArchiveName(a);
        z.RestoreStructure(-1);
        z.Overwrite(11);
        z.ExtractTo(b);
        code = z.Run();
    } else if (job == "arj" && argc == 5) {
        PackAuftrag auftrag;
        auftrag.format = QStringLiteral("ARJ");
        auftrag.archiv = WindowsPfad(b).wert;
        auftrag.items = {u':' + WindowsPfad(a).wert};
        auftrag.stufe = std::atoi(argv[4]);
        const PackErgebnis e = ExternPacken(auftrag, still);
        if (!e.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(e.meldungen.join(u'\n')));
            code = 1;
        }
    } else {
        std::fprintf(stderr, "unknown job %s\n", argv[1]);
        return 2;
    }
    if (code != 0)
        std::fprintf(stderr, "%s: Fehler %d\n", argv[1], code);
    return code;
}
