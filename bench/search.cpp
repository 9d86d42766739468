// The search job as the search window runs it: every hit becomes a row of a pane list model
// (name as the window shows it, folder, KB text, type, date), handed over a folder at a time, then
// the native paths are printed, one a line, for the script to compare with the standard tools. The
// time from the start of the job to the last row is written to standard error.
//   bench_search text <nadel> <ordner>      content without case
//   bench_search textcase <nadel> <ordner>  content with case
//   bench_search name <maske> <ordner>      names only
//   bench_search dupes <ordner>             duplicates (groups separated by an empty line)
//   bench_search inhalt <ordner>            duplicates by content alone, names aside

#include "common/namens_anzeige.h"
#include "common/textformate.h"
#include "jobs/datei_suche.h"
#include "jobs/duplikate.h"
#include "panes/datei_typen.h"
#include "panes/fenster_listen_modell.h"
#include "platform/fortschritt.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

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
    DateiTypen typen(16, true, true);
    QList<ListenEintrag> zeilen;
    QList<SearchHit> treffer;
    // As the window: the rows found so far go to the model when the job turns to the next folder.
    struct JeOrdner : KeinFortschritt {
        FensterListenModell& modell;
        QList<ListenEintrag>& zeilen;
        JeOrdner(FensterListenModell& m, QList<ListenEintrag>& z) : modell(m), zeilen(z) {}
        void zeile(int, const QString&) override {
            modell.eintraegeAnhaengen(std::exchange(zeilen, {}));
        }
    } fortschritt(modell, zeilen);
    SuchBericht bericht;
    QElapsedTimer uhr;
    uhr.start();
    const auto zeile = [&](const SearchHit& h) {
        const QString name = NamensAnzeige(h.name);
        const DateiTypen::Info info =
            typen.datei(h.nativerPfad.left(h.nativerPfad.lastIndexOf(u'/')), h.name, name, true);
        zeilen.append({name, {}, info.symbol, {h.ordner, KbText(h.groesse), info.typ, h.datum}});
    };
    const bool nurInhalt = art == QLatin1String("inhalt");
    const bool dupes = nurInhalt || art == QLatin1String("dupes");
    if (!DateienSuchen(
            k,
            [&](const SearchHit& h) {
                if (!dupes)
                    zeile(h);
                treffer.append(h);
            },
            fortschritt, bericht))
        return 1;
    QByteArray aus;
    if (dupes) {
        const DuplikatErgebnis e = DuplicateSuchen(
            treffer, fortschritt, nurInhalt ? DuplikatArt::Inhalt : DuplikatArt::NameUndGroesse);
        for (qsizetype i = 0, gruppe = 0; i < e.zeilen.size(); ++i) {
            zeile(e.zeilen[i]);
            if (i == e.gruppenEnden.value(gruppe)) {
                aus += '\n';
                ++gruppe;
            }
            aus += e.zeilen[i].nativerPfad.toUtf8() + '\n';
        }
    } else {
        for (const SearchHit& h : std::as_const(treffer))
            aus += h.nativerPfad.toUtf8() + '\n';
    }
    modell.eintraegeAnhaengen(std::move(zeilen));
    const qint64 dauer = uhr.nsecsElapsed();
    std::fwrite(aus.constData(), 1, size_t(aus.size()), stdout);
    std::fprintf(stderr, "%lld Zeilen, %lld nicht lesbar, Suche %.3f s\n",
                 (long long)modell.rowCount(), (long long)bericht.nichtLesbar, double(dauer) / 1e9);
    std::fflush(nullptr);
    // Ends without taking the rows down again: the open search window keeps them, and freeing
    // them is not the job being timed against the tools.
    std::_Exit(0);
}
