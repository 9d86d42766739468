/*
 * Tests the RTF reader through its three entry points: IstRtf decides from the leading bytes
 * whether data is RTF, RtfLesen replaces a whole QTextDocument with the parsed content, and
 * RtfEinfuegen puts parsed content at a cursor. Most cases feed a byte string through TextAus and
 * compare the plain text, while others inspect character and paragraph formats with FormatVon,
 * AbsatzVon and Familie. Each slot named X_data fills a table whose columns slot X fetches row by
 * row, so a new case needs only a new row. Malformed, truncated and oversized inputs must still
 * yield text instead of failing or running away.
 */
#include "common/rtf_leser.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <vector>

namespace {

// The document's text with "\n" between paragraphs and every character kept as it is (no
// replacement of non-breaking spaces or line separators as toPlainText does).
QString Text(const QTextDocument& dokument) {
    // toRawText joins blocks with U+2029; only that character becomes "\n", so a \line (U+2028) or
    // a non-breaking space stays visible to the comparison.
    return dokument.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// Reads from a buffer of exactly the input's size, so that the sanitizer sees any read past it.
QString TextAus(const QByteArray& rtf) {
    // A normally built QByteArray keeps a terminating zero after its data; wrapping a vector of
    // exactly the input's size with fromRawData leaves no such byte, so any read one past the end
    // hits memory the sanitizer watches.
    std::vector<char> puffer(rtf.begin(), rtf.end());
    const QByteArray genau = QByteArray::fromRawData(puffer.data(), qsizetype(puffer.size()));
    QTextDocument dokument;
    // A rejected input returns a marker instead of an empty string, so a case that expects empty
    // text cannot pass when the reader refused the data.
    if (!RtfLesen(genau, dokument))
        return QStringLiteral("<kein RTF>");
    return Text(dokument);
}

// Format of the (last character of the) first occurrence of a word.
QTextCharFormat FormatVon(const QTextDocument& dokument, const QString& wort) {
    const QTextCursor fund = dokument.find(wort);
    // find returns a null cursor for a missing word; the warning names the word so the failing
    // comparison that follows can be traced.
    if (fund.isNull())
        qWarning() << "nicht gefunden:" << wort;
    return fund.charFormat();
}

QTextBlockFormat AbsatzVon(const QTextDocument& dokument, const QString& wort) {
    // Format of the paragraph that holds the end of the first occurrence of the word.
    return dokument.find(wort).blockFormat();
}

QString Familie(const QTextCharFormat& format) {
    // FontFamilies holds a list; value(0) gives an empty string when no family was set, which the
    // "fehlschrift" case relies on.
    return format.property(QTextFormat::FontFamilies).toStringList().value(0);
}

// A letter as common word processors write it: font and colour tables, style sheet, generator,
// document info, nested groups, \pard\plain resets, a field and a picture.
const char* const Brief =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 "
    "Arial{\\*\\falt Helvetica};}\n"
    "{\\f2\\fnil\\fcharset2 Symbol;}}\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}\n"
    "{\\*\\generator Schreibprogramm 5.1;}\n"
    "{\\info{\\title Ein Brief}{\\author Anna}{\\creatim\\yr2001\\mo3\\dy4\\hr10\\min5}}\n"
    "\\viewkind4\\uc1\\pard\\plain\\s1\\qc\\f1\\fs32\\b \\'dcberschrift\\par\n"
    "\\pard\\plain\\f0\\fs24 Sehr geehrte {\\i Frau} M\\'fcller,\\par\n"
    "{\\pict\\wmetafile8\\picw100\\pich100 0123456789abcdef}Text nach dem Bild "
    "{\\field{\\*\\fldinst{ HYPERLINK \"http://x\" }}{\\fldrslt{\\ul\\cf2 Verweis}}} Ende.\\par\n"
    "{\\pard\\li720\\ri360\\fi-360{\\f2\\'b7}\\tab Punkt\\par}\n"
    "\\pard\\qr {\\b\\i fett {\\plain normal}} rechts\\par\n"
    "}";

} // namespace

// Each private slot is one test case run by QTEST_MAIN; a slot named X_data supplies the rows that
// slot X reads with QFETCH.
class TestRtfLeser : public QObject {
    Q_OBJECT
private slots:
    // Whitespace and a UTF-8 byte-order mark may precede "{\rtf"; anything else, even one letter,
    // makes the data plain text, the match is case-sensitive, and no version number is needed.
    void istRtf_data() {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("Kopf") << QByteArray("{\\rtf1\\ansi x}") << true;
        QTest::newRow("Leerraum davor") << QByteArray(" \t\r\n{\\rtf1}") << true;
        QTest::newRow("BOM davor") << QByteArray("\xEF\xBB\xBF{\\rtf1}") << true;
        QTest::newRow("ohne Version") << QByteArray("{\\rtf") << true;
        QTest::newRow("abgeschnitten") << QByteArray("{\\rt") << false;
        QTest::newRow("leer") << QByteArray() << false;
        QTest::newRow("Text davor") << QByteArray("x{\\rtf1}") << false;
        QTest::newRow("gross geschrieben") << QByteArray("{\\RTF1}") << false;
        QTest::newRow("Klartext") << QByteArray("Hallo Welt") << false;
    }
    void istRtf() {
        QFETCH(QByteArray, daten);
        QFETCH(bool, rtf);
        QCOMPARE(IstRtf(daten), rtf);
    }

    void keinRtfLaesstDokumentUnveraendert() {
        QTextDocument dokument;
        dokument.setPlainText(QStringLiteral("bleibt"));
        // The input contains "{\rtf1" but not at the start, so it is rejected, and a rejected read
        // must leave the previous content untouched.
        QVERIFY(!RtfLesen("Hallo {\\rtf1 x}", dokument));
        QCOMPARE(dokument.toPlainText(), QStringLiteral("bleibt"));
    }

    void briefText() {
        QTextDocument dokument;
        QVERIFY(RtfLesen(Brief, dokument));
        // \'dc and \'fc become Ü and ü through code page 1252, the picture's hex data and the
        // field instruction vanish while the field result "Verweis" stays, and the Symbol-font
        // \'b7 comes through as "·".
        QCOMPARE(Text(dokument), QStringLiteral("Überschrift\n"
                                                "Sehr geehrte Frau Müller,\n"
                                                "Text nach dem Bild Verweis Ende.\n"
                                                "·\tPunkt\n"
                                                "fett normal rechts"));
        // Five \par-ended paragraphs give five blocks; the final \par does not add an empty sixth
        // one.
        QCOMPARE(dokument.blockCount(), 5);
        // Loading counts as the document's initial state, not as an edit.
        QVERIFY(!dokument.isModified());
    }

    void briefFormate() {
        QTextDocument dokument;
        QVERIFY(RtfLesen(Brief, dokument));
        // \fs counts half-points, so the title's \fs32 gives 16 points.
        const QTextCharFormat titel = FormatVon(dokument, QStringLiteral("Überschrift"));
        QCOMPARE(Familie(titel), QStringLiteral("Arial"));
        QCOMPARE(titel.fontPointSize(), 16.0);
        QCOMPARE(titel.fontWeight(), int(QFont::Bold));
        QCOMPARE(AbsatzVon(dokument, QStringLiteral("Überschrift")).alignment(), Qt::AlignHCenter);

        const QTextCharFormat frau = FormatVon(dokument, QStringLiteral("Frau"));
        QCOMPARE(Familie(frau), QStringLiteral("Times New Roman"));
        QCOMPARE(frau.fontPointSize(), 12.0);
        QVERIFY(frau.fontItalic());
        QVERIFY(frau.fontWeight() < QFont::DemiBold); // \plain ended the bold title
        QVERIFY(!FormatVon(dokument, QStringLiteral("geehrte")).fontItalic());

        const QTextCharFormat verweis = FormatVon(dokument, QStringLiteral("Verweis"));
        QVERIFY(verweis.fontUnderline());
        QCOMPARE(verweis.foreground().color(), QColor(0, 0, 255));
        QVERIFY(!FormatVon(dokument, QStringLiteral("Ende")).fontUnderline());

        // Indents arrive in twips and come out divided by 15: \li720 gives 48, \ri360 gives 24 and
        // \fi-360 gives -24.
        const QTextBlockFormat punkt = AbsatzVon(dokument, QStringLiteral("Punkt"));
        QCOMPARE(punkt.leftMargin(), 48.0);
        QCOMPARE(punkt.rightMargin(), 24.0);
        QCOMPARE(punkt.textIndent(), -24.0);

        // "fett" sits in {\b\i ...}; the inner {\plain normal} resets to the \deff font without
        // bold or italic, and once both groups close "rechts" has neither.
        QVERIFY(FormatVon(dokument, QStringLiteral("fett")).fontItalic());
        const QTextCharFormat normal = FormatVon(dokument, QStringLiteral("normal"));
        QVERIFY(!normal.fontItalic());
        QVERIFY(normal.fontWeight() < QFont::DemiBold);
        QCOMPARE(Familie(normal), QStringLiteral("Times New Roman")); // \plain: the \deff font
        const QTextCharFormat rechts = FormatVon(dokument, QStringLiteral("rechts"));
        QVERIFY(rechts.fontWeight() < QFont::DemiBold); // the group's bold ended with it
        QCOMPARE(AbsatzVon(dokument, QStringLiteral("rechts")).alignment(), Qt::AlignRight);
    }

    void zeichenformate() {
        QTextDocument dokument;
        // Each word gets its own group so its control words end at the closing brace; the colour
        // table starts with an empty entry, so \cf1 is the green and \highlight2 the yellow entry.
        QVERIFY(RtfLesen(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}})"
                         R"({\colortbl;\red0\green128\blue0;\red255\green255\blue0;})"
                         R"(\f0\fs20 normal {\b fett} {\i kursiv} {\ul unter}{\ulwave welle} )"
                         R"({\ul\ulnone ohne} {\ul\ul0 null} {\strike durch} {\f1 mono} )"
                         R"({\fs41 gross} {\cf1 gruen} {\b\i\ul\strike\cf1\plain schlicht} )"
                         R"({\b\b0 aus} {\super hoch} {\sub tief}{\super\nosupersub grund} )"
                         R"({\highlight2 mark} {\cf7 fehlfarbe} {\f9 fehlschrift}})",
                         dokument));
        const auto format = [&](const char* wort) {
            return FormatVon(dokument, QString::fromUtf8(wort));
        };
        const QTextCharFormat normal = format("normal");
        QCOMPARE(Familie(normal), QStringLiteral("Arial"));
        QCOMPARE(normal.fontPointSize(), 10.0);
        QVERIFY(normal.fontWeight() < QFont::DemiBold);
        QVERIFY(!normal.fontItalic() && !normal.fontUnderline() && !normal.fontStrikeOut());
        // Without \cf the foreground stays unset (NoBrush) instead of becoming an explicit colour.
        QCOMPARE(normal.foreground().style(), Qt::NoBrush);

        QCOMPARE(format("fett").fontWeight(), int(QFont::Bold));
        QVERIFY(format("kursiv").fontItalic());
        QVERIFY(format("unter").fontUnderline());
        // Any underline kind, the wave included, is read as plain underline.
        QVERIFY(format("welle").fontUnderline());
        QVERIFY(!format("ohne").fontUnderline());
        QVERIFY(!format("null").fontUnderline());
        QVERIFY(format("durch").fontStrikeOut());
        QCOMPARE(Familie(format("mono")), QStringLiteral("Courier New"));
        // Odd half-points keep their half: \fs41 gives 20.5.
        QCOMPARE(format("gross").fontPointSize(), 20.5);
        QCOMPARE(format("gruen").foreground().color(), QColor(0, 128, 0));
        const QTextCharFormat schlicht = format("schlicht");
        QVERIFY(schlicht.fontWeight() < QFont::DemiBold);
        QVERIFY(!schlicht.fontItalic() && !schlicht.fontUnderline() && !schlicht.fontStrikeOut());
        QCOMPARE(schlicht.foreground().style(), Qt::NoBrush);
        QCOMPARE(schlicht.fontPointSize(), 12.0); // \plain: 12 points
        QVERIFY(format("aus").fontWeight() < QFont::DemiBold);
        QCOMPARE(format("hoch").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(format("tief").verticalAlignment(), QTextCharFormat::AlignSubScript);
        QCOMPARE(format("grund").verticalAlignment(), QTextCharFormat::AlignNormal);
        QCOMPARE(format("mark").background().color(), QColor(255, 255, 0));
        // \cf7 and \f9 point past their tables; colour and family stay unset rather than taking a
        // neighbouring entry.
        QCOMPARE(format("fehlfarbe").foreground().style(), Qt::NoBrush);
        QVERIFY(Familie(format("fehlschrift")).isEmpty());
    }

    void absatzformate() {
        QTextDocument dokument;
        // \qc then \par\qr changes only alignment, \pard\qj resets before justifying, the next
        // \pard sets indents and spacing, and a group overrides alignment and left indent before
        // text follows outside it.
        QVERIFY(RtfLesen(R"({\rtf1\pard\qc mitte\par\qr rechts\par\pard\qj block\par)"
                         R"(\pard\li1440\ri720\fi-360\sb120\sa240 einzug\par)"
                         R"({\qc\li100 gruppe\par}danach\par\pard links})",
                         dokument));
        const auto absatz = [&](const char* wort) {
            return AbsatzVon(dokument, QString::fromUtf8(wort));
        };
        QCOMPARE(absatz("mitte").alignment(), Qt::AlignHCenter);
        QCOMPARE(absatz("rechts").alignment(), Qt::AlignRight); // \par keeps the properties
        QCOMPARE(absatz("block").alignment(), Qt::AlignJustify);
        const QTextBlockFormat einzug = absatz("einzug");
        QCOMPARE(einzug.alignment(), Qt::AlignLeft);
        // 1440 twips / 15 = 96; \sb120 and \sa240 give 8 and 16 the same way.
        QCOMPARE(einzug.leftMargin(), 96.0);
        QCOMPARE(einzug.rightMargin(), 48.0);
        QCOMPARE(einzug.textIndent(), -24.0);
        QCOMPARE(einzug.topMargin(), 8.0);
        QCOMPARE(einzug.bottomMargin(), 16.0);
        QCOMPARE(absatz("gruppe").alignment(), Qt::AlignHCenter);
        // Paragraph properties belong to the group like character properties do.
        QCOMPARE(absatz("danach").alignment(), Qt::AlignLeft);
        // The \li1440 from before the group is still in force after it closes, hence 96 again;
        // only the next \pard brings it back to 0.
        QCOMPARE(absatz("danach").leftMargin(), 96.0);
        QCOMPARE(absatz("links").leftMargin(), 0.0);
    }

    void zeichen_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        const auto zeile = [](const char* name, const char* rumpf, const char* text) {
            // Each row wraps its body in "{\rtf1\ansi " and "}", so the space after \ansi is a
            // delimiter, not text.
            QTest::newRow(name) << QByteArray("{\\rtf1\\ansi ") + rumpf + "}"
                                << QString::fromUtf8(text);
        };
        // \~, \- and \_ map to the non-breaking space, the soft hyphen and the non-breaking hyphen
        // U+2011.
        zeile("Sonderzeichen", R"(a\~b\-c\_d)", "a\u00A0b\u00ADc\u2011d");
        zeile("Klammern", R"(\{x\}\\)", "{x}\\");
        zeile("Typografie", R"(\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)",
              "—–•‘’“”");
        // \line is a break inside the paragraph (U+2028), while \par starts a new block.
        zeile("Tab und Zeile", R"(a\tab b\line c)", "a\tb\u2028c");
        zeile("Absatz", R"(a\par b)", "a\nb");
        // A backslash directly before a line end counts as \par; bare CR and LF in the source are
        // ignored.
        zeile("Backslash Zeilenende", "a\\\r\nb", "a\nb");
        zeile("Zeilenenden im Quelltext", "a\r\nb\nc\rd", "abcd");
        // Only the first space after a control word is its delimiter: "\b  a" keeps one space.
        zeile("Leerzeichen als Trenner", R"(\b  a\b0 b)", " ab");
        // \cell becomes a tab and \row ends the paragraph, so the row reads "a\tb\t" before the
        // break.
        zeile("Tabelle", R"(\trowd\cellx1000\cellx2000 a\cell b\cell\row c)", "a\tb\t\nc");
        zeile("Seite", R"(a\page b)", "a\nb");
        // Hex escapes go through windows-1252 by default, where \'80 is the euro sign.
        zeile("windows-1252", R"(\'e4\'f6\'fc\'df\'80\'93)", "äöüß€“");
        zeile("hex gross", R"(\'C4\'D6)", "ÄÖ");
        zeile("Unicode", R"(a\u228?b)", "aäb");
        zeile("Unicode ohne Ersatz", R"(\uc0\u228 b)", "äb");
        zeile("Unicode zwei Ersatzbytes", R"(\uc2\u26085\'93\'fax)", "日x");
        // A skipped fallback byte may itself be a \'xx escape.
        zeile("Ersatz als Steuerwort", R"(\u8364\'80x)", "€x");
        zeile("uc je Gruppe", R"({\uc2\u228 ab}\u228 cd)", "ääd");
        zeile("Gruppe beendet Ersatz", R"(\uc3\u228{x})", "äx");
        // Negative values are 16-bit two's complement: -4064 + 65536 = 61472 = U+F020.
        zeile("Unicode negativ", R"(\u-4064?)", "\uF020");
        // -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00 form one surrogate pair, read as a
        // single character.
        zeile("Ersatzpaar", R"(\u-10179?\u-8704?)", "😀");
        // \v hides text until \v0 or the group's end; hidden text is dropped.
        zeile("versteckt", R"(a{\v unsichtbar}b\v c\v0 d)", "abd");
        zeile("upr und ud", R"({\upr{a\'e4}{\*\ud{b\u228?}}})", "bä");
        // \*-marked unknown destinations and known non-body destinations are skipped with all
        // their content.
        zeile("uebersprungene Ziele",
              R"({\*\unbekannt x}{\stylesheet{x}}{\info{\title x}}{\header x}{\footnote x})"
              R"({\*\bkmkstart x}{\*\generator x}{\footer x}y)",
              "y");
        zeile("Feld", R"({\field{\*\fldinst{ HYPERLINK "a" }}{\fldrslt{Link}}})", "Link");
        zeile("Feld ohne Stern", R"({\field{\fldinst PAGE}{\fldrslt 1}})", "1");
        // \bin4 takes the next four bytes raw after its delimiter space, so "}}}}" closes no
        // groups; the following "x}" ends the picture group.
        zeile("Bild mit Binaerdaten", "{\\pict\\bin4 }}}}x}y", "y");
        // After \bin3's delimiter the three bytes "{}\" are skipped as data, and the "b" after
        // them is text.
        zeile("bin im Text", "a\\bin3 {}\\b", "ab");
        // Raw control bytes and \'00 or \'0a are dropped, but a raw tab byte stays a tab.
        zeile("Steuerzeichen", "a\x01\x1f\\'00\\'0ab\tc", "ab\tc");
        // Unknown control words vanish together with their numeric parameter, negative ones
        // included.
        zeile("unbekannte Woerter", R"(\foo\bar12 a\baz-3 b)", "ab");
        // Old-style list numbers come from \pntext, which is kept, while the \*\pn definition is
        // skipped.
        zeile("Aufzaehlung alt", R"({\pntext\f0 1.\tab}{\*\pn\pnlvlbody{\pntxta .}}Eins)",
              "1.\tEins");
    }
    void zeichen() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(TextAus(rtf), text);
    }

    void codepages_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Names the QStringDecoder codec a row needs; an empty value means none.
        QTest::addColumn<QByteArray>("benoetigt");
        QTest::newRow("ansicpg1251") << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})")
                                     << QStringLiteral("При") << QByteArray("windows-1251");
        // A font's \fcharset204 switches to windows-1251 for text in that font only; back in \f0
        // the document's 1252 applies again.
        QTest::newRow("fcharset204 neben 1252")
            << QByteArray(R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 )"
                          R"(Arial Cyr;}}\f1\'cf\'f0\'e8\f0\'e4})")
            << QStringLiteral("Приä") << QByteArray("windows-1251");
        // \cpg on a font entry sets its code page directly.
        QTest::newRow("cpg der Schrift")
            << QByteArray(R"({\rtf1{\fonttbl{\f0\cpg1253 Greek;}}\'e1})") << QStringLiteral("α")
            << QByteArray("windows-1253");
        QTest::newRow("Mac") << QByteArray(R"({\rtf1\mac \'8a})") << QStringLiteral("ä")
                             << QByteArray("macintosh");
        // \'83 is a lead byte that pairs with the literal "e" after it, so one two-byte character
        // spans an escape and a plain letter.
        QTest::newRow("Shift-JIS mit ASCII-Folgebyte")
            << QByteArray(R"({\rtf1\ansi\ansicpg932 \'82\'a0\'83e})") << QStringLiteral("あテ")
            << QByteArray("Shift_JIS");
        QTest::newRow("GBK per fcharset")
            << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset134 SimSun;}}\'d6\'d0\'ce\'c4})")
            << QStringLiteral("中文") << QByteArray("GBK");
        // The font's own charset applies to its name in the font table as well as to body text.
        QTest::newRow("Schriftname im eigenen Zeichensatz")
            << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset128 \'82\'a0;}}\'82\'a0})")
            << QStringLiteral("あ") << QByteArray("Shift_JIS");
        // An unknown \ansicpg value falls back to 1252.
        QTest::newRow("unbekannte Codepage liest 1252")
            << QByteArray(R"({\rtf1\ansicpg99999 \'e4})") << QStringLiteral("ä") << QByteArray();
    }
    void codepages() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QByteArray, benoetigt);
        // The row is reported as skipped when Qt's decoder lacks the codec, instead of failing.
        if (!benoetigt.isEmpty() && !QStringDecoder(benoetigt.constData()).isValid())
            QSKIP("Qt is built without this code page");
        QCOMPARE(TextAus(rtf), text);
    }

    void schriftnameDekodiert() {
        QTextDocument dokument;
        // Escapes in a font name are decoded like body text; the ";" ends the name and is not part
        // of it.
        QVERIFY(RtfLesen(R"({\rtf1{\fonttbl{\f0\fcharset0 Schrift \'e4\u246?;}}x})", dokument));
        QCOMPARE(Familie(FormatVon(dokument, QStringLiteral("x"))), QStringLiteral("Schrift äö"));
    }

    void absaetze_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bloecke");
        QTest::newRow("ohne par") << QByteArray("{\\rtf1 a}") << QStringLiteral("a") << 1;
        // A trailing \par ends the last paragraph rather than opening another, so "a\par" is one
        // block and "a\par\par" two.
        QTest::newRow("par am Ende") << QByteArray("{\\rtf1 a\\par}") << QStringLiteral("a") << 1;
        QTest::newRow("leerer Absatz am Ende")
            << QByteArray("{\\rtf1 a\\par\\par}") << QStringLiteral("a\n") << 2;
        QTest::newRow("zwei") << QByteArray("{\\rtf1 a\\par b}") << QStringLiteral("a\nb") << 2;
        // A QTextDocument always has one block, so empty input still counts 1.
        QTest::newRow("leeres Dokument") << QByteArray("{\\rtf1}") << QString() << 1;
        QTest::newRow("nur par") << QByteArray("{\\rtf1\\par}") << QString() << 1;
        QTest::newRow("leere Zeile dazwischen")
            << QByteArray("{\\rtf1 a\\par\\par b\\par}") << QStringLiteral("a\n\nb") << 3;
    }
    void absaetze() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(int, bloecke);
        QTextDocument dokument;
        QVERIFY(RtfLesen(rtf, dokument));
        QCOMPARE(Text(dokument), text);
        QCOMPARE(dokument.blockCount(), bloecke);
    }

    void leereZeileBehaeltSchriftgroesse() {
        QTextDocument dokument;
        QVERIFY(RtfLesen("{\\rtf1 a\\par\\fs48\\par b}", dokument));
        // The second paragraph has no characters, so the \fs48 (24 points) set before its \par
        // must land on the block's own character format.
        QCOMPARE(dokument.findBlockByNumber(1).charFormat().fontPointSize(), 24.0);
    }

    void ersetztInhalt() {
        QTextDocument dokument;
        dokument.setPlainText(QStringLiteral("alt\nalt"));
        QVERIFY(RtfLesen("{\\rtf1 neu}", dokument));
        QCOMPARE(Text(dokument), QStringLiteral("neu"));
        // Replacing the content leaves nothing to undo.
        QVERIFY(!dokument.isUndoAvailable());
    }

    void einfuegen_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("ein Wort") << QByteArray("{\\rtf1 {\\b mitte}}")
                                  << QStringLiteral("Anfangmitte schluss");
        QTest::newRow("mit par") << QByteArray("{\\rtf1\\qc x\\par}")
                                 << QStringLiteral("Anfangx schluss");
        QTest::newRow("zwei Absaetze")
            << QByteArray("{\\rtf1\\qc x\\par\\pard y}") << QStringLiteral("Anfangx\ny schluss");
    }
    void einfuegen() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument dokument;
        dokument.setPlainText(QStringLiteral("Anfang alt schluss"));
        QTextCursor cursor(&dokument);
        // Positions 6 to 10 select " alt" in "Anfang alt schluss".
        cursor.setPosition(6);
        cursor.setPosition(10, QTextCursor::KeepAnchor); // " alt"
        QVERIFY(RtfEinfuegen(rtf, cursor));
        QCOMPARE(Text(dokument), text);
        // The paragraph the inserted text joins keeps its format unless the RTF ended it.
        const QTextBlock letzter = dokument.lastBlock();
        QCOMPARE(letzter.blockFormat().alignment(), Qt::AlignLeft);
        // The whole insertion, removal of the selection included, is a single undo step.
        dokument.undo();
        QCOMPARE(Text(dokument), QStringLiteral("Anfang alt schluss"));
    }

    void einfuegenFormat() {
        QTextDocument dokument;
        dokument.setPlainText(QStringLiteral("ab"));
        QTextCursor cursor(&dokument);
        cursor.setPosition(1);
        // Inserting at 1 in "ab": "a" joins "x" in a paragraph the RTF ended with \qc, and "y"
        // joins "b" in a left-aligned one.
        QVERIFY(RtfEinfuegen("{\\rtf1\\qc {\\b x}\\par\\pard y\\par}", cursor));
        QCOMPARE(FormatVon(dokument, QStringLiteral("x")).fontWeight(), int(QFont::Bold));
        QCOMPARE(dokument.firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(dokument.lastBlock().blockFormat().alignment(), Qt::AlignLeft);
        // A failed insert changes no text, as the comparison after it shows.
        QVERIFY(!RtfEinfuegen("kein rtf", cursor));
        QCOMPARE(Text(dokument), QStringLiteral("ax\nyb"));
    }

    void fehlerhaft_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Each 100000-brace string drives the nesting far beyond any real document; the text must
        // still come out.
        const QByteArray tief(100000, '{');
        const QByteArray zu(100000, '}');
        QTest::newRow("nur Kopf") << QByteArray("{\\rtf1") << QString();
        QTest::newRow("offene Gruppen") << QByteArray("{\\rtf1 a{\\b b{\\i c") << "abc";
        // Text after the group opened by "{\rtf1" closes is ignored.
        QTest::newRow("zu viele schliessende") << QByteArray("{\\rtf1 a}}}b") << "a";
        QTest::newRow("Backslash am Ende") << QByteArray("{\\rtf1 a\\") << "a";
        QTest::newRow("hex abgeschnitten") << QByteArray("{\\rtf1 a\\'4") << "a";
        QTest::newRow("hex ohne Ziffern") << QByteArray("{\\rtf1 a\\'") << "a";
        // A single hex digit is dropped, and the "x" after it is text again.
        QTest::newRow("hex mit einer Ziffer") << QByteArray("{\\rtf1 a\\'4x}") << "ax";
        QTest::newRow("u minus") << QByteArray("{\\rtf1 a\\u-b}") << "a-b";
        QTest::newRow("u minus am Ende") << QByteArray("{\\rtf1 a\\u-") << "a-";
        QTest::newRow("u am Ende") << QByteArray("{\\rtf1 a\\u") << "a";
        QTest::newRow("Steuerwort am Ende") << QByteArray("{\\rtf1 a\\par") << "a";
        QTest::newRow("riesige Zahlen")
            << QByteArray("{\\rtf1 \\fs99999999999999999999 a\\u99999999999999?b"
                          "\\li-99999999999 \\f-99999999999 \\cf99999999999 c\\uc-5\\u65 d}")
            << "abcAd";
        QTest::newRow("riesiges uc") << QByteArray("{\\rtf1 {\\uc999999999\\u65 abc}d}") << "Ad";
        QTest::newRow("tiefe Verschachtelung") << QByteArray("{\\rtf1 ") + tief + "x" + zu + "y}"
                                               << "xy";
        QTest::newRow("tief und offen") << QByteArray("{\\rtf1 ") + tief + "x"
                                        << "x";
        QTest::newRow("tief mit Formaten") << QByteArray("{\\rtf1 ") + QByteArray(2000, '{') +
                                                  "\\b x" + QByteArray(2000, '}') + "y}"
                                           << "xy";
        // \bin999999999 reaches past the end and takes the rest of the input.
        QTest::newRow("bin riesig") << QByteArray("{\\rtf1 a\\bin999999999 bcd}") << "a";
        // A negative \bin count skips nothing.
        QTest::newRow("bin negativ") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
        // The explicit length 12 keeps the NUL byte inside the data, and it is dropped from the
        // text.
        QTest::newRow("NUL-Bytes") << QByteArray("{\\rtf1 a\0b}", 12) << "ab";
        QTest::newRow("Stern am Ende") << QByteArray("{\\rtf1 a\\*") << "a";
        QTest::newRow("Stern vor Gruppenende") << QByteArray("{\\rtf1 {\\*}x}") << "x";
        QTest::newRow("Schrifttabelle kaputt")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial}{\\f1;}\\f2{\\f}}\\f1 x\\f0 y\\f z}")
            << "xyz";
        // A font table cut off mid-name yields an empty document, not a failure.
        QTest::newRow("Schrifttabelle offen") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << "";
        // \red999 and \green-5 are out of range, and \cf1, \cf2 and \cf-1 point at broken or
        // missing entries; none of it may stop the text.
        QTest::newRow("Farbtabelle kaputt")
            << QByteArray("{\\rtf1{\\colortbl\\red999;\\green-5}\\cf1 x\\cf2 y\\cf-1 z}") << "xyz";
        QTest::newRow("langes Steuerwort")
            << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + " b}"
            << "ab";
        QTest::newRow("lange Zahl") << QByteArray("{\\rtf1 a\\fs") + QByteArray(100000, '9') + " b}"
                                    << "ab";
        QTest::newRow("Text nach dem Ende") << QByteArray("{\\rtf1 a}{\\b c}") << "a";
        // Many formats, then a huge colour table: every entry drops the cached formats, which
        // must stay cheap once the cache is empty.
        QByteArray formate = "{\\rtf1 ";
        // Three thousand groups with distinct sizes fill the cache with 3000 formats before the
        // million-entry colour table.
        for (int i = 1; i <= 3000; ++i)
            formate += "{\\fs" + QByteArray::number(i) + " x}";
        QTest::newRow("riesige Farbtabelle nach vielen Formaten")
            << formate + "{\\colortbl" + QByteArray(1000000, ';') + "}y}"
            << QString(3000, u'x') + u'y';
        // An unpaired high surrogate is kept as it is.
        QTest::newRow("Ersatzhaelfte allein")
            << QByteArray("{\\rtf1 a\\u-10179?b}") << QString(u'a') + QChar(0xD83D) + u'b';
        // These three code points are dropped from the text.
        QTest::newRow("Rahmenmarken") << QByteArray("{\\rtf1 a\\u-560?\\u-559?\\u-4?b}") << "ab";
        QTest::newRow("Absatztrenner") << QByteArray("{\\rtf1 a\\u8233?b}") << "a\nb";
    }
    void fehlerhaft() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(TextAus(rtf), text);
    }
};

// Creates the application object and runs every private slot of the class in order.
QTEST_MAIN(TestRtfLeser)
#include "tst_rtf_leser.moc"
