// bench_kontext_menue: builds the main window on a private drive and settings store, then times
// how long the pane's context menu takes to build for a text file, a picture and a folder: the
// first build (the desktop's application list read cold) and the smallest of 20 later ones.
// Prints "kontext_kalt <ms>" and "kontext_warm <ms>" (the slowest item each).
#include "fileops/kontext_menue.h"
#include "common/registry.h"
#include "fileops/befehle_anbinden.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/haupt_form.h"
#include "shell/registry_schreiben.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir welt;
    qputenv("ORBELANE_REGISTRY", QFile::encodeName(welt.filePath(QStringLiteral(".reg.db"))));
    qputenv("ORBELANE_DRIVES", QFile::encodeName(QStringLiteral("C=") + welt.path()));
    QApplication app(argc, argv);
    ErstenStartSchreiben(QStringLiteral("c:\\bin"));
    AllgemeinSchreiben(QStringLiteral("History"), 0);
    RegStringSchreiben(HKEY_LOCAL_MACHINE, EinstellungsPfad(FensterSchluessel),
                       QStringLiteral("Verzeichnis1"), QStringLiteral("c:\\"));
    for (const char* name : {"Brief.txt", "Bild.jpg"}) {
        QFile f(welt.filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    QDir(welt.path()).mkdir(QStringLiteral("Ordner"));

    HauptForm form;
    DateiBefehleAnbinden(form);
    KontextMenue menue(form);
    const QStringList items = {QStringLiteral("c:\\Brief.txt"), QStringLiteral("c:\\Bild.jpg"),
                               QStringLiteral(":c:\\Ordner")};
    double kalt = 0;
    double warm = 0;
    for (const QString& item : items) {
        QElapsedTimer uhr;
        uhr.start();
        menue.erstellen(item, 1);
        kalt = std::max(kalt, uhr.nsecsElapsed() / 1e6);
        double beste = 1e9;
        for (int i = 0; i < 20; ++i) {
            uhr.restart();
            menue.erstellen(item, 1);
            beste = std::min(beste, uhr.nsecsElapsed() / 1e6);
        }
        warm = std::max(warm, beste);
    }
    std::printf("kontext_kalt %.2f\nkontext_warm %.2f\n", kalt, warm);
    return 0;
}
