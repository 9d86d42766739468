// The result lists in the real window: adding a pane's selection, a pane that shows the same list
// follows at once, switching tabs, a refresh that keeps the shown list, drops that stay after a
// restart, removing the last row.
#include "befehle_welt.h"

#include "views/ergebnis_liste.h"

#include <QTabBar>

class TestErgebnisBefehle : public QObject {
    Q_OBJECT

    std::unique_ptr<BefehleWelt> m_welt;
    HauptForm* form() { return m_welt->form.get(); }

    // Pane 2 shows the result lists at list nummer.
    void ergebnisPane(int nummer) {
        form()->NeuesFensterControl(ModusErgebnisse, 2);
        form()->ErgebnisTabKlick(2, nummer);
        QCOMPARE(form()->ergebnisTab(2)->currentIndex(), nummer - 1);
    }
    QStringList texte(int n) {
        QStringList t;
        for (const ListenEintrag& e : form()->fenster(n)->eintraege())
            t.append(e.text);
        return t;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/a.txt", "aaa");
        m_welt->dateiAnlegen("Quelle/b.txt", "bb");
        m_welt->start();
    }
    void cleanup() { m_welt.reset(); }

    void hinzufuegenZeigtGleicheListe() {
        ergebnisPane(3);
        m_welt->markieren(1, {QStringLiteral("a.txt")});
        form()->InFensterLegen(3);
        QCOMPARE(texte(2), QStringList{"a.txt"});
        // The same file again keeps one item; another list leaves the pane alone.
        form()->InFensterLegen(3);
        m_welt->markieren(1, {QStringLiteral("b.txt")});
        form()->InFensterLegen(4);
        QCOMPARE(texte(2), QStringList{"a.txt"});
        form()->ErgebnisTabKlick(2, 4);
        QCOMPARE(texte(2), QStringList{"b.txt"});
    }

    void aktualisierenBehaeltListe() {
        ErgebnisseHinzufuegen(3, {{QStringLiteral("c:\\Quelle\\b.txt"), 2}});
        ergebnisPane(3);
        form()->setzeAktivesFenster(2);
        form()->FensterAktualisieren();
        QCOMPARE(form()->ergebnisTab(2)->currentIndex(), 2);
        QCOMPARE(texte(2), QStringList{"b.txt"});
        form()->BeideFensterAktualisieren(false);
        QCOMPARE(texte(2), QStringList{"b.txt"});
    }

    // Dropped files and folders stay in "Liste 2" after a restart; one deleted outside is gone
    // the next time the list is shown.
    void ablegenBleibtNachNeustart() {
        ergebnisPane(2);
        QVERIFY(form()->DateienAblegen(
            {m_welt->p("Quelle/a.txt"), m_welt->p("Quelle/b.txt"), m_welt->p("Ziel")}, 2, QString(),
            Qt::CopyAction));
        QCOMPARE(texte(2), QStringList({"a.txt", "b.txt", "Ziel"}));
        QCOMPARE(form()->pane(2).itemNames.value(2), QStringLiteral(":c:\\Ziel"));
        m_welt->form.reset();
        QVERIFY(QFile::remove(m_welt->p("Quelle/b.txt")));
        m_welt->start();
        ergebnisPane(2);
        QCOMPARE(texte(2), QStringList({"a.txt", "Ziel"}));
    }

    void letztesEntfernen() {
        ErgebnisseHinzufuegen(5, {{QStringLiteral("c:\\Quelle\\a.txt"), 3}});
        ergebnisPane(5);
        form()->setzeAktivesFenster(2);
        form()->fenster(2)->setzeAktuellenEintrag(0);
        form()->AusFensterEntfernen();
        QCOMPARE(form()->fenster(2)->anzahl(), 0);
        QCOMPARE(form()->statusZeile(2)->text(), QStringLiteral("0 Objekte markiert"));
        QVERIFY(m_welt->da("Quelle/a.txt"));
    }
};

QTEST_MAIN(TestErgebnisBefehle)
#include "tst_ergebnis_befehle.moc"
