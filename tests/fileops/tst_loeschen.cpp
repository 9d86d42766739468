// The delete command through the real main window: F8 on real selections.
#include "befehle_welt.h"

#include <QDir>
#include <QtTest>

// Each test gets a fresh BefehleWelt from init, with a source folder holding a.txt, b.txt, a
// folder whose only file is hidden, and a small .uue file. XDG_DATA_HOME points into the world, so
// the trash used by these tests lies there.
class TestLoeschen : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<BefehleWelt> m_welt;
    QString m_daten; // private trash home

    // Presses F8 while a ModalSkript answers every dialog from the given Antworten and returns the
    // titles of the dialogs that appeared. The caller's Antworten is passed by reference, and the
    // tests read back from it what the dialog showed, such as the description.
    QStringList loeschen(Antworten& a) {
        ModalSkript skript(Beantworten(a));
        m_welt->taste(Qt::Key_F8);
        return skript.titel();
    }

private slots:
    // The expected dialog texts are German, so the locale is set once for all tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/a.txt", "a");
        m_welt->dateiAnlegen("Quelle/b.txt", "b");
        m_welt->dateiAnlegen("Quelle/Ordner/.x", "x");
        m_welt->dateiAnlegen("Quelle/p.uue", "begin 644 a.txt\n`\nend\n");
        m_daten = m_welt->p("daten");
        // Set per test and unset in cleanup, so each test's trash location comes only from its own
        // init.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_daten));
    }
    void cleanup() {
        m_welt.reset();
        qunsetenv("XDG_DATA_HOME");
    }

    // Into the trash when "LöschenRückgängig" is 1, for good otherwise.
    void papierkorbOderEndgueltig_data() {
        QTest::addColumn<int>("rueckgaengig");
        QTest::newRow("Papierkorb") << 1;
        QTest::newRow("endgueltig") << 0;
    }
    void papierkorbOderEndgueltig() {
        QFETCH(int, rueckgaengig);
        HauptFormWelt::allgemein("LöschenRückgängig", rueckgaengig);
        HauptForm& form = m_welt->start();
        // A folder and a file are marked in pane 1, so the confirmation counts one of each.
        m_welt->markieren(1, {"Ordner", "a.txt"});
        Antworten a;
        QCOMPARE(loeschen(a), QStringList{"Löschen"});
        QCOMPARE(a.beschreibung, QStringLiteral("1 Ordner und 1 Datei"));
        QVERIFY(!m_welt->da("Quelle/a.txt"));
        QVERIFY(!m_welt->da("Quelle/Ordner"));
        QVERIFY(m_welt->da("Quelle/b.txt"));
        // At 1 both entries land under the trash's files folder, including the folder's hidden
        // file. At 0 neither appears there.
        QCOMPARE(QFileInfo::exists(m_daten + "/Trash/files/a.txt"), rueckgaengig == 1);
        QCOMPARE(QFileInfo::exists(m_daten + "/Trash/files/Ordner/.x"), rueckgaengig == 1);
        // Pane 1 must have been reread: no listed path may still end in the deleted file's name.
        for (const QString& name : form.pane(1).itemNames)
            QVERIFY(!name.endsWith(QLatin1String("\\a.txt")));
    }

    // Cancelling the dialog deletes nothing.
    void abbrechen() {
        m_welt->start();
        m_welt->markieren(1, {"a.txt"});
        Antworten a;
        // The dialog is answered with cancel, yet its description still names the single marked
        // file.
        a.abbrechen = true;
        loeschen(a);
        QCOMPARE(a.beschreibung, QStringLiteral("a.txt"));
        QVERIFY(m_welt->da("Quelle/a.txt"));
    }

    // Without confirmation F8 deletes at once.
    void ohneBestaetigung() {
        // With confirmation for "Löschen" off and permanent deletion, no dialog may appear at all,
        // so the script records an empty title list.
        HauptFormWelt::bestaetigung("Löschen", 0);
        HauptFormWelt::allgemein("LöschenRückgängig", 0);
        m_welt->start();
        m_welt->markieren(1, {"b.txt"});
        ModalSkript skript;
        m_welt->taste(Qt::Key_F8);
        QCOMPARE(skript.titel(), QStringList());
        QVERIFY(!m_welt->da("Quelle/b.txt"));
    }

    // In a ".uue" pane the whole file goes and the pane shows its folder again.
    void uuePane() {
        HauptFormWelt::allgemein("LöschenRückgängig", 0);
        HauptForm& form = m_welt->start();
        // Requests meant for the progress window are caught instead of run. The empty list below
        // shows that the .uue case never goes through it.
        m_welt->fortschrittAbfangen();
        // Pane 1 shows p.uue as an archive with the single member a.txt.
        m_welt->archivPane(1, "c:\\Quelle\\p.uue", {"\\a.txt"});
        m_welt->markieren(1, {"a.txt"});
        Antworten a;
        loeschen(a);
        QVERIFY(m_welt->abgefangen.isEmpty());
        QVERIFY(!m_welt->da("Quelle/p.uue"));
        // Only the archive goes; the a.txt beside it, created in init, stays.
        QVERIFY(m_welt->da("Quelle/a.txt"));
        // The pane leaves archive mode and shows the folder again, compared in lower case. b.txt
        // being listed shows that the listing was read anew.
        QVERIFY(!form.pane(1).inArchive);
        QCOMPARE(form.pane(1).path.toLower(), QStringLiteral("c:\\quelle"));
        bool gelistet = false;
        for (const QString& name : form.pane(1).itemNames)
            gelistet = gelistet || name.endsWith(QLatin1String("\\b.txt"));
        QVERIFY(gelistet);
    }

    // Members of other archives are removed by the progress window; RAR panes offer nothing.
    void archivPane_data() {
        QTest::addColumn<QString>("archiv");
        QTest::addColumn<bool>("angefragt");
        // ZIP and ARJ each expect exactly one caught request; RAR expects none.
        QTest::newRow("ZIP") << "c:\\Quelle\\p.zip" << true;
        QTest::newRow("ARJ") << "c:\\Quelle\\p.arj" << true;
        QTest::newRow("RAR") << "c:\\Quelle\\p.rar" << false;
    }
    void archivPane() {
        QFETCH(QString, archiv);
        QFETCH(bool, angefragt);
        m_welt->start();
        m_welt->fortschrittAbfangen();
        m_welt->archivPane(1, archiv, {":\\daten\\Unter", "\\daten\\liesmich.txt"});
        m_welt->markieren(1, {"Unter", "liesmich.txt"});
        Antworten a;
        loeschen(a);
        // For RAR nothing is caught and the test ends here.
        QCOMPARE(m_welt->abgefangen.size(), angefragt ? 1 : 0);
        if (angefragt) {
            const OperationRequest& r = m_welt->abgefangen.first();
            QCOMPARE(r.art, VorgangArt::Loeschen);
            QCOMPARE(r.source, archiv);
            QCOMPARE(r.operationFileList.size(), 2);
            // The request's paths lose the backslash that follows the optional leading colon and
            // keep the marking order. ":\daten\Unter" becomes ":daten\Unter", and
            // "\daten\liesmich.txt" becomes "daten\liesmich.txt".
            QCOMPARE(r.operationFileList.at(0).pfad, QStringLiteral(":daten\\Unter"));
            QCOMPARE(r.operationFileList.at(1).pfad, QStringLiteral("daten\\liesmich.txt"));
        }
    }

    // The registry's root list cannot be deleted from: the warning, and no dialog.
    void registryWurzeln() {
        HauptForm& form = m_welt->start();
        // The pane is put by hand into registry mode with the hive field at quint32(-1) and one
        // root key as its only, current entry.
        form.pane(1).mode = ModusRegistry;
        form.pane(1).registryHive = quint32(-1);
        form.pane(1).itemNames = {":HKEY_LOCAL_MACHINE"};
        form.fenster(1)->eintraegeSetzen({{"HKEY_LOCAL_MACHINE", ":", {}, {}}});
        form.fenster(1)->setzeAktuellenEintrag(0);
        // Collects message boxes instead of showing them, so their text, title and icon can be
        // checked.
        MeldungSkript meldungen;
        Antworten a;
        // No dialog title is recorded; the warning comes only as the one message counted below.
        QCOMPARE(loeschen(a), QStringList());
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().text,
                 QStringLiteral("Es ist nicht möglich einen der Hauptschlüssel zu löschen!"));
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Löschen"));
        QCOMPARE(meldungen.letzte().symbol, MeldungSymbol::Ausruf);
    }
};

QTEST_MAIN(TestLoeschen)
#include "tst_loeschen.moc"
