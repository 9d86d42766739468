// Volume labels written by the file systems' tools on images made by the test, read back with
// the same tools.
#include "platform/datentraeger_bezeichnung.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Looks the tool up on PATH first, then in /usr/sbin and /sbin, where file system tools often live
// outside a normal user's PATH; an empty string means neither place has it.
QString Programm(const QString& name) {
    QString pfad = QStandardPaths::findExecutable(name);
    if (pfad.isEmpty())
        pfad = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return pfad;
}

// Returns only standard output, trimmed of the trailing newline, so it can be compared with the
// label text directly; standard error is not read.
QString Ausgabe(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(Programm(programm), argumente);
    p.waitForFinished();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestDatentraegerBezeichnung : public QObject {
    Q_OBJECT
private slots:
    void bezeichnung_data() {
        QTest::addColumn<QString>("dateisystem");
        QTest::addColumn<QString>("mkfs");
        QTest::addColumn<QStringList>("mkfsArgumente");
        QTest::addColumn<QString>("leser");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("angenommen");
        // "%1" in the argument list stands for the image path; mkfs.vfat -C creates the image file
        // itself, 1440 blocks large.
        QTest::newRow("FAT") << "vfat"
                             << "mkfs.vfat" << QStringList{"-C", "%1", "1440"} << "fatlabel"
                             << "BACKUP" << true;
        // "ZWOELF ZEICH" has 12 characters, one more than the 11 a FAT label holds, so it must be
        // refused.
        QTest::newRow("FAT, zu lang")
            << "vfat"
            << "mkfs.vfat" << QStringList{"-C", "%1", "1440"} << "fatlabel"
            << "ZWOELF ZEICH" << false;
        // Checks that a non-ASCII character survives the write and the read back through e2label.
        QTest::newRow("ext4, Umlaut")
            << "ext4"
            << "mke2fs" << QStringList{"-q", "-t", "ext4", "-F", "%1", "1024"} << "e2label"
            << "Sicherung Ä" << true;
    }
    void bezeichnung() {
        QFETCH(QString, dateisystem);
        QFETCH(QString, mkfs);
        QFETCH(QStringList, mkfsArgumente);
        QFETCH(QString, leser);
        QFETCH(QString, text);
        QFETCH(bool, angenommen);
        // dosfstools comes with scripts/packages.txt, e2fsprogs with every Debian system.
        QVERIFY2(!Programm(mkfs).isEmpty() && !Programm(leser).isEmpty(),
                 qPrintable(mkfs + QStringLiteral(" oder ") + leser + QStringLiteral(" fehlt")));
        QTemporaryDir ordner;
        const QString bild = ordner.filePath(QStringLiteral("bild.img"));
        // mke2fs writes into an existing file, so a 1 MiB file is made first; mkfs.vfat -C makes
        // its own.
        if (mkfs == QLatin1String("mke2fs")) {
            QFile f(bild);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(1024 * 1024));
        }
        // Substitutes the image path for %1 in the arguments before mkfs runs.
        for (QString& a : mkfsArgumente)
            a = a.arg(bild);
        QProcess machen;
        machen.start(Programm(mkfs), mkfsArgumente);
        QVERIFY(machen.waitForFinished() && machen.exitCode() == 0);
        // The label before the call is kept so a refused row can prove nothing was written.
        const QString vorher = Ausgabe(leser, {bild});

        const Status status = GeraetBezeichnungSchreiben(bild, dateisystem, text);
        QCOMPARE(status.ok(), angenommen);
        if (angenommen) {
            QCOMPARE(Ausgabe(leser, {bild}), text);
        } else {
            // A refused label must report FehlerBezeichnungUngueltig and leave the label read back
            // exactly as before.
            QCOMPARE(status.fehler, int(FehlerBezeichnungUngueltig));
            QCOMPARE(Ausgabe(leser, {bild}), vorher);
        }
    }

    // A file system without a label tool is refused with its reason, nothing run.
    void unbekanntesDateisystem() {
        // "/nichts" does not exist, so the only way to get the expected text is a refusal by file
        // system name before any device is touched.
        const Status status = GeraetBezeichnungSchreiben(
            QStringLiteral("/nichts"), QStringLiteral("tmpfs"), QStringLiteral("x"));
        QVERIFY(!status.ok());
        QVERIFY(status.fehler != FehlerBezeichnungUngueltig);
        QCOMPARE(status.text(),
                 QStringLiteral("Das Dateisystem 'tmpfs' kann keine Bezeichnung erhalten."));
    }
};

QTEST_MAIN(TestDatentraegerBezeichnung)
#include "tst_datentraeger_bezeichnung.moc"
