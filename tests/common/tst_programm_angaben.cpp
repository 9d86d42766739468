// The readers behind the version page: a PE version resource built here, programs without one,
// damaged ones, and the ELF facts of real system files.
#include "common/ini_datei.h"
#include "common/programm_angaben.h"
#include "support/pe_bauen.h"

#include <QFile>
#include <QtTest>

using Texte = QList<QPair<QString, QString>>;

class TestProgrammAngaben : public QObject {
    Q_OBJECT
private slots:
    void peVersion() {
        const QByteArray pe = pe_bauen::PeBauen({{"FileVersion", "4.0.1"},
                                                 {"FileDescription", "Rechner für Anna"},
                                                 {"CompanyName", "Orbelane"},
                                                 {"LegalTrademarks", "Keine"}});
        const QMap<QString, QString> werte = PeVersionLesen(pe);
        QCOMPARE(werte.value("FileVersion"), QStringLiteral("4.0.1"));
        QCOMPARE(werte.value("FileDescription"), QStringLiteral("Rechner für Anna"));
        QCOMPARE(werte.value("CompanyName"), QStringLiteral("Orbelane"));
        QCOMPARE(werte.value("LegalTrademarks"), QStringLiteral("Keine"));
        QVERIFY(!werte.contains("Comments"));
    }

    // German first, then US English, else the first table.
    void tabellenWahl_data() {
        QTest::addColumn<QStringList>("tabellen");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("German among others") << QStringList{"040904B0", "040704B0"} << "1.0";
        QTest::newRow("English before French")
            << QStringList{"040C04B0", "040904B0"} << "040904B0:1.0";
        QTest::newRow("only French") << QStringList{"040C04B0"} << "1.0";
        QTest::newRow("French and Italian")
            << QStringList{"040C04B0", "041004B0"} << "040C04B0:1.0";
    }
    void tabellenWahl() {
        QFETCH(QStringList, tabellen);
        QFETCH(QString, erwartet);
        const QByteArray pe = pe_bauen::PeBauen({{"FileVersion", "1.0"}}, true, tabellen);
        QCOMPARE(PeVersionLesen(pe).value("FileVersion"), erwartet);
    }

    // Nothing to read gives nothing, and cutting the file anywhere never reads past the cut
    // (the sanitizers watch) nor invents a value.
    void ohneVersionUndAbgeschnitten() {
        QVERIFY(PeVersionLesen(pe_bauen::PeBauen({}, false)).isEmpty());
        QVERIFY(PeVersionLesen(QByteArray("MZ")).isEmpty());
        QVERIFY(PeVersionLesen(QByteArray(0x40, 'M')).isEmpty());
        const QByteArray pe = pe_bauen::PeBauen({{"FileVersion", "4.0.1"}});
        for (qsizetype laenge = 0; laenge < pe.size(); ++laenge) {
            const QMap<QString, QString> werte = PeVersionLesen(pe.left(laenge));
            QVERIFY(werte.value("FileVersion").isEmpty() ||
                    QStringLiteral("4.0.1").startsWith(werte.value("FileVersion")));
        }
    }

    // Lengths that point past their block: the value is cut at the block, never read beyond.
    void laengenZuGross() {
        QByteArray pe = pe_bauen::PeBauen({{"FileVersion", "4.0.1"}});
        const qsizetype schluessel =
            pe.indexOf(QByteArray("F\0i\0l\0e\0V\0e\0r\0s\0i\0o\0n\0", 22));
        QVERIFY(schluessel > 6);
        qToLittleEndian(quint16(0x7fff), pe.data() + schluessel - 4); // value length
        QCOMPARE(PeVersionLesen(pe).value("FileVersion"), QStringLiteral("4.0.1"));
        qToLittleEndian(quint16(0xffff), pe.data() + schluessel - 6); // block length
        QVERIFY(PeVersionLesen(pe).value("FileVersion").isEmpty());
    }

    void elf_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("soname");
        QTest::newRow("ls") << "/bin/ls"
                            << "ELF 64-Bit-Programm, x86-64"
                            << "";
        QTest::newRow("libz") << "/usr/lib/x86_64-linux-gnu/libz.so.1.2.13"
                              << "ELF 64-Bit-Bibliothek, x86-64"
                              << "libz.so.1";
    }
    void elf() {
        QFETCH(QString, pfad);
        QFETCH(QString, art);
        QFETCH(QString, soname);
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            QSKIP("system file not present");
        const QByteArray daten = datei.readAll();
        const ElfAngaben angaben = ElfLesen(daten);
        QVERIFY(angaben.gueltig);
        QCOMPARE(angaben.art, art);
        QCOMPARE(angaben.soname, soname);
        // Cut short: the header alone still names the kind, never a read past the end.
        QCOMPARE(ElfLesen(daten.left(0x40)).art,
                 ElfLesen(daten).art.replace("Bibliothek", "Programm"));
    }

    // A library built by gcc with a name of its own: its SONAME and gcc's comment line.
    void elfKommentar() {
        QFile datei(qEnvironmentVariable("ORB_SOURCE_DIR") +
                    "/fuzz/corpus/programm_angaben/elf_bibliothek");
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const ElfAngaben angaben = ElfLesen(datei.readAll());
        QCOMPARE(angaben.art, QStringLiteral("ELF 64-Bit-Bibliothek, x86-64"));
        QCOMPARE(angaben.soname, QStringLiteral("libklein.so.1"));
        QVERIFY2(angaben.kommentar.startsWith("GCC: ("), qPrintable(angaben.kommentar));
    }

    void versionAusDateiname() {
        QCOMPARE(VersionAusDateiname("libz.so.1.2.13"), QStringLiteral("1.2.13"));
        QCOMPARE(VersionAusDateiname("ls"), QString());
    }

    // Every line has its node, duplicates included; reading stops at a line before any section.
    void ini_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("baum");
        QTest::newRow("sections and entries")
            << QByteArray("[Allgemein]\r\nName=Anna\r\n\r\n  Pfad=c:\\texte\\a  \r\n[Leer]\r\n")
            << QStringList{"Allgemein: Name=Anna|Pfad=c:", "Leer: "};
        QTest::newRow("duplicates three times") << QByteArray("[A]\nx=1\nx=1\nx=1\n[A]\nx=1\n")
                                                << QStringList{"A: x=1|x=1|x=1", "A: x=1"};
        QTest::newRow("line before any section") << QByteArray("x=1\n[A]\ny\n") << QStringList{};
        QTest::newRow("umlauts in windows-1252") << QByteArray("[Gr\xfc\xdf"
                                                               "e]\nK\xe4se\n")
                                                 << QStringList{"Grüße: Käse"};
        QTest::newRow("bracket alone") << QByteArray("[A]\n[\n]\n") << QStringList{"A: [|]"};
    }
    void ini() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, baum);
        QStringList gelesen;
        for (const IniAbschnitt& a : IniZerlegen(inhalt))
            gelesen << a.name + QStringLiteral(": ") + a.eintraege.join(QLatin1Char('|'));
        QCOMPARE(gelesen, baum);
    }
};

QTEST_GUILESS_MAIN(TestProgrammAngaben)
#include "tst_programm_angaben.moc"
