// The commands of the Befehle, Ordner and Hilfe menus through the real window: comparing the
// panes by real names, the folder sizes filled in the background, the jump to a chosen folder,
// outside programs through the start seam, and the help window that lists every menu item.
#include "befehle_welt.h"
#include "common/textformate.h"
#include "fileops/hilfe_fenster.h"
#include "fileops/menue_befehle.h"
#include "oberflaeche/ordner_waehlen.h"
#include "platform/laufwerke.h"
#include "shell/einstellungs_schluessel.h"

#include <QMenuBar>
#include <QtTest>

#include <sys/stat.h>

class TestMenueBefehle : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    // Returns the marked entries of pane n as bare names: the text after the last backslash of
    // each item path, sorted so that the marking order does not matter.
    QStringList markiert(int n) {
        QStringList namen;
        const QStringList& items = m_welt->form->pane(n).itemNames;
        for (int i : m_welt->form->fenster(n)->markierteEintraege())
            namen.append(items.at(i).mid(items.at(i).lastIndexOf(u'\\') + 1));
        namen.sort();
        return namen;
    }

private slots:
    void init() { m_welt = std::make_unique<BefehleWelt>(); }
    void cleanup() {
        // The start hook and the folder picker answer are cleared before the world goes, so no
        // lambda that captures a finished test's locals is called later.
        ProgrammStartHakenSetzen({});
        OrdnerWaehlenAntwortSetzen({});
        m_welt.reset();
    }

    // Entries: a trailing "/" is a folder; "=" gives a file other bytes than its twin.
    void fensterVergleichen_data() {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("rechts");
        QTest::addColumn<int>("ordnerMarkieren");
        QTest::addColumn<QStringList>("markiertLinks");
        QTest::addColumn<QStringList>("markiertRechts");
        QTest::newRow("einseitig") << QStringList{"a.txt", "b.txt"} << QStringList{"b.txt", "c.txt"}
                                   << 0 << QStringList{"a.txt"} << QStringList{"c.txt"};
        // A file and a folder of the same name are both marked when OrdnerMarkieren is 1.
        QTest::newRow("Datei gegen Ordner")
            << QStringList{"x"} << QStringList{"x/"} << 1 << QStringList{"x"} << QStringList{"x"};
        QTest::newRow("Ordner nur mit OrdnerMarkieren")
            << QStringList{"o/", "a.txt"} << QStringList{"a.txt"} << 0 << QStringList{}
            << QStringList{};
        QTest::newRow("Ordner mit OrdnerMarkieren")
            << QStringList{"o/", "a.txt"} << QStringList{"a.txt"} << 1 << QStringList{"o"}
            << QStringList{};
        // Names differing only in case count as different, so each side marks its own.
        QTest::newRow("zwei Schreibweisen")
            << QStringList{"Brief.txt"} << QStringList{"brief.txt"} << 0 << QStringList{"Brief.txt"}
            << QStringList{"brief.txt"};
        // The right-hand file holds "anders" (6 bytes) against "x" (1 byte), and still neither
        // side is marked.
        QTest::newRow("gleich, andere Größe")
            << QStringList{"a.txt"} << QStringList{"a.txt="} << 0 << QStringList{} << QStringList{};
    }
    void fensterVergleichen() {
        QFETCH(QStringList, links);
        QFETCH(QStringList, rechts);
        QFETCH(int, ordnerMarkieren);
        QFETCH(QStringList, markiertLinks);
        QFETCH(QStringList, markiertRechts);
        const auto anlegen = [this](const QString& ordner, const QStringList& eintraege) {
            for (QString e : eintraege) {
                if (e.endsWith(u'/'))
                    m_welt->ordnerAnlegen(ordner + u'/' + e);
                else if (e.endsWith(u'='))
                    m_welt->dateiAnlegen(ordner + u'/' + e.chopped(1), "anders");
                else
                    m_welt->dateiAnlegen(ordner + u'/' + e, "x");
            }
        };
        anlegen(QStringLiteral("Quelle"), links);
        anlegen(QStringLiteral("Ziel"), rechts);
        // Written before start, so the window reads it when it opens.
        HauptFormWelt::allgemein("OrdnerMarkieren", ordnerMarkieren);
        m_welt->start();
        // Both panes start with nothing marked.
        m_welt->markieren(2, {});
        m_welt->markieren(1, {});
        m_welt->form->menueEintrag(QStringLiteral("Befehle"), 6)->trigger();
        QCOMPARE(markiert(1), markiertLinks);
        QCOMPARE(markiert(2), markiertRechts);
        // The "identical" message is expected exactly once, and only when neither side marks
        // anything.
        const bool gleich = markiertLinks.isEmpty() && markiertRechts.isEmpty();
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(gleich ? 1 : 0));
        if (gleich)
            QCOMPARE(m_welt->meldungen.letzte().text,
                     QStringLiteral("Die beiden Fenster sind identisch."));
    }

    // Every folder's size, hidden files and a file beyond 4 GiB included; the setting stays.
    void ordnerGroessen() {
        // Hidden and visible files total 100 + 23 = 123 bytes for klein.
        m_welt->dateiAnlegen("Quelle/klein/.versteckt", QByteArray(100, 'x'));
        m_welt->dateiAnlegen("Quelle/klein/sichtbar", QByteArray(23, 'x'));
        m_welt->dateiAnlegen("Quelle/gross/duenn.bin");
        QFile duenn(m_welt->p("Quelle/gross/duenn.bin"));
        // The file is extended to 5 << 30 = 5368709120 bytes without writing data. This is a total
        // that does not fit in 32 bits.
        QVERIFY(duenn.resize(qint64(5) << 30));
        // Stored as 0 before the start; after the command it must still read 0.
        HauptFormWelt::fenster("OrdnerGrösse", 0);
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        form.menueEintrag(QStringLiteral("Ordner"), 3)->trigger();
        // Returns the size of the entry whose path ends in the backslash and name, or -1 if no
        // such entry is listed.
        const auto groesse = [&](const QString& name) {
            const QStringList& items = form.pane(1).itemNames;
            for (int i = 0; i < items.size(); ++i)
                if (items.at(i).endsWith(u'\\' + name))
                    return form.pane(1).itemSizes.value(i);
            return qint64(-1);
        };
        // The sizes are filled in the background, so each one is polled for up to 5000 ms.
        QVERIFY(QTest::qWaitFor([&] { return groesse("klein") == 123; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return groesse("gross") == (qint64(5) << 30); }, 5000));
        QCOMPARE(FensterWertLesen(QStringLiteral("OrdnerGrösse")), 0);
    }

    void geheZu_data() {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("pfad");
        QTest::newRow("gewählt") << "c:\\Ziel\\Unter"
                                 << "c:\\Ziel\\Unter";
        QTest::newRow("abgebrochen") << ""
                                     << "c:\\Quelle";
    }
    void geheZu() {
        QFETCH(QString, antwort);
        QFETCH(QString, pfad);
        m_welt->ordnerAnlegen(QStringLiteral("Ziel/Unter"));
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        QString prompt;
        // The folder picker hook records its prompt and returns the row's answer. An empty answer
        // acts as cancel, and the pane stays at c:\Quelle.
        OrdnerWaehlenAntwortSetzen([&](const QString& p, const QString&) {
            prompt = p;
            return antwort;
        });
        form.menueEintrag(QStringLiteral("Ordner"), 9)->trigger();
        QCOMPARE(prompt,
                 QStringLiteral("Wählen Sie den Ordner aus, zu dem gesprungen werden soll."));
        QCOMPARE(form.pane(1).path, pfad);
    }

    // Outside programs start in the active pane's folder; a missing one is told.
    void programme_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Terminal") << 4 << "x-terminal-emulator"
                                  << "Es wurde kein Terminalprogramm gefunden.";
        QTest::newRow("Systeminformation")
            << 3 << "hardinfo"
            << "Die Anwendung 'hardinfo' konnte nicht gefunden werden.";
    }
    void programme() {
        QFETCH(int, item);
        QFETCH(QString, programm);
        QFETCH(QString, meldung);
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        // Each program is run twice, once with the hook reporting success and once with it
        // reporting failure.
        for (const bool geht : {true, false}) {
            QStringList gestartet;
            // The hook starts nothing; it records the program and working folder as
            // "program@folder" and returns geht.
            ProgrammStartHakenSetzen([&](const QString& p, const QStringList&, const QString& o) {
                gestartet.append(p + u'@' + o);
                return geht;
            });
            m_welt->meldungen.vergessen();
            form.menueEintrag(QStringLiteral("Befehle"), item)->trigger();
            QCOMPARE(gestartet.constLast(), programm + u'@' + m_welt->p("Quelle"));
            // Only a failed start produces a message, exactly one.
            QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(geht ? 0 : 1));
            if (!geht)
                QCOMPARE(m_welt->meldungen.letzte().text, meldung);
        }
    }

    // The disk tool gets the pane's block device; the system's own drive is never formatted, a
    // drive without a block device is told.
    void datentraeger_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("kopieren") << 0;
        QTest::newRow("formatieren") << 1;
        QTest::newRow("prüfen") << 3;
    }
    void datentraeger() {
        QFETCH(int, item);
        // What the scratch drive C: lies on depends on the machine: a block device (then on
        // the system's own file system, or not) or none (tmpfs, overlay).
        const QString geraet = LaufwerkSuchen(u'C').wert.geraet;
        struct stat c, system;
        // The test folder lies on the system's drive when both stat calls succeed and report the
        // same st_dev as "/".
        const bool systemGeraet = stat(QFile::encodeName(m_welt->ordner()).constData(), &c) == 0 &&
                                  stat("/", &system) == 0 && c.st_dev == system.st_dev;
        QString gestartet, meldung;
        // The expected outcome follows the same cases in order: no /dev/ device gives a message;
        // formatting the system's drive gives a message; otherwise gnome-disks is started with the
        // device, plus --format-device for item 1.
        if (!geraet.startsWith(QLatin1String("/dev/")))
            meldung = QStringLiteral("Laufwerk C: ist kein Datenträger mit einem Blockgerät.");
        else if (item == 1 && systemGeraet)
            meldung = QStringLiteral("Das Laufwerk, auf dem das System liegt, kann nicht "
                                     "formatiert werden.");
        else
            gestartet = QStringLiteral("gnome-disks --block-device ") + geraet +
                        (item == 1 ? QStringLiteral(" --format-device") : QString());
        QStringList starts;
        // The hook records the program and its arguments, joined by blanks, and reports success.
        ProgrammStartHakenSetzen([&](const QString& p, const QStringList& a, const QString&) {
            starts.append(p + u' ' + a.join(u' '));
            return true;
        });
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        // Connecting a network drive needs no block device.
        QVERIFY(form.menueEintrag(QStringLiteral("Datentraeger"), 5)->isEnabled());
        QAction* a = form.menueEintrag(QStringLiteral("Datentraeger"), item);
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(starts.join(u'|'), gestartet);
        // When the tool starts, no message is expected, and the empty meldung matches the empty
        // text.
        QCOMPARE(m_welt->meldungen.anzahl() ? m_welt->meldungen.letzte().text : QString(), meldung);
    }

    // The help names every visible menu item and its key.
    void hilfe() {
        HauptForm& form = m_welt->start();
        const QString text = HilfeText(form);
        int geprueft = 0;
        const std::function<void(const QMenu&)> pruefen = [&](const QMenu& menue) {
            for (const QAction* a : menue.actions()) {
                // The caption before the tab, with the shortcut text cut off and the mnemonic "&"
                // markers removed.
                QString name = a->text().section(u'\t', 0, 0).remove(u'&');
                if (a->isSeparator() || !a->isVisible() || name.isEmpty())
                    continue;
                // The help text is HTML, so each name is searched for in escaped form.
                QVERIFY2(text.contains(name.toHtmlEscaped()), qPrintable(name));
                ++geprueft;
                // Submenus are walked recursively; their items count too.
                if (a->menu())
                    pruefen(*a->menu());
            }
        };
        for (const QAction* a : form.menuBar()->actions())
            if (a->menu())
                pruefen(*a->menu());
        // More than 50 items must have been checked, so a walk that found almost nothing cannot
        // pass.
        QVERIFY(geprueft > 50);
        // The key name depends on the locale, so either spelling of the Ctrl+F5 shortcut is
        // accepted.
        QVERIFY(text.contains(QLatin1String("Strg+F5")) || text.contains(QLatin1String("Ctrl+F5")));
        form.menueEintrag(QStringLiteral("Hilfe"), 0)->trigger();
        QCOMPARE(form.findChild<QDialog*>(QStringLiteral("Hilfethemen"))->windowTitle(),
                 QStringLiteral("Parvane - Hilfethemen"));
    }
};

QTEST_MAIN(TestMenueBefehle)
#include "tst_menue_befehle.moc"
