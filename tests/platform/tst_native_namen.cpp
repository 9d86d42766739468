// Names go from bytes to text and back without loss; a name that is not UTF-8 never becomes the
// text of another file's name.

#include "platform/native_namen.h"

#include <QtTest>

class TestNativeNamen : public QObject {
    Q_OBJECT
private slots:
    void rundreise_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8"); // valid UTF-8 outside the escape range: decoded as such
        QTest::newRow("ASCII") << QByteArray("brief.txt") << true;
        QTest::newRow("Umlaute") << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                               "e.txt")
                                 << true;
        QTest::newRow("vier Bytes") << QByteArray("\xf0\x9f\x98\x80.txt") << true;
        QTest::newRow("Ersatzzeichen") << QByteArray("Gr\xef\xbf\xbd\xef\xbf\xbd"
                                                     "e.txt")
                                       << true;
        QTest::newRow("Latin-1") << QByteArray("Gr\xfc\xdf"
                                               "e.txt")
                                 << false;
        QTest::newRow("einzelnes Folgebyte") << QByteArray("a\x80z") << false;
        QTest::newRow("überlange Form") << QByteArray("a\xc0\xafz") << false;
        QTest::newRow("Surrogat als UTF-8") << QByteArray("a\xed\xa0\x80z") << false;
        QTest::newRow("abgebrochen am Ende") << QByteArray("a\xe2\x82") << false;
        QTest::newRow("über U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("Zeichen des Fluchtbereichs") << QByteArray("x\xef\x9e\x80y") << false;
        QTest::newRow("Zeilenumbruch und Rückstrich") << QByteArray("a\nb\\c") << true;
    }
    void rundreise() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const QString text = NativText(bytes);
        QCOMPARE(NativBytes(text), bytes);
        QCOMPARE(text == QString::fromUtf8(bytes), utf8);
        QCOMPARE(HatFremdeBytes(text), !utf8);
        // Filled into a text that held a longer name, one that another text still shares:
        // the same text, and the other one untouched.
        QString wieder = QStringLiteral("ein viel längerer Name davor.txt");
        const QString geteilt = wieder;
        NativTextSetzen(wieder, bytes);
        QCOMPARE(wieder, text);
        QCOMPARE(geteilt, QStringLiteral("ein viel längerer Name davor.txt"));
        NativTextSetzen(wieder, bytes);
        QCOMPARE(wieder, text);
    }

    // The Latin-1 name and its replacement-character twin are two texts, each mapping back to
    // its own bytes; every single byte value round-trips.
    void zwillingeBleibenGetrennt() {
        const QByteArray latin1("Gr\xfc\xdf"
                                "e.txt");
        const QByteArray zwilling("Gr\xef\xbf\xbd\xef\xbf\xbd"
                                  "e.txt");
        QVERIFY(NativText(latin1) != NativText(zwilling));
        QCOMPARE(NativBytes(NativText(zwilling)), zwilling);
        for (int b = 1; b < 256; ++b) {
            const QByteArray einzeln(1, char(b));
            QCOMPARE(NativBytes(NativText(einzeln)), einzeln);
        }
    }
};

QTEST_MAIN(TestNativeNamen)
#include "tst_native_namen.moc"
