/*
 * Tests the message layer in two ways. While a MeldungSkript lives, MeldungZeigen and FehlerMelden
 * take their answers from its queue, or from the default button once the queue is empty, and each
 * message is recorded in the script. With no script, a real QMessageBox comes up, and mitEchterBox
 * drives it from a timer running inside the box's event loop. Scripts nest, and only the innermost
 * one takes messages. FehlerMelden turns an error number and a drive character into the text, the
 * title and the buttons.
 */
#include "oberflaeche/meldung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using A = MeldungAntwort;
using S = MeldungSchalter;

namespace {

// What a real box showed, seen from inside its event loop.
struct Beobachtung {
    // Set by the first timer tick that sees a modal QMessageBox; stays false if zeigen() returned
    // without one ever coming up.
    bool gefunden = false;
    QString titel;
    QString text;
    QStringList schalter;
    // Text of the default button; stays empty when the box has none.
    QString standard;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    // Compared with the window passed to FehlerMelden, to show that the box sits over it.
    QWidget* parent = nullptr;
    bool fokusDrin = false;   // the keyboard was in the box when it came up
    QList<bool> sichtbarNach; // after each action
};

// Shows a real box through zeigen() and, once it is the modal widget, records it and runs the
// actions: "Escape", "Enter", or the text of a button to click. A box left open at the end is
// closed so that a failing test cannot hang.
A mitEchterBox(const std::function<A()>& zeigen, const QStringList& aktionen, Beobachtung& b) {
    // zeigen() blocks in the box's own event loop, so this 10 ms timer, started before the call,
    // is the test's only way in while the box is up.
    QTimer warten;
    warten.setInterval(10);
    // The box is the modal widget before its window has the keyboard: on a busy machine the
    // focus comes some events later, so the box is looked at once it has it (or gave up on it).
    QElapsedTimer seitGezeigt;
    QObject::connect(&warten, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The 10-second grace for the focus counts from the first tick that sees the box, not from
        // the start of the call.
        if (!seitGezeigt.isValid())
            seitGezeigt.start();
        // Waits until the focus is inside the box; after 10000 ms the box is taken as it is, and
        // fokusDrin then records false.
        if (!box->isAncestorOf(QApplication::focusWidget()) && seitGezeigt.elapsed() < 10000)
            return;
        // Stopped at once so that the box is recorded and driven only once, even if later ticks
        // still run before it closes.
        warten.stop();
        b.gefunden = true;
        b.titel = box->windowTitle();
        b.text = box->text();
        b.symbol = box->icon();
        b.parent = box->parentWidget();
        b.fokusDrin = box->isAncestorOf(QApplication::focusWidget());
        for (QAbstractButton* knopf : box->buttons())
            b.schalter.append(knopf->text());
        if (box->defaultButton())
            b.standard = box->defaultButton()->text();
        // Actions run in order; a text that matches no button clicks nothing and only adds a
        // visibility entry.
        for (const QString& aktion : aktionen) {
            if (aktion == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (aktion == QLatin1String("Enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else
                for (QAbstractButton* knopf : box->buttons())
                    if (knopf->text() == aktion)
                        knopf->click();
            // One entry per action, so the test can check that every action but the last leaves
            // the box open.
            b.sichtbarNach.append(box->isVisible());
        }
        // done(0) ends the box's loop so that zeigen() returns and the test fails instead of
        // hanging when the actions did not close it.
        if (box->isVisible())
            box->done(0);
    });
    // Must run before zeigen(), because zeigen() returns only once the box is closed.
    warten.start();
    return zeigen();
}

} // namespace

class TestMeldung : public QObject {
    Q_OBJECT
private slots:
    // Two scripted answers are used in order; the third call finds the queue empty and gets Nein,
    // the second button of JaNein, from MeldungStandard::Zweiter.
    void skriptBeantwortetDerReiheNachUndProtokolliert() {
        MeldungSkript skript{A::Nein, A::Wiederholen};
        QCOMPARE(MeldungZeigen(QStringLiteral("Datei ersetzen?"),
                               QStringLiteral("Parvane - Kopieren"), MeldungSymbol::Frage,
                               S::JaNeinAbbrechen),
                 A::Nein);
        QCOMPARE(MeldungZeigen(QStringLiteral("Laufwerk?"), QStringLiteral("T"),
                               MeldungSymbol::Ausruf, S::BeendenWiederholenIgnorieren,
                               MeldungStandard::Dritter),
                 A::Wiederholen);
        // Queue used up: the default button answers, and the question is still on record.
        QCOMPARE(MeldungZeigen(QStringLiteral("Weiter?"), QStringLiteral("T"), MeldungSymbol::Frage,
                               S::JaNein, MeldungStandard::Zweiter),
                 A::Nein);
        // Three messages are on record although only two answers were queued.
        QCOMPARE(skript.offeneAntworten(), 0);
        QCOMPARE(skript.anzahl(), 3);
        const GezeigteMeldung& erste = skript.meldungen().at(0);
        QCOMPARE(erste.text, QStringLiteral("Datei ersetzen?"));
        QCOMPARE(erste.titel, QStringLiteral("Parvane - Kopieren"));
        QCOMPARE(erste.symbol, MeldungSymbol::Frage);
        QCOMPARE(erste.schalter, S::JaNeinAbbrechen);
        // The first call passed no default, so MeldungZeigen recorded Erster.
        QCOMPARE(erste.standard, MeldungStandard::Erster);
        QCOMPARE(erste.antwort, A::Nein);
        QCOMPARE(skript.meldungen().at(1).standard, MeldungStandard::Dritter);
        QCOMPARE(skript.letzte().antwort, A::Nein);
    }

    // A scripted Ja for a box with no Ja button logs a warning matching "passt nicht", and the
    // default answers instead: Ok for the two-argument call.
    void antwortOhneSolchenSchalterGiltAlsStandard() {
        MeldungSkript skript{A::Ja};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("passt nicht"));
        QCOMPARE(MeldungZeigen(QStringLiteral("Fertig."), QStringLiteral("T")), A::Ok);
        QCOMPARE(skript.letzte().antwort, A::Ok);
    }

    // The inner script is the active one while it lives and takes every message; once it is
    // destroyed, the outer one is active again.
    void skripteSchachteln() {
        MeldungSkript aussen{A::Abbrechen};
        {
            MeldungSkript innen{A::Ok};
            QCOMPARE(MeldungSkript::aktiv(), &innen);
            QCOMPARE(MeldungZeigen(QStringLiteral("x"), QStringLiteral("T"), MeldungSymbol::Keins,
                                   S::OkAbbrechen),
                     A::Ok);
            // The message went only to the inner script.
            QCOMPARE(aussen.anzahl(), 0);
        }
        QCOMPARE(MeldungSkript::aktiv(), &aussen);
        QCOMPARE(MeldungZeigen(QStringLiteral("y"), QStringLiteral("T"), MeldungSymbol::Keins,
                               S::OkAbbrechen),
                 A::Abbrechen);
        QCOMPARE(aussen.anzahl(), 1);
    }

    // A default past the end of the button list, such as Dritter with one or two buttons, falls
    // back to the first button.
    void standardAntwort_data() {
        QTest::addColumn<S>("schalter");
        QTest::addColumn<MeldungStandard>("standard");
        QTest::addColumn<A>("antwort");
        QTest::newRow("OK") << S::Ok << MeldungStandard::Erster << A::Ok;
        QTest::newRow("OK, third is past the end") << S::Ok << MeldungStandard::Dritter << A::Ok;
        QTest::newRow("OK/Abbrechen 2")
            << S::OkAbbrechen << MeldungStandard::Zweiter << A::Abbrechen;
        QTest::newRow("B/W/I 1") << S::BeendenWiederholenIgnorieren << MeldungStandard::Erster
                                 << A::Beenden;
        QTest::newRow("B/W/I 3") << S::BeendenWiederholenIgnorieren << MeldungStandard::Dritter
                                 << A::Ignorieren;
        QTest::newRow("J/N/A 3") << S::JaNeinAbbrechen << MeldungStandard::Dritter << A::Abbrechen;
        QTest::newRow("J/N 2") << S::JaNein << MeldungStandard::Zweiter << A::Nein;
        QTest::newRow("J/N 3 past the end") << S::JaNein << MeldungStandard::Dritter << A::Ja;
        QTest::newRow("W/A 1") << S::WiederholenAbbrechen << MeldungStandard::Erster
                               << A::Wiederholen;
    }
    void standardAntwort() {
        QFETCH(S, schalter);
        QFETCH(MeldungStandard, standard);
        QFETCH(A, antwort);
        // An empty script: no answer is queued, so the default button answers and no real box is
        // shown.
        MeldungSkript skript;
        QCOMPARE(MeldungZeigen(QStringLiteral("?"), QStringLiteral("T"), MeldungSymbol::Frage,
                               schalter, standard),
                 antwort);
    }

    // The answers keep the classic message-box numbers, from Ok = 1 to Nein = 7.
    void klassischeNummern() {
        QCOMPARE(int(A::Ok), 1);
        QCOMPARE(int(A::Abbrechen), 2);
        QCOMPARE(int(A::Beenden), 3);
        QCOMPARE(int(A::Wiederholen), 4);
        QCOMPARE(int(A::Ignorieren), 5);
        QCOMPARE(int(A::Ja), 6);
        QCOMPARE(int(A::Nein), 7);
    }

    // Numbers 68, 70, 71 and 75 get Wiederholen/Abbrechen and a title naming the drive in capitals
    // ('a' gives "A:\"). Other numbers get OK and the number as title, and so does a drive error
    // whose character is missing or is no letter. An unknown number gets the generic text.
    void fehlerMelden_data() {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QChar>("laufwerk");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<S>("schalter");
        QTest::newRow("53 plain") << 53 << QChar(u'c') << "Datei nicht gefunden"
                                  << "53" << S::Ok;
        QTest::newRow("61 plain") << 61 << QChar() << "Datenträger voll"
                                  << "61" << S::Ok;
        QTest::newRow("unknown number")
            << 9999 << QChar() << "Anwendungs- oder objektdefinierter Fehler"
            << "9999" << S::Ok;
        QTest::newRow("71 small letter") << 71 << QChar(u'a') << "Datenträger nicht bereit"
                                         << "Fehler - Laufwerk A:\\" << S::WiederholenAbbrechen;
        QTest::newRow("75") << 75 << QChar(u'C') << "Fehler beim Zugriff auf Pfad/Datei"
                            << "Fehler - Laufwerk C:\\" << S::WiederholenAbbrechen;
        QTest::newRow("70") << 70 << QChar(u'e') << "Zugriff verweigert"
                            << "Fehler - Laufwerk E:\\" << S::WiederholenAbbrechen;
        QTest::newRow("68") << 68 << QChar(u'z') << "Gerät nicht verfügbar"
                            << "Fehler - Laufwerk Z:\\" << S::WiederholenAbbrechen;
        QTest::newRow("71 no letter: number as title")
            << 71 << QChar() << "Datenträger nicht bereit"
            << "71" << S::WiederholenAbbrechen;
        QTest::newRow("70 not a letter") << 70 << QChar(u'\\') << "Zugriff verweigert"
                                         << "70" << S::WiederholenAbbrechen;
    }
    void fehlerMelden() {
        QFETCH(int, nummer);
        QFETCH(QChar, laufwerk);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        QFETCH(S, schalter);
        // The script keeps FehlerMelden from showing a real box and records what it would show.
        MeldungSkript skript;
        FehlerMelden(nummer, laufwerk);
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, text);
        QCOMPARE(skript.letzte().titel, titel);
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Kritisch);
        QCOMPARE(skript.letzte().schalter, schalter);
    }

    // One queued answer: the first call gets Abbrechen; the second finds the queue empty and gets
    // the first button, Wiederholen, as the default.
    void fehlerMeldenGibtAntwortZurueck() {
        MeldungSkript skript{A::Abbrechen};
        QCOMPARE(FehlerMelden(71, u'd'), A::Abbrechen);
        QCOMPARE(FehlerMelden(71, u'd'), A::Wiederholen);
    }

    // Real boxes under the offscreen platform: German button texts in the given order, the default
    // button, Escape and Enter.
    void echteBox_data() {
        QTest::addColumn<S>("schalter");
        QTest::addColumn<MeldungStandard>("standard");
        QTest::addColumn<QStringList>("aktionen");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<A>("antwort");
        // A box with only OK answers Escape with Ok.
        QTest::newRow("OK, Escape") << S::Ok << MeldungStandard::Erster << QStringList{"Escape"}
                                    << QStringList{"OK"} << A::Ok;
        QTest::newRow("OK/Abbrechen, Enter")
            << S::OkAbbrechen << MeldungStandard::Erster << QStringList{"Enter"}
            << QStringList{"OK", "Abbrechen"} << A::Ok;
        QTest::newRow("OK/Abbrechen, Escape")
            << S::OkAbbrechen << MeldungStandard::Erster << QStringList{"Escape"}
            << QStringList{"OK", "Abbrechen"} << A::Abbrechen;
        // Enter presses the default button, here the second one, Nein.
        QTest::newRow("Ja/Nein/Abbrechen, Enter on the second")
            << S::JaNeinAbbrechen << MeldungStandard::Zweiter << QStringList{"Enter"}
            << QStringList{"&Ja", "&Nein", "Abbrechen"} << A::Nein;
        QTest::newRow("Ja/Nein/Abbrechen, Escape")
            << S::JaNeinAbbrechen << MeldungStandard::Erster << QStringList{"Escape"}
            << QStringList{"&Ja", "&Nein", "Abbrechen"} << A::Abbrechen;
        // Ja/Nein has no Abbrechen button, yet Escape answers Nein.
        QTest::newRow("Ja/Nein, Escape is Nein")
            << S::JaNein << MeldungStandard::Erster << QStringList{"Escape"}
            << QStringList{"&Ja", "&Nein"} << A::Nein;
        QTest::newRow("Ja/Nein, click Ja")
            << S::JaNein << MeldungStandard::Zweiter << QStringList{"&Ja"}
            << QStringList{"&Ja", "&Nein"} << A::Ja;
        // Escape does nothing on Beenden/Wiederholen/Ignorieren, so the box stays open until
        // Ignorieren is clicked; "&" marks each mnemonic as Qt shows it in the text.
        QTest::newRow("B/W/I, Escape does nothing, then Ignorieren")
            << S::BeendenWiederholenIgnorieren << MeldungStandard::Zweiter
            << QStringList{"Escape", "&Ignorieren"}
            << QStringList{"&Beenden", "&Wiederholen", "&Ignorieren"} << A::Ignorieren;
        QTest::newRow("Wiederholen/Abbrechen, Enter")
            << S::WiederholenAbbrechen << MeldungStandard::Erster << QStringList{"Enter"}
            << QStringList{"&Wiederholen", "Abbrechen"} << A::Wiederholen;
    }
    void echteBox() {
        QFETCH(S, schalter);
        QFETCH(MeldungStandard, standard);
        QFETCH(QStringList, aktionen);
        QFETCH(QStringList, texte);
        QFETCH(A, antwort);
        Beobachtung b;
        const A gedrueckt = mitEchterBox(
            [&] {
                return MeldungZeigen(QStringLiteral("Eine <b>Frage</b>?"), QStringLiteral("Titel"),
                                     MeldungSymbol::Frage, schalter, standard);
            },
            aktionen, b);
        QVERIFY(b.gefunden);
        QCOMPARE(b.schalter, texte);
        // The expected default is the button at position standard - 1, or the first one when that
        // position is past the end; Zweiter on Ja/Nein/Abbrechen gives index 1, "&Nein".
        QCOMPARE(b.standard, texte.at(int(standard) - 1 < texte.size() ? int(standard) - 1 : 0));
        QCOMPARE(b.titel, QStringLiteral("Titel"));
        QCOMPARE(b.text, QStringLiteral("Eine <b>Frage</b>?"));
        QCOMPARE(b.symbol, QMessageBox::Question);
        // Every action but the last leaves the box open; the last one closes it.
        QCOMPARE(b.sichtbarNach.size(), aktionen.size());
        for (qsizetype i = 0; i + 1 < b.sichtbarNach.size(); ++i)
            QVERIFY(b.sichtbarNach.at(i));
        QVERIFY(!b.sichtbarNach.constLast());
        QCOMPARE(gedrueckt, antwort);
    }

    // The box over a window has the keyboard, and gives it back to the control that had it.
    void echteFehlerBoxUeberDemFenster() {
        // A real parent window with a focused line edit, so that the box's parent and the return
        // of the focus can be checked.
        QWidget fenster;
        auto* feld = new QLineEdit(&fenster);
        fenster.show();
        // Only once the window is active can setFocus make the line edit the application's focus
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        feld->setFocus();
        QCOMPARE(QApplication::focusWidget(), feld);
        Beobachtung b;
        const A gedrueckt = mitEchterBox([&] { return FehlerMelden(71, u'd', &fenster); },
                                         {QStringLiteral("Abbrechen")}, b);
        QVERIFY(b.gefunden);
        QCOMPARE(b.parent, &fenster);
        QCOMPARE(b.titel, QStringLiteral("Fehler - Laufwerk D:\\"));
        QCOMPARE(b.text, QStringLiteral("Datenträger nicht bereit"));
        QCOMPARE(b.symbol, QMessageBox::Critical);
        QCOMPARE(b.schalter, (QStringList{"&Wiederholen", "Abbrechen"}));
        QCOMPARE(gedrueckt, A::Abbrechen);
        QVERIFY(b.fokusDrin);
        // The focus comes back through events after the box has closed, hence the polling compare.
        QTRY_COMPARE(QApplication::focusWidget(), feld);
    }
};

QTEST_MAIN(TestMeldung)
#include "tst_meldung.moc"
