/*
 * Tests the RTF writer by writing documents with RtfSchreiben and reading them back with RtfLesen.
 * RundreisePruefen compares the Beschreibung of the original and of the reread document, a
 * per-paragraph listing of alignment, indents and merged runs of equal visible format, then
 * requires that writing the reread document gives the same bytes again. Other slots inspect the
 * bytes directly: the header, which fonts and colours enter the tables, how single characters are
 * escaped, and writing only a cursor's selection. A last check hands the output to the external
 * unrtf program.
 */
#include "common/rtf_leser.h"
#include "common/rtf_schreiber.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

QString Zahl(qreal wert) {
    // Rounds to one decimal so small unit-conversion residue vanishes: 7.54 → qRound(75.4) = 75 →
    // 7.5.
    return QString::number(qRound(wert * 10) / 10.0);
}

// What a reader of the document sees, format by format: per paragraph its alignment and indents,
// then its runs with the resolved font, size, styles and colour. Two documents that print the
// same give the same description.
QStringList Beschreibung(const QTextDocument& dokument) {
    QStringList zeilen;
    const QFont standard = dokument.defaultFont();
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat a = block.blockFormat();
        QString absatz = QStringLiteral("Absatz");
        // Only the horizontal bits count; the first matching flag wins, and anything else, no
        // alignment included, reads as left.
        const Qt::Alignment ausrichtung = a.alignment() & Qt::AlignHorizontal_Mask;
        absatz += ausrichtung & Qt::AlignJustify   ? QStringLiteral(" block")
                  : ausrichtung & Qt::AlignHCenter ? QStringLiteral(" mitte")
                  : ausrichtung & Qt::AlignRight   ? QStringLiteral(" rechts")
                                                   : QStringLiteral(" links");
        absatz += QStringLiteral(" li=%1 ri=%2 fi=%3 sb=%4 sa=%5")
                      .arg(Zahl(a.leftMargin()), Zahl(a.rightMargin()), Zahl(a.textIndent()),
                           Zahl(a.topMargin()), Zahl(a.bottomMargin()));
        zeilen << absatz;
        QString lauf, letztesFormat;
        const auto abschliessen = [&] {
            if (!lauf.isEmpty())
                zeilen << QStringLiteral("  \"%1\" %2").arg(lauf, letztesFormat);
            lauf.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // An unset family or size takes the document's default font, so an explicit default
            // font and an inherited one describe alike.
            QString familie = f.property(QTextFormat::FontFamilies).toStringList().value(0);
            if (familie.isEmpty())
                familie = standard.family();
            const qreal punkte = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                           : standard.pointSizeF();
            QString format = familie + u' ' + Zahl(punkte) + QStringLiteral("pt");
            if (f.fontWeight() >= QFont::DemiBold)
                format += QStringLiteral(" fett");
            if (f.fontItalic())
                format += QStringLiteral(" kursiv");
            if (f.fontUnderline())
                format += QStringLiteral(" unterstrichen");
            if (f.fontStrikeOut())
                format += QStringLiteral(" durchgestrichen");
            if (f.foreground().style() != Qt::NoBrush)
                format += u' ' + f.foreground().color().name();
            // Fragments merge into one run while the description stays the same, so where Qt
            // splits fragments does not matter.
            if (format != letztesFormat)
                abschliessen();
            letztesFormat = format;
            lauf += it.fragment().text();
        }
        abschliessen();
    }
    return zeilen;
}

void Einrichten(QTextDocument& dokument) {
    // A fixed default font, which kopf expects to find as \f0 in the font table.
    dokument.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 11));
}

// Writes, reads back into a document with another default font, and compares.
void RundreisePruefen(const QTextDocument& original) {
    const QByteArray rtf = RtfSchreiben(original);
    QTextDocument gelesen;
    // A different default font for reading: anything the writer left implicit would show as
    // Liberation Mono 7 and fail the comparison.
    gelesen.setDefaultFont(QFont(QStringLiteral("Liberation Mono"), 7));
    QVERIFY(RtfLesen(rtf, gelesen));
    QCOMPARE(Beschreibung(gelesen), Beschreibung(original));
    // Stable: what was read, written again with the same default font, gives the same bytes.
    QTextDocument nochmal;
    nochmal.setDefaultFont(original.defaultFont());
    QVERIFY(RtfLesen(rtf, nochmal));
    // Same default font as the original, so the rewritten header matches byte for byte.
    QCOMPARE(RtfSchreiben(nochmal), rtf);
}

} // namespace

class TestRtfSchreiber : public QObject {
    Q_OBJECT
private slots:
    void rundreise_data() {
        QTest::addColumn<QString>("html");
        QTest::newRow("fett") << QStringLiteral("<p>a <b>fett</b> b</p>");
        QTest::newRow("kursiv") << QStringLiteral("<p>a <i>kursiv</i></p>");
        QTest::newRow("unterstrichen") << QStringLiteral("<p><u>unter</u> b</p>");
        QTest::newRow("durchgestrichen") << QStringLiteral("<p><s>durch</s></p>");
        QTest::newRow("Schrift") << QStringLiteral(
            "<p>a <span style=\"font-family:'Courier New'\">mono</span> "
            "<span style=\"font-family:'DejaVu Sans'\">sans</span></p>");
        QTest::newRow("Groesse") << QStringLiteral(
            "<p><span style=\"font-size:20pt\">gross</span> <span "
            "style=\"font-size:7.5pt\">klein</span></p>");
        // Explicit black must stay a colour, distinct from "auto", which has no foreground brush.
        QTest::newRow("Farbe") << QStringLiteral(
            "<p><span style=\"color:#ff8000\">orange</span> <span "
            "style=\"color:#000000\">schwarz</span> auto <span "
            "style=\"color:#ff8000\">wieder</span></p>");
        QTest::newRow("alles zusammen")
            << QStringLiteral("<p><b><i><u><s><span style=\"color:#123456; font-size:9pt; "
                              "font-family:Georgia\">alles</span></s></u></i></b> nichts</p>");
        QTest::newRow("Ausrichtung")
            << QStringLiteral("<p align=center>c</p><p align=right>r</p><p "
                              "align=justify>j</p><p align=left>l</p>");
        QTest::newRow("Einzuege") << QStringLiteral(
            "<p style=\"margin-left:48px; margin-right:24px; text-indent:-24px; "
            "margin-top:6px; margin-bottom:10px\">x</p><p>y</p>");
        QTest::newRow("Umlaute") << QStringLiteral("<p>äöü ÄÖÜ ß €</p>");
        QTest::newRow("CJK und Emoji") << QStringLiteral("<p>日本語 😀 ∑</p>");
        QTest::newRow("Klammern und Backslash")
            << QStringLiteral("<p>{a} \\b \\{ \\par \\'e4 \\u228?</p>");
        // Text starting with a digit or "-" right after a format change must not be read as the
        // control word's parameter.
        QTest::newRow("Ziffern nach Format") << QStringLiteral("<p><b>1</b>2 <i>-3</i> 4</p>");
        // An empty document must still write and read back as one empty paragraph.
        QTest::newRow("leeres Dokument") << QString();
        QTest::newRow("mehrere Absaetze")
            << QStringLiteral("<p>eins</p><p></p><p><b>drei</b></p><p>vier</p><p></p>");
        // white-space:pre keeps leading, doubled and trailing spaces, which must not be lost as
        // control-word delimiters.
        QTest::newRow("Leerzeichen") << QStringLiteral("<p style=\"white-space:pre\">  a  "
                                                       "<b> b </b>  </p>");
    }
    void rundreise() {
        QFETCH(QString, html);
        QTextDocument original;
        Einrichten(original);
        original.setHtml(html);
        RundreisePruefen(original);
    }

    // Characters that HTML would not keep: tab, line break, non-breaking space and hyphens.
    void sonderzeichenRundreise() {
        QTextDocument original;
        Einrichten(original);
        QTextCursor cursor(&original);
        cursor.insertText(QStringLiteral("a\tb") + QChar(QChar::LineSeparator) +
                          QStringLiteral("c\u00A0d\u00ADe\u2011f"));
        RundreisePruefen(original);
        QTextDocument gelesen;
        QVERIFY(RtfLesen(RtfSchreiben(original), gelesen));
        QCOMPARE(gelesen.toRawText(), original.toRawText());
    }

    void leereZeileBehaeltSchriftgroesse() {
        QTextDocument original;
        Einrichten(original);
        QTextCursor cursor(&original);
        cursor.insertText(QStringLiteral("a"));
        QTextCharFormat gross;
        gross.setFontPointSize(30);
        // The middle paragraph is empty and carries only a 30-point block character format;
        // nothing but that format records its size.
        cursor.insertBlock(QTextBlockFormat(), gross);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QStringLiteral("b"));
        QTextDocument gelesen;
        QVERIFY(RtfLesen(RtfSchreiben(original), gelesen));
        QCOMPARE(gelesen.blockCount(), 3);
        QCOMPARE(gelesen.findBlockByNumber(1).charFormat().fontPointSize(), 30.0);
    }

    void kopf() {
        QTextDocument dokument;
        Einrichten(dokument);
        dokument.setHtml(QStringLiteral("<p>x ä 日</p>"));
        const QByteArray rtf = RtfSchreiben(dokument);
        QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"), rtf.constData());
        QVERIFY(rtf.contains("\\uc1"));
        QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Serif;}}"));
        // No colour is used, so the table holds only the empty automatic entry.
        QVERIFY(rtf.contains("{\\colortbl;}"));
        QVERIFY(rtf.endsWith("}\r\n"));
        // Every byte must be below 0x80; all other characters have to be escaped.
        for (const char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "RTF is 7-bit text");
        QVERIFY(IstRtf(rtf));
    }

    void tabellenNurMitBenutztem() {
        QTextDocument dokument;
        Einrichten(dokument);
        dokument.setHtml(QStringLiteral(
            "<p>a <span style=\"font-family:Georgia; color:#ff0000\">b</span> "
            "<span style=\"color:#0000ff\">c</span> <span style=\"font-family:Georgia; "
            "color:#ff0000\">d</span> <span style=\"font-family:'Liberation Serif'\">e</span>"
            "</p>"));
        const QByteArray rtf = RtfSchreiben(dokument);
        // Fonts enter in order of first use with the default font at f0; a run naming the default
        // font adds no entry and Georgia, used twice, appears once. Colours follow the same rule
        // after the empty automatic entry.
        QVERIFY2(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Serif;}"
                              "{\\f1\\fnil\\fcharset0 Georgia;}}"),
                 rtf.constData());
        QVERIFY2(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"),
                 rtf.constData());
    }

    void zeichenKodierung_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        // Characters in windows-1252 go out as \'xx with their 1252 byte, so € is \'80 and „ is
        // \'84.
        QTest::newRow("ä") << QStringLiteral("ä") << QByteArray("\\'e4");
        QTest::newRow("Euro") << QStringLiteral("€") << QByteArray("\\'80");
        QTest::newRow("Anfuehrung") << QStringLiteral("„") << QByteArray("\\'84");
        QTest::newRow("CJK") << QStringLiteral("日") << QByteArray("\\u26085?");
        // N is signed 16 bit: U+FF01 = 65281, minus 65536 gives -255.
        QTest::newRow("ueber 32767") << QStringLiteral("\uFF01") << QByteArray("\\u-255?");
        QTest::newRow("Ersatzpaar") << QStringLiteral("😀") << QByteArray("\\u-10179?\\u-8704?");
        QTest::newRow("Klammern") << QStringLiteral("{}") << QByteArray("\\{\\}");
        QTest::newRow("Backslash") << QStringLiteral("\\") << QByteArray("\\\\");
        // "\tab" keeps its delimiter space so the "1" is not read as its parameter.
        QTest::newRow("Tab") << QStringLiteral("\t1") << QByteArray("\\tab 1");
        QTest::newRow("geschuetztes Leerzeichen") << QStringLiteral("\u00A0") << QByteArray("\\~");
        // ";" needs no escape in body text.
        QTest::newRow("Semikolon") << QStringLiteral(";") << QByteArray(";");
    }
    void zeichenKodierung() {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QTextDocument dokument;
        QTextCursor(&dokument).insertText(QStringLiteral("x") + text);
        const QByteArray geschrieben = RtfSchreiben(dokument);
        // The leading "x" puts the escape between the delimiter space of the preceding control
        // word and the \par ending the paragraph.
        QVERIFY2(geschrieben.contains(" x" + rtf + "\\par"), geschrieben.constData());
    }

    void schriftnameMitSonderzeichen() {
        QTextDocument dokument;
        QTextCharFormat format;
        // The name comes back without its ";", which ends a font table entry, while braces, spaces
        // and non-ASCII characters survive.
        format.setFontFamilies({QStringLiteral("Schrift; {ä} 明朝")});
        QTextCursor(&dokument).insertText(QStringLiteral("x"), format);
        QTextDocument gelesen;
        QVERIFY(RtfLesen(RtfSchreiben(dokument), gelesen));
        QCOMPARE(gelesen.find(QStringLiteral("x"))
                     .charFormat()
                     .property(QTextFormat::FontFamilies)
                     .toStringList()
                     .value(0),
                 QStringLiteral("Schrift {ä} 明朝"));
    }

    void auswahl_data() {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::addColumn<QString>("text");
        // "eins zwei" / "drei"
        QTest::newRow("Teil eines Absatzes") << 2 << 7 << QStringLiteral("ns zw");
        // Positions count "eins zwei" as 0–8, the block break as 9 and "drei" from 10, so 5 to 12
        // spans "zwei", the break and "dr".
        QTest::newRow("ueber den Absatz") << 5 << 12 << QStringLiteral("zwei\ndr");
        // An empty selection must still give readable RTF with empty text.
        QTest::newRow("nichts") << 3 << 3 << QString();
    }
    void auswahl() {
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(QString, text);
        QTextDocument dokument;
        dokument.setDefaultFont(QFont(QStringLiteral("Georgia"), 13));
        dokument.setHtml(QStringLiteral("<p>eins <b>zwei</b></p><p>drei</p>"));
        QTextCursor cursor(&dokument);
        cursor.setPosition(von);
        cursor.setPosition(bis, QTextCursor::KeepAnchor);
        const QByteArray rtf = RtfSchreiben(cursor);
        // The default font is written even though no character format names it.
        QVERIFY(rtf.contains("Georgia"));
        QTextDocument gelesen;
        QVERIFY(RtfLesen(rtf, gelesen));
        QCOMPARE(gelesen.toPlainText(), text);
        // Bold survives a selection that starts inside the bold run.
        if (!text.isEmpty())
            QCOMPARE(gelesen.find(QStringLiteral("zw")).charFormat().fontWeight(),
                     int(QFont::Bold));
    }

    // Another RTF reader, where one is installed, finds the text we write, Unicode included.
    void fremderLeser() {
        // findExecutable searches PATH; an empty result fails the test.
        const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
        QVERIFY2(!unrtf.isEmpty(), "unrtf fehlt, obwohl scripts/packages.txt es installiert");
        QTextDocument dokument;
        dokument.setHtml(QStringLiteral("<p align=center><b>Grüße</b> aus {Köln}</p>"
                                        "<p>Preis: 5 € \\ <i>heute</i> 日本</p>"));
        QTemporaryDir ordner;
        QFile datei(ordner.filePath(QStringLiteral("brief.rtf")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(RtfSchreiben(dokument));
        datei.close();
        QProcess prozess;
        prozess.setWorkingDirectory(ordner.path());
        // The --html output is parsed by QTextDocument so tags and entities are resolved before
        // comparing.
        prozess.start(unrtf, {QStringLiteral("--html"), datei.fileName()});
        QVERIFY(prozess.waitForFinished(30000));
        QCOMPARE(prozess.exitCode(), 0);
        QTextDocument html;
        html.setHtml(QString::fromUtf8(prozess.readAllStandardOutput()));
        // Its line breaks are its own; the words and characters must be ours.
        const QString ausgabe = html.toPlainText().simplified();
        QVERIFY2(ausgabe.contains(QStringLiteral("Grüße aus {Köln}")), qPrintable(ausgabe));
        QVERIFY2(ausgabe.contains(QStringLiteral("Preis: 5 € \\ heute 日本")), qPrintable(ausgabe));
    }
};

QTEST_MAIN(TestRtfSchreiber)
#include "tst_rtf_schreiber.moc"
