// The folder tree read lazily on worker threads: what a folder shows and in which order, which
// folders get an expand button, one read per node and start, renaming in place with keys that
// follow, links that expand-all passes by, finding nodes by their keys, and the tree following
// changes made outside it.
#include "oberflaeche/meldung.h"
#include "support/testumgebung.h"
#include "views/baum_ansicht.h"
#include "views/baum_modell.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

class TestBaumModell : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_umgebung;

    QString p(const QString& relativ) const { return m_umgebung->ordner() + u'/' + relativ; }
    void ordner(const QString& relativ) const { QDir().mkpath(p(relativ)); }
    void datei(const QString& relativ) const { m_umgebung->dateiAnlegen(relativ, "x"); }

    // Expands the node and waits until its children are in.
    static bool aufklappen(BaumAnsicht& ansicht, const QModelIndex& knoten) {
        ansicht.expand(knoten);
        return QTest::qWaitFor([&] { return ansicht.baumModell()->istGelesen(knoten); }, 5000);
    }
    static QStringList texte(const BaumModell& modell, const QModelIndex& knoten) {
        QStringList liste;
        for (int i = 0; i < modell.rowCount(knoten); ++i)
            liste.append(modell.index(i, 0, knoten).data().toString());
        return liste;
    }
    void starten(BaumAnsicht& ansicht, bool dateiBaum = false) {
        ansicht.baumModell()->starten(QStringLiteral("c:"), m_umgebung->ordner(),
                                      QStringLiteral("Lokaler Datenträger (C:)"), dateiBaum);
        QVERIFY(aufklappen(ansicht, ansicht.baumModell()->wurzel()));
    }

private slots:
    void init() { m_umgebung = std::make_unique<TestUmgebung>(); }
    void cleanup() { m_umgebung.reset(); }

    // Folders and archives sorted together by their names in proper case (an archive after the
    // folder of its name), plain files only with "DateiBaum", after them; dot-names shown. Names
    // are shown as they are, a DOS name in capitals in proper case unless a case twin is shown
    // beside it.
    void inhaltUndOrdnung_data() {
        QTest::addColumn<bool>("dateiBaum");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("Ordner und Archive")
            << false << QStringList{".konfig",    "alpha", "Daten", "Readme",
                                    "readme.zip", "Tmp",   "zeta",  "Zeta.rar"};
        QTest::newRow("DateiBaum")
            << true << QStringList{".konfig", "alpha",     "Daten",      "Readme", "TMP",
                                   "zeta",    "brief.txt", "readme.zip", "tmp",    "Zeta.rar"};
    }
    void inhaltUndOrdnung() {
        QFETCH(bool, dateiBaum);
        QFETCH(QStringList, erwartet);
        for (const char* o : {"zeta", "Readme", "alpha", ".konfig", "DATEN", "TMP"})
            ordner(QString::fromLatin1(o));
        for (const char* d : {"readme.zip", "Zeta.rar", "brief.txt", "tmp"})
            datei(QString::fromLatin1(d));
        BaumAnsicht ansicht;
        starten(ansicht, dateiBaum);
        BaumModell& m = *ansicht.baumModell();
        QCOMPARE(texte(m, m.wurzel()), erwartet);
        QCOMPARE(m.schluessel(m.index(1, 0, m.wurzel())), QStringLiteral("c:\\alpha"));
    }

    // The probe decides the expand button.
    void probe_data() {
        QTest::addColumn<QStringList>("inhalt"); // below the folder; a trailing "/" is a folder
        QTest::addColumn<bool>("dateiBaum");
        QTest::addColumn<bool>("knopf");
        QTest::newRow("leer") << QStringList{} << false << false;
        QTest::newRow("nur Dateien") << QStringList{"a.txt", "b.doc"} << false << false;
        QTest::newRow("nur Dateien, DateiBaum") << QStringList{"a.txt"} << true << true;
        QTest::newRow("ein Archiv") << QStringList{"a.txt", "p.ZIP"} << false << true;
        QTest::newRow("Unterordner") << QStringList{"u/"} << false << true;
        QTest::newRow("versteckter Unterordner") << QStringList{".git/"} << false << true;
    }
    void probe() {
        QFETCH(QStringList, inhalt);
        QFETCH(bool, dateiBaum);
        QFETCH(bool, knopf);
        ordner(QStringLiteral("o"));
        for (const QString& e : inhalt) {
            if (e.endsWith(u'/'))
                ordner(QStringLiteral("o/") + e);
            else
                datei(QStringLiteral("o/") + e);
        }
        BaumAnsicht ansicht;
        starten(ansicht, dateiBaum);
        BaumModell& m = *ansicht.baumModell();
        QCOMPARE(m.hasChildren(m.index(0, 0, m.wurzel())), knopf);
    }

    // A folder the tree cannot read has no expand button; its siblings still show.
    void unlesbarerOrdner() {
        if (geteuid() == 0)
            QSKIP("root reads every folder");
        ordner(QStringLiteral("a/x"));
        ordner(QStringLiteral("b/x"));
        ordner(QStringLiteral("c/x"));
        QFile::setPermissions(p(QStringLiteral("b")), QFileDevice::WriteOwner);
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        QCOMPARE(texte(m, m.wurzel()), (QStringList{"a", "b", "c"}));
        QVERIFY(!m.hasChildren(m.index(1, 0, m.wurzel())));
        QVERIFY(m.hasChildren(m.index(2, 0, m.wurzel())));
        QFile::setPermissions(p(QStringLiteral("b")), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
    }

    // Collapsing and expanding again reads nothing; a change outside is read for the node alone;
    // a new start reads again.
    void einmalLesen() {
        ordner(QStringLiteral("daten/alt"));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        const QModelIndex daten = m.index(0, 0, m.wurzel());
        QVERIFY(aufklappen(ansicht, daten));
        QCOMPARE(m.lesungen(), 2);
        ansicht.collapse(daten);
        QVERIFY(aufklappen(ansicht, daten));
        QCOMPARE(m.lesungen(), 2);
        ordner(QStringLiteral("daten/neu"));
        QTRY_COMPARE(texte(m, daten), (QStringList{"alt", "neu"}));
        QCOMPARE(m.lesungen(), 2);
        QCOMPARE(m.erneuerungen(), 1);
        starten(ansicht);
        QVERIFY(aufklappen(ansicht, m.index(0, 0, m.wurzel())));
        QCOMPARE(texte(m, m.index(0, 0, m.wurzel())), (QStringList{"alt", "neu"}));
    }

    // A renamed folder's read children carry the new name in their keys; the name is taken
    // exactly as typed, blanks at its ends too. Names with a character no file name may hold are
    // refused and nothing changes; a failed rename says so in its title.
    void umbenennen() {
        ordner(QStringLiteral("daten/briefe"));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        const QModelIndex daten = m.index(0, 0, m.wurzel());
        QVERIFY(aufklappen(ansicht, daten));
        MeldungSkript meldungen;
        QVERIFY(!m.setData(daten, QStringLiteral("a:b"), Qt::EditRole));
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Fehler - Ungültiges Zeichen"));
        QVERIFY(m.setData(daten, QStringLiteral(" Archiv 2026 "), Qt::EditRole));
        QVERIFY(QFileInfo(p(QStringLiteral(" Archiv 2026 /briefe"))).isDir());
        QCOMPARE(daten.data().toString(), QStringLiteral(" Archiv 2026 "));
        QCOMPARE(daten.data(Qt::EditRole).toString(), QStringLiteral(" Archiv 2026 "));
        QCOMPARE(m.schluessel(m.index(0, 0, daten)), QStringLiteral("c:\\ Archiv 2026 \\briefe"));
        QCOMPARE(m.nativerPfad(m.index(0, 0, daten)), p(QStringLiteral(" Archiv 2026 /briefe")));
        // An existing name is never replaced.
        ordner(QStringLiteral("anderer"));
        QVERIFY(!m.setData(daten, QStringLiteral("anderer"), Qt::EditRole));
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Umbenennen"));
        QVERIFY(QFileInfo(p(QStringLiteral(" Archiv 2026 /briefe"))).isDir());
    }

    // What is done outside shows in the tree without a key: folders and archives made, removed
    // or renamed come and go at their sorted places; the nodes that stay keep their expansion
    // and the cursor; a removed node under the cursor leaves it on the folder above.
    void folgtDerPlatte_data() {
        QTest::addColumn<QString>("tat"); // "mkdir a", "touch a", "rm a", "mv a b" below C:
        QTest::addColumn<QStringList>("wurzel");
        QTest::addColumn<QStringList>("daten"); // empty: daten has gone
        QTest::addColumn<QString>("cursor");
        const QStringList wurzel{"daten", "zeta"};
        const QStringList daten{"alt", "briefe"};
        const QString briefe = QStringLiteral("c:\\daten\\briefe");
        QTest::newRow("Ordner gemacht")
            << "mkdir neu" << QStringList{"daten", "neu", "zeta"} << daten << briefe;
        QTest::newRow("Archiv gemacht")
            << "touch paket.zip" << QStringList{"daten", "paket.zip", "zeta"} << daten << briefe;
        QTest::newRow("Ordner entfernt") << "rm zeta" << QStringList{"daten"} << daten << briefe;
        QTest::newRow("Ordner umbenannt")
            << "mv zeta alpha" << QStringList{"alpha", "daten"} << daten << briefe;
        QTest::newRow("tiefer gemacht")
            << "mkdir daten/neu" << wurzel << QStringList{"alt", "briefe", "neu"} << briefe;
        QTest::newRow("Ordner unter dem Cursor entfernt")
            << "rm daten/briefe" << wurzel << QStringList{"alt"} << "c:\\daten";
        QTest::newRow("Ordner unter dem Cursor umbenannt")
            << "mv daten/briefe daten/post" << wurzel << QStringList{"alt", "post"} << "c:\\daten";
        QTest::newRow("Ordner über dem Cursor entfernt")
            << "rm daten" << QStringList{"zeta"} << QStringList{} << "c:";
    }
    void folgtDerPlatte() {
        QFETCH(QString, tat);
        QFETCH(QStringList, wurzel);
        QFETCH(QStringList, daten);
        QFETCH(QString, cursor);
        ordner(QStringLiteral("daten/alt/x"));
        ordner(QStringLiteral("daten/briefe"));
        ordner(QStringLiteral("zeta"));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        QVERIFY(aufklappen(ansicht, m.suchen(QStringLiteral("c:\\daten"))));
        QVERIFY(aufklappen(ansicht, m.suchen(QStringLiteral("c:\\daten\\alt"))));
        ansicht.setCurrentIndex(m.suchen(QStringLiteral("c:\\daten\\briefe")));

        const QStringList teile = tat.split(u' ');
        const QString befehl = teile.at(0);
        if (befehl == u"mkdir")
            ordner(teile.at(1));
        else if (befehl == u"touch")
            datei(teile.at(1));
        else if (befehl == u"rm")
            QVERIFY(QDir(p(teile.at(1))).removeRecursively());
        else
            QVERIFY(QDir().rename(p(teile.at(1)), p(teile.at(2))));

        QTRY_COMPARE(texte(m, m.wurzel()), wurzel);
        const QModelIndex datenKnoten = m.suchen(QStringLiteral("c:\\daten"));
        if (daten.isEmpty()) {
            QVERIFY(!datenKnoten.isValid());
        } else {
            QTRY_COMPARE(texte(m, datenKnoten), daten);
            QVERIFY(ansicht.isExpanded(m.suchen(QStringLiteral("c:\\daten\\alt"))));
        }
        QCOMPARE(m.schluessel(ansicht.currentIndex()), cursor);
        QCOMPARE(m.lesungen(), 3);
    }

    // An empty folder under the cursor gets its expand button when a folder comes into it;
    // the button opens it.
    void leererOrdnerBekommtKnopf() {
        ordner(QStringLiteral("leer"));
        ordner(QStringLiteral("voll/x"));
        BaumAnsicht ansicht;
        ansicht.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ansicht));
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        const QModelIndex leer = m.suchen(QStringLiteral("c:\\leer"));
        QVERIFY(!m.hasChildren(leer));
        ansicht.setCurrentIndex(leer);
        ordner(QStringLiteral("leer/neu"));
        QTRY_VERIFY(m.hasChildren(leer));
        QTest::keyClick(&ansicht, Qt::Key_Right);
        QTRY_COMPARE(texte(m, leer), QStringList{"neu"});
        QVERIFY(ansicht.isExpanded(leer));
    }

    // A copy of many folders into a shown folder is read again a few times, not once a folder.
    void stossWirdZusammengefasst() {
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        constexpr int anzahl = 1000;
        for (int i = 0; i < anzahl; ++i)
            QVERIFY(QDir().mkdir(p(QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')))));
        QTRY_COMPARE_WITH_TIMEOUT(m.rowCount(m.wurzel()), anzahl, 20000);
        QCOMPARE(m.index(anzahl - 1, 0, m.wurzel()).data().toString(), QStringLiteral("n0999"));
        QVERIFY2(m.erneuerungen() < anzahl / 20, qPrintable(QString::number(m.erneuerungen())));
    }

    // After a rename in place the folders below are watched under their new paths, and a
    // renamed node that stood out of order goes to its place with the next change.
    void nachUmbenennenBeobachtet() {
        ordner(QStringLiteral("daten/briefe"));
        ordner(QStringLiteral("mitte"));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        const QModelIndex daten = m.index(0, 0, m.wurzel());
        QVERIFY(aufklappen(ansicht, daten));
        QVERIFY(m.setData(daten, QStringLiteral("zuletzt"), Qt::EditRole));
        ordner(QStringLiteral("zuletzt/neu"));
        QTRY_COMPARE(texte(m, daten), (QStringList{"briefe", "neu"}));
        ordner(QStringLiteral("anfang"));
        QTRY_COMPARE(texte(m, m.wurzel()), (QStringList{"anfang", "mitte", "zuletzt"}));
        QVERIFY(ansicht.isExpanded(m.suchen(QStringLiteral("c:\\zuletzt"))));
        QCOMPARE(m.nativerPfad(m.suchen(QStringLiteral("c:\\zuletzt\\neu"))),
                 p(QStringLiteral("zuletzt/neu")));
    }

    // A folder removed outside while its children are still being read or put in: the node
    // goes, its reading comes to nothing, the rest of the tree is whole.
    void ordnerGehtWaehrendEsGelesenWird() {
        for (int i = 0; i < 800; ++i)
            ordner(QStringLiteral("gross/u%1").arg(i));
        ordner(QStringLiteral("klein/x"));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        ansicht.expand(m.suchen(QStringLiteral("c:\\gross")));
        QVERIFY(QDir(p(QStringLiteral("gross"))).removeRecursively());
        QTRY_COMPARE(texte(m, m.wurzel()), QStringList{"klein"});
        QTRY_COMPARE(m.laufend(), 0);
        QVERIFY(aufklappen(ansicht, m.suchen(QStringLiteral("c:\\klein"))));
        QCOMPARE(texte(m, m.suchen(QStringLiteral("c:\\klein"))), QStringList{"x"});
    }

    // While the user is busy (a name typed in place, a dialog) a change waits and is asked
    // about again; afterwards it shows.
    void wartetWaehrendDerBenutzerArbeitet() {
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        int gefragt = 0;
        bool beschaeftigt = true;
        m.setzeWartenSolange([&] {
            ++gefragt;
            return beschaeftigt;
        });
        ordner(QStringLiteral("neu"));
        QTRY_VERIFY(gefragt >= 2);
        QCOMPARE(m.rowCount(m.wurzel()), 0);
        beschaeftigt = false;
        QTRY_COMPARE(texte(m, m.wurzel()), QStringList{"neu"});
    }

    // A screen reader opens a folder node by its action, as Right does.
    void knotenFuerVorleser() {
        ordner(QStringLiteral("v1/v2"));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        const QModelIndex v1 = m.suchen(QStringLiteral("c:\\v1"));
        QVERIFY(v1.isValid());
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&ansicht);
        QVERIFY(zugang);
        QAccessibleInterface* knoten = nullptr;
        for (int i = 0; i < zugang->childCount() && !knoten; ++i)
            if (QAccessibleInterface* k = zugang->child(i);
                k && k->text(QAccessible::Name).compare(u"v1", Qt::CaseInsensitive) == 0)
                knoten = k;
        QVERIFY(knoten);
        QAccessibleActionInterface* aktionen = knoten->actionInterface();
        QVERIFY(aktionen && aktionen->actionNames().contains(QStringLiteral("expand")));
        aktionen->doAction(QStringLiteral("expand"));
        QVERIFY(ansicht.isExpanded(v1));
    }

    // Expand-all opens five levels and passes links by, so a loop cannot run away.
    void allesAufklappen() {
        ordner(QStringLiteral("e1/e2/e3/e4/e5/e6/e7"));
        QVERIFY(QFile::link(p(QStringLiteral("e1")), p(QStringLiteral("e1/e2/schleife"))));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        ansicht.allesAufklappen(true);
        const QString e5 = QStringLiteral("c:\\e1\\e2\\e3\\e4\\e5");
        QVERIFY(QTest::qWaitFor([&] { return m.suchen(e5).isValid() && m.laufend() == 0; }, 5000));
        QTest::qWait(50);
        QVERIFY(ansicht.isExpanded(m.suchen(QStringLiteral("c:\\e1\\e2\\e3\\e4"))));
        QVERIFY(!ansicht.isExpanded(m.suchen(e5)));
        const QModelIndex schleife = m.suchen(QStringLiteral("c:\\e1\\e2\\schleife"));
        QVERIFY(m.istLink(schleife));
        QVERIFY(m.hasChildren(schleife));
        QVERIFY(!ansicht.isExpanded(schleife));
        ansicht.allesAufklappen(false);
        QVERIFY(ansicht.isExpanded(m.wurzel()));
        QVERIFY(!ansicht.isExpanded(m.suchen(QStringLiteral("c:\\e1"))));
    }

    // Keys are looked up exactly first, else without case where one child matches.
    void suchen() {
        ordner(QStringLiteral("Texte/Briefe"));
        ordner(QStringLiteral("zwei"));
        ordner(QStringLiteral("ZWEI"));
        BaumAnsicht ansicht;
        starten(ansicht);
        BaumModell& m = *ansicht.baumModell();
        QVERIFY(aufklappen(ansicht, m.suchen(QStringLiteral("c:\\Texte"))));
        QCOMPARE(m.schluessel(m.suchen(QStringLiteral("C:\\texte\\BRIEFE"))),
                 QStringLiteral("c:\\Texte\\Briefe"));
        QCOMPARE(m.schluessel(m.suchen(QStringLiteral("c:\\ZWEI"))), QStringLiteral("c:\\ZWEI"));
        QVERIFY(!m.suchen(QStringLiteral("c:\\Zwei")).isValid());
        QCOMPARE(m.schluessel(m.naechsterVorfahr(QStringLiteral("c:\\Texte\\fehlt\\x"))),
                 QStringLiteral("c:\\Texte"));
    }
};

QTEST_MAIN(TestBaumModell)
#include "tst_baum_modell.moc"
