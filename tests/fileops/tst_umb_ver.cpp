// The move and rename command through the real main window: F6 on real selections.
#include "befehle_welt.h"

#include <QtTest>

// Each test starts from a fresh world made in init: two one-byte files and two folders under
// Quelle, and an existing file in Ziel. cleanup destroys it, so nothing moved by one test is seen
// by the next.
class TestUmbVer : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<BefehleWelt> m_welt;

    // Presses F6 while the script answers every modal window from a, which also carries back what
    // the dialogs showed (a.vorschlag, a.platzTexte); returns the titles of the windows in the
    // order they appeared.
    QStringList verschieben(Antworten& a) {
        ModalSkript skript(Beantworten(a));
        m_welt->taste(Qt::Key_F6);
        return skript.titel();
    }

private slots:
    // German number formatting, so texts such as "1 KB (2 Bytes)" compare word for word.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/a.txt", "a");
        m_welt->dateiAnlegen("Quelle/b.txt", "b");
        m_welt->dateiAnlegen("Quelle/Eins/x.txt", "x");
        // Zwei holds only a dot file: moving the folder must carry hidden entries too, as
        // Ziel/Neu/Zwei/.y checks.
        m_welt->dateiAnlegen("Quelle/Zwei/.y", "y");
        // The existing file that mehrereAufEineDatei aims at; it also makes Ziel an existing
        // folder for the rows that move into it.
        m_welt->dateiAnlegen("Ziel/vorhanden.txt", "alt");
    }
    void cleanup() { m_welt.reset(); }

    // Renames and moves: what is there afterwards and what is gone.
    void ziele_data() {
        QTest::addColumn<QStringList>("markiert");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QStringList>("da");
        QTest::addColumn<QStringList>("weg");
        // A bare name stays in the source folder: a.txt becomes Quelle/neu.txt.
        QTest::newRow("eine Datei mit blossem neuem Namen")
            << QStringList{"a.txt"} << "neu.txt" << QStringList{"Quelle/neu.txt"}
            << QStringList{"Quelle/a.txt"};
        // Only the case differs: afterwards A.TXT is there and a.txt is not.
        QTest::newRow("nur die Schreibung anders")
            << QStringList{"a.txt"} << "A.TXT" << QStringList{"Quelle/A.TXT"}
            << QStringList{"Quelle/a.txt"};
        QTest::newRow("ein Ordner mit neuem Namen")
            << QStringList{"Eins"} << "Drei" << QStringList{"Quelle/Drei/x.txt"}
            << QStringList{"Quelle/Eins"};
        QTest::newRow("zwei Dateien in vorhandenen Ordner")
            << QStringList{"a.txt", "b.txt"} << "c:\\Ziel"
            << QStringList{"Ziel/a.txt", "Ziel/b.txt"}
            << QStringList{"Quelle/a.txt", "Quelle/b.txt"};
        // Ziel\Neu does not exist yet; both folders end up inside it with their own names.
        QTest::newRow("zwei Ordner auf neues Ziel")
            << QStringList{"Eins", "Zwei"} << "c:\\Ziel\\Neu"
            << QStringList{"Ziel/Neu/Eins/x.txt", "Ziel/Neu/Zwei/.y"}
            << QStringList{"Quelle/Eins", "Quelle/Zwei"};
        // A leading backslash reaches Ziel at the top of the drive, not a folder Ziel inside
        // Quelle.
        QTest::newRow("Backslash am Anfang")
            << QStringList{"b.txt"} << "\\Ziel" << QStringList{"Ziel/b.txt"}
            << QStringList{"Quelle/b.txt"};
    }
    void ziele() {
        QFETCH(QStringList, markiert);
        QFETCH(QString, ziel);
        QFETCH(QStringList, da);
        QFETCH(QStringList, weg);
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, markiert);
        Antworten a;
        a.ziel = ziel;
        // Only the confirmation window appears, and its proposal is the other pane's folder
        // whatever target is typed afterwards.
        QCOMPARE(verschieben(a), QStringList{"Umbenennen oder Verschieben"});
        QCOMPARE(a.vorschlag, QStringLiteral("c:\\Ziel"));
        for (const QString& pfad : da)
            QVERIFY2(m_welt->da(pfad), qPrintable(pfad));
        // The loop after this one also checks the pane: a gone path's last segment must not end
        // any listed name after a backslash, e.g. Quelle/Eins against "\Eins".
        for (const QString& pfad : weg)
            QVERIFY2(!m_welt->da(pfad), qPrintable(pfad));
        // The pane no longer lists what left it.
        for (const QString& name : form.pane(1).itemNames)
            for (const QString& pfad : weg)
                QVERIFY2(!name.endsWith(u'\\' + pfad.section(u'/', -1)), qPrintable(name));
    }

    // Several items onto an existing file: the message, nothing moved.
    void mehrereAufEineDatei() {
        m_welt->start();
        m_welt->markieren(1, {"a.txt", "b.txt"});
        MeldungSkript meldungen;
        Antworten a;
        // The target names the folder in lower case; the refusal still comes, and vorhanden.txt
        // keeps "alt".
        a.ziel = "c:\\ziel\\vorhanden.txt";
        verschieben(a);
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Umbenennen/Verschieben"));
        QVERIFY(meldungen.letzte().text.startsWith("Sie können nicht mehr als eine Datei/Ordner"));
        QVERIFY(m_welt->da("Quelle/a.txt"));
        QCOMPARE(m_welt->inhalt("Ziel/vorhanden.txt"), QByteArray("alt"));
    }

    // Cancelling the space check moves nothing.
    void platzAbgebrochen() {
        m_welt->start();
        m_welt->markieren(1, {"Eins", "a.txt"});
        Antworten a;
        a.ziel = "c:\\Ziel";
        a.platz = true;
        // The space check is shown and answered with its cancel choice.
        a.platzAntwort = "abbrechen";
        QCOMPARE(verschieben(a),
                 (QStringList{"Umbenennen oder Verschieben", "Zählen...", "Speicherplatz prüfen"}));
        // Eins and a.txt give one folder and two files of one byte each (x.txt and a.txt): 2
        // bytes, shown rounded up to 1 KB.
        QCOMPARE(a.platzTexte, (QStringList{"1", "2", "1 KB (2 Bytes)"}));
        QVERIFY(m_welt->da("Quelle/a.txt"));
        QVERIFY(m_welt->da("Quelle/Eins/x.txt"));
        QVERIFY(!m_welt->da("Ziel/a.txt"));
    }

    // Archive panes and archive targets go to the progress window.
    void fortschrittsFenster_data() {
        QTest::addColumn<QString>("archiv");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("liste");
        // A ':' marks a folder entry: the pane's ":\daten\Unter" reaches the request as
        // ":daten\Unter", with the leading backslash dropped after the mark.
        QTest::newRow("aus einem ZIP in einen Ordner")
            << "c:\\Quelle\\p.zip"
            << "c:\\Ziel"
            << "EntpackenUmbVer"
            << "c:\\Ziel" << QStringList{":daten\\Unter", "daten\\liesmich.txt"};
        // For UUE the target is the folder plus the member's name, and the list holds the archive
        // file itself rather than its member.
        QTest::newRow("aus einer UUE-Datei")
            << "c:\\Quelle\\p.uue"
            << "c:\\Ziel"
            << "EntpackenUmbVerUUE"
            << "c:\\Ziel\\a.txt" << QStringList{"c:\\Quelle\\p.uue"};
        // Moving into an existing archive: the archive file is the target and the list holds the
        // full source paths.
        QTest::newRow("in ein vorhandenes ZIP")
            << ""
            << "c:\\Ziel\\pack.zip"
            << "PackenUmbVer"
            << "c:\\Ziel\\pack.zip" << QStringList{"c:\\Quelle\\a.txt", "c:\\Quelle\\b.txt"};
        QTest::newRow("in eine vorhandene UUE-Datei")
            << ""
            << "c:\\Ziel\\alt.uue"
            << "PackenUmbVerUUE"
            << "c:\\Ziel\\alt.uue" << QStringList{"c:\\Quelle\\a.txt", "c:\\Quelle\\b.txt"};
    }
    void fortschrittsFenster() {
        QFETCH(QString, archiv);
        QFETCH(QString, ziel);
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QFETCH(QStringList, liste);
        m_welt->dateiAnlegen("Ziel/pack.zip", "PK");
        m_welt->dateiAnlegen("Ziel/alt.uue", "begin");
        m_welt->start();
        // Requests for the progress window are caught into abgefangen instead of being run.
        m_welt->fortschrittAbfangen();
        if (archiv.isEmpty()) {
            m_welt->markieren(1, {"a.txt", "b.txt"});
        } else if (archiv.endsWith(".uue")) {
            // A UU-encoded file holds one member.
            m_welt->archivPane(1, archiv, {"\\a.txt"});
            m_welt->markieren(1, {"a.txt"});
        } else {
            m_welt->archivPane(1, archiv, {":\\daten\\Unter", "\\daten\\liesmich.txt"});
            m_welt->markieren(1, {"Unter", "liesmich.txt"});
        }
        Antworten a;
        a.ziel = ziel;
        verschieben(a);
        QCOMPARE(m_welt->abgefangen.size(), 1);
        const OperationRequest& r = m_welt->abgefangen.first();
        QCOMPARE(VorgangText(r.art), kind);
        QCOMPARE(r.target, target);
        QStringList pfade;
        for (const OperationEintrag& e : r.operationFileList)
            pfade.append(e.pfad);
        QCOMPARE(pfade, liste);
        // Nothing moved by the command itself.
        QVERIFY(m_welt->da("Quelle/a.txt"));
    }

    // F6 in a RAR pane does nothing at all.
    void rarPane() {
        m_welt->start();
        m_welt->fortschrittAbfangen();
        m_welt->archivPane(1, "c:\\Quelle\\p.RAR", {"\\liesmich.txt"});
        m_welt->markieren(1, {"liesmich.txt"});
        Antworten a;
        a.ziel = "c:\\Ziel";
        // No window opens, even with the upper-case extension, and no request is made.
        QCOMPARE(verschieben(a), QStringList());
        QVERIFY(m_welt->abgefangen.isEmpty());
    }

    // Without confirmation F6 moves to the other pane at once.
    void ohneBestaetigung() {
        // Confirmation is turned off before the form starts; F6 then moves the selection straight
        // to the other pane's folder.
        HauptFormWelt::bestaetigung("UmbVer", 0);
        m_welt->start();
        m_welt->markieren(1, {"Eins"});
        // A script without answers only records titles; an empty list shows that no modal window
        // opened.
        ModalSkript skript;
        m_welt->taste(Qt::Key_F6);
        QCOMPARE(skript.titel(), QStringList());
        QVERIFY(m_welt->da("Ziel/Eins/x.txt"));
        QVERIFY(!m_welt->da("Quelle/Eins"));
    }
};

QTEST_MAIN(TestUmbVer)
#include "tst_umb_ver.moc"
