// The search job as the search window runs it: every hit becomes a row of a pane list model
// (through the window's TrefferZeilen: name and icon now, the other columns when shown), handed
// over a folder at a time, then the native paths are printed, one a line, for the script to
// compare with the standard tools. The time from the start of the job to the last row is written
// to standard error.
//   bench_search text <nadel> <ordner>      content without case
//   bench_search textcase <nadel> <ordner>  content with case
//   bench_search name <maske> <ordner>      names only
//   bench_search dupes <ordner>             duplicates (groups separated by an empty line)
//   bench_search inhalt <ordner>            duplicates by content alone, names aside

#include "common/namens_anzeige.h"
#include "jobs/datei_suche.h"
#include "jobs/duplikate.h"
#include "panes/fenster_listen_modell.h"
#include "platform/fortschritt.h"
#include "platform/pfad_teile.h"
#include "search/treffer_zeilen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "bench_search text|textcase|name <arg> <ordner> | dupes <ordner>\n");
        return 2;
    }
    const QString art = a[1];
    SearchCriteria k;
    k.ordner = a.last();
    if (art == QLatin1String("text") || art == QLatin1String("textcase")) {
        k.text = a[2];
        k.grossKlein = art == QLatin1String("textcase");
    } else if (art == QLatin1String("name")) {
        k.muster = MusterTrennen(a[2]);
    }

    FensterListenModell modell;
    auto zeilen = std::make_shared<TrefferZeilen>();
    modell.spaltenTexteSetzen(zeilen);
    QList<SearchHit> treffer;
    // As the window: the rows found so far go to the model when the job turns to the next folder.
    struct JeOrdner : KeinFortschritt {
        FensterListenModell& modell;
        TrefferZeilen& zeilen;
        JeOrdner(FensterListenModell& m, TrefferZeilen& z) : modell(m), zeilen(z) {}
        void zeile(int, const QString&) override {
            modell.quellZeilenAnhaengen(zeilen.neueZeilen());
        }
    } fortschritt(modell, *zeilen);
    SuchBericht bericht;
    QElapsedTimer uhr;
    uhr.start();
    const bool nurInhalt = art == QLatin1String("inhalt");
    const bool dupes = nurInhalt || art == QLatin1String("dupes");
    if (!DateienSuchen(
            k,
            [&](const SearchHit& h) {
                if (dupes)
                    treffer.append(h);
                else
                    zeilen->aufnehmen(h, NamensAnzeige(h.name), h.ordner);
            },
            fortschritt, bericht))
        return 1;
    QByteArray aus;
    if (dupes) {
        const DuplikatErgebnis e = DuplicateSuchen(
            treffer, fortschritt, nurInhalt ? DuplikatArt::Inhalt : DuplikatArt::NameUndGroesse);
        for (qsizetype i = 0, gruppe = 0; i < e.zeilen.size(); ++i) {
            zeilen->aufnehmen(e.zeilen[i], e.zeilen[i].name, OrdnerMitWurzel(e.zeilen[i].pfad));
            if (i == e.gruppenEnden.value(gruppe)) {
                aus += '\n';
                ++gruppe;
            }
            aus += e.zeilen[i].nativerPfad.toUtf8() + '\n';
        }
    } else {
        for (const SearchHit& h : zeilen->treffer())
            aus += h.nativerPfad.toUtf8() + '\n';
    }
    modell.quellZeilenAnhaengen(zeilen->neueZeilen());
    const qint64 dauer = uhr.nsecsElapsed();
    std::fwrite(aus.constData(), 1, size_t(aus.size()), stdout);
    std::fprintf(stderr, "%lld Zeilen, %lld nicht lesbar, Suche %.3f s\n",
                 (long long)modell.rowCount(), (long long)bericht.nichtLesbar, double(dauer) / 1e9);
    std::fflush(nullptr);
    // Ends without taking the rows down again: the open search window keeps them, and freeing
    // them is not the job being timed against the tools.
    std::_Exit(0);
}
