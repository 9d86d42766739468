#include "jobs/duplikate.h"

#include "platform/fortschritt.h"
#include "support/testumgebung.h"

#include <QtTest>

#include <unistd.h>

namespace {

struct Abbruch : KeinFortschritt {
    int rest = -1; // polls until cancel; -1 never
    bool abgebrochen() override { return rest >= 0 && rest-- == 0; }
};

} // namespace

// The duplicate pass: candidates by (name, size) or size alone, groups by equal content, in
// recording order.
class TestDuplikate : public QObject {
    Q_OBJECT
    TestUmgebung welt;

    SearchHit datei(const QString& rel, const QByteArray& inhalt) {
        SearchHit h;
        h.nativerPfad = welt.dateiAnlegen(rel, inhalt);
        h.name = rel.mid(rel.lastIndexOf(u'/') + 1);
        h.pfad = rel;
        h.groesse = inhalt.size();
        return h;
    }

    static QStringList pfade(const QList<SearchHit>& zeilen) {
        QStringList p;
        for (const SearchHit& h : zeilen)
            p.append(h.pfad);
        return p;
    }

private slots:
    void gruppen() {
        const QByteArray zehn = "0123456789";
        // Beyond the first block: equal beginnings, one differing near the end.
        const QByteArray gross(40000, 'e');
        QByteArray grossAnders = gross;
        grossAnders[39000] = 'E';
        const QList<SearchHit> dateien{
            datei(QStringLiteral("x/b.txt"), "bbbbbbbbbb"),
            datei(QStringLiteral("1/a.txt"), zehn),
            datei(QStringLiteral("1/A.TXT"), zehn), // other case: no duplicate
            datei(QStringLiteral("2/a.txt"), zehn),
            datei(QStringLiteral("y/b.txt"), "bbbbbbbbbb"),
            datei(QStringLiteral("3/a.txt"), zehn),
            datei(QStringLiteral("4/c.txt"), zehn),
            datei(QStringLiteral("5/c.txt"), zehn + "x"), // 10 and 11 bytes
            datei(QStringLiteral("6/d.txt"), "same size1"),
            datei(QStringLiteral("7/d.txt"), "same size2"), // same name and size, other bytes
            datei(QStringLiteral("8/d.txt"), "same size1"),
            datei(QStringLiteral("9/e.bin"), gross),
            datei(QStringLiteral("10/e.bin"), grossAnders),
            datei(QStringLiteral("11/e.bin"), gross),
        };
        KeinFortschritt f;
        const DuplikatErgebnis e = DuplicateSuchen(dateien, f);
        QVERIFY(!e.abgebrochen);
        QCOMPARE(pfade(e.zeilen),
                 (QStringList{"x/b.txt", "y/b.txt", "1/a.txt", "2/a.txt", "3/a.txt", "6/d.txt",
                              "8/d.txt", "9/e.bin", "11/e.bin"}));
    }

    // By content alone: names do not matter, empty files take no part, and a file's second name
    // (a hard link) is the same file, not a duplicate.
    void nurInhalt() {
        const QByteArray zehn = "0123456789";
        const QByteArray gross(40000, 'e');
        QByteArray grossAnders = gross;
        grossAnders[39000] = 'E';
        QList<SearchHit> dateien{
            datei(QStringLiteral("n/x/b.txt"), "bbbbbbbbbb"),
            datei(QStringLiteral("n/1/a.txt"), zehn),
            datei(QStringLiteral("n/1/A.TXT"), zehn),
            datei(QStringLiteral("n/y/b.txt"), "bbbbbbbbbb"),
            datei(QStringLiteral("n/4/c.txt"), zehn),
            datei(QStringLiteral("n/6/d.txt"), "same size1"),
            datei(QStringLiteral("n/8/anders.txt"), "same size1"),
            datei(QStringLiteral("n/leer1"), {}),
            datei(QStringLiteral("n/leer2"), {}),
            datei(QStringLiteral("n/h/zweiter-name.txt"), zehn),
            datei(QStringLiteral("n/9/e.bin"), gross),
            datei(QStringLiteral("n/10/x.bin"), grossAnders),
            datei(QStringLiteral("n/11/y.bin"), gross),
        };
        const QByteArray link = dateien[9].nativerPfad.toUtf8();
        QVERIFY(::unlink(link.constData()) == 0);
        QVERIFY(::link(dateien[1].nativerPfad.toUtf8().constData(), link.constData()) == 0);
        KeinFortschritt f;
        const DuplikatErgebnis e = DuplicateSuchen(dateien, f, DuplikatArt::Inhalt);
        QCOMPARE(pfade(e.zeilen),
                 (QStringList{"n/x/b.txt", "n/y/b.txt", "n/1/a.txt", "n/1/A.TXT", "n/4/c.txt",
                              "n/6/d.txt", "n/8/anders.txt", "n/9/e.bin", "n/11/y.bin"}));
        QCOMPARE(e.gruppenEnden, (QList<qsizetype>{2, 5, 7, 9}));
        // By name and size the same files make other groups.
        QCOMPARE(pfade(DuplicateSuchen(dateien, f).zeilen),
                 (QStringList{"n/x/b.txt", "n/y/b.txt"}));
    }

    void keineDuplikate() {
        KeinFortschritt f;
        const QList<SearchHit> dateien{datei(QStringLiteral("k/e.txt"), "1"),
                                       datei(QStringLiteral("k/f.txt"), "1")};
        QVERIFY(DuplicateSuchen(dateien, f).zeilen.isEmpty());
    }

    // Many candidates in many folders (read in two halves at once where there are two cores):
    // every third file has its pair's size but other bytes, in its first block or only after
    // it; a candidate gone since the walk is counted and left out.
    void vieleKandidaten() {
        QList<SearchHit> dateien;
        for (int i = 0; i < 300; ++i) {
            const int paar = i / 3;
            QByteArray inhalt(5000 + paar, char('a' + paar % 26));
            if (i % 3 == 2)
                inhalt[paar % 2 ? inhalt.size() - 1 : 0] = '#';
            dateien.append(datei(QStringLiteral("v/o%1/f%2.bin").arg(i % 30).arg(i), inhalt));
        }
        QVERIFY(QFile::remove(dateien[151].nativerPfad));
        for (DuplikatArt art : {DuplikatArt::Inhalt, DuplikatArt::NameUndGroesse}) {
            KeinFortschritt f;
            const DuplikatErgebnis e = DuplicateSuchen(dateien, f, art);
            if (art == DuplikatArt::NameUndGroesse) {
                QVERIFY(e.zeilen.isEmpty()); // no two names alike
                continue;
            }
            QStringList erwartet;
            for (int paar = 0; paar < 100; ++paar)
                if (paar != 50)
                    erwartet << dateien[3 * paar].pfad << dateien[3 * paar + 1].pfad;
            QCOMPARE(pfade(e.zeilen), erwartet);
            QCOMPARE(e.gruppenEnden.size(), 99);
            QCOMPARE(e.nichtLesbar, 1);
        }
    }

    // A cancelled pass hands back only whole groups found before the cancel.
    void abbrechen() {
        const QList<SearchHit> dateien{
            datei(QStringLiteral("c1/g.txt"), "g"), datei(QStringLiteral("c2/g.txt"), "g"),
            datei(QStringLiteral("c1/h.txt"), "h"), datei(QStringLiteral("c2/h.txt"), "h")};
        Abbruch f;
        // Four polls while the first blocks are read, two for the group of g, the seventh (the
        // group of h) cancels.
        f.rest = 6;
        const DuplikatErgebnis e = DuplicateSuchen(dateien, f);
        QVERIFY(e.abgebrochen);
        QCOMPARE(pfade(e.zeilen), (QStringList{"c1/g.txt", "c2/g.txt"}));
    }
};

QTEST_MAIN(TestDuplikate)
#include "tst_duplikate.moc"
