// The header of split pieces and the arithmetic of a split.

#include "common/trenn_kopf.h"

#include <QtTest>

// The slots are declared here and defined below, outside the class.
class TestTrennKopf : public QObject {
    Q_OBJECT
private slots:
    void kopfSchreiben_data();
    void kopfSchreiben();
    void kopfLesen_data();
    void kopfLesen();
    void plan_data();
    void plan();
};

// Each row gives a name and size, the exact header TrennKopfBilden must write for 4 pieces, and
// the name the reader must return. The header is ::SplitFile::, the count as three digits, ::, the
// name, ::, the size in decimal and ||.
void TestTrennKopf::kopfSchreiben_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<QByteArray>("roh");
    QTest::addColumn<QString>("zurueck");
    QTest::newRow("einfach") << "Brief.txt" << qint64(10)
                             << QByteArray("::SplitFile::004::Brief.txt::10||") << "Brief.txt";
    // Windows-1252 where every character fits; the reader takes it back as such.
    QTest::newRow("windows-1252") << QStringLiteral("Grüße.txt") << qint64(0)
                                  << QByteArray("::SplitFile::004::Gr\xfc\xdf"
                                                "e.txt::0||")
                                  << QStringLiteral("Grüße.txt");
    // 日本 has no windows-1252 form, so the name is written as UTF-8.
    QTest::newRow("utf-8") << QStringLiteral("日本.txt") << qint64(7)
                           << QByteArray("::SplitFile::004::\xe6\x97\xa5\xe6\x9c\xac.txt::7||")
                           << QStringLiteral("日本.txt");
    // Its single bytes would read as UTF-8 "ü": written as UTF-8 itself.
    QTest::newRow("sieht aus wie utf-8")
        << QStringLiteral("Ã¼") << qint64(1)
        << QByteArray("::SplitFile::004::\xc3\x83\xc2\xbc::1||") << QStringLiteral("Ã¼");
    // Every : and | in the name becomes _, so the name cannot end a field or the header early.
    QTest::newRow("trennzeichen") << "a:b|c::d" << qint64(3)
                                  << QByteArray("::SplitFile::004::a_b_c__d::3||") << "a_b_c__d";
    // The largest qint64 is written in full: 9223372036854775807.
    QTest::newRow("64 bit") << "x" << std::numeric_limits<qint64>::max()
                            << QByteArray("::SplitFile::004::x::9223372036854775807||") << "x";
}

void TestTrennKopf::kopfSchreiben() {
    QFETCH(QString, name);
    QFETCH(qint64, groesse);
    QFETCH(QByteArray, roh);
    QFETCH(QString, zurueck);
    // The header is read back with data after it, so the reader must stop at the first || and keep
    // roh exactly.
    const TrennKopf kopf = TrennKopfBilden(4, name, groesse);
    QCOMPARE(kopf.roh, roh);
    const std::optional<TrennKopf> gelesen = TrennKopfLesen(roh + "daten");
    QVERIFY(gelesen);
    QCOMPARE(gelesen->anzahl, 4);
    QCOMPARE(gelesen->name, zurueck);
    QCOMPARE(gelesen->groesse, groesse);
    QCOMPARE(gelesen->roh, roh);
}

void TestTrennKopf::kopfLesen_data() {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<QString>("name");
    QTest::newRow("nur kopf") << QByteArray("::SplitFile::004::a.txt::10||") << true << "a.txt";
    // The first || ends the header; later || in the data do not matter.
    QTest::newRow("daten mit ||") << QByteArray("::SplitFile::002::a::5||ab||c") << true << "a";
    // Folder parts are cut from the name, so only the last component of a relative or Windows path
    // is kept.
    QTest::newRow("ordner abgeschnitten")
        << QByteArray("::SplitFile::002::../../etc/passwd::5||x") << true << "passwd";
    QTest::newRow("windows-pfad abgeschnitten")
        << QByteArray("::SplitFile::002::c:\\windows\\x.ini::5||x") << true << "x.ini";
    // A name of .. or an empty name is rejected, not cut.
    QTest::newRow("punktpunkt") << QByteArray("::SplitFile::002::..::5||") << false << "";
    QTest::newRow("leerer name") << QByteArray("::SplitFile::002::::5||") << false << "";
    // The count must be a positive decimal number; 000 and 0x1 both fail.
    QTest::newRow("anzahl 0") << QByteArray("::SplitFile::000::a::5||") << false << "";
    QTest::newRow("anzahl keine zahl") << QByteArray("::SplitFile::0x1::a::5||") << false << "";
    // One more than the largest qint64 must fail instead of wrapping.
    QTest::newRow("groesse ueberlauf")
        << QByteArray("::SplitFile::002::a::9223372036854775808||") << false << "";
    QTest::newRow("groesse mit zeichen") << QByteArray("::SplitFile::002::a::-5||") << false << "";
    QTest::newRow("groesse leer") << QByteArray("::SplitFile::002::a::||") << false << "";
    QTest::newRow("ohne ende") << QByteArray("::SplitFile::002::a::5") << false << "";
    QTest::newRow("falsche magie") << QByteArray("::SplitFlie::002::a::5||x") << false << "";
    QTest::newRow("abgeschnitten") << QByteArray("::SplitFile::00") << false << "";
    // The length 26 keeps the NUL inside the name, which must make the header invalid.
    QTest::newRow("nul im namen") << QByteArray("::SplitFile::002::a\0b::5||", 26) << false << "";
    // The end mark past the first 500 bytes is not looked for.
    QTest::newRow("ende nach 500")
        << (QByteArray("::SplitFile::002::") + QByteArray(480, 'n') + "::5||") << false << "";
}

void TestTrennKopf::kopfLesen() {
    QFETCH(QByteArray, daten);
    QFETCH(bool, gueltig);
    QFETCH(QString, name);
    const std::optional<TrennKopf> kopf = TrennKopfLesen(daten);
    QCOMPARE(kopf.has_value(), gueltig);
    if (kopf)
        QCOMPARE(kopf->name, name);
}

// The kopf column is the header length in bytes; each piece holds its data share plus one header.
void TestTrennKopf::plan_data() {
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<qint64>("kopf");
    QTest::addColumn<qint64>("anzahl");        // count mode when > -1
    QTest::addColumn<qint64>("stueckGroesse"); // size mode otherwise
    QTest::addColumn<QList<qint64>>("anteile");
    // Count mode: 10 bytes in 4 pieces give shares 4, 4 and 2 and an empty fourth piece, so the
    // requested count is kept even when the last share is 0.
    QTest::newRow("10 in 4") << qint64(10) << qint64(30) << qint64(4) << qint64(0)
                             << QList<qint64>{4, 4, 2, 0};
    // A count of 0 or 1 is raised to two pieces: 10 splits as 5 and 5, and 11 as 6 and 5.
    QTest::newRow("anzahl 0") << qint64(10) << qint64(30) << qint64(0) << qint64(0)
                              << QList<qint64>{5, 5};
    QTest::newRow("anzahl 1") << qint64(11) << qint64(30) << qint64(1) << qint64(0)
                              << QList<qint64>{6, 5};
    // S 1000 with 31 header bytes: 969 data bytes per piece, three pieces for 2000.
    QTest::newRow("S 1000, L 2000")
        << qint64(2000) << qint64(31) << qint64(-1) << qint64(1000) << QList<qint64>{969, 969, 62};
    // 131 - 31 = 100 data bytes per piece; 100 fits exactly, yet the plan still has a second,
    // empty piece.
    QTest::newRow("kleiner als S")
        << qint64(100) << qint64(31) << qint64(-1) << qint64(131) << QList<qint64>{100, 0};
    // 32031 - 30 = 32001 data bytes per piece; 64001 fills one piece and leaves 32000.
    QTest::newRow("32.000 + 1") << qint64(64001) << qint64(30) << qint64(-1) << qint64(32031)
                                << QList<qint64>{32001, 32000};
}

void TestTrennKopf::plan() {
    QFETCH(qint64, groesse);
    QFETCH(qint64, kopf);
    QFETCH(qint64, anzahl);
    QFETCH(qint64, stueckGroesse);
    QFETCH(QList<qint64>, anteile);
    // A count of -1 selects size mode.
    const TrennPlan p = anzahl >= 0 ? TrennPlanNachAnzahl(groesse, kopf, anzahl)
                                    : TrennPlanNachGroesse(groesse, kopf, stueckGroesse);
    QCOMPARE(p.anzahl, qint64(anteile.size()));
    QList<qint64> ist;
    qint64 summe = 0;
    // TrennAnteil counts pieces from 1; every share plus the header must fit the planned piece
    // size, and the shares must add up to the file size.
    for (qint64 k = 1; k <= p.anzahl; ++k) {
        ist.append(TrennAnteil(p, groesse, k));
        summe += ist.constLast();
        QVERIFY(ist.constLast() + kopf <= p.stueckGroesse);
    }
    QCOMPARE(ist, anteile);
    QCOMPARE(summe, groesse);
}

QTEST_GUILESS_MAIN(TestTrennKopf)
#include "tst_trenn_kopf.moc"
