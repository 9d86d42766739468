// What the real packers and lsar say about a file that is no archive reaches the user in German,
// with their own words below as the detail.

#include "archives/archiv_testen.h"
#include "archives/packer_treiber.h"
#include "platform/fortschritt.h"
#include "support/testumgebung.h"

#include <QStandardPaths>
#include <QtTest>

class TestPackerMeldungen : public QObject {
    Q_OBJECT
    TestUmgebung m_umgebung;

private slots:
    // lsar tests a text file named .arj: it does not know the format.
    void lsarKenntDasFormatNicht() {
        if (QStandardPaths::findExecutable(QStringLiteral("lsar")).isEmpty())
            QSKIP("lsar (Paket unar) fehlt");
        m_umgebung.dateiAnlegen(QStringLiteral("brief.arj"), "Nur Text.\n");
        KeinFortschritt fortschritt;
        const TestErgebnis t = ArchivTesten(QStringLiteral("c:\\brief.arj"), fortschritt);
        QVERIFY(!t.gut);
        const QString text = t.meldungen.join(u'\n');
        QVERIFY2(text.startsWith(QStringLiteral("Das Archiv konnte nicht geprüft werden:\nDas "
                                                "Archivformat von '")),
                 qPrintable(text));
        QVERIFY2(
            text.contains(QStringLiteral("brief.arj' ist unbekannt\n\nMeldung im Original:\n")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Couldn't recognize the archive format.")),
                 qPrintable(text));
    }

    // arj makes a text file self-extracting: it cannot read it as an archive.
    void arjLiestDieDateiNicht() {
        if (QStandardPaths::findExecutable(QStringLiteral("arj")).isEmpty())
            QSKIP("arj fehlt");
        const QString nativ = m_umgebung.dateiAnlegen(QStringLiteral("text.arj"), "Nur Text.\n");
        KeinFortschritt fortschritt;
        const QString text =
            ExternSfxErstellen(QStringLiteral("ARJ"), QStringLiteral("arj"), nativ, &fortschritt);
        QVERIFY2(text.startsWith(QStringLiteral("Das Packprogramm 'arj' meldet einen Fehler "
                                                "(Rückgabewert ")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Die Datei kann nicht gelesen werden oder endet zu "
                                              "früh\n\nMeldung im Original:\n")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("Can't read file or unexpected end of file")),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestPackerMeldungen)
#include "tst_packer_meldungen.moc"
