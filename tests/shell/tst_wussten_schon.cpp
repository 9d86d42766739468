// The tip window: which tip it opens on, cycling both ways, what closing stores, and that the
// main window's start shows it only while "TipsZeigen" is 1.
#include "shell/haupt_form_welt.h"

#include "shell/modal_anzeige.h"
#include "shell/wussten_schon.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestWusstenSchon : public QObject {
    Q_OBJECT

private slots:
    void ersterTipp_data() {
        QTest::addColumn<int>("gespeichert"); // -1: missing
        QTest::addColumn<int>("tipp");
        QTest::newRow("fehlt") << -1 << 1;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("negativ") << -5 << 1;
        QTest::newRow("mitten") << 7 << 7;
        QTest::newRow("99") << 99 << 24;
    }
    void ersterTipp() {
        QFETCH(int, gespeichert);
        QFETCH(int, tipp);
        HauptFormWelt welt;
        if (gespeichert == -1)
            RegWertLoeschen(HKEY_LOCAL_MACHINE, EinstellungsPfad(AllgemeinSchluessel),
                            QStringLiteral("LetzterTip"));
        else
            HauptFormWelt::allgemein("LetzterTip", gespeichert);
        WusstenSchon w(QStringLiteral("Willkommen"));
        QCOMPARE(w.tipp(), tipp);
        QCOMPARE(w.text()->text(), WusstenSchon::tipps().at(tipp - 1));
    }

    // Both ways round, and closing stores the tip on screen and the box.
    void blaetternUndSchliessen() {
        HauptFormWelt welt;
        QCOMPARE(WusstenSchon::tipps().size(), 24);
        WusstenSchon w(QStringLiteral("Willkommen"));
        QCOMPARE(w.tipp(), 1);
        w.vorheriger();
        QCOMPARE(w.tipp(), 24);
        QVERIFY(
            w.text()->text().endsWith(QStringLiteral("Unterstützt wird derzeit das UUE-Format.")));
        w.naechster();
        w.naechster();
        QCOMPARE(w.tipp(), 2);
        w.zeigen()->setChecked(false);
        w.reject();
        QCOMPARE(HauptFormWelt::allgemein("LetzterTip"), 2);
        QCOMPARE(HauptFormWelt::allgemein("TipsZeigen"), 0);
    }

    // The start shows the window while the box stays ticked, and not once it was unticked.
    void beimStart() {
        HauptFormWelt welt;
        HauptFormWelt::allgemein("TipsZeigen", 1);
        HauptFormWelt::allgemein("LetzterTip", 24);
        int gezeigt = 0;
        {
            ModalSkript skript([&](QDialog& d) {
                auto* w = qobject_cast<WusstenSchon*>(&d);
                QVERIFY(w);
                ++gezeigt;
                w->findChild<QPushButton*>(QStringLiteral("NaechsterTip"))->click(); // wraps to 1
                QCOMPARE(w->tipp(), 1);
                w->zeigen()->setChecked(false);
                QTest::keyClick(w, Qt::Key_Escape);
            });
            HauptForm form;
            QCOMPARE(skript.titel(),
                     QStringList{QStringLiteral("Willkommen beim ") + ParvaneTitel(1, 0)});
        }
        QCOMPARE(HauptFormWelt::allgemein("LetzterTip"), 1);
        ModalSkript leer;
        HauptForm wieder;
        QVERIFY(leer.titel().isEmpty());
        QCOMPARE(gezeigt, 1);
    }
};

QTEST_MAIN(TestWusstenSchon)
#include "tst_wussten_schon.moc"
