/*
 * Tests RegistryStore below the wrappers: child and value order, hive aliases and their protected
 * roots, names stored as data, renames, key handles, transactions, and the database file. init and
 * cleanup close the singleton around a fresh TestUmgebung, so every test starts on its own file.
 * Handle methods (griff, griffAnlegen, kindAnlegen, teilbaum, mitWerten) only answer while a
 * Transaction is open. The file tests steer the store's path through environment variables and
 * close the store before changing them.
 */
#include "common/registry.h"
#include "common/registry_daten.h"
#include "common/registry_ort.h"
#include "common/registry_store.h"
#include "support/testumgebung.h"

#include <QtTest>

#include <sys/stat.h>

#include <memory>

namespace {

// Keeps the store's order, so tests compare the exact sequence of names.
QStringList Namen(const QList<RegistryWert>& werte) {
    QStringList namen;
    for (const RegistryWert& wert : werte)
        namen.append(wert.name);
    return namen;
}

// Returns the permission and special bits (mask 07777), or -1 when stat fails, such as for a
// missing file.
int Modus(const QString& pfad) {
    struct stat info {};
    if (::stat(QFile::encodeName(pfad).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

// The store under the wrappers: order, aliases, names as data, renames, transactions, the file.
class TestRegistryStore : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;
    RegistryStore& store() { return RegistryStore::instance(); }

private slots:
    void init() {
        store().schliessen();
        m_umgebung = std::make_unique<TestUmgebung>();
    }
    void cleanup() {
        store().schliessen();
        m_umgebung.reset();
    }

    void unterSchluesselNachGefaltetemNamen() {
        for (const char* name : {"b", "Ä", "C", "a", "Zebra", "ärger", "10", "9"})
            QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE,
                                         QStringLiteral("Liste\\") + QString::fromUtf8(name)));
        // Folded: "10" "9" "a" "b" "c" "zebra" "ä" "ärger" in code order.
        const QStringList erwartet = {"10", "9", "a", "b", "C", "Zebra", "Ä", "ärger"};
        // Each entry keeps the spelling it was created with, even though the order follows the
        // folded name.
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Liste")), erwartet);
        // A key with no children lists empty, while a missing key gives no list at all.
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Liste\\a")),
                 QStringList());
        QVERIFY(!store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Fehlt")));
    }

    void werteInSchreibreihenfolge() {
        const QString key = QStringLiteral("Werte");
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key));
        for (const char* name : {"zeta", "Alpha", "mitte", "", "beta"})
            QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, key, QString::fromUtf8(name), "1"));
        // Rewriting ALPHA changes Alpha's type to DWORD, which the check on index 1 confirms.
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("ALPHA"), 2));
        QVERIFY(RegWertLoeschen(HKEY_LOCAL_MACHINE, key, QStringLiteral("mitte")));
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("Mitte"), "neu"));
        const auto werte = store().werte(HKEY_LOCAL_MACHINE, key);
        // A rewrite keeps its place (and name); a deleted and rewritten value goes to the end.
        QCOMPARE(Namen(*werte), (QStringList{"zeta", "Alpha", "", "beta", "Mitte"}));
        QCOMPARE(werte->at(1).typ, REG_DWORD);
        // A missing key gives no list, unlike an existing key with no values.
        QVERIFY(!store().werte(HKEY_LOCAL_MACHINE, QStringLiteral("Fehlt")));
    }

    void aliase_data() {
        QTest::addColumn<uint>("alias");
        QTest::addColumn<uint>("hive");
        QTest::addColumn<QString>("vorsatz");
        // Each alias maps onto a prefix in a real hive. The current user prefix is the login name
        // from AnmeldeName below HKEY_USERS.
        QTest::newRow("classes root")
            << uint(HKEY_CLASSES_ROOT) << uint(HKEY_LOCAL_MACHINE) << "Software\\Classes\\";
        QTest::newRow("current user")
            << uint(HKEY_CURRENT_USER) << uint(HKEY_USERS) << AnmeldeName() + "\\";
        QTest::newRow("current config")
            << uint(HKEY_CURRENT_CONFIG) << uint(HKEY_LOCAL_MACHINE) << "Config\\0001\\";
    }
    void aliase() {
        QFETCH(uint, alias);
        QFETCH(uint, hive);
        QFETCH(QString, vorsatz);
        // The alias root exists before anything is written below it.
        QVERIFY(RegSchluesselExistiert(alias, {}));
        QVERIFY(RegSchluesselAnlegen(alias, QStringLiteral(".txt\\Shell")));
        // A key made through the alias is found under the hive prefix in other letters, and a
        // second create there reports it as existing.
        QVERIFY(RegSchluesselExistiert(hive, vorsatz + QStringLiteral(".TXT\\shell")));
        QVERIFY(!RegSchluesselAnlegen(hive, vorsatz + QStringLiteral(".txt\\Shell")));
        QVERIFY(RegStringSchreiben(hive, vorsatz + QStringLiteral(".txt"), {}, "txtfile"));
        QCOMPARE(RegStringLesen(alias, QStringLiteral(".txt"), {}), QStringLiteral("txtfile"));
        // GleicherSchluessel treats the alias path and the hive path as one key, despite the
        // leading and trailing backslashes and the different case.
        QVERIFY(GleicherSchluessel(alias, QStringLiteral(".txt"), hive,
                                   QStringLiteral("\\") + vorsatz + QStringLiteral(".Txt\\")));
        QVERIFY(SchluesselInnerhalb(hive, vorsatz, alias, QStringLiteral(".txt\\shell")));
        QVERIFY(store().unterSchluessel(alias, {})->contains(QStringLiteral(".txt")));
        // Deleting through the real hive removes the key from the alias view as well.
        QVERIFY(RegSchluesselLoeschen(hive, vorsatz + QStringLiteral(".txt")));
        QVERIFY(!RegSchluesselExistiert(alias, QStringLiteral(".txt")));
    }

    // Hive and alias roots, and every key on the way to an alias target, must resist delete and
    // rename. All three alias roots must still exist afterwards.
    void aliasWurzelnGeschuetzt_data() {
        QTest::addColumn<uint>("hive");
        QTest::addColumn<QString>("pfad");
        QTest::newRow("hive root") << uint(HKEY_LOCAL_MACHINE) << "";
        QTest::newRow("users root") << uint(HKEY_USERS) << "";
        QTest::newRow("classes root itself") << uint(HKEY_CLASSES_ROOT) << "";
        // Lower case must not slip past the protection.
        QTest::newRow("Software\\Classes") << uint(HKEY_LOCAL_MACHINE) << "software\\classes";
        QTest::newRow("Software above it") << uint(HKEY_LOCAL_MACHINE) << "Software";
        QTest::newRow("Config") << uint(HKEY_LOCAL_MACHINE) << "Config";
        QTest::newRow("current user") << uint(HKEY_USERS) << AnmeldeName();
        QTest::newRow("current user root") << uint(HKEY_CURRENT_USER) << "";
    }
    void aliasWurzelnGeschuetzt() {
        QFETCH(uint, hive);
        QFETCH(QString, pfad);
        QVERIFY(!RegSchluesselLoeschen(hive, pfad));
        // Renaming is tried only below a root.
        if (!pfad.isEmpty())
            QVERIFY(!store().schluesselUmbenennen(hive, pfad, QStringLiteral("Anders")));
        QVERIFY(RegSchluesselExistiert(hive, pfad));
        QVERIFY(RegSchluesselExistiert(HKEY_CLASSES_ROOT, {}));
        QVERIFY(RegSchluesselExistiert(HKEY_CURRENT_USER, {}));
        QVERIFY(RegSchluesselExistiert(HKEY_CURRENT_CONFIG, {}));
    }

    void leereHives_data() {
        QTest::addColumn<uint>("hive");
        QTest::newRow("performance data") << uint(HKEY_PERFORMANCE_DATA);
        QTest::newRow("dyn data") << uint(HKEY_DYN_DATA);
    }
    // These hives exist as empty roots: nothing can be created, written or deleted there. Listing
    // the root gives empty results, and a child gives no value list.
    void leereHives() {
        QFETCH(uint, hive);
        QVERIFY(RegSchluesselExistiert(hive, {}));
        QVERIFY(!RegSchluesselExistiert(hive, QStringLiteral("X")));
        QCOMPARE(store().schluesselAnlegen(hive, QStringLiteral("X")), AnlegeErgebnis::Fehler);
        QVERIFY(!RegLongSchreiben(hive, {}, QStringLiteral("X"), 1));
        QVERIFY(!RegSchluesselLoeschen(hive, {}));
        QCOMPARE(*store().unterSchluessel(hive, {}), QStringList());
        QVERIFY(store().werte(hive, {})->isEmpty());
        QVERIFY(!store().werte(hive, QStringLiteral("X")));
    }

    void nachsichtigePfade_data() {
        QTest::addColumn<QString>("pfad");
        QTest::newRow("leading") << "\\Software\\Nachsicht";
        QTest::newRow("trailing") << "Software\\Nachsicht\\";
        QTest::newRow("doubled") << "Software\\\\Nachsicht";
        QTest::newRow("all of them") << "\\\\Software\\\\\\Nachsicht\\\\";
    }
    // Every separator variant must land on the same single key.
    void nachsichtigePfade() {
        QFETCH(QString, pfad);
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, pfad));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Nachsicht")));
        // Stored canonically: one key "Nachsicht" directly below Software, no empty names.
        const QStringList software =
            *store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Software"));
        QVERIFY(software.contains(QStringLiteral("Nachsicht")));
        QVERIFY(!software.contains(QString()));
        // The hive root still holds just Config and Software; no extra key came from the empty
        // path parts.
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, {}),
                 (QStringList{"Config", "Software"}));
    }

    // Names are data: quotes, LIKE wildcards and the characters around "\" in code order are
    // stored literally and select nothing but themselves.
    void namenSindDaten() {
        // Each entry differs from a by a character that pattern matching or quoting could treat
        // specially. The entry "a " ends in a blank.
        const QStringList namen = {"a",  "a%",   "a_",           "ab", "a]", "a[", "a^",
                                   "a'", "a\"b", "x' OR '1'='1", "a ", "%",  "_"};
        const QString basis = QStringLiteral("Daten");
        for (const QString& name : namen) {
            QVERIFY2(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, basis + "\\" + name + "\\Kind"),
                     qPrintable(name));
            QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, basis, name, name));
        }
        for (const QString& name : namen) {
            // RegStringLesen strips blanks, so the value of "a " reads "a". wertLesen gives the
            // name exactly as stored.
            QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, basis, name), name.trimmed());
            QCOMPARE(store().wertLesen(HKEY_LOCAL_MACHINE, basis, name)->name, name);
        }
        QCOMPARE(store().unterSchluessel(HKEY_LOCAL_MACHINE, basis)->size(), namen.size());
        // Neither * nor _ acts as a wildcard: a* matches no value and A_B no key.
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, basis, QStringLiteral("a*")));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, basis + QStringLiteral("\\A_B")));

        // Deleting "a" takes its own subtree only.
        QVERIFY(RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, basis + QStringLiteral("\\a")));
        // Only the value named % goes; the loop below checks that every other name keeps its key
        // and value.
        QVERIFY(RegWertLoeschen(HKEY_LOCAL_MACHINE, basis, QStringLiteral("%")));
        for (const QString& name : namen) {
            const bool weg = name == QStringLiteral("a");
            QCOMPARE(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, basis + "\\" + name + "\\Kind"),
                     !weg);
            QCOMPARE(RegWertExistiert(HKEY_LOCAL_MACHINE, basis, name),
                     name != QStringLiteral("%"));
        }
    }

    void schluesselUmbenennen() {
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alt\\Tief\\Tiefer")));
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alter")));
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Anderer")));
        QVERIFY(
            RegLongSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alt\\Tief\\Tiefer"), "x", 3));
        // Renames are refused when the new name clashes with a sibling in any case, contains a
        // backslash or is empty. A missing source is refused too.
        QVERIFY(!store().schluesselUmbenennen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alt"),
                                              QStringLiteral("ANDERER")));
        QVERIFY(!store().schluesselUmbenennen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alt"),
                                              QStringLiteral("a\\b")));
        QVERIFY(!store().schluesselUmbenennen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alt"), {}));
        QVERIFY(!store().schluesselUmbenennen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Fehlt"),
                                              QStringLiteral("Neu")));

        // The lower case source finds Alt. Its subtree and the value below it move along, while
        // Alter, which shares its beginning, stays.
        QVERIFY(store().schluesselUmbenennen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\alt"),
                                             QStringLiteral("Neu")));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alt")));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alt\\Tief")));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Alter")));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\neu\\tief\\tiefer"), "X"), 3);
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("U")),
                 (QStringList{"Alter", "Anderer", "Neu"}));
        // The moved subtree still takes new keys and deletes as a whole.
        QVERIFY(!RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Neu\\Tief")));
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Neu\\Tief\\Zweig")));

        // A rename to the same name in other letters is accepted and only changes the stored
        // spelling, which still sorts last.
        QVERIFY(store().schluesselUmbenennen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\Neu"),
                                             QStringLiteral("NEU")));
        QCOMPARE(store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("U"))->last(),
                 QStringLiteral("NEU"));
        // The delete by path, in lower case, takes the renamed subtree including the branch added
        // after the move.
        QVERIFY(RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, QStringLiteral("U\\neu")));
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("U")),
                 (QStringList{"Alter", "Anderer"}));
    }

    void wertUmbenennen() {
        const QString key = QStringLiteral("W");
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key));
        for (const char* name : {"eins", "zwei", "drei"})
            QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, key, name, name));
        // DREI clashes with drei regardless of case, and a missing source fails as well.
        QVERIFY(!store().wertUmbenennen(HKEY_LOCAL_MACHINE, key, "eins", "DREI"));
        QVERIFY(!store().wertUmbenennen(HKEY_LOCAL_MACHINE, key, "fehlt", "neu"));
        // ZWEI finds zwei. Renamed values keep their place in the list, as the order check shows.
        QVERIFY(store().wertUmbenennen(HKEY_LOCAL_MACHINE, key, "ZWEI", "Vier"));
        QVERIFY(store().wertUmbenennen(HKEY_LOCAL_MACHINE, key, "eins", "Eins"));
        QCOMPARE(Namen(*store().werte(HKEY_LOCAL_MACHINE, key)),
                 (QStringList{"Eins", "Vier", "drei"}));
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, key, "vier"), QStringLiteral("zwei"));
    }

    void rohdatenUndTypen_data() {
        QTest::addColumn<uint>("typ");
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("none, empty") << uint(REG_NONE) << QByteArray();
        QTest::newRow("binary with NULs") << uint(REG_BINARY) << QByteArray("\0\x01\0\xff", 4);
        // Type 11 is not one of the named types, yet it and its bytes must come back unchanged.
        // The big row holds 1 << 20 bytes.
        QTest::newRow("unknown type kept") << 11u << QByteArray("12345678");
        QTest::newRow("big") << uint(REG_BINARY) << QByteArray(1 << 20, '\x5a');
    }
    void rohdatenUndTypen() {
        QFETCH(uint, typ);
        QFETCH(QByteArray, daten);
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Roh")));
        QVERIFY(store().wertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Roh"), "w", typ, daten));
        // Closing before reading means the value comes back through a store opened anew.
        store().schliessen();
        const auto wert = store().wertLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Roh"), "W");
        QVERIFY(wert);
        QCOMPARE(wert->typ, typ);
        QCOMPARE(wert->daten, daten);
    }

    // The bulk path of the tree copies: children made under a key found once, names and bytes
    // as given, the paths the rest of the store sees, and nothing at all outside a Transaction.
    void griffeBauenBaum() {
        const QString wurzel = QStringLiteral("Ziel\\Wurzel");
        {
            // Handles give results only while a Transaction is open, so all handle use stays
            // inside this block.
            Transaction t;
            const std::optional<SchluesselGriff> oben =
                store().griffAnlegen(HKEY_LOCAL_MACHINE, wurzel);
            QVERIFY(oben);
            AnlegeErgebnis e = AnlegeErgebnis::Fehler;
            // e reports whether kindAnlegen created the child or found it.
            const std::optional<SchluesselGriff> kind = store().kindAnlegen(*oben, "MiXed", &e);
            QVERIFY(kind);
            QCOMPARE(e, AnlegeErgebnis::Angelegt);
            // The same name in other letters finds the key and keeps its first name.
            const std::optional<SchluesselGriff> wieder = store().kindAnlegen(*oben, "mixed", &e);
            QCOMPARE(e, AnlegeErgebnis::Vorhanden);
            QCOMPARE(wieder->id, kind->id);
            const std::optional<SchluesselGriff> enkel = store().kindAnlegen(*kind, "Ä", &e);
            QVERIFY(enkel);
            // An empty name or one with a backslash gives no child.
            for (const QString& falsch : {QString(), QStringLiteral("a\\b")})
                QVERIFY(!store().kindAnlegen(*oben, falsch));
            // Values written by handle take a name, type and bytes. An empty name is the default
            // value.
            QVERIFY(store().wertSchreiben(*kind, {"Leer", REG_BINARY, {}}));
            QVERIFY(store().wertSchreiben(*kind, {"Roh", 11, QByteArray("\0 \xff", 3)}));
            QVERIFY(store().wertSchreiben(*kind, {"", REG_SZ, RegTextDaten("Standard")}));
            // A rewrite by another spelling keeps the place and the first name.
            QVERIFY(store().wertSchreiben(*kind, {"LEER", REG_DWORD, RegDwordDaten(5)}));
            // The tree below a key in one pass: parents first, neighbours whose paths share its
            // beginning left out.
            const std::optional<SchluesselGriff> nachbar = store().kindAnlegen(*oben, "MiXed A");
            // These are made directly under Ziel. Their paths begin like wurzel's followed by a
            // digit, ] or a blank, and none may appear in the subtree.
            for (const char* daneben : {"Ziel\\Wurzel2", "Ziel\\Wurzel]", "Ziel\\Wurzel A"})
                QVERIFY(store().griffAnlegen(HKEY_LOCAL_MACHINE, QString::fromUtf8(daneben)));
            // The subtree lists the keys below oben but not oben itself, each with its parent's id
            // and with parents before children. MiXed A follows MiXed.
            const QList<TeilbaumSchluessel> baum = *store().teilbaum(*oben);
            QCOMPARE(baum.size(), 3);
            const QList<std::pair<qint64, QString>> erwartet = {
                {oben->id, "MiXed"}, {oben->id, "MiXed A"}, {kind->id, "Ä"}};
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(baum.at(i).eltern, erwartet.at(i).first);
                QCOMPARE(baum.at(i).name, erwartet.at(i).second);
            }
            QCOMPARE(baum.at(0).id, kind->id);
            QCOMPARE(baum.at(1).id, nachbar->id);
            QCOMPARE(baum.at(2).id, enkel->id);
            // Of the keys in the subtree only kind holds values, so its id is the only one.
            QCOMPARE(*store().mitWerten(*oben), QSet<qint64>{kind->id});
            // Nothing made here is kept unless this commit succeeds.
            QVERIFY(t.commit());
        }
        // The rest of the store finds the keys by their paths, in any case.
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, wurzel),
                 (QStringList{"MiXed", "MiXed A"}));
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, wurzel + "\\mixed"),
                 QStringList{"Ä"});
        const QList<RegistryWert> werte = *store().werte(HKEY_LOCAL_MACHINE, wurzel + "\\MIXED");
        // The LEER rewrite kept the first name and place but now holds DWORD 5.
        QCOMPARE(Namen(werte), (QStringList{"Leer", "Roh", ""}));
        QCOMPARE(werte.at(0).typ, REG_DWORD);
        QCOMPARE(werte.at(0).daten, RegDwordDaten(5));
        QCOMPARE(werte.at(1).daten, QByteArray("\0 \xff", 3));
        // Deleting by path takes what was made by row.
        QVERIFY(store().schluesselLoeschen(HKEY_LOCAL_MACHINE, wurzel));
        QVERIFY(!store().schluesselExistiert(HKEY_LOCAL_MACHINE, wurzel + "\\MiXed\\Ä"));
    }

    void griffeNurInTransaktion() {
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Da")));
        std::optional<SchluesselGriff> da;
        {
            Transaction t;
            da = store().griff(HKEY_LOCAL_MACHINE, QStringLiteral("Da"));
            QVERIFY(da);
            // The read-only hives and missing keys give no key to write into.
            QVERIFY(!store().griff(HKEY_DYN_DATA, {}));
            QVERIFY(!store().griffAnlegen(HKEY_PERFORMANCE_DATA, QStringLiteral("X")));
            QVERIFY(!store().griff(HKEY_LOCAL_MACHINE, QStringLiteral("Fehlt")));
            // Made inside t, which ends without commit, so the child is undone.
            QVERIFY(store().kindAnlegen(*da, QStringLiteral("Zurueck")));
            // Not committed: rolled back.
        }
        // After the transaction, path-based reads still work, but every handle call (old handle,
        // new lookup, creation, values, subtree) gives no result.
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Da")), QStringList());
        QVERIFY(!store().griff(HKEY_LOCAL_MACHINE, QStringLiteral("Da")));
        QVERIFY(!store().griffAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Neu")));
        QVERIFY(!store().kindAnlegen(*da, QStringLiteral("Ohne")));
        QVERIFY(!store().wertSchreiben(*da, {"w", REG_SZ, RegTextDaten("x")}));
        QVERIFY(!store().teilbaum(*da));
        QVERIFY(!store().mitWerten(*da));
        QVERIFY(!store().werte(*da));
        QVERIFY(!store().schluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("Neu")));
        QCOMPARE(*store().unterSchluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Da")), QStringList());
        QVERIFY(store().werte(HKEY_LOCAL_MACHINE, QStringLiteral("Da"))->isEmpty());
    }

    // Nested transactions: an inner one without commit undoes only its own write. A committed
    // inner one lasts if the outer one commits. A whole outer block without commit undoes both its
    // write and its key delete.
    void transaktionen() {
        const QString key = QStringLiteral("T");
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key));
        {
            Transaction t;
            QVERIFY(t.aktiv());
            QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "bestaetigt", 1));
            QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Neu")));
            {
                Transaction innen; // rolled back alone
                QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "innen", 2));
            }
            {
                Transaction innen;
                QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "innen2", 3));
                QVERIFY(innen.commit());
            }
            QVERIFY(t.commit());
        }
        {
            Transaction t;
            QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, key, "verworfen", 4));
            QVERIFY(RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Neu")));
        }
        // Closing first makes the checks read what reached the file.
        store().schliessen();
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, key, "bestaetigt"), 1);
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, key, "innen"));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, key, "innen2"), 3);
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, key, "verworfen"));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Neu")));
    }

    void schliessenMitOffenerTransaktion() {
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("S")));
        {
            Transaction t;
            QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("S"), "x", 1));
            // Closing ends the open transaction: its earlier write is lost, and the later write in
            // the same scope goes through a new connection and persists.
            store().schliessen();
            QVERIFY(!t.commit()); // its connection is gone
            QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("S"), "y", 2));
        }
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("S"), "x"));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, QStringLiteral("S"), "y"), 2);
    }

    void dateiUndOrdnerPrivat() {
        QTemporaryDir konfig;
        // With the registry variable unset, the path is taken from XDG_CONFIG_HOME.
        qunsetenv("ORBELANE_REGISTRY");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfig.path() + "/xdg"));
        const QString datei = konfig.path() + QStringLiteral("/xdg/orbelane/registry.db");
        QCOMPARE(RegistryStore::dateiPfad(), datei);
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Privat")));
        // The database, its -wal file and the directory are private to the owner: 0600 for the
        // files, 0700 for the directory.
        QCOMPARE(Modus(datei), 0600);
        QCOMPARE(Modus(datei + "-wal"), 0600);
        QCOMPARE(Modus(konfig.path() + QStringLiteral("/xdg/orbelane")), 0700);
        // Closing and unsetting before the temporary directory goes keep later tests off this
        // path.
        store().schliessen();
        qunsetenv("XDG_CONFIG_HOME");
    }

    void wiederOeffnenLiestUmgebungNeu() {
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("Erste")));
        const QString erste = m_umgebung->registryDatei();
        QVERIFY(QFile::exists(erste));
        {
            TestUmgebung zweite;
            // The path is read anew on each open, so after closing, the second environment gives
            // an empty store in its own file.
            store().schliessen();
            QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("Erste")));
            QVERIFY(QFile::exists(zweite.registryDatei()));
            store().schliessen();
        }
        // Pointing the variable back at the first file finds Erste again.
        qputenv("ORBELANE_REGISTRY", QFile::encodeName(erste));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QStringLiteral("Erste")));
    }

    // A file that is not a database leaves the store unusable: reads give 0, and creating and even
    // the root check fail. The file's bytes stay exactly as they were.
    void fremdeDateiBleibtUnberuehrt() {
        const QByteArray inhalt = "keine Datenbank, aber wichtig\n" + QByteArray(4096, 'x');
        const QString datei = m_umgebung->dateiAnlegen(QStringLiteral("fremd.db"), inhalt);
        qputenv("ORBELANE_REGISTRY", QFile::encodeName(datei));
        // The warning must be announced as expected before the first access, which is the call
        // that emits it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Registry-Datei .* nicht verf"));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), "x"), 0);
        QVERIFY(!RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QStringLiteral("X")));
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, {}));
        store().schliessen();
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), inhalt);
    }
};

QTEST_MAIN(TestRegistryStore)
#include "tst_registry_store.moc"
