#include "archiv_fixtures.h"
#include "archives/add_unzip.h"
#include "archives/add_zip.h"
#include "archives/zip_stuecke.h"
#include "archives/zip_zeile.h"
#include "platform/laufwerke.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QtTest>

// ZIP archives that lie on disk in another shape than a plain single file: a self-extractor
// with its stub in front (offsets adjusted or not) and split sets "name.z01" ... "name.zip" made
// by Info-ZIP, with members crossing the pieces' boundaries and with ZIP64 records. Each is
// listed, tested and unpacked like the plain archive it came from; a missing or damaged piece is
// named.
class TestZipStuecke : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    QString quelle;  // the packed folder "daten"
    QString einfach; // the plain archive of it

    QString pfad(const QString& relativ) const { return umgebung.ordner() + u'/' + relativ; }

    // The member lines of a listing (code 21), the job's code in front.
    QStringList liste(const QString& archiv, QStringList* meldungen = nullptr) {
        ZeilenSammler s;
        AddUnzip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(archiv);
        z.View(-1);
        const int code = z.Run();
        if (meldungen)
            *meldungen = z.Meldungen();
        return QStringList{QString::number(code)} + s.mitCode(ZipCodeMitglied);
    }

    int testen(const QString& archiv, QStringList* meldungen = nullptr) {
        AddUnzip z;
        z.ArchiveName(archiv);
        z.Test(-1);
        const int code = z.Run();
        if (meldungen)
            *meldungen = z.Meldungen();
        return code;
    }

    int entpacken(const QString& archiv, const QString& ziel) {
        QDir(ziel).removeRecursively();
        QDir().mkpath(ziel);
        AddUnzip z;
        z.ArchiveName(archiv);
        z.RestoreStructure(-1);
        z.ExtractTo(ziel);
        return z.Run();
    }

    // The split set of the plain archive, pieces of kb KiB, ZIP64 records forced when told.
    QString teilen(const QString& name, int kb, bool zip64 = false) {
        for (const QString& alt : QDir(umgebung.ordner()).entryList({name + QStringLiteral(".*")}))
            QFile::remove(pfad(alt));
        const QString quelleZip = zip64 ? pfad(name + QStringLiteral("_64.zip")) : einfach;
        if (zip64) {
            QFile::remove(quelleZip);
            if (Werkzeug("zip", {"-q", "-r", "-fz", quelleZip, "daten"}, nullptr,
                         umgebung.ordner()) != 0)
                return {};
        }
        const QString ziel = pfad(name + QStringLiteral(".zip"));
        if (Werkzeug("zip", {"-q", quelleZip, "--out", ziel, "-s", QString::number(kb) + u'k'}) !=
            0)
            return {};
        return ziel;
    }

    // The stub in front of the plain archive, then (when told) zip -A.
    QString selbstentpacker(const QString& name, bool angepasst) {
        const QString ziel = pfad(name);
        const QByteArray stub =
            TestDateiLesen(QStandardPaths::findExecutable(QStringLiteral("unzipsfx")));
        if (stub.isEmpty() || !TestDateiSchreiben(ziel, stub + TestDateiLesen(einfach)))
            return {};
        if (angepasst && Werkzeug("zip", {"-A", ziel}) != 0)
            return {};
        return ziel;
    }

    // Adds the files (native paths) to the archive by name only, or deletes the members.
    int aendern(const QString& archiv, const QStringList& dateien, bool loeschen = false,
                Fortschritt* fortschritt = nullptr, bool verschieben = false) {
        AddZip z;
        z.SetFortschritt(fortschritt);
        z.ArchiveName(archiv);
        z.SaveStructure(loeschen ? 0 : 1);
        z.SaveRelativeTo(umgebung.ordner());
        z.SaveAttributes(39);
        z.Include(dateien.join(u'|'));
        z.Delete(loeschen ? -1 : 0);
        z.Move(verschieben ? -1 : 0);
        return z.Run();
    }

    // Every file of the archive's folder with its bytes.
    QMap<QString, QByteArray> ordnerInhalt() const {
        QMap<QString, QByteArray> m;
        for (const QString& n : QDir(umgebung.ordner()).entryList(QDir::Files | QDir::Hidden))
            m.insert(n, TestDateiLesen(pfad(n)));
        return m;
    }

    QString archivMachen(const QString& art) {
        if (art == QLatin1String("sfx_roh"))
            return selbstentpacker(QStringLiteral("roh.zip"), false);
        if (art == QLatin1String("sfx"))
            return selbstentpacker(QStringLiteral("angepasst.zip"), true);
        if (art == QLatin1String("teile"))
            return teilen(QStringLiteral("teile"), 64);
        if (art == QLatin1String("teile64"))
            return teilen(QStringLiteral("teile64"), 64, true);
        return teilen(QStringLiteral("zwei"), 200);
    }

private slots:
    void initTestCase() {
        LaufwerkeNeuLesen();
        WERKZEUGE_NOETIG(QStringLiteral("zip"), QStringLiteral("unzipsfx"));
        quelle = pfad(QStringLiteral("daten"));
        QDir().mkpath(quelle + QStringLiteral("/unter"));
        QByteArray zahlen;
        for (int i = 0; i < 30000; ++i)
            zahlen += QByteArray::number(i) + '\n';
        QVERIFY(
            TestDateiSchreiben(quelle + QStringLiteral("/zufall.bin"), Zufallsdaten(300000, 7)));
        QVERIFY(TestDateiSchreiben(quelle + QStringLiteral("/unter/zahlen.txt"), zahlen));
        QVERIFY(TestDateiSchreiben(quelle + QStringLiteral("/unter/Grüße.txt"), "hallo\n"));
        QVERIFY(TestDateiSchreiben(quelle + QStringLiteral("/leer.txt"), {}));
        einfach = pfad(QStringLiteral("einfach.zip"));
        QCOMPARE(Werkzeug("zip", {"-q", "-r", einfach, "daten"}, nullptr, umgebung.ordner()), 0);
    }

    // Every shape lists the plain archive's members with their sizes, passes the test and
    // unpacks to the packed files byte for byte.
    void wieDasEinfacheArchiv_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("Selbstentpacker, nicht angepasst") << "sfx_roh";
        QTest::newRow("Selbstentpacker, angepasst") << "sfx";
        QTest::newRow("geteilt, Mitglieder über Grenzen") << "teile";
        QTest::newRow("geteilt, ZIP64") << "teile64";
        QTest::newRow("geteilt, ein Teil vor dem letzten") << "teile_zwei";
    }
    void wieDasEinfacheArchiv() {
        QFETCH(QString, art);
        const QString archiv = archivMachen(art);
        QVERIFY(!archiv.isEmpty());
        if (art.startsWith(QLatin1String("teile")))
            QVERIFY(QFileInfo::exists(archiv.chopped(3) + QStringLiteral("z01")));

        const QStringList erwartet = liste(einfach);
        QCOMPARE(erwartet.size(), 7); // the code, 6 members
        QStringList meldungen;
        QCOMPARE(liste(archiv, &meldungen), erwartet);
        // Info-ZIP's ZIP64 headers ask for version 4.5 locally and 1.0 in a folder's directory
        // entry, which libzip's consistency check (and so our test) takes for damage: a split
        // ZIP64 set is tested as its plain archive is.
        const int testCode = testen(archiv, &meldungen);
        if (art.endsWith(QLatin1String("64"))) {
            QCOMPARE(testCode, testen(pfad(QStringLiteral("teile64_64.zip"))));
        } else {
            QCOMPARE(meldungen.join(u'\n'), QString());
            QCOMPARE(testCode, 0);
        }
        const QString ziel = pfad(QStringLiteral("aus_") + art);
        QCOMPARE(entpacken(archiv, ziel), 0);
        for (const QString& datei :
             {QStringLiteral("zufall.bin"), QStringLiteral("leer.txt"),
              QStringLiteral("unter/zahlen.txt"), QStringLiteral("unter/Grüße.txt")})
            QCOMPARE(TestDateiLesen(ziel + QStringLiteral("/daten/") + datei),
                     TestDateiLesen(quelle + u'/' + datei));
    }

    // A piece that is missing or cannot be read is named; nothing is listed or unpacked.
    void fehlenderTeil() {
        const QString archiv = teilen(QStringLiteral("luecke"), 64);
        QVERIFY(!archiv.isEmpty());
        QVERIFY(QFile::remove(pfad(QStringLiteral("luecke.z03"))));
        QStringList meldungen;
        const QStringList l = liste(archiv, &meldungen);
        QCOMPARE(l, QStringList{QString::number(ZipNichtGefunden)});
        QCOMPARE(meldungen.join(u'\n'), QStringLiteral("Der Teil 'luecke.z03' des geteilten "
                                                       "Archivs 'luecke.zip' fehlt."));
        QCOMPARE(testen(archiv, &meldungen), int(ZipNichtGefunden));
        QVERIFY(meldungen.join(u'\n').contains(QStringLiteral("'luecke.z03'")));
        const QString ziel = pfad(QStringLiteral("aus_luecke"));
        QCOMPARE(entpacken(archiv, ziel), int(ZipNichtGefunden));
        QCOMPARE(QDir(ziel).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Damaged data in a middle piece fail the test, like in the plain archive.
    void beschaedigterTeil() {
        const QString archiv = teilen(QStringLiteral("kaputt"), 64);
        QVERIFY(!archiv.isEmpty());
        // The random member's data fill the first pieces; one byte in the second is changed.
        const QString stueck = pfad(QStringLiteral("kaputt.z02"));
        QByteArray d = TestDateiLesen(stueck);
        QVERIFY(d.size() > 1000);
        d[1000] = char(d[1000] ^ 0x55);
        QVERIFY(TestDateiSchreiben(stueck, d));
        QVERIFY(testen(archiv) != 0);
    }

    // Adding to a self-extractor keeps its stub in front and makes the offsets count from the
    // file's start; a split set is written anew in pieces of its old size. Either way the old
    // members stay and the new one is there.
    void ergaenzenBehaeltDieForm_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("Selbstentpacker, nicht angepasst") << "sfx_roh";
        QTest::newRow("Selbstentpacker, angepasst") << "sfx";
        QTest::newRow("geteilt") << "teile";
    }
    void ergaenzenBehaeltDieForm() {
        QFETCH(QString, art);
        const QString archiv = archivMachen(art);
        QVERIFY(!archiv.isEmpty());
        const bool sfx = art.startsWith(QLatin1String("sfx"));
        if (sfx)
            QVERIFY(
                QFile::setPermissions(archiv, QFile::permissions(archiv) | QFileDevice::ExeOwner));
        const QByteArray stub =
            TestDateiLesen(QStandardPaths::findExecutable(QStringLiteral("unzipsfx")));
        const QString neu = pfad(QStringLiteral("neu.txt"));
        QVERIFY(TestDateiSchreiben(neu, Zufallsdaten(100000, 3)));
        QCOMPARE(aendern(archiv, {neu}), 0);

        const QStringList l = liste(archiv);
        QCOMPARE(l.first(), QStringLiteral("0"));
        QCOMPARE(l.size(), 8);
        QVERIFY(l.join(u'\n').contains(QStringLiteral("|neu.txt|100000|")));
        QCOMPARE(testen(archiv), 0);
        const QString ziel = pfad(QStringLiteral("neu_aus_") + art);
        QCOMPARE(entpacken(archiv, ziel), 0);
        QCOMPARE(TestDateiLesen(ziel + QStringLiteral("/neu.txt")), Zufallsdaten(100000, 3));
        QCOMPARE(TestDateiLesen(ziel + QStringLiteral("/daten/zufall.bin")),
                 TestDateiLesen(quelle + QStringLiteral("/zufall.bin")));
        if (sfx) {
            QVERIFY(TestDateiLesen(archiv).startsWith(stub));
            QVERIFY(QFile::permissions(archiv) & QFileDevice::ExeOwner);
            // Adjusted: Info-ZIP reads it without correcting anything.
            QByteArray ausgabe;
            QCOMPARE(Werkzeug("unzip", {"-t", archiv}, &ausgabe), 0);
            QVERIFY2(!ausgabe.contains("extra bytes"), ausgabe.constData());
        } else {
            for (const QString& n : QDir(umgebung.ordner()).entryList({"teile.*"}))
                QVERIFY2(QFileInfo(pfad(n)).size() <= 64 * 1024, qPrintable(n));
            QVERIFY(QFileInfo::exists(pfad(QStringLiteral("teile.z07"))));
            if (WerkzeugDa(QStringLiteral("7zz")))
                QCOMPARE(Werkzeug("7zz", {"t", archiv}), 0);
        }
        // No scratch file is left beside the archive.
        for (const QString& n : QDir(umgebung.ordner()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!n.startsWith(u'.'), qPrintable(n));
    }

    // Deleting the large member from a split set leaves fewer pieces: the old ones the new set
    // has no use for are gone, the set is whole.
    void loeschenVerkleinertDenSatz() {
        const QString archiv = teilen(QStringLiteral("klein"), 64);
        QVERIFY(!archiv.isEmpty());
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("klein.z05"))));
        QCOMPARE(aendern(archiv, {QStringLiteral("daten\\zufall.bin")}, true), 0);
        const QStringList l = liste(archiv);
        QCOMPARE(l.size(), 6);
        QVERIFY(!l.join(u'\n').contains(QStringLiteral("zufall.bin")));
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("klein.z05"))));
        QCOMPARE(testen(archiv), 0);
    }

    // A set named in capitals ("GROSS.ZIP") gets its pieces in capitals ("GROSS.Z01") and is
    // read and rewritten under those names, without a second set in small letters beside it.
    void satzInGrossbuchstaben() {
        AddZip z;
        z.ArchiveName(pfad(QStringLiteral("GROSS.ZIP")));
        z.SaveStructure(1);
        z.SaveRelativeTo(umgebung.ordner());
        z.Include(quelle + QStringLiteral("/*.*|") + quelle + QStringLiteral("/unter/*.*"));
        z.SetCompressionLevel(0);
        z.SpanSizes(100000, 100000);
        z.Span(-1);
        QCOMPARE(z.Run(), 0);
        const auto satz = [this] {
            return QDir(umgebung.ordner())
                .entryList({QStringLiteral("GROSS.*"), QStringLiteral("gross.*")}, QDir::Files);
        };
        QCOMPARE(satz(),
                 (QStringList{"GROSS.Z01", "GROSS.Z02", "GROSS.Z03", "GROSS.Z04", "GROSS.ZIP"}));
        const QStringList vorher = liste(pfad(QStringLiteral("GROSS.ZIP")));
        QCOMPARE(vorher.first(), QStringLiteral("0"));
        const QString neu = pfad(QStringLiteral("dazu.txt"));
        QVERIFY(TestDateiSchreiben(neu, "dazu\n"));
        QCOMPARE(aendern(pfad(QStringLiteral("GROSS.ZIP")), {neu}), 0);
        QCOMPARE(satz(),
                 (QStringList{"GROSS.Z01", "GROSS.Z02", "GROSS.Z03", "GROSS.Z04", "GROSS.ZIP"}));
        QCOMPARE(liste(pfad(QStringLiteral("GROSS.ZIP"))).size(), vorher.size() + 1);
        QCOMPARE(testen(pfad(QStringLiteral("GROSS.ZIP"))), 0);
    }

    // A cancel while the new form is written leaves every old piece byte for byte and nothing
    // beside them.
    void abbruchLaesstAllesWieEsWar_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("abfrage"); // the progress query that cancels
        QTest::newRow("Selbstentpacker, früh") << "sfx" << 1;
        QTest::newRow("Selbstentpacker, spät") << "sfx_roh" << 3;
        QTest::newRow("geteilt, früh") << "teile" << 1;
        QTest::newRow("geteilt, spät") << "teile" << 3;
    }
    void abbruchLaesstAllesWieEsWar() {
        QFETCH(QString, art);
        QFETCH(int, abfrage);
        const QString archiv = archivMachen(art);
        QVERIFY(!archiv.isEmpty());
        const QString neu = pfad(QStringLiteral("gross.bin"));
        QVERIFY(TestDateiSchreiben(neu, Zufallsdaten(3 << 20, 5)));
        const auto vorher = ordnerInhalt();
        TestFortschritt f;
        f.abbrechenBei = [abfrage](qint64 n) { return n >= abfrage; };
        QCOMPARE(aendern(archiv, {neu}, false, &f), int(ZipAbgebrochen));
        QCOMPARE(ordnerInhalt(), vorher);
    }

    // A move into a split set deletes its sources only once the new set holds them.
    void verschiebenInDenSatz() {
        const QString archiv = teilen(QStringLiteral("ziel"), 64);
        QVERIFY(!archiv.isEmpty());
        const QString neu = pfad(QStringLiteral("weg.txt"));
        QVERIFY(TestDateiSchreiben(neu, "weg\n"));
        QCOMPARE(aendern(archiv, {neu}, false, nullptr, true), 0);
        QVERIFY(!QFileInfo::exists(neu));
        QVERIFY(liste(archiv).join(u'\n').contains(QStringLiteral("|weg.txt|4|")));
    }

    // The pieces of an archive read through the view are the archive: a plain archive cut
    // anywhere is no split set (its disk numbers say one disk), and the view refuses it instead
    // of reading something else.
    void ansichtNimmtNurPassendeStuecke() {
        const QByteArray roh = TestDateiLesen(einfach);
        std::vector<std::unique_ptr<QIODevice>> stuecke;
        QByteArray a = roh.left(1000), b = roh.mid(1000);
        auto ba = std::make_unique<QBuffer>(&a), bb = std::make_unique<QBuffer>(&b);
        ba->open(QIODevice::ReadOnly);
        bb->open(QIODevice::ReadOnly);
        stuecke.push_back(std::move(ba));
        stuecke.push_back(std::move(bb));
        QVERIFY(!ZipStueckAnsicht::aufbauen(std::move(stuecke)));
        // One piece that is a plain archive needs no view.
        std::vector<std::unique_ptr<QIODevice>> eines;
        QByteArray c = roh;
        auto bc = std::make_unique<QBuffer>(&c);
        bc->open(QIODevice::ReadOnly);
        eines.push_back(std::move(bc));
        QVERIFY(!ZipStueckAnsicht::aufbauen(std::move(eines)));
    }
};

QTEST_GUILESS_MAIN(TestZipStuecke)
#include "tst_zip_stuecke.moc"
