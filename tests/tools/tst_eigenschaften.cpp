/*
 * Tests the properties window and the functions beneath it against real entries in one private
 * folder that stands for drive C:. The TestUmgebung is a plain member, so one folder serves every
 * test in the class, and the entries from earlier tests stay in it. Each test builds an
 * EigenschaftenDialog on a path, or on an archive path plus an ArchiveEntry, and reads the shown
 * fields by their German labels through wert(). Folder totals are counted in a worker, so the test
 * waits for zaehlungFertig unless gezaehlt() already holds.
 */
#include "platform/attribute.h"
#include "platform/dos_attribut.h"
#include "platform/native_namen.h"
#include "support/testumgebung.h"
#include "tools/eigenschaften.h"
#include "tools/eigenschaften_dialog.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The properties window on real entries of a private drive C:.
class TestEigenschaften : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

    QString p(const QString& relativ) const { return umgebung.ordner() + u'/' + relativ; }

private slots:
    // German number formatting gives the "1.000" and "2.048" thousands separators that the size
    // strings below expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void datei() {
        const QString pfad =
            umgebung.dateiAnlegen(QStringLiteral("Brief.txt"), QByteArray(1000, 'x'));
        // These bits are 0644, which the dialog must show as "rw-r--r--".
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
        EigenschaftenDialog d(pfad);
        QCOMPARE(d.windowTitle(), QStringLiteral("Eigenschaften von Brief.txt"));
        // 1000 bytes are shown rounded to "1 KB", with the exact count in German grouping in
        // brackets.
        QCOMPARE(d.wert(QStringLiteral("Größe")), QStringLiteral("1 KB (1.000 Bytes)"));
        // The environment folder is the root of drive C:, so a file directly in it is located at
        // "c:\".
        QCOMPARE(d.wert(QStringLiteral("Ort")), QStringLiteral("c:\\"));
        QCOMPARE(d.wert(QStringLiteral("Rechte")), QStringLiteral("rw-r--r--"));
        QCOMPARE(d.wert(QStringLiteral("Typ")), QStringLiteral("Einfaches Textdokument"));
        QVERIFY(!d.wert(QStringLiteral("Besitzer")).isEmpty());
        QVERIFY(!d.wert(QStringLiteral("Geändert")).isEmpty());
        QVERIFY(!d.wert(QStringLiteral("Erstellt")).isEmpty());

        // Read-only through the attribute boxes, then back.
        d.setzeAttribut(AttrNurLesen, true);
        // Only uebernehmen() writes the ticked attribute boxes to the file, and AttributeLesen
        // then confirms the bit on disk.
        QVERIFY(d.uebernehmen());
        QVERIFY(AttributeLesen(pfad).wert & AttrNurLesen);
        d.setzeAttribut(AttrNurLesen, false);
        QVERIFY(d.uebernehmen());
        QVERIFY(!(AttributeLesen(pfad).wert & AttrNurLesen));
    }

    void verknuepfung() {
        const QString ziel = umgebung.dateiAnlegen(QStringLiteral("ziel.txt"), "x");
        // On Unix QFile::link makes a symbolic link, which the dialog must report as a shortcut
        // rather than as a text file.
        QVERIFY(QFile::link(ziel, p(QStringLiteral("Verknüpfung mit ziel.txt"))));
        EigenschaftenDialog d(p(QStringLiteral("Verknüpfung mit ziel.txt")));
        QCOMPARE(d.wert(QStringLiteral("Typ")), QStringLiteral("Verknüpfung"));
        QCOMPARE(d.wert(QStringLiteral("Ziel")), ziel);
    }

    // Names that are not UTF-8: a folder is a folder, a link names its target.
    void fremdeNamen() {
        // NativBytes gives the folder as raw bytes, so the names can get a single high byte that
        // is not valid UTF-8 on its own.
        const QByteArray basis = NativBytes(umgebung.ordner()) + '/';
        const QByteArray ordner = basis + "Ordner\xfc";
        const QByteArray link = basis + "Link\xfc";
        QCOMPARE(::mkdir(ordner.constData(), 0755), 0);
        // The link target is relative, yet linkZiel below must equal the full native path of the
        // folder.
        QCOMPARE(::symlink("Ordner\xfc", link.constData()), 0);
        const Ergebnis<DateiEigenschaften> o = EigenschaftenLesen(NativText(ordner));
        QVERIFY(o.ok());
        QVERIFY(o.wert.ordner);
        const Ergebnis<DateiEigenschaften> l = EigenschaftenLesen(NativText(link));
        QVERIFY(l.ok());
        QCOMPARE(l.wert.linkZiel, NativText(ordner));
        // A link to a folder counts as a folder itself.
        QVERIFY(l.wert.ordner);
        ::unlink(link.constData());
        ::rmdir(ordner.constData());
    }

    // A folder is counted while the window shows: hidden entries too, links never followed.
    void ordner() {
        umgebung.dateiAnlegen(QStringLiteral("o/a.txt"), QByteArray(100, 'a'));
        umgebung.dateiAnlegen(QStringLiteral("o/.versteckt"), QByteArray(20, 'b'));
        umgebung.dateiAnlegen(QStringLiteral("o/u/w/c.bin"), QByteArray(3, 'c'));
        QVERIFY(QFile::link(umgebung.ordner(), p(QStringLiteral("o/u/schleife"))));
        EigenschaftenDialog d(p(QStringLiteral("o")));
        QSignalSpy fertig(&d, &EigenschaftenDialog::zaehlungFertig);
        // The count can finish before the spy exists, so gezaehlt() is checked first and the
        // signal is awaited only otherwise.
        QVERIFY(d.gezaehlt() || fertig.wait(10000));
        // The files are a.txt, .versteckt, c.bin and the link "schleife", which is counted as an
        // entry and not followed; the folders are u and w.
        QCOMPARE(d.wert(QStringLiteral("Inhalt")), QStringLiteral("4 Dateien, 2 Ordner"));
        // 100 + 20 + 3 = 123 bytes of file data, plus the link's own size, the byte length of its
        // target path; a 30-byte target gives 153.
        const qint64 bytes =
            123 + QFile::symLinkTarget(p(QStringLiteral("o/u/schleife"))).toUtf8().size();
        QVERIFY2(d.wert(QStringLiteral("Größe")).contains(QStringLiteral("(%1 Bytes)").arg(bytes)),
                 qPrintable(d.wert(QStringLiteral("Größe"))));
    }

    // Closing the window in the middle of a count stops it.
    void zaehlungAbbrechen() {
        // i % 20 spreads the 200 files over 20 subfolders, for example file 45 goes into folder 5.
        for (int i = 0; i < 200; ++i)
            umgebung.dateiAnlegen(QStringLiteral("gross/%1/%2").arg(i % 20).arg(i), "x");
        // With the flag set before the call, OrdnerInhaltZaehlen must return an incomplete result.
        std::atomic_bool abbrechen{true};
        QVERIFY(!OrdnerInhaltZaehlen(p(QStringLiteral("gross")), abbrechen).vollstaendig);
        auto* d = new EigenschaftenDialog(p(QStringLiteral("gross")));
        delete d; // joins the worker without waiting for the whole count
    }

    void laufwerk() {
        EigenschaftenDialog d(umgebung.ordner());
        // The environment folder is the drive root, so the title names drive C:.
        QVERIFY(d.windowTitle().endsWith(QStringLiteral("(C:)")));
        QVERIFY(d.wert(QStringLiteral("Kapazität")).endsWith(QStringLiteral(" Bytes)")));
        QVERIFY(!d.wert(QStringLiteral("Typ")).isEmpty());
    }

    // A member shows what the archive says of it, not a temporary copy.
    void mitglied() {
        ArchiveEntry e;
        e.path = QStringLiteral("texte\\Brief.txt");
        e.size = 2048;
        e.packedSize = 100;
        e.when = QStringLiteral("07.03.1999 14:05");
        e.attributes = QStringLiteral("R");
        // The archive path need not exist; the dialog takes everything from the ArchiveEntry.
        EigenschaftenDialog d(umgebung.ordner() + QStringLiteral("/a.zip"), e);
        QCOMPARE(d.windowTitle(), QStringLiteral("Eigenschaften von Brief.txt"));
        // The location joins the archive path, as shown on drive C:, with the member's folder:
        // "c:\a.zip" + "\texte".
        QCOMPARE(d.wert(QStringLiteral("Ort")), QStringLiteral("c:\\a.zip\\texte"));
        // 2048 bytes are exactly 2 KB, shown with the grouped byte count.
        QCOMPARE(d.wert(QStringLiteral("Größe")), QStringLiteral("2 KB (2.048 Bytes)"));
        // The date string is shown as the archive gave it, without reformatting.
        QCOMPARE(d.wert(QStringLiteral("Geändert")), e.when);
    }
};

QTEST_MAIN(TestEigenschaften)
#include "tst_eigenschaften.moc"
