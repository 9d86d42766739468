/*
 * Tests the formatting helpers of a file listing. They cover size texts in KB with locale
 * grouping, date texts and fixed-width sort fields taken from UTC, and attribute letters. They
 * also cover word capitals in names and paths, and the binary sort of listing keys. Most tests are
 * data-driven: each *_data slot fills a table, and the matching slot runs once per row.
 * initTestCase sets a German default locale first, so every expected text with '.' grouping
 * depends on that call. ListeSortieren is checked against fixed rows and against shellSortiert on
 * random keys.
 */
#include "common/textformate.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtTest>

#include <limits>

namespace {

// The shell sort of the listing code, gaps halving from half the count down to 1, as the referee
// for ListeSortieren's order.
QStringList shellSortiert(QStringList liste) {
    const qsizetype n = liste.size();
    // Each pass is an insertion sort over elements abstand apart; for 10 keys the gaps are 5, 2
    // and 1, and the final gap of 1 finishes a full sort. Equal keys are identical strings, so
    // their order cannot show.
    for (qsizetype abstand = n / 2; abstand > 0; abstand /= 2)
        for (qsizetype i = abstand; i < n; ++i)
            for (qsizetype j = i - abstand; j >= 0 && BinaerKleiner(liste[j + abstand], liste[j]);
                 j -= abstand)
                liste.swapItemsAt(j, j + abstand);
    return liste;
}

// Builds a UTC time; seconds default to 0 so rows can leave them out.
QDateTime utc(int j, int m, int t, int h, int min, int s = 0) {
    return QDateTime(QDate(j, m, t), QTime(h, min, s), Qt::UTC);
}

} // namespace

class TestTextformate : public QObject {
    Q_OBJECT
private slots:
    // German as default makes KbText without a locale group with '.', as the kbText rows expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // The rows expect bytes divided by 1024, rounded half to even, and never shown below 1.
    void kbText_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file reads 1") << qint64(0) << "1 KB";
        QTest::newRow("1 byte") << qint64(1) << "1 KB";
        // 512 bytes is 0.5 KB, which rounds to the even 0, yet the text shows 1.
        QTest::newRow("half of 0 rounds to 0, shown 1") << qint64(512) << "1 KB";
        QTest::newRow("just over a half") << qint64(513) << "1 KB";
        QTest::newRow("1024") << qint64(1024) << "1 KB";
        // 1536 is exactly 1.5 KB and 2560 exactly 2.5 KB; both round to the even 2, while 3584
        // (3.5 KB) goes to 4.
        QTest::newRow("1.5 to even 2") << qint64(1536) << "2 KB";
        QTest::newRow("2.5 to even 2") << qint64(2560) << "2 KB";
        QTest::newRow("3.5 to even 4") << qint64(3584) << "4 KB";
        // 2559 bytes is just under 2.5 KB and 2561 just over, so only the remainder against 512
        // decides.
        QTest::newRow("below a half rounds down") << qint64(2 * 1024 + 511) << "2 KB";
        QTest::newRow("above a half rounds up") << qint64(2 * 1024 + 513) << "3 KB";
        QTest::newRow("700 bytes") << qint64(700) << "1 KB";
        QTest::newRow("grouping 1.234") << qint64(1234 * 1024) << "1.234 KB";
        QTest::newRow("999 ungrouped") << qint64(999 * 1024) << "999 KB";
        QTest::newRow("1000 MB") << qint64(1024) * 1024 * 1000 << "1.024.000 KB";
        // 2^31 bytes overflow a signed 32-bit int; 2147483648 / 1024 = 2097152 KB.
        QTest::newRow("2 GB, past 32 bits signed") << (qint64(1) << 31) << "2.097.152 KB";
        QTest::newRow("4 GB") << (qint64(1) << 32) << "4.194.304 KB";
        // 9223372036854775807 / 1024 is just under 9007199254740992, so rounding lands on that
        // value exactly.
        QTest::newRow("largest 64-bit size")
            << std::numeric_limits<qint64>::max() << "9.007.199.254.740.992 KB";
        // A negative size is shown like 0 bytes.
        QTest::newRow("negative counts as 0") << qint64(-5000) << "1 KB";
    }
    void kbText() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(KbText(bytes), text);
    }

    void kbTextFolgtDemGebietsschema() {
        // A locale passed in overrides the German default: US English groups with ','.
        QCOMPARE(KbText(1234 * 1024, QLocale(QLocale::English, QLocale::UnitedStates)),
                 QStringLiteral("1,234 KB"));
        // The C locale leaves grouping out by default; the size text groups anyway.
        QCOMPARE(KbText(1234 * 1024, QLocale::c()), QStringLiteral("1,234 KB"));
    }

    // The size text is written without QLocale where a locale groups plain digits by three; every
    // other locale (other digits, groups of two) still gets the locale's own text, and a change
    // of locale between two calls is seen.
    void kbTextSchnellGleichLangsam() {
        const QList<QLocale> gebiete{QLocale(QLocale::German, QLocale::Germany),
                                     QLocale(QLocale::English, QLocale::UnitedStates),
                                     QLocale(QLocale::French, QLocale::France),
                                     QLocale(QLocale::Hindi, QLocale::India),
                                     QLocale(QLocale::Arabic, QLocale::Egypt),
                                     QLocale::c()};
        for (const QLocale& l : gebiete)
            for (const qint64 kb :
                 {Q_INT64_C(1), Q_INT64_C(999), Q_INT64_C(1000), Q_INT64_C(123456),
                  Q_INT64_C(1234567), Q_INT64_C(9007199254740)}) {
                // The expected text clears OmitGroupSeparator, which the C locale sets by default,
                // so every locale is compared with grouping on.
                QLocale gruppiert = l;
                gruppiert.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
                // kb * 1024 is an exact multiple, so no rounding enters and only the number text
                // is compared.
                QCOMPARE(KbText(kb * 1024, l), gruppiert.toString(kb) + QStringLiteral(" KB"));
            }
    }

    // Each time gives a day-first display text and a year-first sort field; both take the UTC
    // fields, cut to minutes, and are empty for an invalid time.
    void datum_data() {
        QTest::addColumn<QDateTime>("zeit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sortierFeld");
        QTest::newRow("example") << utc(1999, 3, 7, 14, 5) << "07.03.1999 14:05"
                                 << "1999.03.07 14:05";
        QTest::newRow("seconds are cut, not rounded")
            << utc(1999, 3, 7, 14, 5, 59) << "07.03.1999 14:05"
            << "1999.03.07 14:05";
        QTest::newRow("leap day") << utc(2000, 2, 29, 23, 59) << "29.02.2000 23:59"
                                  << "2000.02.29 23:59";
        QTest::newRow("leap day 2024") << utc(2024, 2, 29, 0, 0) << "29.02.2024 00:00"
                                       << "2024.02.29 00:00";
        QTest::newRow("epoch") << QDateTime::fromSecsSinceEpoch(0, Qt::UTC) << "01.01.1970 00:00"
                               << "1970.01.01 00:00";
        // 16:05 at +7200 seconds (UTC+2) is 14:05 UTC.
        QTest::newRow("a time in another zone shows its UTC fields")
            << QDateTime(QDate(1999, 3, 7), QTime(16, 5), Qt::OffsetFromUTC, 7200)
            << "07.03.1999 14:05"
            << "1999.03.07 14:05";
        // 00:30 on 1 January at UTC+1 is 23:30 UTC on the day before, so the year changes too.
        QTest::newRow("UTC crossing the new year")
            << QDateTime(QDate(2000, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 3600)
            << "31.12.1999 23:30"
            << "1999.12.31 23:30";
        // The year is not clipped to four digits, in either text.
        QTest::newRow("five-digit year keeps all digits")
            << utc(10000, 1, 2, 3, 4) << "02.01.10000 03:04"
            << "10000.01.02 03:04";
        QTest::newRow("invalid") << QDateTime() << ""
                                 << "";
    }
    void datum() {
        QFETCH(QDateTime, zeit);
        QFETCH(QString, text);
        QFETCH(QString, sortierFeld);
        QCOMPARE(DatumText(zeit), text);
        QCOMPARE(DatumSortierFeld(zeit), sortierFeld);
    }

    // The field is 20 characters, right-aligned with spaces: 19 spaces before 0, 16 before the
    // four digits of 1536, and one before the 19 digits of the largest qint64.
    void groessenSortierFeld_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("feld");
        QTest::newRow("0") << qint64(0) << QString(19, u' ') + u'0';
        QTest::newRow("1536") << qint64(1536) << QString(16, u' ') + "1536";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                                 << QStringLiteral(" 9223372036854775807");
    }
    void groessenSortierFeld() {
        QFETCH(qint64, bytes);
        QFETCH(QString, feld);
        QCOMPARE(GroessenSortierFeld(bytes), feld);
    }

    // A space sorts below every digit, so padded fields order by size under ListeSortieren. The
    // |name suffix checks that text after the field cannot disturb that, and 4294967296 and
    // 5000000000 go past 32 bits.
    void groessenSortierFeldSortiertNachGroesse() {
        QList<qint64> groessen{1000, 999, 0, 5'000'000'000, 10, 1, 4'294'967'296};
        QStringList felder;
        for (qint64 g : groessen)
            felder << GroessenSortierFeld(g) + QStringLiteral("|name");
        ListeSortieren(felder);
        std::sort(groessen.begin(), groessen.end());
        for (qsizetype i = 0; i < groessen.size(); ++i)
            QCOMPARE(felder.at(i), GroessenSortierFeld(groessen.at(i)) + QStringLiteral("|name"));
    }

    // Bits 1, 2, 4 and 32 give R, H, S and A. The list text orders them A S H R, left-aligned in
    // four places; the archive text orders them R H S A, unpadded.
    void attribute_data() {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("archiv");
        QTest::newRow("none") << 0u << "    "
                              << "";
        QTest::newRow("R") << 1u << "R   "
                           << "R";
        QTest::newRow("H") << 2u << "H   "
                           << "H";
        QTest::newRow("S") << 4u << "S   "
                           << "S";
        QTest::newRow("A") << 32u << "A   "
                           << "A";
        // 33 = 32 + 1: archive and read-only.
        QTest::newRow("archived read-only") << 33u << "AR  "
                                            << "RA";
        QTest::newRow("hidden system") << 6u << "SH  "
                                       << "HS";
        QTest::newRow("all four") << 39u << "ASHR"
                                  << "RHSA";
        // Bits 8, 16, 64 and 128 alone give blanks only.
        QTest::newRow("folder and other bits carry no letter") << (16u | 8u | 64u | 128u) << "    "
                                                               << "";
        QTest::newRow("folder with archive") << 48u << "A   "
                                             << "A";
    }
    void attribute() {
        QFETCH(quint32, bits);
        QFETCH(QString, liste);
        QFETCH(QString, archiv);
        QCOMPARE(AttributText(bits), liste);
        QCOMPARE(ArchivAttributText(bits), archiv);
    }

    // The rows expect a number up to 300 to keep its attribute bits, and 301, larger or negative
    // numbers to give none. 300 = 256 + 32 + 8 + 4, of which only 4 (S) and 32 (A) carry letters.
    void archivAttributNummer_data() {
        QTest::addColumn<qint64>("nummer");
        QTest::addColumn<QString>("text");
        QTest::newRow("32") << qint64(32) << "A";
        QTest::newRow("300 still counts") << qint64(300) << "SA";
        QTest::newRow("301 counts as 0") << qint64(301) << "";
        QTest::newRow("large") << qint64(0x81A40000) << "";
        QTest::newRow("negative") << qint64(-1) << "";
    }
    void archivAttributNummer() {
        QFETCH(qint64, nummer);
        QFETCH(QString, text);
        QCOMPARE(ArchivAttributText(ArchivAttributNummer(nummer)), text);
    }

    // Each word gets an upper-case first character and lower-case rest. In these rows, blank, tab,
    // LF, CR, VT, FF and NUL separate words, while punctuation, dots and other controls stay
    // inside a word.
    void wortAnfaengeGross_data() {
        QTest::addColumn<QString>("ein");
        QTest::addColumn<QString>("aus");
        QTest::newRow("example") << "READ ME.TXT"
                                 << "Read Me.txt";
        QTest::newRow("umlauts") << "ÄPFEL UND ÖL.TXT"
                                 << "Äpfel Und Öl.txt";
        QTest::newRow("small umlauts") << "über öfen"
                                       << "Über Öfen";
        // ß has no single-character capital, so it is left as it is, even first in a word as the
        // next row shows.
        QTest::newRow("sharp s stays") << "GROßE STRAßE.DOC"
                                       << "Große Straße.doc";
        QTest::newRow("sharp s first stays") << "ßAND"
                                             << "ßand";
        // A digit starting a word takes the capital, so ND becomes nd.
        QTest::newRow("digits first") << "2ND FILE"
                                      << "2nd File";
        QTest::newRow("tabs and line breaks") << "a\tb\nc\r\nd"
                                              << "A\tB\nC\r\nD";
        QTest::newRow("vertical tab, form feed, NUL separate")
            << QString::fromUtf16(u"a\vb\fc\0d", 7) << QString::fromUtf16(u"A\vB\fC\0D", 7);
        QTest::newRow("other ASCII controls join") << "a\x1b"
                                                      "b"
                                                   << "A\x1b"
                                                      "b";
        QTest::newRow("runs of blanks kept") << "  zwei  LEER "
                                             << "  Zwei  Leer ";
        QTest::newRow("punctuation joins words") << "BRIEF-ENTWURF_ALT(2).DOC"
                                                 << "Brief-entwurf_alt(2).doc";
        QTest::newRow("dot joins words") << "archiv.tar.gz"
                                         << "Archiv.tar.gz";
        QTest::newRow("accents") << "éCOLE ÇA"
                                 << "École Ça";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("already in proper case") << "Read Me.txt"
                                                << "Read Me.txt";
        QTest::newRow("first change at the end") << "Read Me.txT"
                                                 << "Read Me.txt";
        // Deseret letters lie beyond U+FFFF as surrogate pairs; the change must act on the whole
        // code point, not on the two units.
        QTest::newRow("letters beyond 16 bits")
            << QString::fromUcs4(U"\U00010428\U00010400 \U00010428") // Deseret small/capital
            << QString::fromUcs4(U"\U00010400\U00010428 \U00010400");
        // The lone high surrogate passes unchanged and counts as the word's first character, so A
        // and B are lower-cased.
        QTest::newRow("lone surrogate passes")
            << QString(QChar(0xD800)) + "AB" << QString(QChar(0xD800)) + "ab";
    }
    void wortAnfaengeGross() {
        QFETCH(QString, ein);
        QFETCH(QString, aus);
        QCOMPARE(WortAnfaengeGross(ein), aus);
    }

    // Besides the word separators, the backslash starts a new word here, so each path part gets a
    // capital.
    void titelText_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("titel");
        QTest::newRow("example") << "c:\\eigene dateien\\neu"
                                 << "C:\\Eigene Dateien\\Neu";
        QTest::newRow("root") << "c:\\"
                              << "C:\\";
        QTest::newRow("capitals") << "D:\\TEXTE\\READ ME.TXT"
                                  << "D:\\Texte\\Read Me.txt";
        QTest::newRow("umlaut after backslash") << "c:\\programme\\ä-ordner"
                                                << "C:\\Programme\\Ä-ordner";
        QTest::newRow("trailing backslash") << "c:\\a\\"
                                            << "C:\\A\\";
        // Both leading backslashes stay; only server and freigabe change.
        QTest::newRow("network path") << "\\\\server\\freigabe"
                                      << "\\\\Server\\Freigabe";
        // The dot is the first character of .config, so that word gets no capital.
        QTest::newRow("dotted folder") << "c:\\.config\\x"
                                       << "C:\\.config\\X";
    }
    void titelText() {
        QFETCH(QString, pfad);
        QFETCH(QString, titel);
        QCOMPARE(TitelText(pfad), titel);
    }

    // Keys are compared by UTF-16 unit values. | (7C) is above every letter, so Read|x sorts after
    // Readme|y; x (78) is below |, so docx comes before doc; capitals (from 41) precede small
    // letters (from 61); Ä (C4) follows z.
    void listeSortieren_data() {
        QTest::addColumn<QStringList>("ein");
        QTest::addColumn<QStringList>("aus");
        QTest::newRow("prefix sorts after")
            << QStringList{"Read|x", "Readme|y"} << QStringList{"Readme|y", "Read|x"};
        QTest::newRow("docx before doc")
            << QStringList{"doc|a.doc", "docx|b.docx"} << QStringList{"docx|b.docx", "doc|a.doc"};
        QTest::newRow("capitals first")
            << QStringList{"b", "B", "a", "A"} << QStringList{"A", "B", "a", "b"};
        QTest::newRow("umlauts after z")
            << QStringList{"Äpfel", "Zebra", "apfel"} << QStringList{"Zebra", "apfel", "Äpfel"};
        QTest::newRow("duplicates kept")
            << QStringList{"b", "a", "b", "a"} << QStringList{"a", "a", "b", "b"};
        // 😀 is stored as D83D DE00, and D83D is below FFFD, so it sorts first although its code
        // point is higher.
        QTest::newRow("UTF-16 units, not code points")
            << QStringList{QString(QChar(0xFFFD)), QString::fromUcs4(U"\U0001F600")}
            << QStringList{QString::fromUcs4(U"\U0001F600"), QString(QChar(0xFFFD))};
        // An empty key is a prefix of every other and sorts first.
        QTest::newRow("empty text first") << QStringList{"a", ""} << QStringList{"", "a"};
        QTest::newRow("empty list") << QStringList{} << QStringList{};
    }
    void listeSortieren() {
        QFETCH(QStringList, ein);
        QFETCH(QStringList, aus);
        ListeSortieren(ein);
        QCOMPARE(ein, aus);
    }

    // Many keys from a small alphabet, so prefixes, "|" and duplicates are frequent.
    void listeSortierenWieShellSort() {
        // Capitals, small letters, umlauts, |, dot, blank and a digit, with lengths 0 to 6, make
        // empty keys and shared prefixes likely.
        const QString alphabet = QStringLiteral("aAbB|.äÄ 0");
        // A fixed seed gives the same 3000 keys on every run, so a failure can be reproduced.
        QRandomGenerator zufall(4711);
        QStringList liste;
        for (int i = 0; i < 3000; ++i) {
            QString text;
            const int laenge = zufall.bounded(0, 7);
            for (int k = 0; k < laenge; ++k)
                text += alphabet.at(zufall.bounded(alphabet.size()));
            liste << text;
        }
        const QStringList erwartet = shellSortiert(liste);
        ListeSortieren(liste);
        // Both sorts use the same comparison, so equal lists confirm ListeSortieren's order on
        // this sample.
        QCOMPARE(liste, erwartet);
    }
};

QTEST_MAIN(TestTextformate)
#include "tst_textformate.moc"
