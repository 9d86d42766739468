// Lists a folder into a real pane list the way a pane does (details style with the pane's
// columns, name order, icons on, nothing painted) and, in the same run, times `ls -l` on it. Prints
// the best of several runs, the ratio, the peak memory beside the peak of `ls -l` and the bytes per
// listed entry. Usage: bench_pane_listing FOLDER [RUNS [MILLION_FOLDER]]
//   FOLDER gets 100,000 files, MILLION_FOLDER 1,000,000; each is made when it does not exist.
#include "common/registry.h"
#include "panes/fenster_liste.h"
#include "panes/filter_speicher.h"
#include "panes/sortier_schluessel.h"
#include "panes/spalten.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/pfade.h"
#include "platform/speicher.h"
#include "platform/verzeichnis_suche.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

// Names with a spread of extensions and sizes, as a real folder has them.
bool ordnerAnlegen(const QString& ordner, int anzahl) {
    if (QFile::exists(ordner + QStringLiteral("/.fertig")))
        return true;
    QDir().mkpath(ordner);
    static const char* endungen[] = {"txt", "doc", "pdf", "jpg", "c",   "h",   "zip", "html",
                                     "png", "xls", "mp3", "exe", "cpp", "log", "ini", "dat"};
    for (int i = 0; i < anzahl; ++i) {
        QFile f(ordner + QStringLiteral("/Datei %1.%2")
                             .arg(i, anzahl >= 1000000 ? 7 : 6, 10, QLatin1Char('0'))
                             .arg(QLatin1String(endungen[i % 16])));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.resize((i * 7919) % 200000);
    }
    for (int i = 0; i < anzahl / 100; ++i)
        QDir(ordner).mkdir(QStringLiteral("Ordner %1").arg(i));
    QFile(ordner + QStringLiteral("/.fertig")).open(QIODevice::WriteOnly);
    return true;
}

// CPU seconds (user + system) of this process, and of its ended children.
double cpuSelbst() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
double cpuKinder() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec +
           r.ru_stime.tv_usec / 1e6;
}

double lsCpu = 1e9;

double lsZeit(const QString& ordner, int laeufe) {
    double beste = 1e9;
    for (int i = 0; i < laeufe; ++i) {
        const double cpu = cpuKinder();
        QProcess ls;
        ls.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer uhr;
        uhr.start();
        ls.start(QStringLiteral("ls"), {QStringLiteral("-l"), ordner});
        ls.waitForFinished(-1);
        beste = std::min(beste, uhr.nsecsElapsed() / 1e9);
        lsCpu = std::min(lsCpu, cpuKinder() - cpu);
    }
    return beste;
}

double listenCpu = 1e9;

double listenZeit(const QString& ordner, int laeufe, int& eintraege) {
    const QString pfad = WindowsPfad(ordner).wert;
    double beste = 1e9;
    for (int i = 0; i < laeufe; ++i) {
        // A fresh list each run, as after a mode switch; the pane keeps its arrays.
        FensterListe liste(1);
        liste.setzeSpalten(SpaltenSatz(QStringLiteral("Fenster1")));
        liste.setzeStil(StilDetails);
        PaneState pane;
        const double cpu = cpuSelbst();
        QElapsedTimer uhr;
        uhr.start();
        const int fehler = VerzeichnisLesen(pfad, liste, pane, 1);
        beste = std::min(beste, uhr.nsecsElapsed() / 1e9);
        listenCpu = std::min(listenCpu, cpuSelbst() - cpu);
        if (fehler) {
            std::fprintf(stderr, "Fehler %d\n", fehler);
            return -1;
        }
        eintraege = liste.anzahl();
    }
    return beste;
}

// The folder search alone (names, attributes, sizes, times): the floor under the listing.
double suchZeit(const QString& ordner, int laeufe) {
    double beste = 1e9;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        VerzeichnisSuche suche(ordner + QStringLiteral("/*"));
        VerzeichnisEintrag e;
        qsizetype n = 0;
        while (suche.naechster(e))
            ++n;
        beste = std::min(beste, uhr.nsecsElapsed() / 1e9);
    }
    return beste;
}

// The peak memory of `ls -l` on the folder in MB, as /usr/bin/time reports it; -1 without it.
double lsSpitzeMb(const QString& ordner) {
    QProcess zeit;
    zeit.setStandardOutputFile(QProcess::nullDevice());
    zeit.start(QStringLiteral("/usr/bin/time"),
               {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("ls"),
                QStringLiteral("-l"), ordner});
    if (!zeit.waitForFinished(-1) || zeit.exitCode() != 0)
        return -1;
    const QList<QByteArray> zeilen = zeit.readAllStandardError().trimmed().split('\n');
    bool ok = false;
    const double kb = zeilen.constLast().trimmed().toDouble(&ok);
    return ok ? kb / 1024.0 : -1;
}

double spitzeMb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024.0;
}

// What a user does on the largest folder: two panes show it, one goes to the last entry and is
// painted there, then is listed again by size. Prints the times and the peak of both panes.
void zweiFensterPruefen(const QString& ordner, double lsSpitze) {
    const QString pfad = WindowsPfad(ordner).wert;
    const QString allgemein = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");
    FensterListe links(1), rechts(2);
    PaneState paneLinks, paneRechts;
    for (FensterListe* liste : {&links, &rechts}) {
        liste->setzeSpalten(SpaltenSatz(QStringLiteral("Fenster1")));
        liste->setzeStil(StilDetails);
        liste->resize(800, 600);
        liste->show();
    }
    VerzeichnisLesen(pfad, links, paneLinks, 1);
    VerzeichnisLesen(pfad, rechts, paneRechts, 2);
    QElapsedTimer uhr;
    uhr.start();
    links.setzeAktuellenEintrag(links.anzahl() - 1);
    links.sichtbarMachen(links.anzahl() - 1);
    links.grab();
    const double ende = uhr.nsecsElapsed() / 1e9;
    const QString letzter = links.eintrag(links.anzahl() - 1).text;
    RegLongSchreiben(HKEY_LOCAL_MACHINE, allgemein, QStringLiteral("Sortieren1"), NachGroesse);
    uhr.restart();
    const double cpu = cpuSelbst();
    VerzeichnisLesen(pfad, links, paneLinks, 1);
    links.grab();
    const double groesse = uhr.nsecsElapsed() / 1e9;
    const double groesseCpu = cpuSelbst() - cpu;
    RegLongSchreiben(HKEY_LOCAL_MACHINE, allgemein, QStringLiteral("Sortieren1"), NachName);
    std::printf("two panes on %s\n", qPrintable(ordner));
    std::printf("  last entry shown and painted %.3f s (%s)\n", ende, qPrintable(letzter));
    std::printf("  listed again by size and painted %.3f s, cpu %.3f s (first %s, last %s)\n",
                groesse, groesseCpu, qPrintable(links.eintrag(1).text),
                qPrintable(links.eintrag(links.anzahl() - 1).text));
    std::printf("  peak_rss both panes %.1f MB\n", spitzeMb());
    std::printf("  memory_ratio both panes %.2f (against one ls_l)\n",
                lsSpitze > 0 ? spitzeMb() / lsSpitze : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir privat;
    qputenv("ORBELANE_REGISTRY", QFile::encodeName(privat.filePath(QStringLiteral("r.db"))));
    qputenv("ORBELANE_DRIVES", "C=/");
    QApplication app(argc, argv);
    SpeicherEinrichten(); // as the programs do at start
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    const QString gross = QString::fromLocal8Bit(argv[1]);
    const QString klein = gross + QStringLiteral("-2000");
    const int laeufe = argc > 2 ? std::atoi(argv[2]) : 5;
    const QString million = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (!ordnerAnlegen(gross, 100000) || !ordnerAnlegen(klein, 2000) ||
        (!million.isEmpty() && !ordnerAnlegen(million, 1000000))) {
        std::fprintf(stderr, "Ordner konnte nicht angelegt werden\n");
        return 1;
    }

    const QString fenster = SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster");
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, fenster);
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE,
                         SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein"));
    RegLongSchreiben(HKEY_LOCAL_MACHINE, fenster, QStringLiteral("SymboleAnzeigen"), 1);
    FilterSpeicherAnlegen(QStringLiteral("AktuellerFilter1"));

    const double basis = spitzeMb();
    QStringList ordnerListe{klein, gross};
    if (!million.isEmpty())
        ordnerListe.append(million);
    // Smallest first: the peak of the process only grows, so each peak is that of its folder.
    for (const QString& ordner : std::as_const(ordnerListe)) {
        // Interleaved, best of each: a busy machine slows both alike.
        double unsere = 1e9, ls = 1e9, suche = 1e9;
        listenCpu = lsCpu = 1e9;
        int eintraege = 0;
        for (int i = 0; i < laeufe; ++i) {
            const double t = listenZeit(ordner, 1, eintraege);
            if (t < 0)
                return 1;
            unsere = std::min(unsere, t);
            ls = std::min(ls, lsZeit(ordner, 1));
            suche = std::min(suche, suchZeit(ordner, 1));
        }
        std::printf("folder %s\n", qPrintable(ordner));
        std::printf("  entries %d\n", eintraege);
        std::printf("  listing %.3f s\n", unsere);
        std::printf("  ls_l %.3f s\n", ls);
        std::printf("  ratio %.2f\n", unsere / ls);
        std::printf("  cpu: listing %.3f s, ls_l %.3f s, ratio %.2f\n", listenCpu, lsCpu,
                    listenCpu / lsCpu);
        std::printf("  folder_search_alone %.3f s (ratio %.2f)\n", suche, suche / ls);
        const double spitze = spitzeMb();
        const double lsSpitze = lsSpitzeMb(ordner);
        std::printf("  peak_rss %.1f MB (%.1f MB before listing)\n", spitze, basis);
        std::printf("  ls_l_peak_rss %.1f MB\n", lsSpitze);
        std::printf("  memory_ratio %.2f\n", lsSpitze > 0 ? spitze / lsSpitze : 0.0);
        std::printf("  bytes_per_entry %.0f\n",
                    eintraege > 0 ? (spitze - basis) * 1024 * 1024 / eintraege : 0.0);
    }
    zweiFensterPruefen(ordnerListe.constLast(), lsSpitzeMb(ordnerListe.constLast()));
    return 0;
}
