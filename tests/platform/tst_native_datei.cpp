#include "archives/roh_namen.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/prozess_namen.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files, folders and programs reached through a path whose name is not UTF-8, beside the file
// whose name is its replacement-character twin: every helper acts on the one it was given.
class TestNativeDatei : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    const QByteArray m_name = QByteArray("Gr\xfc\xdf"
                                         "e.txt");
    const QByteArray m_zwilling = QByteArray("Gr\xef\xbf\xbd\xef\xbf\xbd"
                                             "e.txt");

    QByteArray basis() const { return NativBytes(m_dir.path()) + '/'; }
    QString pfad(const QByteArray& name) const { return NativText(basis() + name); }

    static QByteArray lesen(const QByteArray& pfad) {
        const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return "<fehlt>";
        QByteArray inhalt(4096, 0);
        const ssize_t n = ::read(fd, inhalt.data(), size_t(inhalt.size()));
        ::close(fd);
        inhalt.resize(n < 0 ? 0 : n);
        return inhalt;
    }
    static void schreiben(const QByteArray& pfad, const QByteArray& inhalt) {
        const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, inhalt.constData(), size_t(inhalt.size())), ssize_t(inhalt.size()));
        ::close(fd);
    }

private slots:
    // QTemporaryDir cannot name what is left here.
    void cleanupTestCase() { RohInhaltEntfernen(NativBytes(m_dir.path())); }

    void init() {
        schreiben(basis() + m_name, "fremd");
        schreiben(basis() + m_zwilling, "Zwilling");
    }

    void oeffnen_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<bool>("gelingt");
        QTest::addColumn<QByteArray>("danach");
        using M = QIODevice;
        QTest::newRow("lesen") << int(M::ReadOnly) << true << true << QByteArray("fremd");
        QTest::newRow("lesen, fehlt")
            << int(M::ReadOnly) << false << false << QByteArray("<fehlt>");
        QTest::newRow("schreiben kürzt") << int(M::WriteOnly) << true << true << QByteArray("neu");
        QTest::newRow("schreiben legt an")
            << int(M::WriteOnly) << false << true << QByteArray("neu");
        QTest::newRow("anhängen") << int(M::WriteOnly | M::Append) << true << true
                                  << QByteArray("fremdneu");
        QTest::newRow("lesen und schreiben")
            << int(M::ReadWrite) << true << true << QByteArray("neumd");
        QTest::newRow("nur neu, besteht")
            << int(M::WriteOnly | M::NewOnly) << true << false << QByteArray("fremd");
        QTest::newRow("nur bestehend, fehlt")
            << int(M::WriteOnly | M::ExistingOnly) << false << false << QByteArray("<fehlt>");
    }
    void oeffnen() {
        QFETCH(int, modus);
        QFETCH(bool, vorhanden);
        QFETCH(bool, gelingt);
        QFETCH(QByteArray, danach);
        if (!vorhanden)
            QCOMPARE(::unlink((basis() + m_name).constData()), 0);
        NativeDatei datei(pfad(m_name));
        QCOMPARE(datei.open(QIODevice::OpenMode(modus)), gelingt);
        if (gelingt && datei.isReadable() && !datei.isWritable())
            QCOMPARE(datei.readAll(), QByteArray("fremd"));
        if (gelingt && datei.isWritable())
            QCOMPARE(datei.write("neu"), qint64(3));
        datei.close();
        QCOMPARE(lesen(basis() + m_name), danach);
        QCOMPARE(lesen(basis() + m_zwilling), QByteArray("Zwilling"));
    }

    void nachsehen() {
        QVERIFY(IstNativeDatei(pfad(m_name)));
        QCOMPARE(NativeGroesse(pfad(m_name)), qint64(5));
        QCOMPARE(NativeGroesse(pfad(m_zwilling)), qint64(8));
        QVERIFY(!IstNativerOrdner(pfad(m_name)));
        QVERIFY(::mkdir((basis() + "Ordner\xe4").constData(), 0755) == 0 || errno == EEXIST);
        QVERIFY(IstNativerOrdner(pfad("Ordner\xe4")));
        // A dangling link is there, but no file.
        ::unlink((basis() + "weg\xe4").constData());
        QCOMPARE(::symlink("nichts\xe4", (basis() + "weg\xe4").constData()), 0);
        QVERIFY(NativVorhanden(pfad("weg\xe4")));
        QVERIFY(!IstNativeDatei(pfad("weg\xe4")));
        QCOMPARE(NativeGroesse(pfad("fehlt\xe4")), qint64(-1));
        // Through a link the real path comes back, byte for byte.
        ::unlink((basis() + "link\xe4").constData());
        QCOMPARE(::symlink(m_name.constData(), (basis() + "link\xe4").constData()), 0);
        QCOMPARE(NativBytes(NativKanonisch(pfad("link\xe4"))),
                 NativBytes(NativKanonisch(m_dir.path())) + '/' + m_name);
        QVERIFY(NativKanonisch(pfad("weg\xe4")).isEmpty());
    }

    void kopierenUndEntfernen() {
        QCOMPARE(::chmod((basis() + m_name).constData(), 0640), 0);
        ::unlink((basis() + "kopie\xe4").constData());
        QCOMPARE(NativKopieren(pfad(m_name), pfad("kopie\xe4")), 0);
        QCOMPARE(lesen(basis() + "kopie\xe4"), QByteArray("fremd"));
        struct stat st {};
        QVERIFY(NativStat(pfad("kopie\xe4"), st));
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        // An existing name is never replaced.
        QCOMPARE(NativKopieren(pfad(m_zwilling), pfad("kopie\xe4")), EEXIST);
        QCOMPARE(lesen(basis() + "kopie\xe4"), QByteArray("fremd"));

        QVERIFY(NativEntfernen(pfad(m_name)));
        QCOMPARE(lesen(basis() + m_name), QByteArray("<fehlt>"));
        QCOMPARE(lesen(basis() + m_zwilling), QByteArray("Zwilling"));
        QVERIFY(!NativEntfernen(pfad(m_name)));
    }

    // A program gets its arguments, working folder and environment as the bytes they name.
    void programmMitBytes() {
        const QByteArray ordner = basis() + "Arbeit\xe4";
        QVERIFY(::mkdir(ordner.constData(), 0755) == 0 || errno == EEXIST);
        schreiben(ordner + '/' + m_name, "im Ordner");
        QProcess p;
        p.setProgram(QStringLiteral("/bin/sh"));
        p.setArguments({QStringLiteral("-c"),
                        QStringLiteral("cat -- \"$1\" > \"$2\"; "
                                       "printf %s \"$ZUSATZ\" >> \"$2\""),
                        QStringLiteral("sh"), NativText(m_name), NativText("aus\xe4")});
        p.setWorkingDirectory(NativText(ordner));
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("ZUSATZ"), NativText("+\xe4"));
        p.setProcessEnvironment(umgebung);
        NamenExaktUebergeben(p);
        p.start();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(lesen(ordner + "/aus\xe4"), QByteArray("im Ordner+\xe4"));
    }

    // A program that is not there fails to start as before.
    void fehlendesProgramm() {
        QProcess p;
        p.setProgram(QStringLiteral("/nicht/da"));
        p.setArguments({QStringLiteral("x")});
        NamenExaktUebergeben(p);
        p.start();
        QVERIFY(!p.waitForStarted(30000));
        QCOMPARE(p.error(), QProcess::FailedToStart);

        QProcess abgeloest;
        abgeloest.setProgram(QStringLiteral("/nicht/da"));
        abgeloest.setArguments({NativText("x\xe4")});
        qint64 pid = 0;
        QVERIFY(!AbgeloestStarten(abgeloest, &pid));
        QCOMPARE(errno, ENOENT);
    }
};

QTEST_MAIN(TestNativeDatei)
#include "tst_native_datei.moc"
