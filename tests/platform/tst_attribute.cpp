/*
 * Checks the platform layer that maps DOS attributes and file times onto real files in a scratch
 * folder, reached through drive paths such as c:\\r.txt. Read-only is kept in the permission bits.
 * Hidden, system, archive and other bits are kept as text or as Samba binary data in the
 * user.DOSATTRIB extended attribute. The parser and writer DosAttributLesen and
 * DosAttributSchreiben are first checked on raw values. initTestCase probes once whether the
 * scratch file system takes user extended attributes, and every case that needs them skips when it
 * does not.
 */
#include "platform/attribute.h"
#include "platform/dos_attribut.h"
#include "platform/laufwerke.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// Returns the raw bytes of user.DOSATTRIB, or an empty array whenever getxattr fails. An absent
// attribute and one longer than the 256-byte buffer therefore both read as empty, and the tests
// compare against QByteArray() to mean nothing is stored.
QByteArray XattrRoh(const QString& pfad) {
    char puffer[256];
    const ssize_t n =
        getxattr(QFile::encodeName(pfad).constData(), "user.DOSATTRIB", puffer, sizeof puffer);
    return n < 0 ? QByteArray() : QByteArray(puffer, n);
}

// Permission bits including setuid, setgid and sticky, with the file type masked off, so a regular
// file with mode 0100644 gives 0644.
mode_t Modus(const QString& pfad) {
    struct stat st;
    stat(QFile::encodeName(pfad).constData(), &st);
    return st.st_mode & 07777;
}

// Samba's binary form, version 5, as a Samba server writes it: empty hex text, version, level,
// then valid flags, attribute and a creation time.
QByteArray SambaV5(quint32 attribut) {
    // Builds 24 bytes: 2 leading, 4 for version and level, 2 padding, 4 valid flags, 4 attribute
    // bytes at offsets 12 to 15, then 8 creation-time bytes. Only the attribute field depends on
    // the argument, so two results differ only there.
    QByteArray b;
    b.append('\0');
    b.append('\0');                  // align 2
    b.append("\x05\x00\x05\x00", 4); // version 5, level 5
    b.append("\x00\x00", 2);         // align 4
    // Appends v least significant byte first, so 0x11 becomes the bytes 11 00 00 00.
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    le32(0x11); // valid: attribute + create time
    le32(attribut);
    // Fixed creation-time bytes, so that whole results can be compared byte for byte.
    b.append("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    return b;
}

} // namespace

// Attributes and times of real files in the scratch folder.
class TestAttribute : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    // Set once in initTestCase; every case that reads or writes user.DOSATTRIB skips when it is
    // false.
    bool xattrGeht = false;

private slots:
    void initTestCase() {
        LaufwerkeNeuLesen();
        // The probe file keeps its test value afterwards; only whether setxattr returned 0
        // matters.
        const QString probe = umgebung.dateiAnlegen(QStringLiteral("probe"), "x");
        xattrGeht =
            setxattr(QFile::encodeName(probe).constData(), "user.DOSATTRIB", "0x0", 3, 0) == 0;
    }

    // Each row feeds a raw value to DosAttributLesen. Text rows cover lower and upper case
    // prefixes and a trailing NUL, binary rows the Samba layout, and rows with -1 must yield no
    // value at all.
    void dosAttributText_data() {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("erwartet"); // -1: unreadable
        QTest::newRow("wine") << QByteArray("0x20") << 0x20;
        QTest::newRow("mit nul") << QByteArray("0x22\0", 5) << 0x22;
        QTest::newRow("gross") << QByteArray("0X2F") << 0x2F;
        QTest::newRow("samba v5") << SambaV5(0x26) << 0x26;
        QTest::newRow("nur 0x") << QByteArray("0x") << -1;
        QTest::newRow("leer") << QByteArray() << -1;
        QTest::newRow("unsinn") << QByteArray("hallo") << -1;
        // 15 bytes end inside the attribute field at offsets 12 to 15, so the form is too short to
        // read.
        QTest::newRow("abgeschnittene binaerform") << SambaV5(0x26).left(15) << -1;
        // Same leading layout as SambaV5, but only 14 bytes, with version and level 9 instead of
        // 5.
        QTest::newRow("unbekannte version")
            << QByteArray("\0\0\x09\0\x09\0\0\0\0\0\0\0\0\0", 14) << -1;
    }
    void dosAttributText() {
        QFETCH(QByteArray, wert);
        QFETCH(int, erwartet);
        const std::optional<quint32> bits = DosAttributLesen(wert);
        // A value must exist exactly when the row expects one, and only then is it compared.
        QCOMPARE(bits.has_value(), erwartet >= 0);
        if (bits)
            QCOMPARE(int(*bits), erwartet);
    }

    void dosAttributSchreiben() {
        // With no old value the text form is written; an old text value is replaced, and zero
        // prints as 0x0 without padding.
        QCOMPARE(DosAttributSchreiben({}, 0x22), QByteArray("0x22"));
        QCOMPARE(DosAttributSchreiben("0x20", 0), QByteArray("0x0"));
        // Samba's binary form keeps everything but the attribute field.
        const QByteArray neu = DosAttributSchreiben(SambaV5(0x20), 0x06);
        // Same length and the same bytes as a fresh SambaV5(0x06): padding, version, valid flags
        // and time are carried over.
        QCOMPARE(neu.size(), SambaV5(0x20).size());
        QCOMPARE(neu, SambaV5(0x06));
    }

    void nurLesenUeberRechte() {
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("r.txt"), "x");
        // Group write is set here, so the expected 0644 after clearing shows that clearing R
        // restores only the owner's write bit.
        chmod(QFile::encodeName(datei).constData(), 0664);
        // Setting R removes every write bit: 0664 becomes 0444.
        QVERIFY(AttributeSetzen(QStringLiteral("c:\\r.txt"), AttrNurLesen).ok());
        QCOMPARE(Modus(datei), mode_t(0444));
        // The upper-case name reaches the same file, and the read reports R alone.
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\R.TXT")).wert, quint32(AttrNurLesen));
        QVERIFY(AttributeSetzen(QStringLiteral("c:\\r.txt"), 0).ok());
        QCOMPARE(Modus(datei), mode_t(0644));
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\r.txt")).wert, 0u);
    }

    void versteckSystemArchivUeberXattr() {
        if (!xattrGeht)
            QSKIP("The scratch folder's file system keeps no user extended attributes");
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("hsa.txt"), "x");
        QVERIFY(AttributeSetzen(QStringLiteral("c:\\hsa.txt"), AttrVersteckt | AttrArchiv).ok());
        // H and A land in the stored text; R plays no part in it.
        QCOMPARE(XattrRoh(datei), QByteArray("0x22"));
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\hsa.txt")).wert,
                 quint32(AttrVersteckt | AttrArchiv));
        QVERIFY(
            AttributeSetzen(QStringLiteral("c:\\hsa.txt"), AttrSystem | AttrNurLesen | AttrOrdner)
                .ok());
        // R went to the permission bits and D is dropped for a plain file, so only the S bit
        // remains stored.
        QCOMPARE(XattrRoh(datei), QByteArray("0x4"));
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\hsa.txt")).wert,
                 quint32(AttrSystem | AttrNurLesen));
        // Other bits a Samba server stored stay.
        setxattr(QFile::encodeName(datei).constData(), "user.DOSATTRIB", "0x2004", 6, 0);
        QVERIFY(AttributeSetzen(QStringLiteral("c:\\hsa.txt"), AttrArchiv).ok());
        // 0x2004 becomes 0x2020: the 0x2000 bit written outside survives, the 0x4 bit stored for S
        // in the previous step is cleared, and A is added.
        QCOMPARE(XattrRoh(datei), QByteArray("0x2020"));
    }

    // Writing user.DOSATTRIB needs write permission: R and H together, and H on a file that is
    // read-only already, work for the file's owner (no root privilege hides the order).
    void nurLesenUndVersteckt_data() {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<quint32>("attribute");
        QTest::addColumn<int>("nachher");
        QTest::newRow("R und H setzen") << 0644 << quint32(AttrNurLesen | AttrVersteckt) << 0444;
        // The file is already 0444 and R stays, so the owner must store H on a file without write
        // permission.
        QTest::newRow("H zu R") << 0444 << quint32(AttrNurLesen | AttrVersteckt) << 0444;
        // Clearing R restores owner write: 0444 becomes 0644.
        QTest::newRow("R weg, H dazu") << 0444 << quint32(AttrVersteckt) << 0644;
        // Without R involved, the mode stays as it was, group bits included.
        QTest::newRow("nur H") << 0640 << quint32(AttrVersteckt) << 0640;
    }
    void nurLesenUndVersteckt() {
        QFETCH(int, vorher);
        QFETCH(quint32, attribute);
        QFETCH(int, nachher);
        if (!xattrGeht)
            QSKIP("The scratch folder's file system keeps no user extended attributes");
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("rh.txt"), "x");
        const QByteArray nativ = QFile::encodeName(datei);
        // Every row reuses rh.txt, so whatever an earlier row stored is removed first.
        removexattr(nativ.constData(), "user.DOSATTRIB");
        QCOMPARE(chmod(nativ.constData(), mode_t(vorher)), 0);
        // As root the file goes to the ordinary user that the test then acts as.
        if (geteuid() == 0)
            QCOMPARE(chown(nativ.constData(), 65534, 65534), 0);
        // The scratch folder must be searchable by the ordinary user, or the path cannot be
        // resolved.
        QCOMPARE(chmod(QFile::encodeName(umgebung.ordner()).constData(), 0755), 0);
        // Declared outside the block, so the result outlives the OhneRootRechte scope it is taken
        // in.
        Status s;
        {
            OhneRootRechte benutzer;
            s = AttributeSetzen(QStringLiteral("c:\\rh.txt"), attribute);
        }
        QVERIFY2(s.ok(), qPrintable(s.text()));
        QCOMPARE(Modus(datei), mode_t(nachher));
        // Every row stores 0x2: H goes into the text, while R is only ever kept in the permission
        // bits.
        QCOMPARE(XattrRoh(datei), QByteArray("0x2"));
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\rh.txt")).wert, attribute);
    }

    void sambaBinaerformBleibt() {
        if (!xattrGeht)
            QSKIP("The scratch folder's file system keeps no user extended attributes");
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("samba.txt"), "x");
        const QByteArray alt = SambaV5(0x20);
        setxattr(QFile::encodeName(datei).constData(), "user.DOSATTRIB", alt.constData(),
                 static_cast<size_t>(alt.size()), 0);
        // The binary form is read: attribute 0x20 comes back as A alone.
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\samba.txt")).wert, quint32(AttrArchiv));
        QVERIFY(AttributeSetzen(QStringLiteral("c:\\samba.txt"), AttrVersteckt).ok());
        // The rewrite keeps the binary layout and changes only the attribute field.
        QCOMPARE(XattrRoh(datei), SambaV5(0x02));
    }

    void punktNameBleibtVersteckt() {
        if (!xattrGeht)
            QSKIP("The scratch folder's file system keeps no user extended attributes");
        const QString datei = umgebung.dateiAnlegen(QStringLiteral(".punkt"), "x");
        // A leading dot reads as hidden although nothing is stored.
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\.punkt")).wert, quint32(AttrVersteckt));
        // Keeping H needs no stored bit.
        QVERIFY(AttributeSetzen(QStringLiteral("c:\\.punkt"), AttrVersteckt).ok());
        QCOMPARE(XattrRoh(datei), QByteArray());
        // Taking it away cannot work; A is applied all the same.
        const Status s = AttributeSetzen(QStringLiteral("c:\\.punkt"), AttrArchiv);
        // Removing H from a dot name fails with FehlerNichtUnterstuetzt and a message naming the
        // path.
        QCOMPARE(s.fehler, int(FehlerNichtUnterstuetzt));
        QCOMPARE(s.text(), MeldungPunktNameVersteckt(QStringLiteral("c:\\.punkt")));
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\.punkt")).wert,
                 quint32(AttrVersteckt | AttrArchiv));
    }

    void ohneErweiterteAttribute() {
        // procfs keeps no extended attributes; what would not change is no failure.
        const QString proc = QStringLiteral("/proc/self/comm");
        // Only a writable file can show that a failing write is reported, so the case is skipped
        // otherwise.
        if (!(Modus(proc) & S_IWUSR))
            QSKIP("/proc/self/comm is not writable here");
        // A host path is accepted directly, and with nothing stored the attributes read as 0.
        QCOMPARE(AttributeLesen(proc).wert, 0u);
        QVERIFY(AttributeSetzen(proc, 0).ok());
        const Status s = AttributeSetzen(proc, AttrArchiv);
        QCOMPARE(s.fehler, int(FehlerNichtUnterstuetzt));
        QCOMPARE(s.text(), MeldungKeineErweitertenAttribute(proc));
        QVERIFY(s.text().contains(QStringLiteral("erweiterten Attribute")));
    }

    void zeiten() {
        const QString datei = umgebung.dateiAnlegen(QStringLiteral("zeit.txt"), "x");
        Q_UNUSED(datei);
        const QString w = QStringLiteral("c:\\zeit.txt");
        const QDateTime geschrieben(QDate(1999, 3, 7), QTime(14, 5, 6, 250), Qt::UTC);
        const QDateTime zugegriffen(QDate(2004, 12, 31), QTime(23, 59, 58), Qt::UTC);
        // The 250 ms part must survive the round trip, and the times come back in UTC.
        QVERIFY(ZeitenSetzen(w, geschrieben, zugegriffen).ok());
        Ergebnis<DateiZeiten> z = ZeitenLesen(w);
        QVERIFY(z.ok());
        QCOMPARE(z.wert.geschrieben, geschrieben);
        QCOMPARE(z.wert.zugegriffen, zugegriffen);
        QCOMPARE(z.wert.geschrieben.timeSpec(), Qt::UTC);
        // Only the write time: the access time stays.
        const QDateTime neu(QDate(2010, 1, 2), QTime(3, 4, 5), Qt::UTC);
        // An invalid QDateTime for the access time leaves that time untouched.
        QVERIFY(ZeitenSetzen(w, neu, QDateTime()).ok());
        z = ZeitenLesen(w);
        QCOMPARE(z.wert.geschrieben, neu);
        QCOMPARE(z.wert.zugegriffen, zugegriffen);
        // A time before 1970 survives as well.
        const QDateTime alt(QDate(1965, 6, 1), QTime(12, 0, 0, 500), Qt::UTC);
        QVERIFY(ZeitenSetzen(w, alt, QDateTime()).ok());
        QCOMPARE(ZeitenLesen(w).wert.geschrieben, alt);
        // The creation time is only checked when one is reported, and it may then lie no more than
        // 5 seconds in the future.
        if (ZeitenLesen(w).wert.erstellt.isValid())
            QVERIFY(ZeitenLesen(w).wert.erstellt <= QDateTime::currentDateTimeUtc().addSecs(5));
    }

    void erstellungszeitNichtSetzbar() {
        umgebung.dateiAnlegen(QStringLiteral("erstellt.txt"), "x");
        const QDateTime vorher = ZeitenLesen(QStringLiteral("c:\\erstellt.txt")).wert.erstellt;
        const Status s = ErstellungszeitSetzen(QStringLiteral("c:\\erstellt.txt"),
                                               QDateTime(QDate(2000, 1, 1), QTime(), Qt::UTC));
        QCOMPARE(s.fehler, int(FehlerNichtUnterstuetzt));
        QCOMPARE(s.text(), MeldungErstellungszeit());
        // The capability query agrees with the failed call, and the stored creation time is
        // unchanged.
        QVERIFY(!ErstellungszeitSetzbar());
        QCOMPARE(ZeitenLesen(QStringLiteral("c:\\erstellt.txt")).wert.erstellt, vorher);
    }

    void fehlendeDatei() {
        // A missing file on a known drive gives FehlerDateiNichtGefunden for both reading and
        // setting. An unknown drive letter gives FehlerDatentraegerNichtBereit, even with both
        // times invalid.
        QCOMPARE(AttributeLesen(QStringLiteral("c:\\fehlt.txt")).fehler,
                 int(FehlerDateiNichtGefunden));
        QCOMPARE(AttributeSetzen(QStringLiteral("c:\\fehlt.txt"), 0).fehler,
                 int(FehlerDateiNichtGefunden));
        QCOMPARE(ZeitenSetzen(QStringLiteral("q:\\x"), QDateTime(), QDateTime()).fehler,
                 int(FehlerDatentraegerNichtBereit));
    }
};

// Expands to a main function that runs every private slot of TestAttribute as a test.
QTEST_MAIN(TestAttribute)
#include "tst_attribute.moc"
