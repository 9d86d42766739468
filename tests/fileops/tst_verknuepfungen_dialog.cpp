// The file types dialogs through their widgets: what "&OK" refuses (the dialog stays, nothing is
// written), the extensions cleaned, and removing a type of three extensions after the question.
#include "fileops/verknuepfungen_dialog.h"

#include "common/registry.h"
#include "oberflaeche/meldung.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// One TestUmgebung serves all tests. XDG_DATA_HOME and XDG_CONFIG_HOME point into it so files
// under those standard locations stay inside the test folder, and the class key "Vorhanden" is
// made beforehand.
class TestVerknuepfungenDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_umgebung;

private slots:
    void initTestCase() {
        m_umgebung = std::make_unique<TestUmgebung>();
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_umgebung->ordner() + "/daten"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_umgebung->ordner() + "/konfig"));
        // The applications folder under the data home is made before any dialog runs.
        QDir().mkpath(m_umgebung->ordner() + "/daten/applications");
        // The existing class that the row "Klasse besteht" collides with by its description.
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, QStringLiteral("Vorhanden"));
    }
    void cleanupTestCase() { m_umgebung.reset(); }

    void ablehnen_data() {
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QString>("endungen");
        QTest::addColumn<QString>("anwendung");
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        // Only separators, spaces and a dot: nothing is left after cleaning, so no extension
        // counts.
        QTest::newRow("keine Erweiterung")
            << true << " , ."
            << "ed"
            << "Typ"
            << "Fehler - Erweiterung fehlt"
            << "Sie müssen mindestens eine Erweiterungen für die neue Verknüpfung angeben.";
        // A single space counts as no application.
        QTest::newRow("keine Anwendung")
            << true << "orb"
            << " "
            << "Typ"
            << "Fehler - Anwendung fehlt"
            << "Geben Sie eine Anwendung für die neue Verknüpfung ein.";
        QTest::newRow("keine Beschreibung")
            << true << "orb"
            << "ed"
            << ""
            << "Fehler - Beschreibung fehlt"
            << "Geben Sie eine Beschreibung für die neue Verknüpfung ein.";
        QTest::newRow("Klasse besteht")
            << true << "orb"
            << "ed"
            << "Vorhanden"
            << "Fehler - Verknüpfung existiert bereits"
            << "Es existiert bereits eine Verknüpfung mit dieser Beschreibung.";
        QTest::newRow("umgekehrter Schrägstrich")
            << true << "orb"
            << "ed"
            << "a\\b"
            << "Fehler - Ungültige Beschreibung"
            << "Eine Beschreibung darf keinen umgekehrten Schrägstrich enthalten.";
        // Edit mode for the type below: the extension field is not touched, and the message speaks
        // of the type being edited.
        QTest::newRow("Bearbeiten ohne Anwendung")
            << false << ""
            << ""
            << "Typ"
            << "Fehler - Anwendung fehlt"
            << "Geben Sie eine Anwendung für die zu bearbeitende Verknüpfung ein.";
    }
    void ablehnen() {
        QFETCH(bool, neu);
        QFETCH(QString, endungen);
        QFETCH(QString, anwendung);
        QFETCH(QString, beschreibung);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        const Verknuepfung typ{QStringLiteral("Alt"),
                               {QStringLiteral("ALT")},
                               QStringLiteral("Alt.Klasse"),
                               QString(),
                               QString()};
        // nullptr opens the dialog for a new type; otherwise it edits typ.
        VNeuBearbeiten dialog(neu ? nullptr : &typ);
        dialog.show();
        if (neu)
            dialog.erweiterungen()->setText(endungen);
        dialog.anwendung()->setText(anwendung);
        dialog.beschreibung()->setText(beschreibung);
        MeldungSkript meldungen;
        // SchalterVNB0 is the "&OK" button.
        dialog.findChild<QPushButton*>(QStringLiteral("SchalterVNB0"))->click();
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().titel, titel);
        QCOMPARE(meldungen.letzte().text, text);
        // A refusal leaves the dialog open, and no ".orb" key is ever written.
        QVERIFY(dialog.isVisible());
        QVERIFY(!RegSchluesselExistiert(HKEY_CLASSES_ROOT, QStringLiteral(".orb")));
    }

    // ".A, b ,.C" typed makes three extensions; the list shows them as one type; "Nein" keeps it,
    // "Ja" removes the class and all three extension keys.
    void anlegenUndEntfernen() {
        {
            VNeuBearbeiten dialog(nullptr);
            dialog.show();
            // Leading dots and the spaces around commas are dropped, giving orba, orbb and orbc.
            dialog.erweiterungen()->setText(QStringLiteral(".orba, orbb ,.orbc"));
            dialog.anwendung()->setText(QStringLiteral("/usr/bin/true %1"));
            dialog.beschreibung()->setText(QStringLiteral("Drei Endungen"));
            dialog.findChild<QPushButton*>(QStringLiteral("SchalterVNB0"))->click();
            // Accepted; leaving the scope destroys the dialog before the list reads what it wrote.
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        VerknuepfungenDialog liste;
        // Reading with a description selects that type, so auswahl() and the fields below show it.
        liste.lesen(QStringLiteral("Drei Endungen"));
        QCOMPARE(liste.auswahl()->beschreibung, QStringLiteral("Drei Endungen"));
        // One type, shown in upper case and in reverse of the typed order.
        QCOMPARE(liste.erweiterung()->text(), QStringLiteral("ORBC, ORBB, ORBA"));
        // Only the program's file name is shown, without its folder and the %1 placeholder.
        QCOMPARE(liste.oeffnenMit()->text(), QStringLiteral("true"));
        auto* entfernen = liste.findChild<QPushButton*>(QStringLiteral("SchalterVerknuepfungen2"));
        {
            // Own scope: the "Nein" script ends before the "Ja" one is made.
            MeldungSkript nein{MeldungAntwort::Nein};
            entfernen->click();
            QCOMPARE(nein.letzte().text,
                     QStringLiteral("Soll diese Verknüpfung wirklich entfernt werden?"));
        }
        // After "Nein" the extension keys are still there.
        QVERIFY(RegSchluesselExistiert(HKEY_CLASSES_ROOT, QStringLiteral(".orbb")));
        MeldungSkript ja{MeldungAntwort::Ja};
        entfernen->click();
        // After "Ja" the class key and every extension key are gone.
        for (const char* k : {".orba", ".orbb", ".orbc", "Drei Endungen"})
            QVERIFY2(!RegSchluesselExistiert(HKEY_CLASSES_ROOT, QString::fromUtf8(k)), k);
        QVERIFY(
            liste.liste()->findItems(QStringLiteral("Drei Endungen"), Qt::MatchExactly).isEmpty());
    }
};

QTEST_MAIN(TestVerknuepfungenDialog)
#include "tst_verknuepfungen_dialog.moc"
