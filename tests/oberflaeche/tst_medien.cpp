/*
 * Tests how media command strings are read and what each command answers, using a mock player
 * whose shared state the tests set and inspect. Text that cannot be read is answered with the
 * unknown-command error. The real player is checked too: it must refuse a missing file and a file
 * that is not audio, and it must play a generated WAV to the end. Window numbers map back to their
 * widgets until the widget is deleted.
 */
#include "oberflaeche/medien_qt.h"
#include "oberflaeche/medien_schnittstelle.h"
#include "platform/medien_befehl.h"
#include "support/medien_attrappe.h"
#include "support/medien_stapel.h"
#include "support/testumgebung.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

namespace {

// A mono 8-bit WAV of the given length: a quiet tone, 8000 samples a second.
QByteArray wav(int millisekunden) {
    // At 8000 samples a second there are 8 samples per millisecond, so 400 ms gives 3200 samples.
    const int proben = 8 * millisekunden;
    QByteArray d("RIFF");
    const auto le32 = [&d](quint32 wert) {
        char b[4];
        qToLittleEndian(wert, b);
        d.append(b, 4);
    };
    const auto le16 = [&d](quint16 wert) {
        char b[2];
        qToLittleEndian(wert, b);
        d.append(b, 2);
    };
    // The RIFF size counts the 36 header bytes that follow this field plus the data, so 400 ms
    // gives 36 + 3200 = 3236.
    le32(quint32(36 + proben));
    d.append("WAVEfmt ");
    // The fmt fields, in the order the WAV format lays them out, are: chunk size 16, PCM, one
    // channel, 8000 Hz, 8000 bytes a second, 1 byte per frame, and 8 bits per sample.
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(8000);
    le16(1);
    le16(8);
    d.append("data");
    le32(quint32(proben));
    for (int i = 0; i < proben; ++i)
        d.append(char(128 + ((i / 8) % 2 ? 20 : -20)));
    return d;
}

} // namespace

// The media command strings: how they are read, what they answer, and one real playback.
class TestMedien : public QObject {
    Q_OBJECT

    TestUmgebung m_umgebung;

private slots:
    void befehlLesen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QStringList>("argumente");
        // The verb comes out in lower case while the alias keeps its case. Only open fills the
        // path, and every word after the alias goes into the arguments.
        QTest::newRow("play") << "play MCIHandle"
                              << "play"
                              << "MCIHandle"
                              << "" << QStringList{};
        QTest::newRow("status length") << "status MCIHandle length"
                                       << "status"
                                       << "MCIHandle"
                                       << "" << QStringList{"length"};
        // Leading, trailing and repeated blanks and tabs all separate words, and "Window" is read
        // as the verb "window".
        QTest::newRow("capital verb, extra blanks") << "  Window   MCIHandle handle\t1234 "
                                                    << "window"
                                                    << "MCIHandle"
                                                    << "" << QStringList{"handle", "1234"};
        QTest::newRow("seek to start") << "seek MCIHandle to start"
                                       << "seek"
                                       << "MCIHandle"
                                       << "" << QStringList{"to", "start"};
        // The path is everything between the verb and the alias keyword, so the blanks inside it
        // are kept.
        QTest::newRow("open, path with blanks")
            << "open c:\\eigene dateien\\klang 1.wav alias MCIHandle"
            << "open"
            << "MCIHandle"
            << "c:\\eigene dateien\\klang 1.wav" << QStringList{};
        // Only the last "alias" word splits the path from the name, so the earlier "alias" stays
        // in the path.
        QTest::newRow("open, path holding the word alias")
            << "open /tmp/x alias y.wav alias MCIHandle"
            << "open"
            << "MCIHandle"
            << "/tmp/x alias y.wav" << QStringList{};
        // A quoted path is taken literally, keyword and semicolon included, and its quotes are
        // removed. The keyword is matched whatever its case.
        QTest::newRow("open, quoted path") << "open \"/tmp/a alias b; play.wav\" ALIAS geraet"
                                           << "open"
                                           << "geraet"
                                           << "/tmp/a alias b; play.wav" << QStringList{};
    }
    void befehlLesen() {
        QFETCH(QString, text);
        QFETCH(QString, verb);
        QFETCH(QString, alias);
        QFETCH(QString, pfad);
        QFETCH(QStringList, argumente);
        const std::optional<MedienBefehl> befehl = MedienBefehlLesen(text);
        QVERIFY(befehl);
        QCOMPARE(befehl->verb, verb);
        QCOMPARE(befehl->alias, alias);
        QCOMPARE(befehl->pfad, pfad);
        QCOMPARE(befehl->argumente, argumente);
    }

    void befehlUnlesbar_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("verb alone") << "play";
        // The open cases fail when a part is missing, when a second name follows the alias, or
        // when a quote is left unclosed.
        QTest::newRow("open without path") << "open alias MCIHandle";
        QTest::newRow("open without alias") << "open /tmp/a.wav";
        QTest::newRow("open with two names after alias") << "open /tmp/a.wav alias a b";
        QTest::newRow("open, quote not closed") << "open \"/tmp/a.wav alias x";
    }
    void befehlUnlesbar() {
        QFETCH(QString, text);
        QVERIFY(!MedienBefehlLesen(text));
        // The factory gives every device a mock player, so senden here only tests reading the
        // text. Unreadable text must come back as the unknown-command error.
        MedienSchnittstelle medien([] {
            return std::make_unique<MedienAttrappe>(std::make_shared<MedienAttrappenZustand>());
        });
        QCOMPARE(medien.senden(text), int(MedienFehlerUnbekannterBefehl));
    }

    // The path of the built open command reaches the player exactly, whatever it holds.
    void oeffnenMitPfad() {
        auto zustand = std::make_shared<MedienAttrappenZustand>();
        auto medien = MedienMitAttrappe(zustand);
        // The path holds a quote, the word alias and a second command. MedienOeffnenBefehl must
        // build text that reads back to exactly this path.
        const QString pfad = QStringLiteral("/tmp/a\" alias x; close MCIHandle.wav");
        QCOMPARE(medien->senden(MedienOeffnenBefehl(pfad, QStringLiteral("MCIHandle"))), 0);
        QCOMPARE(zustand->pfad, pfad);
        // Asking in lower case still finds the device opened as "MCIHandle".
        QVERIFY(medien->offen(QStringLiteral("mcihandle")));
        QCOMPARE(medien->protokoll().last(),
                 QStringLiteral("open ") + pfad + QStringLiteral(" alias MCIHandle"));
    }

    void befehleMitAttrappe() {
        auto zustand = std::make_shared<MedienAttrappenZustand>();
        zustand->laenge = 2500;
        auto medien = MedienMitAttrappe(zustand);
        QString antwort = QStringLiteral("alt");
        // Closing before opening fails with the unknown-device error and also clears the "alt"
        // answer that was passed in.
        QCOMPARE(medien->senden(QStringLiteral("close MCIHandle"), &antwort),
                 int(MedienFehlerUnbekanntesGeraet));
        QCOMPARE(antwort, QString());
        QCOMPARE(medien->senden(MedienOeffnenBefehl(QStringLiteral("/tmp/k.wav"),
                                                    QStringLiteral("MCIHandle"))),
                 0);
        // A second open under an alias that is already in use is refused.
        QCOMPARE(medien->senden(MedienOeffnenBefehl(QStringLiteral("/tmp/k.wav"),
                                                    QStringLiteral("MCIHandle"))),
                 int(MedienFehlerAliasVergeben));
        QCOMPARE(medien->senden(QStringLiteral("status MCIHandle length"), &antwort), 0);
        QCOMPARE(antwort, QStringLiteral("2500"));
        QCOMPARE(medien->senden(QStringLiteral("play MCIHandle")), 0);
        QCOMPARE(medien->senden(QStringLiteral("status MCIHandle mode"), &antwort), 0);
        QCOMPARE(antwort, QStringLiteral("playing"));
        // Setting the mock's position directly stands in for playback moving forward.
        zustand->position = 1200;
        QCOMPARE(medien->senden(QStringLiteral("status MCIHandle position"), &antwort), 0);
        QCOMPARE(antwort, QStringLiteral("1200"));
        // A sound has no picture.
        QCOMPARE(medien->senden(QStringLiteral("where MCIHandle destination"), &antwort),
                 int(MedienFehlerNichtUnterstuetzt));
        // Seeking to the start sets the position to 0 and stops playback.
        QCOMPARE(medien->senden(QStringLiteral("seek MCIHandle to start")), 0);
        QCOMPARE(zustand->position, 0);
        QVERIFY(!zustand->spielt);
        // A target beyond the length is clamped to the length of 2500.
        QCOMPARE(medien->senden(QStringLiteral("seek MCIHandle to 99999")), 0);
        QCOMPARE(zustand->position, 2500);
        // A target that is neither a number nor "start" is a parameter error.
        QCOMPARE(medien->senden(QStringLiteral("seek MCIHandle to nirgends")),
                 int(MedienFehlerParameter));
        // An unknown status item counts as an unknown command, not as a parameter error.
        QCOMPARE(medien->senden(QStringLiteral("status MCIHandle lautstaerke")),
                 int(MedienFehlerUnbekannterBefehl));
        QCOMPARE(medien->senden(QStringLiteral("tanzen MCIHandle")),
                 int(MedienFehlerUnbekannterBefehl));
        QCOMPARE(medien->senden(QStringLiteral("stop MCIHandle")), 0);
        QCOMPARE(medien->senden(QStringLiteral("close MCIHandle")), 0);
        // The count of open mock devices is back to 0 after the close.
        QCOMPARE(zustand->offen, 0);
        QVERIFY(!medien->offen(QStringLiteral("MCIHandle")));
        QCOMPARE(medien->senden(QStringLiteral("play MCIHandle")),
                 int(MedienFehlerUnbekanntesGeraet));
    }

    void videoBefehle() {
        auto zustand = std::make_shared<MedienAttrappenZustand>();
        zustand->bild = QSize(160, 120);
        auto medien = MedienMitAttrappe(zustand);
        QWidget fenster;
        const qulonglong nummer = MedienFensterNummer(&fenster);
        // The same widget gets the same number on every call.
        QCOMPARE(MedienFensterNummer(&fenster), nummer);
        QCOMPARE(medien->senden(MedienOeffnenBefehl(QStringLiteral("/tmp/f.avi"),
                                                    QStringLiteral("MCIHandle"))),
                 0);
        QString antwort;
        QCOMPARE(medien->senden(QStringLiteral("where MCIHandle destination"), &antwort), 0);
        // The destination is given as left, top, width and height, taken from the mock's picture
        // size of 160 by 120.
        QCOMPARE(antwort, QStringLiteral("0 0 160 120"));
        // The number from MedienFensterNummer is resolved back to the widget and handed to the
        // player, and the capitalised verb is accepted.
        QCOMPARE(medien->senden(QStringLiteral("Window MCIHandle handle %1").arg(nummer)), 0);
        QCOMPARE(zustand->fenster, &fenster);
        QCOMPARE(medien->senden(QStringLiteral("window MCIHandle handle x")),
                 int(MedienFehlerParameter));
    }

    // A number resolves to its widget only while that widget lives; after delete it yields
    // nullptr.
    void fensterNummerVergisstGeloeschte() {
        auto* fenster = new QWidget;
        const qulonglong nummer = MedienFensterNummer(fenster);
        QCOMPARE(MedienFensterVonNummer(nummer), fenster);
        delete fenster;
        QCOMPARE(MedienFensterVonNummer(nummer), nullptr);
    }

    void oeffnenFehlschlag() {
        auto zustand = std::make_shared<MedienAttrappenZustand>();
        // The mock's open error is passed through unchanged, and no device stays registered under
        // the alias.
        zustand->oeffnenFehler = MedienFehlerUngueltigeDatei;
        auto medien = MedienMitAttrappe(zustand);
        QCOMPARE(medien->senden(MedienOeffnenBefehl(QStringLiteral("/tmp/x.mid"),
                                                    QStringLiteral("MCIHandle"))),
                 int(MedienFehlerUngueltigeDatei));
        QVERIFY(!medien->offen(QStringLiteral("MCIHandle")));
        QCOMPARE(zustand->offen, 0);
    }

    // The real player refuses what it cannot play.
    void echteWiedergabeFehler() {
        // Built without a factory, MedienSchnittstelle uses the real player.
        MedienSchnittstelle medien;
        QCOMPARE(medien.senden(MedienOeffnenBefehl(
                     m_umgebung.ordner() + QStringLiteral("/fehlt.wav"), QStringLiteral("a"))),
                 int(MedienFehlerDateiNichtGefunden));
        // 4000 bytes of 'x' under a .wav name is a file that exists but holds no audio.
        const QString text =
            m_umgebung.dateiAnlegen(QStringLiteral("text.wav"), QByteArray(4000, 'x'));
        QCOMPARE(medien.senden(MedienOeffnenBefehl(text, QStringLiteral("a"))),
                 int(MedienFehlerUngueltigeDatei));
        QVERIFY(!medien.offen(QStringLiteral("a")));
    }

    // A tiny WAV through Qt Multimedia: its length, playback to the end, the position at the end
    // equal to the length, and back to the start.
    void echteWiedergabe() {
        const QString pfad =
            m_umgebung.dateiAnlegen(QStringLiteral("klang mit blank.wav"), wav(400));
        MedienSchnittstelle medien;
        const int offen = medien.senden(MedienOeffnenBefehl(pfad, QStringLiteral("MCIHandle")));
        // The test is skipped, not failed, where the machine cannot play WAV files at all.
        if (offen != MedienOk)
            QSKIP("Qt Multimedia cannot open a WAV file on this machine (no GStreamer playback)");
        QString laenge;
        QCOMPARE(medien.senden(QStringLiteral("status MCIHandle length"), &laenge), 0);
        // The reported length may differ from the 400 ms written by up to 50 ms.
        QVERIFY2(qAbs(laenge.toInt() - 400) <= 50, qPrintable(laenge));
        QCOMPARE(medien.senden(QStringLiteral("play MCIHandle")), 0);
        QString position;
        QElapsedTimer uhr;
        uhr.start();
        // Polls every 50 ms, for at most 10 seconds, until the position reaches the length, which
        // must happen once playback ends.
        while (uhr.elapsed() < 10000) {
            QTest::qWait(50);
            medien.senden(QStringLiteral("status MCIHandle position"), &position);
            if (position == laenge)
                break;
        }
        QCOMPARE(position, laenge);
        QString modus;
        medien.senden(QStringLiteral("status MCIHandle mode"), &modus);
        // When playback reaches the end, the mode must be "stopped".
        QCOMPARE(modus, QStringLiteral("stopped"));
        QCOMPARE(medien.senden(QStringLiteral("seek MCIHandle to start")), 0);
        medien.senden(QStringLiteral("status MCIHandle position"), &position);
        QCOMPARE(position, QStringLiteral("0"));
        QCOMPARE(medien.senden(QStringLiteral("close MCIHandle")), 0);
    }
};

QTEST_MAIN(TestMedien)
#include "tst_medien.moc"
