/*
 * Tests InhaltEnthaelt, which tells whether a file's content contains a text, with a flag for
 * matching case. The data rows cover case folding, a hit across a 64 KiB mark, UTF-8, non-UTF-8
 * and UTF-16 content, an empty file and RTF, where only visible text may match. Other slots check
 * that FIFOs, devices, directories and missing paths give false without blocking, and that a large
 * file gives the right answer for a hit at its start, a hit at its end and a miss.
 */
#include "panes/inhalt_pruefen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The content test of the pane filter: streamed, first hit, regular files only.
class TestInhaltPruefen : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes the content to a file in the temporary directory and returns its path even if opening
    // failed.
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
        // The needle starts at byte 65533 and covers bytes 65533 to 65537, so it straddles the 64
        // KiB mark.
        QTest::newRow("über die Stückgrenze")
            << QByteArray(64 * 1024 - 3, 'x') + "Nadel" + QByteArray(10, 'y') << "nadel" << false
            << true;
        QTest::newRow("UTF-8 Umlaut")
            << QByteArray("Die GRÖSSE zählt") << "grösse" << false << true;
        // Bytes that are not valid UTF-8 must still match the given text with case kept.
        QTest::newRow("Latin-1 Umlaut") << QByteArray("Gr\xf6\xdf"
                                                      "e")
                                        << "Größe" << true << true;
        // The explicit length 8 is needed because the content holds zero bytes; without it the
        // array would end at the first zero.
        QTest::newRow("UTF-16 mit BOM") << QByteArray("\xff\xfe"
                                                      "A\0b\0c\0",
                                                      8)
                                        << "bc" << true << true;
        // An empty file matches nothing, not even a one-character text.
        QTest::newRow("leere Datei") << QByteArray() << "a" << false << false;
        QTest::newRow("RTF-Text") << QByteArray("{\\rtf1\\ansi Hallo Welt}") << "hallo welt"
                                  << false << true;
        QTest::newRow("RTF-Umlaut als Escape")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gr\\'f6\\'dfe}") << "Größe" << true << true;
        // Control words and font-table contents must not count as text, so "Arial" must not match.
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
        // mkfifo returns 0 on success; the FIFO has no writer, so a plain open would wait forever.
        const QString fifo = dir.filePath(QStringLiteral("rohr"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!InhaltEnthaelt(fifo, QStringLiteral("x"), false));
        QVERIFY(!InhaltEnthaelt(QStringLiteral("/dev/zero"), QStringLiteral("x"), false));
        QVERIFY(!InhaltEnthaelt(dir.path(), QStringLiteral("x"), false));
        QVERIFY(!InhaltEnthaelt(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("x"), false));
    }

    // A large file is streamed: a hit at its start ends the read, a miss reads it through.
    void grosseDatei() {
        const QString pfad = dir.filePath(QStringLiteral("gross"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Anfang");
        // Resizing to 64 MiB leaves a long run of zero bytes between "Anfang" at the start and
        // "Ende" in the last four bytes.
        QVERIFY(f.resize(qint64(64) * 1024 * 1024));
        f.seek(f.size() - 4);
        f.write("Ende");
        f.close();
        QVERIFY(InhaltEnthaelt(pfad, QStringLiteral("anfang"), false));
        // A case-sensitive hit in the last four bytes means every chunk up to the end must be
        // searched.
        QVERIFY(InhaltEnthaelt(pfad, QStringLiteral("Ende"), true));
        QVERIFY(!InhaltEnthaelt(pfad, QStringLiteral("mitte"), false));
    }
};

QTEST_MAIN(TestInhaltPruefen)
#include "tst_inhalt_pruefen.moc"
