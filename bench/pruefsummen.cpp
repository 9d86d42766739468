// bench_pruefsummen <sha256|sha1|md5|sha512|b2> <folder> <list> <entry>...: writes the checksum
// list of the entries of the folder, as "Prüfsummen erstellen" does, with no progress window.
#include "jobs/pruefsummen.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "bench_pruefsummen <verfahren> <ordner> <liste> <eintrag>...\n");
        return 2;
    }
    SummenAuftrag auftrag;
    for (const SummenVerfahrenAngaben& a : SummenVerfahrenListe())
        if (args[1] == QLatin1String(a.endung))
            auftrag.verfahren = a.verfahren;
    auftrag.ordner = args[2];
    auftrag.zielDatei = args[3];
    auftrag.namen = args.mid(4);
    KeinFortschritt still;
    const SummenErgebnis e = SummenErstellen(auftrag, still);
    for (const QString& f : e.fehler)
        std::fprintf(stderr, "%s\n", qPrintable(f));
    return e.fehler.isEmpty() && !e.abgebrochen ? 0 : 1;
}
