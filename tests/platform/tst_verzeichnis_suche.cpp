/*
 * Tests a find-first/find-next style listing of a fixture folder that is reached as "c:\liste".
 * initTestCase builds the fixture once: plain, hidden, read-only, case-varied, umlaut and
 * backslash names, two links, an optional sparse large file, optional stored attributes and a
 * fixed time. Each test lists through EintraegeLesen or VerzeichnisSuche and compares names,
 * attributes, sizes and times with what the fixture set, and SucheFindetEtwas must agree with the
 * listing. The flags grossGeht and xattrGeht record what the scratch file system allowed, and the
 * tests that rely on them adapt their expectations or skip.
 */
#include "platform/laufwerke.h"
#include "platform/verzeichnis_suche.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// 2001-02-03 04:05:06.789 UTC
const qint64 festeZeitMs = 981173106789;

// Stores the value under the extended attribute "user.DOSATTRIB" and returns false when the file
// system refuses it; initTestCase uses that result to decide whether the attribute tests can run.
bool XattrSetzen(const QString& pfad, const QByteArray& wert) {
    return setxattr(QFile::encodeName(pfad).constData(), "user.DOSATTRIB", wert.constData(),
                    static_cast<size_t>(wert.size()), 0) == 0;
}

void ZeitSetzen(const QString& pfad, qint64 ms) {
    // Access and modification time get the same value, split into whole seconds and a nanosecond
    // remainder; for example, 1789 ms becomes 1 s and 789000000 ns.
    const timespec t[2] = {
        {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000},
        {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000}};
    utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), t, AT_SYMLINK_NOFOLLOW);
}

// Sorted, so that comparisons do not depend on the order in which the listing returns entries.
QStringList Namen(const QList<VerzeichnisEintrag>& liste) {
    QStringList namen;
    for (const VerzeichnisEintrag& e : liste)
        namen.append(e.name);
    namen.sort();
    return namen;
}

} // namespace

// Find-first/find-next over a fixture folder on drive C:.
class TestVerzeichnisSuche : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    QString ordner; // native "c:\liste"
    // Both flags are set in initTestCase; false means the file system refused, and the checks that
    // depend on it are left out.
    bool xattrGeht = false;
    bool grossGeht = false;

    QString pfad(const QString& name) const { return ordner + QLatin1Char('/') + name; }

    // Finds an entry by its exact name in a full listing; an unknown name yields a
    // default-constructed entry, so the comparisons that follow fail rather than crash.
    VerzeichnisEintrag eintrag(const QString& name) {
        const Ergebnis<QList<VerzeichnisEintrag>> e =
            EintraegeLesen(QStringLiteral("c:\\liste\\*.*"));
        for (const VerzeichnisEintrag& x : e.wert) {
            if (x.name == name)
                return x;
        }
        return {};
    }

private slots:
    void initTestCase() {
        // Called before any listing of a drive path.
        LaufwerkeNeuLesen();
        ordner = umgebung.ordner() + QStringLiteral("/liste");
        QDir().mkpath(ordner + QStringLiteral("/Ordner"));
        QDir().mkpath(ordner + QStringLiteral("/.versteckter_ordner"));
        umgebung.dateiAnlegen(QStringLiteral("liste/a.txt"), "abc");
        umgebung.dateiAnlegen(QStringLiteral("liste/B.TXT"), "");
        umgebung.dateiAnlegen(QStringLiteral("liste/ohne"), "1234567");
        umgebung.dateiAnlegen(QStringLiteral("liste/.profil"), "x");
        umgebung.dateiAnlegen(QStringLiteral("liste/viele.punkte.im.namen.txt"), "x");
        umgebung.dateiAnlegen(QStringLiteral("liste/Übung.doc"), "x");
        umgebung.dateiAnlegen(QStringLiteral("liste/back\\slash"), "x");
        umgebung.dateiAnlegen(QStringLiteral("liste/nurlesen.txt"), "x");
        // 0444 removes write permission for everyone, and the listing reports this as read-only.
        chmod(QFile::encodeName(pfad(QStringLiteral("nurlesen.txt"))).constData(), 0444);
        // The link targets are relative to the link's folder: link_ordner resolves to Ordner, and
        // kaputt resolves to nothing.
        symlink("Ordner", QFile::encodeName(pfad(QStringLiteral("link_ordner"))).constData());
        symlink("fehlt", QFile::encodeName(pfad(QStringLiteral("kaputt"))).constData());
        // A sparse file above 4 GiB where the file system allows it.
        const int fd = open(QFile::encodeName(pfad(QStringLiteral("gross.bin"))).constData(),
                            O_CREAT | O_WRONLY, 0644);
        // 5 GiB plus 7 bytes is more than 4 GiB, so the size does not fit in 32 bits; ftruncate
        // makes the file sparse, and grossGeht is true only when both open and ftruncate succeed.
        grossGeht = fd >= 0 && ftruncate(fd, 5LL * 1024 * 1024 * 1024 + 7) == 0;
        if (fd >= 0)
            close(fd);
        // The other stored values are only written once the first write has shown that the file
        // system keeps them.
        xattrGeht = XattrSetzen(pfad(QStringLiteral("a.txt")), "0x25"); // R bit in xattr: ignored
        if (xattrGeht) {
            XattrSetzen(pfad(QStringLiteral("B.TXT")), "0x6");
            XattrSetzen(pfad(QStringLiteral("Ordner")), "0x10");
        }
        ZeitSetzen(pfad(QStringLiteral("ohne")), festeZeitMs);
    }

    void alleEintraegeOhnePunkte() {
        const Ergebnis<QList<VerzeichnisEintrag>> e =
            EintraegeLesen(QStringLiteral("c:\\liste\\*.*"));
        QVERIFY(e.ok());
        // Every entry except "." and ".." is expected, including hidden names; "*.*" also matches
        // names without a dot, such as "ohne". The backslash in the on-disk name is listed as
        // U+F05C.
        QStringList erwartet{".profil",
                             ".versteckter_ordner",
                             "B.TXT",
                             "Ordner",
                             "a.txt",
                             QStringLiteral("back\uF05Cslash"),
                             "kaputt",
                             "link_ordner",
                             "nurlesen.txt",
                             "ohne",
                             "viele.punkte.im.namen.txt",
                             QStringLiteral("Übung.doc")};
        if (grossGeht)
            erwartet.append(QStringLiteral("gross.bin"));
        erwartet.sort();
        QCOMPARE(Namen(e.wert), erwartet);
        // "*", a trailing backslash and a native path list the same.
        QCOMPARE(Namen(EintraegeLesen(QStringLiteral("c:\\liste\\*")).wert), erwartet);
        // The folder name differs in case from "liste" on disk and still lists the same entries.
        QCOMPARE(Namen(EintraegeLesen(QStringLiteral("c:\\LISTE\\")).wert), erwartet);
        QCOMPARE(Namen(EintraegeLesen(ordner + QStringLiteral("/*")).wert), erwartet);
    }

    void masken_data() {
        QTest::addColumn<QString>("maske");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("*.txt") << "*.txt"
                               << QStringList{"B.TXT", "a.txt", "nurlesen.txt",
                                              "viele.punkte.im.namen.txt"};
        // "*." matches only names without a dot: the folder, both links, "ohne" and the backslash
        // name.
        QTest::newRow("*.") << "*."
                            << QStringList{"Ordner", QStringLiteral("back\uF05Cslash"), "kaputt",
                                           "link_ordner", "ohne"};
        QTest::newRow("umlaut") << "üb*" << QStringList{QStringLiteral("Übung.doc")};
        // The match ignores case, but the entry keeps the spelling it has on disk.
        QTest::newRow("name ohne fall") << "A.TXT" << QStringList{"a.txt"};
        QTest::newRow("name genau") << "B.TXT" << QStringList{"B.TXT"};
        QTest::newRow("nichts") << "*.xyz" << QStringList{};
        // "." matches no entry, because the folder itself is not listed.
        QTest::newRow("punkt") << "." << QStringList{};
    }
    void masken() {
        QFETCH(QString, maske);
        QFETCH(QStringList, namen);
        const Ergebnis<QList<VerzeichnisEintrag>> e =
            EintraegeLesen(QStringLiteral("c:\\liste\\") + maske);
        QVERIFY(e.ok());
        namen.sort();
        QCOMPARE(Namen(e.wert), namen);
        // SucheFindetEtwas must be true exactly when the listing is not empty.
        QCOMPARE(SucheFindetEtwas(QStringLiteral("c:\\liste\\") + maske), !namen.isEmpty());
    }

    void attributeUndGroessen() {
        const VerzeichnisEintrag ohne = eintrag(QStringLiteral("ohne"));
        // "ohne" has no leading dot, is writable and has no stored value, so no attribute bit is
        // set.
        QCOMPARE(ohne.attribute, 0u);
        QCOMPARE(ohne.groesse, 7);
        QCOMPARE(ohne.geschrieben, QDateTime::fromMSecsSinceEpoch(festeZeitMs, Qt::UTC));
        QCOMPARE(ohne.geschrieben.timeSpec(), Qt::UTC);
        QCOMPARE(ohne.zugegriffen, QDateTime::fromMSecsSinceEpoch(festeZeitMs, Qt::UTC));

        QCOMPARE(eintrag(QStringLiteral("nurlesen.txt")).attribute, quint32(AttrNurLesen));
        // A leading dot alone makes an entry hidden.
        QCOMPARE(eintrag(QStringLiteral(".profil")).attribute, quint32(AttrVersteckt));
        QCOMPARE(eintrag(QStringLiteral(".versteckter_ordner")).attribute,
                 quint32(AttrVersteckt | AttrOrdner));
        const VerzeichnisEintrag ordnerEintrag = eintrag(QStringLiteral("Ordner"));
        QVERIFY(ordnerEintrag.istOrdner());
        // A folder is always reported with size 0.
        QCOMPARE(ordnerEintrag.groesse, 0);
        if (grossGeht)
            QCOMPARE(eintrag(QStringLiteral("gross.bin")).groesse, 5LL * 1024 * 1024 * 1024 + 7);
    }

    void dosAttributeAusXattr() {
        if (!xattrGeht)
            QSKIP("The scratch folder's file system keeps no user extended attributes");
        // R and D in the stored value do not count: R is the permission, D the type.
        QCOMPARE(eintrag(QStringLiteral("a.txt")).attribute, quint32(AttrArchiv | AttrSystem));
        QCOMPARE(eintrag(QStringLiteral("B.TXT")).attribute, quint32(AttrVersteckt | AttrSystem));
        QCOMPARE(eintrag(QStringLiteral("Ordner")).attribute, quint32(AttrOrdner));
        // Without reading them: only what name and permissions say.
        VerzeichnisSuche suche(QStringLiteral("c:\\liste\\a.txt"), SucheOhneDosAttribute);
        VerzeichnisEintrag e;
        QVERIFY(suche.naechster(e));
        QCOMPARE(e.attribute, 0u);
    }

    void verknuepfungen() {
        const VerzeichnisEintrag link = eintrag(QStringLiteral("link_ordner"));
        // A link to a folder reports both the folder bit and the link bit, while the broken link
        // cannot report the folder bit.
        QCOMPARE(link.attribute, quint32(AttrOrdner | AttrVerknuepfung));
        const VerzeichnisEintrag kaputt = eintrag(QStringLiteral("kaputt"));
        QCOMPARE(kaputt.attribute & (AttrOrdner | AttrVerknuepfung), quint32(AttrVerknuepfung));
        // With SucheLinksNichtFolgen the link itself is examined, so the folder bit is absent; a
        // single name gives exactly one entry, and the end of the listing is not an error.
        VerzeichnisSuche suche(QStringLiteral("c:\\liste\\link_ordner"), SucheLinksNichtFolgen);
        VerzeichnisEintrag e;
        QVERIFY(suche.naechster(e));
        QCOMPARE(e.attribute & (AttrOrdner | AttrVerknuepfung), quint32(AttrVerknuepfung));
        QVERIFY(!suche.naechster(e));
        QVERIFY(suche.status().ok());
    }

    void fehler_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("fehler");
        QTest::newRow("ordner fehlt") << "c:\\fehlt\\*.*" << int(FehlerPfadNichtGefunden);
        // A file that is used as a folder gives the same code as a folder that does not exist.
        QTest::newRow("datei als ordner") << "c:\\liste\\ohne\\*.*" << int(FehlerPfadNichtGefunden);
        QTest::newRow("laufwerk fehlt") << "q:\\*.*" << int(FehlerDatentraegerNichtBereit);
    }
    void fehler() {
        QFETCH(QString, pfad);
        QFETCH(int, fehler);
        VerzeichnisSuche suche(pfad);
        VerzeichnisEintrag e;
        // The failure shows up at the first call to naechster, and status() carries the code.
        QVERIFY(!suche.naechster(e));
        QCOMPARE(suche.status().fehler, fehler);
        QVERIFY(!SucheFindetEtwas(pfad));
    }

    void leererOrdnerIstKeinFehler() {
        QDir().mkpath(umgebung.ordner() + QStringLiteral("/leer"));
        VerzeichnisSuche suche(QStringLiteral("c:\\leer\\*.*"));
        VerzeichnisEintrag e;
        // An empty folder ends at once, but unlike a missing one it leaves status() ok.
        QVERIFY(!suche.naechster(e));
        QVERIFY(suche.status().ok());
    }

    void findetMitErlaubtenAttributen() {
        // Like a plain directory lookup: hidden entries and folders only when asked for.
        QVERIFY(SucheFindetEtwas(QStringLiteral("c:\\liste\\.profil")));
        // With allowed attributes 0, the hidden ".profil" is not found, while plain "*.txt"
        // entries still are; a folder needs AttrOrdner, and AttrVersteckt alone does not admit it.
        QVERIFY(!SucheFindetEtwas(QStringLiteral("c:\\liste\\.profil"), 0));
        QVERIFY(!SucheFindetEtwas(QStringLiteral("c:\\liste\\Ordner"), AttrVersteckt));
        QVERIFY(SucheFindetEtwas(QStringLiteral("c:\\liste\\Ordner"), AttrOrdner));
        QVERIFY(SucheFindetEtwas(QStringLiteral("c:\\liste\\*.txt"), 0));
    }
};

QTEST_MAIN(TestVerzeichnisSuche)
#include "tst_verzeichnis_suche.moc"
