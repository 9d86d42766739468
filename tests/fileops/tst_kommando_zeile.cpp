// The command line through the real window: the words that change drive and folder (in any
// case), a file of the folder opened, and anything else run by a real sh in the pane's folder
// with the text exactly as typed; the prompt follows the active pane.
#include "befehle_welt.h"
#include "platform/datei_oeffnen.h"
#include "shell/kommando_regel.h"

#include <QLineEdit>
#include <QtTest>

// Each test gets a fresh BefehleWelt from init, and cleanup drops it, so typed commands and
// created files never carry over from one test to the next.
class TestKommandoZeile : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    // Types into the real command line as a user would: it focuses the line, replaces its whole
    // text and presses Return, so the text reaches the window exactly as given.
    void eingeben(const QString& text, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QLineEdit* feld = m_welt->form->kommandoZeile();
        feld->setFocus();
        feld->setText(text);
        QTest::keyClick(feld, Qt::Key_Return, mod);
    }

private slots:
    // Quelle holds Texte/Alt for nested cd, "mit Blank" for a name with a space, and Brief.txt for
    // opening a file.
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Texte/Alt"));
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/mit Blank"));
        m_welt->dateiAnlegen("Quelle/Brief.txt", "Hallo");
    }
    void cleanup() { m_welt.reset(); }

    // Each row has the typed text, the expected kind and the expected remaining text. A drive
    // comes back lower case without spaces or the backslash, while "d" alone and "cdrom" are not
    // drive or cd commands, and Sonstiges keeps the exact case.
    void erkennen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("rest");
        QTest::newRow("D:") << "D:" << int(KommandoArt::Laufwerk) << "d:";
        QTest::newRow("d:\\") << " d:\\ " << int(KommandoArt::Laufwerk) << "d:";
        QTest::newRow("d allein") << "d" << int(KommandoArt::Sonstiges) << "d";
        QTest::newRow("CD..") << "CD.." << int(KommandoArt::Hoch) << "";
        QTest::newRow("cd ..") << "cd .." << int(KommandoArt::Hoch) << "";
        QTest::newRow("cd\\") << "Cd\\" << int(KommandoArt::Wurzel) << "";
        QTest::newRow("cd Ordner") << "cd Mit Blank " << int(KommandoArt::Wechseln) << "Mit Blank";
        QTest::newRow("Fall bleibt") << "Setup /Q" << int(KommandoArt::Sonstiges) << "Setup /Q";
        QTest::newRow("cdrom") << "cdrom" << int(KommandoArt::Sonstiges) << "cdrom";
    }
    void erkennen() {
        QFETCH(QString, text);
        QFETCH(int, art);
        QFETCH(QString, rest);
        const Kommando k = KommandoErkennen(text);
        QCOMPARE(int(k.art), art);
        QCOMPARE(k.text, rest);
    }

    // Each line is typed in the left pane, one after the other.
    void ordnerWechseln_data() {
        QTest::addColumn<QStringList>("eingaben");
        QTest::addColumn<QString>("pfad");
        // The pane path takes the folder's case from disk, so "cd TEXTE" ends in
        // "c:\Quelle\Texte".
        QTest::newRow("cd relativ, anderer Fall") << QStringList{"cd TEXTE"} << "c:\\Quelle\\Texte";
        QTest::newRow("cd mit Blank") << QStringList{"cd mit Blank"} << "c:\\Quelle\\mit Blank";
        QTest::newRow("cd und zurück")
            << QStringList{"cd texte\\alt", "cd ..", "cd.."} << "c:\\Quelle";
        QTest::newRow("cd \\") << QStringList{"cd texte", "cd \\"} << "c:\\";
        QTest::newRow("cd absolut") << QStringList{"cd c:\\Quelle\\Texte"} << "c:\\Quelle\\Texte";
        // The '@' is replaced by the world's native folder before typing, which makes this an
        // absolute native path.
        QTest::newRow("cd nativ") << QStringList{"cd @/Quelle/Texte"} << "c:\\Quelle\\Texte";
        QTest::newRow("Laufwerk") << QStringList{"cd texte", "c:"} << "c:\\";
        // A bare folder name with no cd enters that folder.
        QTest::newRow("Ordnername") << QStringList{"Texte"} << "c:\\Quelle\\Texte";
    }
    void ordnerWechseln() {
        QFETCH(QStringList, eingaben);
        QFETCH(QString, pfad);
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        // e is taken by value because replace changes the string it works on.
        for (QString e : eingaben)
            eingeben(e.replace(u'@', m_welt->ordner()));
        QCOMPARE(form.pane(1).path, pfad);
        // The prompt must start with the first three characters of pane 1's title, e.g. "c:\",
        // which shows it follows the active pane.
        QVERIFY(form.kommandoPfad()->text().startsWith(form.fensterTitel(1)->text().left(3)));
        QVERIFY(form.kommandoZeile()->text().isEmpty());
        // A successful change clears the line and raises no message.
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(0));
    }

    void fehlenderOrdner() {
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        eingeben(QStringLiteral("cd gibtsnicht"));
        QVERIFY(m_welt->meldungen.anzahl() > 0);
        // A failed cd leaves the pane in its start folder; left(9) is exactly "c:\Quelle".
        QCOMPARE(form.pane(1).path.left(9), QStringLiteral("c:\\Quelle"));
    }

    // A file of the folder opens with its application.
    void dateiOeffnen() {
        m_welt->start();
        m_welt->markieren(1, {});
        // While skript exists it records the paths that are opened, so the lower-case "brief.txt"
        // must resolve to the real Brief.txt.
        DateiOeffnenSkript skript;
        eingeben(QStringLiteral("brief.txt"));
        QCOMPARE(skript.geoeffnet, QStringList{m_welt->p("Quelle/Brief.txt")});
    }

    // Anything else runs through sh in the pane's folder, exactly as typed.
    void befehlAusfuehren() {
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        eingeben(QStringLiteral("cd Texte"));
        // printf writes $PWD, then "Setup" and "/Q" on their own lines, which proves that sh runs
        // in the pane's native folder and receives the arguments unchanged.
        eingeben(QStringLiteral("printf '%s\\n' \"$PWD\" Setup /Q > Ausgabe.txt"));
        const QString ausgabe = m_welt->p("Quelle/Texte/Ausgabe.txt");
        // The command runs without blocking, so the test polls for up to 5 s until output appears,
        // then waits 50 ms so the write can finish.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(ausgabe).size() > 0; }, 5000));
        QTest::qWait(50);
        QFile f(ausgabe);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 m_welt->p("Quelle/Texte") + QStringLiteral("\nSetup\n/Q\n"));
        // Running a command does not move the pane.
        QCOMPARE(form.pane(1).path, QStringLiteral("c:\\Quelle\\Texte"));
        // A program that does not exist is told.
        eingeben(QStringLiteral("gibtsnichtprogramm --x"));
        // The message names only the first word of the command line.
        QCOMPARE(m_welt->meldungen.letzte().text,
                 QStringLiteral("Der Befehl 'gibtsnichtprogramm' wurde nicht gefunden."));
    }

    // Ctrl+C puts the keyboard into the command line.
    void strgC() {
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        // The current item is moved first, so Ctrl+C is pressed in the view with an item selected;
        // QTRY waits for the focus to move to the command line.
        m_welt->taste(Qt::Key_Down);
        QTest::keyClick(form.fenster(1)->ansicht(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.kommandoZeile()));
    }
};

QTEST_MAIN(TestKommandoZeile)
#include "tst_kommando_zeile.moc"
