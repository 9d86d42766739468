/*
 * Tests the viewer's archive list with the real readers on archives built during the test. ZIP
 * report lines are first parsed one by one by ZipZeileAlsMitglied, then a whole ZIP, a RAR and an
 * ACE are opened through LumiskHauptForm::dateiZeigen and the rows of its ArchivPane are compared
 * column by column. MeldungSkript captures every message box, so each test can check how many
 * messages were shown and their title and text. The German locale set once at start fixes the
 * number and size formats expected in the rows.
 */
#include "archives/archiv_fixtures.h"
#include "archives/handgemacht.h"
#include "archives/zip_zeile.h"
#include "oberflaeche/meldung.h"
#include "support/medien_stapel.h"
#include "support/testumgebung.h"
#include "viewer/archiv_liste_leser.h"
#include "viewer/archiv_pane.h"
#include "viewer/lumisk_haupt_form.h"

#include <QtTest>

namespace {

// Collects every column's text of one top-level row; a row that does not exist yields one empty
// string per column, so a bad index fails a comparison instead of crashing.
QStringList zeile(const ArchivPane* liste, int nummer) {
    QStringList texte;
    const QTreeWidgetItem* eintrag = liste->topLevelItem(nummer);
    for (int spalte = 0; spalte < liste->columnCount(); ++spalte)
        texte << (eintrag ? eintrag->text(spalte) : QString());
    return texte;
}

} // namespace

// The archive list with the real readers: ZIP through the ZIP layer's list job and its report
// lines, RAR and ACE through their readers. Archives are made here.
class TestLumiskArchive : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

private slots:
    void initTestCase() {
        m_umgebung = std::make_unique<TestUmgebung>();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // A report line becomes a row as it stands: the folder with a leading "\", the saving and the
    // attribute number as reported.
    void zipZeile_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("mitglied");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("attribute");
        QTest::addColumn<QString>("datum");
        ZipMitgliedZeile m;
        m.ordner = u"texte\\alt";
        m.name = u"brief.txt";
        m.groesse = 700;
        m.gepackt = 300;
        m.prozent = 57;
        m.jahr = 1999;
        m.monat = 3;
        m.tag = 7;
        m.stunde = 14;
        m.minute = 5;
        m.sekunde = 32;
        m.attribute = 33;
        // ZipZeileMitglied turns the member into a report line; the folder comes back with a
        // leading "\" and the attribute number unchanged.
        QTest::newRow("member") << ZipZeileMitglied(1, m) << true << "\\texte\\alt"
                                << "brief.txt" << qint64(33) << "07.03.1999 14:05";
        ZipMitgliedZeile oben = m;
        // With no folder the member sits at the top, shown as "\" alone.
        oben.ordner = {};
        // 301 does not fit a DOS attribute byte, yet it must come through as reported, without
        // masking.
        oben.attribute = 301;
        QTest::newRow("top level, attribute 301")
            << ZipZeileMitglied(2, oben) << true << "\\"
            << "brief.txt" << qint64(301) << "07.03.1999 14:05";
        ZipMitgliedZeile ordner = m;
        ordner.ordner = u"texte";
        // A line for a folder entry is not a member, so the columns after it are unused.
        ordner.ordnerEintrag = true;
        QTest::newRow("folder entry") << ZipZeileMitglied(3, ordner) << false << ""
                                      << "" << qint64(0) << "";
        // A progress line of the job is not a member either.
        QTest::newRow("progress line") << "UNZIP|14|1|brief.txt|700|700|100" << false << ""
                                       << "" << qint64(0) << "";
        // Date and time fields that are not numbers are joined with a space and kept as they came.
        QTest::newRow("date as it came")
            << "UNZIP|21|1|a|b.txt|1|1|0|gestern|spaet|0" << true << "\\a"
            << "b.txt" << qint64(0) << "gestern spaet";
    }
    void zipZeile() {
        QFETCH(QString, zeile);
        QFETCH(bool, mitglied);
        QFETCH(QString, ordner);
        QFETCH(QString, name);
        QFETCH(qint64, attribute);
        QFETCH(QString, datum);
        ArchivMitglied m;
        QCOMPARE(ZipZeileAlsMitglied(zeile, m), mitglied);
        // For non-members only the return value counts, because m may be left partly filled.
        if (!mitglied)
            return;
        QCOMPARE(m.ordner, ordner);
        QCOMPARE(m.name, name);
        QCOMPARE(m.attribute, attribute);
        QCOMPARE(m.datum, datum);
    }

    void zipListe() {
        const QString pfad = m_umgebung->ordner() + QStringLiteral("/liste.zip");
        // Four entries: a folder entry, a 700-byte file with attributes 0x21, a 5000-byte file and
        // an empty file.
        QVERIFY(ZipAnlegen(
            pfad,
            {
                {"texte/", {}, ZIP_OPSYS_DOS, 0x10, false, false, 0, true},
                {"texte/BRIEF AN ANNA.TXT", QByteArray(700, 'a'), ZIP_OPSYS_DOS, 0x21, false, true},
                {"gespeichert.bin", QByteArray(5000, 'x'), ZIP_OPSYS_DOS, 0x20},
                {"leer.txt", {}, ZIP_OPSYS_DOS, 0x20},
            }));
        LumiskHauptForm form;
        MeldungSkript skript;
        QVERIFY(form.dateiZeigen(pfad));
        QCOMPARE(skript.anzahl(), 0);
        const ArchivPane* liste = form.archivPane();
        // Three rows, because the folder entry gets no row of its own.
        QCOMPARE(liste->topLevelItemCount(), 3);
        const QStringList brief = zeile(liste, 0);
        // The all-caps stored name is shown with each word capitalised and the extension in lower
        // case.
        QCOMPARE(brief[ArchivPane::Name], QStringLiteral("Brief An Anna.txt"));
        QCOMPARE(brief[ArchivPane::Ordner], QStringLiteral("\\texte"));
        // 700 bytes round up to "1 KB".
        QCOMPARE(brief[ArchivPane::Groesse], QStringLiteral("1 KB"));
        QVERIFY(brief[ArchivPane::Prozent].endsWith(QLatin1Char('%')));
        QVERIFY(brief[ArchivPane::Prozent] != QStringLiteral("0%"));
        QCOMPARE(brief[ArchivPane::LetzteAenderung], QStringLiteral("07.03.1999 14:05"));
        // The attribute value 0x21 is shown as the letters "RA".
        QCOMPARE(brief[ArchivPane::Attribute], QStringLiteral("RA"));
        QCOMPARE(zeile(liste, 1)[ArchivPane::Name], QStringLiteral("Gespeichert.bin"));
        QCOMPARE(zeile(liste, 1)[ArchivPane::Ordner], QStringLiteral("\\"));
        // Stored data saves nothing, so the row shows "0%".
        QCOMPARE(zeile(liste, 1)[ArchivPane::Prozent], QStringLiteral("0%"));
        QCOMPARE(zeile(liste, 2)[ArchivPane::Prozent], QStringLiteral("0%"));
        // Even the empty file shows "1 KB" and "0%".
        QCOMPARE(zeile(liste, 2)[ArchivPane::Groesse], QStringLiteral("1 KB"));
        // After loading, the first row is the current one.
        QCOMPARE(liste->currentItem(), liste->topLevelItem(0));
    }

    void zipFehler_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("text");
        QTest::newRow("no archive") << QByteArray("Dies ist kein Archiv, nur Text.\n")
                                    << "Fehlerhafte Zip-Datei oder die Datei ist kein Archiv.";
        // 22 bytes, a four-byte header and 18 zero bytes, make an archive that lists no members.
        QByteArray leer("PK\x05\x06", 4);
        leer += QByteArray(18, '\0');
        QTest::newRow("empty archive")
            << leer << "Ungültiges Archiv: Dieses Zip-Archiv beinhaltet keine Dateien.";
    }
    void zipFehler() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, text);
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("fehler.zip"), inhalt);
        LumiskHauptForm form;
        MeldungSkript skript;
        // The return value is not checked here; the single error message and the empty list are.
        form.dateiZeigen(pfad);
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, text);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Lumisk - Fehler"));
        QCOMPARE(form.archivPane()->topLevelItemCount(), 0);
    }

    // RAR and ACE: the folder without a leading "\", a stored member at 0 %, an empty one too.
    void rarUndAce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        const QList<HandMitglied> mitglieder = {
            {"TEXTE\\BRIEF.TXT", QByteArray(700, 'b'), 0x21},
            {"LIESMICH.TXT", QByteArray(), 0x20},
        };
        QTest::newRow("rar") << "liste.rar" << RarAnlegen(mitglieder);
        QTest::newRow("ace") << "liste.ace" << AceAnlegen(mitglieder);
    }
    void rarUndAce() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        const QString pfad = m_umgebung->dateiAnlegen(name, inhalt);
        LumiskHauptForm form;
        MeldungSkript skript;
        QVERIFY(form.dateiZeigen(pfad));
        QCOMPARE(skript.anzahl(), 0);
        const ArchivPane* liste = form.archivPane();
        QCOMPARE(liste->topLevelItemCount(), 2);
        QStringList brief = zeile(liste, 0);
        QStringList liesmich = zeile(liste, 1);
        // The readers need not keep the members in order, so the rows are swapped until brief
        // holds "Brief.txt".
        if (brief[ArchivPane::Name] != QStringLiteral("Brief.txt"))
            std::swap(brief, liesmich);
        QCOMPARE(brief[ArchivPane::Name], QStringLiteral("Brief.txt"));
        // Unlike ZIP, the folder has no leading "\" and is capitalised like the names.
        QCOMPARE(brief[ArchivPane::Ordner], QStringLiteral("Texte"));
        QCOMPARE(brief[ArchivPane::Groesse], QStringLiteral("1 KB"));
        // The handmade members report "0%", even the 700-byte one.
        QCOMPARE(brief[ArchivPane::Prozent], QStringLiteral("0%"));
        QCOMPARE(brief[ArchivPane::LetzteAenderung], QStringLiteral("07.03.1999 14:05"));
        QCOMPARE(brief[ArchivPane::Attribute], QStringLiteral("RA"));
        // A top-level member has an empty folder column, not "\".
        QCOMPARE(liesmich[ArchivPane::Ordner], QString());
        QCOMPARE(liesmich[ArchivPane::Prozent], QStringLiteral("0%"));
    }

    // A damaged RAR file stays silent.
    void rarKaputt() {
        const QString pfad =
            m_umgebung->dateiAnlegen(QStringLiteral("kaputt.rar"), QByteArray("Rar!kaputt"));
        LumiskHauptForm form;
        MeldungSkript skript;
        // A damaged RAR still counts as shown: no message and no rows.
        QVERIFY(form.dateiZeigen(pfad));
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(form.archivPane()->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestLumiskArchive)
#include "tst_lumisk_archive.moc"
