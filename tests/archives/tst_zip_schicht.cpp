/*
 * Tests the ZIP layer end to end by building small archives on disk, running AddUnzip or AddZip on
 * them and checking what comes out: report lines, return codes, files with their modes, times and
 * DOS attributes, and the archive left behind. Every test works inside the scratch folder of
 * umgebung. Each job is set up by calls such as ArchiveName, Include and View, Test, Delete or
 * ExtractTo, and only then started with Run. ZeilenSammler's text is handed to SetWindowHandle so
 * each report line a job emits lands in its zeilen list. libzip, the external unzip and zip tools
 * and the file system serve as independent checks.
 */
#include "archiv_fixtures.h"
#include "archives/add_unzip.h"
#include "archives/add_zip.h"
#include "archives/zip_zeile.h"
#include "platform/laufwerke.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// The ZIP layer: report lines of every job, the error codes, extraction that stays inside its
// target, packing, moving, deleting and cancelling.
class TestZipSchicht : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

    // Joins with '/' onto the scratch folder, so callers pass relative paths with forward slashes,
    // e.g. "aussen/tief/ziel".
    QString pfad(const QString& relativ) const { return umgebung.ordner() + u'/' + relativ; }

    // Deletes first and then recreates, so the folder is empty even when a data row or an earlier
    // run left files in it; returns the absolute path.
    QString neuerOrdner(const QString& relativ) const {
        QDir(pfad(relativ)).removeRecursively();
        QDir().mkpath(pfad(relativ));
        return pfad(relativ);
    }

    // A DOS-made archive with a file in a folder, a folder entry, a file with every attribute, a
    // Unix-made read-only script and a CP437 name.
    QString musterArchiv() {
        // The archive is rewritten on every call, so a test that deletes from it, as
        // loeschenGolden does, cannot change what the next test sees.
        const QString a = pfad(QStringLiteral("muster.zip"));
        const bool ok =
            ZipAnlegen(a, {{"TEXTE/BRIEF.TXT", QByteArray(1000, 'a'), ZIP_OPSYS_DOS, 0x21},
                           {"LEER/", {}, ZIP_OPSYS_DOS, 0x10, false, false, 0, true},
                           {"README", {}, ZIP_OPSYS_DOS, 0x27},
                           {"bin/x.sh", "echo\n", ZIP_OPSYS_UNIX, (0100555u << 16)},
                           {"GR\x9aSSE.TXT", "abc", ZIP_OPSYS_DOS, 0x20, true}});
        // An empty string signals that ZipAnlegen failed; listeGolden checks for it.
        return ok ? a : QString();
    }

    // Every entry below ordner with what extraction gives it: type, permission bits, last write
    // time, DOS attributes and content.
    static QStringList entpacktesListe(const QString& ordner) {
        // Builds one sortable text line per entry, so two extraction results can be compared with
        // a single QCOMPARE.
        QStringList liste;
        // Hidden and System are added so dot files and special entries are listed too;
        // Subdirectories makes the walk recursive.
        QDirIterator it(ordner,
                        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            // LStat rather than a following stat, so a symbolic link is described as a link and
            // not as its target.
            const struct stat st = LStat(p);
            // A folder's time is the moment its last entry came.
            const qint64 zeit = S_ISDIR(st.st_mode) ? 0 : qint64(st.st_mtim.tv_sec);
            // Line format: relative path, mode in octal, write time (0 for folders), the raw
            // user.DOSATTRIB value, then a checksum of the content for regular files or LinkText
            // for anything else.
            liste.append(QDir(ordner).relativeFilePath(p) +
                         QStringLiteral(" %1 %2 %3 ")
                             .arg(st.st_mode, 0, 8)
                             .arg(zeit)
                             .arg(QString::fromLatin1(XattrLesen(p, "user.DOSATTRIB"))) +
                         (S_ISREG(st.st_mode) ? QString::number(qChecksum(TestDateiLesen(p)))
                                              : LinkText(p)));
        }
        // QDirIterator's order depends on the file system; sorting makes the list comparable
        // between two target folders.
        liste.sort();
        return liste;
    }

    int entpacken(AddUnzip& z, const QString& archiv, const QString& ziel, const QString& specs,
                  bool struktur, ZipText* text = nullptr) {
        // Reset comes first so an AddUnzip that has already run starts again from clean settings.
        z.Reset();
        z.SetWindowHandle(text);
        z.ArchiveName(archiv);
        z.RestoreAttributes(39);
        z.Include(specs);
        // struktur maps to -1 (keep folders) or 0 (flat), the two values the tests pass to
        // RestoreStructure.
        z.RestoreStructure(struktur ? -1 : 0);
        z.ExtractTo(ziel);
        // The return value of Run is the job's result code; 0 means success.
        return z.Run();
    }

private slots:
    void initTestCase() { LaufwerkeNeuLesen(); }

    // Repeating the same text is reported once, but after leeren the same text counts as new: five
    // setText calls, of which two are repeats before leeren, give three lines.
    void zipTextMeldetJedeAenderungEinmal() {
        ZeilenSammler s;
        s.text.setText("UNZIP|14|1|a.txt|10|0|0");
        s.text.setText("UNZIP|14|1|a.txt|10|0|0");
        s.text.setText("UNZIP|14|1|a.txt|10|10|100");
        s.text.leeren();
        s.text.setText("UNZIP|14|1|a.txt|10|10|100");
        QCOMPARE(s.zeilen, (QStringList{"UNZIP|14|1|a.txt|10|0|0", "UNZIP|14|1|a.txt|10|10|100",
                                        "UNZIP|14|1|a.txt|10|10|100"}));
        ArchiveEntry e;
        // A listing line splits into folder and name; the entry path joins them with a backslash,
        // and the ratio 40 is shown with " %".
        QVERIFY(ZipZeileAlsEintrag(
            QStringLiteral("UNZIP|21|7|TEXTE|A.TXT|5|3|40|1999-03-07|14:05:32|301"), e));
        QCOMPARE(e.path, QStringLiteral("TEXTE\\A.TXT"));
        QCOMPARE(e.when, QStringLiteral("1999-03-07 14:05"));
        QCOMPARE(e.attributes, QString()); // above 300: no attribute
        QCOMPARE(e.ratio, QStringLiteral("40 %"));
        // A folder entry has an empty name field after "LEER\", so it is not taken as an entry.
        QVERIFY(!ZipZeileAlsEintrag(
            QStringLiteral("UNZIP|21|8|LEER\\||0|0|0|1999-03-07|14:05:32|16"), e));
        // A progress line (code 14) is no listing line and is rejected.
        QVERIFY(!ZipZeileAlsEintrag(QStringLiteral("UNZIP|14|1|a.txt|10|0|0"), e));
    }

    void listeGolden() {
        const QString a = musterArchiv();
        QVERIFY(!a.isEmpty());
        ZeilenSammler s;
        AddUnzip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(a);
        // View(-1) makes Run a listing only, one line of code 21 per member in archive order.
        z.View(-1);
        QCOMPARE(z.Run(), 0);
        // Fields: code, index, folder, name, size, packed size, ratio, date, time, attributes. The
        // Unix script with mode 0555 appears with attribute 1, its missing write bit shown as
        // read-only, and the CP437 name comes out in UTF-8.
        QCOMPARE(s.zeilen,
                 (QStringList{
                     "UNZIP|21|1|TEXTE|BRIEF.TXT|1000|1000|0|1999-03-07|14:05:32|33",
                     "UNZIP|21|2|LEER\\||0|0|0|1999-03-07|14:05:32|16",
                     "UNZIP|21|3||README|0|0|0|1999-03-07|14:05:32|39",
                     "UNZIP|21|4|bin|x.sh|5|5|0|1999-03-07|14:05:32|1",
                     QString::fromUtf8("UNZIP|21|5||GRÜSSE.TXT|3|3|0|1999-03-07|14:05:32|32"),
                 }));
        QCOMPARE(z.GetLastError(), 0);
    }

    void entpackenGolden() {
        const QString a = musterArchiv();
        const QString ziel = neuerOrdner(QStringLiteral("ziel_golden"));
        ZeilenSammler s;
        AddUnzip z;
        // The include specs are lower case while the members are upper case, so matching ignores
        // case; '|' separates the specs.
        QCOMPARE(entpacken(z, a, ziel, QStringLiteral("texte\\*.*|readme"), true, &s.text), 0);
        // For each member one line at 0 % and one at 100 %, carrying its archive index (README is
        // member 3), then the closing line with code 255.
        QCOMPARE(s.zeilen, (QStringList{"UNZIP|14|1|TEXTE\\BRIEF.TXT|1000|0|0",
                                        "UNZIP|14|1|TEXTE\\BRIEF.TXT|1000|1000|100",
                                        "UNZIP|14|3|README|0|0|0", "UNZIP|14|3|README|0|0|100",
                                        "UNZIP|255"}));
        QCOMPARE(TestDateiLesen(ziel + "/TEXTE/BRIEF.TXT"), QByteArray(1000, 'a'));
        QFileInfo brief(ziel + "/TEXTE/BRIEF.TXT");
        QVERIFY(!(brief.permissions() & QFileDevice::WriteOwner)); // R
        // The write time comes from the archive (FixZeit) and not from the moment of extraction.
        QCOMPARE(brief.lastModified().toSecsSinceEpoch(), qint64(FixZeit()));
        char wert[64] = {};
        // getxattr returns -1 where user xattrs are unsupported, which the n > 0 check below lets
        // pass.
        const ssize_t n = getxattr(QFile::encodeName(ziel + "/README").constData(),
                                   "user.DOSATTRIB", wert, sizeof wert);
        if (n > 0) // H, S and A where the file system keeps them
            QCOMPARE(QByteArray(wert, int(n)), QByteArray("0x26"));
        // Entpackt lists archive paths with backslashes, in archive order, only for members
        // actually written.
        QCOMPARE(z.Entpackt(), (QStringList{"TEXTE\\BRIEF.TXT", "README"}));
        // No temporary file is left anywhere.
        QCOMPARE(QDir(ziel).entryList(QDir::Files | QDir::Hidden), QStringList{"README"});
    }

    // Our own reader of the archive and libzip extract alike: the same files with the same data,
    // permission bits, times and attributes, the same messages. A local header whose "version
    // needed" exceeds its directory entry's, a field libzip does not compare, leaves the whole
    // archive to libzip.
    void beideLeserEntpackenGleich() {
        QByteArray text;
        // 500 numbered lines make a text that compresses well, so lang.txt (with compression
        // switched on) is really deflated.
        for (int i = 0; i < 500; ++i)
            text += "Zeile " + QByteArray::number(i) + "\n";
        const QString a = pfad(QStringLiteral("beide.zip"));
        QVERIFY(ZipAnlegen(a, {{"TEXTE/BRIEF.TXT", QByteArray(1000, 'a'), ZIP_OPSYS_DOS, 0x21},
                               {"LEER/", {}, ZIP_OPSYS_DOS, 0x10, false, false, 0, true},
                               {"README", {}, ZIP_OPSYS_DOS, 0x27},
                               {"bin/x.sh", "echo\n", ZIP_OPSYS_UNIX, (0100555u << 16)},
                               {"bin/lang.txt", text, ZIP_OPSYS_UNIX, (0100640u << 16), false, true,
                                FixZeit(2004, 8, 1, 9, 30, 2)},
                               {"verweis", "bin/lang.txt", ZIP_OPSYS_UNIX, 0120777u << 16},
                               {"../raus.txt", "nein"},
                               {"GR\x9aSSE.TXT", "abc", ZIP_OPSYS_DOS, 0x20, true}}));
        QByteArray d = TestDateiLesen(a);
        // Offset 0 must hold the local header signature, so byte 4 below is in the first local
        // header.
        QCOMPARE(d.left(4), QByteArray("PK\x03\x04"));
        // Raising that byte by 50 gives the mismatch named in the comment above, so archive b goes
        // to libzip while a is read by the layer's own reader.
        d[4] = char(quint8(d[4]) + 50);
        const QString b = pfad(QStringLiteral("beide_libzip.zip"));
        QVERIFY(TestDateiSchreiben(b, d));

        QStringList listen[2];
        QStringList meldungen[2];
        QStringList entpackt[2];
        // i == 0 extracts a, i == 1 extracts b, each into its own fresh folder.
        for (int i = 0; i < 2; ++i) {
            const QString ziel = neuerOrdner(QStringLiteral("ziel_beide%1").arg(i));
            AddUnzip z;
            QCOMPARE(entpacken(z, i ? b : a, ziel, {}, true), int(ZipWarnung));
            listen[i] = entpacktesListe(ziel);
            meldungen[i] = z.Meldungen();
            entpackt[i] = z.Entpackt();
        }
        QCOMPARE(listen[0].size(), 9); // 3 folders, 5 files, 1 link
        // Content, bits, times and xattrs, messages and the list of written members must all match
        // between the two readers.
        QCOMPARE(listen[0], listen[1]);
        QCOMPARE(meldungen[0], meldungen[1]);
        QCOMPARE(entpackt[0], entpackt[1]);
    }

    // An extracted file has the bits the archive gives it, whatever the umask or a default ACL
    // of its folder would give a new file.
    void modusWieImArchiv_data() {
        QTest::addColumn<bool>("acl");
        QTest::newRow("umask 077") << false;
        QTest::newRow("Standard-ACL nur für den Besitzer") << true;
    }
    void modusWieImArchiv() {
        QFETCH(bool, acl);
        const QString a = pfad(QStringLiteral("modus.zip"));
        QVERIFY(ZipAnlegen(a, {{"offen.txt", "o", ZIP_OPSYS_UNIX, (0100664u << 16)},
                               {"skript.sh", "s", ZIP_OPSYS_UNIX, (0100755u << 16)},
                               {"DOS.TXT", "d", ZIP_OPSYS_DOS, 0x20}}));
        const QString ziel = neuerOrdner(QStringLiteral("ziel_modus"));
        // umask returns the old mask, which is put back before any QCOMPARE or QSKIP so a failure
        // cannot leave the mask changed for later tests.
        const mode_t umaskVorher = ::umask(acl ? 022 : 077);
        // Expected bits for the DOS member: 0666 & ~077 = 0600 in the umask row, 0666 & ~022 =
        // 0644 in the ACL row.
        const mode_t dosModus = 0666 & ~(acl ? 022 : 077);
        if (acl) {
            // The default ACL user::rw-, group::---, other::--- (version 2, three entries).
            const unsigned char eintraege[] = {2,    0,    0, 0, 1,    0,    6,    0,    0xFF, 0xFF,
                                               0xFF, 0xFF, 4, 0, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF,
                                               0x20, 0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
            // setxattr with this name sets a default ACL on the target folder; a file system
            // without ACL support fails here and the row is skipped.
            if (::setxattr(QFile::encodeName(ziel).constData(), "system.posix_acl_default",
                           eintraege, sizeof eintraege, 0) != 0) {
                ::umask(umaskVorher);
                QSKIP("Keine ACLs auf diesem Dateisystem");
            }
        }
        AddUnzip z;
        // The umask stays in force only for the extraction itself.
        const int code = entpacken(z, a, ziel, {}, true);
        ::umask(umaskVorher);
        QCOMPARE(code, 0);
        // Unix members keep exactly their stored bits, 0664 and 0755, even where the umask or the
        // default ACL would remove group and other bits.
        QCOMPARE(LStat(ziel + "/offen.txt").st_mode & 07777, 0664u);
        QCOMPARE(LStat(ziel + "/skript.sh").st_mode & 07777, 0755u);
        QCOMPARE(LStat(ziel + "/DOS.TXT").st_mode & 07777, dosModus);
    }

    // A read-only member keeps its H, S and A bits when an ordinary user extracts it: the
    // kernel takes them only while the file may be written.
    void schreibgeschuetztMitAttributenAlsBenutzer() {
        const QString a = musterArchiv();
        const QString ziel = neuerOrdner(QStringLiteral("ziel_benutzer"));
        // The scratch folder and target are opened up so the extraction can still reach and write
        // the target after OhneRootRechte takes effect.
        QCOMPARE(::chmod(QFile::encodeName(umgebung.ordner()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(ziel).constData(), 0777), 0);
        AddUnzip z;
        int code;
        {
            // The braces bound the lifetime of OhneRootRechte to the extraction alone, so the
            // checks after it run as before.
            OhneRootRechte benutzer;
            code = entpacken(z, a, ziel, {}, true);
        }
        QCOMPARE(code, 0);
        // README (0x27) keeps H, S and A as 0x26 although the file ends up with no write bit at
        // all.
        QCOMPARE(XattrLesen(ziel + "/README", "user.DOSATTRIB"), QByteArray("0x26"));
        QCOMPARE(LStat(ziel + "/README").st_mode & 0222, 0u);
        // BRIEF.TXT is stored as 0x21: read-only goes into the mode, leaving 0x20.
        QCOMPARE(XattrLesen(ziel + "/TEXTE/BRIEF.TXT", "user.DOSATTRIB"), QByteArray("0x20"));
    }

    void flachUndUnixModus() {
        const QString a = musterArchiv();
        const QString ziel = neuerOrdner(QStringLiteral("ziel_flach"));
        AddUnzip z;
        // RestoreStructure(0) puts every member straight into ziel; the folder entry LEER/ creates
        // nothing.
        QCOMPARE(entpacken(z, a, ziel, QStringLiteral("*.*"), false), 0);
        QCOMPARE(QDir(ziel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"BRIEF.TXT", QString::fromUtf8("GRÜSSE.TXT"), "README", "x.sh"}));
        QFileInfo skript(ziel + "/x.sh");
        // The Unix member keeps its 0555 bits even in flat mode: executable and not writable.
        QVERIFY(skript.permissions() & QFileDevice::ExeOwner);
        QVERIFY(!(skript.permissions() & QFileDevice::WriteOwner));
    }

    void testGolden() {
        const QString a = musterArchiv();
        ZeilenSammler s;
        AddUnzip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(a);
        // Test(-1) checks every member without writing files; its lines carry code 16.
        z.Test(-1);
        QCOMPARE(z.Run(), 0);
        QCOMPARE(s.zeilen.first(), QStringLiteral("UNZIP|16|1|TEXTE\\BRIEF.TXT|1000|0|0|5"));
        QVERIFY(s.zeilen.contains("UNZIP|16|1|TEXTE\\BRIEF.TXT|1000|1000|100|5"));
        // A folder entry has no data and is reported at 100 % directly.
        QVERIFY(s.zeilen.contains("UNZIP|16|2|LEER\\|0|0|100|5"));
        QCOMPARE(s.zeilen.last(), QStringLiteral("UNZIP|255"));
        // A clean archive produces no line with ZipCodeFehler.
        QVERIFY(s.mitCode(ZipCodeFehler).isEmpty());
    }

    void loeschenGolden() {
        const QString a = musterArchiv();
        ZeilenSammler s;
        AddZip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(a);
        // Hidden and System are included because README carries the H and S bits.
        z.IncludeHidden(-1);
        z.IncludeSystem(-1);
        z.Include(QStringLiteral("texte\\*.*|readme"));
        // Delete(-1) removes the matched members (1 and 3) from the archive; each is reported with
        // code 18.
        z.Delete(-1);
        QCOMPARE(z.Run(), 0);
        QCOMPARE(s.zeilen,
                 (QStringList{"ZIP|18|1|TEXTE\\BRIEF.TXT", "ZIP|18|3|README", "ZIP|255"}));
        ZeilenSammler liste;
        AddUnzip u;
        u.SetWindowHandle(&liste.text);
        u.ArchiveName(a);
        u.View(-1);
        QCOMPARE(u.Run(), 0);
        // Of the five members three remain.
        QCOMPARE(liste.zeilen.size(), 3);
        // The external unzip must still accept the rewritten archive.
        QCOMPARE(Werkzeug("unzip", {"-tqq", a}), 0);
    }

    // Deleting by exact names: a name holding "*", "?" or "|" takes only itself; file names are
    // compared by case when told, else not (panes show their own case); a folder entry takes
    // everything below it whatever its case.
    void loeschenGenau_data() {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<bool>("grossKlein");
        QTest::addColumn<QStringList>("geloescht");
        // The name as a pane shows it, with StrichImNamen standing in for '|'.
        const QString strich = QStringLiteral("x") + QChar(StrichImNamen) + QStringLiteral("y.txt");
        QTest::newRow("stern, wie der Bereich zeigt")
            << QStringList{"A*.txt"} << false << QStringList{"a*.txt"};
        QTest::newRow("fragezeichen") << QStringList{"a?.txt"} << true << QStringList{"a?.txt"};
        QTest::newRow("strich") << QStringList{"x|y.txt"} << true << QStringList{"x|y.txt"};
        QTest::newRow("strich wie gezeigt")
            << QStringList{strich} << true << QStringList{"x|y.txt"};
        QTest::newRow("nach schreibweise")
            << QStringList{"AB.txt", "aa.txt"} << true << QStringList{"AB.txt", "aa.txt"};
        QTest::newRow("ohne schreibweise")
            << QStringList{"Ab.txt"} << false << QStringList{"ab.txt", "AB.txt"};
        // Rows with a leading ':' name a folder; backslash or a trailing separator are both
        // accepted, and every member below it goes too.
        QTest::newRow("ordner") << QStringList{":\\TEXTE"} << true
                                << QStringList{"texte/", "texte/*.txt", "texte/sub/b.txt"};
        QTest::newRow("ordner ohne trenner")
            << QStringList{":texte\\sub"} << true << QStringList{"texte/sub/b.txt"};
    }
    void loeschenGenau() {
        QFETCH(QStringList, namen);
        QFETCH(bool, grossKlein);
        QFETCH(QStringList, geloescht);
        const QString a = pfad(QStringLiteral("genau.zip"));
        const QStringList alle{"a*.txt", "ab.txt", "AB.txt",      "x|y.txt",
                               "a?.txt", "aa.txt", "texte/*.txt", "texte/sub/b.txt"};
        // The folder entry is added explicitly; each file member's content is its own name.
        QList<ZipFixMitglied> mitglieder{{"texte/", {}, ZIP_OPSYS_UNIX, 0, false, false, 0, true}};
        for (const QString& n : alle)
            mitglieder.append({n.toUtf8(), n.toUtf8()});
        QVERIFY(ZipAnlegen(a, mitglieder));
        AddZip z;
        z.ArchiveName(a);
        z.IncludeHidden(-1);
        z.IncludeSystem(-1);
        // IncludeExact takes the names literally, with no wildcard expansion and no '|' splitting.
        z.IncludeExact(namen, grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive);
        z.Delete(-1);
        QCOMPARE(z.Run(), 0);

        // The expectation is every member minus the row's deleted ones, e.g. "ohne schreibweise"
        // leaves all but ab.txt and AB.txt.
        QStringList erwartet = alle + QStringList{"texte/"};
        for (const QString& g : geloescht)
            erwartet.removeAll(g);
        erwartet.sort();
        int fehler = 0;
        // libzip reads the result independently; ZIP_RDONLY and zip_discard leave the file
        // untouched.
        zip_t* za = zip_open(QFile::encodeName(a).constData(), ZIP_RDONLY, &fehler);
        QVERIFY(za);
        QStringList uebrig;
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
            uebrig.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
        zip_discard(za);
        uebrig.sort();
        QCOMPARE(uebrig, erwartet);
    }

    void fehlerCodes_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("code");
        // A 22-byte end-of-central-directory record with zero entries: a valid archive holding
        // nothing.
        const QByteArray leer("PK\x05\x06" + QByteArray(18, '\0'));
        QTest::newRow("leeres Archiv, Liste") << leer << false << 11;
        QTest::newRow("leeres Archiv, Test") << leer << true << 11;
        QTest::newRow("kein Archiv") << QByteArray("Nur Text, kein Archiv.\n") << false << 3;
        // Empty content means no file is written, so the archive path does not exist.
        QTest::newRow("fehlende Datei") << QByteArray() << false << 9;
    }
    void fehlerCodes() {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, test);
        QFETCH(int, code);
        const QString a = pfad(QStringLiteral("fehler.zip"));
        // Removes the previous row's file so the "fehlende Datei" row really finds nothing.
        QFile::remove(a);
        if (!inhalt.isEmpty())
            QVERIFY(TestDateiSchreiben(a, inhalt));
        ZeilenSammler s;
        AddUnzip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(a);
        // Exactly one of View and Test is switched on per row.
        z.View(test ? 0 : -1);
        z.Test(test ? -1 : 0);
        QCOMPARE(z.Run(), code);
        // GetLastError must agree with the value returned by Run.
        QCOMPARE(z.GetLastError(), code);
        const QStringList fehler = s.mitCode(ZipCodeFehler);
        QCOMPARE(fehler.size(), 1);
        // ZipZeileFeld counts from 1 here: field 4 of the error line is the archive path and field
        // 5 the code.
        QCOMPARE(ZipZeileFeld(fehler[0], 4).toString(), a);
        QCOMPARE(ZipZeileFeld(fehler[0], 5).toInt(), code);
    }

    void beschaedigteCrc() {
        const QString a = pfad(QStringLiteral("kaputt.zip"));
        QVERIFY(ZipAnlegen(a, {{"gut.txt", "ganz und gar in Ordnung"},
                               {"kaputt.txt", "Dieser Inhalt wird verdorben."}}));
        // Changing only the letter case keeps every size and offset intact but makes the stored
        // CRC wrong.
        QVERIFY(DateiFlicken(a, "verdorben", "VERDORBEN"));
        ZeilenSammler s;
        AddUnzip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(a);
        z.Test(-1);
        QCOMPARE(z.Run(), int(ZipFormatFehler));
        // Beschaedigt names only the member whose check failed; gut.txt passes.
        QCOMPARE(z.Beschaedigt(), QStringList{"kaputt.txt"});
        QCOMPARE(s.mitCode(ZipCodeFehler).size(), 1);
        // The job still ends with its closing line after the error.
        QVERIFY(s.zeilen.last() == "UNZIP|255");
        // Extracting it writes the good member and nothing for the damaged one.
        const QString ziel = neuerOrdner(QStringLiteral("ziel_kaputt"));
        AddUnzip e;
        QCOMPARE(entpacken(e, a, ziel, {}, true), int(ZipFormatFehler));
        QCOMPARE(QDir(ziel).entryList(QDir::Files | QDir::Hidden), QStringList{"gut.txt"});
        // The message naming the damaged member is kept in Meldungen even though no window handle
        // is set.
        QVERIFY(e.Meldungen().join(' ').contains("kaputt.txt"));
    }

    void beschaedigteGepackteDaten() {
        // Deflated data, damaged in the middle of the stream: found by the test and by extraction.
        const QString a = pfad(QStringLiteral("kaputt_gepackt.zip"));
        QByteArray text;
        for (int i = 0; i < 2000; ++i)
            text += "Zeile " + QByteArray::number(i) + " des Briefes\n";
        QVERIFY(ZipAnlegen(a, {{"brief.txt", text, ZIP_OPSYS_DOS, 0x20, false, true}}));
        QByteArray d = TestDateiLesen(a);
        // Local header: 30 fixed bytes, then the name (length at offset 26) and extra field
        // (length at offset 28); the sum is where the packed data begins.
        const int daten = 30 + quint8(d[26]) + quint8(d[28]);
        // XOR with 0x5A changes one byte 200 bytes into the deflate stream, far enough in to hit
        // the middle of it.
        d[daten + 200] = char(d[daten + 200] ^ 0x5A);
        QVERIFY(TestDateiSchreiben(a, d));
        AddUnzip z;
        z.ArchiveName(a);
        z.Test(-1);
        QCOMPARE(z.Run(), int(ZipFormatFehler));
        QCOMPARE(z.Beschaedigt(), QStringList{"brief.txt"});
        const QString ziel = neuerOrdner(QStringLiteral("ziel_kaputt_gepackt"));
        AddUnzip e;
        QCOMPARE(entpacken(e, a, ziel, {}, true), int(ZipFormatFehler));
        // Unlike the CRC case, the damaged member leaves no file, partial or complete, in the
        // target.
        QVERIFY(QDir(ziel).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A test never calls damaged headers fine: a local header that disagrees with the directory,
    // data that would reach into the directory, or a CRC wrong in both headers.
    void testenBeschaedigteKoepfe_data() {
        // "brief.txt" stored: local header at 0 (name at 30, data at 39, 18 bytes), directory
        // entry at 57.
        QTest::addColumn<QList<int>>("stellen");
        QTest::addColumn<QList<int>>("werte");
        QTest::addColumn<bool>("crcFehler");
        // Offsets in the stored member's header: 0 signature, 8 method, 14 CRC, 18 and 22 packed
        // and plain size; in the directory entry at 57, +16 CRC, +20 and +24 the sizes.
        QTest::newRow("lokale Signatur") << QList<int>{0} << QList<int>{'X'} << false;
        QTest::newRow("lokaler Name") << QList<int>{30} << QList<int>{'B'} << false;
        QTest::newRow("lokale Methode") << QList<int>{8} << QList<int>{8} << false;
        QTest::newRow("lokale CRC") << QList<int>{14} << QList<int>{0} << false;
        // Both sizes set to 28 in both headers: data from 39 would run to 67, past the directory
        // starting at 57, while local and directory still agree.
        QTest::newRow("Daten bis ins Verzeichnis")
            << QList<int>{18, 57 + 20, 22, 57 + 24} << QList<int>{28, 28, 28, 28} << false;
        // With the CRC zeroed in both headers the headers agree, so only the data check can find
        // the damage.
        QTest::newRow("CRC in beiden Köpfen")
            << QList<int>{14, 57 + 16} << QList<int>{0, 0} << true;
    }
    void testenBeschaedigteKoepfe() {
        QFETCH(QList<int>, stellen);
        QFETCH(QList<int>, werte);
        QFETCH(bool, crcFehler);
        const QString a = pfad(QStringLiteral("koepfe.zip"));
        QVERIFY(ZipAnlegen(a, {{"brief.txt", "Inhalt des Briefes"}}));
        QByteArray d = TestDateiLesen(a);
        // Confirms the layout the rows rely on: the directory entry really starts at 57.
        QCOMPARE(d.mid(57, 4), QByteArray("PK\x01\x02"));
        for (int i = 0; i < stellen.size(); ++i)
            d[stellen[i]] = char(werte[i]);
        QVERIFY(TestDateiSchreiben(a, d));
        ZeilenSammler s;
        AddUnzip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(a);
        z.Test(-1);
        // Any damage gives at least ZipFormatFehler.
        QVERIFY(z.Run() >= ZipFormatFehler);
        // Exactly one error line per run, whatever the damage.
        QCOMPARE(s.mitCode(ZipCodeFehler).size(), 1);
        if (crcFehler)
            QCOMPARE(z.Beschaedigt(), QStringList{"brief.txt"});
    }

    void pfadAusDemZiel_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("../x") << QByteArray("../x");
        QTest::newRow("/etc/x") << QByteArray("/etc/x");
        QTest::newRow("c:\\x") << QByteArray("c:\\x");
        QTest::newRow("c:x") << QByteArray("c:x");
        QTest::newRow("a\\..\\..\\x") << QByteArray("a\\..\\..\\x");
        QTest::newRow("a/../../x") << QByteArray("a/../../x");
        QTest::newRow("\\\\server\\x") << QByteArray("\\\\server\\x");
    }
    void pfadAusDemZiel() {
        QFETCH(QByteArray, name);
        const QString a = pfad(QStringLiteral("boese.zip"));
        QVERIFY(ZipAnlegen(a, {{name, "boese"}, {"gut.txt", "gut"}}));
        const QString aussen = neuerOrdner(QStringLiteral("aussen"));
        // The target sits two levels below aussen, so "../x" would land in aussen/tief and
        // "a/../../x" in aussen/tief as well; both places are checked.
        const QString ziel = neuerOrdner(QStringLiteral("aussen/tief/ziel"));
        // Both modes are tried, since flat extraction drops folders and could take a different
        // path through the name.
        for (bool struktur : {true, false}) {
            AddUnzip z;
            // The bad member only gives a warning; the good one is still written.
            QCOMPARE(entpacken(z, a, ziel, {}, struktur), int(ZipWarnung));
            QCOMPARE(z.Entpackt(), QStringList{"gut.txt"});
            QCOMPARE(z.Meldungen().size(), 1);
            // The message quotes the member as ZipMitgliedPfad renders it.
            QVERIFY2(z.Meldungen()[0].contains(u'\'' + ZipMitgliedPfad(name.constData()) + u'\''),
                     qPrintable(z.Meldungen()[0]));
            QCOMPARE(QDir(ziel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{"gut.txt"});
            QVERIFY(!QFile::exists(aussen + "/x"));
            QVERIFY(!QFile::exists(aussen + "/tief/x"));
        }
    }

    void verknuepfungen() {
        const QString a = pfad(QStringLiteral("links.zip"));
        const quint32 link = 0120777u << 16;
        // From ziel = linkaussen/a/b/ziel, "../../.." points at linkaussen, and "/etc" lies
        // outside as an absolute target; "gut" points inside.
        QVERIFY(ZipAnlegen(a, {{"raus", "../../..", ZIP_OPSYS_UNIX, link},
                               {"absolut", "/etc", ZIP_OPSYS_UNIX, link},
                               {"raus/x.txt", "durch den Link", ZIP_OPSYS_UNIX, 0100644u << 16},
                               {"sub/datei.txt", "drin", ZIP_OPSYS_UNIX, 0100644u << 16},
                               {"gut", "sub/datei.txt", ZIP_OPSYS_UNIX, link},
                               {"schon/x.txt", "vorhanden", ZIP_OPSYS_UNIX, 0100644u << 16}}));
        const QString aussen = neuerOrdner(QStringLiteral("linkaussen"));
        const QString ziel = neuerOrdner(QStringLiteral("linkaussen/a/b/ziel"));
        // A link that is already in the target does not carry a member out either.
        QVERIFY(QFile::link(aussen, ziel + "/schon"));
        AddUnzip z;
        QCOMPARE(entpacken(z, a, ziel, {}, true), int(ZipWarnung));
        const QString meldungen = z.Meldungen().join('\n');
        QVERIFY2(meldungen.contains("'raus'") && meldungen.contains("'absolut'") &&
                     meldungen.contains("schon\\x.txt"),
                 qPrintable(meldungen));
        // Three refusals: raus, absolut and schon\x.txt; gut passes.
        QCOMPARE(z.Meldungen().size(), 3);
        // The refused link's place became an ordinary folder for the member below it.
        QCOMPARE(TestDateiLesen(ziel + "/raus/x.txt"), QByteArray("durch den Link"));
        // symLinkTarget resolves to an absolute path, so the comparison uses ziel's full path.
        QCOMPARE(QFileInfo(ziel + "/gut").symLinkTarget(), ziel + "/sub/datei.txt");
        QCOMPARE(TestDateiLesen(ziel + "/gut"), QByteArray("drin"));
        QVERIFY(!QFileInfo(ziel + "/raus").isSymLink());
        // Nothing reached the folders above the target through any link.
        QVERIFY(!QFileInfo::exists(aussen + "/x.txt"));
        QVERIFY(!QFileInfo::exists(umgebung.ordner() + "/x.txt"));
    }

    void gleicherOrdnerInAndererSchreibweise() {
        const QString a = pfad(QStringLiteral("daten.zip"));
        // The three spellings name one folder when case is ignored; the first spelling, "Daten",
        // is created and the others go into it.
        QVERIFY(
            ZipAnlegen(a, {{"Daten/a.txt", "a"}, {"DATEN/b.txt", "b"}, {"daten/SUB/c.txt", "c"}}));
        const QString ziel = neuerOrdner(QStringLiteral("ziel_daten"));
        AddUnzip z;
        QCOMPARE(entpacken(z, a, ziel, {}, true), 0);
        QCOMPARE(QDir(ziel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Daten"});
        QStringList inhalt =
            QDir(ziel + "/Daten").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        inhalt.sort();
        QCOMPARE(inhalt, (QStringList{"SUB", "a.txt", "b.txt"}));
    }

    void ueberschreiben() {
        const QString a = pfad(QStringLiteral("neu.zip"));
        QVERIFY(ZipAnlegen(a, {{"a.txt", "neu"}, {"b.txt", "neu"}}));
        const QString ziel = neuerOrdner(QStringLiteral("ziel_alt"));
        QVERIFY(TestDateiSchreiben(ziel + "/a.txt", "alt"));
        QVERIFY(TestDateiSchreiben(ziel + "/b.txt", "alt"));
        AddUnzip z;
        QStringList gefragt;
        // The callback gets the full target path and answers whether to overwrite it; here it says
        // yes only for b.txt.
        z.SetOverwriteQuestion([&](const QString& p) {
            gefragt.append(QFileInfo(p).fileName());
            return p.endsWith("b.txt");
        });
        QCOMPARE(entpacken(z, a, ziel, {}, true), 0);
        // It is asked once per existing file, in archive order.
        QCOMPARE(gefragt, (QStringList{"a.txt", "b.txt"}));
        QCOMPARE(TestDateiLesen(ziel + "/a.txt"), QByteArray("alt"));
        QCOMPARE(TestDateiLesen(ziel + "/b.txt"), QByteArray("neu"));
        // The callback is cleared so the rerun below does not ask again.
        z.SetOverwriteQuestion({});
        z.Reset();
        z.ArchiveName(a);
        z.ExtractTo(ziel);
        // With Overwrite(11) and no callback, the rerun replaces a.txt without asking.
        z.Overwrite(11);
        QCOMPARE(z.Run(), 0);
        QCOMPARE(TestDateiLesen(ziel + "/a.txt"), QByteArray("neu"));
    }

    void abbruchBeimEntpacken() {
        const QString a = pfad(QStringLiteral("gross.zip"));
        // A 3 MiB first member gives the progress callback time to cancel while it is still being
        // written.
        QVERIFY(ZipAnlegen(a, {{"eins.bin", QByteArray(3 << 20, 'x')}, {"zwei.bin", "zwei"}}));
        const QString ziel = neuerOrdner(QStringLiteral("ziel_abbruch"));
        TestFortschritt f;
        // Cancellation is requested once the value passed to the predicate reaches 3.
        f.abbrechenBei = [](qint64 n) { return n >= 3; };
        AddUnzip z;
        z.SetFortschritt(&f);
        QCOMPARE(entpacken(z, a, ziel, {}, true), int(ZipAbgebrochen));
        // Cancelling leaves neither the partial member nor the small one after it.
        QCOMPARE(QDir(ziel).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void packenStufenUndAttribute_data() {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<int>("methode");
        // Level 0 stores, levels 1 to 3 deflate.
        QTest::newRow("0 speichern") << 0 << int(ZIP_CM_STORE);
        QTest::newRow("1 schnell") << 1 << int(ZIP_CM_DEFLATE);
        QTest::newRow("2 normal") << 2 << int(ZIP_CM_DEFLATE);
        QTest::newRow("3 maximal") << 3 << int(ZIP_CM_DEFLATE);
    }
    void packenStufenUndAttribute() {
        QFETCH(int, stufe);
        QFETCH(int, methode);
        // Source layout: a 5000-byte file, a read-only file in Sub and a dot file.
        const QString quelle = neuerOrdner(QStringLiteral("quelle"));
        QDir().mkpath(quelle + "/Sub");
        QVERIFY(TestDateiSchreiben(quelle + "/Brief.txt", QByteArray(5000, 'b')));
        QVERIFY(TestDateiSchreiben(quelle + "/Sub/Nur.txt", "nur lesen"));
        QVERIFY(TestDateiSchreiben(quelle + "/.versteckt", "h"));
        chmod(QFile::encodeName(quelle + "/Sub/Nur.txt").constData(), 0444);
        const QString a = pfad(QStringLiteral("gepackt.zip"));
        QFile::remove(a);
        ZeilenSammler s;
        AddZip z;
        z.SetWindowHandle(&s.text);
        z.ArchiveName(a);
        // SaveStructure(1) stores paths relative to SaveRelativeTo, so members are named
        // "quelle/...".
        z.SaveStructure(1);
        z.SaveRelativeTo(QStringLiteral("c:\\")); // C: is the scratch folder
        z.SetCompressionLevel(stufe);
        z.SaveAttributes(39);
        // Lower-cased, as the pack dialog passes them: the real names are found.
        z.Include(QStringLiteral("c:\\quelle\\*.*|c:\\quelle\\sub\\*.*"));
        QCOMPARE(z.Run(), 0);
        // Members are numbered in the order packed: the dot file, Brief.txt, then the file in Sub,
        // each with a start and an end line, then 255.
        QCOMPARE(s.zeilen, (QStringList{"ZIP|12|1|quelle\\.versteckt|1|0|0",
                                        "ZIP|12|1|quelle\\.versteckt|1|1|100",
                                        "ZIP|12|2|quelle\\Brief.txt|5000|0|0",
                                        "ZIP|12|2|quelle\\Brief.txt|5000|5000|100",
                                        "ZIP|12|3|quelle\\Sub\\Nur.txt|9|0|0",
                                        "ZIP|12|3|quelle\\Sub\\Nur.txt|9|9|100", "ZIP|255"}));
        QCOMPARE(Werkzeug("unzip", {"-tqq", a}), 0);

        int fehler = 0;
        zip_t* za = zip_open(QFile::encodeName(a).constData(), ZIP_RDONLY, &fehler);
        QVERIFY(za);
        zip_stat_t st;
        // libzip names use '/', unlike the report lines.
        QVERIFY(zip_stat(za, "quelle/Brief.txt", 0, &st) == 0);
        QCOMPARE(int(st.comp_method), methode);
        // Packing with structure also stores an entry for the folder Sub.
        QVERIFY(zip_stat(za, "quelle/Sub/", 0, &st) == 0);
        zip_discard(za);

        ZeilenSammler liste;
        AddUnzip u;
        u.SetWindowHandle(&liste.text);
        u.ArchiveName(a);
        u.View(-1);
        QCOMPARE(u.Run(), 0);
        // Looks a member up by name in the listing and returns its attribute field, or -1 if
        // absent.
        auto attributVon = [&](const QString& name) {
            for (const QString& z : liste.zeilen)
                if (ZipZeileFeld(z, 5) == name)
                    return ZipZeileFeld(z, 11).toInt();
            return -1;
        };
        // Mode 0444 turns into the read-only bit 1.
        QCOMPARE(attributVon("Nur.txt") & 1, 1);
        // The leading dot turns into the hidden bit 2.
        QCOMPARE(attributVon(".versteckt") & 2, 2);
        // An ordinary writable file has neither bit.
        QCOMPARE(attributVon("Brief.txt") & 3, 0);
    }

    void hinzufuegenErsetztUndBehaeltAnderes() {
        const QString a = pfad(QStringLiteral("dazu.zip"));
        QVERIFY(ZipAnlegen(a, {{"alt.txt", "bleibt"}, {"NEU.TXT", "wird ersetzt"}}));
        const QString quelle = neuerOrdner(QStringLiteral("dazu"));
        QVERIFY(TestDateiSchreiben(quelle + "/neu.txt", "ersetzt"));
        AddZip z;
        z.ArchiveName(a);
        // The archive holds "NEU.TXT" while the source file is "neu.txt".
        z.Include(quelle + "\\neu.txt");
        QCOMPARE(z.Run(), 0);
        const QString ziel = neuerOrdner(QStringLiteral("ziel_dazu"));
        AddUnzip u;
        QCOMPARE(entpacken(u, a, ziel, {}, true), 0);
        // The member found without regard to case keeps its stored name and gets the new data.
        QStringList inhalt = QDir(ziel).entryList(QDir::Files);
        inhalt.sort();
        QCOMPARE(inhalt, (QStringList{"NEU.TXT", "alt.txt"}));
        QCOMPARE(TestDateiLesen(ziel + "/NEU.TXT"), QByteArray("ersetzt"));
    }

    void verschiebenLoeschtErstNachPruefung() {
        const QString quelle = neuerOrdner(QStringLiteral("weg"));
        QVERIFY(TestDateiSchreiben(quelle + "/a.txt", "a"));
        // A 1 MiB second file keeps the job running long enough for the cancel to hit.
        QVERIFY(TestDateiSchreiben(quelle + "/b.txt", QByteArray(1 << 20, 'b')));
        const QString a = pfad(QStringLiteral("weg.zip"));
        QFile::remove(a);
        // Cancelled: no archive, every source stays.
        TestFortschritt f;
        // Cancels once the value passed to the predicate reaches 2.
        f.abbrechenBei = [](qint64 n) { return n >= 2; };
        AddZip z;
        z.SetFortschritt(&f);
        z.ArchiveName(a);
        z.SaveStructure(0);
        z.Include(quelle + "\\*.*");
        // Move(-1) packs and then deletes the sources.
        z.Move(-1);
        QCOMPARE(z.Run(), int(ZipAbgebrochen));
        QVERIFY(!QFile::exists(a));
        QVERIFY(QFile::exists(quelle + "/a.txt") && QFile::exists(quelle + "/b.txt"));
        // Done: the sources go after the check, the emptied folder too.
        z.SetFortschritt(nullptr);
        QCOMPARE(z.Run(), 0);
        QVERIFY(!QFile::exists(quelle + "/a.txt") && !QFile::exists(quelle + "/b.txt"));
        // Once emptied, the source folder itself is removed.
        QVERIFY(!QFileInfo::exists(quelle));
        QCOMPARE(Werkzeug("unzip", {"-tqq", a}), 0);
    }

    void grosseDateienInBloeckenGepackt() {
        // Files of several blocks, packed on every core, next to small and empty ones: the
        // archive tests good and gives back every byte.
        const QString quelle = neuerOrdner(QStringLiteral("bloecke"));
        QByteArray gross;
        // About 2.5 MiB of compressible text ((5 << 20) / 2 bytes).
        for (int i = 0; gross.size() < (5 << 20) / 2; ++i)
            gross += QByteArray::number(i * 7919) + (i % 3 ? " Wort " : "\n");
        // Then 700000 bytes that barely compress, so both kinds of block are exercised.
        for (int i = 0; i < 700000; ++i)
            gross += char((i * 2654435761u) >> 24);
        QVERIFY(TestDateiSchreiben(quelle + "/gross.bin", gross));
        QVERIFY(TestDateiSchreiben(quelle + "/klein.txt", "klein"));
        // An empty file must also survive the round trip.
        QVERIFY(TestDateiSchreiben(quelle + "/leer.txt", {}));
        const QString a = pfad(QStringLiteral("bloecke.zip"));
        QFile::remove(a);
        AddZip z;
        z.ArchiveName(a);
        z.SaveStructure(0);
        z.SetCompressionLevel(2);
        z.Include(quelle + "\\*.*");
        QCOMPARE(z.Run(), 0);
        QCOMPARE(Werkzeug("unzip", {"-tqq", a}), 0);
        const QString ziel = neuerOrdner(QStringLiteral("bloecke_aus"));
        AddUnzip u;
        // Flat extraction, since SaveStructure(0) stored names without folders.
        QCOMPARE(entpacken(u, a, ziel, {}, false), 0);
        // QVERIFY rather than QCOMPARE, so a mismatch does not print megabytes of data.
        QVERIFY(TestDateiLesen(ziel + "/gross.bin") == gross);
        QCOMPARE(TestDateiLesen(ziel + "/klein.txt"), QByteArray("klein"));
        QVERIFY(QFileInfo::exists(ziel + "/leer.txt"));
    }

    void abbruchLaesstArchivUnveraendert() {
        const QString a = pfad(QStringLiteral("bestand.zip"));
        QVERIFY(ZipAnlegen(a, {{"eins.txt", "eins"}, {"zwei.txt", "zwei"}}));
        // A byte copy of the archive to compare with after each cancelled run.
        const QByteArray vorher = TestDateiLesen(a);
        const QString quelle = neuerOrdner(QStringLiteral("gross"));
        QVERIFY(TestDateiSchreiben(quelle + "/gross.bin", QByteArray(4 << 20, 'g')));
        // First round adds a 4 MiB file, second round deletes eins.txt; both are cancelled.
        for (bool loeschen : {false, true}) {
            TestFortschritt f;
            f.abbrechenBei = [](qint64 n) { return n >= 2; };
            AddZip z;
            z.SetFortschritt(&f);
            z.ArchiveName(a);
            z.Include(loeschen ? QStringLiteral("eins.txt") : quelle + "\\gross.bin");
            z.Delete(loeschen ? -1 : 0);
            QCOMPARE(z.Run(), int(ZipAbgebrochen));
            // The archive must be byte-for-byte as before.
            QCOMPARE(TestDateiLesen(a), vorher);
            QCOMPARE(
                QDir(umgebung.ordner()).entryList({"bestand.zip*"}, QDir::Files | QDir::Hidden),
                QStringList{"bestand.zip"});
        }
    }

    void infoZipArchivMitOrdnernNurImPfad() {
        // Skips the test when the external zip tool is not available.
        WERKZEUGE_NOETIG("zip");
        const QString q = neuerOrdner(QStringLiteral("iz"));
        QDir().mkpath(q + "/tief/er");
        QVERIFY(TestDateiSchreiben(q + "/tief/er/datei.txt", "x"));
        const QString a = pfad(QStringLiteral("iz.zip"));
        QFile::remove(a);
        // -D: no folder entries, folders only implied by the member paths.
        QCOMPARE(Werkzeug("zip", {"-qrD", a, "tief"}, nullptr, q), 0);
        ZeilenSammler s;
        AddUnzip u;
        u.SetWindowHandle(&s.text);
        u.ArchiveName(a);
        u.View(-1);
        QCOMPARE(u.Run(), 0);
        // No folder entries, so the listing shows only the one file.
        QCOMPARE(s.zeilen.size(), 1);
        // The folder field still comes from the member path, with '\' as separator.
        QCOMPARE(ZipZeileFeld(s.zeilen[0], 4).toString(), QStringLiteral("tief\\er"));
        QCOMPARE(ZipZeileFeld(s.zeilen[0], 5).toString(), QStringLiteral("datei.txt"));
    }
};

// Builds main, which runs the private slots in order, each _data slot feeding rows to the test of
// the same name.
QTEST_MAIN(TestZipSchicht)
#include "tst_zip_schicht.moc"
