/*
 * Runs one set of members through every archive type and checks listing, pseudo-folders, full and
 * flat extraction, damage reports, paths that leave the target, cancelling, single-member
 * extraction and lsar's JSON parsing of names and sizes. archiv() builds each archive on demand:
 * RAR, LZH and ACE byte by byte from mitglieder(), ZIP with ZipAnlegen, and ARJ by running arj
 * over real files. All archives and targets live under the one folder of umgebung, and
 * neuerOrdner() empties a target first because the tests compare whole directory listings. Tests
 * that need lsar, unar, arj or jlha are guarded by WERKZEUGE_NOETIG, except arjLzhNamen, which
 * fails when a tool is missing.
 */
#include "archiv_fixtures.h"
#include "archives/archiv_entpacken.h"
#include "archives/archiv_leser.h"
#include "archives/archiv_testen.h"
#include "archives/lsar_json.h"
#include "archives/pseudo_ordner.h"
#include "archives/zip_zeile.h"
#include "handgemacht.h"
#include "platform/laufwerke.h"
#include "roh_namen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

// Names as arj and jlha store them here (UTF-8) and as DOS packers wrote them (CP437), with the
// paths the listing shows for them. "/" between folders; an LZH made by hand takes "\".
struct NamenSatz {
    // The bytes written as file names or into a hand-made LZH. Each list is index-parallel to
    // gezeigt, and arjLzhNamen relies on that order for the member at index 1 and for its content
    // "1".
    QList<QByteArray> gespeichert;
    // The paths the listing is expected to show for gespeichert, with "\" between folders.
    QStringList gezeigt;
};

// Five names: two with umlauts, one inside a subfolder, one with CJK characters, and one plain
// ASCII name that needs no decoding.
NamenSatz Utf8Namen() {
    return {{"\xc3\x9c"
             "bung.txt",
             "Gr\xc3\xb6\xc3\x9f"
             "e.txt",
             "\xc3\x96rdner/Ma\xc3\x9f \xe2\x82\xac.txt", "\xe6\x97\xa5\xe6\x9c\xac.txt",
             "plain.txt"},
            {QString::fromUtf8("Übung.txt"), QString::fromUtf8("Größe.txt"),
             QString::fromUtf8("Ördner\\Maß €.txt"), QString::fromUtf8("日本.txt"),
             QStringLiteral("plain.txt")}};
}

// CP437 bytes as DOS packers wrote them. The shown forms are their CP437 reading, and one name
// lies in a subfolder.
NamenSatz DosNamen() {
    return {{"GR\x9aSSE.TXT", "\x8e\x99\x9a\xe1.TXT", "DATEN/\x84RGER.TXT"},
            {QString::fromUtf8("GRÜSSE.TXT"), QString::fromUtf8("ÄÖÜß.TXT"),
             QString::fromUtf8("DATEN\\äRGER.TXT")}};
}

} // namespace

// Every archive type through the same readers, extraction and test: ZIP (libzip), RAR, LZH and
// ACE (written by hand, see handgemacht.h), ARJ (made with arj), UU.
class TestArchivFormate : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    // Passed wherever extraction or testing needs no cancelling.
    KeinFortschritt still;

    QString pfad(const QString& relativ) const { return umgebung.ordner() + u'/' + relativ; }
    // Removes and recreates the folder, so files left by an earlier data row or run cannot change
    // a listing comparison.
    QString neuerOrdner(const QString& relativ) const {
        QDir(pfad(relativ)).removeRecursively();
        QDir().mkpath(pfad(relativ));
        return pfad(relativ);
    }

    // Two folders that differ only in case test the merge into one pseudo-folder (11 + 300 = 311
    // bytes under it). Attribute 0x21 adds read-only to archive, shown as "RA". Only the
    // CP437-named third member can be damaged, and "leer" with 0x10 is a folder entry that the
    // listing does not count.
    static QList<HandMitglied> mitglieder(bool verdorben = false) {
        return {{"Daten\\a.txt", "hallo welt\n"},
                {"DATEN\\b.txt", QByteArray(300, 'b'), 0x21},
                {"GR\x9aSSE.TXT", "gr", 0x20, verdorben},
                {"leer", {}, 0x10}};
    }

    // The archive of a type with the members above (ARJ: the same files packed by arj).
    QString archiv(const QString& typ, bool verdorben = false) {
        // The prefix keeps the good and damaged archives of one type side by side.
        const QString a = pfad((verdorben ? "kaputt." : "gut.") + typ);
        // Every branch starts from no file, so nothing left by an earlier call can mix into the
        // new archive.
        QFile::remove(a);
        if (typ == "rar")
            TestDateiSchreiben(a, RarAnlegen(mitglieder(verdorben)));
        else if (typ == "lzh")
            TestDateiSchreiben(a, LzhAnlegen(mitglieder(verdorben)));
        else if (typ == "ace")
            TestDateiSchreiben(a, AceAnlegen(mitglieder(verdorben)));
        else if (typ == "zip")
            ZipAnlegen(a, {{"Daten/a.txt", "hallo welt\n"},
                           {"DATEN/b.txt", QByteArray(300, 'b'), ZIP_OPSYS_DOS, 0x21},
                           {"GR\x9aSSE.TXT", "gr", ZIP_OPSYS_DOS, 0x20, true},
                           {"leer/", {}, ZIP_OPSYS_DOS, 0x10, false, false, 0, true}});
        else if (typ == "arj") {
            // The ARJ source has no folder entry and names its third file in plain ASCII
            // GRUSSE.TXT. That is why beschaedigt expects a different file list for arj.
            const QString q = neuerOrdner("arjquelle");
            QDir().mkpath(q + "/Daten");
            TestDateiSchreiben(q + "/Daten/a.txt", "hallo welt\n");
            TestDateiSchreiben(q + "/Daten/b.txt", QByteArray(300, 'b'));
            TestDateiSchreiben(q + "/GRUSSE.TXT", "gr");
            Werkzeug("arj", {"a", a, "Daten/a.txt", "Daten/b.txt", "GRUSSE.TXT"}, nullptr, q);
        }
        // ZIP and ARJ are damaged by patching the bytes of "hallo welt". For them the damaged
        // member is Daten/a.txt rather than the third one.
        if (verdorben && (typ == "zip" || typ == "arj"))
            DateiFlicken(a, "hallo welt", "HALLO welt");
        return a;
    }

private slots:
    void initTestCase() { LaufwerkeNeuLesen(); }
    // arjLzhNamen leaves files whose names are not UTF-8, which Qt cannot remove, so the folder is
    // emptied by raw name bytes.
    void cleanupTestCase() { RohInhaltEntfernen(QFile::encodeName(umgebung.ordner())); }

    void leser_data() {
        QTest::addColumn<QString>("typ");
        for (const char* t : {"zip", "rar", "lzh", "ace"})
            QTest::newRow(t) << t;
    }
    void leser() {
        QFETCH(QString, typ);
        // ZIP and ACE are listed here without lsar. The other types need it.
        if (typ != "zip" && typ != "ace")
            WERKZEUGE_NOETIG("lsar");
        ArchivTabelle t;
        QString meldung;
        QCOMPARE(ArchivLesen(archiv(typ), t, false, nullptr, &meldung), 0);
        QCOMPARE(t.size(), 3); // the folder entry is none
        QCOMPARE(t[0].path, QStringLiteral("Daten\\a.txt"));
        QCOMPARE(t[1].path, QStringLiteral("DATEN\\b.txt"));
        QCOMPARE(t[2].path, QString::fromUtf8("GRÜSSE.TXT"));
        QCOMPARE(t[1].size, 300);
        QCOMPARE(t[1].attributes, QStringLiteral("RA"));
        QCOMPARE(t[0].attributes, typ == "zip" ? QStringLiteral("A") : QStringLiteral("A"));
        // ZIP shows the date in ISO form, the others in German form. Both come from HandDosZeit's
        // 1999-03-07 14:05:32, cut to minutes.
        QCOMPARE(t[0].when, typ == "zip" ? QStringLiteral("1999-03-07 14:05")
                                         : QStringLiteral("07.03.1999 14:05"));
        // One pseudo-folder for both spellings, named by the first member found under it.
        const QList<InnererEintrag> oben = InnererOrdnerInhalt(t, {});
        // Top level holds the merged Daten pseudo-folder and GRÜSSE.TXT. The empty folder entry
        // adds nothing.
        QCOMPARE(oben.size(), 2);
        QCOMPARE(oben[0].name, QStringLiteral("Daten"));
        QVERIFY(oben[0].ordner);
        // The first member found, "Daten\a.txt" at index 0, names the folder and gives its
        // spelling.
        QCOMPARE(oben[0].index, 0);
        // The lookup matches "daten" regardless of case, so both members appear.
        QCOMPARE(InnererOrdnerInhalt(t, "daten").size(), 2);
        const PseudoOrdnerZaehlung z = PseudoOrdnerZaehlen(t, "DATEN");
        QCOMPARE(z.dateien, 2);
        // 11 bytes of "hallo welt\n" plus 300 bytes of 'b'.
        QCOMPARE(z.bytes, 311);
        QCOMPARE(z.ordner, 0);
        // The quick view's form: packed size, ratio, sorted by folder and name.
        if (typ != "zip") {
            // The sorted form puts the top-level file first. Then "DATEN" sorts before "Daten"
            // ('A' is 0x41, 'a' is 0x61), so index 1 is b.txt, whose stored packed size equals its
            // 300 bytes.
            QCOMPARE(ArchivLesen(archiv(typ), t, true), 0);
            QCOMPARE(t[0].path, QString::fromUtf8("GRÜSSE.TXT"));
            QCOMPARE(t[0].ratio, QStringLiteral("0 %"));
            QCOMPARE(t[1].packedSize, 300);
        }
        QStringList namen;
        QList<qint64> groessen;
        // Each name comes back as "path|time|attributes", with the sizes in a parallel list.
        QCOMPARE(ArchivDurchsuchen(archiv(typ), namen, groessen), 0);
        const QString when = typ == "zip" ? "1999-03-07 14:05" : "07.03.1999 14:05";
        QCOMPARE(namen[1], "DATEN\\b.txt|" + when + "|RA");
        QCOMPARE(groessen[1], 300);
    }

    void arjLeser() {
        WERKZEUGE_NOETIG("arj", "lsar");
        ArchivTabelle t;
        // arj was given "/" paths, yet the listing shows "\". The three files carry no folder
        // entry.
        QCOMPARE(ArchivLesen(archiv("arj"), t), 0);
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0].path, QStringLiteral("Daten\\a.txt"));
        QCOMPARE(t[1].size, 300);
    }

    void entpacken_data() {
        QTest::addColumn<QString>("typ");
        for (const char* t : {"zip", "rar", "lzh", "ace", "arj"})
            QTest::newRow(t) << t;
    }
    void entpacken() {
        QFETCH(QString, typ);
        // ZIP is extracted without unar. ARJ also needs arj to build its archive.
        if (typ != "zip")
            WERKZEUGE_NOETIG("unar");
        if (typ == "arj")
            WERKZEUGE_NOETIG("arj");
        const QString ziel = neuerOrdner("ziel_" + typ);
        EntpackAuftrag a;
        a.archiv = archiv(typ);
        a.ziel = ziel;
        // "*.*" selects every member.
        a.maske = "*.*";
        EntpackErgebnis e = ArchivEntpacken(a, still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join('\n')));
        QCOMPARE(TestDateiLesen(ziel + "/Daten/a.txt"), QByteArray("hallo welt\n"));
        QCOMPARE(TestDateiLesen(ziel + "/Daten/b.txt"), QByteArray(300, 'b'));
        // Both spellings of the folder land in one Daten folder on disk.
        QVERIFY(QDir(ziel).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains("Daten"));
        // The ARJ source files are written fresh without read-only or the fixed time, so only the
        // other types are checked for them.
        if (typ != "arj") {
            // Attribute 0x21 carries the read-only bit, so the owner may not write b.txt.
            QVERIFY(!(QFileInfo(ziel + "/Daten/b.txt").permissions() & QFileDevice::WriteOwner));
            // DOS time keeps seconds in two-second units: 32 is stored as 16 and restored as 32.
            QCOMPARE(QFileInfo(ziel + "/Daten/a.txt").lastModified().toSecsSinceEpoch(),
                     qint64(FixZeit(1999, 3, 7, 14, 5, 32)));
        }
        // Flat, one pseudo-folder picked as the pane picks it.
        const QString flach = neuerOrdner("flach_" + typ);
        a.ziel = flach;
        a.maske.clear();
        // The leading ":" picks a pseudo-folder by name. Lower-case "daten" covers both spellings,
        // as in the listing test above.
        a.items = {":daten"};
        a.struktur = EntpackStruktur::Flach;
        e = ArchivEntpacken(a, still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join('\n')));
        QStringList inhalt = QDir(flach).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        inhalt.sort();
        // ZIP always restores the folders of a picked pseudo-folder.
        const QStringList erwartet =
            typ == "zip" ? QStringList{"Daten"} : QStringList{QStringLiteral("a.txt"), "b.txt"};
        QCOMPARE(inhalt, erwartet);
    }

    void beschaedigt_data() { entpacken_data(); }
    void beschaedigt() {
        QFETCH(QString, typ);
        if (typ != "zip")
            WERKZEUGE_NOETIG("unar");
        if (typ == "arj")
            WERKZEUGE_NOETIG("arj");
        // The damaged form of the same archive. The damaged member differs by type, see archiv().
        const QString kaputt = archiv(typ, true);
        // The test reports the damage and names the member.
        const TestErgebnis t = ArchivTesten(kaputt, still);
        QVERIFY(!t.gut);
        QVERIFY(!TestMeldungFuer(kaputt, t).text.isEmpty());
        // Only the non-ACE types are held to exactly one damaged member.
        if (typ != "ace") {
            QCOMPARE(t.beschaedigt.size(), 1);
        }
        // Extraction writes the good members and nothing for the damaged one.
        const QString ziel = neuerOrdner("kaputt_" + typ);
        EntpackAuftrag a;
        a.archiv = kaputt;
        a.ziel = ziel;
        a.maske = "*.*";
        a.struktur = EntpackStruktur::Flach;
        const EntpackErgebnis e = ArchivEntpacken(a, still);
        // The format error is reported even though the good members are written.
        QCOMPARE(e.code, int(ZipFormatFehler));
        // Hidden files are listed as well, so a leftover partial file would make the comparison
        // fail.
        QStringList inhalt = QDir(ziel).entryList(QDir::Files | QDir::Hidden);
        inhalt.sort();
        QStringList erwartet{"a.txt", "b.txt"}; // the third member is the damaged one
        if (typ == "zip")
            erwartet = QStringList{QString::fromUtf8("GRÜSSE.TXT"), "b.txt"};
        else if (typ == "arj")
            erwartet = QStringList{"GRUSSE.TXT", "b.txt"};
        erwartet.sort();
        QCOMPARE(inhalt, erwartet);
        // A good archive tests good.
        const TestErgebnis gut = ArchivTesten(archiv(typ), still);
        QVERIFY2(gut.gut, qPrintable(gut.meldungen.join('\n')));
        QVERIFY(TestMeldungFuer(archiv(typ), gut).text.isEmpty());
    }

    void pfadAusDemZiel_data() {
        QTest::addColumn<QString>("typ");
        for (const char* t : {"rar", "lzh", "ace"})
            QTest::newRow(t) << t;
    }
    void pfadAusDemZiel() {
        QFETCH(QString, typ);
        WERKZEUGE_NOETIG("unar");
        // One name climbs with "..", one starts at the root, one carries a drive letter, and one
        // climbs out through a folder step. Only gut.txt stays inside the target.
        const QList<HandMitglied> boese{{"..\\..\\x.txt", "boese"},
                                        {"\\etc\\y.txt", "boese"},
                                        {"c:\\z.txt", "boese"},
                                        {"a\\..\\..\\w.txt", "boese"},
                                        {"gut.txt", "gut"}};
        const QString a = pfad("boese." + typ);
        TestDateiSchreiben(a, typ == "rar"   ? RarAnlegen(boese)
                              : typ == "lzh" ? LzhAnlegen(boese)
                                             : AceAnlegen(boese));
        // The target lies two levels deep, so "..\..\x.txt" would land in boese and
        // "a\..\..\w.txt" in boese/tief. The last two checks look there.
        const QString ziel = neuerOrdner("boese/tief/ziel");
        EntpackAuftrag auftrag;
        auftrag.archiv = a;
        auftrag.ziel = ziel;
        auftrag.maske = "*.*";
        const EntpackErgebnis e = ArchivEntpacken(auftrag, still);
        // Refused members make the result a warning, not a failure, and each gives one of the four
        // messages.
        QCOMPARE(e.code, int(ZipWarnung));
        QCOMPARE(e.entpackt, QStringList{"gut.txt"});
        QCOMPARE(e.meldungen.size(), 4);
        QVERIFY(e.meldungen.join('\n').contains("x.txt"));
        QCOMPARE(QDir(ziel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"gut.txt"});
        QVERIFY(QDir(pfad("boese")).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(pfad("boese/tief")).entryList(QDir::Files).isEmpty());
    }

    void abbruch() {
        WERKZEUGE_NOETIG("unar");
        const QString a = pfad("gross.rar");
        // The 8 MiB first member gives the progress callback something to interrupt.
        TestDateiSchreiben(a,
                           RarAnlegen({{"eins.bin", QByteArray(8 << 20, 'e')}, {"zwei.bin", "z"}}));
        const QString ziel = neuerOrdner("ziel_abbruch");
        TestFortschritt f;
        // Cancels once the reported count reaches 2.
        f.abbrechenBei = [](qint64 n) { return n >= 2; };
        EntpackAuftrag auftrag;
        auftrag.archiv = a;
        auftrag.ziel = ziel;
        auftrag.maske = "*.*";
        const EntpackErgebnis e = ArchivEntpacken(auftrag, f);
        QCOMPARE(e.code, int(ZipAbgebrochen));
        // A cancelled run may leave nothing behind, not even a partial eins.bin.
        QVERIFY(QDir(ziel).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void einzelnUndTemporaer_data() { entpacken_data(); }
    void einzelnUndTemporaer() {
        QFETCH(QString, typ);
        if (typ != "zip")
            WERKZEUGE_NOETIG("unar");
        if (typ == "arj")
            WERKZEUGE_NOETIG("arj");
        const QString a = archiv(typ);
        QString datei;
        {
            // The lookup differs from the stored "DATEN\b.txt" in case and by a leading "\", yet
            // must find the member. The file keeps its stored name b.txt.
            const TempMitglied t = MitgliedInTempOrdner(a, "\\daten\\B.TXT");
            QVERIFY2(t.ok(), qPrintable(t.text()));
            datei = t.datei;
            QCOMPARE(QFileInfo(datei).fileName(), QStringLiteral("b.txt"));
            QCOMPARE(TestDateiLesen(datei), QByteArray(300, 'b'));
            // The temporary copy lies outside the test folder.
            QVERIFY(!datei.startsWith(umgebung.ordner()));
        }
        // Once t leaves its scope the temporary file is gone.
        QVERIFY(!QFileInfo::exists(datei));
        const QString ziel = neuerOrdner("einzeln_" + typ);
        const auto r = MitgliedEntpacken(a, "Daten\\a.txt", ziel);
        QVERIFY2(r.ok(), qPrintable(r.text()));
        // For RAR the member comes out with its folder. The others write a.txt straight into the
        // target.
        QCOMPARE(r.wert, typ == "rar" ? ziel + "/Daten/a.txt" : ziel + "/a.txt");
        QVERIFY(!MitgliedEntpacken(a, "fehlt.txt", ziel).ok());
    }

    void aceGepacktOhneEntpacker() {
        // A member recorded as LZ77-packed that unar cannot unpack: reported as unsupported,
        // never as written, and the test does not call the archive good.
        const QString a = pfad("gepackt.ace");
        TestDateiSchreiben(
            a, AceAnlegen({{"gespeichert.txt", "roh"}, {"gepackt.txt", "xyz", 0x20, false, 1}}));
        const QString ziel = neuerOrdner("ziel_ace_gepackt");
        EntpackAuftrag auftrag;
        auftrag.archiv = a;
        auftrag.ziel = ziel;
        auftrag.maske = "*.*";
        const EntpackErgebnis e = ArchivEntpacken(auftrag, still);
        QVERIFY(!e.ok());
        QCOMPARE(e.entpackt, QStringList{"gespeichert.txt"});
        QCOMPARE(QDir(ziel).entryList(QDir::Files | QDir::Hidden), QStringList{"gespeichert.txt"});
        QVERIFY(!ArchivTesten(a, still).gut);
    }

    void uue() {
        const QString a = pfad("bild.uue");
        // A one-line uuencoded body for three bytes, compared as "abc" below. The "`" line and
        // "end" close it.
        TestDateiSchreiben(a, "begin 644 Bild.GIF\r\n#86)C\r\n`\r\nend\r\n");
        ArchivTabelle t;
        QCOMPARE(ArchivLesen(a, t), 0);
        QCOMPARE(t.size(), 1);
        // The listing lower-cases the name and puts "\" before it, while the written file keeps
        // Bild.GIF. The shown size is that of the whole .uue file.
        QCOMPARE(t[0].path, QStringLiteral("\\bild.gif"));
        QCOMPARE(t[0].size, QFileInfo(a).size());
        const QString ziel = neuerOrdner("ziel_uue");
        const auto r = MitgliedEntpacken(a, "\\bild.gif", ziel);
        QVERIFY2(r.ok(), qPrintable(r.text()));
        QCOMPARE(TestDateiLesen(ziel + "/Bild.GIF"), QByteArray("abc"));
        TestDateiSchreiben(pfad("leer.uue"), "\nkein begin\n");
        // Without a begin line there is no member, and the reader returns 1.
        QCOMPARE(ArchivLesen(pfad("leer.uue"), t), 1);
    }

    // What lsar decoded as CP437 from an ARJ or LZH header is read again: as UTF-8 where its
    // bytes are valid UTF-8 with a byte from 0x80 on, else as it is. lsar reads byte 0xE6 as the
    // Greek mu. Other formats keep lsar's name.
    void dosNamenDeuten_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("gelesen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The UTF-8 bytes of "Übung.txt" as lsar shows them after reading them as CP437.
        const QString ue = QString::fromUtf8("├£bung.txt");
        QTest::newRow("ARJ UTF-8") << "ARJ" << ue << QString::fromUtf8("Übung.txt")
                                   << QByteArray("\xc3\x9c"
                                                 "bung.txt");
        QTest::newRow("LZH UTF-8 mit Ordner") << "LZH" << QString::fromUtf8("├ûrdner/Gr├╢├ƒe.txt")
                                              << QString::fromUtf8("Ördner/Größe.txt")
                                              << QByteArray("\xc3\x96rdner/Gr\xc3\xb6\xc3\x9f"
                                                            "e.txt");
        // One Latin-1 byte makes the whole name no UTF-8.
        QTest::newRow("Latin-1 bleibt CP437") << "LZH" << QString::fromUtf8("╓rdner/Gr├╢├ƒe.txt")
                                              << QString::fromUtf8("╓rdner/Gr├╢├ƒe.txt")
                                              << QByteArray("\xd6rdner/Gr\xc3\xb6\xc3\x9f"
                                                            "e.txt");
        // The same name with 0xE6 shown as Greek mu. The next row shows it as the micro sign, and
        // both must map back to the same byte.
        QTest::newRow("0xE6 als Mu")
            << "ARJ" << QString::fromUtf8("μùÑ.txt") << QString::fromUtf8("日.txt")
            << QByteArray("\xe6\x97\xa5.txt");
        QTest::newRow("0xE6 als Mikro")
            << "ARJ" << QString::fromUtf8("µùÑ.txt") << QString::fromUtf8("日.txt")
            << QByteArray("\xe6\x97\xa5.txt");
        QTest::newRow("DOS-Name") << "ARJ" << QString::fromUtf8("GRÜSSE.TXT")
                                  << QString::fromUtf8("GRÜSSE.TXT") << QByteArray("GR\x9aSSE.TXT");
        // A UTF-8 lead byte with nothing after it is not valid UTF-8, so lsar's reading stays.
        QTest::newRow("abgebrochene Folge") << "LZH" << QString::fromUtf8("Gr├")
                                            << QString::fromUtf8("Gr├") << QByteArray("Gr\xc3");
        QTest::newRow("ASCII") << "ARJ"
                               << "a/b.txt"
                               << "a/b.txt" << QByteArray("a/b.txt");
        // Characters CP437 lacks cannot be encoded back, so the name stays and its bytes are its
        // UTF-8.
        QTest::newRow("kein CP437")
            << "ARJ" << QString::fromUtf8("Ωmega€.txt") << QString::fromUtf8("Ωmega€.txt")
            << QString::fromUtf8("Ωmega€.txt").toUtf8();
        // For RAR no name bytes are derived, so the expected bytes are empty.
        QTest::newRow("RAR bleibt") << "RAR" << ue << ue << QByteArray();
    }
    void dosNamenDeuten() {
        QFETCH(QString, format);
        QFETCH(QString, gelesen);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // The smallest lsar record: one entry with a name and a size.
        QJsonObject eintrag{{"XADFileName", gelesen}, {"XADFileSize", 1}};
        const QJsonObject wurzel{{"lsarFormatVersion", 2},
                                 {"lsarFormatName", format},
                                 {"lsarContents", QJsonArray{eintrag}}};
        const LsarListe l = LsarJsonLesen(QJsonDocument(wurzel).toJson());
        QVERIFY(l.ok);
        QCOMPARE(l.eintraege.size(), 1);
        QCOMPARE(l.eintraege[0].name, name);
        QCOMPARE(l.eintraege[0].nameBytes, bytes);
    }

    // ARJ and LZH archives of names in UTF-8 (arj and jlha here) and in CP437 (DOS packers): the
    // listing shows them decoded, and unpacking all, or one member by its shown name (as F5 out
    // of the pane does), writes files of those names in UTF-8, byte for byte.
    void arjLzhNamen_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("dos");
        QTest::newRow("ARJ von arj, UTF-8") << "arj" << false;
        QTest::newRow("ARJ von arj, CP437") << "arj" << true;
        QTest::newRow("LZH Stufe 2 von jlha, UTF-8") << "jlha" << false;
        QTest::newRow("LZH Stufe 0, UTF-8") << "lzh" << false;
        QTest::newRow("LZH Stufe 0, CP437") << "lzh" << true;
    }
    void arjLzhNamen() {
        QFETCH(QString, art);
        QFETCH(bool, dos);
        // These tools are required here, and a missing one fails the row instead of skipping it.
        for (const char* programm : {"lsar", "unar", "arj", "jlha"})
            QVERIFY2(WerkzeugDa(programm), programm);
        const NamenSatz satz = dos ? DosNamen() : Utf8Namen();
        const QString kennung = art + (dos ? "_dos" : "_utf8");
        const QString quelle = neuerOrdner("namen_quelle_" + kennung);
        // Contents "0", "1", ... follow gespeichert's order, so each file shows which member it
        // came from.
        QByteArray daten = "0";
        for (const QByteArray& name : satz.gespeichert) {
            QVERIFY(RohDateiAnlegen(quelle, name, daten));
            daten[0] = char(daten[0] + 1);
        }
        const QString a = pfad("namen_" + kennung + (art == "arj" ? ".arj" : ".lzh"));
        QFile::remove(a);
        if (art == "arj") {
            QByteArray aus;
            // -r packs the whole source folder, subfolder included, with names taken from the
            // disk.
            QCOMPARE(Werkzeug("arj", {"a", "-r", a}, &aus, quelle), 0);
        } else if (art == "jlha") {
            // jlha writes UTF-8 when told; the names are its arguments.
            QProcess p;
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            // The C.UTF-8 locale and the Java property make jlha take its arguments and write its
            // names as UTF-8.
            umgebung.insert("LC_ALL", "C.UTF-8");
            umgebung.insert("JAVA_TOOL_OPTIONS", "-Dlha.encoding=UTF-8");
            p.setProcessEnvironment(umgebung);
            p.setWorkingDirectory(quelle);
            QStringList argumente{"a2", a};
            for (const QByteArray& name : satz.gespeichert)
                argumente.append(QString::fromUtf8(name));
            p.start("jlha", argumente);
            // The timeout leaves room for the JVM to start.
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitCode(), 0);
        } else {
            QList<HandMitglied> hand;
            daten = "0";
            for (QByteArray name : satz.gespeichert) {
                // A hand-made LZH takes "\" between folders.
                hand.append({name.replace('/', '\\'), daten});
                daten[0] = char(daten[0] + 1);
            }
            QVERIFY(TestDateiSchreiben(a, LzhAnlegen(hand)));
        }

        ArchivTabelle t;
        QCOMPARE(ArchivLesen(a, t), 0);
        QStringList gezeigt;
        for (const ArchiveEntry& e : t)
            gezeigt.append(e.path);
        gezeigt.sort();
        QStringList erwartet = satz.gezeigt;
        erwartet.sort();
        QCOMPARE(gezeigt, erwartet);

        QList<QByteArray> dateien;
        for (const QString& g : satz.gezeigt)
            dateien.append(QString(g).replace(u'\\', u'/').toUtf8());
        std::sort(dateien.begin(), dateien.end());
        const QString ziel = neuerOrdner("namen_ziel_" + kennung);
        EntpackAuftrag auftrag;
        auftrag.archiv = a;
        auftrag.ziel = ziel;
        auftrag.maske = "*.*";
        const EntpackErgebnis e = ArchivEntpacken(auftrag, still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join('\n')));
        QCOMPARE(RoheDateiNamen(ziel), dateien);

        // The second member alone, named as the pane names it.
        const QString einzeln = neuerOrdner("namen_einzeln_" + kennung);
        auftrag.ziel = einzeln;
        auftrag.maske.clear();
        // The member is picked by its shown name, as the pane passes it.
        auftrag.items = {satz.gezeigt[1]};
        auftrag.struktur = EntpackStruktur::Flach;
        const EntpackErgebnis eins = ArchivEntpacken(auftrag, still);
        QVERIFY2(eins.ok(), qPrintable(eins.meldungen.join('\n')));
        QCOMPARE(RoheDateiNamen(einzeln), QList<QByteArray>{satz.gezeigt[1].toUtf8()});
        QCOMPARE(TestDateiLesen(einzeln + u'/' + satz.gezeigt[1]), QByteArray("1"));

        // The test names a damaged member as the listing does.
        if (art == "lzh") {
            QList<HandMitglied> hand;
            // Every member holds "daten", and only the second is damaged after its CRC.
            for (QByteArray name : satz.gespeichert)
                hand.append({name.replace('/', '\\'), "daten"});
            hand[1].verdorben = true;
            const QString kaputt = pfad("namen_kaputt_" + kennung + ".lzh");
            QVERIFY(TestDateiSchreiben(kaputt, LzhAnlegen(hand)));
            const TestErgebnis test = ArchivTesten(kaputt, still);
            // The damaged member must be named as the listing shows it, not by its stored bytes.
            QCOMPARE(test.beschaedigt, QStringList{satz.gezeigt[1]});
        }
    }

    // Sizes in lsar's listing are what the archive's header claims: exact above 2^53, and a member
    // whose size is no whole count of bytes is damaged rather than a size of its own making.
    void lsarGroessen_data() {
        QTest::addColumn<QByteArray>("groesse");
        QTest::addColumn<qint64>("erwartet");
        QTest::addColumn<bool>("beschaedigt");
        QTest::newRow("klein") << QByteArray("11") << qint64(11) << false;
        // 2^53 + 1 has no exact double, so the size must not pass through a double.
        QTest::newRow("über 2^53")
            << QByteArray("9007199254740993") << qint64(9007199254740993) << false;
        QTest::newRow("2^63-1") << QByteArray("9223372036854775807") << qint64(9223372036854775807)
                                << false;
        // 2^63 overflows qint64, and like the following rows it marks the entry damaged.
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << qint64(0) << true;
        QTest::newRow("1e47") << QByteArray("1e47") << qint64(0) << true;
        QTest::newRow("negativ") << QByteArray("-1") << qint64(0) << true;
        QTest::newRow("Bruch") << QByteArray("1.5") << qint64(0) << true;
        QTest::newRow("Text") << QByteArray("\"12\"") << qint64(0) << true;
    }
    void lsarGroessen() {
        QFETCH(QByteArray, groesse);
        QFETCH(qint64, erwartet);
        QFETCH(bool, beschaedigt);
        const LsarListe l = LsarJsonLesen(
            R"({"lsarFormatVersion":2,"lsarContents":[{"XADFileName":"a","XADFileSize":)" +
            groesse + R"(,"XADCompressedSize":7},{"XADFileName":"b","XADFileSize":3}]})");
        QVERIFY(l.ok);
        QCOMPARE(l.eintraege.size(), 2);
        QCOMPARE(l.eintraege[0].groesse, erwartet);
        // A damaged entry also loses its compressed size, which drops to 0.
        QCOMPARE(l.eintraege[0].gepackt, beschaedigt ? 0 : 7);
        QCOMPARE(l.eintraege[0].beschaedigt, beschaedigt);
        // The bad size of the first entry leaves the second untouched.
        QCOMPARE(l.eintraege[1].groesse, 3);
        QVERIFY(!l.eintraege[1].beschaedigt);
    }
};

QTEST_MAIN(TestArchivFormate)
#include "tst_archiv_formate.moc"
