// Start-up, first start, saving and quitting of the real main window.
#include "shell/haupt_form_welt.h"

#include "panes/fenster_liste.h"
#include "panes/filter_speicher.h"
#include "shell/fenster_bar.h"
#include "shell/history_form.h"
#include "shell/modal_anzeige.h"
#include "shell/wussten_schon.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

namespace {
// Looks the subkey up below SettingsRoot in HKEY_LOCAL_MACHINE by plain concatenation, so callers
// pass it with its leading backslash, as in "\\Filter\\1".
bool Existiert(const QString& unterSchluessel) {
    return RegSchluesselExistiert(HKEY_LOCAL_MACHINE, SettingsRoot + unterSchluessel);
}
} // namespace

// Each private slot is one Qt Test case, and a slot ending in "_data" feeds rows to the slot of
// the same name. Every case builds its own HauptFormWelt first, so a main window never reads
// settings left behind by an earlier case.
class TestHauptForm : public QObject {
    Q_OBJECT
private slots:
    // The two numbers do not map to the title in one uniform way: minor 10 is expected as "1",
    // while minor 15 stays "15" and minor 5 stays "5".
    void titel_data() {
        QTest::addColumn<int>("haupt");
        QTest::addColumn<int>("neben");
        QTest::addColumn<QString>("titel");
        QTest::newRow("1.0") << 1 << 0 << "Parvane v1.0";
        QTest::newRow("1.10 keeps the first digit") << 1 << 10 << "Parvane v1.1";
        QTest::newRow("2.5") << 2 << 5 << "Parvane v2.5";
        QTest::newRow("2.15") << 2 << 15 << "Parvane v2.15";
    }
    void titel() {
        QFETCH(int, haupt);
        QFETCH(int, neben);
        QFETCH(QString, titel);
        QCOMPARE(ParvaneTitel(haupt, neben), titel);
    }

    // A fresh store: the first-start window writes everything, the history window opens, both
    // panes show "c:\" in list style.
    void ersterStart() {
        // Unlike every other case, this one constructs the world with false, which goes with the
        // fresh store described above. Only this case expects the first-start window and the
        // ErsterStart flag.
        HauptFormWelt welt(false);
        // The folder gives the pane listings a known entry to look for at the end, ":c:\Texte".
        welt.ordnerAnlegen(QStringLiteral("Texte"));

        QList<int> balken;
        QStringList ersteTexte;
        bool historyAngehakt = false;
        QString historyText;
        // The script is called once for each modal dialog and tells them apart by content or type.
        // The dialog with a progress bar named "RegistryBar" is only observed, the history dialog
        // is confirmed with its box left as it opened, and the tip dialog is rejected.
        ModalSkript skript([&](QDialog& dialog) {
            if (auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("RegistryBar"))) {
                for (QLabel* l : dialog.findChildren<QLabel*>())
                    ersteTexte << l->text();
                // Connecting when the dialog appears, before any value changes, catches every step
                // of the bar. The lambda holds a reference to balken, which lives until the end of
                // this test.
                QObject::connect(bar, &QProgressBar::valueChanged,
                                 [&balken](int wert) { balken << wert; });
                return; // it closes itself
            }
            if (auto* history = qobject_cast<HistoryForm*>(&dialog)) {
                historyAngehakt = history->chkHistory()->isChecked();
                historyText = history->text()->toPlainText();
                history->schalterHistoryOK()->click();
            }
            if (auto* tipp = qobject_cast<WusstenSchon*>(&dialog))
                tipp->reject();
        });
        // Constructing the form runs the whole start-up, modal dialogs included, before it
        // returns. By the next statement the script therefore holds the dialog titles in the order
        // they were shown.
        auto form = std::make_unique<HauptForm>();

        // The first start shows the tip window too ("TipsZeigen" 1).
        QCOMPARE(skript.titel(),
                 (QStringList{QStringLiteral("Parvane"), QStringLiteral("Parvane - History"),
                              QStringLiteral("Willkommen beim ") + ParvaneTitel(1, 0)}));
        // The label texts are copied as the dialog opens, so they show its starting wording.
        QVERIFY(ersteTexte.contains(QStringLiteral("Erster Start von Parvane")));
        QVERIFY(ersteTexte.contains(QStringLiteral("Einträge werden in Registry geschrieben...")));
        QVERIFY(form->ersterStart());

        // The bar: 3 * i + 3 per fixed subkey, 3.5 per named filter, then full.
        QVERIFY2(balken.size() >= 20, qPrintable(QString::number(balken.size())));
        for (int i = 0; i < 19; ++i)
            QCOMPARE(balken.at(i), 3 * i + 3);
        QCOMPARE(balken.at(19), 61);
        QCOMPARE(balken.last(), 100);
        QVERIFY(std::is_sorted(balken.begin(), balken.end()));

        // After the first start the flag is stored as 1, and a later HauptForm reports
        // ersterStart() as false.
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, SettingsRoot, QStringLiteral("ErsterStart")), 1);
        // Registry key names are not case-sensitive, so the two spellings of the tools key name
        // one key, and checking one spelling is enough.
        const QStringList schluessel = {
            QStringLiteral("\\Einstellungen\\Allgemein"),
            QStringLiteral("\\Einstellungen\\Ausführen"),
            QStringLiteral("\\Einstellungen\\Bestätigungen"),
            QStringLiteral("\\Einstellungen\\Columns\\Ergebnisse"),
            QStringLiteral("\\Einstellungen\\Columns\\Fenster1"),
            QStringLiteral("\\Einstellungen\\Columns\\Fenster2"),
            QStringLiteral("\\Einstellungen\\Columns\\SchnellZip"),
            QStringLiteral("\\Einstellungen\\Fenster"),
            QStringLiteral("\\Einstellungen\\Packer"),
            QStringLiteral("\\Einstellungen\\Suchen\\EnthältText"),
            QStringLiteral("\\Einstellungen\\Suchen\\MaxSize"),
            QStringLiteral("\\Einstellungen\\Suchen\\MinSize"),
            QStringLiteral("\\Einstellungen\\Suchen\\Name"),
            QStringLiteral("\\Einstellungen\\Suchen\\SuchenIn"),
            QStringLiteral("\\BenutzerMenü"),
            QStringLiteral("\\DatenträgerTools"), // written "DatenTrägerTools": one key
            QStringLiteral("\\EingabeListe"),
            QStringLiteral("\\EingabeListe\\Packen"),
            QStringLiteral("\\Einstellungen\\OrdnerMenü"),
            QStringLiteral("\\Ergebnisse1"),
            QStringLiteral("\\Ergebnisse2"),
            QStringLiteral("\\Ergebnisse3"),
            QStringLiteral("\\Ergebnisse4"),
            QStringLiteral("\\Ergebnisse5"),
        };
        // Pins the count, so a subkey dropped from the list by accident makes the test fail
        // instead of silently checking less.
        QCOMPARE(schluessel.size(), 24);
        for (const QString& s : schluessel)
            QVERIFY2(Existiert(s), qPrintable(s));
        // The twelve numbered filters and the three named ones are checked apart from the fixed
        // subkeys above.
        for (int i = 1; i <= 12; ++i)
            QVERIFY(Existiert(QStringLiteral("\\Filter\\%1").arg(i)));
        QVERIFY(Existiert(QStringLiteral("\\Filter\\AktuellerFilter1")));
        QVERIFY(Existiert(QStringLiteral("\\Filter\\AktuellerFilter2")));
        QVERIFY(Existiert(QStringLiteral("\\Filter\\SpezialFilter")));

        // A few defaults from each key.
        QCOMPARE(HauptFormWelt::allgemein("Symbolleiste"), 1);
        QCOMPARE(HauptFormWelt::allgemein("AutoWechsel"), 1);
        QCOMPARE(HauptFormWelt::fenster("View2"), 2);
        QCOMPARE(HauptFormWelt::fenster("GitterNetz"), 1);
        QCOMPARE(HauptFormWelt::fensterText("Verzeichnis1"), QStringLiteral("c:\\"));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, SettingsRoot + BestaetigungenSchluessel,
                              QStringLiteral("Beenden")),
                 1);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, SettingsRoot + PackerSchluessel,
                              QStringLiteral("CompressLevel")),
                 2);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, SettingsRoot + SuchenSchluessel,
                              QStringLiteral("Versteckt")),
                 1);
        // Only the ending of the viewer path is checked, because the test does not fix the leading
        // part.
        const QString betrachter = RegStringLesen(
            HKEY_LOCAL_MACHINE, SettingsRoot + AllgemeinSchluessel, QStringLiteral("Betrachter"));
        QVERIFY2(betrachter.endsWith(QStringLiteral("\\lumisk")), qPrintable(betrachter));

        // The history window opened ticked, showed our text, and its box was stored.
        QVERIFY(historyAngehakt);
        QVERIFY(historyText.contains(QStringLiteral("Versionsgeschichte")));
        QCOMPARE(HauptFormWelt::allgemein("History"), 0);

        // Both panes on C:\ in list style.
        for (int n = 1; n <= 2; ++n) {
            // The stored path keeps the lower-case drive letter, while the title label shows it
            // upper-case. In itemNames a folder entry carries a leading ':', as in ":c:\Texte",
            // whereas the file in naechsterStartStelltWiederHer does not.
            QCOMPARE(form->pane(n).path, QStringLiteral("c:\\"));
            QCOMPARE(form->pane(n).mode, ModusNormal);
            QCOMPARE(form->fenster(n)->stil(), int(StilListe));
            QCOMPARE(form->fensterTitel(n)->text(), QStringLiteral("C:\\"));
            QVERIFY(form->pane(n).itemNames.contains(QStringLiteral(":c:\\Texte")));
        }
        // 550 x 400 is the same default that startKlemmen expects when WindowWidth is 0 or too
        // small.
        QCOMPARE(form->size(), QSize(550, 400));
    }

    // A second start makes sure the fixed keys exist and shows no window of its own.
    void zweiterStartLegtFehlendeSchluesselAn() {
        // With the default world the store counts as started before, so this is a second start.
        HauptFormWelt welt;
        // Removing a parent key also removes the nested "\EingabeListe\Packen", which start-up
        // must then create again along with "\Ergebnisse3".
        RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, SettingsRoot + QStringLiteral("\\Ergebnisse3"));
        RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, SettingsRoot + QStringLiteral("\\EingabeListe"));
        // Without a callback the script only records titles, so an empty list proves that no modal
        // window opened.
        ModalSkript skript;
        HauptForm form;
        QVERIFY(skript.titel().isEmpty());
        QVERIFY(!form.ersterStart());
        QVERIFY(Existiert(QStringLiteral("\\Ergebnisse3")));
        QVERIFY(Existiert(QStringLiteral("\\EingabeListe\\Packen")));
    }

    // A ticked box stores History 0, and an unticked one stores 1. Escape stores the same as
    // Schließen with an unticked box.
    void historyKaestchen_data() {
        QTest::addColumn<bool>("angehakt");
        QTest::addColumn<bool>("mitEscape");
        QTest::addColumn<int>("history");
        QTest::newRow("ticked, Schließen") << true << false << 0;
        QTest::newRow("unticked, Schließen") << false << false << 1;
        QTest::newRow("unticked, Escape") << false << true << 1;
    }
    void historyKaestchen() {
        QFETCH(bool, angehakt);
        QFETCH(bool, mitEscape);
        QFETCH(int, history);
        HauptFormWelt welt;
        // History 1 makes start-up show the history window, which is the only dialog this case
        // expects.
        HauptFormWelt::allgemein("History", 1);
        ModalSkript skript([&](QDialog& dialog) {
            auto* form = qobject_cast<HistoryForm*>(&dialog);
            // A failing QVERIFY here returns only from the lambda, but the test still reports the
            // failure.
            QVERIFY(form);
            QCOMPARE(form->windowTitle(), QStringLiteral("Parvane - History"));
            QCOMPARE(form->chkHistory()->text(),
                     QStringLiteral("&Beim nächsten Start nicht zeigen"));
            QCOMPARE(form->schalterHistoryOK()->text(), QStringLiteral("&Schließen"));
            form->chkHistory()->setChecked(angehakt);
            // The Escape row checks that closing by key keeps the box's state exactly as the
            // button does.
            if (mitEscape)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                form->schalterHistoryOK()->click();
        });
        HauptForm form;
        QCOMPARE(skript.titel(), QStringList{QStringLiteral("Parvane - History")});
        QCOMPARE(HauptFormWelt::allgemein("History"), history);
    }

    // The history text is checked to begin with the RTF header "{\rtf1", which marks it as RTF.
    void historyTextIstRtf() { QVERIFY(HistoryText().startsWith("{\\rtf1")); }

    // Stored values that start-up corrects.
    void startKlemmen_data() {
        QTest::addColumn<int>("fenster1");
        QTest::addColumn<int>("fenster2");
        QTest::addColumn<int>("view1");
        QTest::addColumn<int>("breiteTwips");
        QTest::addColumn<int>("hoeheTwips");
        QTest::addColumn<int>("modus1");
        QTest::addColumn<int>("modus2");
        QTest::addColumn<int>("stil1");
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("both information modes")
            << 4 << 5 << 2 << 9000 << 6000 << 0 << 5 << 2 << QSize(600, 400);
        QTest::newRow("folder information and quick view")
            << 5 << 4 << 2 << 9000 << 6000 << 0 << 4 << 2 << QSize(600, 400);
        QTest::newRow("information beside registry")
            << 5 << 6 << 2 << 9000 << 6000 << 5 << 6 << 2 << QSize(600, 400);
        QTest::newRow("unknown mode")
            << 9 << 0 << 2 << 9000 << 6000 << 0 << 0 << 2 << QSize(600, 400);
        QTest::newRow("View1 7 is details")
            << 0 << 0 << 7 << 9000 << 6000 << 0 << 0 << 3 << QSize(600, 400);
        QTest::newRow("View1 -1 is large icons")
            << 0 << 0 << -1 << 9000 << 6000 << 0 << 0 << 0 << QSize(600, 400);
        QTest::newRow("WindowWidth 0")
            << 0 << 0 << 2 << 0 << 6000 << 0 << 0 << 2 << QSize(550, 400);
        // A width of 99 and a height of 199 pixels both fall under the 100 x 200 kept in the next
        // row, so the whole size returns to the 550 x 400 default.
        QTest::newRow("too narrow and too low")
            << 0 << 0 << 2 << 99 * 15 << 199 * 15 << 0 << 0 << 2 << QSize(550, 400);
        QTest::newRow("smallest size kept")
            << 0 << 0 << 2 << 100 * 15 << 200 * 15 << 0 << 0 << 2 << QSize(100, 200);
    }
    void startKlemmen() {
        QFETCH(int, fenster1);
        QFETCH(int, fenster2);
        QFETCH(int, view1);
        QFETCH(int, breiteTwips);
        QFETCH(int, hoeheTwips);
        QFETCH(int, modus1);
        QFETCH(int, modus2);
        QFETCH(int, stil1);
        QFETCH(QSize, groesse);
        HauptFormWelt welt;
        HauptFormWelt::fenster("Fenster1", fenster1);
        HauptFormWelt::fenster("Fenster2", fenster2);
        HauptFormWelt::fenster("View1", view1);
        HauptFormWelt::allgemein("WindowWidth", breiteTwips);
        HauptFormWelt::allgemein("WindowHeight", hoeheTwips);

        // The form reads and corrects the stored values while it is being constructed, so the
        // checks below need no further event processing.
        HauptForm form;
        QCOMPARE(int(form.pane(1).mode), modus1);
        QCOMPARE(int(form.pane(2).mode), modus2);
        QCOMPARE(form.fenster(1)->stil(), stil1);
        QCOMPARE(form.size(), groesse);
        // Whatever is stored, start-up never leaves both panes in an information mode at once.
        QVERIFY(
            !(IstInformationsModus(form.pane(1).mode) && IstInformationsModus(form.pane(2).mode)));
        // Each pane must have a control after the corrections, including panes whose mode was
        // reset.
        for (int n = 1; n <= 2; ++n)
            QVERIFY(form.FensterControlBestimmen(n) != nullptr);
    }

    // The position uses the same units of 15 per pixel: top 1500 becomes 100. Left -300 would be
    // -20 pixels and ends up at 0, so a negative left is not kept.
    void startPosition() {
        HauptFormWelt welt;
        HauptFormWelt::allgemein("WindowWidth", 9000);
        HauptFormWelt::allgemein("WindowHeight", 6000);
        HauptFormWelt::allgemein("WindowLeft", -300);
        HauptFormWelt::allgemein("WindowTop", 1500);
        HauptForm form;
        QCOMPARE(form.pos(), QPoint(0, 100));
        QVERIFY(!form.isMaximized());
    }

    // A place beyond every screen (a monitor that has gone) is not restored.
    void startPositionAusserhalb() {
        HauptFormWelt welt;
        HauptFormWelt::allgemein("WindowWidth", 9000);
        HauptFormWelt::allgemein("WindowHeight", 6000);
        HauptFormWelt::allgemein("WindowLeft", 40000 * 15);
        HauptFormWelt::allgemein("WindowTop", 150);
        HauptForm form;
        QVERIFY(QGuiApplication::screenAt(form.pos() + QPoint(20, 20)));
    }

    // Quitting while maximised keeps the stored size and place.
    void beendenMaximiert() {
        // The stored normal size is 600 x 400 at pixel position 100, 50, set before the window is
        // maximised.
        HauptFormWelt welt;
        welt.ordnerAnlegen(QStringLiteral("Texte"));
        HauptFormWelt::allgemein("WindowWidth", 9000);
        HauptFormWelt::allgemein("WindowHeight", 6000);
        HauptFormWelt::allgemein("WindowLeft", 1500);
        HauptFormWelt::allgemein("WindowTop", 750);
        auto form = HauptFormWelt::starten();
        form->showMaximized();
        // Maximising is carried out by the window system, so the state is polled until it takes
        // effect.
        QTRY_VERIFY(form->isMaximized());
        // The click switches pane 1 to tree mode, and the saved value is checked below as Fenster1
        // 1.
        form->MenueFensterKlick(1); // pane 1 to tree mode
        // close() returns true because no quit confirmation is scripted here and the window
        // closes.
        QVERIFY(form->close());

        // Only WindowState 2 records the maximised state; the normal size and place stay as they
        // were before maximising.
        QCOMPARE(HauptFormWelt::allgemein("WindowState"), 2);
        QCOMPARE(HauptFormWelt::allgemein("WindowWidth"), 9000);
        QCOMPARE(HauptFormWelt::allgemein("WindowHeight"), 6000);
        QCOMPARE(HauptFormWelt::allgemein("WindowLeft"), 1500);
        QCOMPARE(HauptFormWelt::allgemein("WindowTop"), 750);
        QCOMPARE(HauptFormWelt::fenster("Fenster1"), 1);

        // and the next start is maximised again
        HauptForm wieder;
        // The new window is not shown, so the state flag set at start-up is tested instead of
        // isMaximized().
        QVERIFY(wieder.windowState() & Qt::WindowMaximized);
    }

    // With confirmation off nothing is asked and the window closes. Yes closes after one question,
    // and No keeps the window open after one question.
    void beendenFragen_data() {
        QTest::addColumn<int>("beenden");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("geschlossen");
        QTest::addColumn<int>("fragen");
        QTest::newRow("confirmation off") << 0 << 0 << true << 0;
        QTest::newRow("Yes") << 1 << int(MeldungAntwort::Ja) << true << 1;
        QTest::newRow("No") << 1 << int(MeldungAntwort::Nein) << false << 1;
    }
    void beendenFragen() {
        QFETCH(int, beenden);
        QFETCH(int, antwort);
        QFETCH(bool, geschlossen);
        QFETCH(int, fragen);
        HauptFormWelt welt;
        HauptFormWelt::bestaetigung("Beenden", beenden);
        HauptFormWelt::allgemein("WindowWidth", 9000);
        auto form = HauptFormWelt::starten();
        // After the resize, saving would store 640 * 15 = 9600, which differs from the 9000 stored
        // before. Whether the stored width changed therefore shows whether anything was saved.
        form->resize(640, 480);

        MeldungSkript skript;
        // An answer of 0 belongs to the row with confirmation off, where nothing should ask, so no
        // reply is scripted.
        if (antwort)
            skript.antworten(MeldungAntwort(antwort));
        QCOMPARE(form->close(), geschlossen);
        QCOMPARE(int(skript.anzahl()), fragen);
        if (fragen) {
            const GezeigteMeldung& frage = skript.letzte();
            QCOMPARE(frage.text, QStringLiteral("Wollen Sie 'Parvane' wirklich beenden?"));
            QCOMPARE(frage.titel, QStringLiteral("Parvane - Beenden"));
            QCOMPARE(frage.symbol, MeldungSymbol::Frage);
            QCOMPARE(frage.schalter, MeldungSchalter::JaNein);
        }
        QCOMPARE(form->isVisible(), !geschlossen);
        // No leaves everything as it was: nothing was stored.
        QCOMPARE(HauptFormWelt::allgemein("WindowWidth"), geschlossen ? 640 * 15 : 9000);
    }

    // The quit command of the menu and F10 go the same way as closing the window.
    void beendenUeberMenueUndF10_data() {
        QTest::addColumn<bool>("taste");
        QTest::newRow("menu") << false;
        QTest::newRow("F10") << true;
    }
    void beendenUeberMenueUndF10() {
        QFETCH(bool, taste);
        HauptFormWelt welt;
        HauptFormWelt::bestaetigung("Beenden", 1);
        auto form = HauptFormWelt::starten();
        // The menu text carries the F10 shortcut after a tab.
        QCOMPARE(form->menueBeenden()->text(), QStringLiteral("&Beenden\tF10"));
        // The script answers Yes, so after its single question the window should close on both
        // paths.
        MeldungSkript skript{MeldungAntwort::Ja};
        if (taste) {
            // The key click goes to the active window, so activation is requested and awaited
            // before F10 is sent.
            form->activateWindow();
            QTRY_VERIFY(form->isActiveWindow());
            QTest::keyClick(form.get(), Qt::Key_F10);
        } else {
            form->menueBeenden()->trigger();
        }
        QCOMPARE(skript.anzahl(), 1);
        // The test polls until the window is hidden instead of checking visibility just once.
        QTRY_VERIFY(!form->isVisible());
    }

    // What the user left is there again at the next start.
    void naechsterStartStelltWiederHer() {
        HauptFormWelt welt;
        welt.ordnerAnlegen(QStringLiteral("Texte/Briefe"));
        welt.dateiAnlegen(QStringLiteral("Texte/brief.txt"), "Hallo");
        {
            auto form = HauptFormWelt::starten();
            form->resize(700, 500);
            form->move(120, 80);
            // A tree drives the other pane, so it comes first.
            form->FensterFokusErhalten(2);
            form->MenueFensterKlick(1); // pane 2: tree
            QCOMPARE(form->pane(2).mode, ModusBaum);
            form->FensterFokusErhalten(1);
            // The path is written straight into the pane state, and FensterAktualisieren() then
            // reloads the listing from it.
            form->pane(1).path = QStringLiteral("c:\\Texte");
            form->FensterAktualisieren();
            // Choosing details here is what reappears as StilDetails after the restart.
            form->MenueAnsichtKlick(5); // details
            // The second click returns pane 2 from quick view to its tree. The check that follows
            // makes sure tree mode, not quick view, is what gets stored.
            form->MenueFensterKlick(7); // pane 2: quick view
            form->MenueFensterKlick(7); // and back to its tree
            QCOMPARE(form->pane(2).mode, ModusBaum);
            // A changed column width must also survive the restart.
            form->fenster(1)->setzeSpaltenBreite(0, 200);
            QVERIFY(form->close());
        }
        // The first form was destroyed at the end of the block above, so this start reads only
        // what its close() stored.
        auto form = HauptFormWelt::starten();
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\Texte"));
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\Texte"));
        QCOMPARE(form->fenster(1)->stil(), int(StilDetails));
        // A file entry is listed as its full path without the ':' that folder entries carry.
        QVERIFY(form->pane(1).itemNames.contains(QStringLiteral("c:\\Texte\\brief.txt")));
        QCOMPARE(form->fenster(1)->spaltenBreite(0), 200);
        QCOMPARE(form->pane(2).mode, ModusBaum);
        // Size and place come back in pixels as they were left, 700 x 500 at 120, 80.
        QCOMPARE(form->size(), QSize(700, 500));
        QCOMPARE(form->pos(), QPoint(120, 80));
        QVERIFY(form->close());
    }

    // A stored folder that has gone: its message, then the root of its drive.
    void verschwundenerOrdner() {
        HauptFormWelt welt;
        welt.ordnerAnlegen(QStringLiteral("Texte"));
        // The stored folder does not exist in the world, while "Texte" does.
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Weg"));
        MeldungSkript skript;
        auto form = HauptFormWelt::starten();
        // Exactly one message is shown for the missing folder before the pane falls back to the
        // root of drive c.
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\"));
        QVERIFY(form->pane(1).itemNames.contains(QStringLiteral(":c:\\Texte")));
    }

    // After the first activation the first items are selected and the status lines tell it.
    void ersteAktivierung() {
        HauptFormWelt welt;
        welt.ordnerAnlegen(QStringLiteral("Alpha"));
        // The file has a nonzero size of 1234 bytes, so it can be told apart from the folder in
        // the status line.
        welt.dateiAnlegen(QStringLiteral("zeta.txt"), QByteArray(1234, 'z'));
        auto form = HauptFormWelt::starten();
        QCOMPARE(form->aktivesFenster(), 1);
        for (int n = 1; n <= 2; ++n) {
            // In each pane the first item, index 0, is the current one after the first activation.
            QCOMPARE(form->fenster(n)->aktuellerEintrag(), 0);
            // "0 Bytes" shows that the selected first item is not the 1234-byte file. Only the
            // start of the status line is compared.
            QVERIFY2(form->statusZeile(n)->text().startsWith(
                         QStringLiteral("1 Objekt markiert   0 Bytes   ")),
                     qPrintable(form->statusZeile(n)->text()));
        }
        // The bar buttons and menu items checked here mirror the starting panes and view; the
        // indices are those of the bar and the menus.
        QVERIFY(form->fensterBar()->gedrueckt(3));
        QVERIFY(form->fensterBar()->gedrueckt(6));
        QVERIFY(form->menueFenster(0)->isChecked());
        QVERIFY(form->menueAnsicht(4)->isChecked());
    }

    // A tree pane starts at its drive's root and, with "AutoWechsel", fills the other pane with
    // it at the first activation; a tree in pane 2 does not drive pane 1, and "AutoWechsel" is 1
    // again afterwards.
    void baumMitAutoWechsel_data() {
        QTest::addColumn<int>("fenster2");
        QTest::addColumn<int>("autoWechsel");
        QTest::addColumn<bool>("gefuellt");
        // Only a normal pane 2 together with AutoWechsel on gets filled from the tree. With a tree
        // in both panes, pane 2's path is not checked.
        QTest::newRow("normal pane 2, AutoWechsel on") << 0 << 1 << true;
        QTest::newRow("normal pane 2, AutoWechsel off") << 0 << 0 << false;
        QTest::newRow("tree in both panes") << 1 << 1 << false;
    }
    void baumMitAutoWechsel() {
        QFETCH(int, fenster2);
        QFETCH(int, autoWechsel);
        QFETCH(bool, gefuellt);
        HauptFormWelt welt;
        welt.ordnerAnlegen(QStringLiteral("Texte"));
        HauptFormWelt::fenster("Fenster1", 1);
        HauptFormWelt::fenster("Fenster2", fenster2);
        HauptFormWelt::allgemein("AutoWechsel", autoWechsel);
        // Both panes are stored at "c:\Texte", so pane 2 only ends up at "c:\" if the tree in pane
        // 1 filled it.
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Texte"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Texte"));
        auto form = HauptFormWelt::starten();
        // The stored AutoWechsel value after start equals the value set before it, in both the on
        // and the off rows.
        QCOMPARE(HauptFormWelt::allgemein("AutoWechsel"), autoWechsel);
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\"));
        if (fenster2 == 0) {
            QCOMPARE(form->pane(2).path,
                     gefuellt ? QStringLiteral("c:\\") : QStringLiteral("c:\\Texte"));
            // Pane 2 lists entries whether or not the tree filled it.
            QCOMPARE(form->fenster(2)->anzahl() > 0, true);
        }
        // The tree in pane 1 still leaves pane 1 as the active pane.
        QCOMPARE(form->aktivesFenster(), 1);
    }

    // With pane 1 in an information mode the other pane becomes the active one.
    void aktivierungMitInformationLinks() {
        HauptFormWelt welt;
        // The stored value 3 is expected to come back as ModusLaufwerkStatus in pane 1.
        HauptFormWelt::fenster("Fenster1", 3);
        auto form = HauptFormWelt::starten();
        QCOMPARE(form->pane(1).mode, ModusLaufwerkStatus);
        // An information pane does not take the activation, so pane 2 becomes the active one.
        QCOMPARE(form->aktivesFenster(), 2);
        QCOMPARE(form->FensterControlBestimmen(1)->objectName(), QStringLiteral("LaufwerkStatus"));
        QVERIFY(form->fensterBar()->gedrueckt(12));
    }
};

// QTEST_MAIN creates the application object and runs every slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHauptForm)
#include "tst_haupt_form.moc"
