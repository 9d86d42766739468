/*
 * Tests SortierSchluessel, which builds the text sort key of a listing entry for an order (0 to 4)
 * and a style flag. It also tests NachSchluesselSortieren, which returns indices in sorted order
 * without building keys. The reference order is always the built keys sorted by character code
 * with ListeSortieren. NachSchluesselSortieren is called three ways: on a whole list, on a pointer
 * and count, and on a selection of indices whose fields come from a callback. felder builds the
 * SortierFelder each case needs.
 */
#include "common/textformate.h"
#include "panes/sortier_schluessel.h"

#include <QRandomGenerator>
#include <QtTest>

// The sort keys of the listing: their text, and that sorting by them without building them gives
// the order of the built keys sorted by character code.
class TestSortierSchluessel : public QObject {
    Q_OBJECT

    static SortierFelder felder(const QString& name, qint64 groesse, bool ordner,
                                const QString& datumFeld = {}, const QString& attribut = {}) {
        // The datum field is the fixed text "dd.mm.yyyy " plus the last five characters of
        // datumFeld: "1999.03.07 14:05" gives "dd.mm.yyyy 14:05". An empty datumFeld leaves datum
        // empty.
        SortierFelder f;
        f.anzeige = name;
        f.groesse = groesse;
        f.ordner = ordner;
        f.datumFeld = datumFeld;
        f.datum =
            datumFeld.isEmpty() ? QString() : QStringLiteral("dd.mm.yyyy ") + datumFeld.right(5);
        f.attribut = attribut;
        return f;
    }

private slots:
    void text_data() {
        QTest::addColumn<int>("ordnung");
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<QString>("schluessel");
        // A key joins its parts with '|': the order's own part, the name, and then the size for
        // files only.
        QTest::newRow("Name, Datei") << 0 << false << false << "Read Me.txt|Read Me.txt|1536";
        QTest::newRow("Name, Ordner") << 0 << false << true << "Read Me.txt|Read Me.txt";
        QTest::newRow("Erweiterung") << 1 << false << false << "txt|Read Me.txt|1536";
        // Here 16 spaces precede the four digits, so sizes padded to one width compare by
        // character code in numeric order.
        QTest::newRow("Grösse, Datei")
            << 2 << false << false << QString(16, u' ') + "1536|Read Me.txt|1536";
        // Folders sorted by size fall back to the name and carry no size part.
        QTest::newRow("Grösse, Ordner") << 2 << false << true << "Read Me.txt|Read Me.txt";
        // In the details style the date key adds the shown date and the attribute text before the
        // size.
        QTest::newRow("Datum, Details")
            << 3 << true << false << "1999.03.07 14:05|Read Me.txt|dd.mm.yyyy 14:05|AR  |1536";
        QTest::newRow("Attribut") << 4 << false << false << "AR  |Read Me.txt|1536";
    }
    void text() {
        QFETCH(int, ordnung);
        QFETCH(bool, details);
        QFETCH(bool, ordner);
        QFETCH(QString, schluessel);
        QCOMPARE(
            SortierSchluessel(ordnung, details,
                              felder(QStringLiteral("Read Me.txt"), 1536, ordner,
                                     QStringLiteral("1999.03.07 14:05"), QStringLiteral("AR  "))),
            schluessel);
    }

    // Random names with long common beginnings, case twins, prefixes and sizes: the order equals
    // the order of the built keys sorted by character code, for every sort order and style.
    void gleicheReihenfolgeWieTexte() {
        // The fixed seed makes the random list the same on every run.
        QRandomGenerator zufall(4711);
        // These beginnings produce long shared prefixes, names differing only in case and a
        // non-ASCII first letter.
        const QStringList anfaenge{
            "", "Read", "Readme", "Screenshot from 2024-05-0", "Datei 00", "a", "A", "Ä", "read"};
        QList<SortierFelder> liste;
        for (int i = 0; i < 3000; ++i) {
            QString name = anfaenge.at(zufall.bounded(anfaenge.size()));
            const int rest = zufall.bounded(4);
            for (int k = 0; k < rest; ++k)
                name += QChar(char16_t(u"aZ.|1 ß"[zufall.bounded(7)]));
            if (name.isEmpty())
                name = QStringLiteral("x");
            // One size in three is 10, which gives many equal sizes; the others are multiples of
            // 997 below 99.7 million.
            const qint64 groesse =
                zufall.bounded(3) == 0 ? 10 : qint64(zufall.bounded(100000)) * 997;
            liste.append(
                felder(name, groesse, zufall.bounded(5) == 0,
                       QStringLiteral("2001.01.0%1 10:00").arg(zufall.bounded(3)),
                       zufall.bounded(2) ? QStringLiteral("A   ") : QStringLiteral("    ")));
        }
        for (int ordnung = 0; ordnung <= 4; ++ordnung) {
            for (bool details : {false, true}) {
                QStringList erwartet;
                for (const SortierFelder& f : liste)
                    erwartet.append(SortierSchluessel(ordnung, details, f));
                ListeSortieren(erwartet);
                QStringList ist;
                for (qsizetype i : NachSchluesselSortieren(liste, ordnung, details))
                    ist.append(SortierSchluessel(ordnung, details, liste.at(i)));
                QCOMPARE(ist, erwartet);

                // A part of the list sorted in place of the whole: indices count from its start.
                const qsizetype von = 1000, anzahl = 700;
                QStringList teilErwartet;
                for (qsizetype i = von; i < von + anzahl; ++i)
                    teilErwartet.append(SortierSchluessel(ordnung, details, liste.at(i)));
                ListeSortieren(teilErwartet);
                QStringList teilIst;
                for (qsizetype i :
                     NachSchluesselSortieren(liste.constData() + von, anzahl, ordnung, details))
                    teilIst.append(SortierSchluessel(ordnung, details, liste.at(von + i)));
                QCOMPARE(teilIst, teilErwartet);

                // Scattered entries named by index, their fields made on demand: the result
                // names the entries themselves, and equal keys keep the order of the selection.
                QList<qsizetype> auswahl;
                // Takes every third entry from the end: 2999, 2996 … 2, which is 1000 indices in
                // descending order.
                for (qsizetype i = liste.size() - 1; i >= 0; i -= 3)
                    auswahl.append(i);
                // The callback returns a reference into liste, which outlives the sort.
                const FelderQuelle quelle = [&](qsizetype i) -> const SortierFelder& {
                    return liste.at(i);
                };
                const QList<qsizetype> sortiert =
                    NachSchluesselSortieren(auswahl, quelle, ordnung, details);
                QCOMPARE(QSet<qsizetype>(sortiert.cbegin(), sortiert.cend()),
                         QSet<qsizetype>(auswahl.cbegin(), auswahl.cend()));
                for (qsizetype k = 1; k < sortiert.size(); ++k) {
                    const QString a =
                        SortierSchluessel(ordnung, details, liste.at(sortiert[k - 1]));
                    const QString b = SortierSchluessel(ordnung, details, liste.at(sortiert[k]));
                    // Neighbours must be strictly ascending, or equal with their selection order
                    // kept, so the sort must be stable.
                    QVERIFY(BinaerKleiner(a, b) || (a == b && auswahl.indexOf(sortiert[k - 1]) <
                                                                  auswahl.indexOf(sortiert[k])));
                }
            }
        }
    }

    // Keys that agree for many characters, end inside a packed piece or go on with real 0
    // characters there: a key that ends sorts before every key it begins, and equal keys keep
    // their order.
    void langeGleicheAnfaenge() {
        const QString lang(40, u'x');
        const QString null(1, QChar(0));
        // lang appears twice, at indices 1 and 9, so the two equal keys test that the order is
        // kept; the zero characters test keys that end where another key goes on with a real 0.
        const QStringList namen{lang + "b", lang,       lang + null,  lang + null + null,
                                "a",        "a" + null, "a|a" + null, "a|a",
                                lang + "a", lang,       "a" + null};
        for (bool ordner : {true, false}) {
            QList<SortierFelder> liste;
            for (const QString& name : namen)
                liste.append(felder(name, 5, ordner));
            QStringList erwartet;
            for (const SortierFelder& f : liste)
                erwartet.append(SortierSchluessel(NachName, false, f));
            ListeSortieren(erwartet);
            QStringList ist;
            QList<qsizetype> gleiche;
            for (qsizetype i : NachSchluesselSortieren(liste, NachName, false)) {
                ist.append(SortierSchluessel(NachName, false, liste.at(i)));
                if (liste.at(i).anzeige == lang)
                    gleiche.append(i);
            }
            QCOMPARE(ist, erwartet);
            // The two equal keys must come out in their original order, 1 before 9, for folders
            // and for files.
            QCOMPARE(gleiche, (QList<qsizetype>{1, 9}));
        }
    }

    void ordnungKlemmen() {
        // 5 passes unchanged, while 6 and -1 both fall back to 0.
        QCOMPARE(SortierOrdnungKlemmen(5), 5);
        QCOMPARE(SortierOrdnungKlemmen(6), 0);
        QCOMPARE(SortierOrdnungKlemmen(-1), 0);
    }
};

QTEST_MAIN(TestSortierSchluessel)
#include "tst_sortier_schluessel.moc"
