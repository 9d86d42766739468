/*
 * Tests the drive-not-ready dialog LaufwerkFehler and its helpers. LaufwerkFehlerText builds the
 * message from a drive spec. The dialog shows fixed labels, has no close button and holds a
 * one-letter field prefilled with the drive. LaufwerkFehlerZeigen shows the dialog modally and
 * returns the typed letter on Enter or nothing on Escape. While a LaufwerkFehlerSkript object
 * lives, that same call takes its answers from the script instead and records the field texts.
 */
#include "panes/laufwerk_fehler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The drive error dialog itself: texts, the one-letter field, Enter and Escape.
class TestLaufwerkFehler : public QObject {
    Q_OBJECT

private slots:
    void texte() {
        // With or without a colon, the letter is uppercased and ":\\" is added: "a" gives 'A:\\'.
        QCOMPARE(LaufwerkFehlerText(QStringLiteral("d:")),
                 QStringLiteral("Kann Laufwerk 'D:\\' nicht lesen."));
        QCOMPARE(LaufwerkFehlerText(QStringLiteral("a")),
                 QStringLiteral("Kann Laufwerk 'A:\\' nicht lesen."));
        LaufwerkFehler dialog(QStringLiteral("d:"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Fehler - Laufwerk nicht bereit"));
        QCOMPARE(dialog.text(), QStringLiteral("Kann Laufwerk 'D:\\' nicht lesen."));
        // The field starts with the drive letter alone, uppercased.
        QCOMPARE(dialog.eingabeFeld()->text(), QStringLiteral("D"));
        QStringList labels;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            labels.append(l->text());
        QVERIFY(labels.contains(QStringLiteral("Drücken Sie Eingabe für einen weiteren Versuch,")));
        QVERIFY(labels.contains(QStringLiteral("oder geben Sie ein anderes Laufwerk an:")));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Only letters reach the field; typing replaces the selected letter.
    void nurBuchstaben() {
        LaufwerkFehler dialog(QStringLiteral("c:"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* feld = dialog.eingabeFeld();
        feld->setFocus();
        feld->selectAll();
        // Typing a digit over the selected letter is refused and the letter stays.
        QTest::keyClick(feld, Qt::Key_5);
        QCOMPARE(feld->text(), QStringLiteral("C"));
        QTest::keyClick(feld, Qt::Key_Minus);
        QCOMPARE(feld->text(), QStringLiteral("C"));
        feld->selectAll();
        // A lowercase letter is stored uppercased.
        QTest::keyClicks(feld, QStringLiteral("d"));
        QCOMPARE(dialog.neuesLaufwerk(), QStringLiteral("D"));
        QTest::keyClicks(feld, QStringLiteral("e"));
        // A second letter does not lengthen the field, which holds at most one character.
        QCOMPARE(feld->text().size(), 1);
    }

    void eingabeUndEscape() {
        for (const bool escape : {false, true}) {
            // LaufwerkFehlerZeigen blocks in its modal loop, so the keys are sent from a
            // zero-delay timer that fires inside that loop; a failing QVERIFY there only leaves
            // the lambda.
            QTimer::singleShot(0, [escape] {
                auto* dialog = qobject_cast<LaufwerkFehler*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QLineEdit* feld = dialog->eingabeFeld();
                feld->selectAll();
                QTest::keyClicks(feld, QStringLiteral("e"));
                QTest::keyClick(feld, escape ? Qt::Key_Escape : Qt::Key_Return);
            });
            // Return yields the typed letter "E"; Escape yields an empty optional.
            const std::optional<QString> antwort = LaufwerkFehlerZeigen(QStringLiteral("d:"));
            if (escape)
                QVERIFY(!antwort);
            else
                QCOMPARE(antwort.value_or(QStringLiteral("?")), QStringLiteral("E"));
        }
    }

    void skript() {
        // Script answers are used in call order: "x" comes back uppercased, an empty string comes
        // back as a present empty answer, and a call past the end of the script gives nullopt.
        LaufwerkFehlerSkript skript{QStringLiteral("x"), QString()};
        QCOMPARE(LaufwerkFehlerZeigen(QStringLiteral("d:")),
                 std::optional<QString>(QStringLiteral("X")));
        QCOMPARE(LaufwerkFehlerZeigen(QStringLiteral("e:")), std::optional<QString>(QString()));
        QCOMPARE(LaufwerkFehlerZeigen(QStringLiteral("f:")), std::nullopt);
        QCOMPARE(skript.feldTexte(), (QStringList{"D", "E", "F"}));
    }
};

QTEST_MAIN(TestLaufwerkFehler)
#include "tst_laufwerk_fehler.moc"
