/*
 * Tests the text file codec. TextDekodieren turns raw bytes into text with '\n' breaks plus a
 * TextKodierung, which holds a character set and a line ending. TextKodieren writes text back with
 * that kodierung and, through an optional out parameter, reports the kodierung it actually used.
 * The tables fix the detection order: byte order mark, then valid UTF-8, else windows-1252. They
 * also fix how the line ending is chosen and require byte-exact round trips of unchanged files.
 * Finally they check the switch to UTF-8 with BOM when windows-1252 cannot hold the text, and the
 * trip through a QTextDocument via DokumentText.
 */
#include "common/textdatei.h"

#include <QTextDocument>
#include <QtTest>

using Zeichensatz = TextKodierung::Zeichensatz;
using Zeilenende = TextKodierung::Zeilenende;

// Declaring both enums as metatypes is what lets addColumn and QFETCH carry them as table columns.
Q_DECLARE_METATYPE(Zeichensatz)
Q_DECLARE_METATYPE(Zeilenende)

class TestTextDatei : public QObject {
    Q_OBJECT
private slots:
    // Each row gives raw bytes and the text, character set and line ending TextDekodieren must
    // report; the expected text uses '\n' for every break, whatever the file used.
    void dekodieren_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Zeichensatz>("zeichensatz");
        QTest::addColumn<Zeilenende>("zeilenende");
        // Empty input has nothing to detect from and must come back as UTF-8 with LF.
        QTest::newRow("leer") << QByteArray() << QString() << Zeichensatz::Utf8 << Zeilenende::Lf;
        QTest::newRow("ASCII") << QByteArray("a\nb\n") << QStringLiteral("a\nb\n")
                               << Zeichensatz::Utf8 << Zeilenende::Lf;
        QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC \xF0\x9F\x98\x80")
                               << QStringLiteral("Grüße € 😀") << Zeichensatz::Utf8
                               << Zeilenende::Lf;
        // The BOM EF BB BF is dropped from the text but kept in the kodierung, and the single CRLF
        // becomes '\n'.
        QTest::newRow("UTF-8 mit BOM")
            << QByteArray("\xEF\xBB\xBF\xC3\xA4\r\n") << QStringLiteral("ä\n")
            << Zeichensatz::Utf8MitBom << Zeilenende::CrLf;
        // Only the first BOM is consumed; the second stays in the text as U+FEFF, so writing back
        // can reproduce both.
        QTest::newRow("BOM als Zeichen nach dem BOM")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx")
            << Zeichensatz::Utf8MitBom << Zeilenende::Lf;
        // A file holding only the BOM yields empty text yet still reports Utf8MitBom, unlike the
        // empty row above.
        QTest::newRow("nur BOM") << QByteArray("\xEF\xBB\xBF") << QString()
                                 << Zeichensatz::Utf8MitBom << Zeilenende::Lf;
        // The length is passed explicitly because the bytes contain NULs. After FF FE, E4 00 is ä,
        // 0D 00 0A 00 is one CRLF, and 3D D8 00 DE is the surrogate pair D83D DE00 for 😀.
        QTest::newRow("UTF-16 LE")
            << QByteArray("\xFF\xFE\xE4\x00\r\x00\n\x00\x3D\xD8\x00\xDE", 12)
            << QStringLiteral("ä\n😀") << Zeichensatz::Utf16LE << Zeilenende::CrLf;
        // Big-endian: after FE FF, 00 E4 is ä and 00 0D is a lone CR, so the line ending is Cr.
        QTest::newRow("UTF-16 BE")
            << QByteArray("\xFE\xFF\x00\xE4\x00\r\x00x", 8) << QStringLiteral("ä\nx")
            << Zeichensatz::Utf16BE << Zeilenende::Cr;
        // After the BOM, 78 00 is x and the single trailing byte cannot form a 16-bit unit, so it
        // decodes to U+FFFD instead of being dropped.
        QTest::newRow("UTF-16 ungerade Laenge")
            << QByteArray("\xFF\xFEx\x00y", 5) << QStringLiteral("x\uFFFD") << Zeichensatz::Utf16LE
            << Zeilenende::Lf;
        // Here 80, 84 and 93 are the windows-1252 codes for €, „ and “, and FC DF give ü and ß.
        QTest::newRow("windows-1252")
            << QByteArray("Gr\xFC\xDF\x65 \x80 \x84x\x93\r\n") << QStringLiteral("Grüße € „x“\n")
            << Zeichensatz::Windows1252 << Zeilenende::CrLf;
        // Bytes 81, 8D, 8F, 90 and 9D have no windows-1252 character; they must map to the C1 code
        // points of the same value so they survive a round trip.
        QTest::newRow("undefinierte 1252-Bytes") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                                 << QStringLiteral("\u0081\u008D\u008F\u0090\u009D")
                                                 << Zeichensatz::Windows1252 << Zeilenende::Lf;
        // Invalid UTF-8 of every kind falls back to windows-1252.
        QTest::newRow("UTF-8 abgeschnitten")
            << QByteArray("a\xE2\x82") << QStringLiteral("a\u00E2\u201A")
            << Zeichensatz::Windows1252 << Zeilenende::Lf;
        // C0 AF is an overlong form; read as windows-1252 the two bytes become À and ¯.
        QTest::newRow("UTF-8 ueberlang") << QByteArray("\xC0\xAF") << QStringLiteral("À¯")
                                         << Zeichensatz::Windows1252 << Zeilenende::Lf;
        QTest::newRow("UTF-8 ueberlang drei Bytes")
            << QByteArray("\xE0\x80\xAF") << QStringLiteral("à\u20AC¯") << Zeichensatz::Windows1252
            << Zeilenende::Lf;
        // ED A0 80 would encode a surrogate, which UTF-8 forbids; as windows-1252, ED is í, A0
        // stays U+00A0 and 80 becomes €.
        QTest::newRow("UTF-8 Ersatzzeichenbereich")
            << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0\u20AC")
            << Zeichensatz::Windows1252 << Zeilenende::Lf;
        // F4 90 80 80 would lie above U+10FFFF; as windows-1252, 90 maps to its C1 code point and
        // each 80 to €.
        QTest::newRow("UTF-8 ueber U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("ô\u0090\u20AC\u20AC")
            << Zeichensatz::Windows1252 << Zeilenende::Lf;
        // A continuation byte with no lead byte is enough to reject UTF-8: 80 alone reads as €.
        QTest::newRow("UTF-8 Folgebyte allein") << QByteArray("\x80") << QStringLiteral("€")
                                                << Zeichensatz::Windows1252 << Zeilenende::Lf;
        // Once UTF-8 is rejected the BOM is not stripped: its three bytes decode as ï»¿ ahead of
        // ü, and the kodierung carries no BOM.
        QTest::newRow("BOM vor ungueltigem UTF-8")
            << QByteArray("\xEF\xBB\xBF\xFC") << QStringLiteral("ï»¿ü") << Zeichensatz::Windows1252
            << Zeilenende::Lf;
        // Line endings: the most frequent wins, the first seen on a tie.
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringLiteral("a\nb\n") << Zeichensatz::Utf8
                            << Zeilenende::Cr;
        // Counts here: CRLF once, LF twice, CR once, so LF wins.
        QTest::newRow("gemischt, meist LF")
            << QByteArray("a\r\nb\nc\nd\r") << QStringLiteral("a\nb\nc\nd\n") << Zeichensatz::Utf8
            << Zeilenende::Lf;
        // CR once and CRLF once tie; CR came first, so Cr is reported.
        QTest::newRow("Gleichstand") << QByteArray("a\rb\r\nc") << QStringLiteral("a\nb\nc")
                                     << Zeichensatz::Utf8 << Zeilenende::Cr;
        // LF followed by CR is not a pair but one LF and one CR, two breaks; the tie goes to LF,
        // seen first.
        QTest::newRow("LF CR ist zwei Umbrueche")
            << QByteArray("a\n\rb") << QStringLiteral("a\n\nb") << Zeichensatz::Utf8
            << Zeilenende::Lf;
        // The explicit length keeps the NUL in the input; it must stay a character instead of
        // ending the text.
        QTest::newRow("NUL bleibt") << QByteArray("a\0b", 3) << QString(u'a') + QChar(0) + u'b'
                                    << Zeichensatz::Utf8 << Zeilenende::Lf;
    }
    // All three results of one decode are checked, so a row fails if the text is right but the
    // detection is wrong.
    void dekodieren() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(Zeichensatz, zeichensatz);
        QFETCH(Zeilenende, zeilenende);
        const TextDatei datei = TextDekodieren(bytes);
        QCOMPARE(datei.text, text);
        QCOMPARE(datei.kodierung.zeichensatz, zeichensatz);
        QCOMPARE(datei.kodierung.zeilenende, zeilenende);
    }

    // An unchanged file is saved back byte for byte.
    void unveraendertGleicheBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("leer") << QByteArray();
        // FC is invalid UTF-8, so this decodes as windows-1252; 80 must come back as the byte for
        // €, and every CRLF must be restored.
        QTest::newRow("windows-1252 CRLF") << QByteArray("Gr\xFC\xDF\x65\r\n\x80 5\r\nEnde\r\n");
        // Without a final break, none may be added on writing.
        QTest::newRow("windows-1252 ohne letzten Umbruch") << QByteArray("\xE4\r\n\xF6");
        // Every byte value but CR, NUL and the undefined windows-1252 bytes included; all must
        // come back unchanged.
        QTest::newRow("windows-1252 alle Bytes") << [] {
            QByteArray alle;
            for (int i = 0; i < 256; ++i) {
                // CR is left out because it would tie with the one LF; LF comes first and wins,
                // and writing back would turn the CR into LF, so the bytes would differ.
                if (i != '\r')
                    alle += char(i);
            }
            return alle;
        }();
        QTest::newRow("UTF-8") << QByteArray("\xC3\xA4\n\xE6\x97\xA5\n");
        QTest::newRow("UTF-8 ohne letzten Umbruch") << QByteArray("a\nb");
        QTest::newRow("UTF-8 mit BOM CRLF") << QByteArray("\xEF\xBB\xBF\xC3\xA4\r\nx\r\n");
        QTest::newRow("UTF-8 mit BOM leer") << QByteArray("\xEF\xBB\xBF");
        // The second BOM is text (U+FEFF) and must be encoded again after the leading one.
        QTest::newRow("UTF-8 mit doppeltem BOM") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\n");
        // Three CR breaks, one of them making an empty line, with no break at the end.
        QTest::newRow("CR") << QByteArray("a\rb\r\rc");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE\xE4\x00\r\x00\n\x00", 8);
        // D8 3D is a high surrogate followed by a plain character; the lone unit must be written
        // back as the same two bytes.
        QTest::newRow("UTF-16 BE mit einzelnem Ersatzzeichen")
            << QByteArray("\xFE\xFF\xD8\x3D\x00\n\x00x", 8);
        QTest::newRow("leere Zeilen") << QByteArray("\r\n\r\n\r\n");
    }
    // Decodes, then encodes with the detected kodierung; the bytes and the kodierung reported
    // through verwendet must both match, so no row may cause a change of character set.
    void unveraendertGleicheBytes() {
        QFETCH(QByteArray, bytes);
        const TextDatei datei = TextDekodieren(bytes);
        TextKodierung verwendet;
        QCOMPARE(TextKodieren(datei.text, datei.kodierung, &verwendet), bytes);
        QCOMPARE(verwendet, datei.kodierung);
    }

    // Rows give text, a kodierung and the exact bytes expected; the UTF-16 and Utf8MitBom rows
    // start with their BOM even for empty text.
    void kodieren_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Zeichensatz>("zeichensatz");
        QTest::addColumn<Zeilenende>("zeilenende");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8 CRLF") << QStringLiteral("ä\nb\n") << Zeichensatz::Utf8
                                    << Zeilenende::CrLf << QByteArray("\xC3\xA4\r\nb\r\n");
        QTest::newRow("UTF-8 mit BOM CR") << QStringLiteral("a\nb") << Zeichensatz::Utf8MitBom
                                          << Zeilenende::Cr << QByteArray("\xEF\xBB\xBF\x61\rb");
        QTest::newRow("UTF-16 LE")
            << QStringLiteral("ä\n") << Zeichensatz::Utf16LE << Zeilenende::CrLf
            << QByteArray("\xFF\xFE\xE4\x00\r\x00\n\x00", 8);
        QTest::newRow("UTF-16 BE") << QStringLiteral("😀") << Zeichensatz::Utf16BE << Zeilenende::Lf
                                   << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6);
        QTest::newRow("windows-1252") << QStringLiteral("€ „ü“\n") << Zeichensatz::Windows1252
                                      << Zeilenende::CrLf << QByteArray("\x80 \x84\xFC\x93\r\n");
        QTest::newRow("leer mit BOM") << QString() << Zeichensatz::Utf8MitBom << Zeilenende::CrLf
                                      << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("leer UTF-16")
            << QString() << Zeichensatz::Utf16BE << Zeilenende::Lf << QByteArray("\xFE\xFF");
    }
    // Decoding the expected bytes must give the text back, so each row is also a round trip.
    void kodieren() {
        QFETCH(QString, text);
        QFETCH(Zeichensatz, zeichensatz);
        QFETCH(Zeilenende, zeilenende);
        QFETCH(QByteArray, bytes);
        const TextKodierung kodierung{zeichensatz, zeilenende};
        QCOMPARE(TextKodieren(text, kodierung), bytes);
        QCOMPARE(TextDekodieren(bytes).text, text);
    }

    // A character windows-1252 has not: nothing is lost, the file becomes UTF-8 with byte order
    // mark, keeps its line ending, and the caller learns it.
    void nichtDarstellbar() {
        // Grüße with CRLF: FC and DF are invalid UTF-8, so the file decodes as windows-1252.
        TextDatei datei = TextDekodieren(QByteArray("Gr\xFC\xDF\x65\r\n"));
        QCOMPARE(datei.kodierung.zeichensatz, Zeichensatz::Windows1252);
        // 日本 and U+0080 have no byte in windows-1252, because 80 there stands for €, so
        // TextDarstellbar must fail for windows-1252 and pass for UTF-8.
        datei.text += QStringLiteral("日本 \u0080\n");
        QVERIFY(!TextDarstellbar(datei.text, Zeichensatz::Windows1252));
        QVERIFY(TextDarstellbar(datei.text, Zeichensatz::Utf8));
        const TextKodierung erwartet{Zeichensatz::Utf8MitBom, Zeilenende::CrLf};
        // SpeicherKodierung must name, before any bytes exist, the same kodierung TextKodieren
        // then uses.
        QCOMPARE(SpeicherKodierung(datei.text, datei.kodierung), erwartet);
        TextKodierung verwendet;
        // Asked for windows-1252, TextKodieren must report the switch through verwendet so the
        // caller can keep it.
        const QByteArray bytes = TextKodieren(datei.text, datei.kodierung, &verwendet);
        QCOMPARE(verwendet, erwartet);
        // The BOM comes first; ü and ß become C3 BC and C3 9F, U+0080 becomes C2 80, and both
        // breaks stay CRLF.
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\x65\r\n"
                                   "\xE6\x97\xA5\xE6\x9C\xAC \xC2\x80\r\n"));
        // Reading the saved bytes again must detect exactly the new kodierung.
        const TextDatei wieder = TextDekodieren(bytes);
        QCOMPARE(wieder.text, datei.text);
        QCOMPARE(wieder.kodierung, erwartet);
    }

    void darstellbarBleibt1252() {
        const TextKodierung kodierung{Zeichensatz::Windows1252, Zeilenende::Lf};
        // Characters that windows-1252 holds in its 80 to 9F range, plus ÿ, must not be taken as
        // unrepresentable.
        const QString text = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ÿ");
        QVERIFY(TextDarstellbar(text, Zeichensatz::Windows1252));
        TextKodierung verwendet;
        const QByteArray bytes = TextKodieren(text, kodierung, &verwendet);
        QCOMPARE(verwendet, kodierung);
        // One byte per character shows nothing fell back to a multi-byte encoding.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(TextDekodieren(bytes).text, text);
    }

    // Through a document, as the editor holds the text: still the same bytes.
    void durchDokumentGleicheBytes() {
        // A0 is invalid UTF-8, so the file is windows-1252 with CRLF, and each A0 decodes to a
        // no-break space.
        const QByteArray bytes("a\xA0"
                               "b\r\n\r\n\tc\xA0\r\n");
        const TextDatei datei = TextDekodieren(bytes);
        QTextDocument dokument;
        dokument.setPlainText(datei.text);
        // Four blocks: a and b, the empty line, the tab line, and the empty block after the final
        // break.
        QCOMPARE(dokument.blockCount(), 4);
        // DokumentText must return '\n' breaks with the no-break spaces and the tab intact, so
        // encoding reproduces the original CRLF bytes.
        QCOMPARE(TextKodieren(DokumentText(dokument), datei.kodierung), bytes);
    }

    void zeilenendeText() {
        QCOMPARE((TextKodierung{Zeichensatz::Utf8, Zeilenende::CrLf}.zeilenendeText()),
                 QStringLiteral("\r\n"));
        QCOMPARE((TextKodierung{Zeichensatz::Utf8, Zeilenende::Cr}.zeilenendeText()),
                 QStringLiteral("\r"));
        // A default-constructed kodierung must give LF.
        QCOMPARE(TextKodierung{}.zeilenendeText(), QStringLiteral("\n"));
    }
};

QTEST_MAIN(TestTextDatei)
#include "tst_textdatei.moc"
