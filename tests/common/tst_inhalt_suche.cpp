#include "common/inhalt_suche.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The content test of the search and the pane filter: streamed, first hit, regular files only,
// every encoding the matcher knows.
class TestInhaltSuche : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString datei(const QString& name, const QByteArray& inhalt) {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.write(inhalt);
        return pfad;
    }

private slots:
    void treffer_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grossKlein");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("einfach") << QByteArray("ein Brief") << "brief" << false << true;
        QTest::newRow("mit Gross/Klein") << QByteArray("ein Brief") << "brief" << true << false;
        QTest::newRow("fehlt") << QByteArray("nichts") << "brief" << false << false;
        QTest::newRow("über die Stückgrenze")
            << QByteArray(64 * 1024 - 3, 'x') + "Nadel" + QByteArray(10, 'y') << "nadel" << false
            << true;
        QTest::newRow("UTF-8 Umlaut")
            << QByteArray("Die GRÖSSE zählt") << "grösse" << false << true;
        QTest::newRow("Latin-1 Umlaut") << QByteArray("Gr\xf6\xdf"
                                                      "e")
                                        << "Größe" << true << true;
        QTest::newRow("UTF-16 mit BOM") << QByteArray("\xff\xfe"
                                                      "A\0b\0c\0",
                                                      8)
                                        << "bc" << true << true;
        QTest::newRow("am Anfang") << QByteArray("Rechnung 12") << "rechnung" << false << true;
        QTest::newRow("am Anfang mit Gross/Klein")
            << QByteArray("Rechnung 12") << "Rechnung" << true << true;
        QTest::newRow("am Ende") << QByteArray("xxRechnung") << "RECHNUNG" << false << true;
        QTest::newRow("nur Teil am Ende")
            << QByteArray("xxRechnun") << "rechnung" << false << false;
        QTest::newRow("über die Lesegrenze") << QByteArray(256 * 1024 - 4, 'x') + "Rechnung"
                                             << "rEchNung" << false << true;
        QTest::newRow("über die Lesegrenze mit Gross/Klein")
            << QByteArray(256 * 1024 - 1, 'x') + "Rechnung"
            << "Rechnung" << true << true;
        QTest::newRow("Umlaut UTF-8 ohne Gross/Klein") << QByteArray("STRA\xc3\x9f"
                                                                     "E \xc3\x84RGER")
                                                       << "straße ärger" << false << true;
        QTest::newRow("Umlaut windows-1252 ohne Gross/Klein") << QByteArray("GR\xd6\xdf"
                                                                            "E")
                                                              << "größe" << false << true;
        QTest::newRow("Umlaut windows-1252 mit Gross/Klein falsch") << QByteArray("GR\xd6\xdf"
                                                                                  "E")
                                                                    << "größe" << true << false;
        QTest::newRow("Euro windows-1252") << QByteArray("Preis 5 \x80") << "5 €" << true << true;
        QTest::newRow("Umlaut ohne falschen Treffer") << QByteArray("gr\xc3\xb6\xc3\xa4"
                                                                    "e")
                                                      << "größe" << false << false;
        QTest::newRow("UTF-16 ohne Gross/Klein")
            << QByteArray("\xfe\xff\0B\0r\0I\0E\0F", 12) << "brief" << false << true;
        QTest::newRow("leere Datei") << QByteArray() << "a" << false << false;
        QTest::newRow("RTF-Text") << QByteArray("{\\rtf1\\ansi Hallo Welt}") << "hallo welt"
                                  << false << true;
        QTest::newRow("RTF-Umlaut als Escape")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gr\\'f6\\'dfe}") << "Größe" << true << true;
        QTest::newRow("RTF-Steuerwort ist kein Text")
            << QByteArray("{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}Hallo}") << "Arial" << false
            << false;
    }

    void treffer() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, text);
        QFETCH(bool, grossKlein);
        QFETCH(bool, erwartet);
        QCOMPARE(InhaltEnthaelt(datei(QStringLiteral("t"), inhalt), text, grossKlein), erwartet);
    }

    // A FIFO without a writer would block a plain open and read: it is refused at once.
    void keineFifosUndGeraete() {
        const QString fifo = dir.filePath(QStringLiteral("rohr"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!InhaltEnthaelt(fifo, QStringLiteral("x"), false));
        QVERIFY(!InhaltEnthaelt(QStringLiteral("/dev/zero"), QStringLiteral("x"), false));
        QVERIFY(!InhaltEnthaelt(dir.path(), QStringLiteral("x"), false));
        QVERIFY(!InhaltEnthaelt(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("x"), false));
    }

    // A file that cannot be read is told apart from one that lacks the text.
    void nichtLesbar() {
        // A regular file whose first read fails (also for root, who may open anything).
        const QString pfad = QStringLiteral("/proc/self/mem");
        QCOMPARE(InhaltPruefen(InhaltsMuster(QStringLiteral("x"), false), pfad),
                 InhaltsErgebnis::NichtLesbar);
        QCOMPARE(InhaltPruefen(InhaltsMuster(QStringLiteral("x"), false),
                               dir.filePath(QStringLiteral("fehlt"))),
                 InhaltsErgebnis::NichtGefunden);
    }

    // Pieces of any size give the answer of the whole: each split of one text.
    void stueckweise() {
        const QByteArray daten = "vorne Gr\xc3\xb6\xc3\x9f"
                                 "e hinten";
        const InhaltsMuster muster(QStringLiteral("GRÖSSE"), false);
        const InhaltsMuster muster2(QStringLiteral("größe"), false);
        for (qsizetype schnitt = 0; schnitt <= daten.size(); ++schnitt) {
            InhaltsStrom strom(muster2);
            strom.weiter(QByteArrayView(daten).first(schnitt));
            strom.weiter(QByteArrayView(daten).sliced(schnitt));
            QVERIFY2(strom.ende(), qPrintable(QString::number(schnitt)));
            InhaltsStrom anders(muster);
            anders.weiter(QByteArrayView(daten).first(schnitt));
            anders.weiter(QByteArrayView(daten).sliced(schnitt));
            QVERIFY(!anders.ende()); // ß and SS are not the same bytes
        }
    }

    // A large file is streamed: a hit at its start ends the read, a miss reads it through.
    void grosseDatei() {
        const QString pfad = dir.filePath(QStringLiteral("gross"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Anfang");
        QVERIFY(f.resize(qint64(64) * 1024 * 1024));
        f.seek(f.size() - 4);
        f.write("Ende");
        f.close();
        QVERIFY(InhaltEnthaelt(pfad, QStringLiteral("anfang"), false));
        QVERIFY(InhaltEnthaelt(pfad, QStringLiteral("Ende"), true));
        QVERIFY(!InhaltEnthaelt(pfad, QStringLiteral("mitte"), false));
    }
};

QTEST_MAIN(TestInhaltSuche)
#include "tst_inhalt_suche.moc"
