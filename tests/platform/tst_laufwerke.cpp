/*
 * Tests drive letter handling from parsing the mount table to the queries on the finished map.
 * Mountinfo text becomes MountEintrag records, LaufwerksMounts picks those that become drives, and
 * BuchstabenVergeben hands out letters kept through a remembering file. The ORBELANE_DRIVES
 * variable is read into a map with warnings. Readiness, type, space, status, serial number and
 * udev label decoding are then checked against that map. Tests that need a map set the variable
 * and reread through setzeKarte, so a map stays in effect for later tests until replaced;
 * standardKarte removes it to see the machine's own mounts and sets one back.
 */
#include "platform/laufwerk_status.h"
#include "platform/laufwerk_zuordnung.h"
#include "platform/laufwerke.h"
#include "platform/mountinfo.h"
#include "platform/pfade.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/statvfs.h>

namespace {

// A mount table as a desktop machine has it, with the entries that must not become drives.
const char* const desktopTabelle =
    "25 1 0:23 / / rw,relatime - overlay overlay rw\n"
    "22 25 0:21 / /proc rw,relatime - proc proc rw\n"
    "23 25 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
    "24 25 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
    "26 24 0:24 / /dev/shm rw - tmpfs tmpfs rw\n"
    "27 24 0:25 / /dev/pts rw - devpts devpts rw\n"
    "32 23 0:29 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
    "40 25 259:1 / /boot/efi rw - vfat /dev/nvme0n1p1 rw\n"
    "41 25 259:2 / /home rw shared:1 - ext4 /dev/nvme0n1p2 rw\n"
    "42 25 259:2 /anna/projekt /mnt/bind rw - ext4 /dev/nvme0n1p2 rw\n"
    "43 25 7:3 / /snap/core/123 ro - squashfs /dev/loop3 ro\n"
    "44 25 0:40 / /run/user/1000 rw - tmpfs tmpfs rw\n"
    "45 25 8:17 / /media/anna/MEIN\\040STICK rw - vfat /dev/sdb1 rw\n"
    "46 25 11:0 / /run/media/anna/CD ro - iso9660 /dev/sr0 ro\n"
    "47 25 0:50 / /mnt/netz rw - nfs4 server:/export rw\n"
    "48 25 259:2 /resolv.conf /etc/resolv.conf rw - ext4 /dev/nvme0n1p2 rw\n"
    "49 25 0:51 / /home/anna/.cache/doc rw - fuse.portal portal rw\n"
    "50 25 0:52 / /tmp rw - tmpfs tmpfs rw\n"
    "51 25 0:53 / /mnt/platte rw - ext4 /dev/sdc1 rw\n"
    "52 25 0:54 / /etc/hostname rw - ext4 /dev/sdd1 rw\n"
    "kaputte zeile\n";

// Keeps the order LaufwerksMounts returns, so comparing the lists checks the order as well.
QStringList Punkte(const QList<MountEintrag>& liste) {
    QStringList punkte;
    for (const MountEintrag& e : liste)
        punkte.append(e.mountPunkt);
    return punkte;
}

} // namespace

class TestLaufwerke : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

    // Rereading right after setting makes the new map apply at once in the next query.
    void setzeKarte(const QByteArray& text) {
        qputenv("ORBELANE_DRIVES", text);
        LaufwerkeNeuLesen();
    }

private slots:
    void mountTabelle() {
        const QList<MountEintrag> tabelle = MountTabelleLesen(desktopTabelle);
        // The text has 21 lines; the last, "kaputte zeile", is dropped, leaving 20 entries.
        QCOMPARE(tabelle.size(), 20);
        // Index 12 is the line with mount id 45, since the list keeps the table's order; "\040" in
        // its mount point decodes to a space and "8:17" splits into major and minor.
        const MountEintrag& stick = tabelle[12];
        QCOMPARE(stick.mountPunkt, QStringLiteral("/media/anna/MEIN STICK"));
        QCOMPARE(stick.dateisystem, QStringLiteral("vfat"));
        QCOMPARE(stick.quelle, QStringLiteral("/dev/sdb1"));
        QCOMPARE(stick.major, 8u);
        QCOMPARE(stick.minor, 17u);
        // tabelle[9] is the bind mount of a subfolder (id 42), tabelle[10] the read-only squashfs
        // line (id 43).
        QCOMPARE(tabelle[9].wurzel, QStringLiteral("/anna/projekt"));
        QVERIFY(tabelle[10].nurLesen);
    }

    void welcheMountsLaufwerkeWerden() {
        // /etc/hostname stands for a bind mount of a single file from another file system.
        const auto istOrdner = [](const QString& p) { return p != QLatin1String("/etc/hostname"); };
        const QStringList punkte =
            Punkte(LaufwerksMounts(MountTabelleLesen(desktopTabelle), istOrdner));
        // Left out are proc, sysfs, devtmpfs, the tmpfs, devpts and cgroup2 mounts, /boot/efi, the
        // subfolder bind /mnt/bind, the squashfs snap, the portal fuse mount, /etc/resolv.conf and
        // /etc/hostname.
        QCOMPARE(punkte, (QStringList{"/", "/home", "/media/anna/MEIN STICK", "/run/media/anna/CD",
                                      "/mnt/netz", "/mnt/platte"}));
    }

    void buchstabenBleibenStabil() {
        QMap<QString, QChar> gemerkt;
        // The first folder gets C and the others D and E in the given order; gemerkt is filled in
        // on the way.
        QList<LaufwerkOrt> orte = BuchstabenVergeben({"/", "/home", "/media/stick"}, gemerkt);
        QCOMPARE(orte.size(), 3);
        QCOMPARE(orte[0].buchstabe, QLatin1Char('C'));
        QCOMPARE(orte[1].buchstabe, QLatin1Char('D'));
        QCOMPARE(orte[2].buchstabe, QLatin1Char('E'));
        // Through the file, the stick away and a new disk added: D stays, E stays reserved.
        gemerkt = MerkdateiLesen(MerkdateiText(gemerkt));
        orte = BuchstabenVergeben({"/", "/mnt/neu", "/home"}, gemerkt);
        QCOMPARE(orte.size(), 3);
        QCOMPARE(orte[1].buchstabe, QLatin1Char('D'));
        QCOMPARE(orte[1].ordner, QStringLiteral("/home"));
        // The result is ordered by letter, not by input: /mnt/neu comes first in the list but gets
        // F, because /home keeps D and E stays kept for the absent stick.
        QCOMPARE(orte[2].buchstabe, QLatin1Char('F'));
        QCOMPARE(orte[2].ordner, QStringLiteral("/mnt/neu"));
        // The stick comes back on E.
        orte = BuchstabenVergeben({"/", "/media/stick", "/home", "/mnt/neu"}, gemerkt);
        QCOMPARE(orte[2].buchstabe, QLatin1Char('E'));
        QCOMPARE(orte[2].ordner, QStringLiteral("/media/stick"));
    }

    void buchstabenWennAlleGemerktSind() {
        QMap<QString, QChar> gemerkt;
        // D through Z are all remembered for folders that are not present now, 23 entries.
        for (char b = 'D'; b <= 'Z'; ++b)
            gemerkt.insert(QStringLiteral("/alt/") + QLatin1Char(b), QLatin1Char(b));
        const QList<LaufwerkOrt> orte = BuchstabenVergeben({"/", "/alt/K", "/neu"}, gemerkt);
        QCOMPARE(orte.size(), 3);
        // With no free letter, a remembered entry of an absent folder is dropped to free one, here
        // D, the lowest, while /alt/K keeps its K.
        QCOMPARE(orte[1].buchstabe, QLatin1Char('D'));
        QCOMPARE(orte[1].ordner, QStringLiteral("/neu"));
        QCOMPARE(orte[2].buchstabe, QLatin1Char('K'));
        QVERIFY(!gemerkt.contains(QStringLiteral("/alt/D")));
    }

    void merkdateiMitSonderzeichen() {
        QMap<QString, QChar> gemerkt;
        // The key holds a space, "=", ";", a backslash and a newline, all characters that could
        // break the file's line format.
        gemerkt.insert(QStringLiteral("/media/a b=c;d\\e\nf"), QLatin1Char('G'));
        const QByteArray text = MerkdateiText(gemerkt);
        // The newline in the path must not start a new line, and reading gives back the same map.
        QCOMPARE(text.count('\n'), 1);
        QCOMPARE(MerkdateiLesen(text), gemerkt);
        // A line without "=" is ignored, "C=/x" is rejected as well, and so is a relative path.
        QVERIFY(MerkdateiLesen("unsinn\nC=/x\nD=relativ\n").isEmpty());
    }

    void umgebungsKarte_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet"); // "C=/x;D=/y" form of the result
        QTest::addColumn<int>("warnungen");
        // Entries are separated by ";", each a letter, "=" and an absolute folder.
        QTest::newRow("zwei") << "C=/tmp/x;D=/mnt/y"
                              << "C=/tmp/x;D=/mnt/y" << 0;
        // Letters are upper-cased; a colon after the letter, spaces around the parts and a
        // trailing slash are dropped.
        QTest::newRow("klein und doppelpunkt") << "c:=/tmp/x; d = /mnt/y/ "
                                               << "C=/tmp/x;D=/mnt/y" << 0;
        QTest::newRow("sortiert") << "E=/e;C=/c"
                                  << "C=/c;E=/e" << 0;
        QTest::newRow("leere eintraege") << ";;C=/c;"
                                         << "C=/c" << 0;
        // A bad entry is skipped with one warning while the good ones stay; for a letter given
        // twice in any case the first wins.
        QTest::newRow("kein gleich") << "C=/c;D"
                                     << "C=/c" << 1;
        QTest::newRow("ziffer") << "1=/x;C=/c"
                                << "C=/c" << 1;
        QTest::newRow("relativ") << "C=/c;D=mnt/y"
                                 << "C=/c" << 1;
        QTest::newRow("leerer ordner") << "C="
                                       << "" << 1;
        QTest::newRow("doppelt") << "C=/a;c=/b"
                                 << "C=/a" << 1;
        // Only the letters A to Z are taken: a digit or "Ä" is refused.
        QTest::newRow("umlaut buchstabe") << "Ä=/a"
                                          << "" << 1;
    }
    void umgebungsKarte() {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QFETCH(int, warnungen);
        const LaufwerkKarteText karte = LaufwerkKarteLesen(text);
        QStringList teile;
        for (const LaufwerkOrt& o : karte.orte)
            teile.append(QString(o.buchstabe) + QLatin1Char('=') + o.ordner);
        QCOMPARE(teile.join(QLatin1Char(';')), erwartet);
        QCOMPARE(karte.warnungen.size(), warnungen);
    }

    void karteAusDerUmgebung() {
        const QString c = umgebung.ordner();
        QDir(c).mkdir(QStringLiteral("d"));
        // c is given lower-case, d exists, E's folder is missing, and "x" without "=" causes the
        // one warning.
        setzeKarte(QFile::encodeName(QStringLiteral("c=%1;D=%1/d;E=%1/weg;x").arg(c)));
        // E is listed although its folder does not exist.
        QCOMPARE(LogischeLaufwerke(), (QStringList{"c:\\", "d:\\", "e:\\"}));
        QCOMPARE(LaufwerkKartenWarnungen().size(), 1);
        QVERIFY(LaufwerkBereit(QLatin1Char('c')));
        QVERIFY(LaufwerkBereit(QLatin1Char('D')));
        // A letter whose folder has gone is there but not ready; an unmapped one is not there.
        QVERIFY(!LaufwerkBereit(QLatin1Char('E')));
        QCOMPARE(LaufwerkPruefen(QLatin1Char('E')).fehler, int(FehlerDatentraegerNichtBereit));
        // An unmapped Q gives the same error code as the missing-folder E, but LaufwerksTyp tells
        // it apart as KeinStamm.
        QCOMPARE(LaufwerkPruefen(QLatin1Char('Q')).fehler, int(FehlerDatentraegerNichtBereit));
        QCOMPARE(LaufwerksTyp(QLatin1Char('Q')), LaufwerkTyp::KeinStamm);
        QCOMPARE(DatentraegerInfoLesen(QLatin1Char('E')).fehler,
                 int(FehlerDatentraegerNichtBereit));
        // The folder comes back: ready again, without reading the map anew.
        QDir(c).mkdir(QStringLiteral("weg"));
        QVERIFY(LaufwerkBereit(QLatin1Char('e')));
        // A changed variable is picked up by itself.
        qputenv("ORBELANE_DRIVES", QFile::encodeName(QStringLiteral("C=") + c));
        QCOMPARE(LogischeLaufwerke(), QStringList{"c:\\"});
    }

    void ramDiskTyp() {
        // Reads this process's real mount table; R needs a real tmpfs mount, and the test is
        // skipped without one.
        const QList<MountEintrag> mounts = [] {
            QFile f(QStringLiteral("/proc/self/mountinfo"));
            f.open(QIODevice::ReadOnly);
            return MountTabelleLesen(f.readAll());
        }();
        QString tmpfs;
        for (const MountEintrag& e : mounts) {
            if (e.dateisystem == QLatin1String("tmpfs") &&
                e.mountPunkt == QLatin1String("/dev/shm"))
                tmpfs = e.mountPunkt;
        }
        if (tmpfs.isEmpty())
            QSKIP("/dev/shm is no tmpfs on this machine");
        setzeKarte(QFile::encodeName(QStringLiteral("C=%1;R=%2").arg(umgebung.ordner(), tmpfs)));
        QCOMPARE(LaufwerksTyp(QLatin1Char('R')), LaufwerkTyp::RamDisk);
        // LaufwerkSuchen accepts the letter in lower case and reports the file system of the mount
        // behind it.
        QCOMPARE(LaufwerkSuchen(QLatin1Char('r')).wert.dateisystem, QStringLiteral("tmpfs"));
    }

    void platz() {
        setzeKarte(QFile::encodeName(QStringLiteral("C=") + umgebung.ordner()));
        const Ergebnis<LaufwerkPlatz> p = LaufwerkPlatzLesen(QStringLiteral("c:\\"));
        QVERIFY(p.ok());
        QVERIFY(p.wert.gesamt > 0);
        QVERIFY(p.wert.frei <= p.wert.freiGesamt);
        QVERIFY(p.wert.freiGesamt <= p.wert.gesamt);
        // An unmapped drive gives the not-ready error instead of a zero size.
        QCOMPARE(LaufwerkPlatzLesen(QStringLiteral("q:\\")).fehler,
                 int(FehlerDatentraegerNichtBereit));
    }

    // Used space is what df shows, (f_blocks - f_bfree) * f_frsize, the blocks kept for root
    // included, both in a path's space and in the drive status; free is what the user may still
    // use. Other programs write meanwhile, so a reading counts only when statvfs tells the same
    // before and after it.
    void belegtWieStatvfs() {
        setzeKarte(QFile::encodeName(QStringLiteral("C=") + umgebung.ordner()));
        const QByteArray ordner = QFile::encodeName(umgebung.ordner());
        bool ruhig = false;
        // Up to 100 tries; a try counts only when free and available blocks are the same in both
        // statvfs readings around the calls.
        for (int versuch = 0; versuch < 100 && !ruhig; ++versuch) {
            struct statvfs vorher {};
            struct statvfs nachher {};
            QCOMPARE(statvfs(ordner.constData(), &vorher), 0);
            const Ergebnis<LaufwerkPlatz> platz = LaufwerkPlatzLesen(QStringLiteral("c:\\"));
            const LaufwerkStatus status = LaufwerkStatusLesen(QLatin1Char('C'));
            QCOMPARE(statvfs(ordner.constData(), &nachher), 0);
            if (vorher.f_bfree != nachher.f_bfree || vorher.f_bavail != nachher.f_bavail)
                continue;
            ruhig = true;
            const auto einheit = qint64(vorher.f_frsize);
            // Example: f_blocks 1000, f_bfree 400, f_frsize 4096 give (1000 - 400) * 4096 =
            // 2457600 bytes used.
            const qint64 belegt = qint64(vorher.f_blocks - vorher.f_bfree) * einheit;
            QVERIFY(platz.ok());
            QCOMPARE(platz.wert.belegt(), belegt);
            QCOMPARE(status.belegt(), belegt);
            QCOMPARE(status.gesamt(), qint64(vorher.f_blocks) * einheit);
            // frei uses f_bavail, which is at most f_bfree, so with blocks kept for root frei plus
            // belegt stays below gesamt.
            QCOMPARE(status.frei(), qint64(vorher.f_bavail) * einheit);
            QCOMPARE(status.clusterGroesse, einheit);
            QCOMPARE(status.clusterFrei, qint64(vorher.f_bavail));
        }
        // Fails if no quiet pair of readings came in 100 tries.
        QVERIFY(ruhig);
    }

    void seriennummer_data() {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<quint32>("nummer");
        // Dashes are removed and the hex read: "1234-ABCD" gives 0x1234ABCD, a 16-digit number its
        // last 8 digits, a UUID its first 8; empty or too short ("12-34", 4 digits) gives 0.
        QTest::newRow("fat") << "1234-ABCD" << 0x1234ABCDu;
        QTest::newRow("ntfs") << "0A1B2C3D4E5F6071" << 0x4E5F6071u;
        QTest::newRow("uuid") << "a1b2c3d4-0000-1111-2222-333344445555" << 0xA1B2C3D4u;
        QTest::newRow("leer") << "" << 0u;
        QTest::newRow("zu kurz") << "12-34" << 0u;
    }
    void seriennummer() {
        QFETCH(QString, uuid);
        QFETCH(quint32, nummer);
        QCOMPARE(SeriennummerAusUuid(uuid), nummer);
    }

    void udevNamen() {
        // A "\x20" escape decodes to its byte, raw UTF-8 bytes are read as UTF-8, and a cut-off
        // escape "\x2" stays as written.
        QCOMPARE(UdevNameDekodieren("MEIN\\x20STICK"), QStringLiteral("MEIN STICK"));
        QCOMPARE(UdevNameDekodieren("GR\xc3\x9c\x4e"), QStringLiteral("GRÜN"));
        QCOMPARE(UdevNameDekodieren("ende\\x2"), QStringLiteral("ende\\x2"));
    }

    // The map of this machine: C: is "/", every other letter a real mount, letters remembered
    // beside the registry store.
    void standardKarte() {
        // The variable is set back before any check, because a failing check returns at once and
        // would leave the machine's map for later tests.
        qunsetenv("ORBELANE_DRIVES");
        LaufwerkeNeuLesen();
        const QList<Laufwerk> liste = Laufwerke();
        qputenv("ORBELANE_DRIVES", QFile::encodeName(QStringLiteral("C=") + umgebung.ordner()));
        LaufwerkeNeuLesen();
        QVERIFY(!liste.isEmpty());
        QCOMPARE(liste[0].buchstabe, QLatin1Char('C'));
        QCOMPARE(liste[0].ordner, QStringLiteral("/"));
        for (const Laufwerk& lw : liste) {
            QVERIFY(lw.buchstabe >= QLatin1Char('C') && lw.buchstabe <= QLatin1Char('Z'));
            QVERIFY(lw.ordner.startsWith(QLatin1Char('/')));
            QVERIFY(!lw.ordner.startsWith(QLatin1String("/proc")));
        }
        // Only drives beyond C are remembered, in the "drives" file beside the registry file, so
        // it holds one entry less than the list.
        if (liste.size() > 1) {
            QFile merk(QFileInfo(umgebung.registryDatei()).absolutePath() +
                       QStringLiteral("/drives"));
            QVERIFY(merk.open(QIODevice::ReadOnly));
            QCOMPARE(MerkdateiLesen(merk.readAll()).size(), liste.size() - 1);
        }
    }
};

QTEST_MAIN(TestLaufwerke)
#include "tst_laufwerke.moc"
