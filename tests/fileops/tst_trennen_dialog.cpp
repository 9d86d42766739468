// Split and join through the real main window: Ctrl+F10 on a file opens "Datei trennen", on a
// piece "Dateien zusammenführen"; the input rules and messages of the split dialog; the real
// progress window runs the jobs.
#include "befehle_welt.h"

#include "fileops/trennen_dialog.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QtTest>

namespace {

// What the test does in the split or join dialog and what it saw there.
struct TrennAntwort {
    QString ziel;          // typed into the target field (null: as proposed)
    int anzahl = -1;       // count mode with this count when not negative
    QString groesse;       // typed into the size field (null: as proposed)
    bool loeschen = false; // "Datei nach Trennung löschen"
    bool abbrechen = false;
    // Seen.
    QString dialog;
    QString quelle;
    QString vorschlag;
    QString groessenVorschlag;
    QString anzahlText;
    QString groessenText;
};

} // namespace

class TestTrennenDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    // Ctrl+F10's menu item with the dialogs answered; the titles of the windows shown.
    QStringList befehl(TrennAntwort& a) {
        ModalSkript skript([&a](QDialog& d) {
            if (auto* t = qobject_cast<TrennenDialog*>(&d)) {
                a.dialog = d.windowTitle();
                a.quelle = t->quellText()->text();
                a.vorschlag = t->zielFeld()->currentText();
                a.groessenVorschlag = t->groessenFeld()->text();
                if (!a.ziel.isNull())
                    t->zielFeld()->setEditText(a.ziel);
                if (a.anzahl >= 0) {
                    t->anzahlModus()->click();
                    t->anzahlFeld()->setText(QString::number(a.anzahl));
                }
                if (!a.groesse.isNull())
                    t->groessenFeld()->setText(a.groesse);
                t->loeschenFeld()->setChecked(a.loeschen);
            } else if (auto* z = qobject_cast<ZusammenDialog*>(&d)) {
                a.dialog = d.windowTitle();
                a.vorschlag = z->zielFeld()->currentText();
                a.anzahlText = z->anzahlText()->text();
                a.groessenText = z->groessenText()->text();
                if (!a.ziel.isNull())
                    z->zielFeld()->setEditText(a.ziel);
            } else {
                return; // the progress window runs by itself
            }
            d.findChild<QPushButton*>(a.abbrechen ? "SchalterTrennenIndex1"
                                                  : "SchalterTrennenIndex0")
                ->click();
            // A message kept the dialog open: it is closed as the user would.
            if (d.isVisible())
                d.reject();
        });
        m_welt->form->menueEintrag(QStringLiteral("Datei"), 11)->trigger();
        return skript.titel();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() { m_welt = std::make_unique<BefehleWelt>(); }
    void cleanup() { m_welt.reset(); }

    // A new user's way: 10 MB into floppy-sized pieces, joined from the fourth piece elsewhere;
    // a second join asks before replacing.
    void trennenUndZusammen() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/Daten.bin"), Zufallsdaten(10 << 20, 9));
        m_welt->start();
        m_welt->markieren(1, {QStringLiteral("Daten.bin")});
        TrennAntwort a;
        a.ziel = QStringLiteral("c:\\Ziel");
        a.groesse = QStringLiteral("1457664");
        QStringList titel = befehl(a);
        QCOMPARE(titel, (QStringList{"Datei trennen", "Fortschrittanzeige"}));
        QCOMPARE(a.quelle, QStringLiteral("C:\\Quelle\\Daten.bin"));
        QCOMPARE(a.vorschlag, QStringLiteral("c:\\Quelle"));
        QCOMPARE(a.groessenVorschlag, QString::number(5 << 20));
        QStringList teile;
        for (int k = 1; k <= 8; ++k)
            teile << QStringLiteral("Daten.%1").arg(k, 3, 10, QLatin1Char('0'));
        QCOMPARE(Eintraege(m_welt->p(QStringLiteral("Ziel"))), teile);

        m_welt->markieren(2, {QStringLiteral("Daten.004")});
        TrennAntwort z;
        z.ziel = QStringLiteral("c:\\Quelle\\Kopie.bin");
        titel = befehl(z);
        QCOMPARE(titel, (QStringList{"Dateien zusammenführen", "Fortschrittanzeige"}));
        QCOMPARE(z.vorschlag, QStringLiteral("c:\\Ziel\\Daten.bin"));
        QCOMPARE(z.anzahlText, QStringLiteral("8"));
        QCOMPARE(z.groessenText, QStringLiteral("10.485.760 Bytes"));
        QCOMPARE(QProcess::execute(QStringLiteral("cmp"),
                                   {m_welt->p(QStringLiteral("Quelle/Daten.bin")),
                                    m_welt->p(QStringLiteral("Quelle/Kopie.bin"))}),
                 0);

        m_welt->markieren(2, {QStringLiteral("Daten.001")});
        m_welt->rueckfragen.frageAntworten = {FrageAntwort::Nein};
        befehl(z);
        QCOMPARE(m_welt->rueckfragen.fragen.size(), 1);
        QCOMPARE(m_welt->rueckfragen.fragen.first().titel,
                 QStringLiteral("Parvane - Zusammenführen"));
    }

    // The split dialog's refusals, word for word; nothing reaches the progress window.
    void meldungen_data() {
        QTest::addColumn<qint64>("laenge");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("keine grösse") << qint64(1000) << -1 << ""
                                      << "Sie müssen eine Grösse für die Trennungen eingeben.";
        QTest::newRow("grösser als datei")
            << qint64(1000) << -1 << "1001"
            << "Die Grösse einer Trennung kann nicht größer sein als die Datei selbst.";
        // H for "daten.bin" and 1000 bytes: 22 + 9 + 4.
        QTest::newRow("nur kopf") << qint64(1000) << -1 << "35"
                                  << "Die Trenngrösse muss mindestens 36 Bytes betragen. Da noch "
                                     "Zusatzinformationen gespeichert werden müssen.";
        QTest::newRow("mehr stücke als bytes")
            << qint64(10) << 11 << QString()
            << "Sie können nicht mehr Trennungen durchführen wie Datei groß ist.";
        // 100 data bytes per piece for 100,000 bytes: 1000 pieces.
        QTest::newRow("1000 stücke") << qint64(100000) << -1 << "137"
                                     << "Es können höchstens 999 Trennungen durchgeführt werden. "
                                        "Bitte wählen Sie eine grössere Trenngrösse.";
    }
    void meldungen() {
        QFETCH(qint64, laenge);
        QFETCH(int, anzahl);
        QFETCH(QString, groesse);
        QFETCH(QString, meldung);
        m_welt->dateiAnlegen(QStringLiteral("Quelle/daten.bin"), QByteArray(laenge, 'x'));
        m_welt->start();
        m_welt->fortschrittAbfangen();
        m_welt->markieren(1, {QStringLiteral("daten.bin")});
        TrennAntwort a;
        a.anzahl = anzahl;
        a.groesse = groesse;
        MeldungSkript skript;
        befehl(a);
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, meldung);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Parvane - Trennen"));
        QVERIFY(m_welt->abgefangen.isEmpty());
    }

    // What reaches the job: the real name (not the capitalised text), the count or size.
    void anfrage_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<qint64>("trennAnzahl");
        QTest::addColumn<qint64>("trennGroesse");
        QTest::newRow("999 stücke") << -1 << "136" << qint64(0) << qint64(136);
        QTest::newRow("anzahl 0") << 0 << QString() << qint64(2) << qint64(0);
        QTest::newRow("anzahl 1") << 1 << QString() << qint64(2) << qint64(0);
        QTest::newRow("anzahl 7") << 7 << QString() << qint64(7) << qint64(0);
    }
    void anfrage() {
        QFETCH(int, anzahl);
        QFETCH(QString, groesse);
        QFETCH(qint64, trennAnzahl);
        QFETCH(qint64, trennGroesse);
        m_welt->dateiAnlegen(QStringLiteral("Quelle/Brief.txt"), "anderer");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/brief.txt"), QByteArray(99900, 'x'));
        m_welt->start();
        m_welt->fortschrittAbfangen();
        m_welt->markieren(1, {QStringLiteral("brief.txt")});
        TrennAntwort a;
        a.anzahl = anzahl;
        a.groesse = groesse;
        a.loeschen = true;
        befehl(a);
        QCOMPARE(m_welt->abgefangen.size(), 1);
        const OperationRequest& r = m_welt->abgefangen.first();
        QCOMPARE(r.art, VorgangArt::Trennen);
        QCOMPARE(r.source, QStringLiteral("c:\\Quelle\\brief.txt"));
        QCOMPARE(r.trennen.anzahl, trennAnzahl);
        QCOMPARE(r.trennen.groesse, trennGroesse);
        QCOMPARE(r.trennen.dateiGroesse, qint64(99900));
        QVERIFY(r.trennen.quelleLoeschen);
    }

    // Only digits and Backspace, no leading "0", at most three digits for the count; a pasted
    // text that is no plain number gives the last accepted one back.
    void eingabeRegeln_data() {
        QTest::addColumn<bool>("anzahlFeld");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("text");
        QTest::newRow("ziffern") << false << "12a-3.4" << QString() << "1234";
        QTest::newRow("keine führende null") << false << "0012" << QString() << "12";
        QTest::newRow("null danach") << false << "100" << QString() << "100";
        QTest::newRow("drei stellen") << true << "12345" << QString() << "123";
        QTest::newRow("eingefügt falsch") << false << "42"
                                          << "4x2"
                                          << "42";
        QTest::newRow("eingefügt mit null") << false << "42"
                                            << "042"
                                            << "42";
        QTest::newRow("eingefügt zu gross") << false << "42"
                                            << "99999999999999999999"
                                            << "42";
        QTest::newRow("eingefügt richtig") << false << "42"
                                           << "77"
                                           << "77";
    }
    void eingabeRegeln() {
        QFETCH(bool, anzahlFeld);
        QFETCH(QString, tasten);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, text);
        m_welt->dateiAnlegen(QStringLiteral("Quelle/daten.bin"), QByteArray(1001, 'x'));
        m_welt->start();
        m_welt->markieren(1, {QStringLiteral("daten.bin")});
        TrennenDialog d(*m_welt->form);
        QVERIFY(d.laden());
        // An odd size: the size field starts empty.
        QCOMPARE(d.groessenFeld()->text(), QString());
        QCOMPARE(d.anzahlFeld()->text(), QStringLiteral("1"));
        QVERIFY(!d.anzahlFeld()->isEnabled());
        if (anzahlFeld)
            d.anzahlModus()->click();
        QCOMPARE(d.anzahlFeld()->isEnabled(), anzahlFeld);
        QCOMPARE(d.groessenFeld()->isEnabled(), !anzahlFeld);
        QLineEdit* feld = anzahlFeld ? d.anzahlFeld() : d.groessenFeld();
        feld->clear();
        QTest::keyClicks(feld, tasten);
        if (!eingefuegt.isNull())
            feld->setText(eingefuegt);
        QCOMPARE(feld->text(), text);
    }

    // Refused before any dialog: a folder silently, a file under 2 bytes with a message.
    void keinDialog() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/a.txt"), "1");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/Ordner/x"), "xx");
        m_welt->start();
        MeldungSkript skript;
        TrennAntwort a;
        m_welt->markieren(1, {QStringLiteral("Ordner")});
        QCOMPARE(befehl(a), QStringList());
        QCOMPARE(skript.anzahl(), 0);
        m_welt->markieren(1, {QStringLiteral("a.txt")});
        QCOMPARE(befehl(a), QStringList());
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text,
                 QStringLiteral("Die Datei ist zu klein für eine Trennung. Die Dateigrösse muss "
                                "mindestens 2 Bytes betragen."));
    }

    // A header-only piece is a piece too, and a damaged join names the missing piece.
    void fehlendesStueck() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/daten.bin"), "0123456789");
        m_welt->start();
        m_welt->markieren(1, {QStringLiteral("daten.bin")});
        TrennAntwort a;
        a.anzahl = 4;
        a.ziel = QStringLiteral("c:\\Ziel");
        befehl(a);
        QCOMPARE(Eintraege(m_welt->p(QStringLiteral("Ziel"))).size(), 4);
        QVERIFY(QFile::remove(m_welt->p(QStringLiteral("Ziel/daten.002"))));
        m_welt->form->BeideFensterAktualisieren(true);
        m_welt->markieren(2, {QStringLiteral("daten.004")});
        MeldungSkript skript;
        TrennAntwort z;
        z.ziel = QStringLiteral("c:\\Quelle\\neu.bin");
        QCOMPARE(befehl(z), (QStringList{"Dateien zusammenführen", "Fortschrittanzeige"}));
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, QStringLiteral("Das Teilstück 'daten.002' fehlt."));
        QVERIFY(!m_welt->da(QStringLiteral("Quelle/neu.bin")));
    }
};

QTEST_MAIN(TestTrennenDialog)
#include "tst_trennen_dialog.moc"
