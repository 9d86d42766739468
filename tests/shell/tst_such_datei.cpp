/*
 * Drives pane 1's quick find with real key clicks over a folder holding Bild.bmp, Brief.txt and
 * anders.txt, once for each pairing of closing key and list style. Each step checks both the row
 * the box reports as highlighted and what the list view itself shows. A box that finds the right
 * row but leaves the view's cursor or selection elsewhere therefore fails.
 */
#include "shell/such_datei.h"

#include "panes/fenster_liste.h"
#include "shell/haupt_form_welt.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

// Quick find in a pane: Alt+letter opens the box, typing makes the row found the list's
// current and only selected row, a text no name begins with is refused, Enter and Escape give
// the list the focus on it.
class TestSuchDatei : public QObject {
    Q_OBJECT

    // The list view shows row as its current row and selects it alone.
    static bool zeigt(const FensterListe& liste, int zeile) {
        // Compares the view's current index and its selected rows; the selection must equal
        // {zeile} exactly, so one extra selected row fails.
        const QAbstractItemView* ansicht = liste.ansicht();
        QList<int> gewaehlt;
        for (const QModelIndex& i : ansicht->selectionModel()->selectedRows())
            gewaehlt.append(i.row());
        if (ansicht->currentIndex().row() == zeile && gewaehlt == QList<int>{zeile})
            return true;
        // On a mismatch the warning prints both rows, since the bool alone would not say which one
        // differed.
        qWarning() << "current" << ansicht->currentIndex().row() << "selected" << gewaehlt
                   << "wanted" << zeile;
        return false;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void tippenUndWaehlen_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("stil");
        // Each row pairs a closing key with a list style, so two runs cover both keys and both
        // styles.
        QTest::newRow("Enter, Liste") << int(Qt::Key_Return) << int(StilListe);
        QTest::newRow("Escape, Details") << int(Qt::Key_Escape) << int(StilDetails);
    }

    void tippenUndWaehlen() {
        QFETCH(int, taste);
        QFETCH(int, stil);
        HauptFormWelt welt;
        welt.dateiAnlegen(QStringLiteral("q/Bild.bmp"));
        welt.dateiAnlegen(QStringLiteral("q/Brief.txt"));
        welt.dateiAnlegen(QStringLiteral("q/anders.txt"));
        auto form = HauptFormWelt::starten();
        QVERIFY(form->OrdnerAnzeigen(1, QStringLiteral("c:\\q")));
        FensterListe* liste = form->fenster(1);
        liste->setzeStil(stil);
        liste->fokusSetzen();
        QVERIFY(form->pane(1).itemNames.contains(QStringLiteral("..")));
        // Item names hold whole paths, so a row is found by the backslash and name it ends with;
        // -1 when absent.
        const auto zeile = [&](const QString& name) {
            for (int i = 0; i < form->pane(1).itemNames.size(); ++i)
                if (form->pane(1).itemNames.value(i).endsWith(QStringLiteral("\\") + name))
                    return i;
            return -1;
        };
        const int bild = zeile(QStringLiteral("Bild.bmp"));
        const int brief = zeile(QStringLiteral("Brief.txt"));
        QVERIFY(bild >= 0 && brief >= 0);

        QTest::keyClick(liste->ansicht(), Qt::Key_Q, Qt::AltModifier);
        QVERIFY(!form->findChild<SuchDatei*>()); // no name begins with q

        liste->alleMarkieren(true); // the box leaves no other row selected
        QTest::keyClick(liste->ansicht(), Qt::Key_B, Qt::AltModifier);
        auto* box = form->findChild<SuchDatei*>();
        QVERIFY(box);
        QCOMPARE(box->suchText()->text(), QStringLiteral("b"));
        // Both names begin with b; "b" highlights Bild.bmp, and only the added "r" moves it to
        // Brief.txt.
        QCOMPARE(box->hervorgehoben(), bild);
        QVERIFY(zeigt(*liste, bild));
        QTest::keyClicks(box->suchText(), QStringLiteral("r"));
        QCOMPARE(box->hervorgehoben(), brief);
        QVERIFY(zeigt(*liste, brief));
        // No name begins with "brx", so the x is refused and the text stays "br".
        QTest::keyClicks(box->suchText(), QStringLiteral("x"));
        QCOMPARE(box->suchText()->text(), QStringLiteral("br"));
        box->suchText()->setText(QStringLiteral(".")); // "[..]" is never found
        QCOMPARE(box->suchText()->text(), QStringLiteral("br"));
        QCOMPARE(box->hervorgehoben(), brief);
        QVERIFY(zeigt(*liste, brief));

        // Enter and Escape alike must leave the found row current and the only one selected.
        QTest::keyClick(box->suchText(), Qt::Key(taste));
        QCOMPARE(liste->aktuellerEintrag(), brief);
        QCOMPARE(liste->markierteEintraege(), QList<int>{brief});
        QVERIFY(zeigt(*liste, brief));
        // QTRY_VERIFY polls the event loop until the box has gone.
        QTRY_VERIFY(!form->findChild<SuchDatei*>());
    }
};

QTEST_MAIN(TestSuchDatei)
#include "tst_such_datei.moc"
