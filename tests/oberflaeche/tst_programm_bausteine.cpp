/*
 * Tests, without opening a window, the helpers that the viewer and editor share: twip-to-pixel
 * window placement, joining and resolving the command line, plain text from a QTextDocument, and
 * reading and writing files with error codes. Each test makes its own TestUmgebung scratch folder,
 * and the file tests check both the returned code and what is left on disk. The tests that change
 * process-wide state restore it right after the one call under test: befehlszeilenDatei changes
 * the current directory, and the full-disk test changes the file size limit and SIGXFSZ handling.
 */
#include "common/befehlszeile.h"
#include "common/dokument_datei.h"
#include "oberflaeche/fenster_lage.h"
#include "platform/fehler.h"
#include "support/testumgebung.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// What the viewer and the editor share without a window: the window place's reading rules, the
// command line and the document files.
class TestProgrammBausteine : public QObject {
    Q_OBJECT
private slots:
    // Each row holds the stored left, top, width and height in twips, a window state, and the
    // expected pixel rectangle; at 15 twips per pixel, 1500, 750, 9000 and 6000 twips become 100,
    // 50, 600 and 400 pixels.
    void fensterLageLesen_data() {
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("oben");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QRect>("erwartet");
        QTest::addColumn<bool>("maximiert");
        // 15 twips per pixel.
        QTest::newRow("stored values")
            << 1500 << 750 << 9000 << 6000 << 0 << QRect(100, 50, 600, 400) << false;
        QTest::newRow("nothing stored") << 0 << 0 << 0 << 0 << 0 << QRect(0, 0, 500, 420) << false;
        // -30 twips is -2 pixels and -1 twip is under one pixel; the expected rectangle shows both
        // ending at 0.
        QTest::newRow("left -30 becomes 0")
            << -30 << -1 << 9000 << 6000 << 0 << QRect(0, 0, 600, 400) << false;
        // 735 by 2235 twips is 49 by 149 pixels, one under each size the next row keeps, so the
        // size falls back to 500 by 420.
        QTest::newRow("49 pixels wide, 149 high")
            << 0 << 0 << 49 * 15 << 149 * 15 << 0 << QRect(0, 0, 500, 420) << false;
        QTest::newRow("50 pixels wide, 150 high stay")
            << 0 << 0 << 50 * 15 << 150 * 15 << 0 << QRect(0, 0, 50, 150) << false;
        QTest::newRow("negative size")
            << 0 << 0 << -9000 << -6000 << 0 << QRect(0, 0, 500, 420) << false;
        // State 2 sets the maximized flag and still yields the stored normal geometry.
        QTest::newRow("state 2 maximizes")
            << 0 << 0 << 9000 << 6000 << 2 << QRect(0, 0, 600, 400) << true;
        QTest::newRow("state 1 is not acted on")
            << 0 << 0 << 9000 << 6000 << 1 << QRect(0, 0, 600, 400) << false;
    }
    void fensterLageLesen() {
        QFETCH(int, links);
        QFETCH(int, oben);
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(int, zustand);
        QFETCH(QRect, erwartet);
        QFETCH(bool, maximiert);
        // The two 15s are the twips per pixel across and down.
        const FensterLage lage = FensterLageLesen({links, oben, breite, hoehe, zustand}, 15, 15);
        QCOMPARE(lage.geometrie, erwartet);
        QCOMPARE(lage.maximiert, maximiert);
    }

    // 37 pixels are stored as 555 twips, and reading the stored values back with the same factor
    // gives the original rectangle.
    void fensterLageRundreise() {
        const QRect normal(37, 81, 613, 457);
        const GespeicherteFensterLage gespeichert = FensterLageSpeichern(normal, 0, 15, 15);
        QCOMPARE(gespeichert.links, 37 * 15);
        QCOMPARE(FensterLageLesen(gespeichert, 15, 15).geometrie, normal);
        // The expected factors match 1440 divided by the dpi (96 gives 15, 120 gives 12); a dpi of
        // 0 falls back to 15.
        QCOMPARE(TwipsProPixel(96), 15);
        QCOMPARE(TwipsProPixel(120), 12);
        QCOMPARE(TwipsProPixel(0), 15);
    }

    // The first argument is the program name and is dropped; the rest are joined with single
    // blanks, so a path split at its blanks is whole again, and quotes are kept as they are.
    void befehlszeile_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{"quoril"} << "";
        QTest::newRow("one") << QStringList{"quoril", "/tmp/brief.txt"} << "/tmp/brief.txt";
        QTest::newRow("a path with blanks arrives in pieces")
            << QStringList{"quoril", "/tmp/Neuer", "Ordner/mein", "brief.txt"}
            << "/tmp/Neuer Ordner/mein brief.txt";
        QTest::newRow("quotes stay") << QStringList{"quoril", "\"a", "b.txt\""} << "\"a b.txt\"";
    }
    void befehlszeile() {
        QFETCH(QStringList, argumente);
        QFETCH(QString, text);
        QCOMPARE(BefehlszeilenText(argumente), text);
    }

    // Windows-style paths go through the drive map (C: is the scratch folder), native ones are
    // taken as they are.
    void befehlszeilenDatei_data() {
        // '%' stands for the scratch folder and is replaced in both columns before the call.
        QTest::addColumn<QString>("befehlszeile");
        QTest::addColumn<QString>("nativ");
        QTest::addColumn<int>("fehler");
        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("native") << "%/texte/Brief 1.txt"
                                << "%/texte/Brief 1.txt" << 0;
        QTest::newRow("native with a backslash in a name") << "%/a\\b.txt"
                                                           << "%/a\\b.txt" << 0;
        QTest::newRow("windows-style") << "c:\\texte\\Brief 1.txt"
                                       << "%/texte/Brief 1.txt" << 0;
        // The lookup ignores case and returns the spelling of the file on disk, "texte/Brief
        // 1.txt".
        QTest::newRow("windows-style, lower case") << "C:\\TEXTE\\brief 1.TXT"
                                                   << "%/texte/Brief 1.txt" << 0;
        // A file that does not exist yet keeps the name as given, with only the drive and
        // separators mapped.
        QTest::newRow("windows-style, new file") << "c:\\texte\\neu.txt"
                                                 << "%/texte/neu.txt" << 0;
        // A relative name is resolved against the current directory, which the test sets to the
        // texte folder.
        QTest::newRow("relative") << "Brief 1.txt"
                                  << "%/texte/Brief 1.txt" << 0;
        // An unmapped drive yields FehlerDatentraegerNichtBereit, and the path is then not
        // compared.
        QTest::newRow("drive not mapped") << "q:\\brief.txt"
                                          << "" << int(FehlerDatentraegerNichtBereit);
    }
    void befehlszeilenDatei() {
        QFETCH(QString, befehlszeile);
        QFETCH(QString, nativ);
        QFETCH(int, fehler);
        TestUmgebung umgebung;
        umgebung.dateiAnlegen(QStringLiteral("texte/Brief 1.txt"), "x");
        befehlszeile.replace(QLatin1Char('%'), umgebung.ordner());
        nativ.replace(QLatin1Char('%'), umgebung.ordner());
        // The old directory is restored before any QCOMPARE, because a failing QCOMPARE returns at
        // once and would leave it changed.
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(umgebung.ordner() + QStringLiteral("/texte"));
        const Ergebnis<QString> pfad = BefehlszeilenDatei(befehlszeile);
        QDir::setCurrent(vorher);
        QCOMPARE(pfad.fehler, fehler);
        if (fehler == 0)
            QCOMPARE(pfad.wert, nativ);
    }

    // The plain text of a document keeps every character; only paragraph ends become "\n".
    void klartextBehaeltZeichen() {
        QTextDocument dokument;
        // The no-break space, the tab, the empty line and the trailing line end must all come back
        // unchanged.
        const QString text = QStringLiteral("a\u00A0b\tc\n\nÄ€\n");
        dokument.setPlainText(text);
        QCOMPARE(DokumentKlartext(dokument), text);
        // Inserting at the start puts "x" and a U+2028 line separator before the text; the
        // separator comes out as "\n".
        QTextCursor(&dokument).insertText(QStringLiteral("x\u2028"));
        QCOMPARE(DokumentKlartext(dokument), QStringLiteral("x\n") + text);
    }

    void dateiLesenFehler() {
        TestUmgebung umgebung;
        // The buffer is filled beforehand so the test can show that failing reads leave it
        // unchanged.
        QByteArray inhalt("bleibt");
        QCOMPARE(DateiLesen(umgebung.ordner() + QStringLiteral("/fehlt.txt"), inhalt),
                 int(FehlerDateiNichtGefunden));
        // Reading a folder gives FehlerPfadDateiZugriff rather than "not found".
        QCOMPARE(DateiLesen(umgebung.ordner(), inhalt), int(FehlerPfadDateiZugriff));
        QCOMPARE(inhalt, QByteArray("bleibt"));
        const QString pfad = umgebung.dateiAnlegen(QStringLiteral("da.txt"), "Inhalt");
        QCOMPARE(DateiLesen(pfad, inhalt), int(KeinFehler));
        QCOMPARE(inhalt, QByteArray("Inhalt"));
    }

    // A folder in the path that is a file: the save fails even for root.
    void dateiSchreibenOrdnerIstDatei() {
        TestUmgebung umgebung;
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("keinordner"), "x");
        QCOMPARE(DateiSchreiben(datei + QStringLiteral("/neu.txt"), "Text"),
                 int(FehlerPfadNichtGefunden));
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("/neu.txt")));
    }

    // A write that runs out of room (here: the file size limit, which binds root as well) leaves
    // the old file whole and no temporary file behind.
    void dateiSchreibenVollLaesstAlteDatei() {
        TestUmgebung umgebung;
        const QByteArray alt(3000, 'a');
        const QString pfad = umgebung.dateiAnlegen(QStringLiteral("alt.txt"), alt);
        int fehler = 0;
        {
            // With its default action SIGXFSZ ends the process when a write passes the limit;
            // ignoring it makes the write fail with an error instead.
            const auto vorher = std::signal(SIGXFSZ, SIG_IGN);
            rlimit grenze{};
            getrlimit(RLIMIT_FSIZE, &grenze);
            // The 4096-byte soft limit lets the 3000-byte old file stand but stops the 100000-byte
            // write; the hard limit is kept so the old limit can be restored.
            const rlimit eng{4096, grenze.rlim_max};
            setrlimit(RLIMIT_FSIZE, &eng);
            fehler = DateiSchreiben(pfad, QByteArray(100000, 'b'));
            setrlimit(RLIMIT_FSIZE, &grenze);
            std::signal(SIGXFSZ, vorher);
        }
        QCOMPARE(fehler, int(FehlerDatentraegerVoll));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), alt);
        // Only alt.txt is left in the folder, so the failed save left no temporary file.
        QCOMPARE(QDir(umgebung.ordner()).entryList(QDir::Files), QStringList{"alt.txt"});
    }

    // Saving through a symbolic link writes the file it points to and keeps the link.
    void dateiSchreibenDurchLink() {
        TestUmgebung umgebung;
        const QString ziel = umgebung.dateiAnlegen(QStringLiteral("ziel.txt"), "alt");
        const QString link = umgebung.ordner() + QStringLiteral("/link.txt");
        QVERIFY(QFile::link(ziel, link));
        QCOMPARE(DateiSchreiben(link, "neu"), int(KeinFehler));
        QVERIFY(QFileInfo(link).isSymLink());
        QFile datei(ziel);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), QByteArray("neu"));
    }

    void dateiSchreibenErsetzt() {
        TestUmgebung umgebung;
        const QString pfad = umgebung.dateiAnlegen(QStringLiteral("a.txt"), "alt und lang");
        // Owner read and write plus group read; the last check shows that the replaced file keeps
        // group read and does not gain read for others.
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(DateiSchreiben(pfad, "neu"), int(KeinFehler));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), QByteArray("neu"));
        QCOMPARE(QFileInfo(pfad).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::ReadGroup);
    }
};

QTEST_MAIN(TestProgrammBausteine)
#include "tst_programm_bausteine.moc"
