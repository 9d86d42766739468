// Split and join as jobs, headless: what lies on disk afterwards, for the normal paths and for
// every fault (missing, foreign or resized piece, existing targets, cancel, a crash, a full disk
// through the seam).

#include "common/trenn_kopf.h"
#include "jobs/datei_trennen.h"
#include "jobs/stuecke_kopieren.h"
#include "platform/datei_stapel_haken.h"
#include "platform/zwischen_journal.h"
#include "support/kind_prozess.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct Welt {
    TestUmgebung umgebung;
    QString p(const QString& relativ) const { return umgebung.ordner() + u'/' + relativ; }

    // A file of groesse bytes at relativ.
    QByteArray datei(const QString& relativ, qint64 groesse, quint32 saat = 1) const {
        const QByteArray daten = Zufallsdaten(groesse, saat);
        TestDateiSchreiben(p(relativ), daten);
        return daten;
    }

    TrennErgebnis trennen(const QString& quelle, const QString& basis, const TrennPlan& plan,
                          Fortschritt& f, StapelRueckfragen& r, bool loeschen = false) const {
        TrennAuftrag a;
        a.quelle = p(quelle);
        a.basis = p(basis);
        a.plan = plan;
        a.groesse = QFileInfo(a.quelle).size();
        a.name = quelle.section(u'/', -1);
        a.quelleLoeschen = loeschen;
        QDir().mkpath(QFileInfo(a.basis).path());
        return DateiTrennen(a, f, r);
    }
    // Splits with size S and no questions.
    TrennErgebnis trennenNachGroesse(const QString& quelle, const QString& basis, qint64 s) const {
        const qint64 l = QFileInfo(p(quelle)).size();
        const qint64 h = TrennKopfBilden(1, quelle.section(u'/', -1), l).roh.size();
        KeinFortschritt f;
        SkriptRueckfragen r;
        return trennen(quelle, basis, TrennPlanNachGroesse(l, h, s), f, r);
    }

    TrennErgebnis zusammen(const QString& stueck, const QString& ziel, Fortschritt& f,
                           StapelRueckfragen& r) const {
        ZusammenAuftrag a;
        a.basis = p(stueck.left(stueck.lastIndexOf(u'.')));
        a.ziel = p(ziel);
        a.kopf = *TrennKopfLesen(TestDateiLesen(p(stueck)).left(TrennKopfLesbar));
        return DateiZusammen(a, f, r);
    }
};

bool Gleich(const QString& a, const QString& b) {
    return QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

const QStringList Grund = {QStringLiteral(".registry.db"), QStringLiteral(".registry.db-shm"),
                           QStringLiteral(".registry.db-wal"), QStringLiteral("zwischendateien")};

} // namespace

class TestDateiTrennen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void rundreise_data();
    void rundreise();
    void zusammenFehler_data();
    void zusammenFehler();
    void zielVorhanden_data();
    void zielVorhanden();
    void stueckeVorhanden();
    void stueckIstQuelle();
    void abbrechen_data();
    void abbrechen();
    void getoetetBeimTrennen_data();
    void getoetetBeimTrennen();
    void kindTrennen();
    void plattenVoll_data();
    void plattenVoll();
    void quelleLoeschen();
    void stueckeNebeneinander();
    void stueckWegBeimZusammenfuehren_data();
    void stueckWegBeimZusammenfuehren();
};

void TestDateiTrennen::rundreise_data() {
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<qint64>("anzahl"); // count mode when > 0
    QTest::addColumn<qint64>("s");      // size mode otherwise
    QTest::addColumn<int>("stuecke");
    QTest::newRow("10 in 4") << qint64(10) << qint64(4) << qint64(0) << 4;
    QTest::newRow("32.000 + 1") << qint64(64001) << qint64(0) << qint64(32001 + 36) << 2;
    QTest::newRow("10 MB in Disketten") << qint64(10 << 20) << qint64(0) << qint64(1457664) << 8;
    QTest::newRow("kleiner als S") << qint64(100) << qint64(0) << qint64(200) << 2;
}

void TestDateiTrennen::rundreise() {
    QFETCH(qint64, groesse);
    QFETCH(qint64, anzahl);
    QFETCH(qint64, s);
    QFETCH(int, stuecke);
    Welt w;
    w.datei(QStringLiteral("q/daten.bin"), groesse);
    QDir().mkpath(w.p(QStringLiteral("teile")));
    QDir().mkpath(w.p(QStringLiteral("ziel")));
    const qint64 h = TrennKopfBilden(1, QStringLiteral("daten.bin"), groesse).roh.size();
    const TrennPlan plan =
        anzahl > 0 ? TrennPlanNachAnzahl(groesse, h, anzahl) : TrennPlanNachGroesse(groesse, h, s);
    ProtokollFortschritt f;
    SkriptRueckfragen r;
    const TrennErgebnis t =
        w.trennen(QStringLiteral("q/daten.bin"), QStringLiteral("teile/daten"), plan, f, r);
    QVERIFY2(t.vollstaendig(), qPrintable(t.meldung));
    QCOMPARE(t.geschrieben.size(), stuecke);
    QStringList namen;
    for (int k = 1; k <= stuecke; ++k) {
        namen.append(QStringLiteral("daten.%1").arg(k, 3, 10, QLatin1Char('0')));
        QVERIFY(QFileInfo(w.p(QStringLiteral("teile/") + namen.last())).size() <=
                plan.stueckGroesse);
    }
    QCOMPARE(Eintraege(w.p(QStringLiteral("teile"))), namen);
    QVERIFY(!f.ueberMaximum);

    // Joined from the last piece, elsewhere.
    const TrennErgebnis z =
        w.zusammen(QStringLiteral("teile/") + namen.last(), QStringLiteral("ziel"), f, r);
    QVERIFY2(z.vollstaendig(), qPrintable(z.meldung));
    QCOMPARE(Eintraege(w.p(QStringLiteral("ziel"))), QStringList{QStringLiteral("daten.bin")});
    QVERIFY(Gleich(w.p(QStringLiteral("q/daten.bin")), w.p(QStringLiteral("ziel/daten.bin"))));
    QVERIFY(r.fragen.isEmpty());
}

void TestDateiTrennen::zusammenFehler_data() {
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QString>("meldung");
    // Pieces of 3.000 bytes with a 36-byte header: shares 2.964, 2.964, 2.964 and 1.108.
    QTest::newRow("fehlendes stück") << "fehlt"
                                     << "Das Teilstück 'daten.002' fehlt.";
    QTest::newRow("fremdes stück") << "fremd"
                                   << "Die Teile gehören nicht zu einer Datei: Das Teilstück "
                                      "'daten.003' gehört nicht zu 'daten.bin'.";
    QTest::newRow("stück zu kurz") << "kurz"
                                   << "Die Teile gehören nicht zu einer Datei: Das Teilstück "
                                      "'daten.002' ist 2.999 statt 3.000 Bytes groß.";
    // The sum is right, the shares are not.
    QTest::newRow("ein byte verschoben") << "verschoben"
                                         << "Die Teile gehören nicht zu einer Datei: Das Teilstück "
                                            "'daten.002' ist 2.999 statt 3.000 Bytes groß.";
    // Same name, size and count in the header; another piece size.
    QTest::newRow("anderer schnitt") << "schnitt"
                                     << "Die Teile gehören nicht zu einer Datei: Das Teilstück "
                                        "'daten.003' ist 2.990 statt 3.000 Bytes groß.";
    QTest::newRow("stück ist ordner") << "ordner"
                                      << "'daten.002' kann nicht gelesen werden";
    QTest::newRow("ziel ist ein stück") << "ziel"
                                        << "'daten.001' ist selbst ein Teilstück";
}

void TestDateiTrennen::zusammenFehler() {
    QFETCH(QString, fehler);
    QFETCH(QString, meldung);
    Welt w;
    w.datei(QStringLiteral("daten.bin"), 10000);
    QVERIFY(w.trennenNachGroesse(QStringLiteral("daten.bin"), QStringLiteral("t/daten"), 3000)
                .vollstaendig());
    const QString zwei = w.p(QStringLiteral("t/daten.002"));
    if (fehler == u"fehlt") {
        QVERIFY(QFile::remove(zwei));
    } else if (fehler == u"fremd") {
        // A piece of another file of the same name and size.
        w.datei(QStringLiteral("o/daten.bin"), 9999, 2);
        QVERIFY(w.trennenNachGroesse(QStringLiteral("o/daten.bin"), QStringLiteral("o/daten"), 3000)
                    .vollstaendig());
        QVERIFY(QFile::remove(w.p(QStringLiteral("t/daten.003"))));
        QVERIFY(
            QFile::copy(w.p(QStringLiteral("o/daten.003")), w.p(QStringLiteral("t/daten.003"))));
    } else if (fehler == u"kurz" || fehler == u"verschoben") {
        QVERIFY(::truncate(QFile::encodeName(zwei).constData(), QFileInfo(zwei).size() - 1) == 0);
        if (fehler == u"verschoben") {
            QFile drei(w.p(QStringLiteral("t/daten.003")));
            QVERIFY(drei.open(QIODevice::Append));
            QCOMPARE(drei.write("x", 1), 1);
        }
    } else if (fehler == u"schnitt") {
        QVERIFY(w.trennenNachGroesse(QStringLiteral("daten.bin"), QStringLiteral("o/daten"), 2990)
                    .vollstaendig());
        for (const QString& n : {QStringLiteral("daten.003"), QStringLiteral("daten.004")}) {
            QVERIFY(QFile::remove(w.p(QStringLiteral("t/") + n)));
            QVERIFY(QFile::copy(w.p(QStringLiteral("o/") + n), w.p(QStringLiteral("t/") + n)));
        }
    } else if (fehler == u"ordner") {
        QVERIFY(QFile::remove(zwei));
        QVERIFY(QDir().mkpath(zwei));
    }
    const QStringList vorher = BaumListe(w.umgebung.ordner());
    const QString ziel =
        fehler == u"ziel" ? QStringLiteral("t/daten.001") : QStringLiteral("neu.bin");
    ProtokollFortschritt f;
    SkriptRueckfragen r;
    r.frageAntworten = {FrageAntwort::Ja};
    const TrennErgebnis z = w.zusammen(QStringLiteral("t/daten.004"), ziel, f, r);
    QVERIFY2(z.meldung.contains(meldung), qPrintable(z.meldung));
    QVERIFY(z.geschrieben.isEmpty());
    // Nothing written, nothing asked.
    QCOMPARE(BaumListe(w.umgebung.ordner()), vorher);
    QVERIFY(r.fragen.isEmpty());
}

void TestDateiTrennen::zielVorhanden_data() {
    QTest::addColumn<FrageAntwort>("antwort");
    QTest::addColumn<bool>("ersetzt");
    QTest::newRow("ja") << FrageAntwort::Ja << true;
    QTest::newRow("nein") << FrageAntwort::Nein << false;
    QTest::newRow("abbrechen") << FrageAntwort::Abbrechen << false;
}

void TestDateiTrennen::zielVorhanden() {
    QFETCH(FrageAntwort, antwort);
    QFETCH(bool, ersetzt);
    Welt w;
    const QByteArray daten = w.datei(QStringLiteral("daten.bin"), 5000);
    QVERIFY(w.trennenNachGroesse(QStringLiteral("daten.bin"), QStringLiteral("t/daten"), 2000)
                .vollstaendig());
    const QByteArray alt = w.datei(QStringLiteral("z/daten.bin"), 77, 3);
    ProtokollFortschritt f;
    SkriptRueckfragen r;
    r.frageAntworten = {antwort};
    // The folder as target receives the file's own name.
    const TrennErgebnis z = w.zusammen(QStringLiteral("t/daten.001"), QStringLiteral("z"), f, r);
    QCOMPARE(r.fragen.size(), 1);
    QVERIFY(r.fragen.first().text.contains(QStringLiteral("'daten.bin' existiert bereits")));
    QCOMPARE(z.vollstaendig(), ersetzt);
    QCOMPARE(TestDateiLesen(w.p(QStringLiteral("z/daten.bin"))), ersetzt ? daten : alt);
    QCOMPARE(Eintraege(w.p(QStringLiteral("z"))), QStringList{QStringLiteral("daten.bin")});
}

void TestDateiTrennen::stueckeVorhanden() {
    Welt w;
    w.datei(QStringLiteral("daten.bin"), 5000);
    w.datei(QStringLiteral("t/daten.002"), 5, 7);
    w.datei(QStringLiteral("t/daten.003"), 6, 8);
    const qint64 h = TrennKopfBilden(1, QStringLiteral("daten.bin"), 5000).roh.size();
    const TrennPlan plan = TrennPlanNachGroesse(5000, h, 2000);
    KeinFortschritt f;
    {
        // "Nein" to the first question: nothing is written, the old pieces stay.
        SkriptRueckfragen r;
        r.frageAntworten = {FrageAntwort::Nein};
        const QStringList vorher = BaumListe(w.umgebung.ordner());
        const TrennErgebnis t =
            w.trennen(QStringLiteral("daten.bin"), QStringLiteral("t/daten"), plan, f, r);
        QVERIFY(t.abgebrochen);
        QCOMPARE(r.fragen.size(), 1);
        QCOMPARE(BaumListe(w.umgebung.ordner()), vorher);
    }
    // "Ja, alle" asks once for both.
    SkriptRueckfragen r;
    r.frageAntworten = {FrageAntwort::JaAlle};
    QVERIFY(w.trennen(QStringLiteral("daten.bin"), QStringLiteral("t/daten"), plan, f, r)
                .vollstaendig());
    QCOMPARE(r.fragen.size(), 1);
    QCOMPARE(Eintraege(w.p(QStringLiteral("t"))),
             (QStringList{"daten.001", "daten.002", "daten.003"}));
    QCOMPARE(QFileInfo(w.p(QStringLiteral("t/daten.002"))).size(), 2000);
}

void TestDateiTrennen::stueckIstQuelle() {
    // "x.001" cut into "x.001", "x.002": the first piece would overwrite its own source.
    Welt w;
    const QByteArray daten = w.datei(QStringLiteral("x.001"), 5000);
    const qint64 h = TrennKopfBilden(1, QStringLiteral("x.001"), 5000).roh.size();
    KeinFortschritt f;
    SkriptRueckfragen r;
    r.frageAntworten = {FrageAntwort::JaAlle};
    const TrennErgebnis t = w.trennen(QStringLiteral("x.001"), QStringLiteral("x"),
                                      TrennPlanNachAnzahl(5000, h, 2), f, r);
    QVERIFY(t.meldung.contains(QStringLiteral("wäre die Datei selbst")));
    QCOMPARE(TestDateiLesen(w.p(QStringLiteral("x.001"))), daten);
    QCOMPARE(EintraegeAusser(w.umgebung.ordner(), Grund), QStringList{QStringLiteral("x.001")});
}

void TestDateiTrennen::abbrechen_data() {
    QTest::addColumn<bool>("trennen");
    QTest::addColumn<QString>("ziel"); // where the split writes: "n" is empty, "t" holds a set
    QTest::newRow("trennen") << true << "n";
    QTest::newRow("trennen über einen alten Satz") << true << "t";
    QTest::newRow("zusammenführen") << false << "n";
}

void TestDateiTrennen::abbrechen() {
    QFETCH(bool, trennen);
    QFETCH(QString, ziel);
    Welt w;
    w.datei(QStringLiteral("daten.bin"), 3 << 20);
    QVERIFY(w.trennenNachGroesse(QStringLiteral("daten.bin"), QStringLiteral("t/daten"), 1 << 20)
                .vollstaendig());
    // A new version of the file: a piece of it among the old ones would show.
    w.datei(QStringLiteral("daten.bin"), 3 << 20, 9);
    QDir().mkpath(w.p(QStringLiteral("n")));
    const QStringList vorher = BaumListe(w.umgebung.ordner());
    DateiStapelHaken haken;
    haken.blockGroesse = 64 << 10;
    // Cancelled halfway through the second piece (split) or the file (join).
    ProtokollFortschritt f;
    int teile = 0;
    f.abbrechenWenn = [&](qint64 wert) {
        if (wert == 0)
            ++teile;
        return trennen ? teile >= 2 && wert > (512 << 10) : wert > (3 << 19);
    };
    SkriptRueckfragen r;
    r.frageAntworten = {FrageAntwort::JaAlle};
    const qint64 h = TrennKopfBilden(1, QStringLiteral("daten.bin"), 3 << 20).roh.size();
    const TrennErgebnis e =
        trennen ? w.trennen(QStringLiteral("daten.bin"), ziel + QStringLiteral("/daten"),
                            TrennPlanNachGroesse(3 << 20, h, 1 << 20), f, r)
                : w.zusammen(QStringLiteral("t/daten.002"), QStringLiteral("n/daten.bin"), f, r);
    QVERIFY(e.abgebrochen);
    QCOMPARE(f.zeilen1.size(), 2); // within the second of four pieces
    QVERIFY(e.geschrieben.isEmpty());
    QCOMPARE(Eintraege(w.p(QStringLiteral("n"))), QStringList());
    QCOMPARE(BaumListe(w.umgebung.ordner()), vorher);
}

void TestDateiTrennen::getoetetBeimTrennen_data() {
    QTest::addColumn<int>("alteStuecke"); // pieces of an older split under the same base name
    QTest::newRow("ohne alten Satz") << 0;
    QTest::newRow("über einem alten Satz aus weniger Stücken") << 2;
    QTest::newRow("über einem alten Satz aus ebenso vielen Stücken") << 4;
}

void TestDateiTrennen::getoetetBeimTrennen() {
    // Killed while the fourth of four pieces is written: after the next start the folder holds
    // exactly the older set, untouched, and no new piece.
    QFETCH(int, alteStuecke);
    Welt w;
    QDir().mkpath(w.p(QStringLiteral("t")));
    if (alteStuecke > 0) {
        // An older version of the file, of another size.
        const qint64 l = 150000 + alteStuecke;
        w.datei(QStringLiteral("alt/daten.bin"), l, 6);
        const qint64 h = TrennKopfBilden(1, QStringLiteral("daten.bin"), l).roh.size();
        KeinFortschritt f;
        SkriptRueckfragen r;
        QVERIFY(w.trennen(QStringLiteral("alt/daten.bin"), QStringLiteral("t/daten"),
                          TrennPlanNachAnzahl(l, h, alteStuecke), f, r)
                    .vollstaendig());
    }
    w.datei(QStringLiteral("daten.bin"), 400000);
    const QStringList vorher = BaumListe(w.p(QStringLiteral("t")));
    QCOMPARE(vorher.size(), alteStuecke);

    QString fehler;
    QVERIFY2(
        KindAnStelleToeten(QStringLiteral("kindTrennen"),
                           w.p(QStringLiteral("daten.bin")) + u'|' + w.p(QStringLiteral("t/daten")),
                           "BEREIT", fehler),
        qPrintable(fehler));
    // The new pieces lie under hidden names only.
    const QStringList nachher = BaumListe(w.p(QStringLiteral("t")));
    QVERIFY(nachher.size() > vorher.size());
    for (const QString& eintrag : nachher)
        QVERIFY2(vorher.contains(eintrag) || eintrag.startsWith(u'.'), qPrintable(eintrag));

    const ZwischenBilanz bilanz = ZwischenAufraeumen();
    QCOMPARE(bilanz.umbenannt, 0);
    QCOMPARE(bilanz.belassen, 0);
    QCOMPARE(BaumListe(w.p(QStringLiteral("t"))), vorher);
}

// The child of getoetetBeimTrennen: "quelle|basis"; stops inside the fourth piece.
void TestDateiTrennen::kindTrennen() {
    const QString auftrag = KindAuftrag();
    if (auftrag.isEmpty())
        QSKIP("läuft nur als Kindprozess");
    TrennAuftrag a;
    a.quelle = auftrag.section(u'|', 0, 0);
    a.basis = auftrag.section(u'|', 1, 1);
    a.groesse = QFileInfo(a.quelle).size();
    a.name = QStringLiteral("daten.bin");
    const qint64 h = TrennKopfBilden(1, a.name, a.groesse).roh.size();
    a.plan = TrennPlanNachAnzahl(a.groesse, h, 4);
    DateiStapelHaken haken;
    haken.blockGroesse = 16 << 10;
    ProtokollFortschritt f;
    f.abbrechenWenn = [&](qint64 wert) {
        if (f.zeilen1.size() >= 4 && wert > h)
            KindAnStelleWarten("BEREIT");
        return false;
    };
    SkriptRueckfragen r;
    r.frageAntworten = {FrageAntwort::JaAlle};
    DateiTrennen(a, f, r);
    std::printf("FERTIG\n");
    std::fflush(stdout);
}

void TestDateiTrennen::plattenVoll_data() {
    QTest::addColumn<bool>("trennen");
    QTest::addColumn<bool>("wiederholen");
    QTest::newRow("trennen") << true << false;
    QTest::newRow("zusammenführen") << false << false;
    QTest::newRow("trennen, wiederholt") << true << true;
    QTest::newRow("zusammenführen, wiederholt") << false << true;
}

void TestDateiTrennen::plattenVoll() {
    QFETCH(bool, trennen);
    QFETCH(bool, wiederholen);
    Welt w;
    w.datei(QStringLiteral("daten.bin"), 300000);
    QVERIFY(w.trennenNachGroesse(QStringLiteral("daten.bin"), QStringLiteral("t/daten"), 100000)
                .vollstaendig());
    QDir().mkpath(w.p(QStringLiteral("n")));
    DateiStapelHaken haken;
    haken.schreibGrenze = 150000;
    KeinFortschritt f;
    SkriptRueckfragen r;
    r.fehlerAntworten = {wiederholen ? FehlerAntwort::Wiederholen : FehlerAntwort::Abbrechen};
    r.beiFehler = [&](const StapelFehler&) { haken.schreibGrenze = -1; };
    const qint64 h = TrennKopfBilden(1, QStringLiteral("daten.bin"), 300000).roh.size();
    const TrennErgebnis e =
        trennen ? w.trennen(QStringLiteral("daten.bin"), QStringLiteral("n/daten"),
                            TrennPlanNachGroesse(300000, h, 100000), f, r)
                : w.zusammen(QStringLiteral("t/daten.002"), QStringLiteral("n/daten.bin"), f, r);
    QCOMPARE(r.fehlerListe.size(), 1);
    QCOMPARE(r.fehlerListe.first().nummer, 61);
    QCOMPARE(e.vollstaendig(), wiederholen);
    if (!wiederholen) {
        QCOMPARE(Eintraege(w.p(QStringLiteral("n"))), QStringList());
        return;
    }
    if (trennen) {
        QCOMPARE(Eintraege(w.p(QStringLiteral("n"))), Eintraege(w.p(QStringLiteral("t"))));
        for (const QString& n : Eintraege(w.p(QStringLiteral("t"))))
            QVERIFY(Gleich(w.p(QStringLiteral("t/") + n), w.p(QStringLiteral("n/") + n)));
    } else {
        QVERIFY(Gleich(w.p(QStringLiteral("daten.bin")), w.p(QStringLiteral("n/daten.bin"))));
    }
}

void TestDateiTrennen::quelleLoeschen() {
    // Two files whose names differ in case only: the one split is the one deleted.
    Welt w;
    const QByteArray gross = w.datei(QStringLiteral("Brief.txt"), 100, 4);
    w.datei(QStringLiteral("brief.txt"), 90, 5);
    const qint64 h = TrennKopfBilden(1, QStringLiteral("brief.txt"), 90).roh.size();
    KeinFortschritt f;
    SkriptRueckfragen r;
    const TrennErgebnis t = w.trennen(QStringLiteral("brief.txt"), QStringLiteral("t/brief"),
                                      TrennPlanNachAnzahl(90, h, 3), f, r, true);
    QVERIFY2(t.vollstaendig(), qPrintable(t.meldung));
    QCOMPARE(EintraegeAusser(w.umgebung.ordner(), Grund),
             (QStringList{QStringLiteral("Brief.txt"), QStringLiteral("t")}));
    QCOMPARE(TestDateiLesen(w.p(QStringLiteral("Brief.txt"))), gross);
    QVERIFY(w.zusammen(QStringLiteral("t/brief.001"), QStringLiteral("brief.txt"), f, r)
                .vollstaendig());
    QCOMPARE(TestDateiLesen(w.p(QStringLiteral("brief.txt"))), Zufallsdaten(90, 5));
}

// The join's copy on two threads: every piece lands in its place (empty ones, and ones under and
// over a block); a piece swapped or written over since the check is not copied and says so, the
// others are; a cancel is obeyed; the progress is heard on the calling thread only, never going
// back.
void TestDateiTrennen::stueckeNebeneinander() {
    Welt w;
    const QList<qint64> groessen{0, 1, 5000, (1 << 20) + 17, 3 << 20, 100, 0};
    const qint64 h = 7;
    std::vector<StueckOrt> orte;
    QByteArray erwartet;
    for (qsizetype i = 0; i < groessen.size(); ++i) {
        const QByteArray daten = Zufallsdaten(groessen[i], quint32(i + 1));
        const QString pfad = w.p(QStringLiteral("stueck.%1").arg(i));
        QVERIFY(TestDateiSchreiben(pfad, QByteArray(h, char('0' + i)) + daten));
        StueckOrt o;
        o.pfad = pfad;
        QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &o.st), 0);
        o.ab = h;
        o.nach = erwartet.size();
        o.laenge = groessen[i];
        orte.push_back(o);
        erwartet += daten;
    }
    const auto laufen = [&](const QString& ziel, const std::function<bool(qint64)>& melder) {
        const int fd = ::open(QFile::encodeName(w.p(ziel)).constData(), O_WRONLY | O_CREAT, 0644);
        const std::vector<StueckErgebnis> e = StueckeKopieren(orte, fd, melder);
        ::close(fd);
        return e;
    };
    const auto aufrufer = std::this_thread::get_id();
    qint64 zuletzt = 0;
    bool ordnung = true;
    std::vector<StueckErgebnis> e = laufen(QStringLiteral("ganz"), [&](qint64 kopiert) {
        ordnung = ordnung && std::this_thread::get_id() == aufrufer && kopiert >= zuletzt;
        zuletzt = kopiert;
        return true;
    });
    QVERIFY(ordnung);
    QCOMPARE(zuletzt, qint64(erwartet.size()));
    for (const StueckErgebnis& r : e)
        QCOMPARE(r.fehler, 0);
    QCOMPARE(TestDateiLesen(w.p(QStringLiteral("ganz"))), erwartet);

    // Piece 3 replaced by another file of the same size since it was checked.
    // (Made beside it and renamed over it: a file made after the removal could get its number.)
    const QString neu = w.p(QStringLiteral("neu"));
    QVERIFY(TestDateiSchreiben(neu, QByteArray(h + groessen[3], 'x')));
    QCOMPARE(
        ::rename(QFile::encodeName(neu).constData(), QFile::encodeName(orte[3].pfad).constData()),
        0);
    e = laufen(QStringLiteral("getauscht"), [](qint64) { return true; });
    for (size_t i = 0; i < e.size(); ++i)
        QCOMPARE(e[i].fehler, i == 3 ? ESTALE : 0);
    const QByteArray teil = TestDateiLesen(w.p(QStringLiteral("getauscht")));
    QCOMPARE(teil.mid(orte[4].nach), erwartet.mid(orte[4].nach));
    QVERIFY(!teil.mid(orte[3].nach, orte[3].laenge).contains('x'));

    // Piece 5 written over in place, same file and size, a later modification time.
    {
        const QByteArray p5 = QFile::encodeName(orte[5].pfad);
        const int fd = ::open(p5.constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, "yyyy", 4, h), ssize_t(4));
        const timespec zeiten[2] = {{0, UTIME_OMIT},
                                    {orte[5].st.st_mtim.tv_sec + 1, orte[5].st.st_mtim.tv_nsec}};
        QCOMPARE(::futimens(fd, zeiten), 0);
        ::close(fd);
    }
    e = laufen(QStringLiteral("ueberschrieben"), [](qint64) { return true; });
    for (size_t i = 0; i < e.size(); ++i)
        QCOMPARE(e[i].fehler, i == 3 || i == 5 ? ESTALE : 0);

    // Cancelled at the first report: the copy ends and is not asked again. Which pieces the
    // helper finished before that depends on the scheduler, so each piece either counts as
    // copied and is in place, or counts as cancelled.
    int gefragt = 0;
    e = laufen(QStringLiteral("abgebrochen"), [&](qint64) {
        ++gefragt;
        return false;
    });
    QCOMPARE(gefragt, 1);
    const QByteArray abgebrochen = TestDateiLesen(w.p(QStringLiteral("abgebrochen")));
    for (size_t i = 0; i < e.size(); ++i) {
        if (i == 3 || i == 5)
            continue; // the changed pieces: ESTALE or never begun
        QVERIFY2(e[i].fehler == 0 || e[i].fehler == ECANCELED, qPrintable(QString::number(i)));
        if (e[i].fehler == 0)
            QCOMPARE(abgebrochen.mid(orte[i].nach, orte[i].laenge),
                     erwartet.mid(orte[i].nach, orte[i].laenge));
    }

    // One piece alone (no helper) over a block: the cancel at its first report leaves it
    // cancelled after that block.
    const std::vector<StueckOrt> alle = orte;
    orte = {alle[4]};
    orte[0].nach = 0;
    e = laufen(QStringLiteral("einer"), [](qint64) { return false; });
    orte = alle;
    QCOMPARE(e.size(), size_t(1));
    QCOMPARE(e[0].fehler, ECANCELED);
    QCOMPARE(QFileInfo(w.p(QStringLiteral("einer"))).size(), qint64(1 << 20));
}

// A piece that goes away after the check, while the pieces are copied side by side: the failure
// is asked about once the others are done; "Wiederholen" after the piece is back gives the whole
// file, "Abbrechen" leaves nothing.
void TestDateiTrennen::stueckWegBeimZusammenfuehren_data() {
    QTest::addColumn<bool>("wiederholen");
    QTest::newRow("wiederholt") << true;
    QTest::newRow("abgebrochen") << false;
}

void TestDateiTrennen::stueckWegBeimZusammenfuehren() {
    QFETCH(bool, wiederholen);
    Welt w;
    const QByteArray daten = w.datei(QStringLiteral("daten.bin"), 3 << 20);
    QVERIFY(w.trennenNachGroesse(QStringLiteral("daten.bin"), QStringLiteral("t/daten"), 1 << 20)
                .vollstaendig());
    QDir().mkpath(w.p(QStringLiteral("n")));
    const QByteArray stueck = QFile::encodeName(w.p(QStringLiteral("t/daten.002")));
    const QByteArray weg = stueck + ".weg";
    // The copy begins right after the maximum is set: the piece leaves then (the same file comes
    // back, so it is still the piece that was checked).
    struct Wegnehmen : KeinFortschritt {
        QByteArray von, nach;
        void maximum(qint64) override { ::rename(von.constData(), nach.constData()); }
    } f;
    f.von = stueck;
    f.nach = weg;
    SkriptRueckfragen r;
    r.fehlerAntworten = {wiederholen ? FehlerAntwort::Wiederholen : FehlerAntwort::Abbrechen};
    r.beiFehler = [&](const StapelFehler&) { ::rename(weg.constData(), stueck.constData()); };
    const TrennErgebnis e =
        w.zusammen(QStringLiteral("t/daten.001"), QStringLiteral("n/daten.bin"), f, r);
    QCOMPARE(r.fehlerListe.size(), 1);
    QCOMPARE(e.vollstaendig(), wiederholen);
    if (wiederholen)
        QCOMPARE(TestDateiLesen(w.p(QStringLiteral("n/daten.bin"))), daten);
    else
        QCOMPARE(Eintraege(w.p(QStringLiteral("n"))), QStringList());
}

QTEST_GUILESS_MAIN(TestDateiTrennen)
#include "tst_datei_trennen.moc"
