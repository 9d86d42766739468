// The quick view's registry page: a key's counts, a value shown and set again through "&Setzen",
// types that are not edited, a refused text.
#include "registry_welt.h"

#include "oberflaeche/meldung.h"
#include "registry/registry_seite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Each test gets Software\Seite under HKEY_LOCAL_MACHINE, holding the subkey Unter plus a string,
// a DWORD of 5 and a multi-string value. The multi-string is the type the page shows but does not
// edit.
class TestRegistrySeite : public QObject {
    Q_OBJECT
    std::unique_ptr<RegistryWelt> m_welt;
    // Shared by init and the tests so that all of them address the same key.
    const QString m_key = QStringLiteral("Software\\Seite");

private slots:
    void init() {
        m_welt = std::make_unique<RegistryWelt>();
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\Unter"));
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Text"), REG_SZ,
                           RegTextDaten(QStringLiteral("alt")));
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Zahl"), REG_DWORD,
                           QByteArray("\x05\x00\x00\x00", 4));
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Liste"), REG_MULTI_SZ,
                           QByteArray("a\0\0\0b\0\0\0\0\0", 10));
    }
    void cleanup() { m_welt.reset(); }

    // The row's text form carries a value name with a backslash unharmed.
    void zeileText() {
        const RegistryZeile zeile{HKEY_CURRENT_USER, QStringLiteral("A\\B"), QStringLiteral("x\\y"),
                                  false};
        // The value name's backslash must not be taken as a separator between key and value when
        // the text is read back.
        const RegistryZeile zurueck = RegistryZeileAusText(RegistryZeileText(zeile));
        QCOMPARE(zurueck.hive, zeile.hive);
        QCOMPARE(zurueck.schluessel, zeile.schluessel);
        QCOMPARE(zurueck.wert, zeile.wert);
        QCOMPARE(zurueck.istSchluessel, false);
    }

    void schluessel() {
        QWidget seite;
        // istSchluessel true with no value name makes the page show the key's counts.
        RegistrySeiteFuellen(seite, {HKEY_LOCAL_MACHINE, m_key, {}, true});
        QStringList texte;
        for (const QLabel* l : seite.findChildren<QLabel*>())
            texte.append(l->text());
        QVERIFY(texte.contains(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Seite")));
        // The counts appear as label texts: one subkey (Unter) and three values.
        QVERIFY(texte.contains(QStringLiteral("1"))); // one subkey
        QVERIFY(texte.contains(QStringLiteral("3"))); // three values
    }

    void setzen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<bool>("aenderbar");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("Text") << "Text"
                              << "alt" << true << "neu" << RegTextDaten("neu") << false;
        QTest::newRow("DWORD") << "Zahl"
                               << "5" << true << "7" << QByteArray("\x07\0\0\0", 4) << false;
        // "x1" is not a number, so a message is raised and the stored DWORD stays 5.
        QTest::newRow("DWORD ungültig")
            << "Zahl"
            << "5" << true << "x1" << QByteArray("\x05\0\0\0", 4) << true;
        // A null gezeigt skips the field-text check. For this type the button must be disabled and
        // the field read-only.
        QTest::newRow("Liste nur gezeigt") << "Liste" << QString() << false << QString()
                                           << QByteArray("a\0\0\0b\0\0\0\0\0", 10) << false;
    }
    void setzen() {
        QFETCH(QString, name);
        QFETCH(QString, gezeigt);
        QFETCH(bool, aenderbar);
        QFETCH(QString, neu);
        QFETCH(QByteArray, erwartet);
        QFETCH(bool, meldung);
        QWidget seite;
        RegistrySeiteFuellen(seite, {HKEY_LOCAL_MACHINE, m_key, name, false});
        // The page's widgets are found by object name, so renaming them breaks these lookups.
        auto* feld = seite.findChild<QLineEdit*>(QStringLiteral("SchnellRegWert"));
        auto* knopf = seite.findChild<QPushButton*>(QStringLiteral("SchnellRegSetzen"));
        QVERIFY(feld && knopf);
        // isNull rather than isEmpty, so an empty expected text would still be compared.
        if (!gezeigt.isNull())
            QCOMPARE(feld->text(), gezeigt);
        QCOMPARE(knopf->isEnabled(), aenderbar);
        QCOMPARE(feld->isReadOnly(), !aenderbar);
        // Counts the messages raised while it lives, which covers the click below.
        MeldungSkript meldungen;
        if (aenderbar) {
            feld->setText(neu);
            knopf->click();
        }
        QCOMPARE(meldungen.anzahl() > 0, meldung);
        // Reading the store after the click shows whether the text was written, or left as it was
        // when refused.
        QCOMPARE(RegistryWelt::store().wertLesen(HKEY_LOCAL_MACHINE, m_key, name)->daten, erwartet);
    }
};

// Generates a main that runs every private slot with its data rows.
QTEST_MAIN(TestRegistrySeite)
#include "tst_registry_seite.moc"
