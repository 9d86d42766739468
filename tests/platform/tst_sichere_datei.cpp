#include "platform/datei_stapel_haken.h"
#include "platform/sichere_datei.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// A file written through SichereDatei takes the target's place only on commit, keeps what the
// old file's users rely on (its permission bits, a link leading to it), and leaves nothing behind.

class TestSichereDatei : public QObject {
    Q_OBJECT

private slots:
    void schreiben_data() {
        QTest::addColumn<QString>("vorher"); // "", "datei", "verknuepfung"
        QTest::addColumn<bool>("benannt");   // hidden names, as on file systems without unnamed
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("neu") << "" << false << false;
        QTest::newRow("ersetzt, Rechte bleiben") << "datei" << false << false;
        QTest::newRow("ersetzt unter verborgenem Namen") << "datei" << true << false;
        QTest::newRow("durch eine Verknüpfung") << "verknuepfung" << false << false;
        QTest::newRow("abgebrochen: das Alte bleibt") << "datei" << true << true;
    }

    void schreiben() {
        QFETCH(QString, vorher);
        QFETCH(bool, benannt);
        QFETCH(bool, abbrechen);
        TestUmgebung umgebung;
        const QString ordner = umgebung.ordner() + "/o";
        const QString ziel = ordner + "/brief.txt";
        const QString echt = vorher == "verknuepfung" ? ordner + "/echt.txt" : ziel;
        QVERIFY(QDir().mkpath(ordner));
        if (!vorher.isEmpty()) {
            QVERIFY(TestDateiSchreiben(echt, "alt"));
            QVERIFY(::chmod(QFile::encodeName(echt).constData(), 0640) == 0);
        }
        if (vorher == "verknuepfung")
            QVERIFY(::symlink("echt.txt", QFile::encodeName(ziel).constData()) == 0);
        const QStringList eintraege = Eintraege(ordner);
        DateiStapelHaken haken;
        haken.nurBenannteZwischendateien = benannt;

        SichereDatei datei(ziel);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QCOMPARE(datei.write("neuer Inhalt"), qint64(12));
        // Nothing is seen under the real name before the commit.
        if (vorher.isEmpty())
            QVERIFY(!Vorhanden(echt));
        else
            QCOMPARE(TestDateiLesen(echt), QByteArray("alt"));
        if (abbrechen)
            datei.cancelWriting();
        else
            QVERIFY2(datei.commit(), qPrintable(datei.errorString()));

        QCOMPARE(TestDateiLesen(echt), abbrechen ? QByteArray("alt") : QByteArray("neuer Inhalt"));
        QCOMPARE(Eintraege(ordner), vorher.isEmpty() ? QStringList{"brief.txt"} : eintraege);
        if (vorher == "verknuepfung")
            QVERIFY(S_ISLNK(LStat(ziel).st_mode));
        if (!vorher.isEmpty())
            QCOMPARE(LStat(echt).st_mode & 07777, mode_t(0640));
    }

    // A target that cannot be replaced (a folder in its place) fails at the commit and leaves no
    // scratch file.
    void ordnerImWeg() {
        TestUmgebung umgebung;
        const QString ziel = umgebung.ordner() + "/o/brief.txt";
        QVERIFY(QDir().mkpath(ziel + "/inhalt"));
        SichereDatei datei(ziel);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("x");
        QVERIFY(!datei.commit());
        QVERIFY(!datei.errorString().isEmpty());
        QCOMPARE(Eintraege(umgebung.ordner() + "/o"), QStringList{"brief.txt"});
        QCOMPARE(Eintraege(ziel), QStringList{"inhalt"});
    }
};

QTEST_MAIN(TestSichereDatei)
#include "tst_sichere_datei.moc"
