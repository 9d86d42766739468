// The progress window through the real window: a request goes in, the window prepares and runs
// the job of its kind, and the files on disk show what happened. Questions and messages are
// answered through the message script.

#include "archives/archiv_fixtures.h"
#include "archives/archiv_leser.h"
#include "archives/handgemacht.h"
#include "archives/zip_zeile.h"
#include "common/registry.h"
#include "common/registry_store.h"
#include "fileops/fortschritt_anzeige.h"
#include "fileops/operation_ausfuehren.h"
#include "fileops/operation_request.h"
#include "fileops/verzeichnisse_lesen.h"
#include "shell/haupt_form_welt.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

namespace {

// "c:\..." for a path below the scratch folder (drive C:).
QString C(const QString& relativ) {
    // Turns a path below the scratch folder into the drive form used in requests by swapping every
    // '/' for '\' and putting "c:\" in front, e.g. "t4/ziel" becomes "c:\t4\ziel" and "wurzel.bin"
    // becomes "c:\wurzel.bin".
    QString p = relativ;
    p.replace(u'/', u'\\');
    return QStringLiteral("c:\\") + p;
}

// Lists the member names of a ZIP in sorted order, so the tests compare contents no matter how the
// archive orders its entries. Folder entries keep their trailing '/', e.g. "texte/".
QStringList ZipNamen(const QString& pfad) {
    QStringList namen;
    int fehler = 0;
    // Opens read-only through libzip. On failure the single name "<kein Archiv>" comes back, so a
    // missing or broken archive fails every comparison instead of passing as an empty one.
    zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &fehler);
    if (!za)
        return {QStringLiteral("<kein Archiv>")};
    // zip_get_num_entries counts every entry, folder entries included; that is why the expected
    // lists hold names such as "bilder/".
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        namen.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
    // zip_discard closes the read-only handle without writing anything back, so reading never
    // changes the archive under test.
    zip_discard(za);
    namen.sort();
    return namen;
}

// 32 bytes with the CRLF, which is the "=32" size the unpack rows expect for texte/brief.txt.
const QByteArray Brief = "Sehr geehrte Damen und Herren,\r\n";

// Cancels as soon as the running job has reported some progress.
class AbbrechendeAnzeige : public FortSchrittAnzeige {
public:
    using FortSchrittAnzeige::FortSchrittAnzeige;
    // Passes each progress value on first. Only once a positive value arrives in an activated
    // window does it cancel, so the job is stopped while it runs and not during preparation or at
    // a first report of zero.
    void wert(qint64 w) override {
        FortSchrittAnzeige::wert(w);
        if (w > 0 && aktiviert())
            abbrechen();
    }
};
// 6 bytes, matching the "=6" the unpack rows expect for texte/alt/notiz.txt; "lies mich\n" in the
// test archive is the 10-byte liesmich.txt.
const QByteArray Notiz = "Notiz\n";

} // namespace

// One form is started for the whole test case and shared by every test. Each test and each data
// row therefore works in its own numbered folder and puts back any pane state it changes.
class TestFortschrittAnzeige : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    // Lives from initTestCase to cleanupTestCase. Tests that switch a pane's mode or path set it
    // back, because the next test sees the same form.
    std::unique_ptr<HauptForm> m_form;
    // Raised in every init, so folders run t1, t2, ... and no row sees files left by an earlier
    // one.
    int m_lauf = 0;
    QString m_basis; // the current test's folder below C:, native

    // pfad gives the native path for reading and writing files; cPfad gives the same place as the
    // request sees it. With m_lauf 4, pfad("ziel") is "<ordner>/t4/ziel" and cPfad("ziel") is
    // "c:\t4\ziel".
    QString pfad(const QString& relativ) const { return m_basis + u'/' + relativ; }
    QString cPfad(const QString& relativ) const {
        return C(QStringLiteral("t%1/").arg(m_lauf) + relativ);
    }

    // The test archive: three members in two folders.
    QString archivAnlegen(const QString& name = QStringLiteral("archiv.zip")) {
        // Every test that calls this gets the same three members: texte/brief.txt (32 bytes),
        // texte/alt/notiz.txt (6) and liesmich.txt (10).
        const QString p = pfad(name);
        // A failure here only warns. The later ZipNamen comparison then fails on "<kein Archiv>".
        if (!ZipAnlegen(p, {{"texte/brief.txt", Brief},
                            {"texte/alt/notiz.txt", Notiz},
                            {"liesmich.txt", "lies mich\n"}}))
            qWarning("ZIP nicht angelegt");
        return p;
    }

    // The request under test, built afresh by anfrage().
    OperationRequest m_anfrage;

    // Fills m_anfrage and returns a reference to it, so a test can set more options before handing
    // m_anfrage to OperationAusfuehren. Each list entry gets 0 as its second field.
    OperationRequest& anfrage(VorgangArt art, const QStringList& liste, const QString& source,
                              const QString& target) {
        OperationRequest& a = m_anfrage;
        // The reset is needed because the same object serves every test and both runs of
        // kodierenUndZurueck. Without it, cancelled, archiveType or option fields from an earlier
        // run would carry over.
        a = OperationRequest();
        a.art = art;
        for (const QString& p : liste)
            a.operationFileList.append({p, 0});
        a.source = source;
        a.target = target;
        return a;
    }

private slots:
    // The world is created before the form starts, and the form is built only once. Per-test
    // isolation comes from the numbered folders, not from a fresh form.
    void initTestCase() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_form = HauptFormWelt::starten();
    }
    // Only the form is destroyed here; the world goes away with the test object.
    void cleanupTestCase() { m_form.reset(); }

    // Runs before every test function and before every data row of it.
    void init() {
        // Incremented before the folder name is built, so the first test uses t1.
        ++m_lauf;
        m_basis = m_welt->ordner() + QStringLiteral("/t%1").arg(m_lauf);
        // mkpath creates both t<n> and its ziel folder in one call. Every unpack and decode target
        // therefore exists unless a test names another folder.
        QDir().mkpath(m_basis + QStringLiteral("/ziel"));
        // Puts the run hook back to its default, so whatever an earlier test installed does not
        // reach this one.
        OperationAusfuehrenHaken() = {};
    }

    // Unpacking a ZIP: which members land where, by kind and options.
    void zipEntpacken_data() {
        // The request kind, the list items, whether folders are restored, and the expected tree
        // under ziel as "name=size", with folder entries ending in '/'.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<QStringList>("erwartet");
        // A leading ':' marks a folder item, as in the other lists here. A plain member with
        // folder restoring on brings its folder along, so the result is "texte/" plus the 32-byte
        // letter.
        QTest::newRow("ein Mitglied") << VorgangArt::Entpacken << QStringList{"texte\\brief.txt"}
                                      << true << QStringList{"texte/", "texte/brief.txt=32"};
        // The folder item ":texte" takes everything below it, the nested alt folder included, but
        // not the top-level liesmich.txt.
        QTest::newRow("Pseudo-Ordner")
            << VorgangArt::Entpacken << QStringList{":texte"} << true
            << QStringList{"texte/", "texte/alt/", "texte/alt/notiz.txt=6", "texte/brief.txt=32"};
        QTest::newRow("alle mit Ordnern")
            << VorgangArt::AlleEntpacken << QStringList{} << true
            << QStringList{"liesmich.txt=10", "texte/", "texte/alt/", "texte/alt/notiz.txt=6",
                           "texte/brief.txt=32"};
        // With restoring off, every member lands directly in ziel under its bare name.
        QTest::newRow("alle flach")
            << VorgangArt::AlleEntpacken << QStringList{} << false
            << QStringList{"brief.txt=32", "liesmich.txt=10", "notiz.txt=6"};
    }
    // Each row unpacks the test archive through the form and compares the tree that results under
    // ziel.
    void zipEntpacken() {
        QFETCH(VorgangArt, kind);
        QFETCH(QStringList, items);
        QFETCH(bool, ordner);
        QFETCH(QStringList, erwartet);
        archivAnlegen();
        OperationRequest& a = anfrage(kind, items, cPfad("archiv.zip"), cPfad("ziel"));
        a.entpacken.ordnerWiederherstellen = ordner;
        MeldungSkript skript;
        // OperationAusfuehren runs the request through the form and reports the outcome. The
        // MeldungSkript created just before it answers any message, and a count of 0 means none
        // was shown.
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        // BaumListe entries hold more after a ':'. Cutting at the first ':' leaves only name and
        // size to compare.
        QStringList baum = BaumListe(pfad("ziel"));
        for (QString& z : baum)
            z = z.section(u':', 0, 0);
        QCOMPARE(baum, erwartet);
        QVERIFY(!a.cancelled);
        // archiveType was left empty by anfrage, so the run itself filled it in from the archive.
        QCOMPARE(a.archiveType, QStringLiteral("ZIP"));
    }

    // The target is two levels that do not exist yet; the run creates both before writing
    // texte/brief.txt.
    void zielOrdnerWirdAngelegt() {
        archivAnlegen();
        anfrage(VorgangArt::AlleEntpacken, {}, cPfad("archiv.zip"), cPfad("neu/tief"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(TestDateiLesen(pfad("neu/tief/texte/brief.txt")), Brief);
    }

    // The report lines of the ZIP layer drive the two lines and the bar.
    void zeilenAusBerichten() {
        // An all-upper-case archive name. The expected lines show names as 'Briefe.zip',
        // 'Brief.txt' and 'Texte', with only the first letter capital.
        archivAnlegen(QStringLiteral("BRIEFE.ZIP"));
        anfrage(VorgangArt::Entpacken, {"texte\\brief.txt"}, cPfad("BRIEFE.ZIP"), cPfad("ziel"));
        MeldungSkript skript;
        // The window is built directly rather than through OperationAusfuehren, so its two lines
        // and its bar can be read after exec.
        FortSchrittAnzeige w(m_form.get(), m_anfrage);
        // laden prepares the job and returns false on a refusal (see ablehnungBeimLaden); exec
        // runs it only after a true result.
        QVERIFY(w.laden());
        w.exec();
        QCOMPARE(w.zeilenText(0), QStringLiteral("Brief.txt"));
        QCOMPARE(w.zeilenText(1), QStringLiteral("aus 'Briefe.zip' nach 'Texte'"));
        // A finished job leaves the bar full: maximum 100, value 100.
        QCOMPARE(w.balkenMaximum(), 100);
        QCOMPARE(w.balkenWert(), 100);
    }

    // A move out of the archive: the ":texte" folder is unpacked and then deleted from the ZIP, so
    // only liesmich.txt stays in it.
    void verschiebenLoeschtNachEntpacken() {
        const QString archiv = archivAnlegen();
        anfrage(VorgangArt::EntpackenUmbVer, {":texte"}, cPfad("archiv.zip"), cPfad("ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(TestDateiLesen(pfad("ziel/texte/alt/notiz.txt")), Notiz);
        QCOMPARE(ZipNamen(archiv), QStringList{"liesmich.txt"});
    }

    // A file already at a member's place is replaced only when the user says so; a move deletes
    // only the members that came out.
    void vorhandeneDateiNichtErsetzt_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("bleibt");
        // On "Nein" the old 3-byte file stays and brief.txt is not deleted from the archive,
        // because it never came out; notiz.txt is still unpacked and removed.
        QTest::newRow("Nein") << int(MeldungAntwort::Nein) << QByteArray("alt")
                              << QStringList{"liesmich.txt", "texte/brief.txt"};
        // On "Ja" the file is replaced, so both members under texte leave the archive.
        QTest::newRow("Ja") << int(MeldungAntwort::Ja) << Brief << QStringList{"liesmich.txt"};
    }
    void vorhandeneDateiNichtErsetzt() {
        QFETCH(int, antwort);
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, bleibt);
        const QString archiv = archivAnlegen();
        QDir().mkpath(pfad("ziel/texte"));
        TestDateiSchreiben(pfad("ziel/texte/brief.txt"), "alt");
        anfrage(VorgangArt::EntpackenUmbVer, {":texte"}, cPfad("archiv.zip"), cPfad("ziel"));
        MeldungSkript skript{MeldungAntwort(antwort)};
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        // At least one message; the first one is checked to be the overwrite question.
        QVERIFY(skript.anzahl() >= 1);
        QCOMPARE(skript.meldungen().first().titel, QStringLiteral("Parvane - Überschreiben"));
        QCOMPARE(TestDateiLesen(pfad("ziel/texte/brief.txt")), inhalt);
        // The other member of the same folder is unpacked whichever answer was given.
        QCOMPARE(TestDateiLesen(pfad("ziel/texte/alt/notiz.txt")), Notiz);
        QCOMPARE(ZipNamen(archiv), bleibt);
    }

    // Cancelled while unpacking: the archive is untouched and nothing is deleted from it.
    void abbruchBeimVerschiebenLaesstArchiv() {
        // Three members of 3 << 20 = 3145728 random bytes each. Random data keeps the archive
        // large, so unpacking takes long enough to be cancelled in the middle.
        const QString archiv = pfad("gross.zip");
        QVERIFY(ZipAnlegen(archiv, {{"a.bin", Zufallsdaten(3 << 20, 1)},
                                    {"b.bin", Zufallsdaten(3 << 20, 2)},
                                    {"c.bin", Zufallsdaten(3 << 20, 3)}}));
        // The whole archive is read beforehand so the test can prove, byte for byte, that the
        // cancel changed nothing.
        const QByteArray vorher = TestDateiLesen(archiv);
        OperationRequest& a = anfrage(VorgangArt::EntpackenUmbVer, {"a.bin", "b.bin", "c.bin"},
                                      cPfad("gross.zip"), cPfad("ziel"));
        MeldungSkript skript;
        FortSchrittAnzeige w(m_form.get(), a);
        QVERIFY(w.laden());
        // Clicks cancel on the first ZIP report line that carries the unpack code, and only while
        // the button is enabled.
        connect(w.zipText(), &ZipText::change, &w, [&](const QString& zeile) {
            if (ZipZeileCode(zeile) == ZipCodeEntpacken && w.abbrechenSchalter()->isEnabled())
                w.abbrechenSchalter()->click();
        });
        w.exec();
        QVERIFY(a.cancelled);
        // After a cancel the window's tag reads "Abbrechen".
        QCOMPARE(w.tag(), QStringLiteral("Abbrechen"));
        QVERIFY(TestDateiLesen(archiv) == vorher);
        // c.bin is the last of the three members and must not appear once the run was cancelled
        // earlier.
        QVERIFY(!Vorhanden(pfad("ziel/c.bin")));
        QCOMPARE(skript.anzahl(), 0);
    }

    // Member names that would lead out of the target folder: a parent step, an absolute path, a
    // drive letter, and a path that climbs two levels from a.
    void feindlicheMitgliederAbgelehnt_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("..") << QByteArray("../boese.txt");
        QTest::newRow("absolut") << QByteArray("/tmp/boese.txt");
        QTest::newRow("Laufwerk") << QByteArray("c:\\boese.txt");
        // "a" plus two ".." steps ends one level above the target, i.e. in the test folder itself.
        QTest::newRow("tief") << QByteArray("a\\..\\..\\boese.txt");
    }
    void feindlicheMitgliederAbgelehnt() {
        QFETCH(QByteArray, name);
        const QString archiv = pfad("boese.zip");
        QVERIFY(ZipAnlegen(archiv, {{name, "x"}, {"gut.txt", "gut"}}));
        const QByteArray vorher = TestDateiLesen(archiv);
        // The list uses backslashes, as the pane's item names do, so '/' in the member name is
        // converted; "gut.txt" is requested alongside it.
        OperationRequest& a = anfrage(VorgangArt::EntpackenUmbVer,
                                      {QString::fromUtf8(name).replace(u'/', u'\\'), "gut.txt"},
                                      cPfad("boese.zip"), cPfad("ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        // Exactly one critical message, and it must name the refused member.
        QCOMPARE(skript.anzahl(), 1);
        QVERIFY2(skript.letzte().text.contains(u"boese.txt"), qPrintable(skript.letzte().text));
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Kritisch);
        // The refused name is looked for one level up, at the scratch root and, for the absolute
        // row, in /tmp.
        QVERIFY(!Vorhanden(pfad("boese.txt")) && !Vorhanden(m_welt->ordner() + "/boese.txt"));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/boese.txt")));
        // Not every member came out: the move deletes nothing.
        QVERIFY(a.cancelled);
        // Because the run was cancelled, the move deletes nothing and the archive stays byte for
        // byte as it was.
        QVERIFY(TestDateiLesen(archiv) == vorher);
    }

    // A move out of an ARJ or LZH archive: what was unpacked leaves the archive, the rest stays.
    void externEntpackenUndLoeschen_data() {
        // The archive extension and the packer command that builds it.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("packen"); // the packer's command line before the names
        // ARJ is called with "-r" here, so the stored names keep their folders.
        QTest::newRow("ARJ") << "arj" << QStringList{"arj", "a", "-r"};
        QTest::newRow("LZH") << "lzh" << QStringList{"jlha", "a2"};
    }
    void externEntpackenUndLoeschen() {
        QFETCH(QString, format);
        QFETCH(QStringList, packen);
        WERKZEUGE_NOETIG(packen.first(), "lsar");
        QDir().mkpath(pfad("quelle/texte"));
        TestDateiSchreiben(pfad("quelle/texte/brief.txt"), Brief);
        TestDateiSchreiben(pfad("quelle/liesmich.txt"), "lies mich\n");
        const QString archiv = QStringLiteral("a.") + format;
        // The packer runs in the quelle folder, so the relative names resolve there and are stored
        // with their folders; 0 is its success code.
        QCOMPARE(
            Werkzeug(packen.first(),
                     packen.mid(1) + QStringList{pfad(archiv), "texte/brief.txt", "liesmich.txt"},
                     nullptr, pfad("quelle")),
            0);
        // Only the nested letter is moved. The top-level liesmich.txt must stay behind in the
        // archive.
        anfrage(VorgangArt::EntpackenUmbVer, {"texte\\brief.txt"}, cPfad(archiv), cPfad("ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(TestDateiLesen(pfad("ziel/texte/brief.txt")), Brief);
        ArchivTabelle tabelle;
        // ArjLzhArchivLesen returns 0 on success and fills the table with the members that are
        // left.
        QCOMPARE(ArjLzhArchivLesen(cPfad(archiv), tabelle), 0);
        QCOMPARE(tabelle.size(), 1);
        QCOMPARE(tabelle.first().path, QStringLiteral("liesmich.txt"));
    }

    // RAR, LZH and ACE keep the stored folders; restoring folders counts them from the pane's
    // inner folder.
    void andereTypenEntpacken_data() {
        // Archive type, kind, folder restoring, the pane's inner folder, and the expected tree
        // under ziel without sizes.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<QString>("innen");
        QTest::addColumn<QStringList>("erwartet");
        for (const char* typ : {"rar", "lzh", "ace"}) {
            // With restoring off, these types still write the stored path, so TEXTE/ appears as a
            // folder and the upper-case names stay as stored.
            QTest::addRow("%s alle ohne Ordner: ganzer Pfad", typ)
                << typ << VorgangArt::AlleEntpacken << false << ""
                << QStringList{"TEXTE/", "TEXTE/BRIEF.TXT", "TEXTE/NOTIZ.TXT", "WURZEL.TXT"};
            // With inner folder "texte", paths count from below it: the requested texte\brief.txt
            // lands as plain BRIEF.TXT.
            QTest::addRow("%s aus dem Pseudo-Ordner", typ)
                << typ << VorgangArt::Entpacken << true << "texte" << QStringList{"BRIEF.TXT"};
        }
    }
    void andereTypenEntpacken() {
        QFETCH(QString, typ);
        QFETCH(VorgangArt, kind);
        QFETCH(bool, ordner);
        QFETCH(QString, innen);
        QFETCH(QStringList, erwartet);
        WERKZEUGE_NOETIG("lsar", "unar");
        // Stored names are upper case with backslashes; the request below asks in lower case.
        const QList<HandMitglied> m = {
            {"TEXTE\\BRIEF.TXT", Brief}, {"TEXTE\\NOTIZ.TXT", Notiz}, {"WURZEL.TXT", "w"}};
        // Picks the builder by the row's type; anything not rar or lzh is built as ACE.
        const QByteArray daten = typ == u"rar"   ? RarAnlegen(m)
                                 : typ == u"lzh" ? LzhAnlegen(m)
                                                 : AceAnlegen(m);
        QVERIFY(TestDateiSchreiben(pfad("a." + typ), daten));
        OperationRequest& a = anfrage(kind, {"texte\\brief.txt"}, cPfad("a." + typ), cPfad("ziel"));
        a.entpacken.ordnerWiederherstellen = ordner;
        a.entpacken.innererOrdner = innen;
        MeldungSkript skript;
        FortSchrittAnzeige w(m_form.get(), a);
        QVERIFY(w.laden());
        w.exec();
        QCOMPARE(skript.anzahl(), 0);
        QStringList baum = BaumListe(pfad("ziel"));
        // Unlike the ZIP test, this cuts at '=' and so drops the size, which is why the expected
        // names carry none.
        for (QString& z : baum)
            z = z.section(u'=', 0, 0);
        QCOMPARE(baum, erwartet);
        // archiveType is reported in upper case, e.g. "RAR" for the "rar" row.
        QCOMPARE(a.archiveType, typ.toUpper());
        // The archive appears as 'A.rar' and the like, with its first letter capital as in the
        // other expected lines.
        QVERIFY(w.zeilenText(1).startsWith(QStringLiteral("aus 'A.") + typ + "' nach "));
    }

    // Cancelled while coding: no output, and the move kinds keep their input.
    void kodierenAbbrechen_data() {
        // Each row names the coding kind and the input file it reads.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("UU kodieren, verschieben") << VorgangArt::PackenUmbVerUUE << "gross.bin";
        QTest::newRow("UU dekodieren, verschieben")
            << VorgangArt::EntpackenUmbVerUUE << "gross.uue";
        QTest::newRow("B64 kodieren") << VorgangArt::PackenB64 << "gross.bin";
    }
    void kodierenAbbrechen() {
        QFETCH(VorgangArt, kind);
        QFETCH(QString, eingabe);
        // 4 << 20 = 4194304 random bytes, large enough for a progress report to arrive before the
        // job ends.
        const QByteArray daten = Zufallsdaten(4 << 20, 9);
        TestDateiSchreiben(pfad("gross.bin"), daten);
        // For the decoding row the input is made with uuencode and the raw file is removed, so
        // only gross.uue is there to decode.
        if (eingabe.endsWith(u".uue")) {
            QByteArray kodiert;
            QCOMPARE(Werkzeug("uuencode", {pfad("gross.bin"), "gross.bin"}, &kodiert), 0);
            TestDateiSchreiben(pfad("gross.uue"), kodiert);
            QFile::remove(pfad("gross.bin"));
        }
        const QByteArray vorher = TestDateiLesen(pfad(eingabe));
        // Decoding writes into a folder; encoding writes to a named file inside ziel.
        const QString ziel = eingabe.endsWith(u".uue") ? cPfad("ziel") : cPfad("ziel/aus.enc");
        // The input goes in the list with an empty source, as in all the coding requests here.
        OperationRequest& a = anfrage(kind, {cPfad(eingabe)}, {}, ziel);
        MeldungSkript skript;
        // This window cancels on the first positive progress value.
        AbbrechendeAnzeige w(m_form.get(), a);
        QVERIFY(w.laden());
        w.exec();
        QVERIFY(a.cancelled);
        QCOMPARE(skript.anzahl(), 0);
        QVERIFY(TestDateiLesen(pfad(eingabe)) == vorher);
        // Nothing at all may be left in ziel, not even a partial output file.
        QCOMPARE(Eintraege(pfad("ziel")), QStringList());
    }

    // Exact members only: a name at the top level never takes its namesake in a folder. ARJ and
    // LZH alike, each with its own packer.
    void externLoeschen_data() {
        // Unlike externEntpackenUndLoeschen, ARJ is called without "-r" here; LZH uses the same
        // packer line as before.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("packen"); // the packer's command line before the names
        QTest::newRow("ARJ") << "arj" << QStringList{"arj", "a"};
        QTest::newRow("LZH") << "lzh" << QStringList{"jlha", "a2"};
    }
    void externLoeschen() {
        QFETCH(QString, format);
        QFETCH(QStringList, packen);
        WERKZEUGE_NOETIG(packen.first(), "lsar");
        // The layout gives liesmich.txt and an alt folder both at the top and one level down, to
        // tell exact names from namesakes.
        QDir().mkpath(pfad("quelle/texte/alt"));
        QDir().mkpath(pfad("quelle/alt"));
        TestDateiSchreiben(pfad("quelle/texte/brief.txt"), Brief);
        TestDateiSchreiben(pfad("quelle/texte/alt/notiz.txt"), Notiz);
        TestDateiSchreiben(pfad("quelle/liesmich.txt"), "lies mich\n");
        TestDateiSchreiben(pfad("quelle/alt/liesmich.txt"), "alt\n");
        const QString archiv = QStringLiteral("a.") + format;
        QCOMPARE(Werkzeug(packen.first(),
                          packen.mid(1) + QStringList{pfad(archiv), "texte/brief.txt",
                                                      "texte/alt/notiz.txt", "liesmich.txt",
                                                      "alt/liesmich.txt"},
                          nullptr, pfad("quelle")),
                 0);
        // Deleting the folder item ":texte" takes texte/alt/notiz.txt along. The top-level
        // liesmich.txt must not take alt\liesmich.txt, which is therefore the only member expected
        // to remain.
        anfrage(VorgangArt::Loeschen, {":texte", "liesmich.txt"}, cPfad(archiv), {});
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        ArchivTabelle tabelle;
        QCOMPARE(ArjLzhArchivLesen(cPfad(archiv), tabelle), 0);
        QCOMPARE(tabelle.size(), 1);
        QCOMPARE(tabelle.first().path, QStringLiteral("alt\\liesmich.txt"));
    }

    // Items to delete and the ZIP members expected to remain.
    void loeschenAusZip_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("bleibt");
        QTest::newRow("Datei") << QStringList{"texte\\brief.txt"}
                               << QStringList{"liesmich.txt", "texte/alt/notiz.txt"};
        // A folder item removes every member below it, nested folders included.
        QTest::newRow("Ordner mit allem darunter")
            << QStringList{":texte"} << QStringList{"liesmich.txt"};
    }
    void loeschenAusZip() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, bleibt);
        const QString archiv = archivAnlegen();
        anfrage(VorgangArt::Loeschen, items, cPfad("archiv.zip"), {});
        MeldungSkript skript;
        FortSchrittAnzeige w(m_form.get(), m_anfrage);
        QVERIFY(w.laden());
        w.exec();
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(ZipNamen(archiv), bleibt);
        QVERIFY(w.zeilenText(1).startsWith(QStringLiteral("löschen aus 'Archiv.zip'")));
    }

    // Where members cannot be deleted, deleting and moving out are refused before anything is
    // written.
    void ohnePackerAbgelehnt_data() {
        // Both kinds have to delete members from the archive.
        QTest::addColumn<VorgangArt>("kind");
        QTest::newRow("Löschen") << VorgangArt::Loeschen;
        QTest::newRow("Verschieben") << VorgangArt::EntpackenUmbVer;
    }
    // A RAR archive built in memory; both kinds are refused with one message, the archive keeps
    // its bytes and ziel stays empty.
    void ohnePackerAbgelehnt() {
        QFETCH(VorgangArt, kind);
        TestDateiSchreiben(pfad("a.rar"), RarAnlegen({{"X.TXT", "x"}}));
        const QByteArray vorher = TestDateiLesen(pfad("a.rar"));
        anfrage(kind, {"x.txt"}, cPfad("a.rar"), cPfad("ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Abgelehnt);
        QCOMPARE(skript.anzahl(), 1);
        QVERIFY(skript.letzte().text.startsWith(QStringLiteral("Aus RAR-Archiven können keine")));
        QVERIFY(TestDateiLesen(pfad("a.rar")) == vorher);
        QCOMPARE(Eintraege(pfad("ziel")), QStringList());
    }

    // A damaged member: named in the message, titled by the kind of damage.
    void beschaedigtesMitglied() {
        // The damaged member is marked before the archive is built, so only KAPUTT.TXT is broken.
        WERKZEUGE_NOETIG("lsar");
        QList<HandMitglied> m = {{"GUT.TXT", "gut"}, {"KAPUTT.TXT", "kaputt"}};
        m[1].verdorben = true;
        TestDateiSchreiben(pfad("a.rar"), RarAnlegen(m));
        // Unpacking everything still ends as "Gelaufen", but the request comes back cancelled with
        // one archive-error message.
        OperationRequest& a = anfrage(VorgangArt::AlleEntpacken, {}, cPfad("a.rar"), cPfad("ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Fehler - Archivfehler"));
        QVERIFY2(skript.letzte().text.contains(u"KAPUTT.TXT", Qt::CaseInsensitive),
                 qPrintable(skript.letzte().text));
        QVERIFY(a.cancelled);
        // The damaged member is not written to the target.
        QVERIFY(!Vorhanden(pfad("ziel/KAPUTT.TXT")));
    }

    // Packing into an existing ZIP: paths relative to the active pane's folder, or names only.
    void packenInZip_data() {
        // Kind, the path option, and the sorted ZIP members after packing.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<bool>("pfade");
        QTest::addColumn<QStringList>("erwartet");
        // The packer walk takes hidden folders like any other.
        QTest::newRow("Kopieren mit Pfaden")
            << VorgangArt::PackenKopieren << false << QStringList{"bilder/",
                                                                  "bilder/.notiz",
                                                                  "bilder/.versteckt/",
                                                                  "bilder/.versteckt/c.gif",
                                                                  "bilder/a.gif",
                                                                  "bilder/alt/",
                                                                  "bilder/alt/b.gif",
                                                                  "liesmich.txt",
                                                                  "neu.txt",
                                                                  "texte/alt/notiz.txt",
                                                                  "texte/brief.txt"};
        // Packing without paths puts every file under bilder at the top by its bare name, the
        // hidden ones included. The members already in the archive keep their paths.
        QTest::newRow("Packen ohne Pfade")
            << VorgangArt::Packen << false << QStringList{".notiz",
                                                          "a.gif",
                                                          "b.gif",
                                                          "c.gif",
                                                          "liesmich.txt",
                                                          "neu.txt",
                                                          "texte/alt/notiz.txt",
                                                          "texte/brief.txt"};
    }
    void packenInZip() {
        QFETCH(VorgangArt, kind);
        QFETCH(bool, pfade);
        QFETCH(QStringList, erwartet);
        const QString archiv = archivAnlegen();
        QDir().mkpath(pfad("quelle/bilder/alt"));
        QDir().mkpath(pfad("quelle/bilder/.versteckt"));
        TestDateiSchreiben(pfad("quelle/neu.txt"), "neu");
        TestDateiSchreiben(pfad("quelle/bilder/a.gif"), "GIF89a");
        TestDateiSchreiben(pfad("quelle/bilder/.notiz"), "notiz");
        TestDateiSchreiben(pfad("quelle/bilder/alt/b.gif"), "GIF87a");
        TestDateiSchreiben(pfad("quelle/bilder/.versteckt/c.gif"), "GIF87a");
        // The active pane's folder is set to quelle for the run, because stored paths count from
        // it.
        PaneState& p = m_form->pane(m_form->aktivesFenster());
        const QString altPfad = p.path;
        p.path = cPfad("quelle");
        // A plain file and the bilder folder, marked with ':', taken from quelle.
        OperationRequest& a = anfrage(kind, {cPfad("quelle/neu.txt"), ":" + cPfad("quelle/bilder")},
                                      {}, cPfad("archiv.zip"));
        // The target already holds a ZIP; the type is set on the request by the test.
        a.archiveType = QStringLiteral("ZIP");
        a.packen.pfadeSpeichern = pfade;
        MeldungSkript skript;
        const auto ausgang = OperationAusfuehren(*m_form, m_anfrage);
        // The pane path is restored before any QCOMPARE. A failing comparison returns at once, and
        // the shared form would otherwise keep the test's path.
        p.path = altPfad;
        QCOMPARE(ausgang, OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(ZipNamen(archiv), erwartet);
        // A copy kind leaves its source file in place.
        QVERIFY(Vorhanden(pfad("quelle/neu.txt")));
    }

    // A move into a ZIP: neu.txt lands in the archive and is deleted from disk.
    void packenUmbVerLoeschtQuellen() {
        const QString archiv = archivAnlegen();
        TestDateiSchreiben(pfad("neu.txt"), "neu");
        PaneState& p = m_form->pane(m_form->aktivesFenster());
        const QString altPfad = p.path;
        // The pane shows the test folder itself, so the file is stored as plain "neu.txt".
        p.path = C(QStringLiteral("t%1").arg(m_lauf));
        anfrage(VorgangArt::PackenUmbVer, {cPfad("neu.txt")}, {}, cPfad("archiv.zip"));
        MeldungSkript skript;
        const auto ausgang = OperationAusfuehren(*m_form, m_anfrage);
        p.path = altPfad;
        QCOMPARE(ausgang, OperationsAusgang::Gelaufen);
        QVERIFY(ZipNamen(archiv).contains(QStringLiteral("neu.txt")));
        QVERIFY(!Vorhanden(pfad("neu.txt")));
    }

    // Onto an archive of another type the packer works; one that fails (a damaged ARJ) or is
    // missing (ACE) leaves the archive and the sources as they were.
    void packenAndererTypen_data() {
        // Kind, target archive, whether a refusal is expected, and the start of the one message.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<QString>("archiv");
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<QString>("meldung");
        // The .arj file holds only the byte "x", so the packer fails and the run reports its
        // return code.
        QTest::newRow("ARJ kaputt") << VorgangArt::PackenKopieren << "a.arj" << false
                                    << "Das Packprogramm 'arj' meldet einen Fehler (Rückgabewert";
        QTest::newRow("ARJ kaputt, verschieben")
            << VorgangArt::PackenUmbVer << "a.arj" << false
            << "Das Packprogramm 'arj' meldet einen Fehler (Rückgabewert";
        // No packer is set up for ACE, so this request is refused before anything runs.
        QTest::newRow("ACE ohne Packer") << VorgangArt::PackenKopieren << "a.ace" << true
                                         << "Für ACE-Archive ist kein Packprogramm eingestellt.";
    }
    void packenAndererTypen() {
        QFETCH(VorgangArt, kind);
        QFETCH(QString, archiv);
        QFETCH(bool, abgelehnt);
        QFETCH(QString, meldung);
        // arj is needed for every row, the ACE row included.
        WERKZEUGE_NOETIG("arj");
        TestDateiSchreiben(pfad(archiv), "x");
        TestDateiSchreiben(pfad("neu.txt"), "neu");
        anfrage(kind, {cPfad("neu.txt")}, {}, cPfad(archiv));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage),
                 abgelehnt ? OperationsAusgang::Abgelehnt : OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 1);
        QVERIFY2(skript.letzte().text.startsWith(meldung), qPrintable(skript.letzte().text));
        // Whether the packer fails or the request is refused, the archive and the source keep
        // their exact content, even on the move row.
        QCOMPARE(TestDateiLesen(pfad(archiv)), QByteArray("x"));
        QCOMPARE(TestDateiLesen(pfad("neu.txt")), QByteArray("neu"));
    }

    // Plain copy and move kinds are refused by this window.
    void spaetereArtenAbgelehnt_data() {
        QTest::addColumn<VorgangArt>("kind");
        // Plain copies and moves run in the batch window, not here.
        QTest::newRow("Kopieren") << VorgangArt::Kopieren;
        QTest::newRow("UmbVer") << VorgangArt::UmbVer;
    }
    void spaetereArtenAbgelehnt() {
        QFETCH(VorgangArt, kind);
        anfrage(kind, {cPfad("x")}, cPfad("x"), cPfad("y"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Abgelehnt);
        QCOMPARE(skript.anzahl(), 1);
        // The message names the kind by its display text in single quotes.
        QVERIFY(skript.letzte().text.contains(u'\'' + VorgangText(kind) + u'\''));
    }

    // Registry copy and move run in the window from a registry pane: the copy arrives, a cancel
    // leaves the target as it was, a pane that shows no key refuses.
    void registryJobs_data() {
        // Registry copy or move, and whether the run is cancelled at its first progress.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("copy") << VorgangArt::RegistryKopieren << false;
        QTest::newRow("move") << VorgangArt::RegistryUmbVer << false;
        QTest::newRow("copy cancelled") << VorgangArt::RegistryKopieren << true;
        QTest::newRow("move cancelled") << VorgangArt::RegistryUmbVer << true;
    }
    void registryJobs() {
        QFETCH(VorgangArt, kind);
        QFETCH(bool, abbrechen);
        // Key names carry the run number, so each row starts from keys no other row has touched.
        const QString quelle = QStringLiteral("Software\\Q%1").arg(m_lauf);
        const QString ziel = QStringLiteral("Software\\Z%1").arg(m_lauf);
        // The source key gets a subkey "Unter", which a completed copy must bring to the target.
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, quelle + QStringLiteral("\\Unter")));
        // An explicit length of 5 is needed, since a QByteArray made from a string literal alone
        // ends at the first zero byte. The value holds 'a', 0, 'b', 0, 0.
        QVERIFY(RegistryStore::instance().wertSchreiben(HKEY_LOCAL_MACHINE, quelle,
                                                        QStringLiteral("Liste"), REG_MULTI_SZ,
                                                        QByteArray("a\0b\0\0", 5)));
        // Pane 1 is switched to registry mode and made active, and is shown at
        // HKEY_LOCAL_MACHINE\Software, which the request's source is read against.
        m_form->NeuesFensterControl(ModusRegistry, 1);
        m_form->setzeAktivesFenster(1);
        m_form->pane(1).registryHive = HKEY_LOCAL_MACHINE;
        m_form->pane(1).path = QStringLiteral("Software");
        // A ':' marks the source key as a folder item; the target gives the hive in lower case.
        OperationRequest& a = anfrage(kind, {QLatin1Char(':') + quelle}, {},
                                      QStringLiteral("hkey_local_machine\\") + ziel);
        MeldungSkript skript;
        // The cancel rows run the window directly with the cancelling subclass instead of
        // OperationAusfuehren.
        if (abbrechen) {
            AbbrechendeAnzeige w(m_form.get(), a);
            QVERIFY(w.laden());
            w.exec();
            QVERIFY(a.cancelled);
        } else {
            QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
            QVERIFY(!a.cancelled);
        }
        QCOMPARE(skript.anzahl(), 0);
        // The target subkey exists only when the job ran to its end.
        QCOMPARE(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, ziel + QStringLiteral("\\Unter")),
                 !abbrechen);
        // The source survives a cancel or a copy; only a finished move removes it.
        QCOMPARE(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, quelle),
                 abbrechen || kind == VorgangArt::RegistryKopieren);
        if (!abbrechen)
            QCOMPARE(RegistryStore::instance()
                         .wertLesen(HKEY_LOCAL_MACHINE, ziel, QStringLiteral("Liste"))
                         ->daten,
                     QByteArray("a\0b\0\0", 5));
        // Pane 1 is put back to normal mode for the tests that follow on the shared form.
        m_form->NeuesFensterControl(ModusNormal, 1);
    }
    // A registry pane with no key of its own to show: the copy is refused with one message.
    void registryOhneSchluesselAbgelehnt() {
        m_form->NeuesFensterControl(ModusRegistry, 1);
        m_form->setzeAktivesFenster(1);
        anfrage(VorgangArt::RegistryKopieren, {QStringLiteral(":HKEY_USERS")}, {},
                QStringLiteral("hkey_local_machine\\Software"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Abgelehnt);
        QCOMPARE(skript.anzahl(), 1);
        // The pane goes back to normal mode, as in registryJobs.
        m_form->NeuesFensterControl(ModusNormal, 1);
    }

    // UU and Base64 decoding of what the standard tools write.
    void dekodierenVonWerkzeugen_data() {
        // Decoding kind and the external tool that writes its input.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<QString>("werkzeug");
        QTest::newRow("uuencode") << VorgangArt::EntpackenUUE << "uuencode";
        QTest::newRow("base64 mit MIME-Kopf") << VorgangArt::EntpackenB64 << "base64";
    }
    void dekodierenVonWerkzeugen() {
        QFETCH(VorgangArt, kind);
        QFETCH(QString, werkzeug);
        WERKZEUGE_NOETIG(werkzeug);
        // 100000 random bytes, so any wrong byte in decoding shows in the comparison.
        const QByteArray daten = Zufallsdaten(100000, 7);
        TestDateiSchreiben(pfad("bild.gif"), daten);
        QByteArray kodiert;
        if (werkzeug == u"uuencode") {
            // The name "Bild.GIF" written into the header is the name the decoder must give the
            // output.
            QCOMPARE(Werkzeug("uuencode", {pfad("bild.gif"), "Bild.GIF"}, &kodiert), 0);
        } else {
            QCOMPARE(Werkzeug("base64", {pfad("bild.gif")}, &kodiert), 0);
            // base64 writes only the body. A MIME header with the file name and a blank line is
            // put in front, in the form the decoder reads.
            kodiert.prepend("MIME-Version: 1.0\r\nContent-Type: application/octet-stream; "
                            "name=\"Bild.GIF\"\r\nContent-Transfer-Encoding: base64\r\n\r\n");
        }
        TestDateiSchreiben(pfad("bild.enc"), kodiert);
        OperationRequest& a = anfrage(kind, {cPfad("bild.enc")}, {}, cPfad("ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        QVERIFY(!a.cancelled);
        // The output is named from the header, not from the input file bild.enc.
        QVERIFY(TestDateiLesen(pfad("ziel/Bild.GIF")) == daten);
    }

    // The name inside a coded file is reduced to a plain file name in the target folder.
    void dekodierterNameBleibtImZiel_data() {
        // Coded files whose inner names point outside the target: a relative climb in the UU
        // header, and a drive path with ".." in the MIME name.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("UU") << VorgangArt::EntpackenUUE
                            << QByteArray("begin 644 ../../boese.txt\r\n#86)C\r\n`\r\nend\r\n");
        QTest::newRow("B64") << VorgangArt::EntpackenB64
                             << QByteArray("MIME-Version: 1.0\r\nContent-Type: application/"
                                           "octet-stream; name=\"c:\\..\\boese.txt\"\r\n"
                                           "Content-Transfer-Encoding: base64\r\nYWJj\r\n");
    }
    void dekodierterNameBleibtImZiel() {
        QFETCH(VorgangArt, kind);
        QFETCH(QByteArray, inhalt);
        QDir().mkpath(pfad("a/b/ziel"));
        TestDateiSchreiben(pfad("a/b/boese.enc"), inhalt);
        anfrage(kind, {cPfad("a/b/boese.enc")}, {}, cPfad("a/b/ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        // Only the bare file name is used, and the output gets the three bytes the rows encode.
        QCOMPARE(TestDateiLesen(pfad("a/b/ziel/boese.txt")), QByteArray("abc"));
        QVERIFY(!Vorhanden(pfad("boese.txt")) && !Vorhanden(pfad("a/boese.txt")));
    }

    // A file with neither a MIME header nor Base64 content.
    void b64OhneKopf() {
        TestDateiSchreiben(pfad("kein.b64"), "nur Text, kein Base64\r\n");
        OperationRequest& a =
            anfrage(VorgangArt::EntpackenB64, {cPfad("kein.b64")}, {}, cPfad("ziel"));
        MeldungSkript skript;
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 1);
        // The message shows the file as 'Kein.b64', with the first letter capital.
        QCOMPARE(skript.letzte().text,
                 QStringLiteral("Die Datei 'Kein.b64' ist kein gültiges B64-Archiv."));
        QCOMPARE(skript.letzte().titel, QStringLiteral("Fehler - Ungültiges Archiv"));
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Kritisch);
        // The request comes back cancelled and nothing is written to ziel.
        QVERIFY(a.cancelled);
        QCOMPARE(Eintraege(pfad("ziel")), QStringList());
    }

    // Encoding and decoding round trip; the move kinds delete their input only when complete.
    void kodierenUndZurueck_data() {
        // Encoding kind, decoding kind, and the file extension used between them.
        QTest::addColumn<VorgangArt>("packen");
        QTest::addColumn<VorgangArt>("entpacken");
        QTest::addColumn<QString>("endung");
        QTest::newRow("UU") << VorgangArt::PackenKopierenUUE << VorgangArt::EntpackenKopierenUUE
                            << "uue";
        QTest::newRow("UU verschieben")
            << VorgangArt::PackenUmbVerUUE << VorgangArt::EntpackenUmbVerUUE << "uue";
        QTest::newRow("B64") << VorgangArt::PackenB64 << VorgangArt::EntpackenB64 << "b64";
    }
    void kodierenUndZurueck() {
        QFETCH(VorgangArt, packen);
        QFETCH(VorgangArt, entpacken);
        QFETCH(QString, endung);
        // 12345 random bytes, a size that does not fit whole coding lines, so a padded last line
        // is part of the round trip.
        const QByteArray daten = Zufallsdaten(12345, 3);
        TestDateiSchreiben(pfad("daten.bin"), daten);
        // One script serves both runs, so a count of 0 covers encoding and decoding alike.
        MeldungSkript skript;
        // First run: encode daten.bin into daten.<endung> in the test folder.
        anfrage(packen, {cPfad("daten.bin")}, {}, cPfad("daten." + endung));
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        // VorgangVerschiebt tells whether the kind is a move; only then must the source be gone.
        const bool verschieben = VorgangVerschiebt(packen);
        QCOMPARE(Vorhanden(pfad("daten.bin")), !verschieben);
        QVERIFY(Vorhanden(pfad("daten." + endung)));
        // anfrage resets m_anfrage, so nothing from the first run carries into the decode.
        anfrage(entpacken, {cPfad("daten." + endung)}, {}, cPfad("ziel"));
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QCOMPARE(skript.anzahl(), 0);
        QVERIFY(TestDateiLesen(pfad("ziel/daten.bin")) == daten);
        // The coded file disappears only on the move row, once decoding finished.
        QCOMPARE(Vorhanden(pfad("daten." + endung)), !verschieben);
    }

    // The two lines are set by laden alone, without running the job.
    void kodierZeilen() {
        TestDateiSchreiben(pfad("daten.bin"), "abc");
        anfrage(VorgangArt::PackenUUE, {cPfad("daten.bin")}, {}, cPfad("ziel/daten.uue"));
        MeldungSkript skript;
        FortSchrittAnzeige w(m_form.get(), m_anfrage);
        QVERIFY(w.laden());
        QCOMPARE(w.zeilenText(0), QStringLiteral("Kodiere 'daten.bin'"));
        QCOMPARE(w.zeilenText(1), QStringLiteral("aus 't%1' nach 'daten.uue'").arg(m_lauf));
        // A file directly at the scratch root, which appears as the root of drive C:.
        TestDateiSchreiben(m_welt->ordner() + "/wurzel.bin", "abc");
        anfrage(VorgangArt::EntpackenUUE, {C("wurzel.bin")}, {}, cPfad("ziel"));
        FortSchrittAnzeige v(m_form.get(), m_anfrage);
        QVERIFY(v.laden());
        QCOMPARE(v.zeilenText(0), QStringLiteral("Dekodiere 'wurzel.bin'"));
        // A source at the drive root is shown as 'c:\'; the target folder shows only its last
        // part.
        QCOMPARE(v.zeilenText(1), QStringLiteral("aus 'c:\\' nach 'ziel'"));
    }

    // Refusals while loading: nothing is written and the window is never shown.
    void ablehnungBeimLaden_data() {
        // Kind, the input (':' for a folder), the target name, and the expected message title. An
        // empty title means the folder-coding text is checked instead.
        QTest::addColumn<VorgangArt>("kind");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("titel");
        // The target alt.uue exists and the question is answered "Nein"; the titles differ by
        // kind.
        QTest::newRow("UU-Ziel existiert, Nein") << VorgangArt::PackenKopierenUUE << "daten.bin"
                                                 << "alt.uue"
                                                 << "Komprimieren - Überschreiben";
        QTest::newRow("B64-Ziel existiert, Nein") << VorgangArt::PackenB64 << "daten.bin"
                                                  << "alt.uue"
                                                  << "Kodieren - Überschreiben";
        QTest::newRow("Dekodierziel existiert, Nein") << VorgangArt::EntpackenUUE << "daten.uue"
                                                      << "alt.uue"
                                                      << "Parvane - Überschreiben";
        // A folder cannot be coded; this refusal has no title to compare, so its text is checked.
        QTest::newRow("Ordner kodieren") << VorgangArt::PackenUUE << ":ordner"
                                         << "neu.uue"
                                         << "";
        // The target differs from the input only in case and still counts as the same file.
        QTest::newRow("auf sich selbst") << VorgangArt::PackenKopierenUUE << "daten.bin"
                                         << "DATEN.BIN"
                                         << "Parvane - Kodieren";
    }
    void ablehnungBeimLaden() {
        QFETCH(VorgangArt, kind);
        QFETCH(QString, eingabe);
        QFETCH(QString, ziel);
        QFETCH(QString, titel);
        TestDateiSchreiben(pfad("daten.bin"), "abc");
        // A valid UU file for the decoding row; its header names the output "x", which must not
        // appear.
        TestDateiSchreiben(pfad("daten.uue"), "begin 644 x\r\n#86)C\r\n`\r\nend\r\n");
        TestDateiSchreiben(pfad("alt.uue"), "alt");
        QDir().mkpath(pfad("ordner"));
        // Keeps the ':' marker in front of the converted path for the folder row.
        const QString liste =
            eingabe.startsWith(u':') ? ":" + cPfad(eingabe.mid(1)) : cPfad(eingabe);
        anfrage(kind, {liste}, {}, cPfad(ziel));
        MeldungSkript skript;
        // Only the overwrite rows answer "Nein"; the others must give exactly one message without
        // a question.
        if (titel.contains(u"Überschreiben"))
            skript.antworten(MeldungAntwort::Nein);
        FortSchrittAnzeige w(m_form.get(), m_anfrage);
        // Every row fails in laden, so exec is never called.
        QVERIFY(!w.laden());
        // A refusal leaves the same tag as a cancel.
        QCOMPARE(w.tag(), QStringLiteral("Abbrechen"));
        QCOMPARE(skript.anzahl(), 1);
        if (titel.isEmpty())
            QCOMPARE(skript.letzte().text,
                     QStringLiteral("Es ist nicht möglich ein Ordner zu kodieren. Wählen Sie "
                                    "eine Datei aus die kodiert werden soll."));
        else
            QCOMPARE(skript.letzte().titel, titel);
        if (titel == u"Parvane - Kodieren")
            QCOMPARE(skript.letzte().text,
                     QStringLiteral("Die Datei 'Daten.bin' kann nicht in sich selbst kodiert "
                                    "werden."));
        QCOMPARE(TestDateiLesen(pfad("alt.uue")), QByteArray("alt"));
        QCOMPARE(TestDateiLesen(pfad("daten.bin")), QByteArray("abc"));
        // Neither the new encode target nor the decoded "x" may exist.
        QVERIFY(!Vorhanden(pfad("neu.uue")) && !Vorhanden(pfad("x")));
        // The window is never shown on a refusal.
        QVERIFY(!w.isVisible());
    }

    // With "Ja" the existing file is overwritten by the UU output, whose header names the source
    // file.
    void ueberschreibenJaSchreibt() {
        TestDateiSchreiben(pfad("daten.bin"), "abc");
        TestDateiSchreiben(pfad("alt.uue"), "alt");
        anfrage(VorgangArt::PackenKopierenUUE, {cPfad("daten.bin")}, {}, cPfad("alt.uue"));
        MeldungSkript skript{MeldungAntwort::Ja};
        QCOMPARE(OperationAusfuehren(*m_form, m_anfrage), OperationsAusgang::Gelaufen);
        QVERIFY(TestDateiLesen(pfad("alt.uue")).startsWith("begin 644 daten.bin\r\n"));
    }

    // A later activation (after a message box closed, say) runs nothing again.
    void zweiteAktivierungOhneLauf() {
        // Runs a UU encode to completion, then activates the window again.
        TestDateiSchreiben(pfad("daten.bin"), "abc");
        anfrage(VorgangArt::PackenUUE, {cPfad("daten.bin")}, {}, cPfad("daten.uue"));
        MeldungSkript skript;
        FortSchrittAnzeige w(m_form.get(), m_anfrage);
        QVERIFY(w.laden());
        // exec returns Accepted once the job has run.
        QCOMPARE(w.exec(), int(QDialog::Accepted));
        QVERIFY(w.aktiviert());
        // The output is removed, so a second run would show by bringing it back.
        QVERIFY(QFile::remove(pfad("daten.uue")));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        // A short wait lets the activation events arrive before FormAktivieren is called by hand.
        QTest::qWait(50);
        w.FormAktivieren();
        // The output stays away: the window runs its job only once.
        QVERIFY(!Vorhanden(pfad("daten.uue")));
        w.hide();
    }

    // VerzeichnisseLesen collects one "<folder>\*.*" entry for every folder below the start, at
    // any depth and hidden ones included, but not for the start folder or for files.
    void verzeichnisseLesen() {
        for (const char* o : {"w/a/a1", "w/a/.git/x", "w/b", "w/.cache", "leer"})
            QDir().mkpath(pfad(QString::fromUtf8(o)));
        TestDateiSchreiben(pfad("w/datei.txt"), "x");
        OperationRequest a;
        QString sammler;
        // Without a stream, the entries go into sammler separated by '|'.
        VerzeichnisseLesen(cPfad("w"), sammler, nullptr, false, a, nullptr);
        QStringList teile = sammler.split(u'|', Qt::SkipEmptyParts);
        teile.sort();
        const QString w = cPfad("w");
        // Hidden folders count like any other: a pack takes hidden entries.
        const QStringList alle{w + "\\.cache\\*.*",     w + "\\a\\*.*",     w + "\\a\\.git\\*.*",
                               w + "\\a\\.git\\x\\*.*", w + "\\a\\a1\\*.*", w + "\\b\\*.*"};
        QCOMPARE(teile, alle);
        // readError stays false while every folder could be read.
        QVERIFY(!a.readError);

        // For a packer's list file: one line per folder; for LZH blank-separated in the text.
        QString datei;
        // A stream is given for a packer's list file.
        QTextStream strom(&datei);
        sammler.clear();
        VerzeichnisseLesen(cPfad("w"), sammler, &strom, false, a, nullptr);
        strom.flush();
        QStringList zeilen = datei.split(u'\n', Qt::SkipEmptyParts);
        zeilen.sort();
        QCOMPARE(zeilen, alle);
        QCOMPARE(sammler, QString());
        // With the flag on, the same entries also land in sammler, separated by blanks; sammler
        // was still empty from the call before.
        VerzeichnisseLesen(cPfad("w"), sammler, &strom, true, a, nullptr);
        teile = sammler.split(u' ', Qt::SkipEmptyParts);
        teile.sort();
        QCOMPARE(teile, zeilen);

        // An empty folder adds nothing, so sammler stays empty.
        sammler.clear();
        VerzeichnisseLesen(cPfad("leer"), sammler, nullptr, false, a, nullptr);
        QCOMPARE(sammler, QString());

        // A missing folder sets readError and records the failing path on the request; nothing is
        // added to sammler.
        VerzeichnisseLesen(cPfad("fehlt"), sammler, nullptr, false, a, nullptr);
        QVERIFY(a.readError);
        QCOMPARE(a.readErrorPath, cPfad("fehlt"));
    }
};

// QTEST_MAIN builds the application object that the window and the form need.
QTEST_MAIN(TestFortschrittAnzeige)
#include "tst_fortschritt_anzeige.moc"
