/*
 * Tests the find function: TextSuchen on a bare document, SuchenImText and WeiterSuchen on a text
 * field with a shared SuchZustand, and the SuchenDialog's look and behaviour. TextSuchen takes and
 * returns 1-based positions, with 0 meaning no match. Umgebung gives each test a text field, a
 * SuchZustand and a dialog bound to both. Clicking Suchen goes through the dialog, selects the
 * match in the field and sets zustand.start to the 1-based position just after it, where the next
 * find begins. MeldungSkript records the messages shown, so tests can count them and read their
 * text, title, icon and buttons.
 */
#include "oberflaeche/meldung.h"
#include "oberflaeche/suchen_dialog.h"
#include "oberflaeche/text_suche.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace {

// A main window's text field and find state with the find dialog over it.
struct Umgebung {
    // The field is shown at a fixed size so that scrolling and cursorRect have a real viewport in
    // trefferWirdSichtbar.
    explicit Umgebung(const QString& text) {
        feld.setPlainText(text);
        feld.resize(400, 200);
        feld.show();
    }
    void tippen(const QString& text) { QTest::keyClicks(dialog.suchenNach(), text); }
    void suchenKlicken() { QTest::mouseClick(dialog.schalterSuchen(), Qt::LeftButton); }
    // The selection start is 0-based while zustand.start is 1-based: "Test" found at 0 leaves
    // start at 1 + 4 = 5.
    int auswahlAnfang() const { return feld.textCursor().selectionStart(); }
    QString auswahl() const { return feld.textCursor().selectedText(); }

    QTextEdit feld;
    SuchZustand zustand;
    // Declared after feld and zustand because it is built with references to both; the field is
    // also its parent.
    SuchenDialog dialog{zustand, feld, &feld};
};

} // namespace

class TestSuchenDialog : public QObject {
    Q_OBJECT
private slots:
    // In "Abc abc ABC" the matches ignoring case start at 1, 5 and 9, and only 5 has the same case
    // as "abc".
    void textSuchen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("grossKlein");
        QTest::addColumn<int>("treffer");
        const QString abc = QStringLiteral("Abc abc ABC");
        QTest::newRow("match on the first character") << abc << "abc" << 1 << false << 1;
        QTest::newRow("with case") << abc << "abc" << 1 << true << 5;
        QTest::newRow("with case, capitals") << abc << "ABC" << 1 << true << 9;
        QTest::newRow("from 2") << abc << "abc" << 2 << false << 5;
        // A match that begins exactly at the start position is found.
        QTest::newRow("start on the match") << abc << "abc" << 5 << false << 5;
        QTest::newRow("from 6") << abc << "abc" << 6 << false << 9;
        QTest::newRow("past the last match") << abc << "abc" << 10 << false << 0;
        // A start of 0 is treated as 1, while a start past the end and an empty search text both
        // give 0.
        QTest::newRow("start 0 searches from 1") << abc << "abc" << 0 << false << 1;
        QTest::newRow("start past the end") << abc << "abc" << 40 << false << 0;
        QTest::newRow("empty search text") << abc << "" << 1 << false << 0;
        QTest::newRow("not there") << abc << "xyz" << 1 << false << 0;
        // "erste\n" is 6 characters and "zweite " 7, so "Zeile" begins at position 14, across the
        // paragraph end.
        QTest::newRow("second line") << "erste\nzweite Zeile"
                                     << "zeile" << 1 << false << 14;
        // "Öl und " is 7 characters, so "ÄPFEL" is at 8; without case "ä" matches "Ä", with case
        // it does not.
        QTest::newRow("umlauts without case") << "Öl und ÄPFEL"
                                              << "äpfel" << 1 << false << 8;
        QTest::newRow("umlauts with case") << "Öl und ÄPFEL"
                                           << "äpfel" << 1 << true << 0;
        QTest::newRow("match at the very end") << "xxab"
                                               << "ab" << 3 << false << 3;
    }
    void textSuchen() {
        QFETCH(QString, text);
        QFETCH(QString, suche);
        QFETCH(int, start);
        QFETCH(bool, grossKlein);
        QFETCH(int, treffer);
        QTextDocument dokument;
        dokument.setPlainText(text);
        QCOMPARE(TextSuchen(dokument, suche, start, grossKlein), treffer);
    }

    void aussehen() {
        Umgebung u(QStringLiteral("x"));
        QCOMPARE(u.dialog.windowTitle(), QStringLiteral("Suchen"));
        QVERIFY(u.dialog.isModal());
        QCOMPARE(u.dialog.grossKleinCheck()->text(), QStringLiteral("&Groß-/Kleinschreibung"));
        QCOMPARE(u.dialog.schalterSuchen()->text(), QStringLiteral("&Suchen"));
        QCOMPARE(u.dialog.schalterAbbrechen()->text(), QStringLiteral("&Abbrechen"));
        QVERIFY(u.dialog.schalterSuchen()->isDefault());
        u.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&u.dialog));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(u.dialog.minimumSize(), u.dialog.maximumSize()); // fixed border
    }

    // The Suchen button is enabled only while the search field holds text; Enter on an empty field
    // shows no message.
    void suchenNurMitText() {
        MeldungSkript skript;
        Umgebung u(QStringLiteral("abc"));
        u.dialog.show();
        QVERIFY(!u.dialog.schalterSuchen()->isEnabled());
        // Enter on an empty text finds nothing and asks nothing.
        QTest::keyClick(u.dialog.suchenNach(), Qt::Key_Return);
        QCOMPARE(skript.anzahl(), 0);
        u.tippen(QStringLiteral("b"));
        QVERIFY(u.dialog.schalterSuchen()->isEnabled());
        QTest::keyClick(u.dialog.suchenNach(), Qt::Key_Backspace);
        QVERIFY(!u.dialog.schalterSuchen()->isEnabled());
    }

    // In "ab ab ab" the second match is at 4, so start becomes 4 + 2 = 6; typing changes the
    // search text and resets start to 1.
    void tippenSetztStartZurueck() {
        Umgebung u(QStringLiteral("ab ab ab"));
        u.tippen(QStringLiteral("ab"));
        u.suchenKlicken();
        u.suchenKlicken();
        QCOMPARE(u.zustand.start, 6);
        u.tippen(QStringLiteral(" "));
        QCOMPARE(u.zustand.start, 1);
        // The case switch alone keeps the position.
        u.zustand.start = 4;
        u.dialog.grossKleinCheck()->click();
        QCOMPARE(u.zustand.start, 4);
    }

    void zweimalSuchenRuecktWeiter() {
        Umgebung u(QStringLiteral("Test eins, noch ein Test"));
        u.tippen(QStringLiteral("test"));
        u.suchenKlicken();
        QCOMPARE(u.auswahlAnfang(), 0); // the match on the first character is found
        QCOMPARE(u.auswahl(), QStringLiteral("Test"));
        QCOMPARE(u.zustand.text, QStringLiteral("test"));
        QCOMPARE(u.zustand.start, 5);
        u.suchenKlicken();
        // The second "Test" is at 0-based 20, that is 1-based 21, so start becomes 21 + 4 = 25.
        QCOMPARE(u.auswahlAnfang(), 20);
        QCOMPARE(u.zustand.start, 25);
    }

    // Enter runs the search like the default button, and the dialog stays open.
    void enterSucht() {
        Umgebung u(QStringLiteral("eins zwei"));
        u.dialog.show();
        u.tippen(QStringLiteral("zwei"));
        QTest::keyClick(u.dialog.suchenNach(), Qt::Key_Return);
        QCOMPARE(u.auswahl(), QStringLiteral("zwei"));
        QVERIFY(u.dialog.isVisible());
    }

    // "ab ab" has matches at 1 and 4; the third click finds nothing and shows exactly one
    // information message with an OK button.
    void nichtGefundenMeldet() {
        MeldungSkript skript;
        Umgebung u(QStringLiteral("ab ab"));
        u.dialog.show();
        u.tippen(QStringLiteral("ab"));
        u.suchenKlicken();
        u.suchenKlicken();
        QCOMPARE(skript.anzahl(), 0);
        u.suchenKlicken();
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, QStringLiteral("Suchtext nicht gefunden."));
        QCOMPARE(skript.letzte().titel, QStringLiteral("Suchen"));
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Information);
        QCOMPARE(skript.letzte().schalter, MeldungSchalter::Ok);
        QVERIFY(u.dialog.isVisible());
        // The dialog leaves the position after the last match; only find again wraps.
        QCOMPARE(u.zustand.start, 6);
        QCOMPARE(u.auswahlAnfang(), 3);
    }

    void grossKleinschreibung() {
        Umgebung u(QStringLiteral("abc ABC"));
        u.tippen(QStringLiteral("ABC"));
        u.dialog.grossKleinCheck()->click();
        u.suchenKlicken();
        QCOMPARE(u.auswahlAnfang(), 4);
        // The checkbox state is copied into the shared state when searching.
        QVERIFY(u.zustand.grossKlein);
        u.dialog.grossKleinCheck()->click();
        u.zustand.start = 1;
        u.suchenKlicken();
        QCOMPARE(u.auswahlAnfang(), 0);
        QVERIFY(!u.zustand.grossKlein);
    }

    // WeiterSuchen shows the message on failure and resets start to 1, so the next call wraps
    // round to the first match.
    void weiterSuchenNachDemEndeBeginntOben() {
        MeldungSkript skript;
        Umgebung u(QStringLiteral("ab ab"));
        u.tippen(QStringLiteral("ab"));
        u.suchenKlicken();
        QCOMPARE(u.auswahlAnfang(), 0);
        QCOMPARE(WeiterSuchen(u.feld, u.zustand), SuchErgebnis::Gefunden);
        QCOMPARE(u.auswahlAnfang(), 3);
        QCOMPARE(WeiterSuchen(u.feld, u.zustand), SuchErgebnis::NichtGefunden);
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, QStringLiteral("Suchtext nicht gefunden."));
        QCOMPARE(u.zustand.start, 1);
        QCOMPARE(WeiterSuchen(u.feld, u.zustand), SuchErgebnis::Gefunden);
        QCOMPARE(u.auswahlAnfang(), 0);
    }

    // A default SuchZustand has no search text, so WeiterSuchen reports KeinSuchtext without any
    // message.
    void weiterSuchenOhneText() {
        MeldungSkript skript;
        QTextEdit feld;
        feld.setPlainText(QStringLiteral("abc"));
        SuchZustand zustand;
        QCOMPARE(WeiterSuchen(feld, zustand), SuchErgebnis::KeinSuchtext);
        QCOMPARE(skript.anzahl(), 0);
    }

    // A start of 50 in a 2-character text, or a start of 0, is searched as from 1 and finds the
    // match at 0-based 0.
    void startHinterDemTextWirdEins() {
        // The text got shorter since the last find.
        QTextEdit feld;
        feld.setPlainText(QStringLiteral("ab"));
        SuchZustand zustand{QStringLiteral("ab"), false, 50};
        QCOMPARE(SuchenImText(feld, zustand), SuchErgebnis::Gefunden);
        QCOMPARE(feld.textCursor().selectionStart(), 0);
        zustand.start = 0;
        QCOMPARE(SuchenImText(feld, zustand), SuchErgebnis::Gefunden);
        QCOMPARE(feld.textCursor().selectionStart(), 0);
    }

    // With 400 lines above it, "Ziel" lies far below the 200-pixel-high field; the find must
    // scroll so the cursor lies inside the viewport.
    void trefferWirdSichtbar() {
        QString text;
        for (int i = 0; i < 400; ++i)
            text += QStringLiteral("Zeile %1\n").arg(i);
        text += QStringLiteral("Ziel");
        Umgebung u(text);
        QVERIFY(QTest::qWaitForWindowExposed(&u.feld));
        QCOMPARE(u.feld.verticalScrollBar()->value(), 0);
        u.tippen(QStringLiteral("Ziel"));
        u.suchenKlicken();
        QCOMPARE(u.auswahl(), QStringLiteral("Ziel"));
        QVERIFY(u.feld.verticalScrollBar()->value() > 0);
        QVERIFY(u.feld.viewport()->rect().contains(u.feld.cursorRect()));
    }

    // A dialog built over an earlier state shows its text and case flag, and suchen() continues
    // from start 4, finding the second "ab" at 0-based 3.
    void vorigeSucheWirdAngeboten() {
        QTextEdit feld;
        feld.setPlainText(QStringLiteral("ab ab"));
        SuchZustand zustand{QStringLiteral("ab"), true, 4};
        SuchenDialog dialog(zustand, feld);
        QCOMPARE(dialog.suchenNach()->text(), QStringLiteral("ab"));
        QVERIFY(dialog.grossKleinCheck()->isChecked());
        QVERIFY(dialog.schalterSuchen()->isEnabled());
        QCOMPARE(zustand.start, 4); // offering the text is no change of it
        dialog.suchen();
        QCOMPARE(feld.textCursor().selectionStart(), 3);
    }

    // The dialog must close with Rejected whether Abbrechen is clicked or Escape is pressed.
    void abbrechenSchliesst_data() {
        QTest::addColumn<bool>("perTaste");
        QTest::newRow("button") << false;
        QTest::newRow("Escape") << true;
    }
    void abbrechenSchliesst() {
        QFETCH(bool, perTaste);
        Umgebung u(QStringLiteral("abc"));
        u.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&u.dialog));
        if (perTaste)
            QTest::keyClick(u.dialog.suchenNach(), Qt::Key_Escape);
        else
            QTest::mouseClick(u.dialog.schalterAbbrechen(), Qt::LeftButton);
        QVERIFY(!u.dialog.isVisible());
        QCOMPARE(u.dialog.result(), int(QDialog::Rejected));
    }

    // The same functions work on a QPlainTextEdit: "Ab ab" without case matches at 0 and 3, and
    // the third find fails, resets start to 1 and shows one message.
    void einfacheTextfelder() {
        MeldungSkript skript;
        QPlainTextEdit feld;
        feld.setPlainText(QStringLiteral("Ab ab"));
        SuchZustand zustand;
        SuchenDialog dialog(zustand, feld);
        QTest::keyClicks(dialog.suchenNach(), QStringLiteral("ab"));
        QCOMPARE(dialog.suchen(), SuchErgebnis::Gefunden);
        QCOMPARE(feld.textCursor().selectionStart(), 0);
        QCOMPARE(WeiterSuchen(feld, zustand), SuchErgebnis::Gefunden);
        QCOMPARE(feld.textCursor().selectionStart(), 3);
        QCOMPARE(WeiterSuchen(feld, zustand), SuchErgebnis::NichtGefunden);
        QCOMPARE(zustand.start, 1);
        QCOMPARE(skript.anzahl(), 1);
    }
};

QTEST_MAIN(TestSuchenDialog)
#include "tst_suchen_dialog.moc"
