// The packer driver: its argument vectors, a recording stub packer standing in for the programs we
// do not have, and real packs checked by the archive tools.

#include "archives/archiv_leser.h"
#include "archives/lsar_json.h"
#include "archives/packer_treiber.h"
#include "handgemacht.h"
#include "platform/fortschritt.h"
#include "roh_namen.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include "support/werkzeug_aufruf.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <QtTest>

namespace {

// Reads the whole file. A missing or unopenable file gives an empty array, so byte comparisons
// against it fail instead of aborting, and a protocol that was never written reads as no lines.
QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The members of an ARJ or LZH archive as lsar lists them (names decoded as ours are), folders
// with a trailing "/", sorted.
QStringList Mitglieder(const QString& archiv) {
    // With -j lsar prints JSON and with -e cp437 it decodes names by that table. The JSON text is
    // handed back to the parser as UTF-8 bytes.
    const Werkzeug l = Laufen(QStringLiteral("lsar"), {"-j", "-e", "cp437", archiv});
    QStringList namen;
    for (const LsarEintrag& e : LsarJsonLesen(l.ausgabe.toUtf8()).eintraege)
        namen.append(e.ordner ? e.name + u'/' : e.name);
    // Sorting makes the comparison independent of the order in which lsar lists members; every
    // caller sorts its expected list the same way.
    namen.sort();
    return namen;
}

// ARJ uses arj both to pack and to test; every other format packs with jlha and tests with lhasa.
// All three programs, lsar included, must be found on the PATH, and the failure message names the
// first one missing.
void PackerPruefen(const QString& format) {
    const QString packer = format == u"ARJ" ? QStringLiteral("arj") : QStringLiteral("jlha");
    const QString pruefer = format == u"ARJ" ? QStringLiteral("arj") : QStringLiteral("lhasa");
    for (const QString& programm : {packer, pruefer, QStringLiteral("lsar")})
        QVERIFY2(!QStandardPaths::findExecutable(programm).isEmpty(),
                 qPrintable(programm + QStringLiteral(" is not installed")));
}

// Cancels once the packer has had time to start.
class SpaeterAbbruch : public Fortschritt {
public:
    // Lines, maxima and values are ignored; only the cancel poll matters here.
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    // The clock starts at the first poll, not at construction, so the delay counts from when the
    // driver first asks. With polls at 0 ms, 500 ms and 800 ms the answers are false, false, true,
    // and every later poll stays true.
    bool abgebrochen() override {
        if (!m_uhr.isValid())
            m_uhr.start();
        return m_uhr.elapsed() > 700;
    }

private:
    // Stays invalid until the first call to abgebrochen.
    QElapsedTimer m_uhr;
};

} // namespace

// Drives the packer front end through its argument builder, its size parser, its packer lookup and
// whole pack and delete jobs. Stub jobs run against a shell script that logs what it receives;
// real jobs run with arj, jlha, lhasa and lsar. All tests share one folder tree built in
// initTestCase, which the "c:" paths in the jobs refer to.
class TestPackerTreiber : public QObject {
    Q_OBJECT
    TestUmgebung m_umgebung;
    // A progress sink that never cancels, used by every job that must run to its end.
    KeinFortschritt m_still;
    // Path of the stub script. It is set in initTestCase, and tests that pass it as the packer
    // rely on that.
    QString m_stub;
    // The stub appends to this file on every run and never truncates it.
    QString m_protokoll;

    // Maps a relative path into the test folder. The tests' "c:\\..." paths name the same files,
    // because the driver treats this folder as the drive root.
    QString p(const QString& relativ) const { return m_umgebung.ordner() + u'/' + relativ; }

    // A stub packer: records its working folder, its arguments and its list file, writes "NEU"
    // into the archive it is given (for "a"), ends with the exit code in STUB_CODE (0) after
    // STUB_SCHLAF seconds (0).
    void stubAnlegen() {
        // The stub lives inside the test folder, so cleanup removes it with everything else.
        m_stub = p(QStringLiteral("stub/packer"));
        m_protokoll = p(QStringLiteral("stub/protokoll"));
        QDir().mkpath(p(QStringLiteral("stub")));
        QFile f(m_stub);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only the first argument "a" logs the list file, given as "@file" and prefixed "liste=".
        // "NEU" is written only to arguments containing "/.packen-", the temporary file beside the
        // target. So finding "NEU" under the final name shows the driver moved its temporary file
        // there. The protocol path is spliced in as local 8-bit bytes.
        f.write(
            "#!/bin/sh\n"
            "{ echo \"cwd=$(pwd)\"; for a in \"$@\"; do echo \"arg=$a\"; done; } >> \"" +
            QFile::encodeName(m_protokoll) +
            "\"\n"
            "if [ \"$1\" = a ]; then\n"
            "  for a in \"$@\"; do case \"$a\" in @*) cat \"${a#@}\" | sed 's/^/liste=/' >> \"" +
            QFile::encodeName(m_protokoll) +
            "\";; esac; done\n"
            "  for a in \"$@\"; do case \"$a\" in */.packen-*) printf NEU > \"$a\";; esac; "
            "done\n"
            "fi\n"
            "sleep ${STUB_SCHLAF:-0}\n"
            "echo \"Zeile der Ausgabe\"\n"
            "echo \"kaputt: $1\" >&2\n"
            "exit ${STUB_CODE:-0}\n");
        f.close();
        // Without the owner execute bit the driver could not start the script.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    QStringList protokoll() const {
        // Each stub run appends, so a test that needs only its own lines removes the file first.
        // Empty lines are dropped.
        return QString::fromUtf8(Lesen(m_protokoll)).split(u'\n', Qt::SkipEmptyParts);
    }

    // The first item starts with ':' and names the folder daten\\ordner; all its files end up in
    // the list file. The second item is a file whose name starts with "-".
    PackAuftrag stubAuftrag(const QString& archiv) const {
        PackAuftrag a;
        a.format = QStringLiteral("ACE");
        a.packer = m_stub;
        a.archiv = archiv;
        a.items = {QStringLiteral(":c:\\daten\\ordner"), QStringLiteral("c:\\daten\\-x.txt")};
        return a;
    }

    // Files beside the archives that a job must not leave behind.
    QStringList reste(const QString& ordner) const {
        // Temporary files are named ".packen-*". QDir::Hidden is needed because the leading dot
        // hides them on Unix, and QDir::Files keeps folders out of the result.
        return QDir(p(ordner)).entryList({QStringLiteral(".packen-*")}, QDir::Files | QDir::Hidden);
    }

private slots:
    // Builds the shared tree once: six packable files under daten, including a hidden folder,
    // non-ASCII names, a blank and a leading "-", plus an empty folder and one name containing a
    // line break. The counts checked below depend on exactly this tree.
    void initTestCase() {
        m_umgebung.dateiAnlegen(QStringLiteral("daten/ordner/a.txt"), "a");
        m_umgebung.dateiAnlegen(QStringLiteral("daten/ordner/mit blank ä.txt"), "b");
        m_umgebung.dateiAnlegen(QStringLiteral("daten/ordner/.versteckt/v.txt"), "v");
        m_umgebung.dateiAnlegen(QStringLiteral("daten/ordner/unter/u.txt"), "u");
        m_umgebung.dateiAnlegen(QStringLiteral("daten/ordner/unter/Größe.txt"), "g");
        // An empty folder cannot come from writing a file, so it is made directly.
        QDir().mkpath(p(QStringLiteral("daten/ordner/leer")));
        m_umgebung.dateiAnlegen(QStringLiteral("daten/-x.txt"), "x");
        m_umgebung.dateiAnlegen(QStringLiteral("daten/zeile\numbruch.txt"), "z");
        QDir().mkpath(p(QStringLiteral("ziel")));
        stubAnlegen();
    }
    // The folder is handed over as local 8-bit bytes, so names such as the one containing a line
    // break are reached by their bytes.
    void cleanupTestCase() { RohInhaltEntfernen(QFile::encodeName(m_umgebung.ordner())); }

    // Levels are clamped to 0..3 and then mapped per format. ARJ gives 0 → -m0, 2 → -m3, 3 → -m1;
    // RAR gives 2 → -m3, 3 → -m5. ARJ and JAR take the list file as "!/L", RAR and ACE as "@/L".
    // LZH puts the names after the archive instead of using a list file.
    void argumente_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("stufe");
        QTest::addColumn<bool>("pfade");
        QTest::addColumn<QString>("volumen");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<bool>("kommentar");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("ARJ Stufe 2") << "ARJ" << 2 << true << "" << false << false
                                     << QStringList{"a", "-m3", "-a1", "-y", "/A", "!/L"};
        // Without paths ARJ adds "-e". The comment file becomes "-z/C" just before the list file,
        // and the volume text is kept with its "k".
        QTest::newRow("ARJ ohne Pfade, 0, Volumes")
            << "ARJ" << 0 << false << "1000k" << false << true
            << QStringList{"a", "-m0", "-a1", "-y", "-e", "-v1000k", "/A", "-z/C", "!/L"};
        QTest::newRow("JAR Stufe 1 SFX") << "JAR" << 1 << true << "" << true << false
                                         << QStringList{"a", "-m4", "-y", "-je", "/A", "!/L"};
        QTest::newRow("RAR Stufe 2") << "RAR" << 2 << true << "" << false << false
                                     << QStringList{"a", "-m3", "-y", "/A", "@/L"};
        QTest::newRow("RAR Volumes behalten k")
            << "RAR" << 3 << false << "1000k" << false << false
            << QStringList{"a", "-m5", "-ep", "-y", "-v1000k", "/A", "@/L"};
        // ACE gets the volume size without the "k", and with sfx set it gets "-sfx". JAR with sfx
        // gets "-je".
        QTest::newRow("ACE Volumes ohne k")
            << "ACE" << 1 << true << "1000k" << true << false
            << QStringList{"a", "-m1", "-y", "-v1000", "-sfx", "/A", "@/L"};
        // Level 7 is clamped to 3, which ARJ maps to -m1. Level -1 is clamped to 0, which RAR maps
        // to -m0.
        QTest::newRow("Stufe 7 gilt als 3") << "ARJ" << 7 << true << "" << false << false
                                            << QStringList{"a", "-m1", "-a1", "-y", "/A", "!/L"};
        QTest::newRow("Stufe -1 gilt als 0") << "RAR" << -1 << true << "" << false << false
                                             << QStringList{"a", "-m0", "-y", "/A", "@/L"};
        // LZH folds the level into the command: 0 → "a2z", 2 → "a2", 3 → "a2o7". The name "-x"
        // becomes "./-x" so it is not read as a switch.
        QTest::newRow("LZH 0") << "LZH" << 0 << true << "" << false << false
                               << QStringList{"a2z", "/A", "b.txt", "./-x"};
        QTest::newRow("LZH 2") << "LZH" << 2 << true << "" << false << false
                               << QStringList{"a2", "/A", "b.txt", "./-x"};
        QTest::newRow("LZH 3") << "LZH" << 3 << true << "" << false << false
                               << QStringList{"a2o7", "/A", "b.txt", "./-x"};
        // jlha keeps a "./" in the member's name; it reads every argument after the archive as
        // a name anyway.
        QTest::newRow("LZH für jlha") << "LZH roh" << 2 << true << "" << false << false
                                      << QStringList{"a2", "/A", "b.txt", "-x"};
    }
    void argumente() {
        QFETCH(QString, format);
        QFETCH(int, stufe);
        QFETCH(bool, pfade);
        QFETCH(QString, volumen);
        QFETCH(bool, sfx);
        QFETCH(bool, kommentar);
        QFETCH(QStringList, erwartet);
        PackAufruf a;
        // A row format like "LZH roh" sets namenRoh from the suffix, and section keeps only "LZH"
        // as the format.
        a.namenRoh = format.endsWith(u" roh");
        a.format = format.section(u' ', 0, 0);
        a.stufe = stufe;
        a.pfadeSpeichern = pfade;
        a.volumenText = volumen;
        a.sfx = sfx;
        a.archiv = QStringLiteral("/A");
        a.kommentarDatei = kommentar ? QStringLiteral("/C") : QString();
        a.listenDatei = QStringLiteral("/L");
        // "-x" is the name that would read as a switch if passed unchanged.
        a.namen = {QStringLiteral("b.txt"), QStringLiteral("-x")};
        QCOMPARE(PackArgumente(a), erwartet);
    }

    // Sizes count in thousands of bytes, with an optional "k": "1440" and "1440k" both mean
    // 1440000. Values below 64, non-numbers and negatives give -1.
    void volumenGroessen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("1440") << "1440" << qint64(1440000);
        QTest::newRow("1000k") << "1000k" << qint64(1000000);
        QTest::newRow("64") << "64k" << qint64(64000);
        QTest::newRow("unter 64") << "63" << qint64(-1);
        QTest::newRow("keine Zahl") << "abc" << qint64(-1);
        QTest::newRow("negativ") << "-1440" << qint64(-1);
        // "9223372036854776" parses, but times 1000 it exceeds the qint64 maximum of
        // 9223372036854775807, so the multiplication must be checked. The twenty-nine row already
        // overflows while parsing.
        QTest::newRow("Ueberlauf") << "99999999999999999999" << qint64(-1);
        QTest::newRow("zu gross fuer Bytes") << "9223372036854776" << qint64(-1);
    }
    void volumenGroessen() {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        QCOMPARE(VolumenBytes(text), bytes);
    }

    void fehlendePacker_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<QString>("meldung");
        // A setting of blanks only counts as no setting.
        QTest::newRow("ACE ohne Einstellung")
            << "ACE"
            << "  "
            << "Für ACE-Archive ist kein Packprogramm eingestellt.";
        QTest::newRow("JAR ohne Einstellung")
            << "JAR"
            << ""
            << "Für JAR-Archive ist kein Packprogramm eingestellt.";
        QTest::newRow("falscher Pfad") << "RAR"
                                       << "/nicht/da/rar"
                                       << "Das Packprogramm '/nicht/da/rar' wurde nicht gefunden.";
        // With an empty RAR setting the driver looks for "rar" on the PATH and names its package
        // in the message.
        QTest::newRow("RAR nicht installiert")
            << "RAR"
            << ""
            << "Das Programm 'rar' (Paket rar) ist nicht installiert.";
    }
    void fehlendePacker() {
        QFETCH(QString, format);
        QFETCH(QString, einstellung);
        QFETCH(QString, meldung);
        // The last row only holds where rar is absent, so it is skipped where rar is installed.
        if (format == u"RAR" && einstellung.isEmpty() &&
            !QStandardPaths::findExecutable(QStringLiteral("rar")).isEmpty())
            QSKIP("rar is installed here");
        // The lookup's error must also be the job's one and only message.
        QCOMPARE(PackerFinden(format, einstellung).fehler, meldung);
        // The job refuses before anything is written.
        PackAuftrag a = stubAuftrag(QStringLiteral("c:\\ziel\\fehlt.ace"));
        a.format = format;
        a.packer = einstellung;
        const PackErgebnis e = ExternPacken(a, m_still);
        QCOMPARE(e.art, PackErgebnis::Art::Abgelehnt);
        QCOMPARE(e.meldungen, QStringList{meldung});
        QVERIFY(!QFile::exists(p(QStringLiteral("ziel/fehlt.ace"))));
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
    }

    // The stub records what a packer gets: the drive root as working folder, names relative to
    // it, a leading "-" as "./-", hidden folders, no name with a line break; then the test call.
    void stubSiehtListeUndArgumente() {
        // Clears earlier runs so the protocol holds only this job's lines.
        QFile::remove(m_protokoll);
        PackAuftrag a = stubAuftrag(QStringLiteral("c:\\ziel\\neu.ace"));
        // The line-break name must be left out of the list and reported in a single message, while
        // the job still counts as successful.
        a.items.append(QStringLiteral("c:\\daten\\zeile\numbruch.txt"));
        // A comment makes the driver pass a "-z" switch with a file path, checked below.
        a.kommentar = QStringLiteral("Hallo");
        const PackErgebnis e = ExternPacken(a, m_still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        QCOMPARE(e.meldungen.size(), 1);
        QVERIFY(e.meldungen.first().contains(QStringLiteral("Zeilenumbruch")));
        const QStringList zeilen = protokoll();
        // The first protocol line is the stub's working folder, which must be the test folder
        // standing for the drive root.
        QCOMPARE(zeilen.first(), QStringLiteral("cwd=") + m_umgebung.ordner());
        QStringList liste;
        for (const QString& z : zeilen)
            if (z.startsWith(u"liste="))
                liste.append(z.mid(6));
        liste.sort();
        QCOMPARE(liste, (QStringList{"daten/-x.txt", "daten/ordner/.versteckt/v.txt",
                                     "daten/ordner/a.txt", "daten/ordner/mit blank ä.txt",
                                     "daten/ordner/unter/Größe.txt", "daten/ordner/unter/u.txt"}));
        // A PackAuftrag's default level reaches this ACE packer as -m3.
        QVERIFY(zeilen.contains(QStringLiteral("arg=-m3")));
        QVERIFY(std::any_of(zeilen.begin(), zeilen.end(),
                            [](const QString& z) { return z.startsWith(u"arg=-z/"); }));
        // An "arg=t" line shows a second run after packing, the test call; the protocol holds both
        // runs.
        QVERIFY(zeilen.contains(QStringLiteral("arg=t")));
        // The temporary file carrying "NEU" was moved onto neu.ace.
        QCOMPARE(Lesen(p(QStringLiteral("ziel/neu.ace"))), QByteArray("NEU"));
        // Six files are counted as packed; the line-break name is not among them.
        QCOMPARE(e.gepackt.size(), 6);
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
    }

    // A failing packer: its exit code and output are shown, the old archive stays byte for
    // byte, a move deletes nothing; a cancel kills the packer with the same promise.
    void fehlerUndAbbruch_data() {
        // The exit code and sleep are kept as bytes because qputenv takes bytes.
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("schlaf");
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("Rückgabewert 2") << QByteArray("2") << QByteArray("0") << false;
        // The stub would sleep 30 s, while SpaeterAbbruch cancels after 700 ms. Finishing within
        // 20 s (checked below) shows the packer was killed, not waited for.
        QTest::newRow("Abbruch") << QByteArray("0") << QByteArray("30") << true;
    }
    void fehlerUndAbbruch() {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, schlaf);
        QFETCH(bool, abbrechen);
        // The old archive contains an embedded NUL in its five bytes, so the byte-exact check
        // below catches any truncation or rewrite.
        const QString alt =
            m_umgebung.dateiAnlegen(QStringLiteral("ziel/alt.ace"), QByteArray("ALT\0X", 5));
        // The stub inherits these variables when the driver starts it.
        qputenv("STUB_CODE", code);
        qputenv("STUB_SCHLAF", schlaf);
        PackAuftrag a = stubAuftrag(QStringLiteral("c:\\ziel\\alt.ace"));
        // With a move requested, the sources must still exist after the failure; this is checked
        // below.
        a.verschieben = true;
        SpaeterAbbruch abbruch;
        QElapsedTimer uhr;
        uhr.start();
        const PackErgebnis e = abbrechen ? ExternPacken(a, abbruch) : ExternPacken(a, m_still);
        // They are unset before any check, so a failing check cannot leave later stub runs with a
        // nonzero code or a sleep.
        qunsetenv("STUB_CODE");
        qunsetenv("STUB_SCHLAF");
        QVERIFY(!e.ok());
        if (abbrechen) {
            QCOMPARE(e.art, PackErgebnis::Art::Abgebrochen);
            QVERIFY(uhr.elapsed() < 20000);
        } else {
            QCOMPARE(e.art, PackErgebnis::Art::Fehlgeschlagen);
            QVERIFY2(e.meldungen.last().contains(QStringLiteral("Rückgabewert 2")),
                     qPrintable(e.meldungen.last()));
            // The stub's stderr contains "kaputt: a", since its first argument was "a". So the
            // packer's error output ends up in the last message.
            QVERIFY(e.meldungen.last().contains(QStringLiteral("kaputt: a")));
        }
        QCOMPARE(Lesen(alt), QByteArray("ALT\0X", 5));
        QVERIFY(QFile::exists(p(QStringLiteral("daten/ordner/a.txt"))));
        QVERIFY(QFile::exists(p(QStringLiteral("daten/-x.txt"))));
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
    }

    // Real packs, checked by the formats' own testers and by lsar's listing: the paths below the
    // base folder (else below the drive), each folder taken as a member of its own, the empty one
    // too, a name beginning with "-" as it is.
    void echtePacker_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("unterOrdner");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QStringList>("erwartet");
        // The items are ordner and -x.txt only, so the line-break file never appears. "oben" lists
        // what remains without subfolders: three files and the folder itself.
        const QStringList oben{"-x.txt", "ordner/", "ordner/a.txt", "ordner/mit blank ä.txt"};
        const QStringList alle =
            oben + QStringList{"ordner/.versteckt/",     "ordner/.versteckt/v.txt",
                               "ordner/leer/",           "ordner/unter/",
                               "ordner/unter/Größe.txt", "ordner/unter/u.txt"};
        // Without a base, names are kept relative to the drive, so every expected name gains
        // "daten/".
        QStringList mitLaufwerk;
        for (const QString& n : alle)
            mitLaufwerk.append(QStringLiteral("daten/") + n);
        // Three rows per format, six in all.
        for (const char* format : {"ARJ", "LZH"}) {
            QTest::addRow("%s", format) << format << true << "c:\\daten" << alle;
            QTest::addRow("%s ohne Unterordner", format) << format << false << "c:\\daten" << oben;
            QTest::addRow("%s ohne Basis", format) << format << true << "" << mitLaufwerk;
        }
    }
    void echtePacker() {
        QFETCH(QString, format);
        QFETCH(bool, unterOrdner);
        QFETCH(QString, basis);
        QFETCH(QStringList, erwartet);
        PackerPruefen(format);
        // The archive name is built from both flags and the format, so rows never pack into one
        // another's archive.
        const QString name = QStringLiteral("echt%1%2.%3")
                                 .arg(unterOrdner)
                                 .arg(basis.isEmpty())
                                 .arg(format.toLower());
        PackAuftrag a;
        a.format = format;
        a.archiv = QStringLiteral("c:\\ziel\\") + name;
        a.items = {QStringLiteral(":c:\\daten\\ordner"), QStringLiteral("c:\\daten\\-x.txt")};
        a.unterOrdner = unterOrdner;
        a.basis = basis;
        const PackErgebnis e = ExternPacken(a, m_still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        const QString archiv = p(QStringLiteral("ziel/") + name);
        const QString pruefer = format == u"ARJ" ? QStringLiteral("arj") : QStringLiteral("lhasa");
        // The format's own tester must accept the archive with exit code 0.
        QCOMPARE(Laufen(pruefer, {QStringLiteral("t"), archiv}).code, 0);
        erwartet.sort();
        QCOMPARE(Mitglieder(archiv), erwartet);
        // Only file members count as packed, not entries ending in "/". For "alle" that is 10
        // entries minus 4 folders, giving 6; for "oben" it is 3.
        QCOMPARE(e.gepackt.size(),
                 std::count_if(erwartet.cbegin(), erwartet.cend(),
                               [](const QString& n) { return !n.endsWith(u'/'); }));
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
    }

    // Names in UTF-8 go into an archive as their bytes, beside the CP437 names a DOS packer left
    // there, which stay byte for byte (jlha would write Latin-1, and re-encode old names by any
    // other table). The format's own unpacker writes the same bytes; our listing shows both
    // kinds; deleting works by either kind of name.
    void namenInAltemArchiv_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("entpacker");
        // ARJ's row expects the upper-case DOS name back.
        QTest::addColumn<QByteArray>("dosEntpackt"); // lhasa writes a DOS name in small letters
        QTest::newRow("ARJ") << "ARJ" << QStringList{"arj", "x", "-y"}
                             << QByteArray("GR\x9aSSE.TXT");
        QTest::newRow("LZH") << "LZH" << QStringList{"lhasa", "x"} << QByteArray("gr\x9asse.txt");
    }
    void namenInAltemArchiv() {
        QFETCH(QString, format);
        QFETCH(QStringList, entpacker);
        QFETCH(QByteArray, dosEntpackt);
        PackerPruefen(format);
        // The byte 0x9a on its own is not valid UTF-8; the listing below shows this name as
        // "GRÜSSE.TXT".
        const QByteArray dos("GR\x9aSSE.TXT");
        // These are the UTF-8 bytes of the names created below, Übung.txt and Ördner/Größe.txt.
        const QByteArray uebung("\xc3\x9c"
                                "bung.txt");
        const QByteArray groesse("\xc3\x96rdner/Gr\xc3\xb6\xc3\x9f"
                                 "e.txt");
        const QString archiv = p(QStringLiteral("ziel/namen.") + format.toLower());
        // Removing the archive keeps members from an earlier run out of it.
        QFile::remove(archiv);
        // For ARJ the real arj packs a file created by its raw name bytes, running inside that
        // folder so the member name is just those bytes. For LZH a hand-built archive holds the
        // same name.
        if (format == u"ARJ") {
            const QString dosOrdner = p(QStringLiteral("dosquelle"));
            QDir().mkpath(dosOrdner);
            QVERIFY(RohDateiAnlegen(dosOrdner, dos, "dos"));
            QProcess arj;
            arj.setWorkingDirectory(dosOrdner);
            arj.start(QStringLiteral("arj"), {"a", archiv});
            // Allows the packer up to 60 s before the test fails.
            QVERIFY(arj.waitForFinished(60000));
            QCOMPARE(arj.exitCode(), 0);
        } else {
            QVERIFY(TestDateiSchreiben(archiv, LzhAnlegen({{dos, "dos"}})));
        }
        m_umgebung.dateiAnlegen(QStringLiteral("namen/Übung.txt"), "ü");
        m_umgebung.dateiAnlegen(QStringLiteral("namen/Ördner/Größe.txt"), "g");
        QDir().mkpath(p(QStringLiteral("namen/Ördner/Leer")));
        PackAuftrag a;
        a.format = format;
        a.archiv = QStringLiteral("c:\\ziel\\namen.") + format.toLower();
        a.basis = QStringLiteral("c:\\namen");
        a.items = {QStringLiteral(":c:\\namen\\Ördner"), QStringLiteral("c:\\namen\\Übung.txt")};
        const PackErgebnis e = ExternPacken(a, m_still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));

        // In the raw archive bytes the old DOS name must be unchanged and the new names stored as
        // UTF-8.
        const QByteArray bytes = Lesen(archiv);
        QVERIFY(bytes.contains(dos));
        QVERIFY(bytes.contains(uebung));
        // Only the file's own name is searched, so the check does not depend on how the folder
        // part is stored.
        QVERIFY(bytes.contains("Gr\xc3\xb6\xc3\x9f"
                               "e.txt"));
        const QString aus = p(QStringLiteral("namen_aus_") + format);
        QDir(aus).removeRecursively();
        QDir().mkpath(aus);
        QProcess entpacken;
        entpacken.setWorkingDirectory(aus);
        // The first element is the program and the rest are its arguments, with the archive
        // appended last.
        entpacken.start(entpacker.first(), entpacker.mid(1) << archiv);
        QVERIFY(entpacken.waitForFinished(60000));
        QCOMPARE(entpacken.exitCode(), 0);
        QList<QByteArray> erwartet{dosEntpackt, uebung, groesse};
        // std::sort orders the QByteArrays by bytes, the same order the raw listing is compared
        // in.
        std::sort(erwartet.begin(), erwartet.end());
        QCOMPARE(RoheDateiNamen(aus), erwartet);
        // The empty folder has to come back as well.
        QVERIFY(QFileInfo(aus + QStringLiteral("/Ördner/Leer")).isDir());

        ArchivTabelle t;
        // Our own reader must return 0, show the DOS name decoded and the UTF-8 names as they are,
        // and use backslashes as separators.
        QCOMPARE(ArchivLesen(archiv, t), 0);
        QStringList gezeigt;
        for (const ArchiveEntry& m : std::as_const(t))
            gezeigt.append(m.path);
        gezeigt.sort();
        QStringList gezeigtErwartet{"GRÜSSE.TXT", "Übung.txt", "Ördner\\Größe.txt"};
        gezeigtErwartet.sort();
        QCOMPARE(gezeigt, gezeigtErwartet);

        // One name of each kind is deleted. Afterwards only Übung.txt and the folders remain, and
        // the DOS bytes are gone from the file.
        const PackErgebnis weg =
            ExternLoeschen(format, QString(), archiv, {"GRÜSSE.TXT", "Ördner\\Größe.txt"}, m_still);
        QVERIFY2(weg.ok(), qPrintable(weg.meldungen.join(u'\n')));
        QStringList bleiben{"Übung.txt", "Ördner/", "Ördner/Leer/"};
        bleiben.sort();
        QCOMPARE(Mitglieder(archiv), bleiben);
        QVERIFY(!Lesen(archiv).contains(dos));
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
    }

    // Deleting members with the real packers: exactly the chosen ones go (one in a subfolder, one
    // beginning with "-"), the rest stays and passes the format's test. A packer that ends
    // well but deletes nothing (the stub) leaves the archive byte for byte.
    void loeschen_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("pruefer");
        QTest::addColumn<bool>("stub");
        QTest::newRow("ARJ") << "ARJ"
                             << "arj" << false;
        QTest::newRow("LZH") << "LZH"
                             << "lhasa" << false;
        QTest::newRow("ARJ, Packer löscht nichts") << "ARJ"
                                                   << "arj" << true;
    }
    void loeschen() {
        QFETCH(QString, format);
        QFETCH(QString, pruefer);
        QFETCH(bool, stub);
        PackerPruefen(format);
        // The stub row gets its own archive name, so it never touches the real ARJ row's archive.
        const QString name = QStringLiteral("loeschen%1.%2").arg(stub).arg(format.toLower());
        PackAuftrag a;
        a.format = format;
        a.archiv = QStringLiteral("c:\\ziel\\") + name;
        a.items = {QStringLiteral(":c:\\daten\\ordner"), QStringLiteral("c:\\daten\\-x.txt")};
        QVERIFY(ExternPacken(a, m_still).ok());
        // Packing into the existing archive leaves nothing beside it (jlha keeps a ".bak").
        QVERIFY(ExternPacken(a, m_still).ok());
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
        const QString archiv = p(QStringLiteral("ziel/") + name);
        // Snapshot for the stub row, whose archive must stay byte for byte.
        const QByteArray vorher = Lesen(archiv);

        // Four names: one in a subfolder, one non-ASCII, one starting with "-", and one not in the
        // archive, which must not make the real packers fail.
        const PackErgebnis e = ExternLoeschen(format, stub ? m_stub : QString(), archiv,
                                              {QStringLiteral("daten\\ordner\\unter\\u.txt"),
                                               QStringLiteral("daten\\ordner\\unter\\Größe.txt"),
                                               QStringLiteral("daten\\-x.txt"),
                                               QStringLiteral("daten\\gibt es nicht.txt")},
                                              m_still);
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
        // The stub exits with 0 but removes nothing, so the driver has to report Fehlgeschlagen
        // with "nicht genau" and leave the archive unchanged.
        if (stub) {
            QCOMPARE(e.art, PackErgebnis::Art::Fehlgeschlagen);
            QVERIFY2(e.meldungen.join(u'\n').contains(QStringLiteral("nicht genau")),
                     qPrintable(e.meldungen.join(u'\n')));
            QCOMPARE(Lesen(archiv), vorher);
            return;
        }
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        QCOMPARE(Laufen(pruefer, {QStringLiteral("t"), archiv}).code, 0);
        // Everything except the three deleted files stays, including the now empty folder unter/.
        QCOMPARE(Mitglieder(archiv),
                 (QStringList{"daten/ordner/", "daten/ordner/.versteckt/",
                              "daten/ordner/.versteckt/v.txt", "daten/ordner/a.txt",
                              "daten/ordner/leer/", "daten/ordner/mit blank ä.txt",
                              "daten/ordner/unter/"}));
    }

    // RAR (no packer deletes from it here), ACE and JAR are refused.
    void loeschenAbgelehnt() {
        // The check is only that the refusal and its message come back for RAR.
        const PackErgebnis e = ExternLoeschen(QStringLiteral("RAR"), QString(),
                                              p(QStringLiteral("ziel/x.rar")), {"a.txt"}, m_still);
        QCOMPARE(e.art, PackErgebnis::Art::Abgelehnt);
        QVERIFY(e.meldungen.first().startsWith(QStringLiteral("Aus RAR-Archiven können keine")));
    }

    // ARJ in volumes: every piece takes the archive's name, the set passes arj's test.
    void arjVolumes() {
        WERKZEUGE_NOETIG("arj");
        // 300 KiB of noise (307200 bytes) does not compress, so 100000-byte volumes must give at
        // least three pieces.
        QByteArray zufall(300 * 1024, Qt::Uninitialized);
        for (char& c : zufall)
            c = char(QRandomGenerator::global()->generate());
        m_umgebung.dateiAnlegen(QStringLiteral("gross/zufall.bin"), zufall);
        PackAuftrag a;
        a.format = QStringLiteral("ARJ");
        a.archiv = QStringLiteral("c:\\ziel\\teile.arj");
        a.items = {QStringLiteral("c:\\gross\\zufall.bin")};
        a.volumenText = QStringLiteral("100k");
        const PackErgebnis e = ExternPacken(a, m_still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        const QStringList stuecke =
            QDir(p(QStringLiteral("ziel"))).entryList({"teile.*"}, QDir::Files, QDir::Name);
        QVERIFY2(stuecke.size() >= 3, qPrintable(stuecke.join(u' ')));
        QCOMPARE(stuecke.first(), QStringLiteral("teile.a01"));
        QVERIFY(stuecke.contains(QStringLiteral("teile.arj")));
        // With -v arj tests the whole set across its pieces, and -y answers its prompts.
        QCOMPARE(Laufen(QStringLiteral("arj"), {QStringLiteral("t"), QStringLiteral("-y"),
                                                QStringLiteral("-v"), p("ziel/teile.arj")})
                     .code,
                 0);
        QVERIFY(reste(QStringLiteral("ziel")).isEmpty());
    }

    // A move into a real ARJ archive: exactly the packed files and the emptied folders go.
    void verschiebenMitArj() {
        WERKZEUGE_NOETIG("arj");
        // A nested folder checks that folders emptied by the move are removed too.
        m_umgebung.dateiAnlegen(QStringLiteral("weg/ordner/tief/t.txt"), "t");
        m_umgebung.dateiAnlegen(QStringLiteral("weg/ordner/o.txt"), "o");
        // bleibt.txt lies beside the moved folder and is not an item, so it must keep its content.
        m_umgebung.dateiAnlegen(QStringLiteral("weg/bleibt.txt"), "b");
        PackAuftrag a;
        a.format = QStringLiteral("ARJ");
        a.archiv = QStringLiteral("c:\\ziel\\weg.arj");
        a.items = {QStringLiteral(":c:\\weg\\ordner")};
        a.verschieben = true;
        const PackErgebnis e = ExternPacken(a, m_still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        QCOMPARE(Laufen(QStringLiteral("arj"), {QStringLiteral("t"), p("ziel/weg.arj")}).code, 0);
        // The whole folder is gone, including the emptied subfolder tief.
        QVERIFY(!QFileInfo::exists(p(QStringLiteral("weg/ordner"))));
        QCOMPARE(Lesen(p(QStringLiteral("weg/bleibt.txt"))), QByteArray("b"));
    }
};

// QTEST_MAIN runs the private slots in declaration order, with initTestCase first and
// cleanupTestCase last. The moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TestPackerTreiber)
#include "tst_packer_treiber.moc"
