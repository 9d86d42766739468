/*
 * Tests what a restart does with the scratch file a packing run leaves behind when it is killed.
 * getoetetBeimPacken makes an old archive holding "eins.txt". It then runs kindPacken as a child
 * process that adds "zwei.bin" and stops at a chosen moment: either once its scratch file has its
 * own name (the nachBenennen hook), or while that file is still being written (the progress
 * callback). The parent kills the child when it reports "BEREIT" and may then remove the archive.
 * Finally it runs ZwischenAufraeumen and checks the counts it reports, the archive and the
 * untouched foreign file.
 */
#include "archiv_fixtures.h"
#include "archives/add_zip.h"
#include "platform/datei_stapel_haken.h"
#include "platform/fortschritt.h"
#include "platform/zwischen_journal.h"
#include "support/kind_prozess.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QFile>
#include <QtTest>

#include <cstdio>

// Packing into an archive that is killed before its new version has the archive's name leaves
// a scratch file that the next start settles by the record: the old archive stays, a complete
// new version takes a missing archive's place, a half-written one goes.

namespace {

// A file beside the archive that the packer did not make. It is written before packing, is left
// out of every EintraegeAusser count and must still hold "fremd" after the cleanup.
const QString Fremd = QStringLiteral(".orbelane-fremd0000.tmp");

// Stores each file by its name only, so the listing later reads "eins.txt" and "zwei.bin" with no
// folders, and uses compression level 0.
int packen(const QString& archiv, const QString& datei, Fortschritt* fortschritt = nullptr) {
    AddZip z;
    z.SetFortschritt(fortschritt);
    z.ArchiveName(archiv);
    z.SaveStructure(0);
    z.SetCompressionLevel(0);
    z.Include(datei);
    return z.Run();
}

// Stops the child once the new version's scratch file exists beside the archive.
class AnDerZwischendateiWarten : public Fortschritt {
public:
    explicit AnDerZwischendateiWarten(const QString& ordner) : m_ordner(ordner) {}
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    // Polled during writing: as soon as the folder holds any entry besides the archive and Fremd,
    // the child reports "BEREIT" through KindAnStelleWarten. It always returns false, so the
    // packing never cancels itself.
    bool abgebrochen() override {
        if (!EintraegeAusser(m_ordner, {"archiv.zip", Fremd}).isEmpty())
            KindAnStelleWarten("BEREIT");
        return false;
    }

private:
    QString m_ordner;
};

} // namespace

class TestZipZwischendatei : public QObject {
    Q_OBJECT

private slots:
    // umbenannt and entfernt are the counts ZwischenBilanz must report. A named new version beside
    // a surviving archive is removed (0, 1). The same version takes the place of an archive
    // removed afterwards (1, 0). A half-written version is removed even when the archive is gone
    // (0, 1).
    void getoetetBeimPacken_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("archivWegDanach");
        QTest::addColumn<int>("umbenannt");
        QTest::addColumn<int>("entfernt");
        QTest::newRow("benannt: das alte Archiv bleibt") << "benannt" << false << 0 << 1;
        QTest::newRow("benannt, Archiv danach fort: die neue Fassung nimmt seinen Platz")
            << "benannt" << true << 1 << 0;
        QTest::newRow("beim Schreiben: die halbe Fassung geht") << "schreibend" << true << 0 << 1;
    }

    void getoetetBeimPacken() {
        QFETCH(QString, art);
        QFETCH(bool, archivWegDanach);
        QFETCH(int, umbenannt);
        QFETCH(int, entfernt);
        TestUmgebung umgebung;
        const QString ordner = umgebung.ordner() + "/a";
        const QString archiv = ordner + "/archiv.zip";
        const QString eins = umgebung.dateiAnlegen("quelle/eins.txt", "eins");
        const QString zwei = umgebung.dateiAnlegen("quelle/zwei.bin", Zufallsdaten(4 << 20, 3));
        // Written before the first packing so that it is already there when the scratch file
        // appears beside it.
        QVERIFY(TestDateiSchreiben(ordner + u'/' + Fremd, "fremd"));
        QCOMPARE(packen(archiv, eins), 0);
        const QByteArray alt = TestDateiLesen(archiv);

        QString fehler;
        // The child gets its order as "art|archiv|datei"; "BEREIT" is the marker the parent waits
        // for before killing it.
        QVERIFY2(
            KindAnStelleToeten("kindPacken", art + u'|' + archiv + u'|' + zwei, "BEREIT", fehler),
            qPrintable(fehler));
        // Exactly one leftover entry, the scratch file, must exist when the child dies.
        QCOMPARE(EintraegeAusser(ordner, {"archiv.zip", Fremd}).size(), 1);
        // The kill comes before the new version has the archive's name, so the old bytes are still
        // there.
        QCOMPARE(TestDateiLesen(archiv), alt);
        if (archivWegDanach)
            QVERIFY(QFile::remove(archiv));

        const ZwischenBilanz bilanz = ZwischenAufraeumen();
        QCOMPARE(bilanz.umbenannt, umbenannt);
        QCOMPARE(bilanz.entfernt, entfernt);
        QCOMPARE(bilanz.belassen, 0);
        QCOMPARE(EintraegeAusser(ordner, {"archiv.zip", Fremd}), QStringList());
        QCOMPARE(TestDateiLesen(ordner + u'/' + Fremd), QByteArray("fremd"));
        // A renamed version holds the old member and the new one, in that order.
        if (umbenannt == 1) {
            QByteArray liste;
            QCOMPARE(Werkzeug("unzip", {"-tqq", archiv}), 0);
            QCOMPARE(Werkzeug("unzip", {"-Z1", archiv}, &liste), 0);
            QCOMPARE(liste, QByteArray("eins.txt\nzwei.bin\n"));
        } else if (archivWegDanach) {
            QVERIFY(!Vorhanden(archiv));
        } else {
            QCOMPARE(TestDateiLesen(archiv), alt);
        }
    }

    // The child of getoetetBeimPacken: "art|archiv|datei".
    void kindPacken() {
        const QString auftrag = KindAuftrag();
        // Without an order, as when the test runner calls this slot directly, the slot is skipped.
        if (auftrag.isEmpty())
            QSKIP("läuft nur als Kindprozess");
        const QString archiv = auftrag.section(u'|', 1, 1);
        DateiStapelHaken haken;
        AnDerZwischendateiWarten warten(QFileInfo(archiv).absolutePath());
        const bool benannt = auftrag.section(u'|', 0, 0) == "benannt";
        // "benannt" stops right after the scratch file is named. Otherwise the hook's
        // nurBenannteZwischendateien is set and the progress callback stops the child during
        // writing, which is why warten is passed only in that case.
        if (benannt)
            haken.nachBenennen = [](const QByteArray&) { KindAnStelleWarten("BEREIT"); };
        else
            haken.nurBenannteZwischendateien = true;
        packen(archiv, auftrag.section(u'|', 2, 2), benannt ? nullptr : &warten);
        // Reached only if the child was not killed before the packing ended.
        std::printf("FERTIG\n");
        std::fflush(stdout);
    }
};

QTEST_MAIN(TestZipZwischendatei)
#include "tst_zip_zwischendatei.moc"
