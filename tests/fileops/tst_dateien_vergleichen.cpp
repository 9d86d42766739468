// Comparing two files: the job headless on files made here, and the dialog through the real
// main window (Ctrl+D's menu item).
#include "befehle_welt.h"

#include "fileops/vergleichen_dialog.h"
#include "jobs/dateien_vergleichen.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reports nothing; after the first block it may change a file or cancel.
class Eingriff : public Fortschritt {
public:
    // Called at most once, on the first wert() call.
    std::function<void()> nachErstemBlock;
    bool abbrechen = false;
    int bloecke = 0;
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    // Counts each wert() call as one block, so bloecke shows how many blocks the job read.
    void wert(qint64) override {
        if (++bloecke == 1 && nachErstemBlock)
            nachErstemBlock();
    }
    // Set before the job runs, so the "stop" case sees a cancel at the first check.
    bool abgebrochen() override { return abbrechen; }
};

} // namespace

class TestDateienVergleichen : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

private slots:
    // Fixes the default locale so that locale-dependent text is the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() { m_welt = std::make_unique<BefehleWelt>(); }
    void cleanup() { m_welt.reset(); }

    void job_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("meldung");
        // Enum values are cast to int because the data columns are int.
        const int gleich = int(VergleichsErgebnis::Identisch);
        const int anders = int(VergleichsErgebnis::Verschieden);
        const int fehler = int(VergleichsErgebnis::Fehler);
        QTest::newRow("gleich") << "gleich" << gleich << "";
        QTest::newRow("letztes byte") << "letztes" << anders << "";
        QTest::newRow("grössen") << "groessen" << anders << "";
        QTest::newRow("leer") << "leer" << gleich << "";
        // 4 GiB + 10 bytes against 10 bytes: equal only where sizes are cut to 32 bits.
        QTest::newRow("über 4 GiB") << "gross" << anders << "";
        QTest::newRow("fehlt") << "fehlt" << fehler << "Die Datei 'b' wurde nicht gefunden.";
        QTest::newRow("fifo") << "fifo" << fehler
                              << "'b' ist keine Datei und kann nicht verglichen werden.";
        QTest::newRow("kürzer beim lesen") << "kuerzer" << anders << "";
        QTest::newRow("abgebrochen") << "stop" << int(VergleichsErgebnis::Abgebrochen) << "";
    }
    void job() {
        QFETCH(QString, fall);
        QFETCH(int, ergebnis);
        QFETCH(QString, meldung);
        const QString a = m_welt->p(QStringLiteral("a"));
        const QString b = m_welt->p(QStringLiteral("b"));
        // 1 << 20 = 1 048 576 bytes, enough for the job to read more than one block before the
        // "kuerzer" case cuts the files.
        QByteArray daten = Zufallsdaten(1 << 20, 3);
        Eingriff f;
        // With "leer", a gets no data, and b later receives the same empty array.
        if (fall == u"leer")
            daten.clear();
        QVERIFY(TestDateiSchreiben(a, daten));
        if (fall == u"letztes")
            daten[daten.size() - 1] = char(daten.back() ^ 1);
        if (fall == u"groessen")
            daten.chop(1);
        if (fall == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(b).constData(), 0600), 0);
        else if (fall != u"fehlt")
            QVERIFY(TestDateiSchreiben(b, daten));
        // a is truncated to 2^32 + 10 = 4 294 967 306 bytes; its low 32 bits give 10, which is b's
        // length, so only a full 64-bit size check tells the two apart.
        if (fall == u"gross") {
            QVERIFY(TestDateiSchreiben(b, "0123456789"));
            QVERIFY(TestDateiSchreiben(a, ""));
            QCOMPARE(::truncate(QFile::encodeName(a).constData(), (qint64(1) << 32) + 10), 0);
        }
        // After the first block both files are cut to 524 288 bytes, so the job meets an early end
        // while it is still reading.
        if (fall == u"kuerzer")
            f.nachErstemBlock = [&] {
                ::truncate(QFile::encodeName(b).constData(), daten.size() / 2);
                ::truncate(QFile::encodeName(a).constData(), daten.size() / 2);
            };
        f.abbrechen = fall == u"stop";
        const VergleichsAusgang aus = DateienVergleichen(a, b, f);
        QCOMPARE(int(aus.ergebnis), ergebnis);
        QCOMPARE(aus.meldung, meldung);
        // Different sizes are decided before any block is read, so wert() was never called.
        if (fall == u"groessen" || fall == u"gross")
            QCOMPARE(f.bloecke, 0);
    }

    // Ctrl+D's dialog: the status texts, and a missing file reported instead of "identisch".
    void dialog() {
        // a and b have the same content and c differs, which gives the identical and the differing
        // case.
        m_welt->dateiAnlegen(QStringLiteral("Quelle/a.txt"), "gleich");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/b.txt"), "gleich");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/c.txt"), "anders");
        m_welt->start();
        struct Fall {
            QString zweite;
            QString status;
            int meldungen;
        };
        // A missing second file leaves the status empty and shows one message instead.
        const QList<Fall> faelle = {
            {QStringLiteral("c:\\Quelle\\b.txt"), QStringLiteral("Beide Dateien sind identisch!"),
             0},
            {QStringLiteral("c:\\Quelle\\c.txt"), QStringLiteral("Dateien sind nicht identisch!"),
             0},
            {QStringLiteral("c:\\Quelle\\fehlt.txt"), QString(), 1},
        };
        for (const Fall& fall : faelle) {
            MeldungSkript meldungen;
            QString status;
            QString titel;
            // The script runs while the dialog is open. It fills both fields, starts the
            // comparison and reads the status before closing.
            ModalSkript skript([&](QDialog& d) {
                auto* v = qobject_cast<VergleichenDialog*>(&d);
                QVERIFY(v);
                titel = d.windowTitle();
                v->dateiFeld(0)->setText(QStringLiteral("c:\\Quelle\\a.txt"));
                v->dateiFeld(1)->setText(fall.zweite);
                v->startSchalter()->click();
                // Once click() returns, the start button shows its idle label again, so the
                // comparison ran to its end within the click.
                QCOMPARE(v->startSchalter()->text(), QStringLiteral("&Vergleichen"));
                status = v->status()->text();
                d.reject();
            });
            // Item 7 of the "Befehle" menu is the one bound to the compare dialog.
            m_welt->form->menueEintrag(QStringLiteral("Befehle"), 7)->trigger();
            QCOMPARE(titel, QStringLiteral("Datei vergleichen"));
            QCOMPARE(status, fall.status);
            QCOMPARE(meldungen.anzahl(), fall.meldungen);
            if (fall.meldungen)
                QCOMPARE(meldungen.letzte().text,
                         QStringLiteral("Die Datei 'fehlt.txt' wurde nicht gefunden."));
        }
    }
};

QTEST_MAIN(TestDateienVergleichen)
#include "tst_dateien_vergleichen.moc"
