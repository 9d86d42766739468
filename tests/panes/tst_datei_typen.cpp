/*
 * Tests the pane's file typing under a German default locale: extension extraction, German type
 * names, how often a type is looked up per listing, which icon key each file gets, and that a FIFO
 * is typed without being opened. All test functions create their files in one temporary directory
 * that lives as long as the test object, so names must not collide between tests.
 */
#include "panes/datei_typen.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Type names and icons: German names, one lookup per extension per listing.
class TestDateiTypen : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Creates or truncates a file in the shared temporary directory; a failed open records a test
    // failure and returns from this helper only.
    void anlegen(const QString& name, const QByteArray& inhalt = {}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

private slots:
    // Set before any test so the type names below compare against the German strings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Only the part after the last dot counts and comes back lowercase; a name without a dot gives
    // the whole name lowercased, a trailing dot gives an empty extension.
    void erweiterung_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erweiterung");
        QTest::newRow("klein") << "Brief.TXT"
                               << "txt";
        QTest::newRow("zwei Punkte") << "a.tar.gz"
                                     << "gz";
        QTest::newRow("ohne Punkt") << "Makefile"
                                    << "makefile";
        QTest::newRow("Punkt am Ende") << "x."
                                       << "";
        QTest::newRow("Punktname") << ".profile"
                                   << "profile";
    }
    void erweiterung() {
        QFETCH(QString, name);
        QFETCH(QString, erweiterung);
        QCOMPARE(DateiErweiterung(name), erweiterung);
    }

    void deutscheTypNamen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typ");
        QTest::newRow("txt") << "a.txt"
                             << "Einfaches Textdokument";
        QTest::newRow("zip") << "a.zip"
                             << "Zip-Archiv";
        QTest::newRow("jpg") << "a.jpg"
                             << "JPEG-Bild";
        QTest::newRow("unbekannt") << "a.qqq"
                                   << "QQQ-Datei";
        QTest::newRow("ohne Erweiterung, binär") << "daten"
                                                 << "Datei";
    }
    void deutscheTypNamen() {
        QFETCH(QString, name);
        QFETCH(QString, typ);
        // Non-text bytes make the extensionless "daten" count as a binary file, giving the plain
        // "Datei" type.
        anlegen(name, QByteArray("\x00\x01\x02", 3));
        DateiTypen typen(16, true, true);
        QCOMPARE(typen.datei(dir.path(), name, name, true).typ, typ);
        QCOMPARE(typen.ordnerTyp(), QStringLiteral("Ordner"));
    }

    // One lookup per extension; the six extensions with their own icons once per file.
    void einmalProErweiterung() {
        QDir(dir.path()).mkpath(QStringLiteral("viele"));
        const QString ordner = dir.filePath(QStringLiteral("viele"));
        for (int i = 0; i < 20; ++i) {
            QFile(ordner + QStringLiteral("/t%1.txt").arg(i)).open(QIODevice::WriteOnly);
            QFile(ordner + QStringLiteral("/d%1.DOC").arg(i)).open(QIODevice::WriteOnly);
        }
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        QVERIFY(bild.save(ordner + QStringLiteral("/b1.bmp")));
        bild.fill(Qt::green);
        QVERIFY(bild.save(ordner + QStringLiteral("/b2.bmp")));

        DateiTypen typen(16, true, true);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(typen.datei(ordner, QStringLiteral("t%1.txt").arg(i), {}, true).symbol,
                     QStringLiteral("txt"));
            typen.datei(ordner, QStringLiteral("d%1.DOC").arg(i), {}, true);
        }
        // 40 files with two extensions give 2 lookups, so "DOC" is looked up once for all 20
        // files, just as "txt" is.
        QCOMPARE(typen.nachschlagungen(), 2);
        const auto b1 =
            typen.datei(ordner, QStringLiteral("b1.bmp"), QStringLiteral("B1.bmp"), true);
        const auto b2 =
            typen.datei(ordner, QStringLiteral("b2.bmp"), QStringLiteral("B2.bmp"), true);
        // Each bitmap adds its own lookup (2 + 2 = 4), and its icon key is the third argument
        // rather than the extension.
        QCOMPARE(typen.nachschlagungen(), 4);
        QCOMPARE(b1.symbol, QStringLiteral("B1.bmp"));
        QCOMPARE(b2.symbol, QStringLiteral("B2.bmp"));
        // The bitmap is its own icon.
        const QImage b2Bild =
            typen.symbole().value(QStringLiteral("B2.bmp")).pixmap(16, 16).toImage();
        // The centre pixel of the green second bitmap proves the icon was read from that file and
        // not shared with the blue first one.
        QCOMPARE(QColor(b2Bild.pixel(4, 4)), QColor(Qt::green));

        // "PelionIcons": every file the generic icon; the type only when asked for.
        DateiTypen einheitlich(16, true, false);
        QCOMPARE(
            einheitlich.datei(ordner, QStringLiteral("b1.bmp"), QStringLiteral("B1.bmp"), false)
                .symbol,
            QStringLiteral("..."));
        // With the third constructor argument false and no type requested, the generic "..." key
        // is used and the lookup count stays at 0.
        QCOMPARE(einheitlich.nachschlagungen(), 0);
        // Without icons and without details nothing is looked up.
        DateiTypen ohne(16, false, true);
        QVERIFY(ohne.symbole().isEmpty());
        ohne.datei(ordner, QStringLiteral("t1.txt"), {}, false);
        QCOMPARE(ohne.nachschlagungen(), 0);
    }

    // A FIFO is typed by its name; it is never opened for a content sniff.
    void fifoWirdNichtGeoeffnet() {
        const QString pfad = dir.filePath(QStringLiteral("rohr"));
        // Creates a named pipe; opening it for reading would block until a writer appears, so
        // finishing the next call shows no open happened.
        QCOMPARE(mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        DateiTypen typen(16, true, true);
        QVERIFY(!typen.datei(dir.path(), QStringLiteral("rohr"), {}, true).typ.isEmpty());
        QIcon symbol;
        // The direct reader must also return a non-empty result and fill in an icon for the pipe.
        QVERIFY(!ErweiterungIconLesen(pfad, false, 16, &symbol).isEmpty());
        QVERIFY(!symbol.isNull());
    }
};

QTEST_MAIN(TestDateiTypen)
#include "tst_datei_typen.moc"
