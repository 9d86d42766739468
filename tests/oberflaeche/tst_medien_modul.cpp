// Music modules: libopenmpt renders a module built by the test to PCM without any sound device;
// the player behind the media commands refuses what is no module and, on a machine without sound
// output, says so at once instead of waiting for a device.
#include "oberflaeche/medien_modul.h"
#include "oberflaeche/medien_schnittstelle.h"
#include "support/medien_stapel.h"
#include "support/modul_bauen.h"
#include "support/testumgebung.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtTest>

#include <vector>

namespace {

constexpr int Rate = 8000;

// Renders the whole song from where the decoder stands; returns the frames and the loudest sample.
qsizetype AllesRendern(ModulDekoder& dekoder, int* lautestes = nullptr) {
    std::vector<qint16> puffer(2 * 1000);
    qsizetype summe = 0;
    int spitze = 0;
    for (int runde = 0; runde < 10000; ++runde) {
        const qsizetype n = dekoder.rendern(puffer.data(), 1000, Rate);
        if (n == 0)
            break;
        for (qsizetype i = 0; i < 2 * n; ++i)
            spitze = qMax(spitze, qAbs(int(puffer[std::size_t(i)])));
        summe += n;
    }
    if (lautestes)
        *lautestes = spitze;
    return summe;
}

} // namespace

class TestMedienModul : public QObject {
    Q_OBJECT

    TestUmgebung m_umgebung;

private slots:
    void endungen_data() {
        QTest::addColumn<QString>("endung");
        QTest::addColumn<bool>("modul");
        QTest::newRow("mod") << "mod" << true;
        QTest::newRow("MOD") << "MOD" << true;
        QTest::newRow("s3m") << "s3m" << true;
        QTest::newRow("xm") << "xm" << true;
        QTest::newRow("it") << "it" << true;
        QTest::newRow("wav") << "wav" << false;
        QTest::newRow("mid") << "mid" << false;
        QTest::newRow("none") << "" << false;
    }
    void endungen() {
        QFETCH(QString, endung);
        QFETCH(bool, modul);
        QCOMPARE(IstModulEndung(endung), modul);
    }

    // The song's length, sound that is not silence, about as many frames as the length says,
    // nothing after the end, and the whole song again after a seek to the start.
    void rendern() {
        ModulDekoder dekoder;
        QVERIFY(dekoder.laden(KleinesModul()));
        QVERIFY2(qAbs(dekoder.laenge() - 1280) <= 30,
                 qPrintable(QString::number(dekoder.laenge())));
        int spitze = 0;
        const qsizetype frames = AllesRendern(dekoder, &spitze);
        // libopenmpt renders a few ticks past the length it reports, never less.
        QVERIFY2(frames >= dekoder.laenge() * Rate / 1000 &&
                     frames <= (dekoder.laenge() + 150) * Rate / 1000,
                 qPrintable(QString::number(frames)));
        QVERIFY2(spitze > 1000, qPrintable(QString::number(spitze)));
        qint16 rest[8] = {};
        QCOMPARE(dekoder.rendern(rest, 4, Rate), qsizetype(0));
        QCOMPARE(dekoder.position(), dekoder.laenge());
        dekoder.setzePosition(0);
        QCOMPARE(dekoder.position(), qint64(0));
        QCOMPARE(AllesRendern(dekoder), frames);
        // Half way in, half the song is left.
        dekoder.setzePosition(640);
        QVERIFY(qAbs(AllesRendern(dekoder) - frames / 2) <= Rate / 10);
    }

    // What is no module is refused, and a refused load leaves nothing behind to render.
    void keinModul_data() {
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray(4000, 'x');
        QTest::newRow("header cut") << KleinesModul().left(100);
    }
    void keinModul() {
        QFETCH(QByteArray, daten);
        ModulDekoder dekoder;
        QVERIFY(dekoder.laden(KleinesModul()));
        QVERIFY(!dekoder.laden(daten));
        QVERIFY(!dekoder.geladen());
        qint16 puffer[8] = {};
        QCOMPARE(dekoder.rendern(puffer, 4, Rate), qsizetype(0));
        QCOMPARE(dekoder.laenge(), qint64(0));
    }

    // Through the media commands: a missing file, a file that is no module, and a real module,
    // which opens where the machine has a sound output and otherwise fails with "no device"
    // without waiting for one. Nothing stays open after a failure.
    void oeffnen() {
        MedienSchnittstelle medien;
        const QString alias = QStringLiteral("MCIHandle");
        QCOMPARE(medien.senden(MedienOeffnenBefehl(
                     m_umgebung.ordner() + QStringLiteral("/fehlt.mod"), alias)),
                 int(MedienFehlerDateiNichtGefunden));
        const QString text = m_umgebung.dateiAnlegen(QStringLiteral("text.xm"), "kein Modul");
        QCOMPARE(medien.senden(MedienOeffnenBefehl(text, alias)), int(MedienFehlerUngueltigeDatei));
        QVERIFY(!medien.offen(alias));

        const QString modul =
            m_umgebung.dateiAnlegen(QStringLiteral("lied mit blank.mod"), KleinesModul());
        const int ergebnis = medien.senden(MedienOeffnenBefehl(modul, alias));
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            QCOMPARE(ergebnis, int(MedienFehlerKeinGeraet));
            QVERIFY(!medien.offen(alias));
            return;
        }
        QCOMPARE(ergebnis, int(MedienOk));
        QString laenge;
        QCOMPARE(medien.senden(QStringLiteral("status MCIHandle length"), &laenge), 0);
        QVERIFY2(qAbs(laenge.toInt() - 1280) <= 30, qPrintable(laenge));
        QCOMPARE(medien.senden(QStringLiteral("seek MCIHandle to end")), 0);
        QString position;
        medien.senden(QStringLiteral("status MCIHandle position"), &position);
        QCOMPARE(position, laenge);
        QCOMPARE(medien.senden(QStringLiteral("close MCIHandle")), 0);
    }
};

QTEST_MAIN(TestMedienModul)
#include "tst_medien_modul.moc"
