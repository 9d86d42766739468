/*
 * Tests the cleanup, run on the next start, of scratch files that a killed file batch leaves
 * behind. getoetetVorDemUmbenennen has a child process run kindStapel, which copies or moves until
 * a hook reports "BEREIT", and the child is killed at that point. The test then optionally changes
 * the target folder, runs ZwischenAufraeumen, and checks its counts and the files that remain. A
 * foreign ".orbelane-" file that belongs to no record, and the source file, must survive every
 * case, and a second cleanup must find nothing to do. lebenderProzessBleibtUnberuehrt runs the
 * cleanup from inside a running batch and expects it to leave that batch's record alone.
 */
#include "platform/datei_stapel.h"
#include "platform/datei_stapel_haken.h"
#include "platform/zwischen_journal.h"
#include "support/kind_prozess.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdio>

// A batch killed between giving a file its hidden name and renaming it leaves a scratch file;
// the cleanup the next start runs settles it by the record, and touches nothing else.

namespace {

// 1 MiB of data written in 256 KiB blocks takes four blocks, so the "unvollstaendig" child stops
// after the first block with the file incomplete.
constexpr qint64 Gross = qint64(1) << 20;
constexpr qint64 Block = qint64(256) << 10;
// Looks like one of ours but is nobody's record.
const QString Fremd = QStringLiteral(".orbelane-fremd0000.tmp");

// What the target name holds after the cleanup: the old content, the complete new copy, or
// nothing.
enum class ZielDanach { Alt, Neu, Fehlt };

} // namespace

// Registered so that ZielDanach can serve as a QTest data column.
Q_DECLARE_METATYPE(ZielDanach)

class TestZwischenJournal : public QObject {
    Q_OBJECT

private slots:
    void getoetetVorDemUmbenennen_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("zielWegDanach");
        QTest::addColumn<bool>("fremdeDateiDanach");
        QTest::addColumn<ZielDanach>("ziel");
        QTest::addColumn<int>("umbenannt");
        QTest::addColumn<int>("entfernt");
        QTest::addColumn<int>("belassen");
        // The last three columns are the counts expected in the cleanup's balance: renamed,
        // removed and left in place.
        QTest::newRow("ersetzt: die alte Datei bleibt")
            << "ersetzen" << false << false << ZielDanach::Alt << 0 << 1 << 0;
        QTest::newRow("ersetzt, Ziel danach fort: die vollständige Kopie nimmt seinen Platz")
            << "ersetzen" << true << false << ZielDanach::Neu << 1 << 0 << 0;
        QTest::newRow("beim Schreiben unter verborgenem Namen: nie unter dem echten Namen")
            << "unvollstaendig" << true << false << ZielDanach::Fehlt << 0 << 1 << 0;
        QTest::newRow("verschoben über Dateisysteme: Quelle und altes Ziel bleiben")
            << "verschieben" << false << false << ZielDanach::Alt << 0 << 1 << 0;
        // After the kill, another file takes the scratch name, and the cleanup must leave it in
        // place (belassen 1) without moving it onto the target name.
        QTest::newRow("unter dem Namen liegt danach eine andere Datei: sie bleibt")
            << "ersetzen" << true << true << ZielDanach::Fehlt << 0 << 0 << 1;
    }

    void getoetetVorDemUmbenennen() {
        QFETCH(QString, art);
        QFETCH(bool, zielWegDanach);
        QFETCH(bool, fremdeDateiDanach);
        QFETCH(ZielDanach, ziel);
        QFETCH(int, umbenannt);
        QFETCH(int, entfernt);
        QFETCH(int, belassen);
        TestUmgebung umgebung;
        const QString quelle = umgebung.ordner() + "/quelle/gross";
        const QString zielOrdner = umgebung.ordner() + "/ziel";
        const QString zielDatei = zielOrdner + "/gross";
        const QByteArray neu = Zufallsdaten(Gross, 7);
        QVERIFY(TestDateiSchreiben(quelle, neu));
        QVERIFY(TestDateiSchreiben(zielDatei, "alter Inhalt"));
        QVERIFY(TestDateiSchreiben(zielOrdner + u'/' + Fremd, "fremd"));

        QString fehler;
        // The child receives "art|quelle|zielordner" as its task and is killed once it reports
        // BEREIT; if that fails, the helper's message becomes the failure text.
        QVERIFY2(KindAnStelleToeten("kindStapel", art + u'|' + quelle + u'|' + zielOrdner, "BEREIT",
                                    fehler),
                 qPrintable(fehler));
        // The kill left exactly one scratch file beside the old one.
        const QStringList zwischen = EintraegeAusser(zielOrdner, {"gross", Fremd});
        QCOMPARE(zwischen.size(), 1);
        QVERIFY(zwischen.first().startsWith(".orbelane-"));
        const QString zwischenPfad = zielOrdner + u'/' + zwischen.first();
        // With the target gone, the row checks whether the cleanup puts the complete copy under
        // the freed name.
        if (zielWegDanach)
            QVERIFY(QFile::remove(zielDatei));
        if (fremdeDateiDanach) {
            // Made beside it first, so it cannot get the freed inode of the scratch file.
            QVERIFY(TestDateiSchreiben(zwischenPfad + ".x", Zufallsdaten(Gross, 8)));
            // The rename makes the foreign file appear under the scratch name in a single step.
            QVERIFY(::rename(QFile::encodeName(zwischenPfad + ".x").constData(),
                             QFile::encodeName(zwischenPfad).constData()) == 0);
        }

        const ZwischenBilanz bilanz = ZwischenAufraeumen();
        QCOMPARE(bilanz.umbenannt, umbenannt);
        QCOMPARE(bilanz.entfernt, entfernt);
        QCOMPARE(bilanz.belassen, belassen);
        switch (ziel) {
        case ZielDanach::Alt:
            QCOMPARE(TestDateiLesen(zielDatei), QByteArray("alter Inhalt"));
            break;
        case ZielDanach::Neu:
            QCOMPARE(TestDateiLesen(zielDatei), neu);
            break;
        case ZielDanach::Fehlt:
            QVERIFY(!Vorhanden(zielDatei));
            break;
        }
        // No scratch file may remain afterwards, except in the last row, where the foreign file
        // keeps the scratch name.
        QCOMPARE(EintraegeAusser(zielOrdner, {"gross", Fremd}),
                 fremdeDateiDanach ? zwischen : QStringList());
        QCOMPARE(TestDateiLesen(zielOrdner + u'/' + Fremd), QByteArray("fremd"));
        QCOMPARE(TestDateiLesen(quelle), neu);
        // Settled once: a second cleanup finds nothing to do.
        const ZwischenBilanz nochmal = ZwischenAufraeumen();
        // The first cleanup leaves nothing behind that a second one would rename, remove or count
        // as left in place.
        QCOMPARE(nochmal.umbenannt + nochmal.entfernt + nochmal.belassen, 0);
    }

    // The record of a process that still runs is not touched, however its files look.
    void lebenderProzessBleibtUnberuehrt() {
        TestUmgebung umgebung;
        const QString quelle = umgebung.ordner() + "/quelle/gross";
        const QString zielOrdner = umgebung.ordner() + "/ziel";
        QVERIFY(TestDateiSchreiben(quelle, Zufallsdaten(Gross, 9)));
        QVERIFY(TestDateiSchreiben(zielOrdner + "/gross", "alter Inhalt"));
        DateiStapelHaken haken;
        QStringList gesehen;
        ZwischenBilanz waehrenddessen;
        // Runs inside the batch once the file has its hidden name; the cleanup at that point sees
        // the one scratch file but must count nothing, because its process is still running.
        haken.nachBenennen = [&](const QByteArray&) {
            gesehen = EintraegeAusser(zielOrdner, {"gross"});
            waehrenddessen = ZwischenAufraeumen();
        };
        StapelAuftrag auftrag;
        auftrag.quellen = {quelle};
        auftrag.ziel = zielOrdner;
        SkriptRueckfragen rueck;
        // The scripted answer Ja lets the batch replace the existing "gross".
        rueck.frageAntworten = {FrageAntwort::Ja};
        ProtokollFortschritt fortschritt;
        QVERIFY(DateiStapelLaufen(auftrag, fortschritt, rueck).vollstaendig());
        QCOMPARE(gesehen.size(), 1);
        QCOMPARE(waehrenddessen.umbenannt + waehrenddessen.entfernt + waehrenddessen.belassen, 0);
        // Only "gross" remains, now holding the source's content.
        QCOMPARE(Eintraege(zielOrdner), QStringList{"gross"});
        QCOMPARE(TestDateiLesen(zielOrdner + "/gross"), TestDateiLesen(quelle));
    }

    // The child of getoetetVorDemUmbenennen: "art|quelle|zielordner"; stops where a crash
    // leaves a scratch file.
    void kindStapel() {
        const QString auftragText = KindAuftrag();
        // Without a task from a parent process the test is skipped, so a normal run passes over
        // it.
        if (auftragText.isEmpty())
            QSKIP("läuft nur als Kindprozess");
        const QString art = auftragText.section(u'|', 0, 0);
        DateiStapelHaken haken;
        haken.blockGroesse = Block;
        // "unvollstaendig" waits after the first block, while the file is still being written; the
        // other kinds wait right after the hidden name is given.
        if (art == "unvollstaendig") {
            haken.nurBenannteZwischendateien = true;
            haken.nachBlock = [](qint64) { KindAnStelleWarten("BEREIT"); };
        } else {
            haken.nachBenennen = [](const QByteArray&) { KindAnStelleWarten("BEREIT"); };
        }
        // Only "verschieben" sets this flag and runs as a move, and its data row expects both the
        // source and the old target to stay.
        haken.umbenennenUeberGrenzen = art == "verschieben";
        StapelAuftrag auftrag;
        auftrag.art = art == "verschieben" ? StapelArt::Verschieben : StapelArt::Kopieren;
        auftrag.quellen = {auftragText.section(u'|', 1, 1)};
        auftrag.ziel = auftragText.section(u'|', 2, 2);
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::Ja};
        ProtokollFortschritt fortschritt;
        DateiStapelLaufen(auftrag, fortschritt, rueck);
        // Printed only if the batch ran to the end without being killed, and flushed at once so
        // the line is not left in the buffer when the process ends.
        std::printf("FERTIG\n");
        std::fflush(stdout);
    }
};

QTEST_MAIN(TestZwischenJournal)
#include "tst_zwischen_journal.moc"
