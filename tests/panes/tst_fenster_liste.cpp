/*
 * Tests the pane's list control, FensterListe, in each display style: accessible names and items,
 * the current entry and marks across style changes, adding and removing entries and the model
 * signals this emits, keyboard and mouse activation, header clicks, and the column sets with their
 * widths stored in the registry. The TestUmgebung member lives for the whole test object. Before
 * each test the settings root is deleted and only the Fenster1 columns key is recreated, so stored
 * widths never carry over between tests and the Fenster2 key never exists.
 */
#include "common/registry.h"
#include "panes/fenster_liste.h"
#include "panes/spalten.h"
#include "support/testumgebung.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {

// Builds n entries "Datei i.txt" with icon key "txt" and four sub-items: size, type, an empty date
// and attributes, which become details columns 1 to 4.
QList<ListenEintrag> eintraege(int n) {
    QList<ListenEintrag> liste;
    for (int i = 0; i < n; ++i)
        liste.append(
            {QStringLiteral("Datei %1.txt").arg(i),
             {},
             QStringLiteral("txt"),
             {QStringLiteral("1 KB"), QStringLiteral("Text"), {}, QStringLiteral("A   ")}});
    return liste;
}

} // namespace

// The pane's list control: items, styles, marks, signals, columns and their stored widths.
class TestFensterListe : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

private slots:
    void init() {
        // Runs before every test, so each test starts from an empty store holding only the
        // Fenster1 columns key.
        RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, SettingsRoot);
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE,
                             SettingsRoot + QStringLiteral("\\Einstellungen\\Columns\\Fenster1"));
    }

    void zugaenglicheNamen() {
        // Pane 1 is the left pane and pane 2 the right one.
        FensterListe links(1), rechts(2);
        QCOMPARE(links.accessibleName(), QStringLiteral("Linkes Fenster"));
        QCOMPARE(rechts.ansicht()->accessibleName(), QStringLiteral("Rechtes Fenster"));
        rechts.setzeStil(StilDetails);
        // The name is read from ansicht() again after the style change, so the view used for
        // details carries it too.
        QCOMPARE(rechts.ansicht()->accessibleName(), QStringLiteral("Rechtes Fenster"));
    }

    // In every style a screen reader gets one item per entry, named by the entry, and the
    // focused item is the current entry (never a sub-column's empty cell).
    void zugaenglicheEintraege_data() {
        QTest::addColumn<int>("stil");
        QTest::newRow("große Symbole") << int(StilGrosseSymbole);
        QTest::newRow("kleine Symbole") << int(StilKleineSymbole);
        QTest::newRow("Liste") << int(StilListe);
        QTest::newRow("Details") << int(StilDetails);
    }
    void zugaenglicheEintraege() {
        QFETCH(int, stil);
        FensterListe liste(1);
        liste.setzeSpalten(SpaltenSatz(QStringLiteral("Fenster1")));
        liste.eintraegeSetzen(eintraege(4));
        liste.setzeStil(stil);
        liste.resize(400, 300);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        // Set before querying accessibility so that focusChild must report entry 2.
        liste.setzeAktuellenEintrag(2);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(liste.ansicht());
        QVERIFY(zugang);
        QCOMPARE(zugang->text(QAccessible::Name), QStringLiteral("Linkes Fenster"));
        QStringList namen;
        // A table reports header and cells for every column; only column 0 cells count, so empty
        // sub-column cells add no names, while the list styles report ListItem children.
        for (int i = 0; i < zugang->childCount(); ++i) {
            QAccessibleInterface* kind = zugang->child(i);
            if (kind &&
                (kind->role() == QAccessible::ListItem ||
                 (kind->role() == QAccessible::Cell && zugang->role() == QAccessible::Table &&
                  kind->tableCellInterface() && kind->tableCellInterface()->columnIndex() == 0)))
                namen.append(kind->text(QAccessible::Name));
        }
        QCOMPARE(namen, (QStringList{"Datei 0.txt", "Datei 1.txt", "Datei 2.txt", "Datei 3.txt"}));
        QAccessibleInterface* fokus = zugang->focusChild();
        QVERIFY(fokus);
        QCOMPARE(fokus->text(QAccessible::Name), QStringLiteral("Datei 2.txt"));
    }

    // Marks and the current item survive a change of style; a new item set drops them.
    void markierungUeberStilwechsel() {
        FensterListe liste(1);
        liste.setzeSpalten(SpaltenSatz(QStringLiteral("Fenster1")));
        liste.eintraegeSetzen(eintraege(10));
        QCOMPARE(liste.anzahl(), 10);
        QSignalSpy aktuell(&liste, &FensterListe::aktuellerEintragGeaendert);
        QSignalSpy markiert(&liste, &FensterListe::markierungGeaendert);
        liste.setzeAktuellenEintrag(3);
        liste.setzeMarkiert(7, true);
        QCOMPARE(aktuell.count(), 1);
        QCOMPARE(aktuell.at(0).at(0).toInt(), 3);
        // Setting the current entry marks it as well (the marks are {3, 7} below), so at least two
        // mark signals arrive.
        QVERIFY(markiert.count() >= 2);
        // All four styles are visited, details (3) before list (2), so leaving the table view is
        // checked as well.
        for (int stil : {0, 1, 3, 2}) {
            liste.setzeStil(stil);
            QCOMPARE(liste.stil(), stil);
            QCOMPARE(liste.aktuellerEintrag(), 3);
            QCOMPARE(liste.markierteEintraege(), (QList<int>{3, 7}));
        }
        liste.setzeMarkiert(3, false);
        QCOMPARE(liste.markierteEintraege(), QList<int>{7});
        liste.alleMarkieren(true);
        QCOMPARE(liste.markierteAnzahl(), 10);
        liste.alleMarkieren(false);
        QCOMPARE(liste.markierteAnzahl(), 0);
        liste.setzeMarkiert(2, true);
        // A new entry set drops every mark and leaves no current entry (-1).
        liste.eintraegeSetzen(eintraege(4));
        QCOMPARE(liste.markierteAnzahl(), 0);
        QCOMPARE(liste.aktuellerEintrag(), -1);
        // Out-of-range styles are clamped: 9 becomes 3 and -1 becomes 0.
        liste.setzeStil(9);
        QCOMPARE(liste.stil(), 3);
        liste.setzeStil(-1);
        QCOMPARE(liste.stil(), 0);
    }

    void eintraegeAendern() {
        FensterListe liste(1);
        liste.eintraegeSetzen(eintraege(3));
        liste.eintragHinzufuegen({QStringLiteral("Neu"), QStringLiteral(":"), {}, {}});
        QCOMPARE(liste.anzahl(), 4);
        // Search ignores case by default, so "neu" finds "Neu" at index 3; a case-sensitive search
        // finds nothing.
        QCOMPARE(liste.eintragSuchen(QStringLiteral("neu")), 3);
        QCOMPARE(liste.eintragSuchen(QStringLiteral("neu"), Qt::CaseSensitive), -1);
        // Many at once: one insertion covering exactly the new rows, which the view shows.
        QSignalSpy eingefuegt(liste.modell(), &QAbstractItemModel::rowsInserted);
        // The empty append emits no signal, so one rowsInserted remains, with first row 4 and last
        // row 5 for the two new entries.
        liste.eintraegeAnhaengen(eintraege(2));
        liste.eintraegeAnhaengen({});
        QCOMPARE(eingefuegt.count(), 1);
        QCOMPARE(eingefuegt.at(0).at(1).toInt(), 4);
        QCOMPARE(eingefuegt.at(0).at(2).toInt(), 5);
        QCOMPARE(liste.ansicht()->model()->rowCount(), 6);
        QCOMPARE(liste.eintrag(5).text, QStringLiteral("Datei 1.txt"));
        // Removed from the highest index down so that earlier removals do not shift later indexes;
        // the list is then "Datei 1.txt", "Datei 2.txt", "Neu".
        liste.eintragEntfernen(5);
        liste.eintragEntfernen(4);
        liste.eintragEntfernen(0);
        QCOMPARE(liste.eintrag(0).text, QStringLiteral("Datei 1.txt"));
        liste.eintragAendern(0, {QStringLiteral("Anders"), {}, {}, {}});
        // The change must reach the model's display text, not only the stored entry.
        QCOMPARE(liste.modell()->data(liste.modell()->index(0, 0), Qt::DisplayRole).toString(),
                 QStringLiteral("Anders"));
        liste.leeren();
        QCOMPARE(liste.anzahl(), 0);
    }

    // Keys: Enter activates, a release is reported, a handler may take a key first.
    void tasten() {
        FensterListe liste(1);
        liste.eintraegeSetzen(eintraege(5));
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        liste.fokusSetzen();
        liste.setzeAktuellenEintrag(0);
        QSignalSpy aktiviert(&liste, &FensterListe::aktiviert);
        QSignalSpy losgelassen(&liste, &FensterListe::tasteLosgelassen);

        // keyClick sends press and release; the release is reported with the key code, and Down
        // moves the current entry from 0 to 1.
        QTest::keyClick(liste.ansicht(), Qt::Key_Down);
        QCOMPARE(liste.aktuellerEintrag(), 1);
        QCOMPARE(losgelassen.count(), 1);
        QCOMPARE(losgelassen.at(0).at(0).toInt(), int(Qt::Key_Down));
        QTest::keyClick(liste.ansicht(), Qt::Key_Return);
        QCOMPARE(aktiviert.count(), 1);
        QCOMPARE(aktiviert.at(0).at(0).toInt(), 1);

        int genommen = 0;
        // The handler sees keys first; returning true consumes F5, while false lets Down reach the
        // default handling.
        liste.setzeTastenHandler([&](QKeyEvent& e) {
            if (e.key() != Qt::Key_F5)
                return false;
            ++genommen;
            return true;
        });
        QTest::keyClick(liste.ansicht(), Qt::Key_F5);
        QTest::keyClick(liste.ansicht(), Qt::Key_Down);
        QCOMPARE(genommen, 1);
        // F5 left the current entry alone and only Down moved it, from 1 to 2.
        QCOMPARE(liste.aktuellerEintrag(), 2);

        liste.setzeStil(StilDetails);
        // Switching to the details view keeps the keyboard focus, so the keypad Enter below
        // reaches the new view and activates entry 2.
        QVERIFY(liste.hatFokus());
        QTest::keyClick(liste.ansicht(), Qt::Key_Enter);
        QCOMPARE(aktiviert.count(), 2);
        QCOMPARE(aktiviert.at(1).at(0).toInt(), 2);
    }

    // Home and End go to the first and the last entry in every style, the details table too (a
    // table alone would stay in the row); with Shift they mark the way there.
    void anfangUndEnde_data() {
        QTest::addColumn<int>("stil");
        QTest::newRow("Liste") << int(StilListe);
        QTest::newRow("Details") << int(StilDetails);
    }
    void anfangUndEnde() {
        QFETCH(int, stil);
        FensterListe liste(1);
        liste.setzeSpalten(SpaltenSatz(QStringLiteral("Fenster1")));
        liste.setzeStil(stil);
        liste.eintraegeSetzen(eintraege(50));
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        liste.fokusSetzen();
        liste.setzeAktuellenEintrag(10);

        // End from entry 10 selects only the last entry, 49, without extending the selection.
        QTest::keyClick(liste.ansicht(), Qt::Key_End);
        QCOMPARE(liste.aktuellerEintrag(), 49);
        QCOMPARE(liste.markierteEintraege(), QList<int>{49});
        QTest::keyClick(liste.ansicht(), Qt::Key_Home);
        QCOMPARE(liste.aktuellerEintrag(), 0);
        // Shift+End from entry 0 marks every entry from 0 to 49, 50 in all.
        QTest::keyClick(liste.ansicht(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(liste.aktuellerEintrag(), 49);
        QCOMPARE(liste.markierteAnzahl(), 50);
    }

    void doppelklick() {
        FensterListe liste(1);
        liste.setzeSpalten(SpaltenSatz(QStringLiteral("Fenster1")));
        liste.eintraegeSetzen(eintraege(3));
        liste.setzeStil(StilDetails);
        liste.resize(400, 300);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        QSignalSpy aktiviert(&liste, &FensterListe::aktiviert);
        // The centre of row 1's name cell is the click target in the details table.
        const QRect zelle = liste.ansicht()->visualRect(liste.modell()->index(1, 0));
        QTest::mousePress(liste.ansicht()->viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::mouseDClick(liste.ansicht()->viewport(), Qt::LeftButton, {}, zelle.center());
        // Press and double click together give exactly one activation, for row 1.
        QCOMPARE(aktiviert.count(), 1);
        QCOMPARE(aktiviert.at(0).at(0).toInt(), 1);

        QSignalSpy kopf(&liste, &FensterListe::spaltenKopfGeklickt);
        // The details style uses a QTableView, so its horizontal header can be clicked directly.
        auto* tabelle = qobject_cast<QTableView*>(liste.ansicht());
        QHeaderView* header = tabelle->horizontalHeader();
        // Five pixels inside the left edge of section 2 hits that header section, which is
        // reported as column 2.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        QCOMPARE(kopf.count(), 1);
        QCOMPARE(kopf.at(0).at(0).toInt(), 2);
    }

    // Each row gives a column set's header texts and its base widths in set order.
    void spaltenSaetze_data() {
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QList<int>>("breiten");
        QTest::newRow("Fenster1") << QStringLiteral("Fenster1")
                                  << QStringList{"Name", "Grösse", "Typ", "Letzte Änderung",
                                                 "Attribute"}
                                  << QList<int>{100, 35, 120, 80, 35};
        QTest::newRow("Ergebnisse")
            << QStringLiteral("Ergebnisse")
            << QStringList{"Name", "Ordner", "Grösse", "Typ", "Letzte Änderung", "Attribute"}
            << QList<int>{100, 120, 35, 120, 80, 35};
        QTest::newRow("SchnellZip")
            << QStringLiteral("SchnellZip")
            << QStringList{"Name",    "Ordner",          "Typ",      "Grösse", "Komprimierung",
                           "Prozent", "Letzte Änderung", "Attribute"}
            << QList<int>{100, 120, 120, 35, 35, 35, 80, 35};
    }

    void spaltenSaetze() {
        QFETCH(QString, satz);
        QFETCH(QStringList, texte);
        QFETCH(QList<int>, breiten);
        FensterListe liste(1);
        FensterColumnsLaden(liste, satz, false);
        QVERIFY(liste.isHidden());
        QCOMPARE(liste.spaltenAnzahl(), texte.size());
        const auto kopf = SpaltenSatz(satz);
        for (int i = 0; i < texte.size(); ++i) {
            QCOMPARE(liste.spaltenText(i), texte.at(i));
            QCOMPARE(kopf.at(i).breite, breiten.at(i));
            // A fresh list starts at the classic width, wider only where the font needs it.
            QCOMPARE(liste.spaltenBreite(i), StandardSpaltenBreite(liste, kopf.at(i)));
            QVERIFY(liste.spaltenBreite(i) >= breiten.at(i));
            QVERIFY(liste.spaltenBreite(i) >= liste.kopfTextBreite(texte.at(i)));
        }
        // The name column stays exactly 100 wide under the test font.
        QCOMPARE(liste.spaltenBreite(0), 100);
        QCOMPARE(kopf.at(texte.indexOf(QStringLiteral("Grösse"))).ausrichtung, Qt::AlignRight);
    }

    // Stored widths come back; widths out of reason give the default.
    void breitenSpeichernUndLaden() {
        const QString key = SettingsRoot + QStringLiteral("\\Einstellungen\\Columns\\Fenster1");
        FensterListe liste(1);
        FensterColumnsLaden(liste, QStringLiteral("Fenster1"));
        QVERIFY(!liste.isHidden());
        liste.setzeSpaltenBreite(0, 200);
        FensterColumnsSpeichern(liste, QStringLiteral("Fenster1"));
        // Columns are stored 1-based, so column 0 lands in "Column1" and column 4 in "Column5".
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, key, QStringLiteral("Column1")), 200);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, key, QStringLiteral("Column5")),
                 liste.spaltenBreite(4));

        // 600 and -4 are rejected and fall back to the defaults, while 500 is accepted, so the
        // upper limit lies between 500 and 600.
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("Column2"), 600);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("Column3"), -4);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("Column4"), 500);
        FensterListe neu(1);
        FensterColumnsLaden(neu, QStringLiteral("Fenster1"));
        QCOMPARE(neu.spaltenBreite(0), 200);
        const auto kopf = SpaltenSatz(QStringLiteral("Fenster1"));
        QCOMPARE(neu.spaltenBreite(1), StandardSpaltenBreite(neu, kopf.at(1)));
        // The rejected -4 for column 2 gives that column's base width of 120.
        QCOMPARE(neu.spaltenBreite(2), 120);
        QCOMPARE(neu.spaltenBreite(3), 500);

        // A missing key loses the write quietly.
        FensterColumnsSpeichern(neu, QStringLiteral("Fenster2"));
        // Only the Fenster1 key exists, and saving does not create the Fenster2 key.
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE,
                                        SettingsRoot +
                                            QStringLiteral("\\Einstellungen\\Columns\\Fenster2")));
    }

    // The details view shows the sub-items in their columns, right-aligned where the set says.
    void detailsZellen() {
        FensterListe liste(1);
        liste.setzeSpalten(SpaltenSatz(QStringLiteral("Fenster1")));
        liste.eintraegeSetzen(eintraege(2));
        const QAbstractItemModel* m = liste.modell();
        // The Fenster1 set has five columns: the name plus four sub-items.
        QCOMPARE(m->columnCount(), 5);
        QCOMPARE(m->data(m->index(1, 1)).toString(), QStringLiteral("1 KB"));
        QCOMPARE(m->data(m->index(1, 4)).toString(), QStringLiteral("A   "));
        // The size column carries right alignment, as its column set specifies.
        QVERIFY(m->data(m->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Letzte Änderung"));
        // Without icons no decoration; a missing key falls back to "...".
        QVERIFY(!m->data(m->index(0, 0), Qt::DecorationRole).isValid());
        QPixmap bild(16, 16);
        bild.fill(Qt::red);
        // Only "..." is in the map, so the entries' "txt" key is missing and falls back to that
        // icon; sub-columns get no decoration at all.
        liste.setzeSymbole({{QStringLiteral("..."), QIcon(bild)}});
        QVERIFY(!m->data(m->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!m->data(m->index(0, 1), Qt::DecorationRole).isValid());
    }
};

QTEST_MAIN(TestFensterListe)
#include "tst_fenster_liste.moc"
