#include "search/suchen_fenster.h"

#include "archives/archiv_fixtures.h"
#include "common/registryfunktionen.h"
#include "panes/fenster_liste.h"
#include "search/such_verlauf.h"
#include "shell/haupt_form_welt.h"
#include "shell/modal_anzeige.h"
#include "views/ergebnis_liste.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

// The search window under the offscreen platform: criteria, rows, summary, rings, the buttons
// while a search runs, duplicates, and the commands on the rows.
class TestSuchenFenster : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    std::unique_ptr<HauptForm> m_form;

    template <typename T> T* teil(SuchenFenster& f, const char* name) {
        T* t = f.findChild<T*>(QString::fromLatin1(name));
        if (!t)
            qFatal("kein %s", name);
        return t;
    }

    void einstellen(SuchenFenster& f, const QString& name, const QString& ordner) {
        teil<QComboBox>(f, "ComboSuchen0")->setEditText(name);
        teil<QComboBox>(f, "ComboSuchen1")->setEditText(ordner);
    }

    static QStringList namen(const SuchenFenster& f) {
        QStringList n;
        for (const ListenEintrag& e : f.liste()->eintraege())
            n.append(e.text);
        return n;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->dateiAnlegen(QStringLiteral("daten/Brief.txt"), "Rechnung");
        m_welt->dateiAnlegen(QStringLiteral("daten/READ ME.TXT"), QByteArray(1536, 'r'));
        m_welt->dateiAnlegen(QStringLiteral("daten/bild.bmp"), "x");
        m_welt->dateiAnlegen(QStringLiteral("daten/unter/klein.txt"), "rechnung");
        m_form = HauptFormWelt::starten();
    }
    void cleanup() {
        m_form.reset();
        m_welt.reset();
    }

    void zeilenUndZusammenfassung() {
        SuchenFenster f(*m_form);
        QVERIFY(!f.liste()->isVisible());
        einstellen(f, QStringLiteral("*.txt"), QStringLiteral("c:\\daten"));
        f.starten();
        QCOMPARE(namen(f), (QStringList{"Brief.txt", "Read Me.txt", "klein.txt"}));
        QCOMPARE(f.tabelle()[1].pfad, QStringLiteral("c:\\daten\\READ ME.TXT"));
        QCOMPARE(f.liste()->eintrag(1).unter.value(0), QStringLiteral("c:\\daten"));
        QCOMPARE(f.liste()->eintrag(1).unter.value(1), QStringLiteral("2 KB"));
        // The columns are made when drawn: what the view shows is what a row reads as.
        const QStringList unter = f.liste()->eintrag(1).unter;
        QCOMPARE(unter.size(), 4);
        QVERIFY(!unter[2].isEmpty());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                    .match(unter[3])
                    .hasMatch());
        for (int spalte = 1; spalte <= 4; ++spalte)
            QCOMPARE(f.liste()->modell()->index(1, spalte).data().toString(), unter[spalte - 1]);
        QCOMPARE(f.statusText(), QStringLiteral("2 KB(1.552 Bytes) in 3 Datei(en)"));
        QCOMPARE(teil<QPushButton>(f, "SchalterSuchen0")->text(), QStringLiteral("&Starten"));

        // Content with case; then no hits at all.
        teil<QComboBox>(f, "EnthaeltText")->setEditText(QStringLiteral("Rechnung"));
        teil<QCheckBox>(f, "GrossKleinschreibung")->setChecked(true);
        f.starten();
        QCOMPARE(namen(f), QStringList{"Brief.txt"});
        einstellen(f, QStringLiteral("*.xyz"), QStringLiteral("c:\\daten"));
        f.starten();
        QCOMPARE(f.statusText(), QStringLiteral("0 KB(0 Bytes) in 0 Datei(en)"));
    }

    void ordnerFehlt() {
        SuchenFenster f(*m_form);
        MeldungSkript skript;
        einstellen(f, QStringLiteral("*.*"), QStringLiteral("c:\\daten\\Brief.txt"));
        f.starten();
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Fehler - Verzeichnis nicht vorhanden"));
        QVERIFY(skript.letzte().text.startsWith(QStringLiteral(
            "Das Verzeichnis 'c:\\daten\\Brief.txt' konnte nicht gefunden werden.")));
        QVERIFY(!f.liste()->isVisible());
    }

    // Every start writes the rings; the next window offers the entries; a bound beyond a DWORD
    // survives.
    void ringe() {
        {
            SuchenFenster f(*m_form);
            einstellen(f, QStringLiteral("*.txt"), QStringLiteral("c:\\daten"));
            teil<QComboBox>(f, "Maximal")->setEditText(QStringLiteral("6000000000"));
            teil<QCheckBox>(f, "Versteckt")->setChecked(false);
            f.starten();
            einstellen(f, QStringLiteral("*.TXT"), QStringLiteral("c:\\daten"));
            f.starten();
        }
        QCOMPARE(RingLesen(SuchRing::Name), QStringList{"*.txt"}); // "*.TXT" is the same entry
        QCOMPARE(RingLetzter(SuchRing::Name), QStringLiteral("*.TXT"));
        QCOMPARE(RingLetzter(SuchRing::MaxSize), QStringLiteral("6000000000"));
        SuchenFenster f(*m_form);
        QCOMPARE(teil<QComboBox>(f, "ComboSuchen0")->currentText(), QStringLiteral("*.TXT"));
        QCOMPARE(teil<QComboBox>(f, "Maximal")->currentText(), QStringLiteral("6000000000"));
        QVERIFY(!teil<QCheckBox>(f, "Versteckt")->isChecked());
        QVERIFY(teil<QCheckBox>(f, "Archiv")->isChecked());
    }

    // "&Neue Suche" and the close box while a search runs: the search stops, the window empties
    // or closes once the search has unwound.
    void knoepfeWaehrendDerSuche() {
        for (int i = 0; i < 3000; ++i)
            m_welt->dateiAnlegen(QStringLiteral("viel/%1/d%2.txt").arg(i % 30).arg(i));
        SuchenFenster f(*m_form);
        f.show();
        einstellen(f, QStringLiteral("*.txt"), QStringLiteral("c:\\viel"));
        // The buttons are pressed when the first hits are shown, while the search still runs:
        // a timer would wait for the window's next look at its events, which a quick search
        // may never take.
        const auto beiErstenTreffern = [&f](std::function<void()> knopf) {
            auto verbindung = std::make_shared<QMetaObject::Connection>();
            *verbindung = connect(f.liste()->modell(), &QAbstractItemModel::rowsInserted, &f,
                                  [verbindung, knopf] {
                                      QObject::disconnect(*verbindung);
                                      knopf();
                                  });
        };
        bool liefWaehrendNeu = false;
        beiErstenTreffern([&] {
            liefWaehrendNeu = f.laeuft();
            f.neueSuche();
        });
        f.starten();
        QVERIFY(liefWaehrendNeu);
        QVERIFY(!f.laeuft());
        QCOMPARE(f.liste()->anzahl(), 0);
        QVERIFY(!f.liste()->isVisible());

        bool liefWaehrendZu = false;
        beiErstenTreffern([&] {
            liefWaehrendZu = f.laeuft();
            f.close();
            QVERIFY(f.isVisible()); // deferred
        });
        f.starten();
        QVERIFY(liefWaehrendZu);
        QTRY_VERIFY(!f.isVisible());
        QVERIFY(f.tabelle().size() < 3000);
    }

    void duplikate() {
        for (const char* o : {"d1", "d2", "d3"})
            m_welt->dateiAnlegen(QStringLiteral("dup/%1/a.txt").arg(QLatin1String(o)),
                                 "0123456789");
        m_welt->dateiAnlegen(QStringLiteral("dup/d1/A.TXT"), "0123456789");
        m_welt->dateiAnlegen(QStringLiteral("dup/d2/b.txt"), "0123456789");
        m_welt->dateiAnlegen(QStringLiteral("dup/d3/b.txt"), "0123456789x");
        SuchenFenster f(*m_form);
        einstellen(f, QStringLiteral("*.*"), QStringLiteral("c:\\dup"));
        teil<QCheckBox>(f, "SuchOptionen1")->setChecked(true);
        f.starten();
        QCOMPARE(namen(f), (QStringList{"a.txt", "a.txt", "a.txt"}));
        QCOMPARE(f.liste()->eintrag(2).unter.value(0), QStringLiteral("c:\\dup\\d3"));
        QCOMPARE(f.statusText(), QStringLiteral("1 KB(30 Bytes) in 3 Datei(en)"));
        // A normal search afterwards lists normally.
        teil<QCheckBox>(f, "SuchOptionen1")->setChecked(false);
        f.starten();
        QCOMPARE(f.tabelle().size(), 6);
        // By content alone, whatever the names: the five files of the same ten bytes.
        auto* nurInhalt = teil<QCheckBox>(f, "NurInhalt");
        QVERIFY(!nurInhalt->isEnabled());
        teil<QCheckBox>(f, "SuchOptionen1")->setChecked(true);
        QVERIFY(nurInhalt->isEnabled());
        nurInhalt->setChecked(true);
        f.starten();
        QStringList gefunden = namen(f);
        gefunden.sort();
        QCOMPARE(gefunden, (QStringList{"A.TXT", "a.txt", "a.txt", "a.txt", "b.txt"}));
    }

    // F8 on two of five rows: three stay, each still shown by its name (its folder beside it).
    void loeschenUndAktualisieren() {
        HauptFormWelt::bestaetigung("Löschen", 0);
        for (int i = 1; i <= 5; ++i)
            m_welt->dateiAnlegen(QStringLiteral("fuenf/f%1.txt").arg(i), "12345");
        SuchenFenster f(*m_form);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        einstellen(f, QStringLiteral("*.txt"), QStringLiteral("c:\\fuenf"));
        f.starten();
        QCOMPARE(f.tabelle().size(), 5);
        f.liste()->setzeAktuellenEintrag(1);
        f.liste()->setzeMarkiert(3, true);
        MeldungSkript skript;
        QTest::keyClick(f.liste()->ansicht(), Qt::Key_F8);
        QTRY_COMPARE(f.tabelle().size(), 3);
        QCOMPARE(skript.anzahl(), 0);
        QVERIFY(!QFile::exists(m_welt->ordner() + QStringLiteral("/fuenf/f2.txt")));
        QVERIFY(!QFile::exists(m_welt->ordner() + QStringLiteral("/fuenf/f4.txt")));
        QCOMPARE(namen(f), (QStringList{"f1.txt", "f3.txt", "f5.txt"}));
        QCOMPARE(f.liste()->eintrag(0).unter.value(0), QStringLiteral("c:\\fuenf"));
        QCOMPARE(f.statusText(), QStringLiteral("1 KB(15 Bytes) in 3 Datei(en)"));
    }

    // F5 on three rows of which one is an archive member copies the two plain files.
    void kopierenMitMitglied() {
        HauptFormWelt::bestaetigung("Kopieren", 0);
        m_welt->dateiAnlegen(QStringLiteral("drei/eins.txt"), "1");
        m_welt->dateiAnlegen(QStringLiteral("drei/zwei.txt"), "2");
        QVERIFY(ZipAnlegen(m_welt->ordner() + QStringLiteral("/drei/p.zip"), {{"drin.txt", "3"}}));
        m_welt->ordnerAnlegen(QStringLiteral("ziel"));
        // Both panes show the target, so it is the target whichever pane is active.
        QVERIFY(m_form->OrdnerAnzeigen(1, QStringLiteral("c:\\ziel")));
        QVERIFY(m_form->OrdnerAnzeigen(2, QStringLiteral("c:\\ziel")));
        SuchenFenster f(*m_form);
        einstellen(f, QStringLiteral("*.txt"), QStringLiteral("c:\\drei"));
        teil<QCheckBox>(f, "chkArchive")->setChecked(true);
        f.starten();
        QCOMPARE(f.tabelle().size(), 3);
        QVERIFY(f.tabelle()[2].mitglied);
        f.liste()->alleMarkieren(true);
        MeldungSkript skript;
        QTest::keyClick(f.liste()->ansicht(), Qt::Key_F5);
        QTRY_VERIFY(QFile::exists(m_welt->ordner() + QStringLiteral("/ziel/zwei.txt")));
        QVERIFY(QFile::exists(m_welt->ordner() + QStringLiteral("/ziel/eins.txt")));
        QVERIFY(!QFile::exists(m_welt->ordner() + QStringLiteral("/ziel/drin.txt")));
        QCOMPARE(f.tabelle().size(), 3); // nothing went away
    }

    // Alt+F7's menu item opens the window once it is bound.
    void anbinden() {
        SucheAnbinden(*m_form);
        QAction* aktion = m_form->menueEintrag(QStringLiteral("Befehle"), 0);
        QVERIFY(aktion->isEnabled());
        QStringList titel;
        ModalSkript skript([&](QDialog& d) {
            titel.append(d.windowTitle());
            QCOMPARE(m_form->searchSourceMarker(), QStringLiteral("Suchen"));
            d.reject();
        });
        aktion->trigger();
        QCOMPARE(titel, QStringList{QStringLiteral("Dateien suchen")});
        QVERIFY(m_form->searchSourceMarker().isEmpty());
    }

    // "&Hilfe" opens the help window at the search topic, and the window takes keys while the
    // search window is modal (a window of the main window would be blocked by it).
    void hilfe() {
        SuchenFenster f(*m_form);
        f.setWindowModality(Qt::ApplicationModal);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        teil<QPushButton>(f, "SchalterSuchen4")->click();
        auto* hilfe = m_form->findChild<QDialog*>(QStringLiteral("Hilfethemen"));
        QVERIFY(hilfe);
        QVERIFY(QTest::qWaitForWindowExposed(hilfe));
        auto* text = hilfe->findChild<QTextBrowser*>();
        QVERIFY2(text->toPlainText().contains(QStringLiteral("Dateien suchen (Alt+F7)")),
                 qPrintable(text->toPlainText().right(300)));
        QTRY_VERIFY(text->verticalScrollBar()->value() > 0);
        text->setFocus();
        QTest::keyClick(hilfe->windowHandle(), Qt::Key_Home);
        QTRY_COMPARE(text->verticalScrollBar()->value(), 0);
    }

    // The row menu: verbs first, archive test only for archives; "Kom&primieren" hands the rows to
    // the pack dialog, "In Fenster legen" stores them in a result list; F3 with no rows does
    // nothing.
    void zeilenMenue() {
        SuchenFenster f(*m_form);
        einstellen(f, QStringLiteral("*.txt"), QStringLiteral("c:\\daten"));
        f.starten();
        f.kontextMenueZeigen(0, {});
        QStringList texte;
        for (QAction* a : f.zeilenMenue()->actions())
            if (!a->isSeparator())
                texte.append(a->text());
        QVERIFY(texte.contains(QStringLiteral("&Kopieren")));
        QVERIFY(!texte.contains(QStringLiteral("Archiv &testen")));
        QString beschreibung;
        ModalSkript skript([&](QDialog& d) {
            beschreibung = d.findChild<QLabel*>(QStringLiteral("Text1"))->text();
            d.reject();
        });
        f.liste()->setzeAktuellenEintrag(0);
        f.findChild<QAction*>(QStringLiteral("MenueKontext8"))->trigger();
        QCOMPARE(skript.titel(), QStringList{QStringLiteral("Komprimieren")});
        QVERIFY(!beschreibung.isEmpty());
        QMenu* listen = nullptr;
        for (QAction* a : f.zeilenMenue()->actions())
            if (a->menu() && a->text() == QLatin1String("In Fenster legen"))
                listen = a->menu();
        QVERIFY(listen && listen->isEnabled());
        // With the menu on one row, every hit goes into the list; the rows keep their names.
        QStringList vorher;
        for (int i = 0; i < f.liste()->anzahl(); ++i)
            vorher.append(f.liste()->eintrag(i).text);
        QVERIFY(vorher.size() > 1);
        listen->actions().at(1)->trigger(); // "Liste &2"
        QStringList namen;
        int anzahl = 0;
        WertNamenLesen(HKEY_LOCAL_MACHINE, ErgebnisListenPfad(2), namen, anzahl);
        QCOMPARE(anzahl, vorher.size());
        QStringList nachher;
        for (int i = 0; i < f.liste()->anzahl(); ++i)
            nachher.append(f.liste()->eintrag(i).text);
        QCOMPARE(nachher, vorher);
        SuchenFenster leer(*m_form);
        QTest::keyClick(&leer, Qt::Key_F3); // nothing to view, nothing happens
    }
};

QTEST_MAIN(TestSuchenFenster)
#include "tst_suchen_fenster.moc"
