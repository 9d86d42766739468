// The print font dialog: it opens on the stored choice (found without regard to case, with the
// fall-backs for what is not offered), stores what "Drucken" accepts, and makes the font of it.
#include "common/registry.h"
#include "config/schrift_dialog.h"
#include "shell/modal_anzeige.h"
#include "support/testumgebung.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// Each test builds its own SchriftDialog. The dialog reads the stored choice when it is
// constructed.
class TestSchriftDialog : public QObject {
    Q_OBJECT
    TestUmgebung m_umgebung; // before the first use of the store
    // The font choice is stored in this key under "Schrift" as family|style|size, the form the
    // test data uses.
    const QString m_schluessel = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");

    QString gespeichert() const {
        return RegStringLesen(HKEY_LOCAL_MACHINE, m_schluessel, QStringLiteral("Schrift"));
    }
    // A font the dialog offers that is not its first one.
    static QString zweiteSchrift() {
        // A throwaway dialog supplies the font list. If only one font is offered, std::min(1, 0)
        // picks index 0.
        SchriftDialog d;
        return d.liste(0)->item(std::min(1, d.liste(0)->count() - 1))->text();
    }

private slots:
    void init() {
        // The key is made sure to exist and the old choice is removed, so every test starts with
        // nothing stored.
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, m_schluessel);
        RegWertLoeschen(HKEY_LOCAL_MACHINE, m_schluessel, QStringLiteral("Schrift"));
    }

    void letzteWahl_data() {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("schriftGefunden");
        QTest::addColumn<QString>("stil");
        QTest::addColumn<QString>("groesse");
        const QString zweite = zweiteSchrift();
        // With nothing stored, the dialog falls back to its first font, "Standard" and 12.
        QTest::newRow("nichts gespeichert") << QString() << false << "Standard"
                                            << "12";
        // The family is matched without regard to case. The lower-case style "fett-kursiv" is
        // shown in its listed spelling "Fett-Kursiv".
        QTest::newRow("andere Schreibweise")
            << zweite.toUpper() + QStringLiteral("|fett-kursiv|16") << true << "Fett-Kursiv"
            << "16";
        QTest::newRow("unbekannter Stil und Grösse")
            << zweite + QStringLiteral("|Schräg|13") << true << "Standard"
            << "12";
        // When the family is not found, the style and size fall back too: "Fett" and 14 become
        // "Standard" and 12.
        QTest::newRow("unbekannte Schrift")
            << QStringLiteral("Keine solche Schrift|Fett|14") << false << "Standard"
            << "12";
    }
    void letzteWahl() {
        QFETCH(QString, gespeichert);
        QFETCH(bool, schriftGefunden);
        QFETCH(QString, stil);
        QFETCH(QString, groesse);
        const QString zweite = zweiteSchrift();
        // An empty row writes nothing, so the removal in init stands.
        if (!gespeichert.isEmpty())
            RegStringSchreiben(HKEY_LOCAL_MACHINE, m_schluessel, QStringLiteral("Schrift"),
                               gespeichert);
        SchriftDialog d;
        QCOMPARE(d.feld(0), schriftGefunden ? zweite : d.liste(0)->item(0)->text());
        QCOMPARE(d.feld(1), stil);
        QCOMPARE(d.feld(2), groesse);
    }

    // "Drucken" stores the choice and the caller gets its font; "Abbrechen" leaves both alone.
    void druckenUndAbbrechen() {
        // This earlier choice must survive "&Abbrechen" unchanged.
        RegStringSchreiben(HKEY_LOCAL_MACHINE, m_schluessel, QStringLiteral("Schrift"),
                           QStringLiteral("alt|Fett|10"));
        // Chooses "Kursiv" and 8 points, then presses the button.
        const auto waehlenUnd = [](QLatin1String knopf) {
            return [knopf](QDialog& dialog) {
                auto& d = static_cast<SchriftDialog&>(dialog);
                // Index 1 of the style list is "Kursiv" and index 0 of the size list is 8 points,
                // as the checks after "&Drucken" confirm.
                d.waehlen(1, 1);
                d.waehlen(2, 0);
                // The button is found by its caption, including the mnemonic sign.
                for (QPushButton* b : d.findChildren<QPushButton*>())
                    if (b->text() == knopf)
                        b->click();
            };
        };
        {
            ModalSkript skript(waehlenUnd(QLatin1String("&Abbrechen")));
            // "&Abbrechen" gives no font.
            QVERIFY(!DruckSchriftWaehlen(nullptr));
        }
        QCOMPARE(gespeichert(), QStringLiteral("alt|Fett|10"));
        std::optional<QFont> schrift;
        {
            ModalSkript skript(waehlenUnd(QLatin1String("&Drucken")));
            schrift = DruckSchriftWaehlen(nullptr);
            QCOMPARE(skript.titel(), QStringList{QStringLiteral("Schriftart wählen...")});
        }
        QVERIFY(schrift);
        QVERIFY(schrift->italic());
        QVERIFY(!schrift->bold());
        QCOMPARE(schrift->pointSize(), 8);
        // A fresh dialog reads the newly stored choice, so its feld(0) is the family that
        // "&Drucken" wrote.
        SchriftDialog d;
        QCOMPARE(gespeichert(), d.feld(0) + QStringLiteral("|Kursiv|8"));
    }

    void stile_data() {
        QTest::addColumn<QString>("stil");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<bool>("kursiv");
        QTest::newRow("Standard") << "Standard" << false << false;
        QTest::newRow("Kursiv") << "Kursiv" << false << true;
        QTest::newRow("Fett") << "Fett" << true << false;
        QTest::newRow("Fett-Kursiv") << "Fett-Kursiv" << true << true;
    }
    void stile() {
        QFETCH(QString, stil);
        QFETCH(bool, fett);
        QFETCH(bool, kursiv);
        // The size is passed as text. "14" becomes a point size of 14, and the family is kept as
        // given.
        const QFont schrift = DruckSchrift(QStringLiteral("Courier New"), stil, "14");
        QCOMPARE(schrift.bold(), fett);
        QCOMPARE(schrift.italic(), kursiv);
        QCOMPARE(schrift.pointSize(), 14);
        QCOMPARE(schrift.family(), QStringLiteral("Courier New"));
    }
};

QTEST_MAIN(TestSchriftDialog)
#include "tst_schrift_dialog.moc"
