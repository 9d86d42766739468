// Pane modes of the real main window: switching through the "Fenster" menu and the pane tool
// bar, list styles through the "Ansicht" menu, the deferred command, refresh, the status line
// and the layout.
#include "shell/haupt_form_welt.h"
#include "views/baum_ansicht.h"

#include "panes/fenster_liste.h"
#include "shell/fenster_bar.h"
#include "shell/fenster_timer.h"
#include "views/informations_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Runs a step list: "F<i>" Fenster menu item i, "B<i>" FensterBar button i (clicked),
// "A<i>" Ansicht item i, "P<n>" pane n gets the focus.
void Ausfuehren(HauptForm& form, const QString& schritte) {
    // Steps are separated by spaces and empty parts are dropped, so an empty string runs nothing
    // and leaves the form as it started. Each step is one letter followed by a number.
    for (const QString& s : schritte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Everything after the letter is the number, so "F12" gives 12 and "P2" gives 2. A step
        // with no digits gives 0 through QString::toInt.
        const int zahl = s.mid(1).toInt();
        switch (s.at(0).toLatin1()) {
        case 'F':
            form.menueFenster(zahl)->trigger();
            break;
        case 'B':
            form.fensterBar()->schalter(zahl)->trigger();
            break;
        case 'A':
            form.menueAnsicht(zahl)->trigger();
            break;
        case 'P':
            // A tree pane takes the focus on its tree; any other mode takes it on its list. The
            // form's focus handler is then called directly, so the step does not wait for a focus
            // event to make pane zahl the active one.
            if (form.pane(zahl).mode == ModusBaum)
                form.baum(zahl)->setFocus();
            else
                form.fenster(zahl)->fokusSetzen();
            form.FensterFokusErhalten(zahl);
            break;
        default:
            // QFAIL returns only from this helper: the failure is recorded and the remaining steps
            // are not run.
            QFAIL(qPrintable(QStringLiteral("unbekannter Schritt ") + s));
        }
    }
}

// Lists the numbers of the pressed FensterBar buttons in ascending order, joined by spaces. For
// example, it gives "3 6" when only buttons 3 and 6 are down, and an empty string when none are
// pressed.
QString Gedrueckt(const FensterBar& bar) {
    QStringList knoepfe;
    for (int i = 1; i <= FensterBar::Anzahl; ++i)
        if (bar.gedrueckt(i))
            knoepfe << QString::number(i);
    return knoepfe.join(QLatin1Char(' '));
}

// The widgets of a pane that are shown, by their role.
QStringList Sichtbar(const HauptForm& form, int n) {
    // The order here fixes the order of the returned names, which the expected lists in
    // modusAnsicht_data follow.
    const QList<QPair<QWidget*, QString>> kandidaten = {
        {form.fenster(n), QStringLiteral("Liste")},
        {form.baum(n), QStringLiteral("Baum")},
        {form.fensterTitel(n), QStringLiteral("Titel")},
        {form.statusZeile(n), QStringLiteral("Status")},
        {form.ergebnisTab(n), QStringLiteral("ErgebnisTab")},
        {form.informationsPanel(n), QStringLiteral("Panel")},
    };
    QStringList namen;
    // A null widget, such as the information panel of a pane without one, is skipped. A panel is
    // reported by its objectName, so different panels can be told apart, e.g. "LaufwerkStatus" or
    // "SchnellOrdner".
    for (const auto& [w, rolle] : kandidaten)
        if (w && w->isVisible())
            namen << (rolle == QLatin1String("Panel") ? w->objectName() : rolle);
    return namen;
}
} // namespace

class TestFensterModi : public QObject {
    Q_OBJECT
private:
    // Created afresh in init and dropped in cleanup, so every test function starts from the same
    // files.
    std::unique_ptr<HauptFormWelt> m_welt;

private slots:
    // The German locale makes sizes and dates in the status line use the separators the checks
    // expect, such as "1.500 Bytes".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Texte"));
        // "Lieber Anton" is 12 bytes, which statuszeile adds to the 1500 of b.txt to get 1.512.
        m_welt->dateiAnlegen(QStringLiteral("Texte/brief.txt"), "Lieber Anton");
        // 2048 bytes, which the details style shows as "2 KB" in ansichtStil.
        m_welt->dateiAnlegen(QStringLiteral("liesmich.txt"), QByteArray(2048, 'x'));
    }
    void cleanup() { m_welt.reset(); }

    // From both panes normal and pane 1 active.
    void moduswechsel_data() {
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<int>("modus1");
        QTest::addColumn<int>("modus2");
        QTest::addColumn<int>("aktiv");
        QTest::addColumn<QString>("knoepfe");
        // Modes are compared as ints. Here pane 1 goes to tree (1), pane 2 stays normal (0), pane
        // 1 stays active and only button 7 is down.
        QTest::newRow("tree") << "F1" << 1 << 0 << 1 << "7";
        QTest::newRow("tree and back") << "F1 F0" << 0 << 0 << 1 << "3 6";
        QTest::newRow("results") << "F3" << 2 << 0 << 1 << "3 9";
        QTest::newRow("registry") << "F4" << 6 << 0 << 1 << "10";
        QTest::newRow("tree, results, registry, normal") << "F1 F3 F4 F0" << 0 << 0 << 1 << "3 6";
        // An information item chosen on pane 1 puts the other pane, pane 2, into that mode (4),
        // while pane 1 stays active.
        QTest::newRow("quick view on the other pane") << "F7" << 0 << 4 << 1 << "3 6 13";
        // The same item again leaves the mode: pane 2 returns to normal and becomes the active
        // pane.
        QTest::newRow("quick view twice") << "F7 F7" << 0 << 0 << 2 << "3 6";
        QTest::newRow("drive status, then folder information")
            << "F6 F8" << 0 << 5 << 1 << "3 6 14";
        QTest::newRow("button folder information") << "B14" << 0 << 5 << 1 << "3 6 14";
        QTest::newRow("button folder information twice") << "B14 B14" << 0 << 0 << 2 << "3 6";
        // Pane 2 goes to the tree and pane 1 is made active. F6 turns pane 2 into drive status and
        // the second F6 leaves it, bringing pane 2 back to tree (1) as the active pane, so only
        // button 7 is down.
        QTest::newRow("back to the tree it left") << "P2 F1 P1 F6 F6" << 0 << 1 << 2 << "7";
        QTest::newRow("from the right pane") << "P2 F7" << 4 << 0 << 2 << "3 6 13";
        QTest::newRow("tree pane beside quick view") << "F1 F7" << 1 << 4 << 1 << "7 13";
        QTest::newRow("button tree, button normal") << "B7 B6" << 0 << 0 << 1 << "3 6";
        QTest::newRow("results beside folder information") << "F8 F3" << 2 << 5 << 1 << "3 9 14";
        QTest::newRow("results on both") << "F3 P2 F3" << 2 << 2 << 2 << "3 9";
    }
    void moduswechsel() {
        QFETCH(QString, schritte);
        QFETCH(int, modus1);
        QFETCH(int, modus2);
        QFETCH(int, aktiv);
        QFETCH(QString, knoepfe);
        auto form = HauptFormWelt::starten();
        Ausfuehren(*form, schritte);

        QCOMPARE(int(form->pane(1).mode), modus1);
        QCOMPARE(int(form->pane(2).mode), modus2);
        QCOMPARE(form->aktivesFenster(), aktiv);
        QCOMPARE(Gedrueckt(*form->fensterBar()), knoepfe);
        // Never both in an information mode, and the active pane never in one.
        QVERIFY(!(IstInformationsModus(form->pane(1).mode) &&
                  IstInformationsModus(form->pane(2).mode)));
        QVERIFY(!IstInformationsModus(form->pane(aktiv).mode));
        // The menu ticks the same as the buttons.
        const int modusItem[] = {0, 1, 3, 6, 7, 8, 4};
        // Maps a mode number to its Fenster menu item: mode 0 to item 0, 1 to 1, 2 to 3, 6 to 4,
        // and the information modes 3, 4 and 5 to items 6, 7 and 8. For example, registry (6) must
        // tick item 4.
        QVERIFY(form->menueFenster(modusItem[form->pane(aktiv).mode])->isChecked());
        // With panes numbered 1 and 2, 3 - aktiv is the other pane.
        const PaneMode anderer = form->pane(3 - aktiv).mode;
        // Item 6, 7 or 8 is ticked exactly when the other pane is in mode item - 3. For example,
        // pane 2 in quick view (4) ticks item 7 alone.
        for (int item : {6, 7, 8})
            QCOMPARE(form->menueFenster(item)->isChecked(), int(anderer) == item - 3);
        // Each pane shows exactly its mode's control.
        for (int n = 1; n <= 2; ++n) {
            QWidget* control = form->FensterControlBestimmen(n);
            QVERIFY(control);
            QVERIFY(control->isVisible());
            // Only the list and the tree are checked against the control. The casts give the
            // braced list a single element type.
            for (QWidget* w :
                 {static_cast<QWidget*>(form->fenster(n)), static_cast<QWidget*>(form->baum(n))})
                if (w != control)
                    QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        }
    }

    // What each mode shows around its control.
    void modusAnsicht_data() {
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("rechts");
        QTest::addColumn<QString>("titel");
        // An empty step list checks the start state. The title text is read even where the title
        // is hidden.
        QTest::newRow("normal") << "" << QStringList{"Liste", "Titel", "Status"}
                                << QStringList{"Liste", "Titel", "Status"} << "C:\\";
        QTest::newRow("tree") << "F1" << QStringList{"Baum", "Titel", "Status"}
                              << QStringList{"Liste", "Titel", "Status"} << "C:\\";
        // In results mode the tab strip shows instead of the title, whose text becomes
        // "Ergebnisse".
        QTest::newRow("results") << "F3" << QStringList{"Liste", "Status", "ErgebnisTab"}
                                 << QStringList{"Liste", "Titel", "Status"} << "Ergebnisse";
        QTest::newRow("registry") << "F4" << QStringList{"Liste", "Titel"}
                                  << QStringList{"Liste", "Titel", "Status"} << "Registry";
        // A pane in an information mode shows only its panel, named by objectName, and none of its
        // list widgets.
        QTest::newRow("drive status") << "F6" << QStringList{"Liste", "Titel", "Status"}
                                      << QStringList{"LaufwerkStatus"} << "C:\\";
        QTest::newRow("quick view") << "F7" << QStringList{"Liste", "Titel", "Status"}
                                    << QStringList{"SchnellOrdner"} << "C:\\";
        QTest::newRow("folder information") << "F8" << QStringList{"Liste", "Titel", "Status"}
                                            << QStringList{"OrdnerInformation"} << "C:\\";
        // Beside a registry pane, the folder information item brings up a panel named
        // RegistryInfo.
        QTest::newRow("folder information beside registry")
            << "F4 F8" << QStringList{"Liste", "Titel"} << QStringList{"RegistryInfo"}
            << "Registry";
    }
    void modusAnsicht() {
        QFETCH(QString, schritte);
        QFETCH(QStringList, links);
        QFETCH(QStringList, rechts);
        QFETCH(QString, titel);
        auto form = HauptFormWelt::starten();
        Ausfuehren(*form, schritte);
        QCOMPARE(Sichtbar(*form, 1), links);
        QCOMPARE(Sichtbar(*form, 2), rechts);
        // The title shows the drive letter in upper case, while the pane's path keeps "c:\\".
        QCOMPARE(form->fensterTitel(1)->text(), titel);
    }

    void informationsPanelHatUeberschrift() {
        auto form = HauptFormWelt::starten();
        Ausfuehren(*form, QStringLiteral("F6"));
        // F6 opens the drive status panel on pane 2. The first F7 replaces it with the quick view
        // panel and the second closes it, after which pane 2 has no panel.
        QCOMPARE(form->informationsPanel(2)->ueberschrift(), QStringLiteral("Laufwerkstatus"));
        Ausfuehren(*form, QStringLiteral("F7"));
        QCOMPARE(form->informationsPanel(2)->objectName(), QStringLiteral("SchnellOrdner"));
        Ausfuehren(*form, QStringLiteral("F7"));
        QVERIFY(!form->informationsPanel(2));
    }

    void previousMode() {
        auto form = HauptFormWelt::starten();
        Ausfuehren(*form, QStringLiteral("P2 F1 F3"));
        // previousMode holds the mode before the latest switch: tree before results, then normal
        // before registry.
        QCOMPARE(form->pane(2).previousMode, quint8(ModusBaum));
        Ausfuehren(*form, QStringLiteral("F0 F4"));
        QCOMPARE(form->pane(2).previousMode, quint8(ModusNormal));
    }

    // Choosing the mode a pane is in only presses its button: the folder is not read again.
    void normalInNormalLiestNichtNeu() {
        auto form = HauptFormWelt::starten();
        // Counted before neu.txt exists, so any reread would show one more entry.
        const int vorher = form->fenster(1)->anzahl();
        m_welt->dateiAnlegen(QStringLiteral("neu.txt"));
        // Button 6 is released by hand, so the check after F0 shows that choosing normal again
        // presses the button without reading the folder.
        form->fensterBar()->loslassen(6);
        Ausfuehren(*form, QStringLiteral("F0"));
        QCOMPARE(form->fenster(1)->anzahl(), vorher);
        QVERIFY(form->fensterBar()->gedrueckt(6));
        Ausfuehren(*form, QStringLiteral("B6"));
        QCOMPARE(form->fenster(1)->anzahl(), vorher);
        QVERIFY(form->fensterBar()->gedrueckt(6));
        // A refresh does read it.
        Ausfuehren(*form, QStringLiteral("F12"));
        QCOMPARE(form->fenster(1)->anzahl(), vorher + 1);
    }

    void registryZurueckAufC() {
        auto form = HauptFormWelt::starten();
        // The path is set directly and FensterAktualisieren lists it.
        form->pane(1).path = QStringLiteral("c:\\Texte");
        form->FensterAktualisieren();
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\Texte"));
        Ausfuehren(*form, QStringLiteral("F4 F0"));
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\"));
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\"));
    }

    // A path left by an archive view (ending in a tab or character 255) lists its parent.
    void pfadMitTabulator_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("gelistet");
        // The marker after the archive name is dropped together with the archive, e.g.
        // "c:\\Texte\\archiv.zip\t" lists c:\\Texte. An empty path or a lone backslash lists c:\\.
        QTest::newRow("tab") << QStringLiteral("c:\\Texte\\archiv.zip\t") << "c:\\Texte";
        QTest::newRow("character 255")
            << QStringLiteral("c:\\Texte\\archiv.zip") + QChar(255) << "c:\\Texte";
        QTest::newRow("archive on the root") << QStringLiteral("c:\\archiv.zip\t") << "c:\\";
        QTest::newRow("empty") << QString() << "c:\\";
        QTest::newRow("backslash") << QStringLiteral("\\") << "c:\\";
    }
    void pfadMitTabulator() {
        QFETCH(QString, pfad);
        QFETCH(QString, gelistet);
        auto form = HauptFormWelt::starten();
        // The tree comes first so that F0 is a real mode change that lists the path. Choosing
        // normal while already normal does not read the folder.
        Ausfuehren(*form, QStringLiteral("F1"));
        form->pane(1).path = pfad;
        Ausfuehren(*form, QStringLiteral("F0"));
        QCOMPARE(form->pane(1).path, gelistet);
    }

    // A mode change while a folder scan runs waits for it; only the last one is carried out.
    void aufgeschobenerBefehl() {
        auto form = HauptFormWelt::starten();
        // With the scan marked unfinished and not yet cancelled, a mode change has to wait. F1
        // asks the scan to stop and queues "1" in the timer.
        form->setzeInformationFertig(false);
        form->setzeInformationAbbrechen(false);
        Ausfuehren(*form, QStringLiteral("F1"));
        QVERIFY(form->informationAbbrechen());
        QCOMPARE(form->fensterTimer()->befehl(), QStringLiteral("1"));
        // A second change overwrites the queued command with "3" instead of adding another one.
        Ausfuehren(*form, QStringLiteral("F3"));
        QCOMPARE(form->fensterTimer()->befehl(), QStringLiteral("3"));
        // After 100 ms the pane is still normal and the timer still runs, because the scan is
        // unfinished.
        QTest::qWait(100);
        QCOMPARE(form->pane(1).mode, ModusNormal);
        QVERIFY(form->fensterTimer()->laeuft());
        // Once the scan is finished, the timer carries out "3", stops and clears its command.
        form->setzeInformationFertig(true);
        QTRY_COMPARE(form->pane(1).mode, ModusErgebnisse);
        QVERIFY(!form->fensterTimer()->laeuft());
        QVERIFY(form->fensterTimer()->befehl().isEmpty());
    }

    void aufgeschobeneBefehle_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("modus1");
        QTest::addColumn<int>("modus2");
        // A queued "4" sets pane 1 to registry (6) and "8" sets pane 2 to folder information (5).
        // A key release text changes no mode but rewrites the status line, and unknown text
        // changes nothing. In every row the timer stops.
        QTest::newRow("Fenster item") << "4" << 6 << 0;
        QTest::newRow("information item") << "8" << 0 << 5;
        QTest::newRow("key release") << "FensterKeyUp1" << 0 << 0;
        QTest::newRow("unknown text") << "Quatsch" << 0 << 0;
    }
    void aufgeschobeneBefehle() {
        QFETCH(QString, befehl);
        QFETCH(int, modus1);
        QFETCH(int, modus2);
        auto form = HauptFormWelt::starten();
        // Cleared first, so the check below sees the text written by the queued key release.
        form->statusZeile(1)->clear();
        form->fensterTimer()->einreihen(befehl);
        QTRY_VERIFY(!form->fensterTimer()->laeuft());
        QCOMPARE(int(form->pane(1).mode), modus1);
        QCOMPARE(int(form->pane(2).mode), modus2);
        if (befehl == QLatin1String("FensterKeyUp1"))
            QVERIFY(form->statusZeile(1)->text().startsWith(QStringLiteral("1 Objekt markiert")));
    }

    // The style items of "Ansicht" act on the active pane.
    void ansichtStil_data() {
        QTest::addColumn<int>("item");
        // Items 2 to 5 set styles 0 to 3, i.e. item - 2.
        QTest::newRow("large icons") << 2;
        QTest::newRow("small icons") << 3;
        QTest::newRow("list") << 4;
        QTest::newRow("details") << 5;
    }
    void ansichtStil() {
        QFETCH(int, item);
        auto form = HauptFormWelt::starten();
        // P2 makes pane 2 active, so only its style changes and is stored under "View2". Pane 1
        // stays in the list style, value 2.
        Ausfuehren(*form, QStringLiteral("P2 A") + QString::number(item));
        QCOMPARE(form->fenster(2)->stil(), item - 2);
        QCOMPARE(HauptFormWelt::fenster("View2"), item - 2);
        QCOMPARE(form->fenster(1)->stil(), int(StilListe));
        QCOMPARE(HauptFormWelt::fenster("View1"), 2);
        for (int i = 2; i <= 5; ++i) {
            QCOMPARE(form->menueAnsicht(i)->isChecked(), i == item);
            // FensterBar buttons 1 to 4 mirror Ansicht items 2 to 5 (button = item - 1), and
            // button 6 for normal mode stays down.
            QCOMPARE(form->fensterBar()->gedrueckt(i - 1), i == item);
        }
        QVERIFY(form->fensterBar()->gedrueckt(6));
        // The list was filled again in the new style: details carry sizes.
        const int zeile = form->pane(2).itemNames.indexOf(QStringLiteral("c:\\liesmich.txt"));
        QVERIFY(zeile >= 0);
        QCOMPARE(form->fenster(2)->eintrag(zeile).unter.value(0),
                 item == 5 ? QStringLiteral("2 KB") : QString());
        QCOMPARE(form->fenster(2)->aktuellerEintrag(), 0);
    }

    void ansichtStilUeberKnopf() {
        auto form = HauptFormWelt::starten();
        // Button 4 is the details style, which is menu item 5.
        Ausfuehren(*form, QStringLiteral("B4"));
        QCOMPARE(form->fenster(1)->stil(), int(StilDetails));
        QVERIFY(form->menueAnsicht(5)->isChecked());
        // The pressed style again: stays pressed, nothing changes.
        Ausfuehren(*form, QStringLiteral("B4"));
        QCOMPARE(form->fenster(1)->stil(), int(StilDetails));
        QVERIFY(form->fensterBar()->gedrueckt(4));
    }

    void ansichtStilImBaumGesperrt() {
        auto form = HauptFormWelt::starten();
        Ausfuehren(*form, QStringLiteral("F1"));
        // In tree mode the style items and buttons 1 to 4 are disabled, while small icons and sort
        // item 0 stay ticked. They are enabled again after F0.
        for (int i = 2; i <= 5; ++i)
            QVERIFY(!form->menueAnsicht(i)->isEnabled());
        for (int b = 1; b <= 4; ++b)
            QVERIFY(!form->fensterBar()->schalter(b)->isEnabled());
        QVERIFY(form->menueAnsicht(3)->isChecked());
        QVERIFY(!form->menueAnsichtSortieren(2)->isEnabled());
        QVERIFY(form->menueAnsichtSortieren(0)->isChecked());
        Ausfuehren(*form, QStringLiteral("F0"));
        QVERIFY(form->menueAnsicht(4)->isEnabled());
    }

    // Result lists keep their own style from "View" + n.
    void ergebnisseMitGespeichertemStil() {
        // "View1" is stored as 3 before the form starts.
        HauptFormWelt::fenster("View1", 3);
        auto form = HauptFormWelt::starten();
        Ausfuehren(*form, QStringLiteral("A4 F3"));
        QCOMPARE(form->fenster(1)->stil(), int(StilListe));
        // There are five result tabs, the first called "Liste 1". The empty result list gives a
        // status line starting with "0 Objekt".
        QCOMPARE(form->ergebnisTab(1)->count(), 5);
        QCOMPARE(form->ergebnisTab(1)->tabText(0), QStringLiteral("Liste 1"));
        QVERIFY(form->statusZeile(1)->text().startsWith(QStringLiteral("0 Objekt")));
    }

    void symbolleiste() {
        auto form = HauptFormWelt::starten();
        const int obenMit = form->fensterTitel(1)->y();
        // A0 hides the tool bar and stores "SymbolLeiste" as 0.
        Ausfuehren(*form, QStringLiteral("A0"));
        QVERIFY(!form->rebarContainer()->isVisible());
        QVERIFY(!form->menueAnsicht(0)->isChecked());
        QCOMPARE(HauptFormWelt::allgemein("SymbolLeiste"), 0);
        // The drive tabs move up to the top; the titles sit right below them.
        QCOMPARE(form->laufwerkTab(1)->y(), 6);
        QCOMPARE(form->fensterTitel(1)->y(), form->laufwerkTab(1)->geometry().bottom() + 2);
        QVERIFY(obenMit > form->fensterTitel(1)->y());
        // The form is closed so that the next start reads the stored setting: the tool bar is
        // hidden. A0 then shows it again, and the titles return to their first height.
        QVERIFY(form->close());

        auto wieder = HauptFormWelt::starten();
        QVERIFY(!wieder->rebarContainer()->isVisible());
        Ausfuehren(*wieder, QStringLiteral("A0"));
        QVERIFY(wieder->rebarContainer()->isVisible());
        QCOMPARE(HauptFormWelt::allgemein("SymbolLeiste"), 1);
        QCOMPARE(wieder->fensterTitel(1)->y(), obenMit);
    }

    void vordergrund() {
        auto form = HauptFormWelt::starten();
        // A12 toggles stay-on-top. Changing window flags hides a Qt widget, so the form has to be
        // shown again, which isVisible checks.
        Ausfuehren(*form, QStringLiteral("A12"));
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(form->isVisible());
        QCOMPARE(HauptFormWelt::allgemein("Vordergrund"), 1);
        Ausfuehren(*form, QStringLiteral("A12"));
        QVERIFY(!(form->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(HauptFormWelt::allgemein("Vordergrund"), 0);
        // A freshly built form, never started, already reads the stored "Vordergrund" and stays on
        // top.
        HauptFormWelt::allgemein("Vordergrund", 1);
        HauptForm wieder;
        QVERIFY(wieder.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(wieder.immerImVordergrund());
    }

    // The status line follows the marks of a list.
    void statuszeile() {
        m_welt->dateiAnlegen(QStringLiteral("Texte/b.txt"), QByteArray(1500, 'b'));
        auto form = HauptFormWelt::starten();
        form->pane(1).path = QStringLiteral("c:\\Texte");
        form->FensterAktualisieren();
        FensterListe& liste = *form->fenster(1);
        const QStringList& namen = form->pane(1).itemNames;
        // The folder's listing begins with "..".
        QCOMPARE(namen.value(0), QStringLiteral(".."));

        // With ".." as the current entry, one object is counted with no size.
        liste.setzeAktuellenEintrag(0);
        QCOMPARE(form->statusZeile(1)->text(), QStringLiteral("1 Objekt markiert"));

        const int b = int(namen.indexOf(QStringLiteral("c:\\Texte\\b.txt")));
        const int brief = int(namen.indexOf(QStringLiteral("c:\\Texte\\brief.txt")));
        // With b.txt current, the line shows its 1500 bytes with German grouping, then its date
        // and time as dd.MM.yyyy hh:mm.
        liste.setzeAktuellenEintrag(b);
        const QString text = form->statusZeile(1)->text();
        QVERIFY2(text.startsWith(QStringLiteral("1 Objekt markiert   1.500 Bytes   ")),
                 qPrintable(text));
        QVERIFY(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                    .match(text)
                    .hasMatch());

        // Marking brief.txt as well gives two objects and 1500 + 12 = 1.512 bytes, with no date.
        liste.setzeMarkiert(brief, true);
        QCOMPARE(form->statusZeile(1)->text(),
                 QStringLiteral("2 Objekt(e) markiert   1.512 Bytes"));
        // Unmarking all gives zero objects and 0 bytes.
        liste.alleMarkieren(false);
        QCOMPARE(form->statusZeile(1)->text(), QStringLiteral("0 Objekt(e) markiert   0 Bytes"));
    }

    void auswahlSignal() {
        auto form = HauptFormWelt::starten();
        // Changing the current entry of pane 2 emits auswahlGeaendert with the pane number, 2, as
        // its first argument.
        QSignalSpy spion(form.get(), &HauptForm::auswahlGeaendert);
        form->fenster(2)->setzeAktuellenEintrag(1);
        QVERIFY(!spion.isEmpty());
        QCOMPARE(spion.last().at(0).toInt(), 2);
    }

    // Both panes refreshed after an operation; panes in information modes stay as they are.
    void beideAktualisieren() {
        auto form = HauptFormWelt::starten();
        // F8 puts pane 2 into folder information, so refreshing both panes reads only pane 1
        // again: one entry more, pane 2 unchanged and pane 1 still active.
        Ausfuehren(*form, QStringLiteral("F8"));
        const int vorher = form->fenster(1)->anzahl();
        m_welt->dateiAnlegen(QStringLiteral("neu.txt"));
        form->BeideFensterAktualisieren(false);
        QCOMPARE(form->fenster(1)->anzahl(), vorher + 1);
        QCOMPARE(form->pane(2).mode, ModusOrdnerInformation);
        QCOMPARE(form->aktivesFenster(), 1);

        // From the search window: the window is told to bring its rows up to date, and the
        // panes, which may show the same files, are read again as well.
        form->setzeSearchSourceMarker(QStringLiteral("Suchen"));
        QSignalSpy suche(&*form, &HauptForm::suchListeVeraltet);
        m_welt->dateiAnlegen(QStringLiteral("noch.txt"));
        form->BeideFensterAktualisieren(false);
        QCOMPARE(suche.count(), 1);
        QCOMPARE(form->fenster(1)->anzahl(), vorher + 2);
    }

    // Panes split at the middle; an odd client width is made even.
    void layout() {
        auto form = HauptFormWelt::starten();
        // A client width of 701 becomes 702, so the middle is 702 / 2 - 1 = 350. Title 1 then
        // starts at x 1 with width 348, list 2 starts at 352, title 2 starts at 353, and title 2
        // ends at 700.
        form->resize(701, 480);
        QTRY_COMPARE(form->centralWidget()->width(), 702);
        QTRY_COMPARE(form->fensterTitel(2)->geometry().right(), 702 - 2);
        const int mitte = form->centralWidget()->width() / 2 - 1;
        QCOMPARE(form->fensterTitel(1)->x(), 1);
        QCOMPARE(form->fensterTitel(1)->width(), mitte - 2);
        QCOMPARE(form->fensterTitel(2)->x(), mitte + 3);
        QCOMPARE(form->fenster(1)->x(), 0);
        QCOMPARE(form->fenster(2)->x(), mitte + 2);
        QCOMPARE(form->fenster(2)->geometry().right(), form->centralWidget()->width() - 1);
        QVERIFY(form->fenster(1)->geometry().bottom() < form->statusZeile(1)->y());
        // The command line along the bottom, the status lines just above it.
        QLineEdit* zeile = form->kommandoZeile();
        // The command line sits 2 px from the bottom and right edges and 3 px right of the path
        // label. The status lines end 4 px above it.
        QCOMPARE(zeile->geometry().bottom(), form->centralWidget()->height() - 2);
        QCOMPARE(zeile->geometry().right(), form->centralWidget()->width() - 2);
        QCOMPARE(zeile->x(), form->kommandoPfad()->geometry().right() + 3);
        QCOMPARE(form->statusZeile(1)->geometry().bottom(), zeile->y() - 4);

        // Result mode: the tab strip where the title was, the list below it.
        const int titelOben = form->fensterTitel(1)->y();
        Ausfuehren(*form, QStringLiteral("F3"));
        QCOMPARE(form->ergebnisTab(1)->y(), titelOben);
        QVERIFY(form->fenster(1)->y() > form->ergebnisTab(1)->geometry().bottom());
        // The tab strip is as wide as the list below it.
        QCOMPARE(form->ergebnisTab(1)->width(), form->fenster(1)->width());
    }

    void tabWechseltDasFenster() {
        auto form = HauptFormWelt::starten();
        // The window has to be active for the focus checks. Tab in list 1 then hands the focus to
        // list 2.
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        form->fenster(1)->fokusSetzen();
        QTRY_VERIFY(form->fenster(1)->hatFokus());
        QTest::keyClick(form->fenster(1)->ansicht(), Qt::Key_Tab);
        QTRY_VERIFY(form->fenster(2)->hatFokus());
        QCOMPARE(form->aktivesFenster(), 2);
        // The active pane's title takes the highlight colour, the other title a fixed grey.
        QCOMPARE(form->fensterTitel(2)->palette().color(QPalette::Window),
                 form->palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(form->fensterTitel(1)->palette().color(QPalette::Window),
                 QColor(0xC0, 0xC0, 0xC0));
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include follows because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFensterModi)
#include "tst_fenster_modi.moc"
