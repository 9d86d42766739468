/*
 * Tests how one folder's names are shown. NamensZwillinge::finden first looks at all the names
 * through an index-to-view callback. NamensAnzeige then shows each name using that result, so a
 * name's display depends on the whole list.
 */
#include "common/namens_anzeige.h"

#include <QtTest>

// How the names of one folder are shown: proper case only for a name in capitals that has no
// case twin among them, every other name exactly as it is.
class TestNamensAnzeige : public QObject {
    Q_OBJECT
private slots:
    void ordner_data() {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("gezeigt");
        QTest::newRow("DOS-Namen allein")
            << QStringList{"README", "CON", "BRIEF.TXT", "READ ME.TXT", "A1-B_2.DOC"}
            << QStringList{"Readme", "Con", "Brief.txt", "Read Me.txt", "A1-b_2.doc"};
        // BRIEF.TXT keeps its capitals because brief.txt folds to the same name; CON has no twin
        // and gets proper case.
        QTest::newRow("Zwillinge wie sie sind, andere Grossbuchstaben nicht")
            << QStringList{"Brief.txt", "brief.txt", "BRIEF.TXT", "CON"}
            << QStringList{"Brief.txt", "brief.txt", "BRIEF.TXT", "Con"};
        QTest::newRow("ein Zwilling in kleinen Buchstaben genuegt")
            << QStringList{"A.TXT", "a.txt", "B.TXT"} << QStringList{"A.TXT", "a.txt", "B.txt"};
        QTest::newRow("gemischte und kleine Namen wie sie sind")
            << QStringList{"mixed.Txt", "  führende.txt", "readme", "Brief.txt", "x "}
            << QStringList{"mixed.Txt", "  führende.txt", "readme", "Brief.txt", "x "};
        QTest::newRow("Leerzeichen an den Enden bleiben")
            << QStringList{"  READ ME ", "LEER"} << QStringList{"  Read Me ", "Leer"};
        // The leading spaces make "  READ ME" differ from "read me", so there is no twin and it
        // gets proper case.
        QTest::newRow("Leerzeichen gehoeren zum Namen: kein Zwilling")
            << QStringList{"  READ ME", "read me"} << QStringList{"  Read Me", "read me"};
        // GROß.TXT contains the lowercase ß, so it is not all capitals and stays as it is.
        QTest::newRow("Umlaute") << QStringList{"ÄRGER.TXT", "GROß.TXT", "ÉCOLE"}
                                 << QStringList{"Ärger.txt", "GROß.TXT", "École"};
        QTest::newRow("Zwilling mit Umlauten")
            << QStringList{"ÄRGER.TXT", "ärger.txt"} << QStringList{"ÄRGER.TXT", "ärger.txt"};
        // The Kelvin sign folds to "k": the folding of ASCII names and of the others agree.
        QTest::newRow("Kelvinzeichen und k")
            << QStringList{QString(QChar(0x212A)) + ".TXT", "k.txt"}
            << QStringList{QString(QChar(0x212A)) + ".TXT", "k.txt"};
        QTest::newRow("lange Namen") << QStringList{QString(300, u'A'), QString(300, u'a')}
                                     << QStringList{QString(300, u'A'), QString(300, u'a')};
        QTest::newRow("ohne Buchstaben")
            << QStringList{"123", "_", ""} << QStringList{"123", "_", ""};
        // Letters outside 16 bits are surrogate pairs and must be cased as whole code points: the
        // second capital becomes its lowercase U+10429.
        QTest::newRow("Grossbuchstaben jenseits von 16 Bit")
            << QStringList{QString::fromUcs4(U"\U00010400\U00010401.TXT")}
            << QStringList{QString::fromUcs4(U"\U00010400\U00010429.txt")};
    }
    void ordner() {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, gezeigt);
        // The lambda returns views into namen, which stays alive for both the search and the
        // display loop.
        const NamensZwillinge zwillinge = NamensZwillinge::finden(
            namen.size(), [&namen](qsizetype i) { return QStringView(namen.at(i)); });
        QStringList ist;
        for (const QString& name : namen)
            ist.append(NamensAnzeige(name, zwillinge));
        QCOMPARE(ist, gezeigt);
    }
};

QTEST_MAIN(TestNamensAnzeige)
#include "tst_namens_anzeige.moc"
