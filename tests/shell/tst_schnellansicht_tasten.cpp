// The quick view by keyboard and screen reader, as a new user tries it: pane 2 shows what the
// cursor of pane 1 is on; Tab takes the keyboard into a ".reg" or INI tree or an archive's list
// and back, Right and Left open and close the nodes one by one, and a screen reader finds the
// tree's nodes by name with actions that open and close them.
#include "shell/haupt_form_welt.h"

#include "archives/archiv_fixtures.h"
#include "panes/fenster_liste.h"
#include "support/vorgelesen.h"
#include "views/schnell_ansicht.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Puts pane 1's cursor on `name` and lets the selection update run.
void Waehlen(HauptForm& form, const QString& name) {
    const PaneState& p = form.pane(1);
    int i = -1;
    for (int k = 0; k < p.itemNames.size(); ++k)
        if (p.itemNames.at(k).section(u'\\', -1) == name)
            i = k;
    QVERIFY2(i >= 0, qPrintable(name));
    form.fenster(1)->fokusSetzen();
    form.fenster(1)->setzeAktuellenEintrag(i);
    form.FensterKeyUp(1, Qt::Key_Down);
    QTRY_VERIFY(form.informationFertig());
}

// A key into whatever has the keyboard.
void Tippen(Qt::Key taste) {
    QWidget* ziel = QApplication::focusWidget();
    QVERIFY(ziel);
    QTest::keyClick(ziel, taste);
}

QStringList Pfad(const QTreeWidgetItem* item) {
    QStringList pfad;
    for (; item; item = item->parent())
        pfad.prepend(item->text(0));
    return pfad;
}

} // namespace

class TestSchnellansichtTasten : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    std::unique_ptr<HauptForm> m_form;

    void starten() {
        m_form = HauptFormWelt::starten();
        m_form->MenueFensterKlick(7);
        QVERIFY(m_form->schnellAnsicht(2));
    }
    QWidget* liste1() const { return m_form->fenster(1)->ansicht(); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->dateiAnlegen("einstellungen.reg",
                             "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Test]\r\n"
                             "\"Name\"=\"Wert\"\r\n");
        m_welt->dateiAnlegen("programm.ini", "[Fenster]\nBreite=640\nHoehe=480\n[Farben]\nRot=1\n");
    }
    void cleanup() {
        m_form.reset();
        m_welt.reset();
    }

    // The keys a user presses in the tree, and the node the cursor is on after each (its path),
    // or "zu" for the node the cursor is on being closed.
    void baumPerTastatur_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QList<int>>("tasten");
        QTest::addColumn<QStringList>("stationen");
        const int rechts = Qt::Key_Right, links = Qt::Key_Left, runter = Qt::Key_Down;
        QTest::newRow("reg") << "einstellungen.reg" << QList<int>{rechts, rechts, rechts, runter,
                                                                  rechts, rechts, links,  links}
                             << QStringList{"HKEY_CURRENT_USER auf",
                                            "HKEY_CURRENT_USER/Software zu",
                                            "HKEY_CURRENT_USER/Software auf",
                                            "HKEY_CURRENT_USER/Software/Test zu",
                                            "HKEY_CURRENT_USER/Software/Test auf",
                                            "HKEY_CURRENT_USER/Software/Test/Name",
                                            "HKEY_CURRENT_USER/Software/Test auf",
                                            "HKEY_CURRENT_USER/Software/Test zu"};
        QTest::newRow("ini") << "programm.ini" << QList<int>{rechts, rechts, runter, links, links}
                             << QStringList{"Fenster auf", "Fenster/Breite=640",
                                            "Fenster/Hoehe=480", "Fenster auf", "Fenster zu"};
    }
    void baumPerTastatur() {
        QFETCH(QString, datei);
        QFETCH(QList<int>, tasten);
        QFETCH(QStringList, stationen);
        starten();
        Waehlen(*m_form, datei);
        auto* baum = m_form->schnellAnsicht(2)->baumSeite();
        QVERIFY(baum->isVisible());
        QVERIFY(liste1()->hasFocus());
        Tippen(Qt::Key_Tab);
        QTRY_VERIFY(baum->hasFocus());
        // Pane 1 stays the one the commands act on.
        QCOMPARE(m_form->aktivesFenster(), 1);
        for (int i = 0; i < tasten.size(); ++i) {
            Tippen(Qt::Key(tasten.at(i)));
            const QTreeWidgetItem* aktuell = baum->currentItem();
            QVERIFY(aktuell);
            QString station = Pfad(aktuell).join(u'/');
            if (aktuell->childCount() > 0)
                station += aktuell->isExpanded() ? QStringLiteral(" auf") : QStringLiteral(" zu");
            QCOMPARE(station, stationen.at(i));
        }
        Tippen(Qt::Key_Tab);
        QTRY_VERIFY(liste1()->hasFocus());
        QCOMPARE(m_form->aktivesFenster(), 1);
    }

    // What a screen reader finds: the tree by its name, each shown node by its text with an
    // action to open it, which opens it and is then one to close it.
    void baumFuerVorleser() {
        starten();
        Waehlen(*m_form, QStringLiteral("einstellungen.reg"));
        auto* baum = m_form->schnellAnsicht(2)->baumSeite();
        QCOMPARE(Vorgelesen(baum), QStringLiteral("Schnellansicht"));
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(baum);
        QVERIFY(zugang);
        QCOMPARE(zugang->role(), QAccessible::Tree);
        const auto knoten = [&](const QString& text) -> QAccessibleInterface* {
            for (int i = 0; i < zugang->childCount(); ++i) {
                QAccessibleInterface* k = zugang->child(i);
                if (k && k->role() == QAccessible::TreeItem && k->text(QAccessible::Name) == text)
                    return k;
            }
            return nullptr;
        };
        QAccessibleInterface* hive = knoten(QStringLiteral("HKEY_CURRENT_USER"));
        QVERIFY(hive);
        QVERIFY(!knoten(QStringLiteral("Software")));
        QVERIFY(hive->state().expandable && !hive->state().expanded);
        QAccessibleActionInterface* aktionen = hive->actionInterface();
        QVERIFY(aktionen);
        QVERIFY(aktionen->actionNames().contains(QStringLiteral("expand")));
        QCOMPARE(aktionen->localizedActionName(QStringLiteral("expand")),
                 QStringLiteral("Aufklappen"));
        aktionen->doAction(QStringLiteral("expand"));
        QVERIFY(baum->topLevelItem(0)->isExpanded());
        QVERIFY(hive->state().expanded);
        QVERIFY(aktionen->actionNames().contains(QStringLiteral("collapse")));
        QAccessibleInterface* software = knoten(QStringLiteral("Software"));
        QVERIFY(software);
        QCOMPARE(zugang->indexOfChild(software), zugang->indexOfChild(hive) + 1);
        aktionen->doAction(QStringLiteral("collapse"));
        QVERIFY(!baum->topLevelItem(0)->isExpanded());
        QVERIFY(!knoten(QStringLiteral("Software")));
        // The focused node is the one the cursor is on.
        baum->setFocus();
        QTRY_VERIFY(baum->hasFocus());
        QCOMPARE(zugang->focusChild()->text(QAccessible::Name),
                 QStringLiteral("HKEY_CURRENT_USER"));
    }

    // An archive's member list in the quick view: Tab reaches it, the arrows move in it, Tab
    // goes back; pane 1 stays the active one.
    void archivListePerTastatur() {
        QVERIFY(ZipAnlegen(m_welt->ordner() + "/pack.zip",
                           {{"a.txt", "aaa"}, {"b.txt", "bbb"}, {"c.txt", "ccc"}}));
        starten();
        Waehlen(*m_form, QStringLiteral("pack.zip"));
        FensterListe* liste2 = m_form->fenster(2);
        QVERIFY(liste2->isVisible());
        QCOMPARE(liste2->anzahl(), 3);
        Tippen(Qt::Key_Tab);
        QTRY_VERIFY(liste2->ansicht()->hasFocus());
        const int vorher = liste2->aktuellerEintrag();
        Tippen(Qt::Key_Down);
        QCOMPARE(liste2->aktuellerEintrag(), std::max(vorher, 0) + (vorher < 0 ? 0 : 1));
        QCOMPARE(m_form->aktivesFenster(), 1);
        Tippen(Qt::Key_Tab);
        QTRY_VERIFY(liste1()->hasFocus());
        QCOMPARE(m_form->aktivesFenster(), 1);
    }
};

QTEST_MAIN(TestSchnellansichtTasten)
#include "tst_schnellansicht_tasten.moc"
