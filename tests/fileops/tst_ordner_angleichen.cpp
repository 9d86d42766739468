// Synchronising folders: the "never replace a newer file" decisions one by one, and the job on
// two scratch trees in both directions (union on both sides, nothing nested, newer files kept,
// nothing deleted), and the folders it refuses.
#include "befehle_welt.h"

#include "fileops/angleichen_dialog.h"
#include "jobs/angleichen_plan.h"
#include "jobs/ordner_angleichen.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QAction>
#include <QToolButton>
#include <QTreeWidget>

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Creates the parent folders, writes the content, then sets both access and modification time to a
// whole second with zero nanoseconds. This lets each test decide exactly which side counts as
// newer.
void Schreiben(const QString& pfad, const QByteArray& inhalt, qint64 sekunde) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QVERIFY(TestDateiSchreiben(pfad, inhalt));
    const timespec t[2] = {{sekunde, 0}, {sekunde, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), t, 0), 0);
}

// Builds a tree from lines "name/" (a folder) and "name=content@second" (a file).
void BaumBauen(const QString& wurzel, const QStringList& zeilen) {
    // "sub/tief/y.txt=y@2000000" splits at the first '=' and the last '@' into path
    // "sub/tief/y.txt", content "y" and second 2000000. A line ending in '/' only creates a
    // folder, including empty ones.
    QDir().mkpath(wurzel);
    for (const QString& z : zeilen) {
        if (z.endsWith(u'/')) {
            QDir().mkpath(wurzel + u'/' + z);
            continue;
        }
        const qsizetype gleich = z.indexOf(u'='), at = z.lastIndexOf(u'@');
        Schreiben(wurzel + u'/' + z.left(gleich), z.mid(gleich + 1, at - gleich - 1).toUtf8(),
                  z.mid(at + 1).toLongLong());
    }
}

// The paths below wurzel, relative to it.
QStringList Relativ(const QStringList& pfade, const QString& wurzel) {
    // Drops the root and one separator, so "/t/L/sub/x.txt" under "/t/L" becomes "sub/x.txt".
    // Every path is assumed to lie below wurzel.
    QStringList r;
    for (const QString& p : pfade)
        r.append(p.mid(wurzel.size() + 1));
    return r;
}

// The times are in UTC, so the local time zone cannot shift the comparisons.
QDateTime Zeit(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

class TestOrdnerAngleichen : public QObject {
    Q_OBJECT

private slots:
    // neuMs and neuGroesse describe the incoming file, altMs and altGroesse the existing one, and
    // toleranz is in milliseconds. antwort is what the decider returns, gefragt whether the user
    // was asked, and behalten whether the existing file was recorded as kept.
    void entscheidung_data() {
        QTest::addColumn<qint64>("neuMs");
        QTest::addColumn<qint64>("altMs");
        QTest::addColumn<qint64>("neuGroesse");
        QTest::addColumn<qint64>("altGroesse");
        QTest::addColumn<qint64>("toleranz");
        QTest::addColumn<int>("antwort"); // FrageAntwort
        QTest::addColumn<bool>("gefragt");
        QTest::addColumn<bool>("behalten");
        const int ja = int(FrageAntwort::Ja), nein = int(FrageAntwort::Nein);
        QTest::newRow("Quelle neuer")
            << 5000LL << 1000LL << 1LL << 2LL << 0LL << ja << false << false;
        QTest::newRow("Ziel neuer")
            << 1000LL << 5000LL << 1LL << 1LL << 0LL << nein << false << true;
        QTest::newRow("gleich") << 1000LL << 1000LL << 7LL << 7LL << 0LL << nein << false << false;
        // 1999 ms and 1000 ms fall in the same second, so the two files count as the same age.
        QTest::newRow("gleiche Sekunde, andere Bruchteile")
            << 1999LL << 1000LL << 7LL << 7LL << 0LL << nein << false << false;
        QTest::newRow("gleiche Zeit, andere Grösse: gefragt, 'Ja, alle' nur für diese")
            << 1000LL << 1000LL << 7LL << 8LL << 0LL << ja << true << false;
        // The difference is 2000 ms, which is within the tolerance of 2000, so the two times are
        // equal. In the next row the difference is 3000 ms, so the source is newer.
        QTest::newRow("FAT: 2 s sind dieselbe Zeit")
            << 3000LL << 1000LL << 7LL << 7LL << 2000LL << nein << false << false;
        QTest::newRow("FAT: 3 s Quelle neuer")
            << 4000LL << 1000LL << 7LL << 7LL << 2000LL << ja << false << false;
    }
    void entscheidung() {
        QFETCH(qint64, neuMs);
        QFETCH(qint64, altMs);
        QFETCH(qint64, neuGroesse);
        QFETCH(qint64, altGroesse);
        QFETCH(qint64, toleranz);
        QFETCH(int, antwort);
        QFETCH(bool, gefragt);
        QFETCH(bool, behalten);
        // Every question put to the user is answered with "Ja, alle". The size-conflict row
        // expects only Ja back, so the blanket answer does not carry over to later files.
        SkriptRueckfragen benutzer;
        benutzer.frageAntworten = {FrageAntwort::JaAlle};
        NeuereBleibt entscheider(benutzer, toleranz);
        StapelFrage f;
        f.art = StapelFrage::Art::Ersetzen;
        f.zielPfad = QStringLiteral("/z/a");
        f.zeitNeu = Zeit(neuMs);
        f.zeitVorhanden = Zeit(altMs);
        f.groesseNeu = neuGroesse;
        f.groesseVorhanden = altGroesse;
        QCOMPARE(int(entscheider.frage(f)), antwort);
        QCOMPARE(benutzer.fragen.size(), gefragt ? 1 : 0);
        // Only the row where the target is newer records it as kept.
        QCOMPARE(entscheider.behalten().size(), behalten ? 1 : 0);
    }

    // The comparison before the engine: what is handed over (relative source paths, each to the
    // same place on the other side) and which newer targets are kept.
    void plan_data() {
        // Each tree line uses BaumBauen's notation, and alt and neu are the second suffixes.
        // uebergeben lists what goes to the engine, relative to each side. A folder missing on the
        // right goes over whole as one entry. A folder present on both sides is descended into,
        // and a file facing a folder is left to the engine.
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("rechts");
        QTest::addColumn<QStringList>("uebergeben");
        QTest::addColumn<QStringList>("behalten");
        const QString alt = QStringLiteral("@1000000"), neu = QStringLiteral("@2000000");
        QTest::newRow("fehlt rechts") << QStringList{"a.txt=x" + alt} << QStringList{}
                                      << QStringList{"a.txt"} << QStringList{};
        QTest::newRow("gleich") << QStringList{"a.txt=x" + alt} << QStringList{"a.txt=x" + alt}
                                << QStringList{} << QStringList{};
        QTest::newRow("links neuer") << QStringList{"a.txt=x" + neu} << QStringList{"a.txt=x" + alt}
                                     << QStringList{"a.txt"} << QStringList{};
        QTest::newRow("rechts neuer")
            << QStringList{"a.txt=x" + alt} << QStringList{"a.txt=x" + neu} << QStringList{}
            << QStringList{"a.txt"};
        QTest::newRow("gleiche Sekunde, andere Grösse")
            << QStringList{"a.txt=xy" + alt} << QStringList{"a.txt=x" + alt} << QStringList{"a.txt"}
            << QStringList{};
        QTest::newRow("Ordner fehlt rechts: ganz")
            << QStringList{"sub/x.txt=x" + alt, "sub/tief/y.txt=y" + alt} << QStringList{}
            << QStringList{"sub"} << QStringList{};
        QTest::newRow("Ordner auf beiden Seiten: nur was fehlt, in der Tiefe")
            << QStringList{"sub/x.txt=x" + alt, "sub/tief/y.txt=y" + neu, "sub/leer/"}
            << QStringList{"sub/x.txt=x" + alt, "sub/tief/y.txt=y" + alt}
            << QStringList{"sub/leer", "sub/tief/y.txt"} << QStringList{};
        QTest::newRow("Datei gegen Ordner: an die Stapelmaschine")
            << QStringList{"a=x" + alt, "b/"} << QStringList{"a/", "b=x" + alt}
            << QStringList{"a", "b"} << QStringList{};
    }
    void plan() {
        QFETCH(QStringList, links);
        QFETCH(QStringList, rechts);
        QFETCH(QStringList, uebergeben);
        QFETCH(QStringList, behalten);
        TestUmgebung u;
        const QString l = u.ordner() + QStringLiteral("/L");
        const QString r = u.ordner() + QStringLiteral("/R");
        BaumBauen(l, links);
        BaumBauen(r, rechts);
        KeinFortschritt still;
        // Progress is discarded, since only the plan is checked.
        const AngleichenPlan p = AngleichenPlanen(l, r, 0, still);
        QCOMPARE(Relativ(p.quellen, l), uebergeben);
        // Sources relative to L and targets relative to R are the same list, so each source goes
        // to the same relative place on the other side.
        QCOMPARE(Relativ(p.ziele, r), uebergeben);
        QCOMPARE(Relativ(p.behalten, r), behalten);
        QVERIFY(!p.abgebrochen);
    }

    // A tree already in step is left exactly as it is (no file written again, no question), and
    // a file of the same second but another size still reaches the user through the engine.
    void nichtsZuTun() {
        TestUmgebung u;
        const QString l = u.ordner() + QStringLiteral("/L");
        const QString r = u.ordner() + QStringLiteral("/R");
        const QStringList baum{"a.txt=a@1000000", "sub/b.txt=b@1000000", ".punkt=p@1000000"};
        BaumBauen(l, baum);
        BaumBauen(r, baum);
        // The inode is recorded so the check after the run can show that the file was not replaced
        // by a new one.
        const ino_t vorher = LStat(r + "/sub/b.txt").st_ino;
        SkriptRueckfragen benutzer;
        ProtokollFortschritt f;
        const AngleichenErgebnis e = OrdnerAngleichen(l, r, f, benutzer);
        QVERIFY(e.stapel.fehler.isEmpty() && e.behalten.isEmpty() && benutzer.fragen.isEmpty());
        QCOMPARE(LStat(r + "/sub/b.txt").st_ino, vorher);

        // Same second but a different size ("anders" against "b"). The engine asks once, and the
        // answer Ja lets the new content through.
        Schreiben(l + "/sub/b.txt", "anders", 1000000);
        benutzer.frageAntworten = {FrageAntwort::Ja};
        OrdnerAngleichen(l, r, f, benutzer);
        QCOMPARE(benutzer.fragen.size(), 1);
        QCOMPARE(TestDateiLesen(r + "/sub/b.txt"), QByteArray("anders"));
    }

    // Other questions still reach the user, and "Ja, alle" never reaches the engine.
    void andereFragen() {
        SkriptRueckfragen benutzer;
        benutzer.frageAntworten = {FrageAntwort::JaAlle};
        // No tolerance is passed here, and only the kind of question matters.
        NeuereBleibt entscheider(benutzer);
        StapelFrage f;
        f.art = StapelFrage::Art::SchreibgeschuetztLoeschen;
        // A question that is not about replacing goes to the user, and the user's "Ja, alle" comes
        // back as plain Ja.
        QCOMPARE(entscheider.frage(f), FrageAntwort::Ja);
        QCOMPARE(benutzer.fragen.size(), 1);
    }

    // "Beide": left into right, then right into left. Both end with the union, the newer version
    // of every file on both sides, no side nested in the other, and nothing deleted.
    void beideRichtungen() {
        TestUmgebung u;
        const QString l = u.ordner() + QStringLiteral("/Links");
        const QString r = u.ordner() + QStringLiteral("/Rechts");
        Schreiben(l + "/nur-links.txt", "L", 1000000);
        Schreiben(l + "/.punkt", "P", 1000000);
        Schreiben(r + "/nur-rechts.txt", "R", 1000000);
        Schreiben(l + "/beide.txt", "links neuer", 2000000);
        Schreiben(r + "/beide.txt", "alt", 1000000);
        Schreiben(l + "/sub/tief.txt", "alt", 1000000);
        Schreiben(r + "/sub/tief.txt", "rechts neuer", 2000000);
        Schreiben(l + "/sub/gleich.txt", "g", 1000000);
        Schreiben(r + "/sub/gleich.txt", "g", 1000000);
        // A relative symlink, which must reach the other side as a link with the same text rather
        // than as a copied file.
        QVERIFY(QFile::link(QStringLiteral("nur-links.txt"), l + "/verweis"));

        SkriptRueckfragen benutzer;
        ProtokollFortschritt f;
        const AngleichenErgebnis hin = OrdnerAngleichen(l, r, f, benutzer);
        QVERIFY(hin.meldung.isEmpty());
        QVERIFY(!hin.stapel.abgebrochen);
        QVERIFY(hin.stapel.fehler.isEmpty());
        // The first direction keeps only the right side's newer sub/tief.txt. beide.txt is
        // overwritten, because the left version is newer.
        QCOMPARE(hin.behalten, QStringList{r + "/sub/tief.txt"});
        // The reverse run copies tief.txt back to the left and the files that exist only on the
        // right. It asks no questions.
        const AngleichenErgebnis zurueck = OrdnerAngleichen(r, l, f, benutzer);
        QVERIFY(zurueck.stapel.fehler.isEmpty());
        // What the first direction copied is equal now: untouched, not "kept".
        QCOMPARE(zurueck.behalten, QStringList{});
        QVERIFY(benutzer.fragen.isEmpty());

        const QStringList erwartet = BaumListe(l);
        QCOMPARE(BaumListe(r), erwartet);
        QStringList rechts = Eintraege(r);
        rechts.sort();
        // The list holds no "Links" entry, so the left folder was not nested inside the right.
        QCOMPARE(rechts, (QStringList{".punkt", "beide.txt", "nur-links.txt", "nur-rechts.txt",
                                      "sub", "verweis"}));
        QCOMPARE(TestDateiLesen(r + "/beide.txt"), QByteArray("links neuer"));
        QCOMPARE(TestDateiLesen(l + "/sub/tief.txt"), QByteArray("rechts neuer"));
        QCOMPARE(LinkText(r + "/verweis"), QStringLiteral("nur-links.txt"));
    }

    // Each row is relative to one scratch folder. LinkAufA is a symlink to A, so the same folder
    // is reached by two names.
    void verweigert_data() {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("derselbe Ordner") << "A"
                                         << "A";
        QTest::newRow("über einen Link derselbe") << "A"
                                                  << "LinkAufA";
        QTest::newRow("Ziel in der Quelle") << "A"
                                            << "A/innen";
        QTest::newRow("Quelle im Ziel") << "A/innen"
                                        << "A";
        QTest::newRow("fehlt") << "A"
                               << "Fehlt";
    }
    // Refused before anything is written.
    void verweigert() {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        TestUmgebung u;
        const QString o = u.ordner() + u'/';
        QDir(o).mkpath(QStringLiteral("A/innen"));
        Schreiben(o + "A/x.txt", "x", 1000000);
        QVERIFY(QFile::link(o + "A", o + "LinkAufA"));
        SkriptRueckfragen benutzer;
        ProtokollFortschritt f;
        const AngleichenErgebnis e = OrdnerAngleichen(o + quelle, o + ziel, f, benutzer);
        // A reason is given, and A and A/innen keep exactly their contents, so nothing was
        // written.
        QVERIFY(!e.meldung.isEmpty());
        QCOMPARE(Eintraege(o + "A"), (QStringList{"innen", "x.txt"}));
        QCOMPARE(Eintraege(o + "A/innen"), QStringList{});
    }

    // Letter case makes another folder here: "a" beside "A" can be synchronised.
    void grossKleinIstAndererOrdner() {
        TestUmgebung u;
        const QString o = u.ordner() + u'/';
        Schreiben(o + "A/x.txt", "x", 1000000);
        QDir(o).mkpath(QStringLiteral("a"));
        // An empty refusal means the pair is allowed. This relies on a file system where "A" and
        // "a" are distinct folders.
        QVERIFY(AngleichenVerweigert(o + "A", o + "a").isEmpty());
    }

    // Ctrl+S through the real window: the arrows follow the two trees' choices, "Beide" asks
    // once and merges both ways through the progress window.
    void dialog() {
        BefehleWelt welt;
        Schreiben(welt.p("Quelle/links.txt"), "L", 1000000);
        Schreiben(welt.p("Quelle/innen/neu.txt"), "neu", 2000000);
        Schreiben(welt.p("Ziel/rechts.txt"), "R", 1000000);
        Schreiben(welt.p("Ziel/innen/neu.txt"), "alt", 1000000);
        welt.start();
        // Ordner menu item 2 opens the Synchronisieren dialog. Any other modal dialog, such as the
        // progress windows, passes the qobject_cast check below untouched.
        QAction* aktion = welt.form->menueEintrag(QStringLiteral("Ordner"), 2);
        QVERIFY(aktion->isEnabled());
        QList<bool> pfeile;
        ModalSkript skript([&](QDialog& d) {
            auto* a = qobject_cast<Angleichen*>(&d);
            if (!a)
                return;
            // The arrow states are recorded in order: as the dialog opens, with both sides set to
            // the same folder, and with the right side inside the left. Finally arrow 2 is
            // recorded with two distinct folders.
            pfeile << a->pfeil(0)->isEnabled();
            QVERIFY(a->ordnerWaehlen(1, QStringLiteral("c:\\Quelle")));
            QVERIFY(a->ordnerWaehlen(2, QStringLiteral("c:\\Quelle")));
            pfeile << a->pfeil(0)->isEnabled();
            QVERIFY(a->ordnerWaehlen(2, QStringLiteral("c:\\Quelle\\innen")));
            pfeile << a->pfeil(0)->isEnabled();
            QVERIFY(a->ordnerWaehlen(2, QStringLiteral("c:\\Ziel")));
            pfeile << a->pfeil(2)->isEnabled();
            // Arrow 2 starts the merge in both directions. reject() then closes the dialog, if it
            // is still open.
            a->pfeil(2)->click();
            a->reject();
        });
        aktion->trigger();
        QCOMPARE(pfeile, (QList<bool>{false, false, false, true}));
        // One progress window appears for each direction after the dialog itself.
        QCOMPARE(skript.titel(),
                 (QStringList{"Synchronisieren", "Fortschrittanzeige", "Fortschrittanzeige"}));
        QCOMPARE(welt.meldungen.meldungen().first().titel,
                 QStringLiteral("Parvane - Synchronisieren"));
        QCOMPARE(BaumListe(welt.p("Quelle")), BaumListe(welt.p("Ziel")));
        QCOMPARE(TestDateiLesen(welt.p("Ziel/innen/neu.txt")), QByteArray("neu"));
        // The source was merged into the target, not copied in as a subfolder.
        QVERIFY(!QFileInfo::exists(welt.p("Ziel/Quelle")));
    }
};

QTEST_MAIN(TestOrdnerAngleichen)
#include "tst_ordner_angleichen.moc"
