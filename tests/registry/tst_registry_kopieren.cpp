/*
 * Exercises the registry copy and move jobs (RegistryKopieren, RegistryUmbVer) and the target-text
 * parser RegistryZielLesen against the private store that RegistryWelt sets up. Each test starts
 * from init: a fresh world, the fixture tree under Software\A and an empty Software\B. Jobs are
 * built by auftrag. In these tests an entry starting with ':' names a key and one without it names
 * a value. Results are judged by RegistryWelt's abbild/alles snapshots, so two trees count as
 * equal only when key names as stored, value types and bytes all match. The hook, the progress
 * objects and m_fragen script failures, cancels and answers.
 */
#include "registry/registry_kopieren.h"

#include "common/registry_ort.h"
#include "registry_welt.h"
#include "support/stapel_hilfen.h"

#include <QtTest>

namespace {

// The fixture's default source key. Its tree is A, CamelCase, CamelCase\GanzTief and Leer, four
// keys, which is the count checked after a copy of it.
const QString A = QStringLiteral("Software\\A");

} // namespace

// Copying and moving keys and values: every type and byte and the names' case arrive, requests
// that would copy a key onto or into itself are refused before anything is written, and a job that
// fails or is cancelled leaves the registry as it was.
class TestRegistryKopieren : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistryWelt> m_welt;
    // Answers values already at the target; "Nein" when nothing is queued.
    SkriptRueckfragen m_fragen;

    // The source hive is always HKEY_LOCAL_MACHINE. quelle is the key the entries are listed
    // under, while the entries themselves are full paths. verschieben keeps its default here, and
    // callers that want a move set it afterwards.
    static RegistryAuftrag auftrag(const QStringList& eintraege, const QString& ziel,
                                   quint32 zielHive = HKEY_LOCAL_MACHINE,
                                   const QString& quelle = QStringLiteral("Software")) {
        RegistryAuftrag a;
        a.quellHive = HKEY_LOCAL_MACHINE;
        a.quellPfad = quelle;
        a.zielHive = zielHive;
        a.zielPfad = ziel;
        a.eintraege = eintraege;
        return a;
    }

private slots:
    // m_fragen is replaced first so that answers queued and questions recorded by the previous row
    // do not carry over. The world is built before quelleAnlegen because RegistryWelt's
    // constructor closes the store and sets up a new environment.
    void init() {
        m_fragen = SkriptRueckfragen();
        m_welt = std::make_unique<RegistryWelt>();
        RegistryWelt::quelleAnlegen();
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\B"));
    }
    // The hook is cleared before the world goes, because the lambda set in nichtsHalbes captures
    // that test's local list by reference and must not outlive it.
    void cleanup() {
        RegistryKopierenHaken() = nullptr;
        m_welt.reset();
    }

    // Where a copy lands: the tree below the landing key equals A's, byte for byte, case kept.
    void kopierenLandet_data() {
        // landung is where the copy of A is expected. An existing target gets A below it under A's
        // own name. A missing target becomes the copy itself. "software\\b" matches the stored B
        // regardless of case, so the copy lands under the stored spelling. An empty target means
        // the hive's top.
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("landung");
        QTest::newRow("into an existing key") << "Software\\B"
                                              << "Software\\B\\A";
        QTest::newRow("under a new name") << "Software\\Neu"
                                          << "Software\\Neu";
        QTest::newRow("new name two keys deep") << "Software\\X\\Y"
                                                << "Software\\X\\Y";
        QTest::newRow("target typed in small letters") << "software\\b"
                                                       << "Software\\B\\A";
        QTest::newRow("hive top") << ""
                                  << "A";
    }
    void kopierenLandet() {
        QFETCH(QString, ziel);
        QFETCH(QString, landung);
        KeinFortschritt f;
        const RegistryErgebnis e =
            RegistryKopieren(auftrag({QLatin1Char(':') + A}, ziel), f, m_fragen);
        QVERIFY2(e.ok, qPrintable(e.meldung));
        // abbild writes names relative to the key it starts at, so this compares the landing tree
        // with A's tree no matter where each one sits.
        QCOMPARE(RegistryWelt::abbild(HKEY_LOCAL_MACHINE, landung),
                 RegistryWelt::abbild(HKEY_LOCAL_MACHINE, A));
        // A source of a copy stays.
        QVERIFY(RegistryWelt::store().schluesselExistiert(HKEY_LOCAL_MACHINE, A));
        // Four keys were copied: A, CamelCase, GanzTief and Leer.
        QCOMPARE(e.schluessel, qint64(4));
    }

    void verschiebenLaesstNurZiel() {
        // The snapshot is taken before the move, because afterwards A no longer exists to compare
        // against.
        const QStringList vorher = RegistryWelt::abbild(HKEY_LOCAL_MACHINE, A);
        KeinFortschritt f;
        // RegistryUmbVer is called with verschieben left at its default, and the test still
        // expects the source to be gone.
        const RegistryErgebnis e = RegistryUmbVer(
            auftrag({QLatin1Char(':') + A}, QStringLiteral("Software\\B")), f, m_fragen);
        QVERIFY2(e.ok, qPrintable(e.meldung));
        QVERIFY(!RegistryWelt::store().schluesselExistiert(HKEY_LOCAL_MACHINE, A));
        QCOMPARE(RegistryWelt::abbild(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\B\\A")),
                 vorher);
    }

    // One value: its type and bytes arrive (the REG_MULTI_SZ that a text copy used to destroy);
    // a target that is no key names the copy.
    void einWert_data() {
        // zielKey and zielName say where the copied value is expected to be found after the job.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("zielKey");
        QTest::addColumn<QString>("zielName");
        QTest::addColumn<bool>("verschieben");
        QTest::newRow("multi into a key") << "Multi"
                                          << "Software\\B"
                                          << "Software\\B"
                                          << "Multi" << false;
        // Software\B\Kopie is not a key, so its last part is taken as the new value name inside
        // Software\B.
        QTest::newRow("binary under a new name") << "Bin"
                                                 << "Software\\B\\Kopie"
                                                 << "Software\\B"
                                                 << "Kopie" << false;
        QTest::newRow("odd type moved") << "Roh"
                                        << "Software\\B"
                                        << "Software\\B"
                                        << "Roh" << true;
        // The target names a value that does not exist inside A itself, so the move acts as a
        // rename within A.
        QTest::newRow("renamed in its own key") << "Zahl"
                                                << "Software\\A\\Zahl2" << A << "Zahl2" << true;
    }
    void einWert() {
        QFETCH(QString, name);
        QFETCH(QString, ziel);
        QFETCH(QString, zielKey);
        QFETCH(QString, zielName);
        QFETCH(bool, verschieben);
        // The source value is read before the job, because a move removes it.
        const RegistryWert quelle = *RegistryWelt::store().wertLesen(HKEY_LOCAL_MACHINE, A, name);
        RegistryAuftrag a = auftrag({A + QLatin1Char('\\') + name}, ziel, HKEY_LOCAL_MACHINE, A);
        a.verschieben = verschieben;
        KeinFortschritt f;
        const RegistryErgebnis e = RegistryKopieren(a, f, m_fragen);
        QVERIFY2(e.ok, qPrintable(e.meldung));
        const auto kopie = RegistryWelt::store().wertLesen(HKEY_LOCAL_MACHINE, zielKey, zielName);
        QVERIFY(kopie);
        QCOMPARE(kopie->name, zielName);
        QCOMPARE(kopie->typ, quelle.typ);
        QCOMPARE(kopie->daten, quelle.daten);
        // The source value survives only when the job is a copy.
        QCOMPARE(RegistryWelt::store().wertLesen(HKEY_LOCAL_MACHINE, A, name).has_value(),
                 !verschieben);
    }

    // Several items: keys go below the target, values into it; the target is made when missing.
    void mehrereEintraege() {
        KeinFortschritt f;
        // CamelCase and Leer are keys and Pfad is a value. Software\Ziel does not exist yet, so
        // the job has to create it.
        RegistryAuftrag a =
            auftrag({QStringLiteral(":Software\\A\\CamelCase"),
                     QStringLiteral(":Software\\A\\Leer"), QStringLiteral("Software\\A\\Pfad")},
                    QStringLiteral("Software\\Ziel"), HKEY_LOCAL_MACHINE, A);
        a.verschieben = true;
        const RegistryErgebnis e = RegistryKopieren(a, f, m_fragen);
        QVERIFY2(e.ok, qPrintable(e.meldung));
        // The expected rows follow abbild's order. Each key line comes first, then its values,
        // then its subkeys depth-first. The stored text bytes include their terminating NUL.
        QCOMPARE(
            RegistryWelt::abbild(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Ziel")),
            QStringList({"[]", "Pfad|2|" + QString::fromLatin1(QByteArray("%PATH%\0", 7).toHex()),
                         "[CamelCase]", "[CamelCase\\GanzTief]",
                         "MiXed|1|" + QString::fromLatin1(QByteArray("\xc3\xbc\0", 3).toHex()),
                         "[Leer]"}));
        // Both subkeys of A were moved away, so none are left.
        QCOMPARE(RegistryWelt::store().unterSchluessel(HKEY_LOCAL_MACHINE, A).value(),
                 QStringList());
    }

    // Refused before writing: nothing in the store changes, and the user is told why.
    void abgelehnt_data() {
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<quint32>("zielHive");
        QTest::addColumn<QString>("ziel");
        // meldung is a fragment that must appear in the message, matched without regard to case.
        QTest::addColumn<QString>("meldung");
        const QString identisch = QStringLiteral("Der Zielschlüssel ist mit dem Quellschlüssel");
        // "Software\\a" names A itself in other letters.
        QTest::newRow("key onto itself") << QStringList{":Software\\A"} << "Software"
                                         << HKEY_LOCAL_MACHINE << "Software\\a" << identisch;
        // A copy of A into Software would land on A itself.
        QTest::newRow("key into its parent, where it is")
            << QStringList{":Software\\A"} << "Software" << HKEY_LOCAL_MACHINE << "Software"
            << identisch;
        QTest::newRow("key into its own subkey") << QStringList{":Software\\A"} << "Software"
                                                 << HKEY_LOCAL_MACHINE << "Software\\A\\CamelCase"
                                                 << "ineinander";
        // The row expects HKEY_CLASSES_ROOT\K to be the Software\Classes\K key made in abgelehnt,
        // so K\Neu lies inside the source.
        QTest::newRow("key into its own subkey through an alias")
            << QStringList{":Software\\Classes\\K"} << "Software" << HKEY_CLASSES_ROOT << "K\\Neu"
            << "ineinander";
        QTest::newRow("value onto itself") << QStringList{"Software\\A\\Bin"} << "Software\\A"
                                           << HKEY_LOCAL_MACHINE << "software\\A" << identisch;
        // The target key is A, and the last part names the source value itself in other letters.
        QTest::newRow("value onto its own name")
            << QStringList{"Software\\A\\Bin"} << "Software\\A" << HKEY_LOCAL_MACHINE
            << "Software\\A\\bin" << identisch;
        // Only A lands on itself, yet the whole job is refused, and the message for several keys
        // differs from the single-key one.
        QTest::newRow("several keys, one onto itself")
            << QStringList{":Software\\A", ":Software\\B"} << "Software" << HKEY_LOCAL_MACHINE
            << "Software"
            << "Die Ziel- und Quellschlüssel sind identisch";
        // The value's target key Software\Fehlt is missing, and the job is expected to refuse
        // rather than create it.
        QTest::newRow("value into a missing key")
            << QStringList{"Software\\A\\Bin"} << "Software\\A" << HKEY_LOCAL_MACHINE
            << "Software\\Fehlt\\Bin"
            << "existiert nicht";
        QTest::newRow("source gone")
            << QStringList{":Software\\Weg"} << "Software" << HKEY_LOCAL_MACHINE << "Software\\B"
            << "existiert nicht";
        // An empty target in HKEY_DYN_DATA is expected to be refused with a message that it cannot
        // be created.
        QTest::newRow("read-only hive")
            << QStringList{":Software\\A"} << "Software" << HKEY_DYN_DATA << ""
            << "kann nicht angelegt werden";
    }
    void abgelehnt() {
        QFETCH(QStringList, eintraege);
        QFETCH(QString, quelle);
        QFETCH(quint32, zielHive);
        QFETCH(QString, ziel);
        QFETCH(QString, meldung);
        // Made in every row for the alias case. The baseline snapshot is taken afterwards, so it
        // includes this key.
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Classes\\K"));
        const QStringList vorher = RegistryWelt::alles();
        // Each row runs both as a copy and as a move. The store must still match the baseline
        // after both, which shows that the refusal came before any write.
        for (const bool verschieben : {false, true}) {
            RegistryAuftrag a = auftrag(eintraege, ziel, zielHive, quelle);
            a.verschieben = verschieben;
            KeinFortschritt f;
            const RegistryErgebnis e = RegistryKopieren(a, f, m_fragen);
            QVERIFY(!e.ok);
            QVERIFY2(e.meldung.contains(meldung, Qt::CaseInsensitive), qPrintable(e.meldung));
            QCOMPARE(RegistryWelt::alles(), vorher);
        }
    }

    // A job that fails or is cancelled half way takes back what it wrote.
    void nichtsHalbes_data() {
        // fehlerBei is the step the hook makes fail. abbruchBei is passed to AbbruchNach, and the
        // test expects a cancel only when it is above 0.
        QTest::addColumn<QString>("fehlerBei");
        QTest::addColumn<int>("abbruchBei");
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<bool>("verschieben");
        // Steps reach the hook as a kind (wert, schluessel, loeschen) followed by a path.
        QTest::newRow("write of the last value fails")
            << "wert Software\\B\\A\\CamelCase\\GanzTief\\MiXed" << 0 << QStringList{":Software\\A"}
            << false;
        QTest::newRow("a key cannot be made")
            << "schluessel Software\\B\\A\\Leer" << 0 << QStringList{":Software\\A"} << true;
        // In a move the copy is complete before the source delete is attempted, so undoing this
        // row means removing the entire copied tree.
        QTest::newRow("delete of the source refused")
            << "loeschen Software\\A" << 0 << QStringList{":Software\\A"} << true;
        QTest::newRow("cancel in a large tree")
            << "" << 2 << QStringList{":Software\\Gross"} << true;
        // The cancel comes after the delete, so the rollback has to restore the source as well as
        // remove the copy.
        QTest::newRow("cancel after the copy and the delete, before the commit")
            << "" << 2 << QStringList{":Software\\A"} << true;
    }
    void nichtsHalbes() {
        QFETCH(QString, fehlerBei);
        QFETCH(int, abbruchBei);
        QFETCH(QStringList, eintraege);
        QFETCH(bool, verschieben);
        {
            // 300 keys under one Transaction give the large-tree row something to cancel into.
            // They are made in every row so the baseline always includes them.
            Transaction t;
            for (int i = 0; i < 300; ++i)
                RegistryWelt::schluessel(HKEY_LOCAL_MACHINE,
                                         QStringLiteral("Software\\Gross\\K%1").arg(i));
            QVERIFY(t.commit());
        }
        const QStringList vorher = RegistryWelt::alles();
        QStringList geschrieben;
        // Every step is recorded, and returning false for the step that equals fehlerBei makes
        // that write fail.
        RegistryKopierenHaken() = [&](const QString& schritt) {
            geschrieben.append(schritt);
            return schritt != fehlerBei;
        };
        RegistryAuftrag a = auftrag(eintraege, QStringLiteral("Software\\B"));
        a.verschieben = verschieben;
        AbbruchNach f(abbruchBei);
        const RegistryErgebnis e = RegistryKopieren(a, f, m_fragen);
        QVERIFY(!e.ok);
        // A cancel is expected to carry no message, while a failure must explain itself.
        QCOMPARE(e.abgebrochen, abbruchBei > 0);
        QCOMPARE(e.meldung.isEmpty(), abbruchBei > 0);
        // Something had been written before it stopped.
        QVERIFY(geschrieben.size() > 1);
        QCOMPARE(RegistryWelt::alles(), vorher);
    }

    // A tree of many keys on several floors, each with values, arrives whole: every copy hangs
    // under the copy of its own parent.
    void grosserBaumKommtGanzAn() {
        const QString gross = QStringLiteral("Software\\Gross");
        {
            Transaction t;
            // 12 Ebene keys with 12 Kind keys each. Every Kind has a Blatt child and a DWORD Nr
            // set to i*100+j.
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j) {
                    const QString key = gross + QStringLiteral("\\Ebene%1\\Kind%2").arg(i).arg(j);
                    RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Blatt"));
                    RegistryWelt::wert(HKEY_LOCAL_MACHINE, key, QStringLiteral("Nr"), REG_DWORD,
                                       RegDwordDaten(quint32(i * 100 + j)));
                }
            QVERIFY(t.commit());
        }
        KeinFortschritt f;
        const RegistryErgebnis e = RegistryUmbVer(
            auftrag({QLatin1Char(':') + gross}, QStringLiteral("Software\\B")), f, m_fragen);
        QVERIFY2(e.ok, qPrintable(e.meldung));
        // The key count is Gross plus 12 Ebene plus 144 Kind plus 144 Blatt, which is 301. The
        // value count is one Nr per Kind, which is 144.
        QCOMPARE(e.schluessel, qint64(1 + 12 + 144 + 144));
        QCOMPARE(e.werte, qint64(144));
        QVERIFY(!RegistryWelt::store().schluesselExistiert(HKEY_LOCAL_MACHINE, gross));
        // Ebene7\Kind11 must hold 7*100+11 = 711. The name is looked up as "nr", and the stored
        // "Nr" is expected to match it.
        QCOMPARE(RegistryWelt::store()
                     .wertLesen(HKEY_LOCAL_MACHINE, "Software\\B\\Gross\\Ebene7\\Kind11", "nr")
                     ->daten,
                 RegDwordDaten(711));
        // Kind4 under Ebene3 has exactly its own Blatt, so no child was attached to the wrong
        // parent.
        QCOMPARE(*RegistryWelt::store().unterSchluessel(HKEY_LOCAL_MACHINE,
                                                        "Software\\B\\Gross\\Ebene3\\Kind4"),
                 QStringList{"Blatt"});
    }

    // A copy into a tree that holds some of the same keys under other letters merges into them:
    // their names stay as they were, their values are replaced when the user says so; a cancel
    // half way puts every replaced value back.
    void zusammenfuehrenUndAbbrechen() {
        // B already holds a\camelcase, the same keys as A\CamelCase in other letters. Under B\a it
        // also holds a DWORD named TEXT that clashes with A's REG_SZ value Text.
        const QString da = QStringLiteral("Software\\B\\a\\camelcase");
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, da);
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\B\\a"),
                           QStringLiteral("TEXT"), REG_DWORD, RegDwordDaten(1));
        {
            // 300 extra keys under A\Viele leave enough work for the cancel at 3 to land part way
            // through.
            Transaction t;
            for (int i = 0; i < 300; ++i)
                RegistryWelt::schluessel(HKEY_LOCAL_MACHINE,
                                         A + QStringLiteral("\\Viele\\K%1").arg(i));
            QVERIFY(t.commit());
        }
        const QStringList vorher = RegistryWelt::alles();
        AbbruchNach abbruch(3);
        // JaAlle lets the clash on TEXT be overwritten before the cancel, so the rollback must put
        // the old DWORD back.
        m_fragen.frageAntworten = {FrageAntwort::JaAlle};
        RegistryErgebnis e = RegistryKopieren(
            auftrag({QLatin1Char(':') + A}, QStringLiteral("Software\\B")), abbruch, m_fragen);
        QVERIFY(e.abgebrochen);
        QCOMPARE(RegistryWelt::alles(), vorher);

        KeinFortschritt f;
        // The answer is queued again for the second run, because the first run may have used it
        // up.
        m_fragen.frageAntworten = {FrageAntwort::JaAlle};
        e = RegistryKopieren(auftrag({QLatin1Char(':') + A}, QStringLiteral("Software\\B")), f,
                             m_fragen);
        QVERIFY2(e.ok, qPrintable(e.meldung));
        // The merge keeps the existing key's stored name "a" and does not add a second key spelled
        // "A".
        QCOMPARE(*RegistryWelt::store().unterSchluessel(HKEY_LOCAL_MACHINE, "Software\\B"),
                 QStringList{"a"});
        QVERIFY(RegistryWelt::store()
                    .unterSchluessel(HKEY_LOCAL_MACHINE, "Software\\B\\A")
                    ->contains(QStringLiteral("camelcase")));
        const std::optional<RegistryWert> text =
            RegistryWelt::store().wertLesen(HKEY_LOCAL_MACHINE, "Software\\B\\A", "text");
        // The value keeps its stored name TEXT but takes the source's type and bytes.
        QCOMPARE(text->name, QStringLiteral("TEXT"));
        QCOMPARE(text->typ, REG_SZ);
        QCOMPARE(text->daten, RegTextDaten(QStringLiteral("  x  ")));
        // abbild starts each picture with "[]", so the differing case of camelcase at the root of
        // the subtree does not affect this comparison.
        QCOMPARE(RegistryWelt::abbild(HKEY_LOCAL_MACHINE, "Software\\B\\A\\CamelCase"),
                 RegistryWelt::abbild(HKEY_LOCAL_MACHINE, A + "\\CamelCase"));
    }

    // Values already at the target are asked about one by one, in the order the copy reaches
    // them, before anything is written: "Nein" keeps one, "Ja" replaces one, "Ja, alle" the rest
    // without another question, "Abbrechen" leaves everything as it was. Keys there are merged
    // into, new values arrive, a value with the same bytes is not asked about, and a move keeps
    // the source of a value it did not replace. Answers: J Ja, A Ja alle, N Nein, X Abbrechen.
    void vorhandeneWerteErfragen_data() {
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("verschieben");
        QTest::addColumn<QString>("antworten");
        // "Anzahl" afterwards in B\K1, B\K1\Tief, B\K2 (all 1234 before, 99 in the sources).
        QTest::addColumn<QStringList>("anzahl");
        // fragen is the number of questions expected. quellenDa lists the source keys under Q that
        // still hold Anzahl afterwards.
        QTest::addColumn<int>("fragen");
        QTest::addColumn<QStringList>("quellenDa");
        const QStringList beide{":Software\\Q\\K1", ":Software\\Q\\K2"};
        const QStringList alt{"1234", "1234", "1234"};
        QTest::newRow("Nein to each")
            << beide << "Software\\Q"
            << "Software\\B" << false << "NNN" << alt << 3 << QStringList{"K1", "K2"};
        // Questions come in the order K1, K1\Tief, K2, so only K1 ends up with the source's 99.
        QTest::newRow("Ja to the first only")
            << beide << "Software\\Q"
            << "Software\\B" << false << "JNN" << QStringList{"99", "1234", "1234"} << 3
            << QStringList{"K1", "K2"};
        // JaAlle answers the first question and covers the other two without asking, so only one
        // question is counted.
        QTest::newRow("Ja alle for both keys")
            << beide << "Software\\Q"
            << "Software\\B" << false << "A" << QStringList{"99", "99", "99"} << 1
            << QStringList{"K1", "K2"};
        QTest::newRow("Abbrechen at the first")
            << beide << "Software\\Q"
            << "Software\\B" << false << "X" << alt << 1 << QStringList{"K1", "K2"};
        // The second question is answered Abbrechen, which undoes the Ja given to the first.
        QTest::newRow("Abbrechen after a Ja")
            << beide << "Software\\Q"
            << "Software\\B" << false << "JX" << alt << 2 << QStringList{"K1", "K2"};
        QTest::newRow("one key into the key that holds its copy")
            << QStringList{":Software\\Q\\K2"} << "Software\\Q"
            << "Software\\B" << false << "J" << QStringList{"1234", "1234", "99"} << 1
            << QStringList{"K1", "K2"};
        QTest::newRow("one value onto an existing one")
            << QStringList{"Software\\Q\\K2\\Anzahl"} << "Software\\Q\\K2"
            << "Software\\B\\K2" << false << "J" << QStringList{"1234", "1234", "99"} << 1
            << QStringList{"K1", "K2"};
        // K1 keeps its target value, so the move leaves Q\K1's Anzahl in place. Tief and K2 are
        // replaced, so their sources are moved.
        QTest::newRow("move keeps the key with a value kept")
            << beide << "Software\\Q"
            << "Software\\B" << true << "NJJ" << QStringList{"1234", "99", "99"} << 3
            << QStringList{"K1"};
        // A value answered Nein is not moved, so the source keeps it.
        QTest::newRow("value moved only when replaced")
            << QStringList{"Software\\Q\\K2\\Anzahl"} << "Software\\Q\\K2"
            << "Software\\B\\K2" << true << "N" << alt << 1 << QStringList{"K1", "K2"};
    }
    void vorhandeneWerteErfragen() {
        QFETCH(QStringList, eintraege);
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(bool, verschieben);
        QFETCH(QString, antworten);
        QFETCH(QStringList, anzahl);
        QFETCH(int, fragen);
        QFETCH(QStringList, quellenDa);
        // Each place has an Anzahl in both trees, stored as "Anzahl" in Q and "anzahl" in B, and a
        // Gleich with the same bytes in both that must not be asked about.
        const QStringList orte{"K1", "K1\\Tief", "K2"};
        for (const QString& ort : orte) {
            const QString q = QStringLiteral("Software\\Q\\") + ort;
            const QString b = QStringLiteral("Software\\B\\") + ort;
            RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, q);
            RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, b);
            RegistryWelt::wert(HKEY_LOCAL_MACHINE, q, "Anzahl", REG_DWORD, RegDwordDaten(99));
            RegistryWelt::wert(HKEY_LOCAL_MACHINE, b, "anzahl", REG_DWORD, RegDwordDaten(1234));
            RegistryWelt::wert(HKEY_LOCAL_MACHINE, q, "Gleich", REG_SZ, RegTextDaten("x"));
            RegistryWelt::wert(HKEY_LOCAL_MACHINE, b, "Gleich", REG_SZ, RegTextDaten("x"));
        }
        // Neu exists only in the source, so no answer can stop it from arriving.
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, "Software\\Q\\K1", "Neu", REG_SZ, RegTextDaten("n"));
        const QStringList vorher = RegistryWelt::alles();
        // J, A and N map to their answers, and any other letter maps to Abbrechen.
        for (const QChar c : antworten)
            m_fragen.frageAntworten.append(c == u'J'   ? FrageAntwort::Ja
                                           : c == u'A' ? FrageAntwort::JaAlle
                                           : c == u'N' ? FrageAntwort::Nein
                                                       : FrageAntwort::Abbrechen);
        RegistryAuftrag a = auftrag(eintraege, ziel, HKEY_LOCAL_MACHINE, quelle);
        a.verschieben = verschieben;
        KeinFortschritt f;
        const RegistryErgebnis e = RegistryKopieren(a, f, m_fragen);
        QCOMPARE(m_fragen.fragen.size(), fragen);
        // Every queued answer must have been used, so there was no question short and none extra.
        QVERIFY(m_fragen.frageAntworten.isEmpty());
        const StapelFrage& erste = m_fragen.fragen.first();
        QCOMPARE(erste.art, StapelFrage::Art::Ersetzen);
        QCOMPARE(erste.titel, QStringLiteral("Ersetzen von Einträgen bestätigen"));
        QVERIFY2(erste.text.contains(QStringLiteral("'Anzahl'")) &&
                     erste.text.contains(QStringLiteral("1234")) &&
                     erste.text.contains(QStringLiteral("99")),
                 qPrintable(erste.text));
        // The prefix covers both K1 and K2, because the single-value rows start at K2.
        QVERIFY(erste.zielPfad.startsWith(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\B\\K")));
        // An answer list ending in Abbrechen must leave the whole store as it was, including
        // anything a Ja before it had replaced.
        if (antworten.endsWith(u'X')) {
            QVERIFY(e.abgebrochen);
            QVERIFY(!e.ok);
            QCOMPARE(RegistryWelt::alles(), vorher);
            return;
        }
        QVERIFY2(e.ok, qPrintable(e.meldung));
        QStringList nachher;
        // The reads use "Anzahl" while B stores the name as "anzahl", so these lookups depend on
        // matching regardless of case.
        for (const QString& ort : orte)
            nachher.append(QString::number(
                RegDwordAusDaten(RegistryWelt::store()
                                     .wertLesen(HKEY_LOCAL_MACHINE, "Software\\B\\" + ort, "Anzahl")
                                     ->daten)));
        QCOMPARE(nachher, anzahl);
        // Each Nein counts as one skipped value.
        QCOMPARE(e.uebersprungen, qint64(antworten.count(u'N')));
        // A value not at the target arrives whatever was answered about the others.
        if (eintraege.contains(":Software\\Q\\K1"))
            QVERIFY(RegistryWelt::store().wertLesen(HKEY_LOCAL_MACHINE, "Software\\B\\K1", "Neu"));
        // Records which source keys under Q still hold Anzahl after the job.
        QStringList da;
        for (const QString& k : {QStringLiteral("K1"), QStringLiteral("K2")})
            if (RegistryWelt::store().wertLesen(HKEY_LOCAL_MACHINE, "Software\\Q\\" + k, "Anzahl"))
                da.append(k);
        QCOMPARE(da, quellenDa);
    }

    // A store that refuses to delete the ground an alias stands on makes a move of it fail as a
    // whole, without the seam.
    void verschiebenDesAliasGrundsScheitertGanz() {
        // Drucker gives HKEY_CURRENT_CONFIG content. The test relies on ":Config", read from the
        // top of HKEY_LOCAL_MACHINE, being the ground that hive stands on, which the store will
        // not delete.
        RegistryWelt::schluessel(HKEY_CURRENT_CONFIG, QStringLiteral("Drucker"));
        const QStringList vorher = RegistryWelt::alles();
        KeinFortschritt f;
        RegistryAuftrag a = auftrag({QStringLiteral(":Config")}, QStringLiteral("Software\\B"),
                                    HKEY_LOCAL_MACHINE, QString());
        const RegistryErgebnis e = RegistryUmbVer(a, f, m_fragen);
        QVERIFY(!e.ok);
        // The message must say both that the delete failed and that nothing was moved, and the
        // copy already written must have been removed.
        QVERIFY2(e.meldung.contains(QStringLiteral("nicht gelöscht")), qPrintable(e.meldung));
        QVERIFY(e.meldung.contains(QStringLiteral("nichts verschoben")));
        QCOMPARE(RegistryWelt::alles(), vorher);
    }

    void zielText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("hive");
        QTest::addColumn<QString>("pfad");
        // The hive name is matched regardless of case, and the remainder becomes the path.
        QTest::newRow("hive name")
            << "hkey_current_user\\Software\\X" << true << HKEY_CURRENT_USER << "Software\\X";
        // The row expects 2147483650 to read as HKEY_LOCAL_MACHINE, with the doubled and trailing
        // separators dropped.
        QTest::newRow("hive number, doubled separators")
            << "2147483650\\\\Software\\" << true << HKEY_LOCAL_MACHINE << "Software";
        QTest::newRow("hive alone") << "HKEY_USERS" << true << HKEY_USERS << "";
        QTest::newRow("no hive") << "c:\\temp" << false << 0u << "";
        // A number that names no hive is refused.
        QTest::newRow("number that is no hive") << "4294967295\\X" << false << 0u << "";
    }
    void zielText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(quint32, hive);
        QFETCH(QString, pfad);
        quint32 h = 0;
        QString p;
        // h and p are only compared when parsing succeeds.
        QCOMPARE(RegistryZielLesen(text, h, p), ok);
        if (ok) {
            QCOMPARE(h, hive);
            QCOMPARE(p, pfad);
        }
    }
};

QTEST_MAIN(TestRegistryKopieren)
#include "tst_registry_kopieren.moc"
