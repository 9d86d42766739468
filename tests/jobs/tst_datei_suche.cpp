/*
 * Checks the search walk DateienSuchen: each test fills a SearchCriteria and runs it through
 * suchen(), which appends every hit to a Lauf, uses that Lauf as the Fortschritt for status lines
 * and cancelling, and collects counts in a SuchBericht. Folders are given in DOS form below c:\,
 * which reaches the TestUmgebung folder, so t/Brief.txt is found as c:\t\Brief.txt. The tree under
 * t is built once in initTestCase and shared by the cases; others add their own folders (o, g, u,
 * one per archive type) beside it. The last case checks the parsing helpers.
 */
#include "jobs/datei_suche.h"

#include "archives/archiv_fixtures.h"
#include "archives/handgemacht.h"
#include "platform/fortschritt.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Records what the job reports; cancels after a given number of hits.
struct Lauf : Fortschritt {
    // Every hit, in the order the callback got it.
    QList<SearchHit> treffer;
    // Status lines the job reports; the numeric progress is ignored.
    QStringList zeilen;
    int abbrechenNach = -1;
    void zeile(int, const QString& text) override { zeilen.append(text); }
    void maximum(qint64) override {}
    void wert(qint64) override {}
    // Cancels once the hit count reaches abbrechenNach; a negative value never cancels, and 2 says
    // yes after the second hit.
    bool abgebrochen() override { return abbrechenNach >= 0 && treffer.size() >= abbrechenNach; }

    QStringList pfade() const {
        QStringList p;
        for (const SearchHit& h : treffer)
            p.append(h.pfad);
        return p;
    }
};

} // namespace

// The walk of the search: order, masks, attributes, bounds, content, members, unreadable
// entries, cancel. Every case runs on the same small tree below C:\t.
class TestDateiSuche : public QObject {
    Q_OBJECT
    TestUmgebung welt;

    // The real path of a file below c:\t.
    QString t(const QString& rel = {}) const { return welt.ordner() + QStringLiteral("/t/") + rel; }

    // An empty folder in k means c:\t. A false result from DateienSuchen becomes one pseudo-hit
    // "<kein Ordner>", so tests compare paths only. The report is a fresh one on each call and is
    // copied out only when asked for.
    Lauf suchen(SearchCriteria k, const OrdnerHaken& haken = {}, SuchBericht* bericht = nullptr) {
        if (k.ordner.isEmpty())
            k.ordner = QStringLiteral("c:\\t");
        Lauf lauf;
        SuchBericht b;
        const bool ok = DateienSuchen(
            k, [&](const SearchHit& h) { lauf.treffer.append(h); }, lauf, b, haken);
        if (!ok) {
            SearchHit kein;
            kein.pfad = QStringLiteral("<kein Ordner>");
            lauf.treffer.append(kein);
        }
        if (bericht)
            *bericht = b;
        return lauf;
    }

private slots:
    void initTestCase() {
        // The word "Rechnung" appears in three casings across Brief.txt, .notiz.txt and
        // Unter/Tief/b.TXT, for the text cases with and without case.
        welt.dateiAnlegen(QStringLiteral("t/Brief.txt"), "Sehr geehrte Rechnung");
        welt.dateiAnlegen(QStringLiteral("t/bild.bmp"), QByteArray(1536, 'b'));
        welt.dateiAnlegen(QStringLiteral("t/.notiz.txt"), "rechnung klein");
        welt.dateiAnlegen(QStringLiteral("t/Unter/a.txt"), "nichts");
        welt.dateiAnlegen(QStringLiteral("t/Unter/Tief/b.TXT"), "RECHNUNG");
        // .geheim is a hidden folder, so its c.txt falls to the hidden filter along with the dot
        // files.
        welt.dateiAnlegen(QStringLiteral("t/.geheim/c.txt"), "x");
        welt.dateiAnlegen(QStringLiteral("t/schreibschutz.txt"), "x");
        // Owner read only: the file the read-only filter drops.
        QFile::setPermissions(t(QStringLiteral("schreibschutz.txt")), QFileDevice::ReadOwner);
        // Marks bild.bmp as a system file through the extended attribute; systemAttribut relies on
        // it.
        const QByteArray sys = t(QStringLiteral("bild.bmp")).toUtf8();
        ::setxattr(sys.constData(), "user.DOSATTRIB", "0x4", 3, 0);
        // A link back to the start: never entered, so the walk ends and finds nothing twice.
        QVERIFY(QFile::link(t(), t(QStringLiteral("Unter/zurueck"))));
        // Stored as the members' time; mitgliedDaten expects it back as "31.12.1999 23:59".
        const time_t silvester = FixZeit(1999, 12, 31, 23, 59, 0);
        // Member names echo the folder's: brief.txt once at the top and once in texte, BR.TXT in
        // upper case, and a bild.bmp beside the real one.
        QVERIFY(ZipAnlegen(
            t(QStringLiteral("Paket.zip")),
            {{"brief.txt", "Rechnung im Paket", ZIP_OPSYS_DOS, 0x20, false, true, silvester},
             {"texte/brief.txt", "anderes", ZIP_OPSYS_DOS, 0x20, false, false, silvester},
             {"texte/BR.TXT", "x", ZIP_OPSYS_DOS, 0x20, false, false, silvester},
             {"bild.bmp", "y", ZIP_OPSYS_DOS, 0x20, false, false, silvester}}));
    }

    void reihenfolgeUndMasken_data() {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("unterordner");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QStringList>("erwartet");
        const QString c = QStringLiteral("c:\\t\\");
        // The start folder's own files come first, sorted without case; inside each subfolder the
        // deeper folders come before that folder's files, so Unter\Tief\b.TXT precedes
        // Unter\a.txt. *.txt matches b.TXT too.
        QTest::newRow("*.txt, Unterordner nach innen zuerst")
            << "*.txt" << true << false
            << QStringList{c + ".notiz.txt",     c + "Brief.txt",          c + "schreibschutz.txt",
                           c + ".geheim\\c.txt", c + "Unter\\Tief\\b.TXT", c + "Unter\\a.txt"};
        // Hits come pattern by pattern: b* gives bild.bmp and Brief.txt, then *.txt adds the rest;
        // Brief.txt matches both but appears once.
        QTest::newRow("zwei Muster, jede Datei einmal, nach erstem Muster")
            << "b*;*.txt" << false << false
            << QStringList{c + "bild.bmp", c + "Brief.txt", c + ".notiz.txt",
                           c + "schreibschutz.txt"};
        // ? takes exactly one character: "bild.bmp" fails at the l where the second i is needed.
        QTest::newRow("Platzhalter ?")
            << "b?i*.t*" << true << false << QStringList{c + "Brief.txt"};
        // Members follow the folder's plain files, in the archive's order rather than sorted,
        // joined to the archive path with '|'; *.TXT matches their names without case.
        QTest::newRow("Mitglieder nach Dateiregeln")
            << "*.TXT" << false << true
            << QStringList{c + ".notiz.txt",
                           c + "Brief.txt",
                           c + "schreibschutz.txt",
                           c + "Paket.zip|brief.txt",
                           c + "Paket.zip|texte\\brief.txt",
                           c + "Paket.zip|texte\\BR.TXT"};
        // A member in texte matches by its name alone although subfolders are off.
        QTest::newRow("Mitglied br*.txt auch im Unterordner")
            << "br*.txt" << false << true
            << QStringList{c + "Brief.txt", c + "Paket.zip|brief.txt",
                           c + "Paket.zip|texte\\brief.txt", c + "Paket.zip|texte\\BR.TXT"};
    }

    void reihenfolgeUndMasken() {
        QFETCH(QString, muster);
        QFETCH(bool, unterordner);
        QFETCH(bool, archive);
        QFETCH(QStringList, erwartet);
        SearchCriteria k;
        k.muster = MusterTrennen(muster);
        k.unterordner = unterordner;
        k.inArchiven = archive;
        QCOMPARE(suchen(k).pfade(), erwartet);
    }

    // A folder's files come by name without regard to case, then by the exact name: the order
    // of QString::compare, for plain ASCII names and others alike.
    void reihenfolgeOhneGrossKlein() {
        const QStringList namen{"b.txt",     "B.txt",     "a_b.txt",   "ab.txt", "aB.txt", "A",
                                "Äpfel.txt", "apfel.txt", "Zebra.txt", "_x.txt", "a.txt",  "a"};
        for (const QString& n : namen)
            welt.dateiAnlegen(QStringLiteral("o/") + n, "x");
        QStringList erwartet = namen;
        // Ties without case fall to QString's exact order, e.g. "A" before "a" and "B.txt" before
        // "b.txt".
        std::sort(erwartet.begin(), erwartet.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        for (QString& n : erwartet)
            n.prepend(QStringLiteral("c:\\o\\"));
        SearchCriteria k;
        k.ordner = QStringLiteral("c:\\o");
        QCOMPARE(suchen(k).pfade(), erwartet);
    }

    void filter_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("erwartet");
        const QString c = QStringLiteral("c:\\t\\");
        // Dot files and everything inside .geheim drop out.
        QTest::newRow("ohne Versteckt")
            << "versteckt"
            << QStringList{c + "Brief.txt", c + "schreibschutz.txt", c + "Unter\\Tief\\b.TXT",
                           c + "Unter\\a.txt"};
        // Only schreibschutz.txt drops out.
        QTest::newRow("ohne Nur lesen")
            << "nurlesen"
            << QStringList{c + ".notiz.txt", c + "Brief.txt", c + ".geheim\\c.txt",
                           c + "Unter\\Tief\\b.TXT", c + "Unter\\a.txt"};
        // Case-insensitive: the three casings of Rechnung all match.
        QTest::newRow("Text ohne Gross/Klein")
            << "text" << QStringList{c + ".notiz.txt", c + "Brief.txt", c + "Unter\\Tief\\b.TXT"};
        // With case, only Brief.txt's "Rechnung" fits.
        QTest::newRow("Text mit Gross/Klein") << "textGross" << QStringList{c + "Brief.txt"};
        // Archives on, subfolders off: the Paket member with "Rechnung im Paket" joins, and
        // Unter\Tief\b.TXT is not reached.
        QTest::newRow("Text in Mitgliedern")
            << "textArchiv"
            << QStringList{c + ".notiz.txt", c + "Brief.txt", c + "Paket.zip|brief.txt"};
    }

    void filter() {
        QFETCH(QString, fall);
        QFETCH(QStringList, erwartet);
        SearchCriteria k;
        k.muster = {QStringLiteral("*.txt")};
        // Each case changes only its own flags: hidden and read-only stay on except in their rows,
        // subfolders are off and archives on only for textArchiv, and case counts only in
        // textGross.
        k.versteckt = fall != QStringLiteral("versteckt");
        k.nurLesen = fall != QStringLiteral("nurlesen");
        if (fall.startsWith(QStringLiteral("text")))
            k.text = QStringLiteral("Rechnung");
        k.grossKlein = fall == QStringLiteral("textGross");
        k.unterordner = fall != QStringLiteral("textArchiv");
        k.inArchiven = fall == QStringLiteral("textArchiv");
        QCOMPARE(suchen(k).pfade(), erwartet);
    }

    // System files are dropped only when "System" is unchecked; the attribute comes from the
    // extended attribute, read only while the filter is on.
    void systemAttribut() {
        SearchCriteria k;
        k.muster = {QStringLiteral("*.bmp")};
        k.unterordner = false;
        // Top level only: bild.bmp is found while the system filter is on.
        QCOMPARE(suchen(k).treffer.size(), 1);
        k.system = false;
        QCOMPARE(suchen(k).treffer.size(), 0);
    }

    // Bounds and sizes beyond 32 bits: a sparse 5 GB file.
    void grenzen() {
        // resize() sets the 5 GiB length without writing the data.
        const QString gross = welt.ordner() + QStringLiteral("/g/riesig.dat");
        QDir().mkpath(welt.ordner() + QStringLiteral("/g"));
        QFile f(gross);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(5LL * 1024 * 1024 * 1024));
        f.close();
        welt.dateiAnlegen(QStringLiteral("g/klein.dat"), "1234567890");
        SearchCriteria k;
        k.ordner = QStringLiteral("c:\\g");
        // 4 GiB does not fit 32 bits; only riesig.dat passes, and the report's bytes sum its size.
        k.minimum = 4LL * 1024 * 1024 * 1024;
        SuchBericht b;
        Lauf lauf = suchen(k, {}, &b);
        QCOMPARE(lauf.treffer.size(), 1);
        QCOMPARE(lauf.treffer[0].groesse, 5LL * 1024 * 1024 * 1024);
        QCOMPARE(b.bytes, 5LL * 1024 * 1024 * 1024);
        // Equal bounds include their value: klein.dat with exactly 10 bytes passes, riesig.dat
        // does not.
        k.minimum = 10;
        k.maximum = 10;
        lauf = suchen(k);
        QCOMPARE(lauf.pfade(), QStringList{QStringLiteral("c:\\g\\klein.dat")});
    }

    void mitgliedDaten() {
        SearchCriteria k;
        k.muster = {QStringLiteral("bild.bmp")};
        k.unterordner = false;
        k.inArchiven = true;
        const Lauf lauf = suchen(k);
        // The plain t\bild.bmp comes first, the member second.
        QCOMPARE(lauf.treffer.size(), 2);
        const SearchHit& m = lauf.treffer[1];
        QVERIFY(m.mitglied);
        QCOMPARE(m.datum, QStringLiteral("31.12.1999 23:59"));
        // The member's folder is the archive path, and its size is that of its one-byte content.
        QCOMPARE(m.ordner, QStringLiteral("c:\\t\\Paket.zip"));
        QCOMPARE(m.groesse, 1);
    }

    // Member content is streamed from the archive into the matcher, in ZIP (stored and
    // deflated), through unar (ARJ, RAR, LZH) and from the file (stored ACE): offset 0, a hit
    // across the matcher's 256 KB pieces, an empty member, a member in windows-1252, a damaged one
    // counted as unreadable. Nothing may be unpacked to disk on the way (the test leaves no
    // temporary folder to unpack into).
    void mitgliedInhalt_data() {
        QTest::addColumn<QString>("archiv");
        QTest::newRow("ZIP") << "Inhalt.zip";
        QTest::newRow("ARJ über unar") << "Inhalt.arj";
        QTest::newRow("RAR über unar") << "Inhalt.rar";
        QTest::newRow("LZH über unar") << "Inhalt.lzh";
        QTest::newRow("ACE gespeichert") << "Inhalt.ace";
    }

    void mitgliedInhalt() {
        QFETCH(QString, archiv);
        const QString art = QFileInfo(archiv).suffix();
        const QString m = welt.ordner() + u'/' + art + u'/';
        const QString quelle = welt.ordner() + u'/' + art + QStringLiteral("-quelle/");
        QDir().mkpath(m);
        // "Rechnung" starts at 256 KB minus 3, so 3 of its bytes end the matcher's first piece and
        // 5 begin the second.
        const QByteArray naht =
            QByteArray(256 * 1024 - 3, 'x') + "Rechnung" + QByteArray(70000, 'y');
        const QList<QPair<QByteArray, QByteArray>> mitglieder{
            {"anfang.txt", "Rechnung zuerst"},
            {"naht.txt", naht},
            {"leer.txt", ""},
            {"ohne.txt", "nichts"},
            {"gruesse.txt", "Gr\xfc\xdf"
                            "e aus K\xf6ln"},
            {"kaputt.txt", QByteArray(5000, 'z')}};
        if (archiv.endsWith(QStringLiteral(".zip"))) {
            QList<ZipFixMitglied> zip;
            for (const auto& [name, daten] : mitglieder)
                zip.append({name, daten, ZIP_OPSYS_DOS, 0x20, false, name == "naht.txt"});
            QVERIFY(ZipAnlegen(m + archiv, zip));
        } else if (art != QStringLiteral("arj")) {
            // ACE members are read from the file, so only RAR and LZH need unar.
            if (art != QStringLiteral("ace"))
                WERKZEUGE_NOETIG("unar");
            // Written byte by byte, every member stored; the damaged one's CRC does not fit.
            QList<HandMitglied> hand;
            for (const auto& [name, daten] : mitglieder)
                hand.append({name, daten, 0x20, name == "kaputt.txt"});
            QVERIFY(TestDateiSchreiben(m + archiv, art == QStringLiteral("rar") ? RarAnlegen(hand)
                                                   : art == QStringLiteral("lzh")
                                                       ? LzhAnlegen(hand)
                                                       : AceAnlegen(hand)));
        } else {
            // arj packs all but kaputt.txt compressed (-m1), then adds kaputt.txt stored (-m0) so
            // its run of z can be patched in the file.
            WERKZEUGE_NOETIG("arj", "unar");
            QStringList namen;
            for (const auto& [name, daten] : mitglieder) {
                QVERIFY(TestDateiSchreiben(quelle + QString::fromLatin1(name), daten));
                if (name != "kaputt.txt")
                    namen.append(QString::fromLatin1(name));
            }
            QCOMPARE(Werkzeug("arj", QStringList{"a", "-m1", m + archiv} + namen, nullptr, quelle),
                     0);
            QCOMPARE(Werkzeug("arj", {"a", "-m0", m + archiv, "kaputt.txt"}, nullptr, quelle), 0);
        }
        // A stored run of "z" in the damaged member: its CRC no longer fits.
        if (art == QStringLiteral("zip") || art == QStringLiteral("arj"))
            QVERIFY(DateiFlicken(m + archiv, QByteArray(40, 'z'), QByteArray(39, 'z') + 'Z'));
        // No temporary folder can be made: a member unpacked to disk could not be tested.
        const QByteArray tmp = qgetenv("TMPDIR");
        // TMPDIR names a folder that does not exist; the guard restores or unsets it when the test
        // ends, also after a failed check.
        qputenv("TMPDIR", QFile::encodeName(welt.ordner() + QStringLiteral("/fehlt")));
        const auto zurueck = qScopeGuard([&] {
            if (tmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmp);
        });

        SearchCriteria k;
        k.ordner = QStringLiteral("c:\\") + art;
        k.muster = {QStringLiteral("*.txt")};
        k.inArchiven = true;
        // Lower case matches anfang.txt at offset 0 and naht.txt across the piece boundary;
        // leer.txt and ohne.txt do not, and kaputt.txt is counted once as unreadable.
        k.text = QStringLiteral("rechnung");
        const QString ort = k.ordner + u'\\';
        SuchBericht b;
        QCOMPARE(suchen(k, {}, &b).pfade(),
                 (QStringList{ort + archiv + QStringLiteral("|anfang.txt"),
                              ort + archiv + QStringLiteral("|naht.txt")}));
        QCOMPARE(b.nichtLesbar, 1);
        // Upper-case text finds the windows-1252 member only while case is ignored.
        k.text = QStringLiteral("GRÜßE");
        QCOMPARE(suchen(k).pfade(), QStringList{ort + archiv + QStringLiteral("|gruesse.txt")});
        k.grossKlein = true;
        QCOMPARE(suchen(k).pfade(), QStringList{});
    }

    // An unreadable folder is skipped and counted; the rest is still found.
    void unlesbar() {
        SearchCriteria k;
        k.muster = {QStringLiteral("*.txt")};
        SuchBericht b;
        // The hook calls every folder ending in Unter unreadable: Unter and all below it are
        // skipped with one count, and the four *.txt at the top and in .geheim remain.
        const Lauf lauf = suchen(
            k, [](const QString& o) { return o.endsWith(QStringLiteral("Unter")); }, &b);
        QCOMPARE(b.nichtLesbar, 1);
        QCOMPARE(lauf.treffer.size(), 4);
        // A file whose read fails in the content test is counted too.
        welt.dateiAnlegen(QStringLiteral("u/ok.txt"), "x");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"),
                            welt.ordner() + QStringLiteral("/u/mem.txt")));
        k.ordner = QStringLiteral("c:\\u");
        k.text = QStringLiteral("x");
        suchen(k, {}, &b);
        QCOMPARE(b.nichtLesbar, 1);
        QCOMPARE(b.treffer, 1);
    }

    void keinOrdner() {
        SearchCriteria k;
        // A file is no folder: the result is false, as for a missing folder.
        k.ordner = QStringLiteral("c:\\t\\Brief.txt");
        QCOMPARE(suchen(k).pfade(), QStringList{QStringLiteral("<kein Ordner>")});
        k.ordner = QStringLiteral("c:\\fehlt");
        QCOMPARE(suchen(k).pfade(), QStringList{QStringLiteral("<kein Ordner>")});
    }

    void abbrechen() {
        SearchCriteria k;
        k.ordner = QStringLiteral("c:\\t");
        Lauf lauf;
        lauf.abbrechenNach = 2;
        SuchBericht b;
        QVERIFY(DateienSuchen(
            k, [&](const SearchHit& h) { lauf.treffer.append(h); }, lauf, b));
        // Cancelling still returns true; the report marks it, and exactly two hits arrived.
        QVERIFY(b.abgebrochen);
        QCOMPARE(lauf.treffer.size(), 2);
    }

    void kriterien() {
        // Empty means *.*; ';' splits without trimming, so " *.doc" keeps its space and the
        // trailing ';' leaves an empty pattern.
        QCOMPARE(MusterTrennen(QString()), QStringList{QStringLiteral("*.*")});
        QCOMPARE(MusterTrennen(QStringLiteral("*.*")), QStringList{QStringLiteral("*.*")});
        QCOMPARE(MusterTrennen(QStringLiteral("*.txt; *.doc;")),
                 (QStringList{QStringLiteral("*.txt"), QStringLiteral(" *.doc"), QString()}));
        // Leading digits are read; none gives 0, and values beyond 32 bits survive.
        QCOMPARE(ZahlAmAnfang(QStringLiteral("1500 Bytes")), 1500);
        QCOMPARE(ZahlAmAnfang(QStringLiteral("x1")), 0);
        QCOMPARE(ZahlAmAnfang(QStringLiteral("6000000000")), 6000000000LL);
        SearchCriteria k;
        // Default criteria have no filter set; a size bound of 1 makes FilterPruefen true.
        QVERIFY(!FilterPruefen(k));
        k.maximum = 1;
        QVERIFY(FilterPruefen(k));
    }
};

QTEST_MAIN(TestDateiSuche)
#include "tst_datei_suche.moc"
