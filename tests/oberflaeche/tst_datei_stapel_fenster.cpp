/*
 * Drives the copy job's window and dialogs under the offscreen platform, running
 * DateiStapelAusfuehren inside mitDialogen. A handler there is offered each top-level widget. It
 * records what it saw in a Gesehen and presses a button by its text. Returning false makes it
 * wait. Each test gets a fresh TestUmgebung from init and builds its job from paths relative to
 * that folder through p and auftrag. The results are then checked against the dialog's title,
 * buttons and labels, the StapelErgebnis and the files on disk. restzeit tests the remaining-time
 * text on its own, without a window.
 */
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/fortschritt_dialog.h"
#include "platform/datei_stapel_haken.h"
#include "support/mit_dialogen.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <unistd.h>

// The engine's window under the offscreen platform: the real dialogs, driven from a timer.

namespace {

// What a dialog showed when the test acted on it.
struct Gesehen {
    QString titel;
    QStringList schalter;
    QStringList texte;
    bool modal = false;
};

// Takes all push-button texts and the non-empty label texts in findChildren order, so the tests
// can compare the buttons' order and look for lines by position.
Gesehen ansehen(QWidget* w) {
    Gesehen g;
    g.titel = w->windowTitle();
    // Counts a dialog as modal whether it is application-modal or only window-modal.
    g.modal = w->isModal() || w->windowModality() != Qt::NonModal;
    for (QPushButton* k : w->findChildren<QPushButton*>())
        g.schalter.append(k->text());
    for (QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            g.texte.append(l->text());
    return g;
}

// Clicks only the first enabled button whose text matches exactly, mnemonic ampersand included.
// When there is none it returns false, so the handler goes on waiting.
bool klicken(QWidget* w, const QString& text) {
    for (QPushButton* k : w->findChildren<QPushButton*>())
        if (k->text() == text && k->isEnabled()) {
            k->click();
            return true;
        }
    return false;
}

} // namespace

class TestDateiStapelFenster : public QObject {
    Q_OBJECT

    TestUmgebung* m_umgebung = nullptr;
    // Every path the job sees lies below the scratch folder, which the window shows as drive C:.
    QString p(const QString& relativ) const { return m_umgebung->ordner() + u'/' + relativ; }

    // Turns relative names into a job: each source and the target under the scratch folder.
    StapelAuftrag auftrag(const QStringList& quellen, const QString& ziel) const {
        StapelAuftrag a;
        for (const QString& q : quellen)
            a.quellen.append(p(q));
        a.ziel = p(ziel);
        return a;
    }

private slots:
    // A new scratch folder for each run, with an empty target folder "ziel" ready beside the
    // sources.
    void init() {
        m_umgebung = new TestUmgebung;
        QDir().mkpath(p("ziel"));
    }
    void cleanup() {
        delete m_umgebung;
        m_umgebung = nullptr;
    }

    // A large copy shows the modal window with what goes where; "Abbrechen" stops it cleanly.
    void abbrechenImFenster() {
        // The hook's 64 KiB blocks split these 8 MiB into 128 blocks. A 10 ms pause after each
        // makes the copy last at least about 1.3 s, so the window is still up when the handler
        // cancels.
        const QByteArray daten = Zufallsdaten(8 << 20, 9);
        QVERIFY(TestDateiSchreiben(p("quelle/gross.bin"), daten));
        DateiStapelHaken haken;
        haken.blockGroesse = 64 << 10;
        haken.nachBlock = [](qint64) { ::usleep(10000); };
        Gesehen gesehen;
        const StapelErgebnis e = mitDialogen(
            [&](QWidget* w) {
                auto* fenster = qobject_cast<FortschrittDialog*>(w);
                // The copy may ask nothing else, so only the progress window is handled.
                if (!fenster)
                    return false;
                gesehen = ansehen(fenster);
                // Wait until the lines are painted, then press the button.
                if (!gesehen.texte.join(u'\n').contains("Kopiere"))
                    return false;
                return klicken(fenster, "Abbrechen");
            },
            [&] { return DateiStapelAusfuehren(auftrag({"quelle/gross.bin"}, "ziel")); });
        QVERIFY(e.abgebrochen);
        QCOMPARE(gesehen.titel, QStringLiteral("Kopieren"));
        QVERIFY(gesehen.modal);
        QVERIFY2(gesehen.texte.contains("Kopiere 'gross.bin'"),
                 qPrintable(gesehen.texte.join('|')));
        // Paths in the drive map's form (the scratch folder is drive C:).
        QCOMPARE(gesehen.texte.value(1), QStringLiteral("aus 'c:\\quelle' nach 'c:\\ziel'"));
        // After the cancel no partial copy is left in the target, and the source is unchanged.
        QCOMPARE(Eintraege(p("ziel")), QStringList());
        QCOMPARE(TestDateiLesen(p("quelle/gross.bin")), daten);
        // The window is gone once the job has ended.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<FortschrittDialog*>(w) || !w->isVisible());
    }

    // The replace question: German title, the four buttons, both sizes; each answer acts.
    void ersetzenFrage_data() {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("abgebrochen");
        QTest::newRow("Ja") << "&Ja" << QByteArray("neuer Inhalt") << false;
        QTest::newRow("Ja, alle") << "Ja, &alle" << QByteArray("neuer Inhalt") << false;
        QTest::newRow("Nein") << "&Nein" << QByteArray("alt") << false;
        QTest::newRow("Abbrechen") << "Abbrechen" << QByteArray("alt") << true;
        // Escape is expected to act like "Abbrechen": the old file stays and the job counts as
        // cancelled.
        QTest::newRow("Escape") << "Escape" << QByteArray("alt") << true;
    }
    void ersetzenFrage() {
        QFETCH(QString, aktion);
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, abgebrochen);
        QVERIFY(TestDateiSchreiben(p("quelle/brief.txt"), "neuer Inhalt"));
        QVERIFY(TestDateiSchreiben(p("ziel/brief.txt"), "alt"));
        Gesehen gesehen;
        const StapelErgebnis e = mitDialogen(
            [&](QWidget* w) {
                // The progress window also passes through the handler and is ignored. Only the
                // question is answered.
                if (qobject_cast<FortschrittDialog*>(w))
                    return false;
                gesehen = ansehen(w);
                if (aktion == "Escape") {
                    QTest::keyClick(w, Qt::Key_Escape);
                    return true;
                }
                return klicken(w, aktion);
            },
            [&] { return DateiStapelAusfuehren(auftrag({"quelle/brief.txt"}, "ziel")); });
        QCOMPARE(gesehen.titel, QStringLiteral("Ersetzen von Dateien bestätigen"));
        QCOMPARE(gesehen.schalter, (QStringList{"&Ja", "Ja, &alle", "&Nein", "Abbrechen"}));
        const QString text = gesehen.texte.join(u'\n');
        // "alt" has 3 bytes and "neuer Inhalt" 12, so both sides of the question must appear.
        QVERIFY2(text.contains("3 Bytes") && text.contains("12 Bytes"), qPrintable(text));
        QCOMPARE(TestDateiLesen(p("ziel/brief.txt")), inhalt);
        QCOMPARE(e.abgebrochen, abgebrochen);
    }

    // Errors: the German description and "Wiederholen", "Überspringen", "Abbrechen"; a refusal
    // without "Wiederholen".
    void fehlerFrage_data() {
        QTest::addColumn<QStringList>("quellen");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QStringList>("schalter");
        QTest::addColumn<QString>("textTeil");
        QTest::newRow("Quelle fehlt")
            << QStringList{"quelle/gibtsnicht", "quelle/a.txt"} << "ziel"
            << QStringList{"&Wiederholen", "&Überspringen", "Abbrechen"} << "Datei nicht gefunden";
        // The empty button list marks the refusal case. The test body replaces this row's sources,
        // target and text.
        QTest::newRow("auf sich selbst") << QStringList{"quelle/gibtsnicht", "quelle/a.txt"}
                                         << "quelle/gibtsnicht" << QStringList{} << "";
    }
    void fehlerFrage() {
        QFETCH(QStringList, quellen);
        QFETCH(QString, ziel);
        QFETCH(QStringList, schalter);
        QFETCH(QString, textTeil);
        // Copying quelle/a.txt into its own folder is a refusal, offered without "Wiederholen".
        if (schalter.isEmpty()) {
            // Refusal: copying a file onto itself.
            quellen = {"quelle/a.txt"};
            ziel = "quelle";
            schalter = QStringList{"&Überspringen", "Abbrechen"};
            textTeil = "identisch";
        }
        QVERIFY(TestDateiSchreiben(p("quelle/a.txt"), "A"));
        Gesehen gesehen;
        const StapelErgebnis e = mitDialogen(
            [&](QWidget* w) {
                if (qobject_cast<FortschrittDialog*>(w))
                    return false;
                gesehen = ansehen(w);
                // Skipping leaves the job running. The test then expects exactly one recorded
                // error and no cancel.
                return klicken(w, "&Überspringen");
            },
            [&] { return DateiStapelAusfuehren(auftrag(quellen, ziel)); });
        QCOMPARE(gesehen.titel, QStringLiteral("Fehler beim Kopieren"));
        QCOMPARE(gesehen.schalter, schalter);
        QVERIFY2(gesehen.texte.join(u'\n').contains(textTeil), qPrintable(gesehen.texte.join('|')));
        QVERIFY(!e.abgebrochen);
        QCOMPARE(e.fehler.size(), 1);
        QCOMPARE(TestDateiLesen(p("quelle/a.txt")), QByteArray("A"));
    }

    // Callers of the window script its questions through DateiStapelSkript: no dialog appears.
    void skriptBeantwortet() {
        QVERIFY(TestDateiSchreiben(p("quelle/a.txt"), "neu"));
        QVERIFY(TestDateiSchreiben(p("ziel/a.txt"), "alt"));
        // The scripted answer Ja is used while skript lives. It answers the replace question, and
        // rueck.fragen records the question that was asked.
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::Ja};
        DateiStapelSkript skript(rueck);
        bool dialogGesehen = false;
        const StapelErgebnis e = mitDialogen(
            [&](QWidget* w) {
                // Marks any widget other than the progress window, and never acts on it, so a
                // dialog that did appear would leave the job waiting.
                dialogGesehen = dialogGesehen || !qobject_cast<FortschrittDialog*>(w);
                return false;
            },
            [&] { return DateiStapelAusfuehren(auftrag({"quelle/a.txt"}, "ziel")); });
        QVERIFY(!dialogGesehen);
        QCOMPARE(rueck.fragen.size(), 1);
        QVERIFY(e.vollstaendig());
        QCOMPARE(TestDateiLesen(p("ziel/a.txt")), QByteArray("neu"));
    }

    void restzeit_data() {
        QTest::addColumn<qint64>("laufMs");
        QTest::addColumn<qint64>("wert");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QString>("text");
        // The text estimates the rest as run time times the work not yet done over the work done,
        // e.g. 10000 ms for 50 of 100 gives 10 s. It stays empty below a minimum run time, with
        // nothing done, or when finished.
        QTest::newRow("zu früh") << qint64(500) << qint64(1) << qint64(2) << "";
        QTest::newRow("nichts getan") << qint64(5000) << qint64(0) << qint64(2) << "";
        QTest::newRow("fertig") << qint64(5000) << qint64(2) << qint64(2) << "";
        QTest::newRow("eine Sekunde")
            << qint64(1000) << qint64(1) << qint64(2) << "Restzeit: etwa 1 Sekunde";
        QTest::newRow("Sekunden") << qint64(10000) << qint64(50) << qint64(100)
                                  << "Restzeit: etwa 10 Sekunden";
        QTest::newRow("eine Minute")
            << qint64(60000) << qint64(1) << qint64(2) << "Restzeit: etwa 1 Minute";
        // 30 s for 1 of 5 leaves 4 parts of 30 s, 120 s, shown as 2 minutes. An hour for 1 of 3
        // leaves 2 hours.
        QTest::newRow("Minuten") << qint64(30000) << qint64(1) << qint64(5)
                                 << "Restzeit: etwa 2 Minuten";
        QTest::newRow("Stunden") << qint64(3600000) << qint64(1) << qint64(3)
                                 << "Restzeit: etwa 2 Stunden 0 Minuten";
        // Byte counts beyond 32 bits and beyond what an int bar holds.
        QTest::newRow("64 Bit") << qint64(2000) << (qint64(1) << 40) << (qint64(3) << 40)
                                << "Restzeit: etwa 4 Sekunden";
    }
    void restzeit() {
        QFETCH(qint64, laufMs);
        QFETCH(qint64, wert);
        QFETCH(qint64, maximum);
        QFETCH(QString, text);
        // restzeitText is static, so no window is needed for these rows.
        QCOMPARE(FortschrittDialog::restzeitText(laufMs, wert, maximum), text);
    }
};

QTEST_MAIN(TestDateiStapelFenster)
#include "tst_datei_stapel_fenster.moc"
