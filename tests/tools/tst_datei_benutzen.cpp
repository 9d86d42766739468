/*
 * Qt test for viewing, editing and opening files through outside programs. A shell script writes
 * its arguments as NUL-terminated bytes to a recording file, and each test compares that recording
 * with the path it expects. The constructor confines GIO to private XDG folders before anything
 * queries them. initTestCase then writes the script, a desktop entry that is the default for
 * text/plain, and viewer and editor settings in the registry store. QtTest runs the slots in their
 * order of declaration, and later tests build on earlier ones.
 */
#include "common/registry.h"
#include "common/registry_konstanten.h"
#include "oberflaeche/meldung.h"
#include "platform/native_namen.h"
#include "platform/pfade.h"
#include "support/testumgebung.h"
#include "tools/datei_benutzen.h"
#include "tools/eigenschaften_dialog.h"
#include "tools/oeffnen_mit_dialog.h"
#include "tools/verben.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// Using a file through the real programs: a recording script stands for viewer, editor and the
// desktop's applications, and writes the arguments it got (NUL-separated) to a file. GIO sees only
// the applications of this test: its own XDG folders with one desktop file for text/plain.
class TestDateiBenutzen : public QObject {
    Q_OBJECT
    QTemporaryDir xdg;
    // Declared after xdg, so it is built after xdg and destroyed before it.
    TestUmgebung umgebung;
    QString skript;
    // The file the script writes; aufgenommen reads it and then deletes it.
    QString aufnahme;

    static void schreiben(const QString& pfad, const QByteArray& inhalt, bool ausfuehrbar = false) {
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        // On failure QVERIFY fails the current test and returns from this helper only.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        f.close();
        // Without the execute bit the script could not be started as a program.
        if (ausfuehrbar)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // The arguments the script was started with, once it has run.
    QStringList aufgenommen() {
        // The script writes a .neu file and renames it, so a non-empty recording is complete. A
        // run with no arguments leaves an empty file and reads as not started.
        if (!QTest::qWaitFor([&] { return QFileInfo(aufnahme).size() > 0; }, 5000))
            return {QStringLiteral("<nicht gestartet>")};
        QTest::qWait(50);
        QFile f(aufnahme);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList argumente;
        for (const QByteArray& a : f.readAll().split('\0'))
            argumente.append(NativText(a));
        // Every argument ends with a NUL, so split leaves one empty piece at the end: "a\0b\0"
        // gives a, b and an empty string, and the last one is dropped.
        argumente.removeLast();
        f.close();
        // Removed so the next call waits for a new run instead of reading this one again.
        QFile::remove(aufnahme);
        return argumente;
    }
    bool nichtsGestartet() {
        // Gives a started program time to write before the absence of the recording counts.
        QTest::qWait(300);
        return !QFileInfo::exists(aufnahme);
    }
    void einstellen(const QString& name, const QString& wert) {
        const QString key = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key);
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, name, wert);
    }

public:
    TestDateiBenutzen() {
        // Before anything asks GIO or the MIME database.
        const QString daten = xdg.filePath(QStringLiteral("daten"));
        QDir().mkpath(daten + QStringLiteral("/applications"));
        // Links the system MIME database into the private data folder, so file types are still
        // detected while only this test's applications are visible.
        QFile::link(QStringLiteral("/usr/share/mime"), daten + QStringLiteral("/mime"));
        qputenv("XDG_DATA_DIRS", daten.toUtf8());
        qputenv("XDG_DATA_HOME", xdg.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config")).toUtf8());
        aufnahme = xdg.filePath(QStringLiteral("aufnahme"));
        // Inherited by the programs the tests start; the script and selbst.sh write to the path it
        // names.
        qputenv("AUFNAHME", aufnahme.toUtf8());
        skript = xdg.filePath(QStringLiteral("aufnahme.sh"));
    }

private slots:
    void initTestCase() {
        // Writes each argument followed by a NUL to $AUFNAHME.neu, then renames that file to
        // $AUFNAHME.
        schreiben(skript,
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$AUFNAHME.neu\"\n"
                  "mv \"$AUFNAHME.neu\" \"$AUFNAHME\"\n",
                  true);
        // %f passes the file as one argument, and the MimeType line ties the entry to text/plain.
        schreiben(xdg.filePath(QStringLiteral("daten/applications/aufnahme.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Aufnahme\nExec=" + skript.toUtf8() +
                      " %f\nMimeType=text/plain;\n");
        // Makes the entry the default for text/plain, which verbenOhneSpeicher and oeffnenMit rely
        // on.
        schreiben(xdg.filePath(QStringLiteral("config/mimeapps.list")),
                  "[Default Applications]\ntext/plain=aufnahme.desktop\n");
        // Viewer and editor both run the script, so every action leaves a recording.
        einstellen(QStringLiteral("Betrachter"), skript);
        einstellen(QStringLiteral("Editor"), skript);
    }

    // Viewer, editor and the type's application get the path as one argument, whatever it holds.
    void einArgument_data() {
        QTest::addColumn<int>("aktion");
        QTest::addColumn<QString>("name");
        // Blanks, quotes, a backslash, non-ASCII letters and shell syntax must each reach the
        // program unchanged and unexpanded.
        const QStringList namen{QStringLiteral("mit Blanks.txt"),
                                QStringLiteral("\"zitiert\" 'x'.txt"),
                                QStringLiteral("back\\slash.txt"), QStringLiteral("Grüße.txt"),
                                QStringLiteral("$(kein befehl);.txt")};
        for (const QString& name : namen) {
            QTest::newRow(qPrintable(QStringLiteral("ansehen ") + name))
                << int(DateiAktion::Ansehen) << name;
            QTest::newRow(qPrintable(QStringLiteral("öffnen ") + name))
                << int(DateiAktion::Oeffnen) << name;
        }
        QTest::newRow("bearbeiten") << int(DateiAktion::Bearbeiten) << "brief.txt";
    }
    void einArgument() {
        QFETCH(int, aktion);
        QFETCH(QString, name);
        // Each row creates its file in the scratch folder, which is also drive C:.
        const QString pfad = umgebung.dateiAnlegen(name, "Hallo\n");
        MeldungSkript meldungen;
        // As the panes name it: on drive C:, a "\\" inside the name as U+F05C.
        const QString windows = QStringLiteral("c:\\") + NameFuerWindows(name);
        // The name goes in through NameFuerWindows, as the panes name it, yet the program must
        // still receive the native path pfad.
        QVERIFY(DateiBenutzen({windows, false, {}, DateiAktion(aktion), {}, {}}));
        QCOMPARE(aufgenommen(), QStringList{pfad});
        QCOMPARE(meldungen.anzahl(), qsizetype(0));
    }

    // Without verbs in the store the desktop's applications offer themselves; "Öffnen mit..."
    // always comes last. (Before any test makes an application the default of unknown types.)
    void verbenOhneSpeicher() {
        const auto texte = [](const QList<VerbEintrag>& verben) {
            QStringList t;
            for (const VerbEintrag& v : verben)
                t.append(v.text + u'=' + v.verb);
            return t;
        };
        // v.txt is text/plain, so the recording application's Öffnen comes before "Öffnen mit...".
        QCOMPARE(texte(VerbenLesen(umgebung.dateiAnlegen(QStringLiteral("v.txt"), "x"), false)),
                 (QStringList{"Öffnen=open", "Öffnen mit...=openwith"}));
        // A byte of 1 under an unknown extension gives no type, so only "Öffnen mit..." remains.
        QCOMPARE(texte(VerbenLesen(umgebung.dateiAnlegen(QStringLiteral("v.zzzq"), "\x01"), false)),
                 QStringList{"Öffnen mit...=openwith"});
    }

    // A verb of the file type in the store runs its own command: "%1" becomes the path.
    void verbAusDemSpeicher_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QStringList>("erwartet");
        // "@" in the expectations stands for the file's path, and the first quoted "%1" is later
        // replaced by the script.
        QTest::newRow("open mit %1") << "\"%1\" --datei=%1 \"zwei worte\""
                                     << "open" << QStringList{"--datei=@", "zwei worte"};
        // With no %1 after the program, the path is expected as the last argument.
        QTest::newRow("ohne %1") << "\"%1\" -x"
                                 << "" << QStringList{"-x", "@"};
        QTest::newRow("print") << "\"%1\" drucken %1"
                               << "print" << QStringList{"drucken", "@"};
    }
    void verbAusDemSpeicher() {
        QFETCH(QString, befehl);
        QFETCH(QString, verb);
        QFETCH(QStringList, erwartet);
        // The name itself holds "%1", so the expectations show that the path is not expanded a
        // second time.
        const QString pfad = umgebung.dateiAnlegen(QStringLiteral("bild %1.xyz"), "x");
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, QStringLiteral(".xyz"));
        RegStringSchreiben(HKEY_CLASSES_ROOT, QStringLiteral(".xyz"), {},
                           QStringLiteral("xyzdatei"));
        // An empty verb writes the open command.
        const QString key = QStringLiteral("xyzdatei\\shell\\") +
                            (verb.isEmpty() ? QStringLiteral("open") : verb) +
                            QStringLiteral("\\command");
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, key);
        // The script's own path stands where the command names "%1" first.
        RegStringSchreiben(HKEY_CLASSES_ROOT, key, {},
                           befehl.replace(0, befehl.indexOf(u' '), u'"' + skript + u'"'));
        QVERIFY(DateiBenutzen({pfad, false, {}, DateiAktion::Oeffnen, verb, {}}));
        // Turns each @ into the path, so "--datei=@" becomes "--datei=" followed by the path.
        erwartet.replaceInStrings(QStringLiteral("@"), pfad);
        QCOMPARE(aufgenommen(), erwartet);
    }

    // A name that is not UTF-8: its type is found by its extension, and the type's verb gets the
    // name as its own bytes.
    void verbMitFremdemNamen() {
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, QStringLiteral(".xyz"));
        RegStringSchreiben(HKEY_CLASSES_ROOT, QStringLiteral(".xyz"), {},
                           QStringLiteral("xyzdatei"));
        const QString key = QStringLiteral("xyzdatei\\shell\\open\\command");
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, key);
        RegStringSchreiben(HKEY_CLASSES_ROOT, key, {}, u'"' + skript + QStringLiteral("\" %1"));
        // The name's bytes are not valid UTF-8, so the file is created with open() on the raw
        // bytes.
        const QByteArray bytes = NativBytes(umgebung.ordner()) + "/Gr\xfc\xdf"
                                                                 "e.xyz";
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // Every later call gets this QString form, and the recording, read back through NativText,
        // must equal it.
        const QString pfad = NativText(bytes);
        // The type comes from the .xyz extension registered above.
        QCOMPARE(DateiTypImSpeicher(pfad), QStringLiteral("xyzdatei"));
        QCOMPARE(VerbBefehlAusfuehren(pfad, QStringLiteral("open")), OeffnenErgebnis::Ok);
        QCOMPARE(aufgenommen(), QStringList{pfad});
        ::unlink(bytes.constData());
    }

    // A program runs itself; a file of no known type asks, and Ja leads to "Öffnen mit".
    void programmUndUnbekannterTyp() {
        // An executable file is run by itself; this one writes "lief" and a NUL straight to the
        // recording.
        const QString programm = umgebung.dateiAnlegen(
            QStringLiteral("selbst.sh"), "#!/bin/sh\nprintf 'lief\\0' > \"$AUFNAHME\"\n");
        QFile::setPermissions(programm, QFile::permissions(programm) | QFileDevice::ExeOwner);
        QVERIFY(DateiBenutzen({programm, false, {}, DateiAktion::Oeffnen, {}, {}}));
        QCOMPARE(aufgenommen(), QStringList{"lief"});

        // An unknown extension and content that names no type leave the file without an
        // application.
        const QString fremd = umgebung.dateiAnlegen(QStringLiteral("daten.qqqz"), "\x01\x02\x03");
        {
            // Nein answers the question: nothing is started and DateiBenutzen returns false.
            MeldungSkript nein{MeldungAntwort::Nein};
            QVERIFY(!DateiBenutzen({fremd, false, {}, DateiAktion::Oeffnen, {}, {}}));
            QCOMPARE(nein.anzahl(), qsizetype(1));
            QCOMPARE(nein.letzte().titel, QStringLiteral("Parvane - Kein bekannter Dateityp"));
            // The expected text shows the name with a capital first letter, as the message gives
            // it.
            QCOMPARE(nein.letzte().text,
                     QStringLiteral("Der Datei 'Daten.qqqz' ist keine Anwendung zugeordnet. "
                                    "Möchten Sie eine Zuordnung vornehmen?"));
            QVERIFY(nichtsGestartet());
        }
        MeldungSkript ja{MeldungAntwort::Ja};
        QString titel;
        // Ja opens a modal dialog whose event loop runs this timer. After 200 ms the timer notes
        // the active dialog's title and rejects the dialog, so DateiBenutzen still returns false;
        // with no dialog open, the title stays empty and the comparison fails.
        QTimer::singleShot(200, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                titel = w->windowTitle();
                static_cast<QDialog*>(w)->reject();
            }
        });
        QVERIFY(!DateiBenutzen({fremd, false, {}, DateiAktion::Oeffnen, {}, {}}));
        QCOMPARE(titel, QStringLiteral("Öffnen mit"));
    }

    // "Ändern..." in the properties makes another application the type's default without
    // opening the file.
    void anwendungAendern() {
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("liste.qqqy"), "\x03\x04");
        EigenschaftenDialog eigenschaften(datei);
        QCOMPARE(eigenschaften.wert(QStringLiteral("Öffnen mit")),
                 QStringLiteral("(keine Anwendung)"));
        // Fires inside the modal loop that the click on Aendern starts: it sets a command, runs it
        // through starten() and accepts the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<OeffnenMitDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setzeBefehl(u'"' + skript + QStringLiteral("\" --zugeordnet"));
            if (dialog->starten())
                dialog->accept();
        });
        eigenschaften.findChild<QPushButton*>(QStringLiteral("Aendern"))->click();
        QVERIFY(eigenschaften.wert(QStringLiteral("Öffnen mit")) !=
                QStringLiteral("(keine Anwendung)"));
        // The assignment must not have run the command on the file.
        QVERIFY(nichtsGestartet());
        MeldungSkript meldungen;
        QVERIFY(DateiBenutzen({datei, false, {}, DateiAktion::Oeffnen, {}, {}}));
        // Opening now uses the assigned command, which places the path after its own argument.
        QCOMPARE(aufgenommen(), (QStringList{"--zugeordnet", datei}));
        QCOMPARE(meldungen.anzahl(), qsizetype(0));
    }

    // "Öffnen mit" lists the type's application; a typed command with "immer" opens the file and
    // becomes the type's default.
    void oeffnenMit() {
        const QString text = umgebung.dateiAnlegen(QStringLiteral("notiz.txt"), "x");
        {
            OeffnenMitDialog dialog(text);
            QVERIFY(!dialog.anwendungen().isEmpty());
            // The entry from initTestCase comes first and is marked as the default through
            // mimeapps.list.
            QCOMPARE(dialog.anwendungen().first().id, QStringLiteral("aufnahme.desktop"));
            QVERIFY(dialog.anwendungen().first().standard);
            dialog.waehlen(0);
            QVERIFY(dialog.starten());
            QCOMPARE(aufgenommen(), QStringList{text});
        }
        const QString fremd = umgebung.dateiAnlegen(QStringLiteral("mehr.qqqz"), "\x01\x02");
        OeffnenMitDialog dialog(fremd);
        dialog.setzeBefehl(u'"' + skript + QStringLiteral("\" --aus-dem-dialog"));
        // "immer" stores the typed command as the type's default as well as running it.
        dialog.setzeImmer(true);
        QVERIFY(dialog.starten());
        QCOMPARE(aufgenommen(), (QStringList{"--aus-dem-dialog", fremd}));
        // From now on the type opens without asking.
        MeldungSkript meldungen;
        // No message is expected, because the type now has an application.
        QVERIFY(DateiBenutzen({fremd, false, {}, DateiAktion::Oeffnen, {}, {}}));
        QCOMPARE(aufgenommen(), (QStringList{"--aus-dem-dialog", fremd}));
        QCOMPARE(meldungen.anzahl(), qsizetype(0));
    }

    void fehlerWerdenGesagt() {
        MeldungSkript meldungen;
        // A path that does not exist gives the not-found message and false.
        QVERIFY(!DateiBenutzen({umgebung.ordner() + QStringLiteral("/weg.txt"),
                                false,
                                {},
                                DateiAktion::Oeffnen,
                                {},
                                {}}));
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Datei nicht gefunden"));
        QCOMPARE(meldungen.letzte().text,
                 QStringLiteral("Die Datei 'Weg.txt' konnte nicht gefunden werden."));

        // A viewer program that does not exist fails with a message naming it; the script is set
        // as viewer again afterwards.
        einstellen(QStringLiteral("Betrachter"), QStringLiteral("/gibt/es/nicht"));
        const QString pfad = umgebung.dateiAnlegen(QStringLiteral("a.txt"), "x");
        QVERIFY(!DateiBenutzen({pfad, false, {}, DateiAktion::Ansehen, {}, {}}));
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Ansehen"));
        QVERIFY(meldungen.letzte().text.contains(QStringLiteral("/gibt/es/nicht")));
        einstellen(QStringLiteral("Betrachter"), skript);
    }
};

QTEST_MAIN(TestDateiBenutzen)
#include "tst_datei_benutzen.moc"
