// The copy command through the real main window: F5 on real selections, the dialog answered.
#include "befehle_welt.h"

#include "fileops/eingabe_liste.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "platform/pfade.h"
#include "shell/haupt_bar.h"
#include "support/stapel_hilfen.h"

#include <QtTest>

// Runs the copy command end to end through the main window that BefehleWelt builds, with real
// files on disk. For each test, init lays out a fresh fixture under Quelle and Ziel, and the test
// then calls start, marks items in pane 1 and presses F5, uses a menu entry or drops files. The
// Kopieren dialog is answered by a modal script that fills an Antworten object with what the
// dialog showed. The checks then read the files on disk, the captured message boxes, those
// answers, or the operation requests held back from the progress window. Some tests change the
// confirmation setting before start and others after, and cleanup throws the world away so no
// files or windows carry over.
class TestKopieren : public QObject {
    Q_OBJECT
private:
    // The world for the current test; init replaces it and cleanup destroys it, so nothing
    // outlives one test function.
    std::unique_ptr<BefehleWelt> m_welt;

    // F5 with the dialog answered; returns the titles of the windows shown.
    QStringList kopieren(Antworten& a) {
        // The script has to exist before the key press: the dialog is modal, so F5 blocks inside
        // it, and the script answers it from within that call and records each window's title.
        ModalSkript skript(Beantworten(a));
        m_welt->taste(Qt::Key_F5);
        return skript.titel();
    }

private slots:
    // German locale, so numbers in the captions are grouped as the expected texts assume, e.g. "3
    // KB (3.000 Bytes)" with a dot separator.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The sizes matter: 1000 and 2000 bytes add up to the 3000 bytes that the free-space test
    // expects. The hidden file and the Unter subfolder check recursive copying, and
    // Ziel/vorhanden.txt holding "alt" is the existing file for the replace and refusal cases.
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/a.txt", QByteArray(1000, 'a'));
        m_welt->dateiAnlegen("Quelle/b.txt", QByteArray(2000, 'b'));
        m_welt->dateiAnlegen("Quelle/Ordner/x.txt", "x");
        m_welt->dateiAnlegen("Quelle/Ordner/.versteckt", "v");
        m_welt->dateiAnlegen("Quelle/Ordner/Unter/y.txt", "y");
        m_welt->dateiAnlegen("Ziel/vorhanden.txt", "alt");
    }
    void cleanup() { m_welt.reset(); }

    // Where the items land for the kinds of target the user types.
    void ziele_data() {
        // markiert holds the names marked in pane 1 and ziel the typed target; da and nichtDa are
        // paths under the world root that must, or must not, exist afterwards.
        QTest::addColumn<QStringList>("markiert");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QStringList>("da");
        QTest::addColumn<QStringList>("nichtDa");
        // One folder onto a path that does not exist becomes that path itself: its contents land
        // directly in Neu\Tief, with the missing parents created, and no nested Ordner appears.
        QTest::newRow("ein Ordner auf neues Ziel wird die Kopie")
            << QStringList{"Ordner"} << "c:\\Ziel\\Neu\\Tief"
            << QStringList{"Ziel/Neu/Tief/x.txt", "Ziel/Neu/Tief/.versteckt",
                           "Ziel/Neu/Tief/Unter/y.txt"}
            << QStringList{"Ziel/Neu/Tief/Ordner"};
        // Onto a folder that already exists, the folder is copied inside it rather than merged
        // into it.
        QTest::newRow("ein Ordner in vorhandenen Ordner")
            << QStringList{"Ordner"} << "c:\\Ziel"
            << QStringList{"Ziel/Ordner/x.txt", "Ziel/Ordner/.versteckt", "Ziel/Ordner/Unter/y.txt"}
            << QStringList{"Ziel/x.txt"};
        QTest::newRow("zwei Dateien auf neues Ziel")
            << QStringList{"a.txt", "b.txt"} << "c:\\Ziel\\Neu\\Tief"
            << QStringList{"Ziel/Neu/Tief/a.txt", "Ziel/Neu/Tief/b.txt"} << QStringList{};
        // One file onto a new name ending in an extension is saved under that name; it is not
        // taken as a folder to copy into.
        QTest::newRow("eine Datei unter neuem Namen")
            << QStringList{"a.txt"} << "c:\\Ziel\\c.txt" << QStringList{"Ziel/c.txt"}
            << QStringList{"Ziel/c.txt/a.txt", "Ziel/a.txt"};
        QTest::newRow("Ordner und Datei gemischt")
            << QStringList{"Ordner", "a.txt"} << "c:\\Ziel"
            << QStringList{"Ziel/Ordner/x.txt", "Ziel/a.txt"} << QStringList{};
        // A bare name has no drive or backslash, so it resolves against the folder of the first
        // marked entry, here Quelle, not the other pane.
        QTest::newRow("blosser Name im Ordner des ersten Eintrags")
            << QStringList{"a.txt"} << "Kopie.txt" << QStringList{"Quelle/Kopie.txt"}
            << QStringList{"Ziel/Kopie.txt"};
        QTest::newRow("blosser Name fuer zwei Dateien")
            << QStringList{"a.txt", "b.txt"} << "Sammlung"
            << QStringList{"Quelle/Sammlung/a.txt", "Quelle/Sammlung/b.txt"} << QStringList{};
        // The blanks around the target are trimmed, and a leading backslash means the root of
        // drive c:.
        QTest::newRow("Backslash am Anfang auf dem Laufwerk")
            << QStringList{"a.txt"} << "  \\Ziel  " << QStringList{"Ziel/a.txt"} << QStringList{};
        // The folder name is matched ignoring case: the copy goes into the existing Ziel and no
        // separate ZIEL entry is made.
        QTest::newRow("vorhandener Ordner in anderer Schreibung")
            << QStringList{"a.txt"} << "C:\\ZIEL" << QStringList{"Ziel/a.txt"}
            << QStringList{"ZIEL"};
    }
    void ziele() {
        QFETCH(QStringList, markiert);
        QFETCH(QString, ziel);
        QFETCH(QStringList, da);
        QFETCH(QStringList, nichtDa);
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, markiert);
        Antworten a;
        a.ziel = ziel;
        QCOMPARE(kopieren(a), QStringList{"Kopieren"});
        // Whatever target is typed, the dialog's proposal is expected to be c:\Ziel, the folder of
        // the other pane.
        QCOMPARE(a.vorschlag, QStringLiteral("c:\\Ziel"));
        for (const QString& pfad : da)
            QVERIFY2(m_welt->da(pfad), qPrintable(pfad));
        for (const QString& pfad : nichtDa)
            QVERIFY2(!m_welt->da(pfad), qPrintable(pfad));
        // A copy leaves its sources.
        for (const QString& name : markiert)
            QVERIFY(m_welt->da("Quelle/" + name));
        Q_UNUSED(form);
    }

    // A native path is taken as the user wrote it, and the other pane shows the copy afterwards.
    void nativerPfadUndAktualisierung() {
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {"b.txt"});
        Antworten a;
        a.ziel = m_welt->p("Ziel");
        kopieren(a);
        QCOMPARE(m_welt->inhalt("Ziel/b.txt"), QByteArray(2000, 'b'));
        bool gelistet = false;
        // The pane lists full paths such as c:\Ziel\b.txt, so the check matches by suffix; it
        // passes only if pane 2 was refreshed after the copy.
        for (const QString& name : form.pane(2).itemNames)
            gelistet = gelistet || name.endsWith(QLatin1String("\\b.txt"));
        QVERIFY(gelistet);
    }

    // The caption names one item, or counts them (grouped, a zero as 0).
    void beschreibung_data() {
        QTest::addColumn<QStringList>("markiert");
        QTest::addColumn<QString>("text");
        QTest::newRow("eine Datei") << QStringList{"a.txt"} << "a.txt";
        // Once several items are marked the caption counts folders even at zero, "0 Ordner und 2
        // Dateien", and uses the singular for one, "1 Datei".
        QTest::newRow("zwei Dateien") << QStringList{"a.txt", "b.txt"} << "0 Ordner und 2 Dateien";
        QTest::newRow("Ordner und Datei")
            << QStringList{"Ordner", "b.txt"} << "1 Ordner und 1 Datei";
    }
    void beschreibung() {
        QFETCH(QStringList, markiert);
        QFETCH(QString, text);
        m_welt->start();
        m_welt->markieren(1, markiert);
        Antworten a;
        // Cancelling lets the test read the caption without copying anything; the checks below
        // confirm that nothing reached Ziel.
        a.abbrechen = true;
        kopieren(a);
        QCOMPARE(a.beschreibung, text);
        QVERIFY(!m_welt->da("Ziel/a.txt"));
        QVERIFY(!m_welt->da("Ziel/b.txt"));
    }

    // One file onto an existing file: the engine asks before replacing; "Nein" keeps the old one.
    void vorhandeneDateiWirdErstNachFrageErsetzt() {
        m_welt->start();
        m_welt->markieren(1, {"a.txt"});
        // rueck answers the engine's questions from frageAntworten and records them in fragen;
        // exactly one question is expected for the single existing file.
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::Nein};
        DateiStapelSkript stapel(rueck);
        Antworten a;
        a.ziel = "c:\\Ziel\\vorhanden.txt";
        kopieren(a);
        QCOMPARE(rueck.fragen.size(), 1);
        QCOMPARE(m_welt->inhalt("Ziel/vorhanden.txt"), QByteArray("alt"));
        // The same rueck is reused for the second run with Ja, so vorhanden.txt then holds the
        // 1000 'a' bytes of a.txt.
        rueck.frageAntworten = {FrageAntwort::Ja};
        m_welt->markieren(1, {"a.txt"});
        kopieren(a);
        QCOMPARE(m_welt->inhalt("Ziel/vorhanden.txt"), QByteArray(1000, 'a'));
    }

    // Several items, or a folder, onto one file: the message, and nothing is copied.
    void mehrereAufEineDatei_data() {
        QTest::addColumn<QStringList>("markiert");
        QTest::newRow("zwei Dateien") << QStringList{"a.txt", "b.txt"};
        QTest::newRow("ein Ordner") << QStringList{"Ordner"};
    }
    void mehrereAufEineDatei() {
        QFETCH(QStringList, markiert);
        m_welt->start();
        m_welt->markieren(1, markiert);
        MeldungSkript meldungen;
        Antworten a;
        // The target is typed in lower case, and the message repeats it as
        // "C:\ziel\vorhanden.txt": only the drive letter is upper-cased.
        a.ziel = "c:\\ziel\\vorhanden.txt";
        kopieren(a);
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Kopieren"));
        QCOMPARE(meldungen.letzte().text,
                 QStringLiteral("Sie können nicht mehr als eine Datei/Ordner unter einem "
                                "Dateinamen speichern.\nC:\\ziel\\vorhanden.txt\nmuss ein Ordner "
                                "sein."));
        QCOMPARE(meldungen.letzte().symbol, MeldungSymbol::Kritisch);
        QCOMPARE(m_welt->inhalt("Ziel/vorhanden.txt"), QByteArray("alt"));
        QVERIFY(!m_welt->da("Ziel/a.txt"));
    }

    // A target folder that cannot be made: the folder error, nothing copied.
    void ordnerFehler() {
        m_welt->start();
        m_welt->markieren(1, {"a.txt", "b.txt"});
        MeldungSkript meldungen;
        Antworten a;
        // vorhanden.txt is a file, so Neu cannot be created beneath it. The message shows the path
        // as "C:\ziel\vorhanden.txt\neu", with the drive upper-cased and the rest in lower case.
        a.ziel = "c:\\Ziel\\vorhanden.txt\\Neu";
        kopieren(a);
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Fehler - Kann Ordner nicht erstellen"));
        QCOMPARE(meldungen.letzte().text,
                 QStringLiteral("Beim erstellen des Ordner trat ein Fehler auf.\n"
                                "C:\\ziel\\vorhanden.txt\\neu"));
        QCOMPARE(m_welt->inhalt("Ziel/vorhanden.txt"), QByteArray("alt"));
    }

    // A target on a drive that is not there: the drive error, nothing copied.
    void laufwerkFehlt() {
        m_welt->start();
        m_welt->markieren(1, {"a.txt"});
        // The drive error is answered with Abbrechen, so the command stops after that one message.
        MeldungSkript meldungen({MeldungAntwort::Abbrechen});
        Antworten a;
        a.ziel = "q:\\irgendwo";
        kopieren(a);
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Fehler - Laufwerk Q:\\"));
    }

    // The free-space check: "Weiter" copies, "Abbrechen" and the close box copy nothing and
    // create no target folder; the box state is remembered.
    void platzPruefen_data() {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("kopiert");
        QTest::newRow("weiter") << "weiter" << true;
        QTest::newRow("abbrechen") << "abbrechen" << false;
        QTest::newRow("Schliessfeld") << "schliessen" << false;
    }
    void platzPruefen() {
        QFETCH(QString, antwort);
        QFETCH(bool, kopiert);
        m_welt->start();
        m_welt->markieren(1, {"a.txt", "b.txt"});
        Antworten a;
        a.ziel = "c:\\Ziel\\Neu";
        // a.platz has the dialog script tick the free-space box, and platzAntwort is "weiter",
        // "abbrechen" or "schliessen" (the close box), taken from the row.
        a.platz = true;
        a.platzAntwort = antwort;
        // The expected window order is the Kopieren dialog, then a counting window, then the space
        // check.
        QCOMPARE(kopieren(a), (QStringList{"Kopieren", "Zählen...", "Speicherplatz prüfen"}));
        // The space check shows 0 folders, 2 files and 1000 + 2000 = 3000 bytes, written as "3 KB
        // (3.000 Bytes)".
        QCOMPARE(a.platzTexte, (QStringList{"0", "2", "3 KB (3.000 Bytes)"}));
        QCOMPARE(m_welt->da("Ziel/Neu"), kopiert);
        QCOMPARE(m_welt->da("Ziel/Neu/a.txt"), kopiert);
        // The setting is stored as 1 whichever of the three answers ended the check.
        QCOMPARE(HauptFormWelt::allgemein("PlatzPrüfen"), 1);
        // The next dialog starts with the box ticked.
        m_welt->markieren(1, {"a.txt"});
        Antworten zweite;
        zweite.abbrechen = true;
        bool angehakt = false;
        // The second dialog is rejected at once; the script only reads PlatzAufZiel, which must
        // come back ticked from the stored setting.
        ModalSkript skript([&](QDialog& d) {
            angehakt = d.findChild<QCheckBox*>("PlatzAufZiel")->isChecked();
            d.reject();
        });
        m_welt->taste(Qt::Key_F5);
        QVERIFY(angehakt);
    }

    // The targets typed go into the history ring; the same target in other case or with blanks
    // only once; the dialog lists them.
    void verlaufImDialog() {
        m_welt->start();
        // The second target differs from the first only in case and surrounding blanks, so the
        // history is expected to keep just two entries.
        for (const QString& ziel :
             {QStringLiteral("c:\\Ziel\\Eins"), QStringLiteral(" C:\\ZIEL\\eins "),
              QStringLiteral("c:\\Ziel\\Zwei")}) {
            m_welt->markieren(1, {"a.txt"});
            Antworten a;
            a.ziel = ziel;
            kopieren(a);
        }
        m_welt->markieren(1, {"a.txt"});
        Antworten a;
        a.abbrechen = true;
        kopieren(a);
        // The list comes back in the order the entries were first stored, with the first spelling
        // kept.
        QCOMPARE(a.verlauf, (QStringList{"c:\\Ziel\\Eins", "c:\\Ziel\\Zwei"}));
    }

    // The ring: 20 places, the 21st new target overwrites "1"; duplicates ignoring case skipped.
    void verlaufsRing() {
        // This fills all 20 places. C:\ZIEL7 equals c:\ziel7 ignoring case, so it is skipped: the
        // size stays 20 and the first entry is still c:\ziel1.
        for (int i = 1; i <= 20; ++i)
            EingabeListeMerken(QStringLiteral("c:\\ziel%1").arg(i));
        EingabeListeMerken(QStringLiteral("C:\\ZIEL7"));
        QStringList liste = EingabeListeLesen();
        QCOMPARE(liste.size(), 20);
        QCOMPARE(liste.first(), QStringLiteral("c:\\ziel1"));
        // The 21st distinct target overwrites place 0, so c:\neu comes first and c:\ziel2 stays at
        // place 1. The next new target then overwrites place 1: the write position moves round the
        // ring and the entries are not shifted.
        EingabeListeMerken(QStringLiteral("c:\\neu"));
        liste = EingabeListeLesen();
        QCOMPARE(liste.size(), 20);
        QCOMPARE(liste.first(), QStringLiteral("c:\\neu"));
        QVERIFY(!liste.contains(QStringLiteral("c:\\ziel1")));
        QCOMPARE(liste.at(1), QStringLiteral("c:\\ziel2"));
        EingabeListeMerken(QStringLiteral("c:\\noch"));
        QCOMPARE(EingabeListeLesen().at(1), QStringLiteral("c:\\noch"));
    }

    // Archive targets and archive panes go to the progress window with the right request.
    void fortschrittsFenster_data() {
        // The empty string means pane 1 shows plain files; any other value is the archive opened
        // in pane 1.
        QTest::addColumn<QString>("archiv"); // archive open in pane 1 ("" = files)
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<bool>("nurDatei"); // only the one file member marked
        // Packing into an existing ZIP uses the drive "c:" as the source. The folder is listed
        // first, marked by a leading colon, even though it was marked after a.txt.
        QTest::newRow("in vorhandenes ZIP")
            << ""
            << "c:\\Ziel\\pack.zip"
            << "PackenKopieren"
            << "c:" << QStringList{":c:\\Quelle\\Ordner", "c:\\Quelle\\a.txt"} << false;
        QTest::newRow("in vorhandene UUE-Datei")
            << ""
            << "c:\\Ziel\\alt.uue"
            << "PackenKopierenUUE"
            << "c:" << QStringList{":c:\\Quelle\\Ordner", "c:\\Quelle\\a.txt"} << false;
        // Extracting uses the archive as the source, and members are listed by their path inside
        // the archive without a leading backslash; folders again carry the colon.
        QTest::newRow("aus einem ZIP entpacken")
            << "c:\\Quelle\\p.zip"
            << "c:\\Ziel"
            << "Entpacken"
            << "c:\\Quelle\\p.zip" << QStringList{":daten\\Unter", "daten\\liesmich.txt"} << false;
        // Unlike a folder onto a file, a single member onto an existing file is accepted and
        // turned into a request.
        QTest::newRow("ein Mitglied auf eine Datei")
            << "c:\\Quelle\\p.zip"
            << "c:\\Ziel\\vorhanden.txt"
            << "Entpacken"
            << "c:\\Quelle\\p.zip" << QStringList{"daten\\liesmich.txt"} << true;
        // From a UUE file the list names the archive itself, not the member inside it.
        QTest::newRow("aus einer UUE-Datei")
            << "c:\\Quelle\\p.uue"
            << "c:\\Ziel"
            << "EntpackenKopierenUUE"
            << "c:\\Quelle\\p.uue" << QStringList{"c:\\Quelle\\p.uue"} << false;
    }
    void fortschrittsFenster() {
        QFETCH(QString, archiv);
        QFETCH(QString, ziel);
        QFETCH(QString, kind);
        QFETCH(QString, source);
        QFETCH(QStringList, liste);
        QFETCH(bool, nurDatei);
        MeldungSkript meldungen;
        // Both files exist before start, so pack.zip and alt.uue are targets that already exist.
        m_welt->dateiAnlegen("Ziel/pack.zip", "PK");
        m_welt->dateiAnlegen("Ziel/alt.uue", "begin");
        m_welt->start();
        // From here each request is only recorded in abgefangen and the progress window does not
        // run, so no row changes any file and vorhanden.txt keeps "alt".
        m_welt->fortschrittAbfangen();
        if (archiv.isEmpty()) {
            m_welt->markieren(1, {"a.txt", "Ordner"});
        } else if (archiv.endsWith(".uue")) {
            // A UU-encoded file holds one member.
            m_welt->archivPane(1, archiv, {"\\a.txt"});
            m_welt->markieren(1, {"a.txt"});
        } else {
            m_welt->archivPane(1, archiv, {":\\daten\\Unter", "\\daten\\liesmich.txt"}, {0, 12});
            m_welt->markieren(1, nurDatei ? QStringList{"liesmich.txt"}
                                          : QStringList{"Unter", "liesmich.txt"});
        }
        Antworten a;
        a.ziel = ziel;
        kopieren(a);
        QCOMPARE(m_welt->abgefangen.size(), 1);
        const OperationRequest& r = m_welt->abgefangen.first();
        QCOMPARE(VorgangText(r.art), kind);
        QCOMPARE(r.target, ziel);
        QCOMPARE(r.source, source);
        QStringList pfade;
        for (const OperationEintrag& e : r.operationFileList)
            pfade.append(e.pfad);
        QCOMPARE(pfade, liste);
        QCOMPARE(m_welt->inhalt("Ziel/vorhanden.txt"), QByteArray("alt"));
        QCOMPARE(meldungen.anzahl(), 0);
    }

    // Out of an archive pane onto a file with a folder among the items: refused like files.
    void archivOrdnerAufDatei() {
        m_welt->start();
        m_welt->fortschrittAbfangen();
        // The leading colon marks Unter as a folder member, which is what makes the target file
        // refuse the items.
        m_welt->archivPane(1, "c:\\Quelle\\p.zip", {":\\daten\\Unter", "\\daten\\liesmich.txt"});
        m_welt->markieren(1, {"Unter", "liesmich.txt"});
        MeldungSkript meldungen;
        Antworten a;
        a.ziel = "c:\\Ziel\\vorhanden.txt";
        kopieren(a);
        QCOMPARE(meldungen.anzahl(), 1);
        // The refusal comes before any request is sent to the progress window.
        QVERIFY(m_welt->abgefangen.isEmpty());
    }

    // A refusing progress window ends the command as cancelled.
    void fortschrittsFensterLehntAb() {
        m_welt->dateiAnlegen("Ziel/pack.zip", "PK");
        m_welt->start();
        // The held-back window answers Abgelehnt: the request is still recorded once, but pack.zip
        // keeps its two bytes "PK".
        m_welt->fortschrittAbfangen(OperationsAusgang::Abgelehnt);
        m_welt->markieren(1, {"a.txt"});
        Antworten a;
        a.ziel = "c:\\Ziel\\pack.zip";
        kopieren(a);
        QCOMPARE(m_welt->abgefangen.size(), 1);
        QCOMPARE(m_welt->inhalt("Ziel/pack.zip"), QByteArray("PK"));
    }

    // Names with blanks, quotes, "\", "|" and umlauts survive a copy, as file and as folder.
    void sonderzeichen() {
        const QString name = QStringLiteral("a b \"c\" \\ | äöüß.txt");
        const QString ordner = QStringLiteral("Ördner \\ \"x\" |");
        m_welt->dateiAnlegen("Quelle/" + name, "sonder");
        m_welt->dateiAnlegen("Quelle/" + ordner + "/" + name, "innen");
        HauptForm& form = m_welt->start();
        // The items are marked under their NameFuerWindows form, while the files are created and
        // checked under the raw names.
        m_welt->markieren(1, {NameFuerWindows(name), NameFuerWindows(ordner)});
        // With confirmation off, F5 copies straight into Ziel with no dialog; here the setting is
        // changed after start and still takes effect.
        HauptFormWelt::bestaetigung("Kopieren", 0);
        m_welt->taste(Qt::Key_F5);
        QCOMPARE(m_welt->inhalt("Ziel/" + name), QByteArray("sonder"));
        QCOMPARE(m_welt->inhalt("Ziel/" + ordner + "/" + name), QByteArray("innen"));
        Q_UNUSED(form);
    }

    // Without confirmation the copy runs at once to the other pane; the tool-bar button is live.
    void ohneBestaetigung() {
        HauptFormWelt::bestaetigung("Kopieren", 0);
        HauptForm& form = m_welt->start();
        // With confirmation off, the tool-bar buttons 8, 9 and 10 must still be enabled.
        for (int knopf : {8, 9, 10})
            QVERIFY(form.hauptBar()->schalter(knopf)->isEnabled());
        m_welt->markieren(1, {"a.txt", "b.txt"});
        // A script without a handler only records titles; an empty list proves that no modal
        // window appeared.
        ModalSkript skript;
        m_welt->taste(Qt::Key_F5);
        QCOMPARE(skript.titel(), QStringList());
        QVERIFY(m_welt->da("Ziel/a.txt"));
        QVERIFY(m_welt->da("Ziel/b.txt"));
    }

    // A tree pane copies its current node: a folder, or a file marked by the tree's marker.
    void baumKnoten_data() {
        QTest::addColumn<QString>("knoten");
        QTest::addColumn<QString>("da");
        // A file node's path ends in a marker character, a tab here and U+00FF in the last row.
        // The copy still finds the file under its plain name, while a folder node has no marker.
        QTest::newRow("Ordner") << "c:\\Quelle\\Ordner"
                                << "Ziel/Ordner/Unter/y.txt";
        QTest::newRow("Datei") << "c:\\Quelle\\a.txt\t"
                               << "Ziel/a.txt";
        QTest::newRow("Datei mit anderem Zeichen")
            << QStringLiteral("c:\\Quelle\\b.txt\u00FF") << "Ziel/b.txt";
    }
    void baumKnoten() {
        QFETCH(QString, knoten);
        QFETCH(QString, da);
        HauptFormWelt::bestaetigung("Kopieren", 0);
        HauptForm& form = m_welt->start();
        form.pane(1).mode = ModusBaum;
        form.pane(1).path = knoten;
        // The copy is started from entry 7 of the Datei menu instead of F5, with pane 1 in tree
        // mode.
        form.menueEintrag("Datei", 7)->trigger();
        QVERIFY2(m_welt->da(da), qPrintable(da));
    }

    // Drops: a copy drop copies into the drop folder, a move drop moves; with confirmation the
    // dialog proposes the drop folder.
    void ablegen_data() {
        QTest::addColumn<int>("aktion");
        QTest::addColumn<bool>("bestaetigen");
        QTest::newRow("kopieren") << int(Qt::CopyAction) << false;
        QTest::newRow("verschieben") << int(Qt::MoveAction) << false;
        QTest::newRow("kopieren mit Dialog") << int(Qt::CopyAction) << true;
        QTest::newRow("verschieben mit Dialog") << int(Qt::MoveAction) << true;
    }
    void ablegen() {
        QFETCH(int, aktion);
        QFETCH(bool, bestaetigen);
        // Both settings are switched together: Kopieren governs copy drops and UmbVer governs move
        // drops.
        HauptFormWelt::bestaetigung("Kopieren", bestaetigen ? 1 : 0);
        HauptFormWelt::bestaetigung("UmbVer", bestaetigen ? 1 : 0);
        m_welt->ordnerAnlegen("Ziel/Ablage");
        HauptForm& form = m_welt->start();
        Antworten a;
        ModalSkript skript(Beantworten(a));
        // Drops the file and the folder onto pane 2 into Ablage; the call must return true.
        QVERIFY(form.DateienAblegen({"c:\\Quelle\\a.txt", "c:\\Quelle\\Ordner"}, 2,
                                    "c:\\Ziel\\Ablage", Qt::DropAction(aktion)));
        const bool verschoben = aktion == Qt::MoveAction;
        // With confirmation there is exactly one dialog, and it proposes the drop folder rather
        // than the pane's own folder.
        QCOMPARE(skript.titel().size(), bestaetigen ? 1 : 0);
        if (bestaetigen) {
            QCOMPARE(a.vorschlag, QStringLiteral("c:\\Ziel\\Ablage"));
            QCOMPARE(a.beschreibung, QStringLiteral("1 Ordner und 1 Datei"));
        }
        QVERIFY(m_welt->da("Ziel/Ablage/a.txt"));
        QVERIFY(m_welt->da("Ziel/Ablage/Ordner/Unter/y.txt"));
        // Only a move removes the sources; a copy leaves both in Quelle.
        QCOMPARE(m_welt->da("Quelle/a.txt"), !verschoben);
        QCOMPARE(m_welt->da("Quelle/Ordner"), !verschoben);
    }
};

QTEST_MAIN(TestKopieren)
#include "tst_kopieren.moc"
