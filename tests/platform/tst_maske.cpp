#include "platform/maske.h"

#include <QtTest>

// The Windows wildcard rules, name by name.
class TestMaske : public QObject {
    Q_OBJECT
private slots:
    void passt_data() {
        QTest::addColumn<QString>("maske");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("erwartet");
        // *.* and * match everything, also names without a dot and leading-dot names.
        QTest::newRow("*.* mit punkt") << "*.*"
                                       << "brief.txt" << true;
        QTest::newRow("*.* ohne punkt") << "*.*"
                                        << "README" << true;
        QTest::newRow("*.* punktname") << "*.*"
                                       << ".profile" << true;
        QTest::newRow("* ohne punkt") << "*"
                                      << "README" << true;
        QTest::newRow("leer") << ""
                              << "egal" << true;
        // *.txt
        QTest::newRow("*.txt") << "*.txt"
                               << "brief.txt" << true;
        QTest::newRow("*.txt gross") << "*.txt"
                                     << "BRIEF.TXT" << true;
        QTest::newRow("*.txt mehrere punkte") << "*.txt"
                                              << "a.b.c.txt" << true;
        QTest::newRow("*.txt nur endung") << "*.txt"
                                          << ".txt" << true;
        QTest::newRow("*.txt andere endung") << "*.txt"
                                             << "brief.txt.bak" << false;
        QTest::newRow("*.htm kein 8.3") << "*.htm"
                                        << "seite.html" << false;
        QTest::newRow("*.txt ohne endung") << "*.txt"
                                           << "txt" << false;
        // *. : names without extension
        QTest::newRow("*. ohne punkt") << "*."
                                       << "Makefile" << true;
        QTest::newRow("*. mit punkt") << "*."
                                      << "brief.txt" << false;
        QTest::newRow("*. punktname") << "*."
                                      << ".profile" << false;
        QTest::newRow("name. genau") << "brief."
                                     << "BRIEF" << true;
        // ? is exactly one character
        QTest::newRow("? eins") << "?.txt"
                                << "a.txt" << true;
        QTest::newRow("? keins") << "?.txt"
                                 << ".txt" << false;
        QTest::newRow("? zwei") << "?.txt"
                                << "ab.txt" << false;
        QTest::newRow("? umlaut") << "?.txt"
                                  << "ü.txt" << true;
        QTest::newRow("? ausserhalb bmp")
            << "?.txt" << QString::fromUcs4(U"\U0001F600.txt") << true;
        // a*b?.c
        QTest::newRow("a*b?.c kurz") << "a*b?.c"
                                     << "abx.c" << true;
        QTest::newRow("a*b?.c lang") << "a*b?.c"
                                     << "a123b4.c" << true;
        QTest::newRow("a*b?.c rueckgriff") << "a*b?.c"
                                           << "abbbbx.c" << true;
        QTest::newRow("a*b?.c fehlt") << "a*b?.c"
                                      << "ab.c" << false;
        QTest::newRow("a*b?.c falsche endung") << "a*b?.c"
                                               << "abx.cc" << false;
        // case folding with umlauts
        QTest::newRow("umlaut fall") << "ÄPFEL*"
                                     << "äpfel und birnen" << true;
        QTest::newRow("umlaut nicht gleich") << "äpfel*"
                                             << "apfel" << false;
        QTest::newRow("genau ohne fall") << "Brief.TXT"
                                         << "brief.txt" << true;
        QTest::newRow("genau anders") << "brief.txt"
                                      << "brief.txx" << false;
        // ".*" at the end also matches the bare name
        QTest::newRow("name.* ohne endung") << "brief.*"
                                            << "brief" << true;
        QTest::newRow("name.* mit endung") << "brief.*"
                                           << "Brief.doc" << true;
        QTest::newRow("name.* anderer name") << "brief.*"
                                             << "briefe" << false;
        QTest::newRow("anfang*") << "bri*"
                                 << "BRIEF.txt" << true;
        QTest::newRow("anfang* falsch") << "bri*"
                                        << "abri" << false;
        QTest::newRow("*mitte*") << "*ie*"
                                 << "brief.txt" << true;
        QTest::newRow("punktname *") << ".*"
                                     << ".profile" << true;
    }
    void passt() {
        QFETCH(QString, maske);
        QFETCH(QString, name);
        QFETCH(bool, erwartet);
        QCOMPARE(Maske(maske).passt(name), erwartet);
    }

    void artDerMaske() {
        QVERIFY(Maske(QStringLiteral("*.*")).passtAlles());
        QVERIFY(Maske(QStringLiteral("*")).passtAlles());
        QVERIFY(!Maske(QStringLiteral("*.")).passtAlles());
        QVERIFY(Maske(QStringLiteral("brief.txt")).istName());
        QVERIFY(!Maske(QStringLiteral("b?ief.txt")).istName());
    }
};

QTEST_MAIN(TestMaske)
#include "tst_maske.moc"
