#include "platform/dateien.h"
#include "platform/laufwerke.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// DateiVorhanden: files of every attribute count, folders and errors do not.
class TestDateien : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

private slots:
    void initTestCase() {
        LaufwerkeNeuLesen();
        umgebung.dateiAnlegen(QStringLiteral("ordner/normal.txt"), "x");
        umgebung.dateiAnlegen(QStringLiteral("ordner/.versteckt"), "x");
        const QString nurLesen = umgebung.dateiAnlegen(QStringLiteral("ordner/nurlesen.txt"), "x");
        // Mode 0444 clears every write bit, and the row "nur lesen" expects such a file still to
        // count as present.
        chmod(QFile::encodeName(nurLesen).constData(), 0444);
        const QString system = umgebung.dateiAnlegen(QStringLiteral("ordner/system.sys"), "x");
        // Puts a 4-byte value into the user.DOSATTRIB extended attribute; the row "system" expects
        // the file to be found despite it.
        setxattr(QFile::encodeName(system).constData(), "user.DOSATTRIB", "0x24", 4, 0);
        QDir(umgebung.ordner()).mkpath(QStringLiteral("ordner/unter"));
        // The link target is relative, so it resolves inside ordner to normal.txt, while "kaputt"
        // points at a name that does not exist there.
        symlink("normal.txt",
                QFile::encodeName(umgebung.ordner() + QStringLiteral("/ordner/link")).constData());
        symlink(
            "fehlt",
            QFile::encodeName(umgebung.ordner() + QStringLiteral("/ordner/kaputt")).constData());
    }

    void dateiVorhanden_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("normal") << "c:\\ordner\\normal.txt" << true;
        QTest::newRow("versteckt") << "c:\\ordner\\.versteckt" << true;
        QTest::newRow("nur lesen") << "c:\\ordner\\nurlesen.txt" << true;
        QTest::newRow("system") << "c:\\ordner\\system.sys" << true;
        // Upper-case folder and file names still find the lower-case files, so the lookup has to
        // ignore case.
        QTest::newRow("falscher fall") << "c:\\ORDNER\\Normal.TXT" << true;
        QTest::newRow("nativ") << "" << true; // filled in below
        QTest::newRow("link auf datei") << "c:\\ordner\\link" << true;
        // A dangling link counts as absent, unlike the link to normal.txt: what the link points at
        // decides.
        QTest::newRow("kaputter link") << "c:\\ordner\\kaputt" << false;
        QTest::newRow("ordner") << "c:\\ordner\\unter" << false;
        QTest::newRow("fehlt") << "c:\\ordner\\fehlt.txt" << false;
        QTest::newRow("pfad fehlt") << "c:\\fehlt\\normal.txt" << false;
        QTest::newRow("laufwerk fehlt") << "q:\\normal.txt" << false;
        QTest::newRow("leer") << "" << false;
        // A mask counts when it matches at least one file; unt* matches only the folder unter and
        // so gives false.
        QTest::newRow("maske trifft") << "c:\\ordner\\*.sys" << true;
        QTest::newRow("maske trifft versteckte") << "c:\\ordner\\.v*" << true;
        QTest::newRow("maske trifft nur ordner") << "c:\\ordner\\unt*" << false;
        QTest::newRow("maske trifft nichts") << "c:\\ordner\\*.xyz" << false;
    }
    void dateiVorhanden() {
        QFETCH(QString, pfad);
        QFETCH(bool, erwartet);
        // The native path depends on the temporary folder, known only at run time, so it is
        // substituted by data tag here.
        if (QByteArray(QTest::currentDataTag()) == "nativ")
            pfad = umgebung.ordner() + QStringLiteral("/ordner/normal.txt");
        QCOMPARE(DateiVorhanden(pfad), erwartet);
    }

    void ordnerVorhanden() {
        // OrdnerVorhanden also ignores case (UNTER) and accepts a drive root, but rejects a file
        // and a letter with no mapping.
        QVERIFY(OrdnerVorhanden(QStringLiteral("c:\\ordner\\UNTER")));
        QVERIFY(OrdnerVorhanden(QStringLiteral("c:\\")));
        QVERIFY(!OrdnerVorhanden(QStringLiteral("c:\\ordner\\normal.txt")));
        QVERIFY(!OrdnerVorhanden(QStringLiteral("q:\\")));
    }
};

QTEST_MAIN(TestDateien)
#include "tst_dateien.moc"
