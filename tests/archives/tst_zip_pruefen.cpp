/*
 * Builds one small ZIP archive per row with libzip, damages chosen bytes of its headers or data,
 * and checks what "Archiv testen" reports. Offsets come from walking the central directory to find
 * each member's directory entry and local header, then from the fixed header layouts. The archive
 * always has the same three members and the same path in the test environment, rebuilt before each
 * row, so every row damages a healthy copy. Our result is compared with the expected list of
 * damaged members and then, where unzip reports that damage, with unzip's verdict.
 */
#include "archiv_fixtures.h"
#include "archives/archiv_testen.h"
#include "archives/zip_zeile.h"
#include "platform/laufwerke.h"
#include "support/testumgebung.h"

#include <QtEndian>
#include <QtTest>

#include <zlib.h>

// "Archiv testen" on ZIP archives with damaged headers and data, with "unzip -t" as the referee:
// every damage it reports, our test reports too, whichever path (our own header check or libzip)
// finds it.
class TestZipPruefen : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    KeinFortschritt still;

public:
    // One value per kind of damage; Keiner leaves the archive as written and is the control row.
    enum Schaden {
        Keiner,
        CrcFalsch,
        ArchivAbgeschnitten,
        GepacktZuKurz,
        ZusatzfeldLokalZuLang,
        ZusatzfeldImVerzeichnisZuLang,
        ZusatzfeldblockImVerzeichnisZuLang,
        NameLokalAnders,
        GroesseLokalAnders,
        GepacktLokalAnders,
        DatenBisInDenNaechstenKopf,
    };
    Q_ENUM(Schaden)

private:
    // Where a member's local header and directory entry start.
    struct Koepfe {
        // -1 means the member was not found; verderben rejects such a result before using any
        // offset.
        qsizetype lokal = -1;
        qsizetype zentral = -1;
    };

    // No bounds check: callers must keep the index at least 4 (or 2) bytes before the end of d.
    static quint32 lies32(const QByteArray& d, qsizetype i) {
        return qFromLittleEndian<quint32>(d.constData() + i);
    }
    static quint16 lies16(const QByteArray& d, qsizetype i) {
        return qFromLittleEndian<quint16>(d.constData() + i);
    }
    static void setze32(QByteArray& d, qsizetype i, quint32 v) {
        qToLittleEndian<quint32>(v, d.data() + i);
    }
    static void setze16(QByteArray& d, qsizetype i, quint16 v) {
        qToLittleEndian<quint16>(v, d.data() + i);
    }

    static Koepfe koepfeVon(const QByteArray& d, const QByteArray& name) {
        // The end record is searched from the back; at offset 16 it holds where the central
        // directory starts, and without it the loop below does not run and both offsets stay -1.
        const qsizetype ende = d.lastIndexOf("PK\x05\x06");
        qsizetype i = ende < 0 ? d.size() : lies32(d, ende + 16);
        // Each central entry has 46 fixed bytes, name length at +28, extra length at +30, comment
        // length at +32 and the local header offset at +42; a name of 5 bytes with a 9-byte extra
        // field puts the next entry 60 bytes further.
        while (i >= 0 && i + 46 <= d.size() && lies32(d, i) == 0x02014b50) {
            const quint16 n = lies16(d, i + 28);
            if (d.mid(i + 46, n) == name)
                return {qsizetype(lies32(d, i + 42)), i};
            i += 46 + n + lies16(d, i + 30) + lies16(d, i + 32);
        }
        return {};
    }
    // Offset of a member's data behind its local header.
    static qsizetype datenVon(const QByteArray& d, const Koepfe& k) {
        // A local header has 30 fixed bytes, its name length at +26 and extra length at +28, so a
        // name of 11 bytes and no extra field puts the data at lokal+41.
        return k.lokal + 30 + lies16(d, k.lokal + 26) + lies16(d, k.lokal + 28);
    }

    // A folder "Daten/" whose headers carry an extended-time extra field, a stored and a
    // deflated file, written by libzip.
    QString gesundesArchiv() {
        const QString a = umgebung.ordner() + QStringLiteral("/pruefen.zip");
        QByteArray brief;
        for (int i = 0; i < 200; ++i)
            brief += "Zeile " + QByteArray::number(i) + " des Briefes\n";
        if (!ZipAnlegen(a, {{"Daten/", {}, ZIP_OPSYS_DOS, 0x10, false, false, 0, true},
                            {"Daten/a.txt", "hallo welt\n"},
                            {"b.txt", brief, ZIP_OPSYS_DOS, 0x20, false, true}}))
            return {};
        int fehler = 0;
        zip_t* za = zip_open(QFile::encodeName(a).constData(), 0, &fehler);
        // An extended-time field: a flag byte and a four-byte time, given to entry 0, the folder,
        // in both the local header and the directory; with its 4-byte field header it takes 9
        // bytes.
        const zip_uint8_t zeit[5] = {1, 0x80, 0x5B, 0xE4, 0x36};
        if (!za ||
            zip_file_extra_field_set(za, 0, 0x5455, ZIP_EXTRA_FIELD_NEW, zeit, 5,
                                     ZIP_FL_LOCAL | ZIP_FL_CENTRAL) != 0 ||
            zip_close(za) != 0)
            return {};
        return a;
    }

    static bool verderben(QByteArray& d, Schaden schaden) {
        const Koepfe ordner = koepfeVon(d, "Daten/"), a = koepfeVon(d, "Daten/a.txt"),
                     b = koepfeVon(d, "b.txt");
        // Any missing member, or a folder whose extra area is not exactly that 9-byte field, makes
        // the offsets below wrong, so the row fails here instead.
        if (ordner.zentral < 0 || a.zentral < 0 || b.zentral < 0 ||
            lies16(d, ordner.lokal + 28) != 9 || lies16(d, ordner.zentral + 30) != 9)
            return false;
        switch (schaden) {
        case Keiner:
            break;
        case CrcFalsch:
            // a.txt is stored, so its first data byte is its first text byte; changing it leaves
            // all sizes right and only the CRC wrong.
            d[datenVon(d, a)] = 'H';
            break;
        case ArchivAbgeschnitten:
            // The archive ends 40 bytes into b.txt's data, losing the rest and the whole central
            // directory.
            d.truncate(datenVon(d, b) + 40);
            break;
        case GepacktZuKurz:
            // In both headers: the deflated data end before their stream does.
            for (qsizetype i : {b.lokal + 18, b.zentral + 20})
                setze32(d, i, lies32(d, i) - 10);
            break;
        case ZusatzfeldLokalZuLang:
            // Past the 30 fixed bytes and the 6-byte name "Daten/", the block's length sits 2
            // bytes after its ID; 244 makes it run far past the 9 bytes really there.
            setze16(d, ordner.lokal + 30 + 6 + 2, 244);
            break;
        case ZusatzfeldImVerzeichnisZuLang:
            // The directory claims 200 bytes of extra data where 9 follow, so the entry reaches
            // into the next one.
            setze16(d, ordner.zentral + 30, 200);
            break;
        case ZusatzfeldblockImVerzeichnisZuLang:
            // The same block length as above, but in the directory entry, whose name begins at
            // +46.
            setze16(d, ordner.zentral + 46 + 6 + 2, 244);
            break;
        case NameLokalAnders:
            d[a.lokal + 30] = 'X';
            break;
        case GroesseLokalAnders:
            setze32(d, a.lokal + 22, lies32(d, a.lokal + 22) + 1);
            break;
        case GepacktLokalAnders:
            setze32(d, a.lokal + 18, lies32(d, a.lokal + 18) + 1);
            break;
        case DatenBisInDenNaechstenKopf: {
            // Sizes and CRC agree in both headers, so libzip finds nothing; but the data now
            // take in the start of the next member's header.
            const quint32 n = lies32(d, a.zentral + 20) + 20;
            const quint32 crc = quint32(
                crc32(0, reinterpret_cast<const Bytef*>(d.constData() + datenVon(d, a)), n));
            for (qsizetype i : {a.lokal + 18, a.lokal + 22, a.zentral + 20, a.zentral + 24})
                setze32(d, i, n);
            setze32(d, a.lokal + 14, crc);
            setze32(d, a.zentral + 16, crc);
            break;
        }
        }
        return true;
    }

private slots:
    void initTestCase() { LaufwerkeNeuLesen(); }

    void beschaedigt_data() {
        QTest::addColumn<Schaden>("schaden");
        QTest::addColumn<QStringList>("mitglieder"); // named as damaged; empty: the whole archive
        QTest::addColumn<bool>("unzipMeldet");
        QTest::newRow("gesund") << Keiner << QStringList() << false;
        QTest::newRow("CRC falsch") << CrcFalsch << QStringList{"Daten\\a.txt"} << true;
        QTest::newRow("Archiv abgeschnitten") << ArchivAbgeschnitten << QStringList() << true;
        QTest::newRow("gepackte Daten zu kurz") << GepacktZuKurz << QStringList{"b.txt"} << true;
        QTest::newRow("Zusatzfeld im lokalen Kopf zu lang")
            << ZusatzfeldLokalZuLang << QStringList{"Daten\\"} << true;
        QTest::newRow("Zusatzfeld im Verzeichnis zu lang")
            << ZusatzfeldImVerzeichnisZuLang << QStringList() << true;
        // unzip -t passes over a block of the directory that runs past its header; libzip
        // refuses to open such an archive at all, so neither could we extract it.
        QTest::newRow("Zusatzfeldblock im Verzeichnis zu lang")
            << ZusatzfeldblockImVerzeichnisZuLang << QStringList() << false;
        QTest::newRow("lokaler Name anders")
            << NameLokalAnders << QStringList{"Daten\\a.txt"} << true;
        QTest::newRow("lokale Größe anders")
            << GroesseLokalAnders << QStringList{"Daten\\a.txt"} << true;
        QTest::newRow("lokale gepackte Größe anders")
            << GepacktLokalAnders << QStringList{"Daten\\a.txt"} << true;
        QTest::newRow("Daten bis in den nächsten Kopf")
            << DatenBisInDenNaechstenKopf << QStringList{"Daten\\a.txt", "b.txt"} << true;
    }
    void beschaedigt() {
        QFETCH(Schaden, schaden);
        QFETCH(QStringList, mitglieder);
        QFETCH(bool, unzipMeldet);
        // Built anew each row, so every damage starts from the same healthy bytes.
        const QString a = gesundesArchiv();
        QVERIFY(!a.isEmpty());
        QByteArray d = TestDateiLesen(a);
        QVERIFY(verderben(d, schaden));
        QVERIFY(TestDateiSchreiben(a, d));

        const TestErgebnis t = ArchivTesten(a, still);
        QCOMPARE(t.gut, schaden == Keiner);
        QCOMPARE(t.code == ZipOk, schaden == Keiner);
        // The exact list, in order, with names as the panes show them; empty means the damage is
        // to the archive as a whole.
        QCOMPARE(t.beschaedigt, mitglieder);
        if (schaden != Keiner)
            QVERIFY(!TestMeldungFuer(a, t).text.isEmpty());

        WERKZEUGE_NOETIG(QStringLiteral("unzip"));
        QByteArray ausgabe;
        const int unzip = Werkzeug(QStringLiteral("unzip"), {"-tq", a}, &ausgabe);
        // A negative result fails the row, with unzip's output as the message.
        QVERIFY2(unzip >= 0, ausgabe.constData());
        // Only the healthy row and rows where unzip reports damage are compared, since unzip
        // passes over the too-long block in the directory.
        if (schaden == Keiner || unzipMeldet)
            QVERIFY2((unzip != 0) == (schaden != Keiner), ausgabe.constData());
    }
};

QTEST_MAIN(TestZipPruefen)
#include "tst_zip_pruefen.moc"
