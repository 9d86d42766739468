// bench_split_sync: splitting, joining and synchronising with the program's jobs, for
// bench/split_sync.sh, which runs them beside split, cat and rsync.
//
//   bench_split_sync trennen <datei> <basis> <stückgröße>   pieces <basis>.001, .002, ...
//   bench_split_sync zusammen <basis> <ziel>                joins <basis>.001 ... into <ziel>
//   bench_split_sync angleichen <quelle> <ziel>             merges quelle's entries into ziel
//   bench_split_sync vergleichen <datei1> <datei2>          exit 0 equal, 1 different
//
// Paths are native; questions are answered without asking (nothing newer is replaced anyway).

#include "jobs/datei_trennen.h"
#include "jobs/dateien_vergleichen.h"
#include "jobs/ordner_angleichen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int Fehler(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    KeinFortschritt still;
    OhneRueckfragen ohne;
    if (a.size() == 5 && a.at(1) == u"trennen") {
        TrennAuftrag auftrag;
        auftrag.quelle = a.at(2);
        auftrag.basis = a.at(3);
        auftrag.name = QFileInfo(a.at(2)).fileName();
        auftrag.groesse = QFileInfo(a.at(2)).size();
        const qint64 kopf = TrennKopfBilden(1, auftrag.name, auftrag.groesse).roh.size();
        auftrag.plan = TrennPlanNachGroesse(auftrag.groesse, kopf, a.at(4).toLongLong());
        const TrennErgebnis e = DateiTrennen(auftrag, still, ohne);
        return e.vollstaendig() ? 0 : Fehler(e.meldung);
    }
    if (a.size() == 4 && a.at(1) == u"zusammen") {
        QFile erstes(a.at(2) + QStringLiteral(".001"));
        if (!erstes.open(QIODevice::ReadOnly))
            return Fehler(QStringLiteral("Kein erstes Stück"));
        const std::optional<TrennKopf> kopf = TrennKopfLesen(erstes.read(TrennKopfLesbar));
        if (!kopf)
            return Fehler(QStringLiteral("Kein Kopf"));
        ZusammenAuftrag auftrag;
        auftrag.basis = a.at(2);
        auftrag.ziel = a.at(3);
        auftrag.kopf = *kopf;
        const TrennErgebnis e = DateiZusammen(auftrag, still, ohne);
        return e.vollstaendig() ? 0 : Fehler(e.meldung);
    }
    if (a.size() == 4 && a.at(1) == u"angleichen") {
        const AngleichenErgebnis e = OrdnerAngleichen(a.at(2), a.at(3), still, ohne);
        if (!e.meldung.isEmpty())
            return Fehler(e.meldung);
        return e.stapel.fehler.isEmpty() ? 0 : Fehler(e.stapel.fehler.first().text);
    }
    if (a.size() == 4 && a.at(1) == u"vergleichen") {
        const VergleichsAusgang e = DateienVergleichen(a.at(2), a.at(3), still);
        if (e.ergebnis == VergleichsErgebnis::Fehler)
            return 2 + Fehler(e.meldung);
        return e.ergebnis == VergleichsErgebnis::Identisch ? 0 : 1;
    }
    return Fehler(QStringLiteral("Aufruf: bench_split_sync trennen|zusammen|angleichen ..."));
}
