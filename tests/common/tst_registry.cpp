/*
 * Checks the Reg* wrappers against the RegistryStore singleton. init closes the store before
 * making a fresh TestUmgebung, so the next access opens the store in the new environment, and then
 * creates Software\Test under HKEY_LOCAL_MACHINE. cleanup closes the store before dropping that
 * environment. Reader tests use roh to store exact types and bytes through the store directly.
 * Each reader's expected decoding is then compared with what it returns.
 */
#include "common/registry.h"
#include "common/registry_store.h"
#include "support/testumgebung.h"

#include <QtTest>

#include <memory>

// The settings wrappers: what missing keys and values read as, what each reader makes of the
// stored bytes, and that writers never create keys.
class TestRegistry : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;
    RegistryStore& store() { return RegistryStore::instance(); }
    const QString m_key = QStringLiteral("Software\\Test");

    // Stores raw bytes under Software\Test\<name>.
    void roh(const QString& name, quint32 typ, const QByteArray& daten) {
        // Goes through the store instead of a wrapper, so a reader can be given any type and any
        // bytes, even ones no wrapper writes. The key was made by init.
        QVERIFY(store().wertSchreiben(HKEY_LOCAL_MACHINE, m_key, name, typ, daten));
    }

private slots:
    void init() {
        // Without this the open connection would still point at the previous test's file.
        store().schliessen();
        m_umgebung = std::make_unique<TestUmgebung>();
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, m_key));
    }
    void cleanup() {
        store().schliessen();
        m_umgebung.reset();
    }

    void settingsRoot() { QCOMPARE(SettingsRoot, QStringLiteral("Software\\Orbelane\\Parvane")); }

    void fehlendesLiestLeer_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing key") << "Software\\Fehlt"
                                     << "Wert";
        QTest::newRow("missing value") << m_key << "Fehlt";
        QTest::newRow("missing default value") << m_key << "";
        QTest::newRow("below a missing key") << "Software\\Fehlt\\Tiefer"
                                             << "Wert";
    }
    // A missing key or value is not an error to any reader: they give 0 or a null QString.
    // RegWertTypLesen returns false and leaves typ at the sentinel 99.
    void fehlendesLiestLeer() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, key, name), 0);
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, key, name), QString());
        QCOMPARE(RegBinaerLesen(HKEY_LOCAL_MACHINE, key, name), QString());
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, key, name));
        quint32 typ = 99;
        QVERIFY(!RegWertTypLesen(HKEY_LOCAL_MACHINE, key, name, typ));
        QCOMPARE(typ, 99u);
    }

    void schreibenInFehlendenSchluessel_data() {
        QTest::addColumn<int>("art");
        QTest::newRow("RegLongSchreiben") << 0;
        QTest::newRow("RegStringSchreiben") << 1;
        QTest::newRow("RegBinaerSchreiben") << 2;
    }
    // Each row runs one writer against a key two levels deep that does not exist. After the
    // refused write, neither that key nor its missing parent Software\Neu may have been made.
    void schreibenInFehlendenSchluessel() {
        QFETCH(int, art);
        const QString key = QStringLiteral("Software\\Neu\\Tiefer");
        const QString name = QStringLiteral("Wert");
        bool geschrieben = true;
        switch (art) {
        case 0:
            geschrieben = RegLongSchreiben(HKEY_LOCAL_MACHINE, key, name, 7);
            break;
        case 1:
            geschrieben = RegStringSchreiben(HKEY_LOCAL_MACHINE, key, name, QStringLiteral("x"));
            break;
        default:
            geschrieben = RegBinaerSchreiben(HKEY_LOCAL_MACHINE, key, name, QStringLiteral("x"));
        }
        QVERIFY(!geschrieben);
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, key));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Neu")));
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, key, name));
    }

    void anlegenNurWennNeu() {
        const QString key = QStringLiteral("Software\\Orbelane\\Parvane\\Einstellungen");
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key, QStringLiteral("Klasse")));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Orbelane")));
        // The first call created three missing levels. A repeat of the same path, even in upper
        // case, returns false because the key exists.
        QVERIFY(!RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key));
        QVERIFY(!RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key.toUpper()));
        // Intermediate keys existed already: only the last one is new.
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Fenster")));
        // The class sits only on the key it was passed with. An intermediate key made along the
        // way has an empty one.
        QCOMPARE(store().schluesselKlasse(HKEY_LOCAL_MACHINE, key), QString("Klasse"));
        QCOMPARE(store().schluesselKlasse(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Orbelane")),
                 QString());
    }

    // RegStringLesen cuts at the first NUL and strips spaces at both ends. Text types are decoded
    // as UTF-8, while DWORD and binary bytes become one character each.
    void stringLesen_data() {
        QTest::addColumn<uint>("typ");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("blanks stripped")
            << uint(REG_SZ) << QByteArray("  Hallo Welt  \0", 15) << "Hallo Welt";
        QTest::newRow("cut at first NUL") << uint(REG_SZ) << QByteArray("ab\0cd\0", 6) << "ab";
        QTest::newRow("blank before NUL") << uint(REG_SZ) << QByteArray("ab \0 cd\0", 8) << "ab";
        // Only the space at the end goes; the tab before x stays.
        QTest::newRow("tab is not a blank") << uint(REG_SZ) << QByteArray("\tx \0", 4) << "\tx";
        // G, r, e, the blank and the NUL take one byte each, ü and ß two each, € three: 12 bytes
        // in all.
        QTest::newRow("full Unicode text")
            << uint(REG_SZ) << QByteArray("Grüße €\0", 12) << QStringLiteral("Grüße €");
        QTest::newRow("no terminating NUL") << uint(REG_SZ) << QByteArray("ohne") << "ohne";
        QTest::newRow("empty data") << uint(REG_SZ) << QByteArray() << "";
        QTest::newRow("expand string unexpanded")
            << uint(REG_EXPAND_SZ) << QByteArray("%HOME%\\x\0", 9) << "%HOME%\\x";
        // The NUL after eins ends the text, so later strings of the multi string never show.
        QTest::newRow("multi string gives the first")
            << uint(REG_MULTI_SZ) << QByteArray("eins\0zwei\0\0", 11) << "eins";
        // 41 42 00 00 reads as A, B and then the first NUL, which ends the text.
        QTest::newRow("DWORD bytes as characters")
            << uint(REG_DWORD) << QByteArray("\x41\x42\0\0", 4) << "AB";
        QTest::newRow("DWORD 0 is empty") << uint(REG_DWORD) << QByteArray(4, '\0') << "";
        // E4 becomes ä, the NUL drops y, and the leading blank is stripped.
        QTest::newRow("binary one byte per character")
            << uint(REG_BINARY) << QByteArray(" \xe4x\0y", 5) << QStringLiteral("äx");
    }
    void stringLesen() {
        QFETCH(uint, typ);
        QFETCH(QByteArray, daten);
        QFETCH(QString, erwartet);
        roh(QStringLiteral("W"), typ, daten);
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("W")), erwartet);
    }

    // RegBinaerLesen keeps NULs and maps each byte to the Latin-1 character of the same code,
    // whatever the stored type. It still strips spaces at both ends.
    void binaerLesen_data() {
        QTest::addColumn<uint>("typ");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("not cut at NUL")
            << uint(REG_BINARY) << QByteArray("a\0b\0", 4) << QString::fromLatin1("a\0b\0", 4);
        QTest::newRow("blanks stripped, NUL kept")
            << uint(REG_BINARY) << QByteArray("  \0x  ", 6) << QString::fromLatin1("\0x", 2);
        QTest::newRow("bytes above 127 as Latin-1")
            << uint(REG_BINARY) << QByteArray("\xff\x80\xe4", 3) << QStringLiteral("ÿ\u0080ä");
        // C3 A4 is ä in UTF-8, but it reads back as two characters plus the NUL because no
        // decoding happens.
        QTest::newRow("string value as its UTF-8 bytes")
            << uint(REG_SZ) << QByteArray("\xc3\xa4\0", 3) << QString::fromLatin1("\xc3\xa4\0", 3);
        QTest::newRow("empty") << uint(REG_BINARY) << QByteArray() << "";
    }
    void binaerLesen() {
        QFETCH(uint, typ);
        QFETCH(QByteArray, daten);
        QFETCH(QString, erwartet);
        roh(QStringLiteral("B"), typ, daten);
        QCOMPARE(RegBinaerLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("B")), erwartet);
    }

    // RegLongLesen reads up to the first four bytes as little-endian, whatever the type. Shorter
    // data is zero-extended and empty data gives 0.
    void longLesen_data() {
        QTest::addColumn<uint>("typ");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<int>("erwartet");
        // 78 56 34 12 gives 0x12345678. Four FF bytes are 0xFFFFFFFF, which is -1 as a signed
        // 32-bit int.
        QTest::newRow("DWORD little-endian")
            << uint(REG_DWORD) << QByteArray("\x78\x56\x34\x12", 4) << 0x12345678;
        QTest::newRow("all bits set is -1") << uint(REG_DWORD) << QByteArray(4, '\xff') << -1;
        QTest::newRow("two bytes zero-extended")
            << uint(REG_BINARY) << QByteArray("\x01\x02", 2) << 0x0201;
        // Only 01 00 00 00 counts, giving 1; the 05 06 after it are ignored.
        QTest::newRow("longer value: first four bytes")
            << uint(REG_BINARY) << QByteArray("\x01\0\0\0\x05\x06", 6) << 1;
        // The character 7 is byte 0x37, and the NUL puts zero in the second byte.
        QTest::newRow("string bytes") << uint(REG_SZ) << QByteArray("7\0", 2) << 0x37;
        QTest::newRow("empty") << uint(REG_DWORD) << QByteArray() << 0;
    }
    void longLesen() {
        QFETCH(uint, typ);
        QFETCH(QByteArray, daten);
        QFETCH(int, erwartet);
        roh(QStringLiteral("L"), typ, daten);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("L")), erwartet);
    }

    // RegLongSchreiben stores REG_DWORD as four little-endian two's-complement bytes, e.g. -2 is
    // FE FF FF FF.
    void longSchreiben_data() {
        QTest::addColumn<int>("wert");
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("1") << 1 << QByteArray("\x01\0\0\0", 4);
        QTest::newRow("-2") << -2 << QByteArray("\xfe\xff\xff\xff", 4);
        QTest::newRow("max") << 2147483647 << QByteArray("\xff\xff\xff\x7f", 4);
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
        QTest::newRow("min") << int(-2147483647 - 1) << QByteArray("\0\0\0\x80", 4);
    }
    void longSchreiben() {
        QFETCH(int, wert);
        QFETCH(QByteArray, daten);
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Zahl"), wert));
        const auto gespeichert =
            store().wertLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Zahl"));
        QVERIFY(gespeichert);
        QCOMPARE(gespeichert->typ, REG_DWORD);
        QCOMPARE(gespeichert->daten, daten);
        // Value names match without regard to case: Zahl, zahl and ZAHL reach one value.
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("zahl")), wert);
        quint32 typ = 0;
        QVERIFY(RegWertTypLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("ZAHL"), typ));
        QCOMPARE(typ, REG_DWORD);
    }

    void stringSchreiben() {
        const QString text = QStringLiteral("c:\\Grüße\\ ");
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Pfad"), text));
        const auto gespeichert =
            store().wertLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Pfad"));
        QVERIFY(gespeichert);
        QCOMPARE(gespeichert->typ, REG_SZ);
        // Stored as UTF-8 plus one terminating NUL; the trailing blank is kept when written.
        QCOMPARE(gespeichert->daten, text.toUtf8() + QByteArray(1, '\0'));
        // Reading strips the trailing blank the text was written with.
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Pfad")),
                 QStringLiteral("c:\\Grüße\\"));
        // An empty text still stores the single NUL.
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Leer"), {}));
        QCOMPARE(store().wertLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Leer"))->daten,
                 QByteArray(1, '\0'));
    }

    void binaerSchreibenAlleBytes() {
        QString text;
        for (int i = 1; i < 256; ++i) // not starting or ending in a blank
            text.append(QChar(i));
        // Prepending NUL after the loop puts character i at index i, which the check at offset
        // 0xE4 relies on.
        text.prepend(QChar(0));
        QVERIFY(RegBinaerSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Bytes"), text));
        const auto gespeichert =
            store().wertLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Bytes"));
        QCOMPARE(gespeichert->typ, REG_BINARY);
        // One byte per character: 256 characters give 256 bytes.
        QCOMPARE(gespeichert->daten.size(), 256);
        QCOMPARE(quint8(gespeichert->daten[0xe4]), quint8(0xe4));
        QCOMPARE(RegBinaerLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Bytes")), text);
    }

    void binaerSchreibenOhneByteWirdAbgelehnt() {
        const QString name = QStringLiteral("Bytes");
        QVERIFY(RegBinaerSchreiben(HKEY_LOCAL_MACHINE, m_key, name, QStringLiteral("alt")));
        // € has no single-byte form, so the whole write is refused and the old value alt stays. A
        // new name with U+0100 is not created either.
        QVERIFY(!RegBinaerSchreiben(HKEY_LOCAL_MACHINE, m_key, name, QStringLiteral("neu €")));
        QCOMPARE(RegBinaerLesen(HKEY_LOCAL_MACHINE, m_key, name), QStringLiteral("alt"));
        QVERIFY(!RegBinaerSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Neu"),
                                    QStringLiteral("\u0100")));
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Neu")));
    }

    // The second write, with the name in other letters, overwrites the first. One value remains,
    // keeping the spelling it was first written with.
    void wertNamenOhneGrossKlein() {
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("SymbolLeiste"), 1));
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("Symbolleiste"), 0));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("SYMBOLLEISTE")), 0);
        const auto werte = store().werte(HKEY_LOCAL_MACHINE, m_key);
        QCOMPARE(werte->size(), 1);
        QCOMPARE(werte->first().name, QStringLiteral("SymbolLeiste")); // as first written
    }

    void schluesselNamenOhneGrossKlein() {
        const QString basis = SettingsRoot + QStringLiteral("\\Einstellungen");
        // Case folding of key names covers non-ASCII letters too: Ä matches ä. The child list
        // keeps the first spelling.
        QVERIFY(
            RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, basis + QStringLiteral("\\Bestätigungen")));
        QVERIFY(!RegSchluesselAnlegen(HKEY_LOCAL_MACHINE,
                                      basis.toLower() + QStringLiteral("\\BESTÄTIGUNGEN")));
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, basis + QStringLiteral("\\BESTÄTIGUNGEN"),
                                 QStringLiteral("Löschen"), 1));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, basis + QStringLiteral("\\bestätigungen"),
                              QStringLiteral("LÖSCHEN")),
                 1);
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, basis),
                 QStringList{QStringLiteral("Bestätigungen")});
    }

    void loeschen() {
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("W"), "x"));
        // Deletes return true only when something was removed, so the second delete of W fails.
        QVERIFY(RegWertLoeschen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("w")));
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("W")));
        QVERIFY(!RegWertLoeschen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("W")));

        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\A\\B")));
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\A\\B"), "x", 5));
        // A key delete in other letters takes the whole subtree with its values and leaves the
        // parent.
        QVERIFY(RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\a")));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\A")));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\A\\B")));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, m_key));
        QVERIFY(!RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\A")));
        // A key made again under the old name starts empty.
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\A\\B")));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, m_key + QStringLiteral("\\A\\B"), "x"), 0);
    }

    void benutzerHiveGetrennt() {
        // HKEY_CURRENT_USER lives under HKEY_USERS, apart from HKEY_LOCAL_MACHINE.
        QVERIFY(RegSchluesselAnlegen(HKEY_CURRENT_USER, m_key));
        QVERIFY(RegBinaerSchreiben(HKEY_CURRENT_USER, m_key, QStringLiteral("B"), "benutzer"));
        QVERIFY(RegBinaerSchreiben(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("B"), "maschine"));
        QCOMPARE(RegBinaerLesen(HKEY_CURRENT_USER, m_key, QStringLiteral("B")), "benutzer");
        QCOMPARE(RegBinaerLesen(HKEY_LOCAL_MACHINE, m_key, QStringLiteral("B")), "maschine");
    }

    // A handle that matches no hive: checks and writes fail, and reads give 0.
    void unbekannterHive() {
        const quint32 hive = 0x12345678;
        QVERIFY(!RegSchluesselExistiert(hive, {}));
        QVERIFY(!RegSchluesselAnlegen(hive, QStringLiteral("X")));
        QVERIFY(!RegLongSchreiben(hive, {}, QStringLiteral("X"), 1));
        QCOMPARE(RegLongLesen(hive, {}, QStringLiteral("X")), 0);
    }
};

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
