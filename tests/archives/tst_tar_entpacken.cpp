// Tarballs, 7z and single compressed files as archives of the program: told apart by their names,
// unpacked into a target and nowhere else (hostile tarballs written member by member), unpacked
// identical to the tree the standard tools packed (umlaut names, a symbolic link that stays a
// link, an empty folder), and damage found by the test and by the unpacking.

#include "archives/archiv_eintrag.h"
#include "archives/archiv_entpacken.h"
#include "archives/archiv_leser.h"
#include "archives/archiv_testen.h"
#include "archives/mitglied_inhalt.h"
#include "archives/zip_zeile.h"

#include "platform/fortschritt.h"
#include "platform/native_namen.h"
#include "support/werkzeug_aufruf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>

#include <ctime>
#include <unistd.h>

namespace {

// One member of a tarball written by hand.
struct TarMitglied {
    QByteArray name;
    char art = 'f';    // f file, d folder, l symbolic link, h hard link
    QByteArray inhalt; // a file's data; a link's target
    qint64 zeit = 1700000000;
};
using TarMitglieder = QList<TarMitglied>;

// Writes the members as a gzip-compressed pax tarball, names exactly as given.
bool TarSchreiben(const QString& pfad, const TarMitglieder& mitglieder) {
    // A fresh writer per call; it is released at the end whether or not any step failed.
    archive* a = archive_write_new();
    // The restricted pax format writes plain ustar headers and adds pax extended headers only
    // where a member needs them, such as a long or non-ASCII name.
    archive_write_set_format_pax_restricted(a);
    archive_write_add_filter_gzip(a);
    // ok starts with the result of opening; once it is false, the short-circuit in the loop skips
    // every later header and data write, though each entry is still created and freed.
    bool ok = archive_write_open_filename(a, NativBytes(pfad).constData()) == ARCHIVE_OK;
    for (const TarMitglied& m : mitglieder) {
        archive_entry* e = archive_entry_new();
        // The name is copied byte for byte, so "../", "x/../../" and absolute paths reach the
        // tarball unchanged for the hostile cases.
        archive_entry_copy_pathname(e, m.name.constData());
        archive_entry_set_mtime(e, time_t(m.zeit), 0);
        switch (m.art) {
        case 'd':
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, 0755);
            break;
        case 'l':
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_perm(e, 0777);
            // For a symbolic link, inhalt is the link target and no data follows the header.
            archive_entry_copy_symlink(e, m.inhalt.constData());
            break;
        case 'h':
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            // A hard link is written as a regular file carrying a hardlink path and no size, so no
            // data is written for it.
            archive_entry_copy_hardlink(e, m.inhalt.constData());
            break;
        default:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            // The size must be in the header before archive_write_data, or libarchive accepts
            // fewer bytes than inhalt holds and the comparison below fails.
            archive_entry_set_size(e, m.inhalt.size());
            break;
        }
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK;
        // Only plain files carry data, and the write counts only if all of inhalt was taken.
        if (m.art == 'f')
            ok = ok && archive_write_data(a, m.inhalt.constData(), size_t(m.inhalt.size())) ==
                           m.inhalt.size();
        archive_entry_free(e);
    }
    // Close runs before ok is tested, so the gzip stream is finished even after a failed member
    // and the result still reports that failure.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// Unpacks every member with its full path into ziel, overwriting existing files, with a progress
// sink that shows nothing; rundreise relies on the mask "*.*" to bring names without a dot too,
// such as verweis and leer.
EntpackErgebnis AllesEntpacken(const QString& archiv, const QString& ziel) {
    KeinFortschritt still;
    EntpackAuftrag a;
    a.archiv = archiv;
    a.ziel = ziel;
    a.maske = QStringLiteral("*.*");
    a.struktur = EntpackStruktur::GanzerPfad;
    a.ueberschreiben = Ueberschreiben::Immer;
    return ArchivEntpacken(a, still);
}

// Every entry below ordner ("/" between folders, folders with a trailing "/"), sorted.
QStringList Baum(const QString& ordner) {
    QStringList liste;
    // Hidden and System are included so ".versteckt" and links, dangling ones too, are listed;
    // without FollowSymlinks a link to a folder is listed but not entered.
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo i = it.fileInfo();
        // Folders end in "/" but a link to a folder does not, so a link that came back as a real
        // folder makes two trees differ.
        liste.append(QDir(ordner).relativeFilePath(i.filePath()) +
                     (i.isDir() && !i.isSymLink() ? QStringLiteral("/") : QString()));
    }
    // Sorted so that two trees compare independent of the order the file system reports them in.
    liste.sort();
    return liste;
}

} // namespace

// One temporary folder lives for the whole run and holds every archive the slots write; each slot
// uses its own name in it.
class TestTarEntpacken : public QObject {
    Q_OBJECT
    QTemporaryDir m_ordner;

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }

private slots:
    // The last extension decides, and for the compressions also the one before it.
    void typen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("typ");
        // Each case pins one rule: upper case still counts, backslashes separate folders so ".tar"
        // in "c:\x.tar" is ignored, a name that is only ".tar.gz" is still a tarball, a trailing
        // ".txt" makes it no archive, and "tar" without a dot is nothing.
        const QList<std::pair<const char*, ArchivTyp>> faelle = {
            {"a.tar", ArchivTyp::Tar},
            {"a.TAR.GZ", ArchivTyp::Tar},
            {"a.tgz", ArchivTyp::Tar},
            {"a.tar.xz", ArchivTyp::Tar},
            {"a.txz", ArchivTyp::Tar},
            {"a.tar.zst", ArchivTyp::Tar},
            {"a.tzst", ArchivTyp::Tar},
            {"a.tar.bz2", ArchivTyp::Tar},
            {"a.tbz2", ArchivTyp::Tar},
            {"c:\\x\\a.7z", ArchivTyp::SiebenZip},
            {"notiz.txt.gz", ArchivTyp::Komprimiert},
            {"notiz.xz", ArchivTyp::Komprimiert},
            {"notiz.bz2", ArchivTyp::Komprimiert},
            {"notiz.zst", ArchivTyp::Komprimiert},
            {"c:\\x.tar\\notiz.gz", ArchivTyp::Komprimiert},
            {"/x/.tar.gz", ArchivTyp::Tar},
            {"a.tar.gz.txt", ArchivTyp::Keiner},
            {"a.zip", ArchivTyp::Zip},
            {"tar", ArchivTyp::Keiner},
        };
        // The type is stored and compared as int, and the file name doubles as the row name.
        for (const auto& [name, typ] : faelle)
            QTest::newRow(name) << QString::fromUtf8(name) << int(typ);
    }
    void typen() {
        QFETCH(QString, name);
        QFETCH(int, typ);
        QCOMPARE(int(ArchivTypVon(name)), typ);
    }

    // Nothing written outside the target, whatever the members' names and links say; the one
    // harmless member beside them arrives.
    void feindlich_data() {
        QTest::addColumn<TarMitglieder>("mitglieder");
        QTest::addColumn<QString>("draussen"); // must not exist afterwards (%1: the test folder)
        // The process id keeps absolute targets apart between runs, so a file left in /tmp by
        // another run is not taken for an escape.
        const QByteArray tmpName = "/tmp/orbelane-abs-" + QByteArray::number(::getpid()) + ".txt";
        const QByteArray durch = "orbelane-durch-" + QByteArray::number(::getpid()) + ".txt";
        QTest::newRow("../escape.txt")
            << TarMitglieder{{"../escape.txt", 'f', "raus"}} << QStringLiteral("%1/a/escape.txt");
        // From a/ziel, "x" goes down one level and three ".." go up three: a/ziel/x, a/ziel, a,
        // then the test folder, so a written file would be %1/escape.txt.
        QTest::newRow("../../ deeper") << TarMitglieder{{"x/../../../escape.txt", 'f', "raus"}}
                                       << QStringLiteral("%1/escape.txt");
        QTest::newRow("absolute name")
            << TarMitglieder{{tmpName, 'f', "raus"}} << QString::fromUtf8(tmpName);
        // The link alone points outside; the second member would write into /tmp only if the link
        // were made and then followed.
        QTest::newRow("link to /tmp, then a file through it")
            << TarMitglieder{{"lnk", 'l', "/tmp"}, {"lnk/" + durch, 'f', "raus"}}
            << QStringLiteral("/tmp/") + QString::fromUtf8(durch);
        // From a/ziel, "../.." is the test folder itself, so hoch/escape.txt would land at
        // %1/escape.txt.
        QTest::newRow("link up, then a file through it")
            << TarMitglieder{{"hoch", 'l', "../.."}, {"hoch/escape.txt", 'f', "raus"}}
            << QStringLiteral("%1/escape.txt");
        // Even a link that stays inside the target must not be written through: the file may not
        // reach a/ziel/d/escape.txt.
        QTest::newRow("harmless link, then a file through it")
            << TarMitglieder{{"d", 'd', {}}, {"hier", 'l', "d"}, {"hier/escape.txt", 'f', "x"}}
            << QStringLiteral("%1/a/ziel/d/escape.txt");
        // From a/ziel, "../../geheim.txt" names the secret file the test writes beside the target;
        // no member "hart" may appear, neither as a link nor as a copy.
        QTest::newRow("hard link to outside")
            << TarMitglieder{{"hart", 'h', "../../geheim.txt"}} << QStringLiteral("%1/a/ziel/hart");
        QTest::newRow("hard link to an absolute file")
            << TarMitglieder{{"hart", 'h', "/etc/passwd"}} << QStringLiteral("%1/a/ziel/hart");
    }
    void feindlich() {
        QFETCH(TarMitglieder, mitglieder);
        QFETCH(QString, draussen);
        // A fresh folder per row, with the target two levels down, so names going up once or twice
        // still land inside this folder where the check below can see them.
        QTemporaryDir welt;
        const QString ziel = welt.filePath(QStringLiteral("a/ziel"));
        QVERIFY(QDir().mkpath(ziel));
        // Six known bytes; the last check proves no hard link or overwrite reached this file.
        QFile geheim(welt.filePath(QStringLiteral("geheim.txt")));
        QVERIFY(geheim.open(QIODevice::WriteOnly) && geheim.write("geheim") == 6);
        geheim.close();
        // A harmless member comes last, so the row also proves that unpacking continues after the
        // refused members.
        mitglieder.append({"gut.txt", 'f', "gut"});
        const QString archiv = pfad(QStringLiteral("feind.tar.gz"));
        QVERIFY(TarSchreiben(archiv, mitglieder));

        const EntpackErgebnis e = AllesEntpacken(archiv, ziel);
        const QString weg = QString(draussen).replace(QStringLiteral("%1"), welt.path());
        // exists follows links and is false for a dangling one, so isSymLink catches a link that
        // was created even if its target is missing.
        QVERIFY2(!QFileInfo::exists(weg) && !QFileInfo(weg).isSymLink(), qPrintable(weg));
        QFile::remove(weg);
        // Refused members make the whole run a warning, not an error, and each must leave a
        // message.
        QCOMPARE(e.code, int(ZipWarnung));
        QVERIFY(!e.meldungen.isEmpty());
        QVERIFY(e.entpackt.contains(QStringLiteral("gut.txt")));
        // Besides the target only what the test made.
        QCOMPARE(Baum(welt.path()).filter(QRegularExpression(QStringLiteral("^(?!a/ziel/)"))),
                 (QStringList{"a/", "geheim.txt"}));
        // size on the closed QFile reads the length on disk, which must still be 6.
        QCOMPARE(geheim.size(), 6);
    }

    // Member times in local time, across the changes to and from summer time, before 1970 and
    // after 2038, in the form of the lists.
    void zeiten() {
        // TZ is saved, set and applied with tzset so that the C time functions and Qt both convert
        // in the same zone.
        const QByteArray tzVorher = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        // The list holds zero, one day and one second before 1970, times around the summer-time
        // changes, three times around one minute boundary, and one beyond 2^31−1 seconds, which
        // does not fit a signed 32-bit time.
        const QList<qint64> zeiten = {0,          -86401,     951782400,  1709164800, 1711846799,
                                      1711846800, 1711850400, 1729990799, 1729990800, 1729994400,
                                      1700000000, 1700000059, 1700000060, 4102444800};
        TarMitglieder mitglieder;
        for (qsizetype i = 0; i < zeiten.size(); ++i)
            mitglieder.append({"d" + QByteArray::number(i), 'f', "x", zeiten[i]});
        const QString archiv = pfad(QStringLiteral("zeiten.tar.gz"));
        QVERIFY(TarSchreiben(archiv, mitglieder));
        ArchivTabelle tabelle;
        QCOMPARE(ArchivLesen(archiv, tabelle), 0);
        QCOMPARE(tabelle.size(), zeiten.size());
        // Time zero in this zone is one hour ahead of UTC, which pins the zone and the "dd.MM.yyyy
        // HH:mm" form independent of Qt's conversion.
        QCOMPARE(tabelle[0].when, QStringLiteral("01.01.1970 01:00"));
        for (qsizetype i = 0; i < zeiten.size(); ++i)
            QCOMPARE(tabelle[i].when,
                     QDateTime::fromSecsSinceEpoch(zeiten[i]).toLocalTime().toString(
                         QStringLiteral("dd.MM.yyyy HH:mm")));
        // A null value means TZ was unset before, and an unset variable is not the same as an
        // empty one.
        if (tzVorher.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", tzVorher);
        tzset();
    }

    // A hard link to a member of the same tarball is a file with the same content.
    void hartVerknuepfung() {
        const QString archiv = pfad(QStringLiteral("hart.tar.gz"));
        // The link's target comes earlier in the same tarball, and unlike the hostile hard links
        // this one must unpack cleanly.
        QVERIFY(TarSchreiben(archiv,
                             {{"ordner/a.txt", 'f', "gleich"}, {"b.txt", 'h', "ordner/a.txt"}}));
        QTemporaryDir ziel;
        const EntpackErgebnis e = AllesEntpacken(archiv, ziel.path());
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        QFile b(ziel.filePath(QStringLiteral("b.txt")));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("gleich"));
    }

    // The standard tools pack a tree; entered, unpacked and compared it is the same tree.
    void rundreise_data() {
        QTest::addColumn<QString>("archiv");
        QTest::addColumn<QStringList>("aufruf"); // run in the source folder; %1 the archive
        // %1 is replaced by the absolute archive path; "." packs the source folder from inside, so
        // member names carry no folder prefix.
        QTest::newRow("tar czf") << "rund.tar.gz" << QStringList{"tar", "czf", "%1", "."};
        QTest::newRow("tar cJf") << "rund.tar.xz" << QStringList{"tar", "cJf", "%1", "."};
        QTest::newRow("tar --zstd")
            << "rund.tzst" << QStringList{"tar", "--zstd", "-cf", "%1", "."};
        // -snl stores the symbolic link as a link, -bd turns off the progress indicator and -bso0
        // silences standard output.
        QTest::newRow("7zz") << "rund.7z"
                             << QStringList{"7zz", "a", "-bd", "-bso0", "-snl", "%1", "."};
    }
    void rundreise() {
        QFETCH(QString, archiv);
        QFETCH(QStringList, aufruf);
        WERKZEUGE_NOETIG(aufruf.first(), QStringLiteral("diff"));
        QTemporaryDir quelle;
        const QString q = quelle.path();
        // The tree has non-ASCII folder and file names, a nested folder and the empty folder
        // "leer", each checked after unpacking.
        QVERIFY(QDir().mkpath(q + QStringLiteral("/Grüße/tiefer")));
        QVERIFY(QDir().mkpath(q + QStringLiteral("/leer")));
        for (const auto& [name, inhalt] :
             {std::pair{"Grüße/Äpfel.txt", QByteArray("Äpfel und Birnen\n")},
              std::pair{"Grüße/tiefer/öl.bin", QByteArray(200000, 'o')},
              std::pair{".versteckt", QByteArray("h")}}) {
            QFile f(q + u'/' + QString::fromUtf8(name));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
        }
        // The link target is relative, so after unpacking it resolves inside the target folder, as
        // the symLinkTarget comparison below expects.
        QVERIFY(QFile::link(QStringLiteral("Grüße/Äpfel.txt"), q + QStringLiteral("/verweis")));
        const QString datei = pfad(archiv);
        // Removed first because "7zz a" adds to an existing archive, and a leftover from an
        // earlier row or run would change the member list.
        QFile::remove(datei);
        for (QString& teil : aufruf)
            teil.replace(QStringLiteral("%1"), datei);
        QProcess p;
        p.setWorkingDirectory(q);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // A UTF-8 locale lets tar and 7zz take the umlaut names as UTF-8 bytes.
        umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(umgebung);
        // The first word is the program, the rest its arguments with %1 already replaced.
        p.start(aufruf.takeFirst(), aufruf);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);

        // Listed as the panes show it.
        ArchivTabelle tabelle;
        QString meldung;
        QVERIFY2(ArchivLesen(datei, tabelle, false, nullptr, &meldung) == 0, qPrintable(meldung));
        QStringList namen;
        for (const ArchiveEntry& e : std::as_const(tabelle))
            namen.append(e.path + u' ' + QString::number(e.size) + u' ' + e.attributes);
        namen.sort();
        // 18 is the UTF-8 length: "Äpfel" takes 6 bytes because Ä takes two, " und " 5, "Birnen" 6
        // and the newline 1; only this member has "txt" in its line, and its attributes are empty.
        QCOMPARE(namen.filter(QStringLiteral("txt")),
                 (QStringList{QStringLiteral("Grüße\\Äpfel.txt 18 ")}));
        QVERIFY(namen.contains(QStringLiteral("Grüße\\tiefer\\öl.bin 200000 ")));
        // A name starting with a dot is listed with the hidden attribute H.
        QVERIFY(namen.contains(QStringLiteral(".versteckt 1 H")));

        QTemporaryDir ziel;
        const EntpackErgebnis e = AllesEntpacken(datei, ziel.path());
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        const Werkzeug diff =
            Laufen(QStringLiteral("diff"), {"-r", "--no-dereference", q, ziel.path()}, true);
        QVERIFY2(diff.code == 0, qPrintable(diff.ausgabe));
        QVERIFY(QFileInfo(ziel.filePath(QStringLiteral("verweis"))).isSymLink());
        QCOMPARE(QFileInfo(ziel.filePath(QStringLiteral("verweis"))).symLinkTarget(),
                 ziel.filePath(QStringLiteral("Grüße/Äpfel.txt")));
        QVERIFY(QFileInfo(ziel.filePath(QStringLiteral("leer"))).isDir());
        // Comparing the trees also catches the empty folder, the hidden file and anything extra
        // that diff alone might not show.
        QCOMPARE(Baum(ziel.path()), Baum(q));

        // One member alone, and its data for a content search.
        QTemporaryDir einzeln;
        // The member is named as the table lists it, with backslashes, and lands in its own
        // folder.
        const auto m = MitgliedEntpacken(datei, QStringLiteral("Grüße\\Äpfel.txt"), einzeln.path());
        QVERIFY2(m.ok(), qPrintable(m.text()));
        QCOMPARE(QFileInfo(m.wert).fileName(), QStringLiteral("Äpfel.txt"));
        QByteArray gelesen;
        bool gut = false;
        // The second callback collects each chunk of the member's data, the third records whether
        // reading it ended well.
        QVERIFY(MitgliederLesen(datei, {QStringLiteral("Grüße\\tiefer\\öl.bin")},
                                {[](qsizetype) {},
                                 [&](QByteArrayView s) {
                                     gelesen += s.toByteArray();
                                     return true;
                                 },
                                 [&](qsizetype, bool ok) { gut = ok; }}));
        QVERIFY(gut);
        QCOMPARE(gelesen, QByteArray(200000, 'o'));
    }

    // A single compressed file unpacks to the one file it holds.
    void einzeln() {
        WERKZEUGE_NOETIG(QStringLiteral("xz"));
        QFile f(pfad(QStringLiteral("notiz.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Notiz\n") == 6);
        f.close();
        // -k keeps notiz.txt next to the new notiz.txt.xz, -f overwrites one left from an earlier
        // run.
        QCOMPARE(Laufen(QStringLiteral("xz"), {QStringLiteral("-kf"), f.fileName()}).code, 0);
        QTemporaryDir ziel;
        // The single member takes the file's name without the compression extension.
        const EntpackErgebnis e = AllesEntpacken(f.fileName() + QStringLiteral(".xz"), ziel.path());
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        QFile aus(ziel.filePath(QStringLiteral("notiz.txt")));
        QVERIFY(aus.open(QIODevice::ReadOnly));
        QCOMPARE(aus.readAll(), QByteArray("Notiz\n"));
    }

    // A flipped byte or a cut end: the test says damaged, the unpacking leaves no file of the
    // damaged member under its name.
    void beschaedigt_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("flipped byte") << "kippen";
        QTest::newRow("cut end") << "kuerzen";
    }
    void beschaedigt() {
        QFETCH(QString, art);
        QByteArray text;
        quint32 zahl = 7;
        // A linear congruential sequence gives over 400000 bytes of varied but repeatable text, so
        // the gzip data stay large and the middle byte lies inside the member's compressed data.
        while (text.size() < 400000) {
            zahl = zahl * 1103515245u + 12345u;
            text += QByteArray::number(zahl >> 8) + ' ';
        }
        const QString archiv = pfad(QStringLiteral("schaden-") + art + QStringLiteral(".tar.gz"));
        QVERIFY(TarSchreiben(archiv, {{"gross.txt", 'f', text}}));
        KeinFortschritt still;
        // The untouched archive must test good, so a later failure comes from the damage alone.
        QVERIFY(ArchivTesten(archiv, still).gut);
        QFile f(archiv);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray daten = f.readAll();
        if (art == u"kippen")
            daten[daten.size() / 2] = char(daten[daten.size() / 2] ^ 0x04);
        else
            daten.truncate(daten.size() / 2);
        // The file is emptied and written again with the damaged bytes, which for the cut case
        // makes it shorter.
        QVERIFY(f.resize(0) && f.seek(0) && f.write(daten) == daten.size());
        f.close();

        const TestErgebnis t = ArchivTesten(archiv, still);
        QVERIFY(!t.gut);
        QVERIFY(!TestMeldungFuer(archiv, t).text.isEmpty());
        QTemporaryDir ziel;
        const EntpackErgebnis e = AllesEntpacken(archiv, ziel.path());
        QVERIFY(!e.ok());
        // The target must stay empty: no file of the damaged member and nothing else.
        QCOMPARE(Baum(ziel.path()), QStringList());
    }
};

QTEST_MAIN(TestTarEntpacken)
#include "tst_tar_entpacken.moc"
