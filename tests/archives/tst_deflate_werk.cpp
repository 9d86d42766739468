#include "archives/deflate_werk.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <cerrno>
#include <zlib.h>

// Packing ahead on several cores: the blocks of a file joined in order are one deflate stream
// of exactly the file, whatever its size against the block size; a file that shrinks or is
// missing is reported, never packed short.
class TestDeflateWerk : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

    // Text-like and random runs in turn, so that blocks see both matches and stored data.
    static QByteArray inhalt(qint64 groesse, quint32 saat) {
        QByteArray daten;
        daten.reserve(groesse);
        QRandomGenerator zufall(saat);
        while (daten.size() < groesse) {
            if (zufall.bounded(2)) {
                daten += QByteArray("Zeile ") + QByteArray::number(daten.size() % 977) + " Text\n";
            } else {
                for (int i = 0; i < 3000; ++i)
                    daten += char(zufall.bounded(256));
            }
        }
        daten.truncate(groesse);
        return daten;
    }

    // The blocks of file datei inflated and joined; the combined CRC and whether any failed.
    struct Gelesen {
        QByteArray daten;
        uLong crc = crc32(0, nullptr, 0);
        int fehler = 0;
    };
    static Gelesen allesHolen(DeflateWerk& werk, std::size_t datei) {
        Gelesen g;
        z_stream strom{};
        inflateInit2(&strom, -MAX_WBITS);
        QByteArray aus(4 << 20, 0);
        int rc = Z_OK;
        for (;;) {
            const DeflateWerk::Block& b = werk.naechsterBlock(datei);
            if (b.fehler) {
                g.fehler = b.fehler;
                break;
            }
            g.crc = crc32_combine(g.crc, b.crc, z_off_t(b.gelesen));
            strom.next_in = const_cast<unsigned char*>(b.gepackt.data());
            strom.avail_in = uInt(b.gepackt.size());
            while (strom.avail_in > 0 && rc == Z_OK) {
                strom.next_out = reinterpret_cast<unsigned char*>(aus.data());
                strom.avail_out = uInt(aus.size());
                rc = inflate(&strom, Z_NO_FLUSH);
                g.daten.append(aus.constData(), aus.size() - strom.avail_out);
            }
            if (b.letzter)
                break;
        }
        if (!g.fehler && rc != Z_STREAM_END)
            g.fehler = -1; // the stream did not end with the last block
        inflateEnd(&strom);
        return g;
    }

private slots:
    void bloeckeErgebenDieDatei_data() {
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<int>("level");
        const qint64 b = DeflateWerk::BlockBytes;
        QTest::newRow("ein Byte") << qint64(1) << 6;
        QTest::newRow("knapp ein Block") << b - 1 << 1;
        QTest::newRow("genau ein Block") << b << 6;
        QTest::newRow("ein Byte mehr") << b + 1 << 9;
        QTest::newRow("dreieinhalb Bloecke") << 3 * b + b / 2 << 6;
    }
    void bloeckeErgebenDieDatei() {
        QFETCH(qint64, groesse);
        QFETCH(int, level);
        // Two files, so that the second starts where the first's blocks end.
        const QByteArray eins = inhalt(groesse, 7);
        const QByteArray zwei = inhalt(groesse / 3 + 5, 11);
        const QString p1 = umgebung.ordner() + "/eins.bin";
        const QString p2 = umgebung.ordner() + "/zwei.bin";
        QVERIFY(TestDateiSchreiben(p1, eins));
        QVERIFY(TestDateiSchreiben(p2, zwei));
        DeflateWerk werk({{QFile::encodeName(p1).toStdString(), groesse},
                          {QFile::encodeName(p2).toStdString(), zwei.size()}},
                         level, 2);
        for (const auto& [nummer, erwartet] : {std::pair{0, eins}, std::pair{1, zwei}}) {
            const Gelesen g = allesHolen(werk, std::size_t(nummer));
            QCOMPARE(g.fehler, 0);
            QCOMPARE(g.daten.size(), erwartet.size());
            QVERIFY(g.daten == erwartet);
            QCOMPARE(g.crc, crc32(0, reinterpret_cast<const Bytef*>(erwartet.constData()),
                                  uInt(erwartet.size())));
        }
    }

    void gewachseneDateiGanz() {
        // Listed smaller than it is: the last block reads on to the end.
        const QByteArray daten = inhalt(DeflateWerk::BlockBytes + 4000, 3);
        const QString p = umgebung.ordner() + "/wuchs.bin";
        QVERIFY(TestDateiSchreiben(p, daten));
        DeflateWerk werk({{QFile::encodeName(p).toStdString(), 100}}, 6, 2);
        const Gelesen g = allesHolen(werk, 0);
        QCOMPARE(g.fehler, 0);
        QVERIFY(g.daten == daten);
    }

    void geschrumpfteOderFehlendeDatei_data() {
        QTest::addColumn<qint64>("aufDerPlatte"); // -1: no file
        QTest::addColumn<int>("fehler");
        QTest::newRow("geschrumpft") << qint64(DeflateWerk::BlockBytes * 2 + 10) << int(EAGAIN);
        QTest::newRow("fehlt") << qint64(-1) << int(ENOENT);
    }
    void geschrumpfteOderFehlendeDatei() {
        QFETCH(qint64, aufDerPlatte);
        QFETCH(int, fehler);
        const QString p = umgebung.ordner() + "/weg.bin";
        QFile::remove(p);
        if (aufDerPlatte >= 0)
            QVERIFY(TestDateiSchreiben(p, inhalt(aufDerPlatte, 5)));
        // Listed as four blocks: the third then comes short.
        DeflateWerk werk(
            {{QFile::encodeName(p).toStdString(), 4 * DeflateWerk::BlockBytes}, {"/", 0}}, 6, 2);
        QCOMPARE(allesHolen(werk, 0).fehler, fehler);
    }
};

QTEST_GUILESS_MAIN(TestDeflateWerk)
#include "tst_deflate_werk.moc"
