// The quick view's tree of a ".reg" file.
#include "views/schnell_ansicht.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

class TestRegBaum : public QObject {
    Q_OBJECT
private slots:
    // A ".reg" file's keys and values as a tree; an empty file after it leaves no old nodes.
    void regBaum() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("a.reg"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Test]\r\n\"Name\"=\"Wert\"\r\n");
        f.close();
        QTreeWidget baum;
        RegBaumFuellen(baum, datei);
        QCOMPARE(baum.topLevelItemCount(), 1);
        QCOMPARE(baum.topLevelItem(0)->text(0), QStringLiteral("HKEY_CURRENT_USER"));
        const QTreeWidgetItem* test = baum.topLevelItem(0)->child(0)->child(0);
        QCOMPARE(test->text(0), QStringLiteral("Test"));
        QCOMPARE(test->child(0)->text(0), QStringLiteral("Name"));
        const QString leer = ordner.filePath(QStringLiteral("leer.reg"));
        QFile(leer).open(QIODevice::WriteOnly);
        RegBaumFuellen(baum, leer);
        QCOMPARE(baum.topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestRegBaum)
#include "tst_reg_baum.moc"
