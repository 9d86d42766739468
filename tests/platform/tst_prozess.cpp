/*
 * Runs a test script and system commands through ProzessStarten and BefehlszeileStarten, then
 * reads back what they leave in files. initTestCase writes a shell script that puts each argument
 * and its working folder into files beside itself and exits with 7. This lets each slot check
 * arguments, working folder and exit code after the run. The slots expect C: to name the test
 * environment's folder, so Windows-style program and folder paths resolve into it. Error rows
 * check both the code and that nothing was started.
 */
#include "platform/laufwerke.h"
#include "platform/prozess.h"
#include "support/testumgebung.h"

#include <QFile>
#include <QtTest>

#include <sys/stat.h>

// Starting programs with argument lists, and the user's own command lines through the shell.
class TestProzess : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    // The file name contains a space, so the program path itself must reach the system as one
    // piece.
    QString skript; // writes its arguments one per line into "args.txt" beside itself

    // An unreadable file gives an empty list. chop(1) drops the newline after the last line, so
    // "x\n" splits to ["x"] rather than ["x", ""].
    QStringList gelesen(const QString& datei) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

private slots:
    void initTestCase() {
        LaufwerkeNeuLesen();
        // dirname "$0" places args.txt and pwd.txt beside the script whatever the working folder
        // is. pwd.txt then records the working folder the process really got.
        skript = umgebung.dateiAnlegen(QStringLiteral("werkzeug/zeige args.sh"),
                                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done "
                                       "> \"$(dirname \"$0\")/args.txt\"\n"
                                       "pwd > \"$(dirname \"$0\")/pwd.txt\"\nexit 7\n");
        // The script runs directly via its shebang, so it needs execute permission.
        chmod(QFile::encodeName(skript).constData(), 0755);
    }

    void argumenteKommenEinzelnAn() {
        // Blanks, quotes, "$", backticks, ";" and a backslash path must arrive byte for byte as
        // single arguments. That holds only if no shell reparses the list.
        const QStringList argumente{QStringLiteral("mit blanks"), QStringLiteral("\"gequotet\""),
                                    QStringLiteral("'einfach' $HOME `x` ; rm -rf /"),
                                    QStringLiteral("c:\\texte\\brief.txt"), QStringLiteral("Ü")};
        const ProzessErgebnis e = ProzessStarten(skript, argumente, 32, true);
        QVERIFY2(e.ok(), qPrintable(e.text()));
        QVERIFY(e.gestartet);
        QVERIFY(e.normalBeendet);
        QCOMPARE(e.exitCode, 7);
        QCOMPARE(gelesen(umgebung.ordner() + QStringLiteral("/werkzeug/args.txt")), argumente);
    }

    void windowsPfadDesProgrammsUndArbeitsordner() {
        // The old args.txt from the previous slot is removed first, so stale output cannot satisfy
        // the check. The program is named by a Windows path with wrong case.
        QFile::remove(umgebung.ordner() + QStringLiteral("/werkzeug/args.txt"));
        const ProzessErgebnis e =
            ProzessStarten(QStringLiteral("c:\\WERKZEUG\\zeige args.sh"), {QStringLiteral("x")}, 32,
                           true, QStringLiteral("c:\\werkzeug"));
        QVERIFY2(e.ok(), qPrintable(e.text()));
        QCOMPARE(gelesen(umgebung.ordner() + QStringLiteral("/werkzeug/args.txt")),
                 QStringList{QStringLiteral("x")});
        QCOMPARE(gelesen(umgebung.ordner() + QStringLiteral("/werkzeug/pwd.txt")),
                 QStringList{umgebung.ordner() + QStringLiteral("/werkzeug")});
    }

    void ohneWarten() {
        const QString marke = umgebung.ordner() + QStringLiteral("/marke");
        // With false, the call returns once the process is started and reports its pid.
        // QTRY_VERIFY then polls until the marker file appears or its timeout passes.
        const ProzessErgebnis e = ProzessStarten(QStringLiteral("touch"), {marke}, 32, false);
        QVERIFY2(e.ok(), qPrintable(e.text()));
        QVERIFY(e.gestartet);
        QVERIFY(e.pid > 0);
        QTRY_VERIFY(QFile::exists(marke));
    }

    void fehler_data() {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<int>("fehler");
        QTest::newRow("nicht auf PATH") << "gibt-es-nicht-xyz"
                                        << "" << int(FehlerDateiNichtGefunden);
        QTest::newRow("pfad fehlt") << "c:\\fehlt\\prog"
                                    << "" << int(FehlerDateiNichtGefunden);
        // fehler creates this file before every row. It exists but is not executable, so it must
        // give access denied, as a folder does.
        QTest::newRow("nicht ausfuehrbar") << "c:\\.registry.db"
                                           << "" << int(FehlerZugriffVerweigert);
        QTest::newRow("ordner") << "c:\\werkzeug"
                                << "" << int(FehlerZugriffVerweigert);
        QTest::newRow("laufwerk fehlt") << "q:\\prog"
                                        << "" << int(FehlerDatentraegerNichtBereit);
        // "true" is found on PATH, so only the missing working folder can make this row fail.
        QTest::newRow("arbeitsordner fehlt") << "true"
                                             << "c:\\fehlt" << int(FehlerPfadNichtGefunden);
    }
    void fehler() {
        QFETCH(QString, programm);
        QFETCH(QString, ordner);
        QFETCH(int, fehler);
        umgebung.dateiAnlegen(QStringLiteral(".registry.db"), "x");
        const ProzessErgebnis e = ProzessStarten(programm, {}, 32, true, ordner);
        QCOMPARE(e.fehler, fehler);
        QVERIFY(!e.gestartet);
        QVERIFY(!e.text().isEmpty());
    }

    void befehlszeileDesBenutzers() {
        // The line goes through the shell: redirection, "&&" and ";" must work and "exit 3" sets
        // the exit code. The working folder "c:\" is the test folder where aus.txt is read.
        const ProzessErgebnis e = BefehlszeileStarten(
            QStringLiteral("echo eins > aus.txt && echo zwei >> aus.txt; exit 3"), true,
            QStringLiteral("c:\\"));
        QVERIFY(e.ok());
        QCOMPARE(e.exitCode, 3);
        QCOMPARE(gelesen(umgebung.ordner() + QStringLiteral("/aus.txt")),
                 (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    }
};

// QTEST_MAIN generates main() to run the private slots. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestProzess)
#include "tst_prozess.moc"
