/*
 * Checks the routines that work on whole registry keys against the shared RegistryStore singleton:
 * turning hive handles into lowercase names and back, listing subkeys and value names into a
 * caller's list and count, and copying a key tree between hives. Each test builds keys through the
 * Reg* helpers or straight through the store, calls the routine, and reads the result back both as
 * strings and as raw typed store entries.
 */
#include "common/registry.h"
#include "common/registry_store.h"
#include "common/registryfunktionen.h"
#include "support/testumgebung.h"

#include <QtTest>

#include <memory>

// The routines on whole keys: hive names, subkey and value name lists, copying a key tree.
class TestRegistryfunktionen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;
    // Used to write a value with an explicit type and to check stored types and subkey lists that
    // the string helpers do not show.
    RegistryStore& store() { return RegistryStore::instance(); }

private slots:
    // The store is shut before the environment is rebuilt and again in cleanup before it is
    // released, so every test and every data row starts and ends with the store closed.
    void init() {
        store().schliessen();
        m_umgebung = std::make_unique<TestUmgebung>();
    }
    void cleanup() {
        store().schliessen();
        m_umgebung.reset();
    }

    // HiveUmsetzen rewrites both arguments in place: a zero handle with a name gets the matching
    // handle, and a known handle with an empty name gets its name. In every row the name comes
    // back lowercased, even HKEY_NIRGENDWO, which matches no hive and leaves the handle unchanged.
    // A handle outside the table gets an empty name.
    void hiveUmsetzen_data() {
        QTest::addColumn<uint>("hiveVorher");
        QTest::addColumn<QString>("nameVorher");
        QTest::addColumn<uint>("hive");
        QTest::addColumn<QString>("name");
        QTest::newRow("name to handle")
            << 0u << "HKEY_LOCAL_MACHINE" << uint(HKEY_LOCAL_MACHINE) << "hkey_local_machine";
        QTest::newRow("handle to name")
            << uint(HKEY_CURRENT_USER) << "" << uint(HKEY_CURRENT_USER) << "hkey_current_user";
        QTest::newRow("mixed case")
            << 0u << "Hkey_Dyn_Data" << uint(HKEY_DYN_DATA) << "hkey_dyn_data";
        QTest::newRow("unknown name keeps handle")
            << uint(HKEY_USERS) << "HKEY_NIRGENDWO" << uint(HKEY_USERS) << "hkey_nirgendwo";
        QTest::newRow("unknown handle gives empty name") << 0x80000007u << "" << 0x80000007u << "";
        QTest::newRow("first handle")
            << uint(HKEY_CLASSES_ROOT) << "" << uint(HKEY_CLASSES_ROOT) << "hkey_classes_root";
        QTest::newRow("last handle")
            << uint(HKEY_DYN_DATA) << "" << uint(HKEY_DYN_DATA) << "hkey_dyn_data";
    }
    void hiveUmsetzen() {
        QFETCH(uint, hiveVorher);
        QFETCH(QString, nameVorher);
        QFETCH(uint, hive);
        QFETCH(QString, name);
        quint32 h = hiveVorher;
        QString n = nameVorher;
        HiveUmsetzen(h, n);
        QCOMPARE(h, quint32(hive));
        QCOMPARE(n, name);
    }

    void hiveTabelleVollstaendig() {
        // Relies on the hive handles being consecutive; each must map to an hkey_ name that, fed
        // back with a zero handle, gives the same handle.
        for (quint32 h = HKEY_CLASSES_ROOT; h <= HKEY_DYN_DATA; ++h) {
            QString name;
            quint32 zurueck = 0;
            HiveUmsetzen(h, name);
            QVERIFY(name.startsWith(QStringLiteral("hkey_")));
            HiveUmsetzen(zurueck, name);
            QCOMPARE(zurueck, h);
        }
    }

    void unterSchluesselLesen() {
        for (const char* name : {"Zwei", "eins", "Drei"})
            QVERIFY(RegSchluesselAnlegen(HKEY_CURRENT_USER, QStringLiteral("Liste\\") + name));
        // Stale list and count contents show both are replaced, not appended to. Created as Zwei,
        // eins, Drei, the subkeys come back as Drei, eins, Zwei, an order that ignores case, since
        // a case-sensitive one would put Zwei before eins. In both calls the list holds one more
        // entry than the count, ending in an empty string.
        QStringList liste = {"alt", "alt", "alt", "alt", "alt", "alt"};
        int anzahl = 7;
        UnterSchluesselLesen(HKEY_CURRENT_USER, QStringLiteral("Liste"), liste, anzahl);
        QCOMPARE(anzahl, 3);
        QCOMPARE(liste, (QStringList{"Drei", "eins", "Zwei", ""}));

        UnterSchluesselLesen(HKEY_CURRENT_USER, QStringLiteral("Liste\\eins"), liste, anzahl);
        QCOMPARE(anzahl, 0);
        QCOMPARE(liste, QStringList{QString()});
    }

    // For a missing key the count stays as passed and the list becomes empty strings, one more
    // than a positive count and a single one otherwise: 0 gives 1 entry, 3 gives 4, -5 gives 1.
    void unterSchluesselLesenFehlenderSchluessel_data() {
        QTest::addColumn<int>("anzahlVorher");
        QTest::addColumn<int>("eintraege");
        QTest::newRow("callers pass 0") << 0 << 1;
        QTest::newRow("count passed in") << 3 << 4;
        QTest::newRow("negative count") << -5 << 1;
    }
    void unterSchluesselLesenFehlenderSchluessel() {
        QFETCH(int, anzahlVorher);
        QFETCH(int, eintraege);
        QStringList liste = {"alt", "alt"};
        int anzahl = anzahlVorher;
        UnterSchluesselLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Fehlt"), liste, anzahl);
        QCOMPARE(anzahl, anzahlVorher);
        QCOMPARE(liste, QStringList(eintraege, QString()));
    }

    // Value names keep their write order c, A, b, unlike subkey names, after an empty first entry.
    void wertNamenLesen() {
        const QString key = QStringLiteral("Software\\Drei");
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key));
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, key, "c", "1"));
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "A", 1));
        QVERIFY(RegBinaerSchreiben(HKEY_LOCAL_MACHINE, key, "b", "x"));
        QStringList liste;
        int anzahl = -1;
        WertNamenLesen(HKEY_LOCAL_MACHINE, key, liste, anzahl);
        QCOMPARE(anzahl, 3);
        QCOMPARE(liste, (QStringList{"", "c", "A", "b"}));

        // The default value stands as an empty name among the others.
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, key, {}, "standard"));
        WertNamenLesen(HKEY_LOCAL_MACHINE, key, liste, anzahl);
        QCOMPARE(anzahl, 4);
        QCOMPARE(liste, (QStringList{"", "c", "A", "b", ""}));
    }

    // Unlike the subkey listing, a missing key or a handle that is no hive leaves list and count
    // as they were.
    void wertNamenLesenFehlenderSchluessel() {
        QStringList liste = {"bleibt"};
        int anzahl = 42;
        WertNamenLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Fehlt"), liste, anzahl);
        QCOMPARE(liste, QStringList{QStringLiteral("bleibt")});
        QCOMPARE(anzahl, 42);
        WertNamenLesen(0x1234, {}, liste, anzahl);
        QCOMPARE(anzahl, 42);
    }

    // Names of 1500 characters come back cut to 1023; the value name is at index 1 because index 0
    // is the empty leading entry.
    void langeNamenGekuerzt() {
        const QString lang(1500, QLatin1Char('n'));
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Lang\\") + lang));
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Lang"), lang, 1));
        QStringList liste;
        int anzahl = 0;
        UnterSchluesselLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Lang"), liste, anzahl);
        QCOMPARE(liste.first(), lang.left(1023));
        WertNamenLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Lang"), liste, anzahl);
        QCOMPARE(liste.at(1), lang.left(1023));
    }

    // The source mixes a DWORD, a padded string, a default value, binary data with an embedded NUL
    // and a multi-string over three levels.
    void schluesselKopieren() {
        const QString quelle = QStringLiteral("Software\\Quelle");
        QVERIFY(RegSchluesselAnlegen(HKEY_CURRENT_USER, quelle + QStringLiteral("\\Unter\\Tief")));
        QVERIFY(RegLongSchreiben(HKEY_CURRENT_USER, quelle, "Zahl", 0x4241));
        QVERIFY(RegStringSchreiben(HKEY_CURRENT_USER, quelle, "Text", "  Grüße  "));
        QVERIFY(RegStringSchreiben(HKEY_CURRENT_USER, quelle, {}, "Standard"));
        QVERIFY(RegBinaerSchreiben(HKEY_CURRENT_USER, quelle + QStringLiteral("\\Unter\\Tief"),
                                   "Bin", QString::fromLatin1("ab\0cd", 5)));
        QVERIFY(store().wertSchreiben(HKEY_CURRENT_USER, quelle + QStringLiteral("\\Unter"),
                                      "Multi", REG_MULTI_SZ, QByteArray("x\0y\0\0", 5)));

        QVERIFY(SchluesselKopieren(HKEY_CURRENT_USER, quelle, HKEY_LOCAL_MACHINE,
                                   QStringLiteral("Software\\Ziel")));

        const QString ziel = QStringLiteral("Software\\Ziel");
        struct Erwartet {
            QString pfad, name, text;
        };
        // After the copy every value is REG_SZ: the string loses its surrounding spaces, and the
        // multi-string and binary data end at their first NUL.
        const QList<Erwartet> erwartet = {
            {ziel, "Zahl", "AB"}, // the DWORD's bytes as RegStringLesen gives them
            {ziel, "Text", QStringLiteral("Grüße")},
            {ziel + "\\Unter", "Multi", "x"},
            {ziel + "\\Unter\\Tief", "Bin", "ab"},
        };
        for (const Erwartet& e : erwartet) {
            const auto wert = store().wertLesen(HKEY_LOCAL_MACHINE, e.pfad, e.name);
            QVERIFY2(wert, qPrintable(e.name));
            QCOMPARE(wert->typ, REG_SZ);
            QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, e.pfad, e.name), e.text);
        }
        // The source's default value is not carried over, while the subkey chain Unter and Tief
        // is.
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, ziel, {}));
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, ziel + QStringLiteral("\\Unter")),
                 QStringList{QStringLiteral("Tief")});
        // The source is untouched.
        QCOMPARE(store().wertLesen(HKEY_CURRENT_USER, quelle, "Zahl")->typ, REG_DWORD);
    }

    // Copying into an existing key merges: Z keeps alt, and reading neu gives the source's 1
    // although Z already held a value named NEU.
    void kopierenInVorhandenenSchluessel() {
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Q")));
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Q"), "neu", "1"));
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Z")));
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Z"), "alt", "2"));
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Z"), "NEU", "3"));
        QVERIFY(SchluesselKopieren(HKEY_LOCAL_MACHINE, QStringLiteral("Q"), HKEY_LOCAL_MACHINE,
                                   QStringLiteral("Z")));
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Z"), "alt"), "2");
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Z"), "neu"), "1");
    }

    // The second row differs from the source path only in case, so the subtree check must ignore
    // case; the third targets HKEY_DYN_DATA, which the copy refuses as read-only.
    void kopierenAbgelehnt_data() {
        QTest::addColumn<uint>("zielHive");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("onto itself") << uint(HKEY_LOCAL_MACHINE) << "Software\\Q";
        QTest::newRow("into its own subtree") << uint(HKEY_LOCAL_MACHINE) << "Software\\q\\Kopie";
        QTest::newRow("into a read-only hive") << uint(HKEY_DYN_DATA) << "Kopie";
    }
    // After each refusal the source still holds its DWORD and only the subkey Unter, so a refused
    // copy leaves nothing behind, even inside its own tree.
    void kopierenAbgelehnt() {
        QFETCH(uint, zielHive);
        QFETCH(QString, ziel);
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Q\\Unter")));
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Q"), "Zahl", 7));
        QVERIFY(
            !SchluesselKopieren(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Q"), zielHive, ziel));
        // The source keeps its DWORD and gains nothing.
        QCOMPARE(store().wertLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Q"), "Zahl")->typ,
                 REG_DWORD);
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Q")),
                 QStringList{QStringLiteral("Unter")});
    }

    // Typ\Kopie lies inside the source tree only through HKEY_CLASSES_ROOT as a view of
    // Software\Classes, so the copy must be refused and create nothing there.
    void kopierenInEigenenTeilbaumUeberAlias() {
        QVERIFY(RegSchluesselAnlegen(HKEY_CLASSES_ROOT, QStringLiteral("Typ")));
        QVERIFY(!SchluesselKopieren(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Classes"),
                                    HKEY_CLASSES_ROOT, QStringLiteral("Typ\\Kopie")));
        QVERIFY(!RegSchluesselExistiert(HKEY_CLASSES_ROOT, QStringLiteral("Typ\\Kopie")));
    }

    // A missing source fails the copy and leaves no destination key.
    void kopierenFehlendeQuelle() {
        QVERIFY(!SchluesselKopieren(HKEY_LOCAL_MACHINE, QStringLiteral("Fehlt"), HKEY_LOCAL_MACHINE,
                                    QStringLiteral("Ziel")));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("Ziel")));
    }
};

// Runs each private slot as a test with init before and cleanup after it, once per data row where
// a _data slot exists.
QTEST_MAIN(TestRegistryfunktionen)
#include "tst_registryfunktionen.moc"
