// bench_rtf [file]: writes a generated RTF document of about 5 MB (mixed character formats,
// paragraph formats, \'hh and \u escapes, groups, a skipped picture every few paragraphs) to the
// file, then times RtfLesen on it and RtfSchreiben of the result. Prints milliseconds of CPU time
// (the machine may be shared; CPU time varies less than wall time) and of wall time.
#include "common/rtf_leser.h"
#include "common/rtf_schreiber.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

QByteArray Dokument(qsizetype groesse) {
    static const char* const woerter[] = {
        "Lorem",
        "ipsum",
        "dolor",
        "sit",
        "amet",
        "Stra\\'dfe",
        "M\\'fcller",
        "\\'c4rger",
        "Gr\\'fc\\'dfe",
        "\\u26085?\\u26412?",
        "\\u1055?\\u1088?\\u1080?",
        "5\\'80",
        "und",
        "oder",
        "\\{Klammer\\}",
        "Pfad\\\\Datei",
        "\\ldblquote zitiert\\rdblquote",
        "\\emdash",
    };
    static const char* const formate[] = {"\\b ",   "\\i ",        "\\ul ",        "\\strike ",
                                          "\\cf1 ", "\\f1\\fs28 ", "\\b\\i\\cf2 ", "\\fs16 "};
    static const char* const absaetze[] = {"\\pard ", "\\pard\\qc ", "\\pard\\qj\\li360\\fi-180 ",
                                           "\\pard\\qr\\ri720 "};
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                     "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                     "{\\f1\\fswiss\\fcharset0 Arial;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "{\\stylesheet{\\s0 Normal;}}{\\*\\generator Bench;}"
                     "{\\info{\\title Bench}}\r\n";
    rtf.reserve(groesse + 4096);
    unsigned zaehler = 1;
    const auto naechste = [&zaehler] {
        zaehler = zaehler * 1103515245u + 12345u;
        return (zaehler >> 16) & 0x7FFF;
    };
    for (int absatz = 0; rtf.size() < groesse; ++absatz) {
        rtf += absaetze[absatz % 4];
        const int laenge = 20 + naechste() % 60;
        for (int i = 0; i < laenge; ++i) {
            const bool formatiert = naechste() % 5 == 0;
            if (formatiert) {
                rtf += '{';
                rtf += formate[naechste() % 8];
            }
            rtf += woerter[naechste() % (sizeof woerter / sizeof *woerter)];
            if (formatiert)
                rtf += '}';
            rtf += i % 7 == 6 ? "\\tab " : " ";
        }
        if (absatz % 25 == 0)
            rtf += "{\\pict\\wmetafile8\\picw100\\pich100 0123456789abcdef0123456789abcdef}";
        rtf += "\\par\r\n";
    }
    rtf += '}';
    return rtf;
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Times one call: CPU and wall milliseconds, keeping the best of the runs.
struct Zeit {
    double cpu = 1e300, wand = 1e300;
    template <typename F> void messen(F&& f) {
        QElapsedTimer uhr;
        uhr.start();
        const double anfang = CpuMs();
        f();
        cpu = std::min(cpu, CpuMs() - anfang);
        wand = std::min(wand, double(uhr.nsecsElapsed()) / 1e6);
    }
};

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir ordner;
    const QString pfad = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : ordner.filePath(QStringLiteral("dokument.rtf"));
    const QByteArray rtf = Dokument(5 * 1024 * 1024);
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(rtf) != rtf.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
        return 1;
    }
    datei.close();

    // Best of three runs each, every read into a new document (freeing the old one is not timed).
    Zeit lesen, schreiben;
    QByteArray geschrieben;
    int absaetze = 0;
    qsizetype zeichen = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QTextDocument dokument;
        lesen.messen([&] { RtfLesen(rtf, dokument); });
        schreiben.messen([&] { geschrieben = RtfSchreiben(dokument); });
        absaetze = dokument.blockCount();
        zeichen = dokument.characterCount();
    }
    std::printf("document: %lld bytes, %d paragraphs, %lld characters\n",
                static_cast<long long>(rtf.size()), absaetze, static_cast<long long>(zeichen));
    std::printf("read_cpu_ms %.0f\nread_wall_ms %.0f\n", lesen.cpu, lesen.wand);
    std::printf("write_cpu_ms %.0f\nwrite_wall_ms %.0f (%lld bytes)\n", schreiben.cpu,
                schreiben.wand, static_cast<long long>(geschrieben.size()));
    return 0;
}
