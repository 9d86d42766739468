// bench_menues <folder>: the main window on a private drive C: = <folder>, which holds "links" and
// "rechts" (two folders of names to compare) and "groessen" (folders to add up). Prints
// "vergleich <s>" (Fenster vergleichen on both panes, listing not included) and
// "groessen <s>" (Ordnergrößen ermitteln on "groessen", until every folder's size is in).
#include "common/registry.h"
#include "fileops/befehle_anbinden.h"
#include "fileops/menue_befehle.h"
#include "oberflaeche/meldung.h"
#include "shell/einstellungs_schluessel.h"
#include "shell/haupt_form.h"
#include "shell/registry_schreiben.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2) {
        std::fprintf(stderr, "bench_menues <ordner>\n");
        return 2;
    }
    QTemporaryDir speicher;
    qputenv("ORBELANE_REGISTRY", QFile::encodeName(speicher.filePath(QStringLiteral("reg.db"))));
    qputenv("ORBELANE_DRIVES", QByteArray("C=") + argv[1]);
    QApplication app(argc, argv);
    ErstenStartSchreiben(QStringLiteral("c:\\bin"));
    AllgemeinSchreiben(QStringLiteral("History"), 0);
    const QString fenster = EinstellungsPfad(FensterSchluessel);
    RegStringSchreiben(HKEY_LOCAL_MACHINE, fenster, QStringLiteral("Verzeichnis1"),
                       QStringLiteral("c:\\links"));
    RegStringSchreiben(HKEY_LOCAL_MACHINE, fenster, QStringLiteral("Verzeichnis2"),
                       QStringLiteral("c:\\rechts"));
    MeldungSkript meldungen;
    HauptForm form;
    DateiBefehleAnbinden(form);
    MenueBefehleAnbinden(form);

    QElapsedTimer uhr;
    uhr.start();
    FensterVergleichen(form);
    std::printf("vergleich %.3f\n", uhr.nsecsElapsed() / 1e9);

    form.OrdnerAnzeigen(1, QStringLiteral("c:\\groessen"));
    const auto fertig = [&] {
        const PaneState& p = form.pane(1);
        for (int i = 0; i < p.itemNames.size(); ++i)
            if (p.itemNames.at(i).startsWith(u':') && p.itemSizes.value(i) == 0)
                return false;
        return true;
    };
    uhr.restart();
    form.menueEintrag(QStringLiteral("Ordner"), 3)->trigger();
    while (!fertig())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf("groessen %.3f\n", uhr.nsecsElapsed() / 1e9);
    return 0;
}
