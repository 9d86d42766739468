// The folder tree of a pane follows the disk without a key: a folder made outside appears while
// the cursor and the keyboard stay where they were; a folder removed outside from under the
// cursor leaves the pane on the folder above it.
#include "haupt_form_welt.h"
#include "views/baum_ansicht.h"
#include "views/baum_modell.h"

#include <QApplication>
#include <QLabel>

class TestBaumFolgt : public QObject {
    Q_OBJECT

    // Presses a key on the widget that has the keyboard, once the tree has it.
    static bool taste(BaumAnsicht* baum, Qt::Key k) {
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == baum; }, 5000))
            return false;
        QTest::keyClick(QApplication::focusWidget(), k);
        return true;
    }

private slots:
    void baumFolgtDerPlatte() {
        HauptFormWelt welt;
        welt.ordnerAnlegen(QStringLiteral("daten/briefe"));
        welt.ordnerAnlegen(QStringLiteral("zeta"));
        auto form = HauptFormWelt::starten();
        form->menueFenster(1)->trigger();
        BaumAnsicht* baum = form->baum(1);
        BaumModell& m = *baum->baumModell();
        QTRY_VERIFY(m.suchen(QStringLiteral("c:\\zeta")).isValid());
        QVERIFY(taste(baum, Qt::Key_Down));
        QCOMPARE(m.schluessel(baum->currentIndex()), QStringLiteral("c:\\daten"));
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\daten"));

        welt.ordnerAnlegen(QStringLiteral("mitte"));
        QTRY_VERIFY(m.suchen(QStringLiteral("c:\\mitte")).isValid());
        QCOMPARE(m.schluessel(baum->currentIndex()), QStringLiteral("c:\\daten"));
        QCOMPARE(form->aktivesFenster(), 1);

        QVERIFY(QDir(welt.ordner() + QStringLiteral("/daten")).removeRecursively());
        QTRY_COMPARE(form->pane(1).path, QStringLiteral("c:\\"));
        QVERIFY(!m.suchen(QStringLiteral("c:\\daten")).isValid());
        QVERIFY(taste(baum, Qt::Key_Down));
        QCOMPARE(m.schluessel(baum->currentIndex()), QStringLiteral("c:\\mitte"));
    }
};

QTEST_MAIN(TestBaumFolgt)
#include "tst_baum_folgt.moc"
