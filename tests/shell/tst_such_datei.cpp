#include "shell/such_datei.h"

#include "panes/fenster_liste.h"
#include "shell/haupt_form_welt.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

// Quick find in a pane: Alt+letter opens the box, typing moves the highlight, a text no name
// begins with is refused, Enter and Escape select.
class TestSuchDatei : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void tippenUndWaehlen_data() {
        QTest::addColumn<int>("taste");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void tippenUndWaehlen() {
        QFETCH(int, taste);
        HauptFormWelt welt;
        welt.dateiAnlegen(QStringLiteral("q/Bild.bmp"));
        welt.dateiAnlegen(QStringLiteral("q/Brief.txt"));
        welt.dateiAnlegen(QStringLiteral("q/anders.txt"));
        auto form = HauptFormWelt::starten();
        QVERIFY(form->OrdnerAnzeigen(1, QStringLiteral("c:\\q")));
        FensterListe* liste = form->fenster(1);
        liste->fokusSetzen();
        QVERIFY(form->pane(1).itemNames.contains(QStringLiteral("..")));

        QTest::keyClick(liste->ansicht(), Qt::Key_Q, Qt::AltModifier);
        QVERIFY(!form->findChild<SuchDatei*>()); // no name begins with q

        QTest::keyClick(liste->ansicht(), Qt::Key_B, Qt::AltModifier);
        auto* box = form->findChild<SuchDatei*>();
        QVERIFY(box);
        QCOMPARE(box->suchText()->text(), QStringLiteral("b"));
        QVERIFY(liste->markierteEintraege().isEmpty());
        QTest::keyClicks(box->suchText(), QStringLiteral("r"));
        const int brief = box->hervorgehoben();
        QVERIFY(form->pane(1).itemNames.value(brief).endsWith(QStringLiteral("Brief.txt")));
        QTest::keyClicks(box->suchText(), QStringLiteral("x"));
        QCOMPARE(box->suchText()->text(), QStringLiteral("br"));
        box->suchText()->setText(QStringLiteral(".")); // "[..]" is never found
        QCOMPARE(box->suchText()->text(), QStringLiteral("br"));
        QCOMPARE(box->hervorgehoben(), brief);

        QTest::keyClick(box->suchText(), Qt::Key(taste));
        QCOMPARE(liste->aktuellerEintrag(), brief);
        QCOMPARE(liste->markierteEintraege(), QList<int>{brief});
        QTRY_VERIFY(!form->findChild<SuchDatei*>());
    }
};

QTEST_MAIN(TestSuchDatei)
#include "tst_such_datei.moc"
