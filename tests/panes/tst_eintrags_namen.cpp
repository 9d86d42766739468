#include "panes/eintrags_namen.h"
#include "panes/text_vorrat.h"

#include <QSet>
#include <QtTest>

// A pane's entry names kept as one folder plus names, mixed with whole entries: every way of
// reading them gives what the same QStringList would give.
class TestEintragsNamen : public QObject {
    Q_OBJECT

    // A folder's entries as a listing makes them, a parent entry and whole entries of other
    // folders between them (as a result list or a renamed entry has them).
    static EintragsNamen gemischt() {
        EintragsNamen n;
        n.ordnerSetzen(QStringLiteral("c:\\texte\\"));
        n.append(QStringLiteral(".."));
        n.anhaengen(QStringLiteral("Briefe"), true);
        n.anhaengen(QStringLiteral("brief.txt"), false);
        n.append(QStringLiteral("d:\\anderswo\\brief.txt"));
        n.append(QStringLiteral(":d:\\anderswo\\Briefe"));
        n.anhaengen(QStringLiteral("Briefe"), false);    // a file of the same name as the folder
        n.append(QStringLiteral("c:\\texte\\ganz.txt")); // whole, though in the folder
        return n;
    }
    static QStringList erwartet() {
        return {"..",
                ":c:\\texte\\Briefe",
                "c:\\texte\\brief.txt",
                "d:\\anderswo\\brief.txt",
                ":d:\\anderswo\\Briefe",
                "c:\\texte\\Briefe",
                "c:\\texte\\ganz.txt"};
    }

private slots:
    void liestWieDieListe() {
        const EintragsNamen n = gemischt();
        const QStringList e = erwartet();
        QCOMPARE(n.size(), e.size());
        QCOMPARE(n.toList(), e);
        QVERIFY(n == e && e == n);
        QStringList durchlaufen;
        for (const QString& s : n)
            durchlaufen << s;
        QCOMPARE(durchlaufen, e);
        QCOMPARE(QSet<QString>(n.cbegin(), n.cend()), QSet<QString>(e.cbegin(), e.cend()));
        for (qsizetype i = 0; i < e.size(); ++i) {
            QCOMPARE(n.at(i), e.at(i));
            QCOMPARE(n[i], e.at(i));
            QCOMPARE(n.istOrdner(i), e.at(i).startsWith(u':'));
            QCOMPARE(n.letzterTeil(i), QStringView(e.at(i)).mid(e.at(i).lastIndexOf(u'\\') + 1));
        }
        QCOMPARE(n.value(-1), QString());
        QCOMPARE(n.value(e.size(), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(n.mid(2, 3), e.mid(2, 3));
        QCOMPARE(n.mid(5), e.mid(5));
        QCOMPARE(n.join(u'|'), e.join(u'|'));
        const QStringList umgewandelt = n;
        QCOMPARE(umgewandelt, e);
    }

    // Each entry is found by its whole text, never by a text that only shares its name or its
    // folder, and with case.
    void suchen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ab");
        for (const QString& s : erwartet())
            QTest::newRow(qPrintable(s)) << s << 0;
        QTest::newRow("ab hinter dem ersten") << "c:\\texte\\Briefe" << 5;
        QTest::newRow("Name allein") << "brief.txt" << 0;
        QTest::newRow("Ordner allein") << "c:\\texte\\" << 0;
        QTest::newRow("Ordner mit Marke") << ":c:\\texte\\" << 0;
        QTest::newRow("Datei als Ordner") << ":c:\\texte\\brief.txt" << 0;
        QTest::newRow("andere Schreibung") << "C:\\TEXTE\\brief.txt" << 0;
        QTest::newRow("Name länger") << "c:\\texte\\brief.txt2" << 0;
        QTest::newRow("leer") << "" << 0;
    }
    void suchen() {
        QFETCH(QString, text);
        QFETCH(int, ab);
        const EintragsNamen n = gemischt();
        QCOMPARE(n.indexOf(text, ab), erwartet().indexOf(text, ab));
        QCOMPARE(n.contains(text), erwartet().contains(text));
    }

    // Changes keep the order and the kinds of the other entries; a copy stays as it was.
    void aendern() {
        EintragsNamen n = gemischt();
        const EintragsNamen kopie = n;
        QStringList e = erwartet();
        QVERIFY(n == kopie);
        n.replace(2, QStringLiteral("c:\\texte\\neu.txt"));
        e.replace(2, QStringLiteral("c:\\texte\\neu.txt"));
        n.swapItemsAt(1, 4);
        e.swapItemsAt(1, 4);
        n.removeAt(0);
        e.removeAt(0);
        n.append(QStringLiteral("x"));
        e.append(QStringLiteral("x"));
        QCOMPARE(n.toList(), e);
        QVERIFY(n != kopie);
        QCOMPARE(kopie.toList(), erwartet());
        QCOMPARE(n.indexOf(QStringLiteral("c:\\texte\\neu.txt")), 1);
        QCOMPARE(n.indexOf(QStringLiteral(":c:\\texte\\Briefe")), 3);
        n.clear();
        QVERIFY(n.isEmpty());
        QCOMPARE(n.ordner(), QString());
    }

    // Lists that read the same are equal however they keep their entries; a list differs from
    // one with another folder.
    void gleichheit() {
        EintragsNamen a;
        a.ordnerSetzen(QStringLiteral("c:\\a\\"));
        a.anhaengen(QStringLiteral("x"), false);
        a.anhaengen(QStringLiteral("y"), true);
        const EintragsNamen ganz{QStringLiteral("c:\\a\\x"), QStringLiteral(":c:\\a\\y")};
        QVERIFY(a == ganz);
        EintragsNamen b;
        b.ordnerSetzen(QStringLiteral("c:\\b\\"));
        b.anhaengen(QStringLiteral("x"), false);
        b.anhaengen(QStringLiteral("y"), true);
        QVERIFY(a != b);
        QVERIFY(a != EintragsNamen{QStringLiteral("c:\\a\\x")});
    }

    // Names a listing writes into shared blocks (several blocks, with names of their own and
    // whole entries between them) read back exactly, share their storage with the names given,
    // and keep it alive after the pool and the given names are gone.
    void namenInGemeinsamenBloecken() {
        EintragsNamen n;
        n.ordnerSetzen(QStringLiteral("c:\\viele\\"));
        QStringList e;
        QList<const QChar*> speicher;
        {
            TextVorrat vorrat;
            for (int i = 0; i < 5000; ++i) {
                const bool ordner = i % 7 == 0;
                const QString name = QStringLiteral("Datei %1 äöü.txt").arg(i);
                if (i % 500 == 3) { // now and then a name of its own, or a whole entry
                    n.anhaengen(QString(name), ordner);
                    n.append(QStringLiteral("d:\\sonst\\") + name);
                    e << (ordner ? QStringLiteral(":") : QString()) +
                             QStringLiteral("c:\\viele\\") + name
                      << QStringLiteral("d:\\sonst\\") + name;
                    speicher << nullptr << nullptr;
                    continue;
                }
                const QString imBlock = vorrat.imBlock(name);
                n.anhaengen(imBlock, ordner);
                e << (ordner ? QStringLiteral(":") : QString()) + QStringLiteral("c:\\viele\\") +
                         name;
                speicher << imBlock.constData();
            }
            n.anhaengen(QString(70000, u'x'), false); // longer than a block entry can say
            e << QStringLiteral("c:\\viele\\") + QString(70000, u'x');
            speicher << nullptr;
        }
        QCOMPARE(n.toList(), e);
        for (qsizetype i = 0; i < e.size(); ++i) {
            QCOMPARE(n.letzterTeil(i), QStringView(e.at(i)).mid(e.at(i).lastIndexOf(u'\\') + 1));
            QCOMPARE(n.istOrdner(i), e.at(i).startsWith(u':'));
            if (speicher.at(i))
                QCOMPARE(n.gespeichert(i).constData(), speicher.at(i));
        }
        QCOMPARE(n.indexOf(e.at(4321)), 4321);
        QCOMPARE(n.indexOf(e.last()), e.size() - 1);

        EintragsNamen kopie = n;
        QVERIFY(kopie == n);
        kopie.swapItemsAt(1, 4000);
        e.swapItemsAt(1, 4000);
        kopie.removeAt(2);
        e.removeAt(2);
        kopie.replace(3, QStringLiteral("neu"));
        kopie.replace(3, QStringLiteral("neuer")); // renamed again
        kopie.replace(4, QStringLiteral("auch"));
        e.replace(3, QStringLiteral("neuer"));
        e.replace(4, QStringLiteral("auch"));
        QCOMPARE(kopie.toList(), e);
        QVERIFY(kopie != n);
    }
};

QTEST_GUILESS_MAIN(TestEintragsNamen)
#include "tst_eintrags_namen.moc"
