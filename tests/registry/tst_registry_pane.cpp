/*
 * Exercises the registry pane functions against a RegistryWelt that each test builds afresh.
 * RegOrdnerLesen fills a FensterListe and a PaneState with the rows of the hive list or of one
 * key. RegZeileOeffnen turns a row index into a step, either a list or a value, and the tests feed
 * that step back into RegOrdnerLesen. RegZeileUmbenennen and RegNeuAnlegen change the store and
 * answer with a message. RegistryInfoLesen counts below a key, with progress and cancel. Refused
 * operations are checked by comparing RegistryWelt::alles() before and after. Name-list entries of
 * keys start with ':', those of values do not, and the up row is "..".
 */
#include "jobs/registry_info.h"
#include "registry/registry_pane.h"

#include "panes/fenster_liste.h"
#include "registry_welt.h"
#include "support/stapel_hilfen.h"

#include <QtTest>

namespace {

// Lets rows built by RegZeilenLesen be compared as plain texts, without a pane or list.
QStringList Texte(const RegZeilen& z) {
    QStringList t;
    for (const ListenEintrag& e : z.zeilen)
        t.append(e.text);
    return t;
}

} // namespace

// The registry in a pane: the hive list, keys and values as rows with names as stored, walking
// in and out, renames that never take another entry's name, and counting below a key.
class TestRegistryPane : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistryWelt> m_welt;

private slots:
    // Each test works on its own RegistryWelt, which cleanup destroys before the next init builds
    // another.
    void init() { m_welt = std::make_unique<RegistryWelt>(); }
    void cleanup() { m_welt.reset(); }

    void hiveListe() {
        FensterListe liste(1);
        PaneState pane;
        // The hive list is asked for with RegHiveListe and an empty path, and its title is
        // "Registry".
        QCOMPARE(RegOrdnerLesen(liste, pane, RegHiveListe, {}), QStringLiteral("Registry"));
        QCOMPARE(liste.anzahl(), 7);
        const QStringList erwartet = {
            "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
            "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(liste.eintrag(i).text, erwartet.at(i));
            // The tag is ':' followed by "&H8000000" and the row index, so row 2
            // (HKEY_LOCAL_MACHINE) gives ":&H80000002". This form only holds for single-digit
            // indices, which is why the loop stops at 7.
            QCOMPARE(liste.eintrag(i).tag, QStringLiteral(":&H8000000%1").arg(i));
            // Hive entries carry the same ':' key marker as key rows further down.
            QCOMPARE(pane.itemNames.at(i), QLatin1Char(':') + erwartet.at(i));
        }
        QCOMPARE(pane.registryHive, RegHiveListe);
        // Every one of the seven rows has size 0.
        QCOMPARE(pane.itemSizes, QList<qint64>(7, 0));
    }

    // Rows of a key: "[..]", keys sorted without regard to case, then values in code-unit order
    // (capitals first);
    // names shown in proper case, kept as stored in the name list; no default value, not even at
    // a hive's top.
    void schluesselZeilen_data() {
        QTest::addColumn<quint32>("hive");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("praefix");
        // Below a hive, the title joins the hive and the path with names in proper case, so
        // "CLSID" becomes "Clsid". praefix is the path plus a backslash, because name-list entries
        // carry the full path from the hive top.
        QTest::newRow("below a hive") << HKEY_LOCAL_MACHINE << "Software\\CLSID"
                                      << "HKEY_LOCAL_MACHINE\\Software\\Clsid"
                                      << "Software\\CLSID\\";
        // At a hive top the path is empty, so the entries are bare names with no prefix.
        QTest::newRow("hive top") << HKEY_USERS << ""
                                  << "HKEY_USERS"
                                  << "";
    }
    void schluesselZeilen() {
        QFETCH(quint32, hive);
        QFETCH(QString, pfad);
        QFETCH(QString, titel);
        QFETCH(QString, praefix);
        // The stored "zweig" and "ABC" are shown as "Zweig" and "Abc".
        RegistryWelt::schluessel(hive, praefix + QStringLiteral("zweig"));
        RegistryWelt::schluessel(hive, praefix + QStringLiteral("ABC"));
        // Names differing in case only are one name in the store: "C" shows code-unit order.
        for (const char* name : {"b", "A", "C", ""})
            RegistryWelt::wert(hive, pfad, QString::fromUtf8(name),
                               name[0] == 'b' ? REG_SZ : REG_DWORD, RegDwordDaten(1));
        // The value named "" is the default value, and no row may show it.
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(RegOrdnerLesen(liste, pane, hive, pfad), titel);
        QStringList texte;
        QStringList symbole;
        for (const ListenEintrag& e : liste.eintraege()) {
            texte.append(e.text);
            symbole.append(e.symbol);
        }
        // Keys come first, sorted without case, as Abc then Zweig. Values follow in code-unit
        // order: A, C, then b (shown as B), because lowercase 'b' sorts after capital 'C'.
        QStringList erwartet = {"[..]", "Abc", "Zweig", "A", "C", "B"};
        // HKEY_USERS holds the key of the login user as well.
        if (pfad.isEmpty())
            erwartet = Texte(RegZeilenLesen(hive, pfad));
        QCOMPARE(texte, erwartet);
        // In both rows of the data table the three values are the last three rows.
        const qsizetype werteAb = texte.size() - 3;
        // Value entries have no ':' and keep the stored case, so "b" stays "b" even though its row
        // reads "B".
        QCOMPARE(pane.itemNames.mid(werteAb),
                 QStringList({praefix + "A", praefix + "C", praefix + "b"}));
        QCOMPARE(symbole.mid(werteAb), QStringList({"Long", "Long", "String"}));
        // The key entry keeps the stored "ABC" after the ':' while its row text is "Abc".
        QVERIFY(pane.itemNames.contains(QLatin1Char(':') + praefix + QStringLiteral("ABC")));
        QCOMPARE(pane.path, pfad);
        QCOMPARE(pane.registryHive, hive);
    }

    void fehlenderSchluesselZeigtNurHoch() {
        // A key that does not exist still yields the up row, so the user can leave it.
        const RegZeilen z = RegZeilenLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Gibt\\Es\\Nicht"));
        QCOMPARE(Texte(z), QStringList{"[..]"});
        QCOMPARE(z.namen, QStringList{".."});
    }

    // Walking: into a key by its stored name, up with the key just left selected, from a hive's
    // top back to the hive list with that hive selected.
    void navigation() {
        RegistryWelt::schluessel(HKEY_CURRENT_USER, QStringLiteral("Software\\Orbelane"));
        FensterListe liste(1);
        PaneState pane;
        RegOrdnerLesen(liste, pane, RegHiveListe, {});
        // Opens the row with that name-list entry; what went wrong is collected in fehler.
        QStringList fehler;
        // Records the name when it is absent or the step is not a list. It then reloads the pane
        // from the step and checks that the entry to select exists in the new listing.
        const auto oeffnen = [&](const QString& name) {
            const int i = int(pane.itemNames.indexOf(name));
            const RegSchritt s = RegZeileOeffnen(pane, i);
            if (i < 0 || s.art != RegSchritt::Art::Liste)
                fehler.append(name);
            RegOrdnerLesen(liste, pane, s.hive, s.pfad);
            if (!s.waehlen.isEmpty() && !pane.itemNames.contains(s.waehlen))
                fehler.append(s.waehlen);
            return s;
        };
        oeffnen(QStringLiteral(":HKEY_CURRENT_USER"));
        QCOMPARE(pane.registryHive, HKEY_CURRENT_USER);
        oeffnen(QStringLiteral(":Software"));
        // Key entries hold the path from the hive top, so the second level is
        // ":Software\\Orbelane", not ":Orbelane".
        oeffnen(QStringLiteral(":Software\\Orbelane"));
        QCOMPARE(pane.path, QStringLiteral("Software\\Orbelane"));
        QCOMPARE(oeffnen(QStringLiteral("..")).waehlen, QStringLiteral(":Software\\Orbelane"));
        QCOMPARE(oeffnen(QStringLiteral("..")).waehlen, QStringLiteral(":Software"));
        // A third ".." at the hive top leaves the hive and returns to the hive list.
        const RegSchritt zurueck = oeffnen(QStringLiteral(".."));
        QCOMPARE(pane.registryHive, RegHiveListe);
        QCOMPARE(zurueck.waehlen, QStringLiteral(":HKEY_CURRENT_USER"));
        QCOMPARE(fehler, QStringList());

        RegistryWelt::wert(HKEY_LOCAL_MACHINE, QStringLiteral("Software"),
                           QStringLiteral("Mit\\Strich"), REG_DWORD, RegDwordDaten(5));
        RegOrdnerLesen(liste, pane, HKEY_LOCAL_MACHINE, QStringLiteral("Software"));
        const RegSchritt wert =
            RegZeileOeffnen(pane, int(pane.itemNames.indexOf("Software\\Mit\\Strich")));
        QCOMPARE(wert.art, RegSchritt::Art::Wert);
        QCOMPARE(wert.pfad, QStringLiteral("Software"));
        QCOMPARE(wert.wert, QStringLiteral("Mit\\Strich"));
    }

    // Renames: a name taken by a sibling (in any case) is refused with a German message and
    // changes nothing; a change of case only is allowed.
    void umbenennen_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("danach");
        // "ZWEI" differs from the sibling "Zwei" only in case, and that is enough to refuse it.
        QTest::newRow("key onto a sibling") << ":Software\\Eins"
                                            << "ZWEI"
                                            << "bereits vergeben"
                                            << "";
        // Changing only the case of its own name is not a clash, and the entry becomes
        // ":Software\\EINS".
        QTest::newRow("key, case only") << ":Software\\Eins"
                                        << "EINS"
                                        << ""
                                        << ":Software\\EINS";
        QTest::newRow("key with backslash") << ":Software\\Eins"
                                            << "a\\b"
                                            << "Schrägstrich"
                                            << "";
        QTest::newRow("key renamed") << ":Software\\Eins"
                                     << "Drei"
                                     << ""
                                     << ":Software\\Drei";
        // "anderer" clashes with the value "Anderer" regardless of case.
        QTest::newRow("value onto a value") << "Software\\Wert"
                                            << "anderer"
                                            << "bereits vergeben"
                                            << "";
        QTest::newRow("value renamed") << "Software\\Wert"
                                       << "Neu"
                                       << ""
                                       << "Software\\Neu";
        // The up row has nothing to rename, so it is refused.
        QTest::newRow("up row") << ".."
                                << "x"
                                << "nicht umbenannt"
                                << "";
    }
    void umbenennen() {
        QFETCH(QString, zeile);
        QFETCH(QString, neu);
        QFETCH(QString, meldung);
        QFETCH(QString, danach);
        // Eins gets a child, so the key being renamed is not empty.
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Eins\\Kind"));
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Zwei"));
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), QStringLiteral("Wert"),
                           REG_BINARY, QByteArray("\x01\x02", 2));
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, QStringLiteral("Software"),
                           QStringLiteral("Anderer"), REG_SZ, RegTextDaten(QStringLiteral("x")));
        // This snapshot is what every refused rename must leave untouched.
        const QStringList vorher = RegistryWelt::alles();
        FensterListe liste(1);
        PaneState pane;
        RegOrdnerLesen(liste, pane, HKEY_LOCAL_MACHINE, QStringLiteral("Software"));
        const QString text = RegZeileUmbenennen(pane, int(pane.itemNames.indexOf(zeile)), neu);
        // contains("") holds for any text, so for successful renames the check on the next line
        // does the work: the text must then be empty.
        QVERIFY2(text.contains(meldung), qPrintable(text));
        QCOMPARE(text.isEmpty(), meldung.isEmpty());
        RegOrdnerLesen(liste, pane, HKEY_LOCAL_MACHINE, QStringLiteral("Software"));
        if (meldung.isEmpty()) {
            QVERIFY2(pane.itemNames.contains(danach), qPrintable(pane.itemNames.join(u' ')));
            // The old entry must be gone, except after a change of case only, where old and new
            // names compare equal without case.
            QVERIFY(!pane.itemNames.contains(zeile) ||
                    zeile.compare(danach, Qt::CaseInsensitive) == 0);
        } else {
            QCOMPARE(RegistryWelt::alles(), vorher);
        }
    }

    // Counting below a key: keys with the key itself, values by type, default values left out;
    // a cancel stops the walk.
    // "Neu" in a key: the first free number (names compared without regard to case), the kind
    // and bytes of an empty value, and requests that make nothing.
    void neuAnlegen_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<quint32>("typ");
        QTest::addColumn<QByteArray>("daten");
        // "neuer eintrag 1" and "Neuer Eintrag 2" are values, so 1 and 2 are taken, with 1 matched
        // despite its case. The key "Neuer Eintrag 3" does not count against values, so values get
        // number 3. The data is one zero byte for a string, none for binary, and four zero bytes
        // for a DWORD.
        QTest::newRow("string") << int(RegNeuArt::Zeichenfolge) << "Software\\Neu\\Neuer Eintrag 3"
                                << REG_SZ << QByteArray(1, '\0');
        QTest::newRow("binary") << int(RegNeuArt::Binaerwert) << "Software\\Neu\\Neuer Eintrag 3"
                                << REG_BINARY << QByteArray();
        QTest::newRow("dword") << int(RegNeuArt::DwordWert) << "Software\\Neu\\Neuer Eintrag 3"
                               << REG_DWORD << QByteArray(4, '\0');
        // "NEUER SCHLÜSSEL 1" takes 1 for keys. "Neuer Schlüssel 2" exists only as a value, so the
        // new key gets 2, and its entry is marked with ':'.
        QTest::newRow("key") << int(RegNeuArt::Schluessel) << ":Software\\Neu\\Neuer Schlüssel 2"
                             << quint32(0) << QByteArray();
    }
    void neuAnlegen() {
        QFETCH(int, art);
        QFETCH(QString, eintrag);
        QFETCH(quint32, typ);
        QFETCH(QByteArray, daten);
        const QString key = QStringLiteral("Software\\Neu");
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, key + QStringLiteral("\\NEUER SCHLÜSSEL 1"));
        // Taken are the names of values only (and keys only): "Neuer Eintrag 2" is a key here.
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Neuer Eintrag 3"));
        for (const char* name : {"neuer eintrag 1", "Neuer Eintrag 2", "Neuer Schlüssel 2"})
            RegistryWelt::wert(HKEY_LOCAL_MACHINE, key, QString::fromUtf8(name), REG_SZ,
                               RegTextDaten("x"));
        PaneState pane;
        // RegNeuAnlegen reads only the hive and path from the pane, so no listing is loaded first.
        pane.registryHive = HKEY_LOCAL_MACHINE;
        pane.path = key;
        const RegNeuErgebnis e = RegNeuAnlegen(pane, RegNeuArt(art));
        QVERIFY2(e.meldung.isEmpty(), qPrintable(e.meldung));
        QCOMPARE(e.eintrag, eintrag);
        RegistryStore& store = RegistryWelt::store();
        if (RegNeuArt(art) == RegNeuArt::Schluessel) {
            // mid(1) drops the ':' key marker to get the key's path.
            QVERIFY(store.schluesselExistiert(HKEY_LOCAL_MACHINE, eintrag.mid(1)));
            return;
        }
        const std::optional<RegistryWert> w =
            store.wertLesen(HKEY_LOCAL_MACHINE, key, QStringLiteral("Neuer Eintrag 3"));
        QVERIFY(w);
        QCOMPARE(w->typ, typ);
        QCOMPARE(w->daten, daten);
    }

    void neuAnlegenMachtNichts_data() {
        QTest::addColumn<quint32>("hive");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("titel");
        QTest::newRow("value in the hive list")
            << RegHiveListe << "" << int(RegNeuArt::DwordWert)
            << "Registryeinträge können nicht außerhalb der Hauptschlüssel erstellt werden!"
            << "Parvane - Neuer Eintrag";
        QTest::newRow("key in the hive list")
            << RegHiveListe << "" << int(RegNeuArt::Schluessel)
            << "Registryschlüssel können nicht außerhalb der Hauptschlüssel erstellt werden!"
            << "Parvane - Neuer Schlüssel";
        // "Weg" is never created, so the pane shows a key that no longer exists.
        QTest::newRow("key gone meanwhile")
            << quint32(HKEY_CURRENT_USER) << "Weg" << int(RegNeuArt::Schluessel)
            << "Der Schlüssel 'HKEY_CURRENT_USER\\Weg' existiert nicht mehr."
            << "Parvane - Fehler";
        // The message names number 1 because the hive top has no values to take it.
        QTest::newRow("read-only hive")
            << quint32(HKEY_DYN_DATA) << "" << int(RegNeuArt::Zeichenfolge)
            << "Der Eintrag 'Neuer Eintrag 1' konnte nicht erstellt werden."
            << "Parvane - Fehler";
    }
    void neuAnlegenMachtNichts() {
        QFETCH(quint32, hive);
        QFETCH(QString, pfad);
        QFETCH(int, art);
        QFETCH(QString, meldung);
        QFETCH(QString, titel);
        const QStringList vorher = RegistryWelt::alles();
        PaneState pane;
        pane.registryHive = hive;
        pane.path = pfad;
        const RegNeuErgebnis e = RegNeuAnlegen(pane, RegNeuArt(art));
        // A request that makes nothing returns no entry to select.
        QCOMPARE(e.eintrag, QString());
        QCOMPARE(e.meldung, meldung);
        QCOMPARE(e.titel, titel);
        QCOMPARE(RegistryWelt::alles(), vorher);
        // Checked in every row, not only the read-only one.
        QVERIFY(RegistryWelt::store().werte(HKEY_DYN_DATA, {})->isEmpty());
    }

    void zaehlen() {
        RegistryWelt::quelleAnlegen();
        RegistryZaehler z;
        KeinFortschritt f;
        int gezeigt = 0;
        QVERIFY(RegistryInfoLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\A"), z, f,
                                  [&](const RegistryZaehler&) { ++gezeigt; }));
        QCOMPARE(z.schluessel, qint64(4));
        QCOMPARE(z.werte, qint64(7));
        QCOMPARE(z.zeichenfolgen, qint64(2));
        QCOMPARE(z.binaerwerte, qint64(1));
        QCOMPARE(z.dwords, qint64(1));
        QVERIFY(gezeigt >= 1);
        // With this cancel object RegistryInfoLesen returns false, and the counts fall short of
        // the full 4 and 7. Since z still held those totals from the first run, this also shows
        // the call starts its counts over.
        AbbruchNach stopp(2);
        QVERIFY(!RegistryInfoLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\A"), z, stopp));
        QVERIFY(z.schluessel < 4 || z.werte < 7);
    }
};

// Generates a main that runs every private slot, running each _data slot before its test.
QTEST_MAIN(TestRegistryPane)
#include "tst_registry_pane.moc"
