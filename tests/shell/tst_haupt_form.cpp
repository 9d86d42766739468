#include "shell/haupt_form.h"

#include <QtTest>

class TestHauptForm : public QObject {
    Q_OBJECT
private slots:
    void titel_data() {
        QTest::addColumn<int>("haupt");
        QTest::addColumn<int>("neben");
        QTest::addColumn<QString>("titel");
        QTest::newRow("1.0") << 1 << 0 << "Parvane v1.0";
        QTest::newRow("1.10 keeps the first digit") << 1 << 10 << "Parvane v1.1";
        QTest::newRow("2.5") << 2 << 5 << "Parvane v2.5";
        QTest::newRow("2.15") << 2 << 15 << "Parvane v2.15";
    }
    void titel() {
        QFETCH(int, haupt);
        QFETCH(int, neben);
        QFETCH(QString, titel);
        QCOMPARE(ParvaneTitel(haupt, neben), titel);
    }
    void fensterOeffnetUndSchliesst() {
        HauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.windowTitle().startsWith(QStringLiteral("Parvane v")));
        QVERIFY(form.close());
    }
};

QTEST_MAIN(TestHauptForm)
#include "tst_haupt_form.moc"
