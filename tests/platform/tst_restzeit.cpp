// The time-left estimate of the progress window, fed the way a job feeds it: a bar value every
// 100 ms of a simulated copy. Whatever the job does first (count its sources, crawl through a
// cold cache), the estimate must not swing by minutes, and it must come close to the truth.
#include "platform/restzeit.h"

#include <QtTest>

#include <cmath>

class TestRestzeit : public QObject {
    Q_OBJECT

private slots:
    // The texts of single estimates without history (the first reading is shown as it is).
    void text_data() {
        QTest::addColumn<qint64>("laufMs");
        QTest::addColumn<qint64>("wert");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QString>("text");
        QTest::newRow("zu früh") << qint64(900) << qint64(1) << qint64(2) << "";
        QTest::newRow("nichts getan") << qint64(5000) << qint64(0) << qint64(2) << "";
        QTest::newRow("fertig") << qint64(5000) << qint64(2) << qint64(2) << "";
        QTest::newRow("ohne Maximum") << qint64(5000) << qint64(2) << qint64(0) << "";
        QTest::newRow("eine Sekunde")
            << qint64(1000) << qint64(1) << qint64(2) << "Restzeit: etwa 1 Sekunde";
        QTest::newRow("Minuten") << qint64(30000) << qint64(1) << qint64(5)
                                 << "Restzeit: etwa 2 Minuten";
        QTest::newRow("Stunden") << qint64(3600000) << qint64(1) << qint64(3)
                                 << "Restzeit: etwa 2 Stunden 0 Minuten";
        QTest::newRow("64 Bit") << qint64(2000) << (qint64(1) << 40) << (qint64(3) << 40)
                                << "Restzeit: etwa 4 Sekunden";
    }
    void text() {
        QFETCH(qint64, laufMs);
        QFETCH(qint64, wert);
        QFETCH(qint64, maximum);
        QFETCH(QString, text);
        QCOMPARE(RestzeitText(RestzeitFortschreiben({}, laufMs, wert, maximum)), text);
    }

    // A simulated job: it counts for zaehlenMs (bar at 0), then works; during its first
    // langsamMs of work it runs at a quarter of its later speed (a cold cache, the first
    // folders); the work itself takes arbeitMs. Checked every second: the estimate never moves
    // by more than a fifth of itself (or three seconds), and from the first quarter of the work
    // on (after a slow start: from the middle) it is within toleranz of the time really left.
    void verlauf_data() {
        QTest::addColumn<qint64>("zaehlenMs");
        QTest::addColumn<qint64>("langsamMs");
        QTest::addColumn<qint64>("arbeitMs");
        QTest::addColumn<double>("toleranz");
        QTest::newRow("gleichmäßig") << qint64(0) << qint64(0) << qint64(60000) << 0.05;
        // 60,000 small files in 19 s, two of them for counting first.
        QTest::newRow("erst zählen") << qint64(2000) << qint64(0) << qint64(17000) << 0.05;
        QTest::newRow("langsamer Anfang") << qint64(2000) << qint64(2000) << qint64(17000) << 0.5;
        QTest::newRow("lange Kopie, langsamer Anfang")
            << qint64(5000) << qint64(10000) << qint64(600000) << 0.1;
    }
    void verlauf() {
        QFETCH(qint64, zaehlenMs);
        QFETCH(qint64, langsamMs);
        QFETCH(qint64, arbeitMs);
        QFETCH(double, toleranz);
        // Units of work done after t ms of work: a quarter speed while slow.
        const auto getan = [&](double t) {
            return t < double(langsamMs) ? t / 4 : double(langsamMs) / 4 + (t - double(langsamMs));
        };
        const double gesamtEinheiten = getan(double(arbeitMs));
        const qint64 maximum = 1'000'000'000;
        Restzeit stand;
        double vorSekunde = -1;
        int gezeigt = 0;
        for (qint64 lauf = 0;; lauf += 100) {
            const double t = double(std::max<qint64>(0, lauf - zaehlenMs));
            const qint64 wert = qint64(double(maximum) * std::min(1.0, getan(t) / gesamtEinheiten));
            stand = RestzeitFortschreiben(stand, lauf, wert, maximum);
            if (wert >= maximum) {
                QCOMPARE(RestzeitText(stand), QString());
                break;
            }
            if (stand.sekunden < 0)
                continue;
            ++gezeigt;
            const double wahr = (double(zaehlenMs + arbeitMs) - double(lauf)) / 1000.0;
            if (lauf % 1000 == 0) {
                if (vorSekunde >= 0)
                    QVERIFY2(std::abs(stand.sekunden - vorSekunde) <=
                                 std::max(3.0, 0.2 * vorSekunde) + 1.0 + 1e-6,
                             qPrintable(QStringLiteral("nach %1 ms: %2 s, eine Sekunde vorher %3 s")
                                            .arg(lauf)
                                            .arg(stand.sekunden)
                                            .arg(vorSekunde)));
                vorSekunde = stand.sekunden;
            }
            if (t >= double(arbeitMs) / (langsamMs > 0 ? 2 : 4))
                QVERIFY2(std::abs(stand.sekunden - wahr) <= toleranz * wahr + 1.0,
                         qPrintable(QStringLiteral("nach %1 ms: %2 s geschätzt, %3 s wahr")
                                        .arg(lauf)
                                        .arg(stand.sekunden)
                                        .arg(wahr)));
        }
        QVERIFY(gezeigt > 0);
    }
};

QTEST_MAIN(TestRestzeit)
#include "tst_restzeit.moc"
