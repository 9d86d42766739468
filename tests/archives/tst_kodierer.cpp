/*
 * Each test writes input into the scratch folder, runs one of the encode or decode calls with the
 * shared silent progress object, then reads the output back and compares bytes, line shapes or the
 * KodierErgebnis kind. Where the external tools uudecode, uuencode, base64 or mpack are used, they
 * either decode what the encoders wrote or produce input for the decoders, so both directions are
 * held to the formats those tools use. Decode targets come from neuerOrdner, so checks on a
 * folder's file list see only what the call under test wrote.
 */
#include "archiv_fixtures.h"
#include "archives/kodierer.h"
#include "platform/laufwerke.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtTest>

// UU and Base64/MIME: exact line formats, round trips at the line lengths' edges, what the real
// tools write, names reduced to plain file names, refusals and cancel.
class TestKodierer : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    // Passed to every call that should run to the end; only the cancel test uses its own
    // TestFortschritt.
    KeinFortschritt still;

    QString pfad(const QString& relativ) const { return umgebung.ordner() + u'/' + relativ; }

    // Gives the same bytes for the same n on every call, so a round trip can compare against a
    // fresh call instead of a stored copy. The char cast keeps the low 8 bits: i = 8 gives 8*131+7
    // = 1055, xor (8>>3 = 1) gives 1054, stored as 30.
    static QByteArray muster(qsizetype n) {
        QByteArray d(n, '\0');
        for (qsizetype i = 0; i < n; ++i)
            d[i] = char((i * 131 + 7) ^ (i >> 3));
        return d;
    }

    // Removing first keeps files from an earlier data row out of the isEmpty and entryList checks.
    QString neuerOrdner(const QString& relativ) const {
        QDir(pfad(relativ)).removeRecursively();
        QDir().mkpath(pfad(relativ));
        return pfad(relativ);
    }

private slots:
    void initTestCase() { LaufwerkeNeuLesen(); }

    // 100 bytes split as 45 + 45 + 10 with one line each, so two full lines and one short line.
    void uuZeilenformat() {
        // 100 bytes: two lines of 45 ("M"), one of 10 ("*"), then "end" without a line break.
        const QString ein = pfad("hundert.bin");
        QVERIFY(TestDateiSchreiben(ein, muster(100)));
        const KodierErgebnis e = UuKodieren(ein, pfad("hundert.uue"), still);
        QVERIFY2(e.ok() && e.art == KodierErgebnis::Fertig, qPrintable(e.text()));
        const QList<QByteArray> zeilen = TestDateiLesen(pfad("hundert.uue")).split('\n');
        // Five pieces: the header, two full lines, the short line, and "end" with no trailing
        // empty piece, because the text does not end in a line break.
        QCOMPARE(zeilen.size(), 5);
        QCOMPARE(zeilen[0], QByteArray("begin 644 hundert.bin\r"));
        QCOMPARE(zeilen[1].left(1), QByteArray("M"));
        // The length character, 45 bytes as 15 groups of 4 characters (60), and the CR that
        // splitting on LF leaves behind.
        QCOMPARE(zeilen[1].size(), 1 + 60 + 1);
        QCOMPARE(zeilen[2].left(1), QByteArray("M"));
        QCOMPARE(zeilen[3].left(1), QByteArray("*"));
        // 10 bytes round up to 4 groups of 4 characters (16). The length character "*" is 32 + 10.
        QCOMPARE(zeilen[3].size(), 1 + 16 + 1);
        QCOMPARE(zeilen[4], QByteArray("end"));
        // Empty input: the header line and "end".
        QVERIFY(TestDateiSchreiben(pfad("leer.bin"), {}));
        QVERIFY(UuKodieren(pfad("leer.bin"), pfad("leer.uue"), still).ok());
        // With no data the header is followed directly by "end", with no data line in between.
        QCOMPARE(TestDateiLesen(pfad("leer.uue")), QByteArray("begin 644 leer.bin\r\nend"));
    }

    void b64Zeilenformat_data() {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<QList<int>>("laengen"); // lengths of the data lines
        // A 72-character line holds 54 bytes (18 groups of 3). Every case ends with an empty line,
        // which the check below measures as 0. 55 bytes therefore give one full line plus a
        // 4-character line for the last byte.
        QTest::newRow("0") << 0 << QList<int>{0};
        QTest::newRow("54") << 54 << QList<int>{72, 0};
        QTest::newRow("55") << 55 << QList<int>{72, 4};
        QTest::newRow("108") << 108 << QList<int>{72, 72, 0};
    }
    void b64Zeilenformat() {
        QFETCH(int, groesse);
        QFETCH(QList<int>, laengen);
        const QString ein = pfad("b64.bin");
        QVERIFY(TestDateiSchreiben(ein, muster(groesse)));
        QVERIFY(B64DateiKodieren(ein, pfad("b64.b64"), still).ok());
        const QByteArray text = TestDateiLesen(pfad("b64.b64"));
        QVERIFY(text.endsWith("\r\n"));
        QList<QByteArray> zeilen = text.split('\n');
        // The text ends in CRLF, so the split leaves one empty piece after it.
        zeilen.removeLast();
        QCOMPARE(zeilen[0], QByteArray("MIME-Version: 1.0\r"));
        QCOMPARE(zeilen[1],
                 QByteArray("Content-Type: application/octet-stream; name=\"b64.bin\"\r"));
        QCOMPARE(zeilen[2], QByteArray("Content-Transfer-Encoding: base64\r"));
        QCOMPARE(zeilen.size() - 3, laengen.size());
        for (int i = 0; i < laengen.size(); ++i)
            QCOMPARE(zeilen[3 + i].size() - 1, laengen[i]);
        // 55 = 54 + 1: the single leftover byte is padded with two "=".
        if (groesse == 55)
            QVERIFY(zeilen.last().endsWith("==\r"));
    }

    void rundreise_data() {
        QTest::addColumn<int>("groesse");
        // The sizes sit around the 3-byte group, the 45-byte UU line and the 54-byte Base64 line.
        // 24300 (45*54*10) is a whole number of both line sizes.
        for (int n :
             {0, 1, 2, 3, 44, 45, 46, 53, 54, 55, 90, 108, 45 * 54 * 10, 1 << 20, (1 << 20) + 17})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void rundreise() {
        QFETCH(int, groesse);
        const QByteArray daten = muster(groesse);
        const QString ein = pfad("rund.bin");
        QVERIFY(TestDateiSchreiben(ein, daten));
        const QString ziel = neuerOrdner("rund_ziel");
        QVERIFY(UuKodieren(ein, pfad("rund.uue"), still).ok());
        KodierErgebnis e = UuDekodieren(pfad("rund.uue"), ziel, still);
        // An empty hinweis means the name in the header was taken without change, so the output is
        // ziel/rund.bin.
        QVERIFY2(e.ok() && e.hinweis.isEmpty(), qPrintable(e.text()));
        QCOMPARE(e.ausgabe, ziel + "/rund.bin");
        QCOMPARE(TestDateiLesen(ziel + "/rund.bin"), daten);
        QVERIFY(B64DateiKodieren(ein, pfad("rund.b64"), still).ok());
        e = B64DateiDekodieren(pfad("rund.b64"), pfad("rund_b64.bin"), still);
        QVERIFY2(e.ok(), qPrintable(e.text()));
        QCOMPARE(TestDateiLesen(pfad("rund_b64.bin")), daten);
        // sharutils' uudecode reads our UU data lines once they end in LF and the "`" line it
        // wants before "end" is added (our text ends with "end" alone, as the format asks).
        if (WerkzeugDa("uudecode")) {
            QByteArray uu = TestDateiLesen(pfad("rund.uue"));
            QVERIFY(uu.endsWith("\r\nend"));
            // The text ends in CRLF then "end". chop(3) removes "end", the CRLFs become LF, and
            // the "`" line and "end" with a final LF are appended.
            uu.chop(3);
            uu = uu.replace("\r\n", "\n") + "`\nend\n";
            QVERIFY(TestDateiSchreiben(pfad("rund_lf.uue"), uu));
            QFile::remove(pfad("rund_uudecode.bin"));
            QCOMPARE(Werkzeug("uudecode", {"-o", pfad("rund_uudecode.bin"), pfad("rund_lf.uue")}),
                     0);
            QCOMPARE(TestDateiLesen(pfad("rund_uudecode.bin")), daten);
        }
        // coreutils reads our Base64 lines.
        QByteArray zeilen = TestDateiLesen(pfad("rund.b64"));
        // 8 is the length of "base64\r\n", so only the data lines are left. With the CRs removed,
        // coreutils reads them as LF-only lines.
        zeilen = zeilen.mid(zeilen.indexOf("base64\r\n") + 8);
        QVERIFY(TestDateiSchreiben(pfad("rund_daten.txt"), zeilen.replace("\r", "")));
        QByteArray gelesen;
        QProcess p;
        p.start("base64", {"-d", pfad("rund_daten.txt")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.readAllStandardOutput(), daten);
    }

    void werkzeugeAlsQuelle_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("uuencode") << "uuencode";
        QTest::newRow("uuencode -m") << "uuencode -m";
        QTest::newRow("base64 mit Kopf") << "base64";
        QTest::newRow("mpack") << "mpack";
    }
    void werkzeugeAlsQuelle() {
        QFETCH(QString, art);
        const QByteArray daten = muster(10000);
        const QString ein = pfad("Quelle Daten.bin");
        QVERIFY(TestDateiSchreiben(ein, daten));
        const QString kodiert = pfad("werkzeug.txt");
        QFile::remove(kodiert);
        QByteArray ausgabe;
        const QString ziel = neuerOrdner("werkzeug_ziel");
        if (art.startsWith("uuencode")) {
            WERKZEUGE_NOETIG("uuencode");
            // uuencode's second argument is the name written into the header. The source file has
            // a different name, so finding ziel/Daten.bin shows the decoder took the name from the
            // encoded text.
            QStringList arg{ein, "Daten.bin"};
            if (art.endsWith("-m"))
                arg.prepend("-m");
            QCOMPARE(Werkzeug("uuencode", arg, &ausgabe), 0);
            // uuencode -m writes "begin-base64", which is no UU block.
            QVERIFY(TestDateiSchreiben(kodiert, ausgabe));
            const KodierErgebnis e = UuDekodieren(kodiert, ziel, still);
            // The "-m" output must be rejected as no format and must leave the target folder
            // empty.
            if (art.endsWith("-m")) {
                QCOMPARE(e.art, KodierErgebnis::KeinFormat);
                QVERIFY(QDir(ziel).isEmpty());
                return;
            }
            QVERIFY2(e.ok(), qPrintable(e.text()));
        } else if (art == "base64") {
            QCOMPARE(Werkzeug("base64", {ein}, &ausgabe), 0);
            // A mail part: headers, an empty line, 76-character lines with LF only.
            QVERIFY(TestDateiSchreiben(
                kodiert, "Content-Type: application/octet-stream; name=\"Daten.bin\"\n"
                         "Content-Transfer-Encoding: base64\n\n" +
                             ausgabe + "\n--grenze--\n"));
            QVERIFY2(B64DateiDekodieren(kodiert, ziel, still).ok(), "base64");
        } else {
            WERKZEUGE_NOETIG("mpack");
            // mpack runs in the scratch folder on the plain name Daten.bin, so that is the name in
            // its output. The copy fails when an earlier run left the file there, which the exists
            // check accepts.
            QVERIFY(QFile::copy(ein, pfad("Daten.bin")) || QFile::exists(pfad("Daten.bin")));
            const int rc = Werkzeug("mpack", {"-s", "Betreff", "-o", kodiert, "Daten.bin"},
                                    &ausgabe, umgebung.ordner());
            QVERIFY2(rc == 0, ausgabe.constData());
            const KodierErgebnis e = B64DateiDekodieren(kodiert, ziel, still);
            QVERIFY2(e.ok(), qPrintable(e.text()));
        }
        QCOMPARE(TestDateiLesen(ziel + "/Daten.bin"), daten);
    }

    // Path parts, "..", drive letters with or without a separator, and Windows-1252 bytes must all
    // reduce to one plain file name inside the target.
    void namenWerdenReineDateinamen_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Pfad") << QByteArray("/etc/passwd") << "passwd";
        QTest::newRow("hoch") << QByteArray("../../x.txt") << "x.txt";
        QTest::newRow("Laufwerk") << QByteArray("c:\\windows\\win.ini") << "win.ini";
        QTest::newRow("Laufwerk ohne Trenner") << QByteArray("c:boot.ini") << "boot.ini";
        QTest::newRow("Umlaut windows-1252") << QByteArray("Gr\xfc\xdf"
                                                           "e.txt")
                                             << QString::fromUtf8("Grüße.txt");
    }
    void namenWerdenReineDateinamen() {
        QFETCH(QByteArray, name);
        QFETCH(QString, erwartet);
        const QString ziel = neuerOrdner("namen_ziel");
        // A UU block with one data line of length 3, which the check below expects to decode to
        // "abc". The same name is then tried in a MIME header.
        QVERIFY(TestDateiSchreiben(pfad("name.uue"), "begin 644 " + name + "\n#86)C\n`\nend\n"));
        KodierErgebnis e = UuDekodieren(pfad("name.uue"), ziel, still);
        QVERIFY2(e.ok(), qPrintable(e.text()));
        QCOMPARE(QDir(ziel).entryList(QDir::Files), QStringList{erwartet});
        QCOMPARE(TestDateiLesen(ziel + u'/' + erwartet), QByteArray("abc"));
        QDir(ziel).removeRecursively();
        QDir().mkpath(ziel);
        QVERIFY(TestDateiSchreiben(pfad("name.b64"),
                                   "Content-Type: text/plain; name=\"" + name +
                                       "\"\r\nContent-Transfer-Encoding: base64\r\n\r\nYWJj\r\n"));
        e = B64DateiDekodieren(pfad("name.b64"), ziel, still);
        QVERIFY2(e.ok(), qPrintable(e.text()));
        QCOMPARE(QDir(ziel).entryList(QDir::Files), QStringList{erwartet});
    }

    // x.txt in the target is already a link to a file outside it. Both decoders must fail rather
    // than write through the link, and the outside file must keep its content.
    void nameAusDerDateiSchreibtNichtDurchVerknuepfungen() {
        const QString ziel = neuerOrdner("link_ziel");
        const QString aussen = pfad("ausserhalb.txt");
        QVERIFY(TestDateiSchreiben(aussen, "bleibt"));
        QVERIFY(QFile::link(aussen, ziel + "/x.txt"));
        QVERIFY(TestDateiSchreiben(pfad("link.uue"), "begin 644 x.txt\n#86)C\n`\nend\n"));
        QVERIFY(!UuDekodieren(pfad("link.uue"), ziel, still).ok());
        QVERIFY(TestDateiSchreiben(pfad("link.b64"),
                                   "Content-Type: text/plain; name=\"x.txt\"\n"
                                   "Content-Transfer-Encoding: base64\n\nYWJj\n"));
        QVERIFY(!B64DateiDekodieren(pfad("link.b64"), ziel, still).ok());
        QCOMPARE(TestDateiLesen(aussen), QByteArray("bleibt"));
    }

    // Input and output are the same path. With the fourth argument true, the file must still be
    // unchanged afterwards, and no other "selbst*" file, hidden ones included, may be left.
    void kodierenAufSichSelbstWirdAbgelehnt() {
        const QString ein = pfad("selbst.bin");
        QVERIFY(TestDateiSchreiben(ein, "unverändert"));
        for (auto* kodieren : {&UuKodieren, &B64DateiKodieren}) {
            const KodierErgebnis e = kodieren(ein, ein, still, true);
            QVERIFY(!e.ok());
            QCOMPARE(TestDateiLesen(ein), QByteArray("unverändert"));
        }
        QCOMPARE(QDir(umgebung.ordner()).entryList({"selbst*"}, QDir::Files | QDir::Hidden),
                 QStringList{"selbst.bin"});
    }

    // Text with no begin line and text with no MIME header give KeinFormat, and nothing is written
    // to the target.
    void keinFormat() {
        QVERIFY(TestDateiSchreiben(pfad("text.uue"), "Nur ein Brief.\nbeginnt nicht\n"));
        QVERIFY(TestDateiSchreiben(pfad("text.b64"), "Nur ein Brief ohne Kopf.\n"));
        const QString ziel = neuerOrdner("kein_ziel");
        QCOMPARE(UuDekodieren(pfad("text.uue"), ziel, still).art, KodierErgebnis::KeinFormat);
        const KodierErgebnis e = B64DateiDekodieren(pfad("text.b64"), ziel, still);
        QCOMPARE(e.art, KodierErgebnis::KeinFormat);
        QCOMPARE(e.meldung,
                 QString::fromUtf8("Die Datei 'text.b64' ist kein gültiges B64-Archiv."));
        QVERIFY(QDir(ziel).isEmpty());
    }

    // A cancelled encode leaves the old output "alt" and no scratch file. With the fourth argument
    // true, a finished encode removes the source and a finished decode removes the .uue.
    void abbruchUndVerschieben() {
        const QString ein = pfad("gross.bin");
        QVERIFY(TestDateiSchreiben(ein, muster(5 << 20)));
        QVERIFY(TestDateiSchreiben(pfad("gross.uue"), "alt"));
        TestFortschritt f;
        // Cancels once the count passed to the callback reaches 3, well before the 5 MiB input is
        // done.
        f.abbrechenBei = [](qint64 n) { return n >= 3; };
        KodierErgebnis e = UuKodieren(ein, pfad("gross.uue"), f, true);
        QCOMPARE(e.art, KodierErgebnis::Abgebrochen);
        QVERIFY(QFile::exists(ein));
        QCOMPARE(TestDateiLesen(pfad("gross.uue")), QByteArray("alt"));
        QCOMPARE(QDir(umgebung.ordner()).entryList({"gross.uue*"}, QDir::Files | QDir::Hidden),
                 QStringList{"gross.uue"});
        e = UuKodieren(ein, pfad("gross.uue"), still, true);
        QVERIFY(e.ok());
        QVERIFY(!QFile::exists(ein));
        const QString ziel = neuerOrdner("gross_ziel");
        e = UuDekodieren(pfad("gross.uue"), ziel, still, true);
        QVERIFY(e.ok());
        QCOMPARE(TestDateiLesen(ziel + "/gross.bin"), muster(5 << 20));
        QVERIFY(!QFile::exists(pfad("gross.uue")));
    }

    // One and two leftover bytes are padded with "==" and "=". B64sDecode also takes "YWJjZA"
    // without padding: 6 characters give 4 bytes.
    void textHelfer() {
        QCOMPARE(B64TextKodieren("a"), QByteArray("YQ=="));
        QCOMPARE(B64TextKodieren("ab"), QByteArray("YWI="));
        QCOMPARE(B64TextKodieren("abc"), QByteArray("YWJj"));
        QCOMPARE(B64sDecode("YQ=="), QByteArray("a"));
        QCOMPARE(B64sDecode("YWI="), QByteArray("ab"));
        QCOMPARE(B64sDecode("YWJjZA"), QByteArray("abcd"));
    }
};

QTEST_MAIN(TestKodierer)
#include "tst_kodierer.moc"
