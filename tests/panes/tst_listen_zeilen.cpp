#include "panes/fenster_listen_modell.h"
#include "panes/listen_zeilen.h"

#include <QtTest>

#include <memory>

namespace {

// Column texts that name their entry and column, so a row that asks the wrong entry shows it.
class NamensSpalten : public SpaltenTexte {
public:
    int anzahl() const override { return 3; }
    QString text(quint32 quelle, int unter) const override {
        return QStringLiteral("q%1s%2").arg(quelle).arg(unter);
    }
};

ListenEintrag eigene(const QString& text, const QString& tag, QStringList unter) {
    return {text, tag, QStringLiteral("sym-") + text, std::move(unter)};
}

} // namespace

// A list of rows whose sub-items come partly from column texts, partly with the rows, reads and
// changes as a list of whole items would.
class TestListenZeilen : public QObject {
    Q_OBJECT

private slots:
    void gemischteZeilenLesenSichWieGanze() {
        ListenZeilen z;
        z.spaltenTexteSetzen(std::make_shared<NamensSpalten>());
        const quint32 ordner = z.nummer(QStringLiteral(":"));
        const quint32 symbol = z.nummer(QStringLiteral("\\.."));
        z.append(eigene(QStringLiteral("[..]"), QStringLiteral(".."), {}));
        z.anhaengen(QStringLiteral("Texte"), ordner, symbol, 7);
        z.append(eigene(QStringLiteral("a.txt"), QString(), {QStringLiteral("1 KB")}));
        z.anhaengen(QStringLiteral("Ohne"), ordner, symbol, ListenZeilen::OhneUnter);

        QCOMPARE(z.size(), 4);
        QCOMPARE(z.eintrag(0).tag, QStringLiteral(".."));
        QCOMPARE(z.eintrag(0).unter, QStringList());
        const ListenEintrag texte = z.eintrag(1);
        QCOMPARE(texte.text, QStringLiteral("Texte"));
        QCOMPARE(texte.tag, QStringLiteral(":"));
        QCOMPARE(texte.symbol, QStringLiteral("\\.."));
        QCOMPARE(texte.unter, (QStringList{QStringLiteral("q7s0"), QStringLiteral("q7s1"),
                                           QStringLiteral("q7s2")}));
        QCOMPARE(z.unterText(1, 2), QStringLiteral("q7s2"));
        QCOMPARE(z.unterText(1, 3), QString());
        QCOMPARE(z.unterText(2, 0), QStringLiteral("1 KB"));
        QCOMPARE(z.unterText(2, 1), QString());
        QCOMPARE(z.symbol(2), QStringLiteral("sym-a.txt"));
        QCOMPARE(z.eintrag(3).unter, QStringList());
        QCOMPARE(z.tag(3), QStringLiteral(":"));
    }

    // What the pane does when it learns a folder's size: it reads the row whole, changes one
    // text and puts it back. That row shows its own texts from then on, its neighbours still ask
    // the columns, and removing rows keeps every row with its texts.
    void geaenderteZeileBehaeltIhreTexte() {
        ListenZeilen z;
        z.spaltenTexteSetzen(std::make_shared<NamensSpalten>());
        const quint32 tag = z.nummer(QString());
        for (quint32 q = 0; q < 4; ++q)
            z.anhaengen(QStringLiteral("e%1").arg(q), tag, tag, q);

        ListenEintrag e = z.eintrag(1);
        e.unter[0] = QStringLiteral("12 KB");
        z.ersetzen(1, e);
        QCOMPARE(z.eintrag(1).unter, (QStringList{QStringLiteral("12 KB"), QStringLiteral("q1s1"),
                                                  QStringLiteral("q1s2")}));
        e.unter[0] = QStringLiteral("13 KB");
        z.ersetzen(1, e);
        QCOMPARE(z.unterText(1, 0), QStringLiteral("13 KB"));

        z.removeAt(0);
        QCOMPARE(z.text(0), QStringLiteral("e1"));
        QCOMPARE(z.unterText(0, 0), QStringLiteral("13 KB"));
        QCOMPARE(z.unterText(1, 0), QStringLiteral("q2s0"));
        QCOMPARE(z.unterText(2, 1), QStringLiteral("q3s1"));

        // A row given back without sub-items has none, also where the columns had some.
        z.ersetzen(2, {QStringLiteral("e1"), QString(), QString(), {}});
        QCOMPARE(z.eintrag(2).unter, QStringList());
        z.ersetzen(0, {QStringLiteral("neu"), QStringLiteral(":"), QString(), {}});
        QCOMPARE(z.tag(0), QStringLiteral(":"));
        QCOMPARE(z.unterText(0, 1), QString());
    }

    // The model shows the rows' texts in its columns and appends, changes and removes rows with
    // the signals a view needs.
    void modellZeigtZeilen() {
        FensterListenModell modell;
        QList<SpaltenKopf> koepfe(4);
        koepfe[0].text = QStringLiteral("Name");
        modell.spaltenSetzen(koepfe);
        ListenZeilen z;
        z.spaltenTexteSetzen(std::make_shared<NamensSpalten>());
        z.anhaengen(QStringLiteral("erste"), z.nummer(QString()), z.nummer(QString()), 4);
        modell.zeilenSetzen(std::move(z));
        modell.eintragHinzufuegen(eigene(QStringLiteral("zweite"), QString(),
                                         {QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(modell.rowCount(), 2);
        const auto zelle = [&](int zeile, int spalte) {
            return modell.data(modell.index(zeile, spalte), Qt::DisplayRole).toString();
        };
        QCOMPARE(zelle(0, 0), QStringLiteral("erste"));
        QCOMPARE(zelle(0, 3), QStringLiteral("q4s2"));
        QCOMPARE(zelle(1, 2), QStringLiteral("b"));
        QCOMPARE(zelle(1, 3), QString());

        QSignalSpy geaendert(&modell, &QAbstractItemModel::dataChanged);
        QSignalSpy entfernt(&modell, &QAbstractItemModel::rowsRemoved);
        modell.eintragAendern(0, eigene(QStringLiteral("erste"), QString(), {QStringLiteral("x")}));
        QCOMPARE(geaendert.count(), 1);
        QCOMPARE(zelle(0, 1), QStringLiteral("x"));
        QCOMPARE(zelle(0, 2), QString());
        modell.eintragEntfernen(0);
        QCOMPARE(entfernt.count(), 1);
        QCOMPARE(zelle(0, 0), QStringLiteral("zweite"));
    }
};

QTEST_GUILESS_MAIN(TestListenZeilen)
#include "tst_listen_zeilen.moc"
