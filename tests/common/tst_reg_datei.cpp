/*
 * Feeds registry export text to RegDateiKnoten and compares the returned nodes, flattened by Bild
 * into one "letter key < parent" string each, with the expected rows. Utf16 builds the version 5
 * input. dateiVonDisk goes through RegDateiLesen on a file that TestUmgebung creates.
 */
#include "common/reg_datei.h"

#include "support/testumgebung.h"

#include <QtTest>

namespace {

// One line per node: the kind's letter, the node key, its parent.
QStringList Bild(const QList<RegKnoten>& knoten) {
    QStringList zeilen;
    for (const RegKnoten& k : knoten) {
        // Any kind other than hive, key or number falls to S, the letter the rows expect for
        // string values.
        const char* art = k.art == RegKnotenArt::Hive         ? "H"
                          : k.art == RegKnotenArt::Schluessel ? "K"
                          : k.art == RegKnotenArt::Zahl       ? "Z"
                                                              : "S";
        zeilen.append(QString::fromLatin1(art) + u' ' + k.schluessel + QStringLiteral(" < ") +
                      k.eltern);
    }
    return zeilen;
}

QByteArray Utf16(const QString& text) {
    // Puts the FF FE byte order mark first, then the QString's UTF-16 code units as they lie in
    // memory, two bytes per unit.
    QByteArray bytes("\xff\xfe", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

} // namespace

// Registry export files shown as trees: both versions' encodings, values spread over several
// lines, lines that give no node, and keys whose parents have no section of their own.
class TestRegDatei : public QObject {
    Q_OBJECT

private slots:
    void knoten_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QStringList>("bild");
        // The trailing backslash continues the hex line, so the quoted Falsch line and 03 belong
        // to Lang and give no node. Danach is expected before Lang, so the nodes are sorted by key
        // rather than kept in file order.
        QTest::newRow("continued value")
            << QByteArray("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"
                          "\"Lang\"=hex:01,02,\\\r\n  \"Falsch\"=\"x\",\\\r\n  03\r\n"
                          "\"Danach\"=\"y\"\r\n")
            << QStringList{"H HKEY_LOCAL_MACHINE < ",
                           "K HKEY_LOCAL_MACHINE\\Software < HKEY_LOCAL_MACHINE",
                           "S HKEY_LOCAL_MACHINE\\Software\\Danach < HKEY_LOCAL_MACHINE\\Software",
                           "Z HKEY_LOCAL_MACHINE\\Software\\Lang < HKEY_LOCAL_MACHINE\\Software"};
        QTest::newRow("version 5 in UTF-16")
            << Utf16(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                    "[HKEY_CURRENT_USER\\Grüße]\r\n\"Zähler\"=dword:00000002\r\n"
                                    "\"Mit \\\"Zitat\\\"\"=\"ö\"\r\n"))
            << QStringList{"H HKEY_CURRENT_USER < ",
                           "K HKEY_CURRENT_USER\\Grüße < HKEY_CURRENT_USER",
                           "S HKEY_CURRENT_USER\\Grüße\\Mit \"Zitat\" < HKEY_CURRENT_USER\\Grüße",
                           "Z HKEY_CURRENT_USER\\Grüße\\Zähler < HKEY_CURRENT_USER\\Grüße"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("header only") << QByteArray("REGEDIT4\r\n\r\n") << QStringList{};
        // The b\c section makes b a parent node. A is listed twice but yields one node. The
        // default value @, the comment and the unterminated quote line add nothing.
        QTest::newRow("keys without own parent sections, sorted, once each")
            << QByteArray("[HKEY_USERS\\b\\c]\n[HKEY_USERS\\A]\n@=\"standard\"\n; Kommentar\n"
                          "[HKEY_USERS\\A]\n\"kaputt\n")
            << QStringList{"H HKEY_USERS < ", "K HKEY_USERS\\A < HKEY_USERS",
                           "K HKEY_USERS\\b < HKEY_USERS", "K HKEY_USERS\\b\\c < HKEY_USERS\\b"};
        // A value line with no section before it has no key and gives no node.
        QTest::newRow("value before any key")
            << QByteArray("\"x\"=\"y\"\n[HKEY_USERS]\n") << QStringList{"H HKEY_USERS < "};
    }
    void knoten() {
        QFETCH(QByteArray, datei);
        QFETCH(QStringList, bild);
        QCOMPARE(Bild(RegDateiKnoten(datei)), bild);
    }

    void dateiVonDisk() {
        TestUmgebung umgebung;
        const QString pfad =
            umgebung.dateiAnlegen(QStringLiteral("a.reg"), "REGEDIT4\n[HKEY_USERS\\X]\n");
        // The file holds the hive and X, so two nodes. A missing file reads as an empty list.
        QCOMPARE(RegDateiLesen(pfad).size(), 2);
        QCOMPARE(RegDateiLesen(pfad + QStringLiteral(".fehlt")).size(), 0);
    }
};

QTEST_MAIN(TestRegDatei)
#include "tst_reg_datei.moc"
