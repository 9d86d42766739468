/*
 * Tests the content check on real files and on its parts. Rows are written by datei into one
 * temporary directory and checked with InhaltEnthaelt. InhaltPruefen is shown to tell an
 * unreadable file from a missing text. An InhaltsStrom is fed one text cut in two at every point.
 * BytesMuster::finden is compared with a plain scan over generated data.
 */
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

    // Opens with WriteOnly, which truncates, so each treffer row can reuse the name "t". If the
    // open fails, nothing is written but the path is still returned, and the check then sees a
    // missing file.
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
        // With 65533 leading x's, "Nadel" starts at offset 65533: three of its letters lie before
        // the 64 KiB mark and two after it.
        QTest::newRow("über die Stückgrenze")
            << QByteArray(64 * 1024 - 3, 'x') + "Nadel" + QByteArray(10, 'y') << "nadel" << false
            << true;
        QTest::newRow("UTF-8 Umlaut")
            << QByteArray("Die GRÖSSE zählt") << "grösse" << false << true;
        // The same word in single-byte Latin-1 must match the UTF-8 pattern even with case
        // respected.
        QTest::newRow("Latin-1 Umlaut") << QByteArray("Gr\xf6\xdf"
                                                      "e")
                                        << "Größe" << true << true;
        // The explicit length 8 is needed because the literal holds NUL bytes, at which the plain
        // constructor would stop. After the little-endian BOM, the text "Abc" follows in UTF-16.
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
        // "Rechnung" starts at offset 262140, so it crosses the 256 KiB mark with four bytes
        // before it. In the next row only its first letter lies before the mark.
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
        // Capitals in the file against a lowercase pattern give no hit once case counts.
        QTest::newRow("Umlaut windows-1252 mit Gross/Klein falsch") << QByteArray("GR\xd6\xdf"
                                                                                  "E")
                                                                    << "größe" << true << false;
        QTest::newRow("Euro windows-1252") << QByteArray("Preis 5 \x80") << "5 €" << true << true;
        // Folding must not let the UTF-8 "ä" stand in for "ß".
        QTest::newRow("Umlaut ohne falschen Treffer") << QByteArray("gr\xc3\xb6\xc3\xa4"
                                                                    "e")
                                                      << "größe" << false << false;
        // Big-endian BOM: 12 bytes, each letter preceded by a zero byte.
        QTest::newRow("UTF-16 ohne Gross/Klein")
            << QByteArray("\xfe\xff\0B\0r\0I\0E\0F", 12) << "brief" << false << true;
        // An empty file holds nothing, so any non-empty pattern misses.
        QTest::newRow("leere Datei") << QByteArray() << "a" << false << false;
        QTest::newRow("RTF-Text") << QByteArray("{\\rtf1\\ansi Hallo Welt}") << "hallo welt"
                                  << false << true;
        QTest::newRow("RTF-Umlaut als Escape")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gr\\'f6\\'dfe}") << "Größe" << true << true;
        // The font name sits inside a control group, which is not searched as text.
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
        // A missing file counts as NichtGefunden, not NichtLesbar.
        QCOMPARE(InhaltPruefen(InhaltsMuster(QStringLiteral("x"), false),
                               dir.filePath(QStringLiteral("fehlt"))),
                 InhaltsErgebnis::NichtGefunden);
    }

    // Pieces of any size give the answer of the whole: each split of one text.
    void stueckweise() {
        const QByteArray daten = "vorne Gr\xc3\xb6\xc3\x9f"
                                 "e hinten";
        // Case is ignored, yet the capitals "GRÖSSE" must still not match the "ß" in the data.
        const InhaltsMuster muster(QStringLiteral("GRÖSSE"), false);
        const InhaltsMuster muster2(QStringLiteral("größe"), false);
        // The cut runs from 0 to size inclusive, so one run has an empty first piece and one an
        // empty second piece. The failure message names the cut.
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

    // The search of a piece finds what a plain scan finds, at every length around the 64-, 32-
    // and 16-byte steps of the vector scans, from every start: data made of the text's own letters
    // (so that one anchor alone matches often), with and without the text, in either case.
    void findenWieSchlicht() {
        // The pattern bytes, plus for each position optional alternative bytes; an empty or absent
        // entry accepts only the main byte.
        struct Fall {
            QByteArray bytes;
            std::vector<QByteArray> andere; // further accepted bytes per position
        };
        const std::vector<Fall> faelle{
            {"nummer", {}},
            {"Rechnung", {"r", "E", "C", "H", "N", "U", "N", "G"}},
            {"xq", {"X", "Q"}},
            {"zz", {}},
            {"a\xc3\xa4"
             "b",
             {"A", {}, "\x84", "B"}},
        };
        for (const Fall& fall : faelle) {
            const BytesMuster muster(fall.bytes, fall.andere);
            const qsizetype m = fall.bytes.size();
            // Reference check at position p. It does no bounds check, so callers keep p + m <= n.
            const auto passt = [&](const QByteArray& d, qsizetype p) {
                for (qsizetype i = 0; i < m; ++i)
                    if (d[p + i] != fall.bytes[i] && !(size_t(i) < fall.andere.size() &&
                                                       fall.andere[size_t(i)].contains(d[p + i])))
                        return false;
                return true;
            };
            // The alphabet is the pattern bytes, '.', and all alternatives. Index (i*7 + n*3) %
            // size gives a fixed mixed sequence. Example: "zz" gives the alphabet "zz." and n = 4
            // gives "zz.z".
            QByteArray buchstaben = fall.bytes + '.';
            for (const QByteArray& b : fall.andere)
                buchstaben += b;
            // Lengths up to 149 cover the 16-, 32- and 64-byte steps with remainders. stelle = -1
            // plants no copy.
            for (qsizetype n = 0; n < 150; ++n)
                for (qsizetype stelle = -1; stelle < n; ++stelle) {
                    QByteArray d(n, '.');
                    for (qsizetype i = 0; i < n; ++i)
                        d[i] = buchstaben[(i * 7 + n * 3) % buchstaben.size()];
                    // Plants the pattern only where it fits. At odd absolute positions with a
                    // non-empty alternative, the first alternative byte is used instead, so the
                    // planted copy mixes main and alternative bytes.
                    if (stelle >= 0 && stelle + m <= n)
                        for (qsizetype i = 0; i < m; ++i)
                            d[stelle + i] = size_t(i) < fall.andere.size() && (stelle + i) % 2 &&
                                                    !fall.andere[size_t(i)].isEmpty()
                                                ? fall.andere[size_t(i)][0]
                                                : fall.bytes[i];
                    // Searches start at 0, at 1, at the planted copy and just past it; the last
                    // must skip that copy. von == n is kept and expects -1.
                    for (qsizetype von : {qsizetype(0), qsizetype(1), stelle, stelle + 1}) {
                        if (von < 0 || von > n)
                            continue;
                        // The plain scan's answer is the lowest match at or after von, or -1.
                        qsizetype erwartet = -1;
                        for (qsizetype p = von; p + m <= n && erwartet < 0; ++p)
                            if (passt(d, p))
                                erwartet = p;
                        QVERIFY2(muster.finden(d.constData(), n, von) == erwartet,
                                 qPrintable(QStringLiteral("%1 n=%2 von=%3")
                                                .arg(QString::fromLatin1(fall.bytes))
                                                .arg(n)
                                                .arg(von)));
                    }
                }
        }
    }

    // A large file is streamed: a hit at its start ends the read, a miss reads it through.
    void grosseDatei() {
        // resize fills the 64 MiB with zero bytes; "Anfang" is at the start and "Ende" in the last
        // four bytes.
        const QString pfad = dir.filePath(QStringLiteral("gross"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Anfang");
        QVERIFY(f.resize(qint64(64) * 1024 * 1024));
        f.seek(f.size() - 4);
        f.write("Ende");
        f.close();
        QVERIFY(InhaltEnthaelt(pfad, QStringLiteral("anfang"), false));
        // "Ende" is only found after reading to the last bytes, and "mitte" is absent, so the file
        // is read through.
        QVERIFY(InhaltEnthaelt(pfad, QStringLiteral("Ende"), true));
        QVERIFY(!InhaltEnthaelt(pfad, QStringLiteral("mitte"), false));
    }
};

// The moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestInhaltSuche)
#include "tst_inhalt_suche.moc"
