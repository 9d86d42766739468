// The file commands without a mouse: every window a command opens has the keyboard while it is
// up, and once the command is over, done or ended by an error message, the keyboard is back on
// the active pane's list, so the next key moves its selection. And what a screen reader hears of
// the command dialogs: their data labels read as the data, with their role as description.

#include "befehle_welt.h"

#include "archives/archiv_fixtures.h"
#include "fileops/entpacken_dialog.h"
#include "support/vorgelesen.h"

#include <QApplication>
#include <QtTest>

class TestTastaturUndVorlesen : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/a.txt", "a");
        m_welt->dateiAnlegen("Quelle/b.txt", "bb");
        QVERIFY(ZipAnlegen(m_welt->p("Quelle/gut.zip"), {{"brief.txt", "Ein Brief"}}));
        QVERIFY(ZipAnlegen(m_welt->p("Quelle/kaputt.zip"), {{"brief.txt", "Ein Brief"}}));
        // Same length, other bytes: the stored CRC no longer fits.
        QVERIFY(DateiFlicken(m_welt->p("Quelle/kaputt.zip"), "Ein Brief", "Ein Briex"));
        m_welt->dateiAnlegen("Ziel/vorhanden.txt", "alt");
    }
    void cleanup() { m_welt.reset(); }

    // The copy dialog reads the items it is about to copy as the text it shows.
    void kopierenDialogLiestDieAuswahl() {
        m_welt->start();
        m_welt->markieren(1, {"a.txt"});
        QString name, beschreibung, gezeigt;
        ModalSkript skript([&](QDialog& d) {
            auto* auswahl = d.findChild<QLabel*>(QStringLiteral("Text1"));
            QVERIFY(auswahl);
            gezeigt = auswahl->text();
            name = Vorgelesen(auswahl);
            beschreibung = Vorgelesen(auswahl, QAccessible::Description);
            d.reject();
        });
        m_welt->taste(Qt::Key_F5);
        QCOMPARE(skript.titel(), QStringList{"Kopieren"});
        QCOMPARE(gezeigt, QStringLiteral("a.txt"));
        QCOMPARE(name, gezeigt);
        QCOMPARE(beschreibung, QStringLiteral("Kopieren von"));
    }

    // Each command, once done and once ended by an error message: the windows it opened had the
    // keyboard, and afterwards the active pane's list has it.
    void fokusNachBefehl_data() {
        QTest::addColumn<QString>("befehl"); // F5, F6, F8, Alt+F6 or "Archiv testen"
        QTest::addColumn<QStringList>("markiert");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QStringList>("fenster"); // the windows shown
        QTest::addColumn<QString>("meldung");     // the title of the message shown, if any
        const QString ordnerFehler = QStringLiteral("Fehler - Kann Ordner nicht erstellen");
        const QStringList zwei = {"a.txt", "b.txt"};
        QTest::newRow("kopieren") << "F5" << QStringList{"a.txt"} << "c:\\Ziel"
                                  << QStringList{"Kopieren"} << "";
        QTest::newRow("kopieren, Ziel unter einer Datei")
            << "F5" << zwei << "c:\\Ziel\\vorhanden.txt\\Neu" << QStringList{"Kopieren"}
            << ordnerFehler;
        QTest::newRow("verschieben") << "F6" << QStringList{"a.txt"} << "c:\\Ziel"
                                     << QStringList{"Umbenennen oder Verschieben"} << "";
        QTest::newRow("verschieben, zwei auf eine Datei")
            << "F6" << zwei << "c:\\Ziel\\vorhanden.txt"
            << QStringList{"Umbenennen oder Verschieben"} << "Parvane - Umbenennen/Verschieben";
        QTest::newRow("löschen") << "F8" << QStringList{"a.txt"} << "" << QStringList{"Löschen"}
                                 << "";
        QTest::newRow("löschen, Hauptschlüssel der Registry")
            << "F8" << QStringList{} << "" << QStringList{} << "Parvane - Löschen";
        QTest::newRow("entpacken") << "Alt+F6" << QStringList{"gut.zip"} << "c:\\Ziel"
                                   << QStringList{"Dekomprimieren", "Fortschrittanzeige"} << "";
        QTest::newRow("entpacken auf eine Datei")
            << "Alt+F6" << QStringList{"gut.zip"} << "c:\\Ziel\\vorhanden.txt"
            << QStringList{"Dekomprimieren"} << "Parvane - Dekomprimieren";
        QTest::newRow("testen") << "Archiv testen" << QStringList{"gut.zip"} << ""
                                << QStringList{"Fortschritt"} << "Parvane - Archiv testen";
        QTest::newRow("testen, Archiv beschädigt")
            << "Archiv testen" << QStringList{"kaputt.zip"} << "" << QStringList{"Fortschritt"}
            << "Fehler - Archiv ist beschädigt";
    }
    void fokusNachBefehl() {
        QFETCH(QString, befehl);
        QFETCH(QStringList, markiert);
        QFETCH(QString, ziel);
        QFETCH(QStringList, fenster);
        QFETCH(QString, meldung);
        HauptFormWelt::allgemein("LöschenRückgängig", 0);
        HauptForm& form = m_welt->start();
        ArchivBefehleAnbinden(form);
        if (markiert.isEmpty()) {
            // The registry's root list: nothing there can be deleted.
            form.pane(1).mode = ModusRegistry;
            form.pane(1).registryHive = quint32(-1);
            form.pane(1).itemNames = {":HKEY_LOCAL_MACHINE", ":HKEY_USERS"};
            form.fenster(1)->eintraegeSetzen(
                {{"HKEY_LOCAL_MACHINE", ":", {}, {}}, {"HKEY_USERS", ":", {}, {}}});
            form.fenster(1)->fokusSetzen();
            form.fenster(1)->setzeAktuellenEintrag(0);
        } else {
            m_welt->markieren(1, markiert);
        }

        // Which windows got the keyboard while they were up.
        QStringList mitFokus;
        QObject beobachter;
        connect(qApp, &QApplication::focusChanged, &beobachter, [&](QWidget*, QWidget* neu) {
            if (neu && neu->window() != &form)
                mitFokus.append(neu->window()->windowTitle());
        });
        MeldungSkript meldungen;
        Antworten a;
        a.ziel = ziel;
        ModalSkript skript([&](QDialog& d) {
            if (auto* entpacken = qobject_cast<EntPacken*>(&d)) {
                entpacken->entpackenNach()->setEditText(ziel);
                entpacken->dekomprimieren();
            } else {
                Beantworten(a)(d);
            }
        });
        if (befehl == u"Archiv testen") {
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.menueEintrag(QStringLiteral("Archiv"), 3)->trigger();
        } else {
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            const QKeySequence taste(befehl);
            QTest::keyClick(form.fenster(1)->ansicht(), Qt::Key(taste[0].key()),
                            taste[0].keyboardModifiers());
        }

        QCOMPARE(skript.titel(), fenster);
        for (const QString& titel : fenster)
            QVERIFY2(mitFokus.contains(titel), qPrintable(titel));
        QCOMPARE(meldungen.anzahl(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty())
            QCOMPARE(meldungen.letzte().titel, meldung);

        // The keyboard is back on the list of the active pane, and a key moves its selection.
        QCOMPARE(form.aktivesFenster(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), form.fenster(1)->ansicht());
        const int vorher = form.fenster(1)->aktuellerEintrag();
        const bool letzter = vorher + 1 == form.fenster(1)->anzahl();
        QTest::keyClick(QApplication::focusWidget(), letzter ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(form.fenster(1)->aktuellerEintrag(), letzter ? vorher - 1 : vorher + 1);
    }
};

QTEST_MAIN(TestTastaturUndVorlesen)
#include "tst_tastatur_und_vorlesen.moc"
