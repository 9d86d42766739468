// Network shares: the addresses the user may type, the share folders of the virtual file system
// and their letters, and the real service where no network service runs.
#include "platform/laufwerk_zuordnung.h"
#include "platform/laufwerke.h"
#include "platform/mountinfo.h"
#include "platform/netz_laufwerke.h"
#include "support/testumgebung.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestNetzLaufwerke : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

    QMap<QString, QChar> gemerkt() const {
        QFile merk(QFileInfo(umgebung.registryDatei()).absolutePath() + QStringLiteral("/drives"));
        return merk.open(QIODevice::ReadOnly) ? MerkdateiLesen(merk.readAll())
                                              : QMap<QString, QChar>{};
    }

private slots:
    void initTestCase() {
        // The service must answer the same on every machine: without the desktop's network
        // service, as on the test machines.
        qputenv("GIO_USE_VFS", "local");
    }

    void adresseLesen_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("url"); // empty: refused
        QTest::newRow("UNC") << "\\\\nas\\daten"
                             << "smb://nas/daten";
        QTest::newRow("UNC tiefer, Leerzeichen") << "  \\\\nas\\daten\\Meine Bilder "
                                                 << "smb://nas/daten/Meine%20Bilder";
        QTest::newRow("UNC mit /") << "//nas/daten"
                                   << "smb://nas/daten";
        QTest::newRow("UNC ohne Freigabe") << "\\\\nas"
                                           << "";
        QTest::newRow("smb") << "smb://nas/daten"
                             << "smb://nas/daten";
        QTest::newRow("sftp mit Benutzer") << "sftp://anna@host:2222/home"
                                           << "sftp://anna@host:2222/home";
        QTest::newRow("davs") << "DAVS://cloud.example/remote.php/dav"
                              << "davs://cloud.example/remote.php/dav";
        QTest::newRow("anderes Schema") << "http://host/x"
                                        << "";
        QTest::newRow("file") << "file:///etc"
                              << "";
        QTest::newRow("ohne Rechner") << "smb:///daten"
                                      << "";
        QTest::newRow("Ordner") << "/mnt/netz"
                                << "";
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("Kennwort in der Adresse") << "sftp://anna:geheim@host/"
                                                 << "";
    }
    void adresseLesen() {
        QFETCH(QString, eingabe);
        QFETCH(QString, url);
        const Ergebnis<QString> gelesen = NetzAdresseLesen(eingabe);
        QCOMPARE(gelesen.ok() ? gelesen.wert : QString(), url);
        if (!gelesen.ok())
            QVERIFY(!gelesen.text().isEmpty());
        // A password typed into the address is never repeated in the message.
        QVERIFY(!gelesen.text().contains(QStringLiteral("geheim")));
    }

    void freigabeAdresse_data() {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("smb") << "smb-share:server=nas,share=daten"
                             << "smb://nas/daten";
        QTest::newRow("smb mit Benutzer und Domäne")
            << "smb-share:domain=BUERO,server=nas,share=meine%20daten,user=anna"
            << "smb://anna@nas/meine daten";
        QTest::newRow("sftp") << "sftp:host=h.example,port=2222,user=u"
                              << "sftp://u@h.example:2222/";
        QTest::newRow("dav mit ssl") << "dav:host=cloud,prefix=%2Fremote.php%2Fdav,ssl=true"
                                     << "davs://cloud/remote.php/dav";
        QTest::newRow("dav ohne ssl") << "dav:host=cloud,ssl=false"
                                      << "dav://cloud/";
        QTest::newRow("anderer Dienst") << "mtp:host=Handy"
                                        << "mtp:host=Handy";
        QTest::newRow("kein Dienst") << "irgendwas"
                                     << "irgendwas";
    }
    void freigabeAdresse() {
        QFETCH(QString, ordner);
        QFETCH(QString, adresse);
        QCOMPARE(NetzFreigabeAdresse(ordner), adresse);
    }

    // Each share folder below the FUSE mount is a place of its own for a letter; the FUSE mount
    // itself never is.
    void freigabenOrdner() {
        const QList<MountEintrag> tabelle = MountTabelleLesen(
            "25 1 0:23 / / rw - ext4 /dev/sda1 rw\n"
            "60 25 0:60 / /run/user/1000/gvfs rw,nosuid - fuse.gvfsd-fuse gvfsd-fuse rw\n"
            "61 25 0:61 / /mnt/x rw - ext4 /dev/sdb1 rw\n");
        QStringList gefragt;
        const QStringList ordner = NetzFreigabenOrdner(tabelle, [&](const QString& mount) {
            gefragt.append(mount);
            return QStringList{"sftp:host=b", "smb-share:server=a,share=x"};
        });
        QCOMPARE(gefragt, QStringList{"/run/user/1000/gvfs"});
        QCOMPARE(ordner, (QStringList{"/run/user/1000/gvfs/sftp:host=b",
                                      "/run/user/1000/gvfs/smb-share:server=a,share=x"}));
        QVERIFY(LaufwerksMounts(tabelle, {}).size() == 2);
        // A folder inside a share stands for the share; other folders for none.
        QCOMPARE(NetzFreigabeVon(tabelle, "/run/user/1000/gvfs/sftp:host=b/home/anna/"),
                 QStringLiteral("/run/user/1000/gvfs/sftp:host=b"));
        QCOMPARE(NetzFreigabeVon(tabelle, "/run/user/1000/gvfs/sftp:host=b"),
                 QStringLiteral("/run/user/1000/gvfs/sftp:host=b"));
        QCOMPARE(NetzFreigabeVon(tabelle, "/run/user/1000/gvfs"), QString());
        QCOMPARE(NetzFreigabeVon(tabelle, "/mnt/x/sftp:host=b"), QString());
    }

    // The letter chosen when connecting belongs to the share's folder; the folder that held it
    // before gives it up, the others keep theirs.
    void buchstabeVormerken() {
        const QString freigabe = QStringLiteral("/run/user/1000/gvfs/smb-share:server=a,share=x");
        LaufwerkBuchstabeVormerken(QStringLiteral("/media/stick"), QLatin1Char('E'));
        LaufwerkBuchstabeVormerken(QStringLiteral("/mnt/alt"), QLatin1Char('z'));
        LaufwerkBuchstabeVormerken(freigabe, QLatin1Char('Z'));
        QMap<QString, QChar> merk = gemerkt();
        QCOMPARE(merk.size(), 2);
        QCOMPARE(merk.value(freigabe), QLatin1Char('Z'));
        QCOMPARE(merk.value(QStringLiteral("/media/stick")), QLatin1Char('E'));
        const QList<LaufwerkOrt> orte = BuchstabenVergeben({"/", "/mnt/neu", freigabe}, merk);
        QCOMPARE(orte.size(), 3);
        QCOMPARE(orte[1].buchstabe, QLatin1Char('D'));
        QCOMPARE(orte[2].buchstabe, QLatin1Char('Z'));
        QCOMPARE(orte[2].ordner, freigabe);
    }

    // Without the network service the real one says so at once, in German, and never hangs.
    void ohneNetzDienst() {
        bool gemeldet = false;
        Ergebnis<QString> ergebnis;
        NetzDienstHolen().verbinden(QStringLiteral("smb://nas/daten"), {},
                                    [&](const Ergebnis<QString>& e) {
                                        ergebnis = e;
                                        gemeldet = true;
                                    });
        QTRY_VERIFY(gemeldet);
        QVERIFY(!ergebnis.ok());
        QVERIFY2(ergebnis.text().contains(QStringLiteral("gvfs")), qPrintable(ergebnis.text()));

        gemeldet = false;
        Status getrennt;
        NetzDienstHolen().trennen(umgebung.ordner() + QStringLiteral("/fehlt"),
                                  [&](const Status& s) {
                                      getrennt = s;
                                      gemeldet = true;
                                  });
        QTRY_VERIFY(gemeldet);
        QVERIFY(!getrennt.ok());
        QVERIFY(!getrennt.text().isEmpty());
    }
};

QTEST_MAIN(TestNetzLaufwerke)
#include "tst_netz_laufwerke.moc"
