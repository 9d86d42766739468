// The free-space check: what is counted, how sizes read, what the result window shows.
#include "archives/archiv_fixtures.h"
#include "fileops/platz_pruefen.h"
#include "fileops/platz_zaehlen.h"
#include "support/testumgebung.h"

#include <QLabel>
#include <QtTest>

namespace {

// Stands in for a progress sink: it drops every display call and answers the cancel question with
// true once it has been asked more times than the count given to it.
class StopNach : public Fortschritt {
public:
    explicit StopNach(int aufrufe) : m_rest(aufrufe) {}
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    // Each query uses up one call. With 2 the first two queries leave m_rest at 1 and then 0 and
    // return false, and the third drops it to -1 and returns true.
    bool abgebrochen() override { return --m_rest < 0; }

private:
    // Calls still answered with "go on". It keeps falling below zero on later queries, so a cancel
    // stays reported.
    int m_rest;
};

// Pairs each path with 0 for AuswahlAusListe, then sets archiv. The default is an empty archiv;
// when one is given, the paths name entries inside that archive, as archivZaehlen uses it. A
// leading ':' marks a folder entry, as the quellText rows show.
OperationsAuswahl Auswahl(const QStringList& pfade, const QString& archiv = {}) {
    QList<OperationEintrag> liste;
    for (const QString& p : pfade)
        liste.append({p, 0});
    OperationsAuswahl a = AuswahlAusListe(liste);
    a.archiv = archiv;
    return a;
}

} // namespace

class TestPlatz : public QObject {
    Q_OBJECT
private slots:
    // The expected texts use German grouping with '.' as the thousands separator, as in 1.023 and
    // 2.097.152.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void groessenText_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Zero and 1023 bytes both read 1 KB, so the KB figure shown never drops below 1.
        QTest::newRow("nichts") << qint64(0) << "1 KB (0 Bytes)";
        QTest::newRow("unter einem KB") << qint64(1023) << "1 KB (1.023 Bytes)";
        // 1536 is 1.5 KB and 2560 is 2.5 KB, yet both show 2 KB, so a half rounds to the even
        // neighbour.
        QTest::newRow("halb auf gerade 2") << qint64(1536) << "2 KB (1.536 Bytes)";
        QTest::newRow("halb auf gerade 2 von unten") << qint64(2560) << "2 KB (2.560 Bytes)";
        // 1048575 / 1024 is 1023.999…, which rounds up to 1.024 KB and stays in KB. 2 MiB in the
        // next row reads as MB.
        QTest::newRow("knapp unter 1 MiB") << qint64(1048575) << "1.024 KB (1.048.575 Bytes)";
        QTest::newRow("genau 2 MiB") << qint64(2097152) << "2 MB (2.097.152 Bytes)";
        // 5 GiB still reads in MB (5.120 MB). The count needs qint64 because it passes 32 bits.
        QTest::newRow("ueber 32 Bit") << qint64(5368709120) << "5.120 MB (5.368.709.120 Bytes)";
        QTest::newRow("negativ zaehlt 0") << qint64(-5) << "1 KB (0 Bytes)";
    }
    void groessenText() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(PlatzGroessenText(bytes), text);
    }

    // One folder with 3 subfolders and 10 files in all gives 4 folders and 10 files; a hidden
    // name is counted as the copy writes it; a selected file counts on its own.
    void ordnerZaehlen() {
        TestUmgebung welt;
        for (int i = 0; i < 4; ++i)
            welt.dateiAnlegen(QStringLiteral("Baum/%1.txt").arg(i), QByteArray(100, 'x'));
        for (int i = 0; i < 3; ++i)
            welt.dateiAnlegen(QStringLiteral("Baum/Unter/%1.txt").arg(i), QByteArray(10, 'x'));
        for (int i = 0; i < 3; ++i)
            welt.dateiAnlegen(QStringLiteral("Baum/Unter/Tief/%1.txt").arg(i), QByteArray(1, 'x'));
        // The empty folder Leer is one of the 3 subfolders, so it counts although it holds no
        // files.
        QDir(welt.ordner()).mkpath("Baum/Leer");
        welt.dateiAnlegen("Baum/.versteckt", "12345");
        welt.dateiAnlegen("einzeln.bin", QByteArray(7, 'e'));
        KeinFortschritt f;
        // Trace: folders are Baum, Unter, Tief and Leer, giving 4. Files are 4 + 3 + 3 +
        // .versteckt + einzeln.bin, giving 12. Bytes are 4·100 + 3·10 + 3·1 + 5 + 7.
        const PlatzZaehlung z = PlatzZaehlen(Auswahl({":c:\\Baum", "c:\\einzeln.bin"}), f);
        QCOMPARE(z.ordner, qint64(4));
        QCOMPARE(z.dateien, qint64(12));
        QCOMPARE(z.bytes, qint64(400 + 30 + 3 + 5 + 7));
        QVERIFY(!z.abgebrochen);

        // Walking the tree queries cancel more than twice, so the count comes back flagged as
        // cancelled.
        StopNach stop(2);
        QVERIFY(PlatzZaehlen(Auswahl({":c:\\Baum"}), stop).abgebrochen);
    }

    // From an archive pane: a pseudo-folder counts itself, every folder level below it once and
    // every member below it; a member counts with its size from the listing.
    void archivZaehlen() {
        TestUmgebung welt;
        QVERIFY(ZipAnlegen(welt.ordner() + "/p.zip", {{"daten/a.txt", QByteArray(10, 'a')},
                                                      {"daten/sub/b.txt", QByteArray(20, 'b')},
                                                      {"daten/sub/tief/c.txt", QByteArray(30, 'c')},
                                                      {"andere/d.txt", QByteArray(40, 'd')}}));
        KeinFortschritt f;
        // Trace: daten, daten/sub and daten/sub/tief make 3 folders. a, b and c plus the single
        // member d make 4 files, and 10 + 20 + 30 + 40 gives 100 bytes. The folder andere is not
        // counted, because only d.txt was picked.
        const PlatzZaehlung z = PlatzZaehlen(Auswahl({":daten", "andere\\d.txt"}, "c:\\p.zip"), f);
        QCOMPARE(z.ordner, qint64(3));
        QCOMPARE(z.dateien, qint64(4));
        QCOMPARE(z.bytes, qint64(100));
    }

    // The caption of the source tab names one item or counts several.
    void quellText_data() {
        QTest::addColumn<QStringList>("pfade");
        QTest::addColumn<QString>("text");
        // A single path shows only its last name, spaces kept. Several paths are counted by kind,
        // and a mix names both counts.
        QTest::newRow("eine Datei")
            << QStringList{"c:\\texte\\brief an anna.txt"} << "brief an anna.txt";
        QTest::newRow("zwei Dateien") << QStringList{"c:\\a", "c:\\b"} << "2 Dateien";
        QTest::newRow("zwei Ordner") << QStringList{":c:\\a", ":c:\\b"} << "2 Ordner";
        QTest::newRow("gemischt") << QStringList{":c:\\a", "c:\\b", "c:\\c"}
                                  << "1 Ordner und 2 Datei(en)";
    }
    void quellText() {
        QFETCH(QStringList, pfade);
        QFETCH(QString, text);
        TestUmgebung welt;
        PlatzZaehlung z;
        // Only bytes is set, so Text6 must show the same text PlatzGroessenText gives for 2 MiB.
        z.bytes = 2097152;
        PlatzPruefenDialog dialog(Auswahl(pfade), z, OhneOrdnerMarke(pfade.first()), "c:\\ziel");
        QCOMPARE(dialog.findChild<QLabel*>("Text0")->text(), text);
        QCOMPARE(dialog.findChild<QLabel*>("Text6")->text(),
                 QStringLiteral("2 MB (2.097.152 Bytes)"));
        QCOMPARE(dialog.findChild<QLabel*>("Text7")->text(), QStringLiteral("c:\\ziel"));
        // Only the " Bytes)" ending is checked, so the number in front of it is not pinned by this
        // test.
        QVERIFY(dialog.findChild<QLabel*>("Text8")->text().endsWith(" Bytes)"));
        QVERIFY(dialog.findChild<QLabel*>("Text13")->text().endsWith(" (C:)"));
        // Closing counts as cancel.
        dialog.show();
        dialog.close();
        QCOMPARE(dialog.tag(), QStringLiteral("1"));
    }
};

// Builds the application object and runs every slot of TestPlatz. The dialog test needs that
// object because it creates widgets.
QTEST_MAIN(TestPlatz)
#include "tst_platz.moc"
