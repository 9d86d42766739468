// Checksum lists: what we write the standard tools accept ("sha256sum -c --strict" and its
// kin), what they write we check, odd names included; the two commands typed in the window.

#include "fileops/befehle_welt.h"

#include "archives/roh_namen.h"

#include "fileops/pruefsummen_dialog.h"
#include "jobs/pruefsummen.h"
#include "platform/native_namen.h"
#include "support/werkzeug_aufruf.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The odd names every list must carry through: a "\" and a line break (escaped lines), Latin-1
// bytes, a leading space.
const QList<QByteArray> OddNames = {"back\\slash.txt", "zeile\nzwei.txt",
                                    "Gr\xfc\xdf"
                                    "e.txt",
                                    " vorn.txt"};

// The widget that has the keyboard in the dialog, once it has it.
QWidget* FokusIn(QDialog& d) {
    // Stays null unless a focus widget inside d turns up before the wait ends.
    QWidget* feld = nullptr;
    // Polls for up to 5 s, because the dialog may get keyboard focus only after it is shown. On
    // timeout the caller gets nullptr and can reject, rather than send keys to another window.
    const bool da = QTest::qWaitFor(
        [&] {
            feld = QApplication::focusWidget();
            return feld && feld->window() == &d;
        },
        5000);
    return da ? feld : nullptr;
}

// A tree: a.txt, leer, the odd names, unter/b.bin, unter/tiefer/c.txt.
bool BaumAnlegen(const QString& wurzel) {
    // Every create is chained with &&, so the first failure skips the rest and the tree counts as
    // not made. unter/b.bin is 3 << 20 = 3145728 bytes of 0x5a.
    bool ok = RohDateiAnlegen(wurzel, "a.txt", "abc") && RohDateiAnlegen(wurzel, "leer", {}) &&
              RohDateiAnlegen(wurzel, "unter/b.bin", QByteArray(3 << 20, '\x5a')) &&
              RohDateiAnlegen(wurzel, "unter/tiefer/c.txt", "c\n");
    // Each odd name gets its own name bytes as content. The ok && guard keeps a failure sticky.
    for (const QByteArray& name : OddNames)
        ok = ok && RohDateiAnlegen(wurzel, name, name);
    return ok;
}

// The tree's top entries as the program names them.
QStringList Namen() {
    // Only top-level entries are listed. "unter" stands for its whole subtree, and each raw name
    // goes through NativText so the job sees it the way the program names it.
    QStringList namen;
    for (const QByteArray& n : QList<QByteArray>{"a.txt", "leer", "unter"} + OddNames)
        namen.append(NativText(n));
    return namen;
}

} // namespace

class TestPruefsummen : public QObject {
    Q_OBJECT

private slots:
    // Every method: the list we write passes the standard tool's strict check, holds every file
    // of the tree once, and our check of it finds everything OK.
    void listeFuerDieWerkzeuge_data() {
        QTest::addColumn<int>("verfahren");
        QTest::addColumn<QString>("werkzeug");
        QTest::newRow("SHA-256") << int(SummenVerfahren::Sha256) << "sha256sum";
        QTest::newRow("SHA-1") << int(SummenVerfahren::Sha1) << "sha1sum";
        QTest::newRow("MD5") << int(SummenVerfahren::Md5) << "md5sum";
        QTest::newRow("SHA-512") << int(SummenVerfahren::Sha512) << "sha512sum";
        QTest::newRow("BLAKE2b") << int(SummenVerfahren::Blake2b) << "b2sum";
    }
    void listeFuerDieWerkzeuge() {
        QFETCH(int, verfahren);
        QFETCH(QString, werkzeug);
        QTemporaryDir ordner;
        const RohLeeren leeren{NativBytes(ordner.path())};
        QVERIFY(BaumAnlegen(ordner.path()));
        SummenAuftrag auftrag;
        auftrag.ordner = ordner.path();
        auftrag.namen = Namen();
        auftrag.verfahren = SummenVerfahren(verfahren);
        // The list takes the method's own ending from SummenAngaben, for example liste. plus the
        // SHA-256 ending for that row.
        auftrag.zielDatei =
            ordner.filePath(QStringLiteral("liste.") + SummenAngaben(auftrag.verfahren).endung);
        KeinFortschritt still;
        const SummenErgebnis ergebnis = SummenErstellen(auftrag, still);
        QVERIFY2(ergebnis.fehler.isEmpty(), qPrintable(ergebnis.fehler.join(u'\n')));
        // 4 + 4 = 8 files: a.txt, leer, unter/b.bin, unter/tiefer/c.txt and the four odd names,
        // each counted once even though "unter" was given as one name.
        QCOMPARE(ergebnis.dateien, 4 + int(OddNames.size()));
        QCOMPARE(ergebnis.listen, QStringList{auftrag.zielDatei});

        QProcess p;
        p.setWorkingDirectory(ordner.path());
        // The tool runs in the tree's folder so the relative names in the list resolve. With
        // --strict, any malformed line gives a non-zero exit, which catches badly escaped odd
        // names.
        p.start(werkzeug, {QStringLiteral("-c"), QStringLiteral("--strict"), auftrag.zielDatei});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        // The tool prints one "name: OK" line per verified file, so exactly 8 must appear.
        QCOMPARE(p.readAllStandardOutput().count(": OK\n"), 4 + OddNames.size());

        const PruefErgebnis pruefung = SummenPruefen(auftrag.zielDatei, still);
        QVERIFY2(pruefung.fehler.isEmpty(), qPrintable(pruefung.fehler));
        QCOMPARE(pruefung.ok, 4 + int(OddNames.size()));
        // All four fault counters together must be zero, so no line was wrong, missing, unreadable
        // or foreign.
        QCOMPARE(pruefung.falsch + pruefung.fehlt + pruefung.unlesbar + pruefung.fremdeZeilen, 0);
    }

    // Lists the tools wrote, untagged and tagged: read, and each fault named by its kind.
    void listenDerWerkzeuge_data() {
        QTest::addColumn<QStringList>("aufruf");
        QTest::addColumn<QString>("liste");
        QTest::newRow("sha256sum") << QStringList{"sha256sum"} << "SHA256SUMS";
        QTest::newRow("md5sum --tag") << QStringList{"md5sum", "--tag"} << "summen.txt";
        QTest::newRow("b2sum") << QStringList{"b2sum"} << "x.b2";
        QTest::newRow("sha512sum --tag") << QStringList{"sha512sum", "--tag"} << "x";
        QTest::newRow("sha1sum -b") << QStringList{"sha1sum", "-b"} << "x.sha1";
    }
    void listenDerWerkzeuge() {
        QFETCH(QStringList, aufruf);
        QFETCH(QString, liste);
        QTemporaryDir ordner;
        const RohLeeren leeren{NativBytes(ordner.path())};
        QVERIFY(BaumAnlegen(ordner.path()));
        // Splits the program from its options. For plain rows aufruf is then empty and the command
        // just gains a second space.
        const QString programm = aufruf.takeFirst();
        QProcess p;
        p.setWorkingDirectory(ordner.path());
        // The tool's output becomes the list file. It lies in the tree folder, but it is not among
        // the names handed to the tool.
        p.setStandardOutputFile(ordner.filePath(liste));
        p.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), programm + u' ' + aufruf.join(u' ') +
                                           QStringLiteral(" -- a.txt leer unter/b.bin "
                                                          "unter/tiefer/c.txt ./*slash* "
                                                          "./zeile* ./Gr* ./\\ vorn.txt")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        KeinFortschritt still;
        PruefErgebnis e = SummenPruefen(ordner.filePath(liste), still);
        QVERIFY2(e.fehler.isEmpty(), qPrintable(e.fehler));
        QCOMPARE(e.ok, 4 + int(OddNames.size()));
        QCOMPARE(e.falsch + e.fehlt + e.unlesbar + e.fremdeZeilen, 0);

        // One changed, one gone, one that cannot be read.
        QVERIFY(RohDateiAnlegen(ordner.path(), "a.txt", "abd"));
        QVERIFY(QFile::remove(ordner.filePath(QStringLiteral("unter/tiefer/c.txt"))));
        QVERIFY(QFile::remove(ordner.filePath(QStringLiteral("leer"))));
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("leer")));
        e = SummenPruefen(ordner.filePath(liste), still);
        QCOMPARE(e.falsch, 1);
        QCOMPARE(e.fehlt, 1);
        QCOMPARE(e.unlesbar, 1);
        // Of 8 entries, 3 are now faulty, which leaves 5 OK: unter/b.bin and the four odd names.
        QCOMPARE(e.ok, 1 + int(OddNames.size()));
        for (const PruefZeile& z : e.zeilen)
            if (z.name == u"a.txt")
                QCOMPARE(z.stand, PruefStand::Falsch);
    }

    // Lines as read: both forms, escapes, Windows line ends; what is not a list line is none.
    void zeilen_data() {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QByteArray>("pfad");
        QTest::addColumn<int>("hexLaenge");
        QTest::addColumn<int>("verfahren"); // -1: not named by the line
        // 32 digits fit MD5 and 64 fit SHA-256. The uppercase 'B' checks that hex is stored in
        // lower case, as the test below compares.
        const QByteArray h32 = QByteArray(32, 'a');
        const QByteArray h64 = QByteArray(64, 'B');
        // Untagged form: hex, two spaces, then the name, whose inner space is kept.
        QTest::newRow("text") << h64 + "  a b.txt" << true << QByteArray("a b.txt") << 64 << -1;
        // A single space followed by '*' marks binary mode, and the '*' is not part of the name.
        QTest::newRow("binary") << h32 + " *x" << true << QByteArray("x") << 32 << -1;
        // A trailing '\r' from a Windows line end is dropped from the name.
        QTest::newRow("CRLF") << h32 + "  x\r" << true << QByteArray("x") << 32 << -1;
        // A leading backslash marks an escaped name: "\\\\" becomes one backslash and "\\n" a line
        // break.
        QTest::newRow("escaped") << "\\" + h32 + "  a\\\\b\\nc" << true << QByteArray("a\\b\nc")
                                 << 32 << -1;
        // Tagged form: method (name) = hex. The ')' inside the name does not end it, and the tag
        // sets verfahren.
        QTest::newRow("tagged") << "SHA256 (a (1).txt) = " + h64 << true << QByteArray("a (1).txt")
                                << 64 << int(SummenVerfahren::Sha256);
        QTest::newRow("tagged BLAKE2b") << "BLAKE2b (x) = " + QByteArray(128, '0') << true
                                        << QByteArray("x") << 128 << int(SummenVerfahren::Blake2b);
        // A tag that names MD5 but carries 64 digits is refused, so the length must fit the named
        // method.
        QTest::newRow("tagged, wrong length")
            << "MD5 (x) = " + h64 << false << QByteArray() << 0 << -1;
        // One space without the binary '*' is neither form.
        QTest::newRow("one space") << h32 + " x" << false << QByteArray() << 0 << -1;
        QTest::newRow("no hex") << QByteArray("zz  x") << false << QByteArray() << 0 << -1;
        QTest::newRow("no name") << h32 + "  " << false << QByteArray() << 0 << -1;
        // \q is no known escape, so the whole line is refused.
        QTest::newRow("bad escape") << "\\" + h32 + "  a\\qb" << false << QByteArray() << 0 << -1;
    }
    void zeilen() {
        QFETCH(QByteArray, zeile);
        QFETCH(bool, gueltig);
        QFETCH(QByteArray, pfad);
        QFETCH(int, hexLaenge);
        QFETCH(int, verfahren);
        const std::optional<SummenListenZeile> z = SummenZeileLesen(zeile);
        QCOMPARE(z.has_value(), gueltig);
        if (!z)
            return;
        QCOMPARE(z->pfad, pfad);
        QCOMPARE(z->hex.size(), hexLaenge);
        QCOMPARE(z->hex, z->hex.toLower());
        QCOMPARE(z->verfahren ? int(*z->verfahren) : -1, verfahren);
    }

    // A list of the same name in the folder is replaced, not summed into the new one; one list
    // per entry lands beside each entry.
    void alteListeUndJeEintrag() {
        QTemporaryDir ordner;
        const RohLeeren leeren{NativBytes(ordner.path())};
        QVERIFY(BaumAnlegen(ordner.path()));
        SummenAuftrag auftrag;
        auftrag.ordner = ordner.path();
        // The target list is itself among the names and already holds "alt\n". dateien is 3
        // (a.txt, unter/b.bin, unter/tiefer/c.txt), so the list is not summed into itself.
        auftrag.namen = {QStringLiteral("a.txt"), QStringLiteral("unter"),
                         QStringLiteral("pruef.sha256")};
        auftrag.zielDatei = ordner.filePath(QStringLiteral("pruef.sha256"));
        QVERIFY(RohDateiAnlegen(ordner.path(), "pruef.sha256", "alt\n"));
        KeinFortschritt still;
        SummenErgebnis e = SummenErstellen(auftrag, still);
        QCOMPARE(e.dateien, 3);
        QFile liste(auftrag.zielDatei);
        QVERIFY(liste.open(QIODevice::ReadOnly));
        QVERIFY(!liste.readAll().contains("pruef.sha256"));

        auftrag.namen = {QStringLiteral("a.txt"), QStringLiteral("unter")};
        // verfahren is left unset here, and each list is named after its entry with the .sha256
        // ending and placed beside it. Paths inside a list stay relative to the folder, such as
        // "unter/b.bin".
        auftrag.jeEintragEineListe = true;
        e = SummenErstellen(auftrag, still);
        QCOMPARE(e.listen, (QStringList{ordner.filePath(QStringLiteral("a.txt.sha256")),
                                        ordner.filePath(QStringLiteral("unter.sha256"))}));
        QFile unter(e.listen.last());
        QVERIFY(unter.open(QIODevice::ReadOnly));
        const QByteArray text = unter.readAll();
        QVERIFY2(text.contains("  unter/b.bin\n") && text.contains("  unter/tiefer/c.txt\n"),
                 text.constData());
    }

    // Typed in the window: the marked entries summed into the list named in the dialog, which
    // sha256sum accepts; then the list under the cursor checked, its result window shown.
    void imFenster() {
        BefehleWelt welt;
        const RohLeeren leeren{NativBytes(welt.p(QStringLiteral("Quelle")))};
        QVERIFY(BaumAnlegen(welt.p(QStringLiteral("Quelle"))));
        HauptForm& form = welt.start();
        welt.markieren(1, {QStringLiteral("a.txt"), QStringLiteral("unter")});
        QString gesehen;
        {
            // The script is handed each modal dialog that opens while it lives. It acts only on
            // the dialog named "Pruefsummen" and records its title.
            ModalSkript skript([&](QDialog& d) {
                if (d.objectName() != u"Pruefsummen")
                    return;
                gesehen = d.windowTitle();
                QWidget* feld = FokusIn(d);
                if (!feld)
                    return d.reject();
                // Ctrl+A selects the proposed name so "meine" replaces it, and Return accepts. The
                // list that results is meine.sha256.
                QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(feld, QStringLiteral("meine"));
                QTest::keyClick(feld, Qt::Key_Return);
            });
            // Item 16 of the "Befehle" menu creates the list. Item 17 below checks one.
            form.menueEintrag(QStringLiteral("Befehle"), 16)->trigger();
        }
        QCOMPARE(gesehen, QStringLiteral("Prüfsummen erstellen"));
        QVERIFY(welt.da(QStringLiteral("Quelle/meine.sha256")));
        QProcess p;
        p.setWorkingDirectory(welt.p(QStringLiteral("Quelle")));
        p.start(QStringLiteral("sha256sum"),
                {QStringLiteral("-c"), QStringLiteral("--strict"), QStringLiteral("meine.sha256")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // Three files were summed: a.txt and the two files under "unter".
        QCOMPARE(p.readAllStandardOutput().count(": OK\n"), 3);

        // The new list shows in the pane; the cursor on it, the check reports all OK.
        QTRY_VERIFY(form.pane(1).itemNames.contains(QStringLiteral("c:\\Quelle\\meine.sha256")));
        welt.markieren(1, {QStringLiteral("meine.sha256")});
        QString zusammenfassung;
        {
            ModalSkript skript([&](QDialog& d) {
                if (d.objectName() != u"PruefErgebnis")
                    return;
                zusammenfassung =
                    d.findChild<QLabel*>(QStringLiteral("PruefZusammenfassung"))->text();
                // Return closes the result window. Without focus the dialog is rejected so the
                // test does not hang.
                if (QWidget* feld = FokusIn(d))
                    QTest::keyClick(feld, Qt::Key_Return);
                else
                    d.reject();
            });
            form.menueEintrag(QStringLiteral("Befehle"), 17)->trigger();
        }
        // The summary counts the same three files, with no wrong or missing ones.
        QCOMPARE(zusammenfassung, QStringLiteral("3 Dateien geprüft: 3 OK, 0 FALSCH, 0 FEHLT."));
    }
};

// Builds the application object that the dialogs in imFenster need, then runs each slot of
// TestPruefsummen.
QTEST_MAIN(TestPruefsummen)
#include "tst_pruefsummen.moc"
