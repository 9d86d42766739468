// Entering a ZIP in a pane, timed the way the pane does it: the archive read into the program's
// table, then its top level shown in a real pane list (details style, icons on, name order), and
// in the same run `unzip -l` on the same archive. Two archives of 100,000 small members: one with
// the members in 100 folders, one with all of them at the top level (every member becomes an
// item). Prints the best of several runs and the ratio.
// Usage: bench_pane_archiv FOLDER [RUNS]   (the archives are made in FOLDER when missing)
#include "common/registry.h"
#include "panes/archiv_ansicht.h"
#include "panes/archiv_tabelle.h"
#include "panes/fenster_liste.h"
#include "platform/pfade.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <zip.h>

namespace {

// A ZIP of anzahl small deflated members; with ordner they lie in folders of 1,000.
bool zipAnlegen(const QString& pfad, int anzahl, bool ordner) {
    if (QFile::exists(pfad))
        return true;
    const QString neu = pfad + QStringLiteral(".neu");
    int fehler = 0;
    zip_t* za = zip_open(QFile::encodeName(neu).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!za)
        return false;
    static const char* endungen[] = {"txt", "doc", "pdf", "jpg", "c", "h", "html", "ini"};
    for (int i = 0; i < anzahl; ++i) {
        QByteArray d = QByteArray("Zeile ").repeated(10 + i % 60);
        void* kopie = malloc(size_t(d.size()));
        memcpy(kopie, d.constData(), size_t(d.size()));
        zip_source_t* q = zip_source_buffer(za, kopie, zip_uint64_t(d.size()), 1);
        QString name = QStringLiteral("Datei_%1.%2")
                           .arg(i, 6, 10, QLatin1Char('0'))
                           .arg(QLatin1String(endungen[i % 8]));
        if (ordner)
            name = QStringLiteral("ordner%1/").arg(i / 1000, 3, 10, QLatin1Char('0')) + name;
        const zip_int64_t idx = zip_file_add(za, name.toUtf8().constData(), q, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(za) != 0)
        return false;
    return QFile::rename(neu, pfad);
}

double tabellenZeit = 1e9; // the reading part of the best run
OffenesArchiv offen;       // the archive as the pane keeps it

// Entering as the pane does it; -1 when the archive could not be read.
double betretenZeit(const QString& archiv, int& items) {
    FensterListe liste(1);
    liste.setzeStil(StilDetails);
    PaneState pane;
    QElapsedTimer uhr;
    uhr.start();
    if (ArchivTabelleLesen(archiv, offen) != 0)
        return -1;
    const double gelesen = uhr.nsecsElapsed() / 1e9;
    offen.innererOrdner.clear();
    pane.inArchive = true;
    pane.archivePath = archiv;
    ZipVerzeichnisLesen(liste, pane, 1, offen);
    const double t = uhr.nsecsElapsed() / 1e9;
    tabellenZeit = std::min(tabellenZeit, gelesen);
    items = liste.anzahl();
    return t;
}

double unzipZeit(const QString& nativ) {
    QProcess unzip;
    unzip.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer uhr;
    uhr.start();
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), nativ});
    unzip.waitForFinished(-1);
    return uhr.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir privat;
    qputenv("ORBELANE_REGISTRY", QFile::encodeName(privat.filePath(QStringLiteral("r.db"))));
    qputenv("ORBELANE_DRIVES", "C=/");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    const int laeufe = argc > 2 ? std::atoi(argv[2]) : 5;
    QDir().mkpath(ordner);

    const QString fenster = SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster");
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, fenster);
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE,
                         SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein"));
    RegLongSchreiben(HKEY_LOCAL_MACHINE, fenster, QStringLiteral("SymboleAnzeigen"), 1);

    for (const bool mitOrdnern : {true, false}) {
        const QString nativ =
            ordner + (mitOrdnern ? QStringLiteral("/ordner.zip") : QStringLiteral("/flach.zip"));
        if (!zipAnlegen(nativ, 100000, mitOrdnern)) {
            std::fprintf(stderr, "%s konnte nicht angelegt werden\n", qPrintable(nativ));
            return 1;
        }
        const QString archiv = WindowsPfad(nativ).wert;
        // Interleaved, best of each: a busy machine slows both alike.
        double unsere = 1e9, unzip = 1e9;
        tabellenZeit = 1e9;
        int items = 0;
        for (int i = 0; i < laeufe; ++i) {
            const double t = betretenZeit(archiv, items);
            if (t < 0) {
                std::fprintf(stderr, "%s nicht gelesen\n", qPrintable(archiv));
                return 1;
            }
            unsere = std::min(unsere, t);
            unzip = std::min(unzip, unzipZeit(nativ));
        }
        std::printf("archive %s (%lld members)\n", qPrintable(nativ),
                    static_cast<long long>(offen.tabelle.size()));
        std::printf("  items shown %d\n", items);
        std::printf("  entering %.3f s\n", unsere);
        std::printf("  of which reading the table %.3f s\n", tabellenZeit);
        std::printf("  unzip_l %.3f s\n", unzip);
        std::printf("  ratio %.2f\n", unsere / unzip);
    }
    return 0;
}
