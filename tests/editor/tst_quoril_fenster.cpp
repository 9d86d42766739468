/*
 * Tests the Quoril main window as a user meets it, through the form's accessors: menu items by
 * menu name and index, tool bar buttons by index, the symbol bar and RTF editor geometry, and the
 * values under the Quoril settings key. init deletes that key before every test, so a form built
 * without further setup sees a first start; tests that need stored values recreate the key and
 * write them before building the form. Data-driven tests pair a _data table with a body that
 * builds one fresh form per row. The font dialog is also tested on its own, and bild can save
 * screenshots of the window and dialog.
 */
#include "common/registry.h"
#include "editor/quoril_einstellungen.h"
#include "editor/quoril_haupt_form.h"
#include "editor/rtf_editor.h"
#include "editor/schriftart_dialog.h"
#include "editor/symbol_leiste.h"
#include "oberflaeche/anwendung.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QMenuBar>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The window as the user meets it: menus, tool bar, layout and the settings it starts from and
// leaves behind.
class TestQuorilFenster : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

    // Latin-1 conversion is enough here because every value name passed to wertSetzen and wert is
    // plain ASCII.
    static void wertSetzen(const char* name, qint32 wert) {
        QuorilWertSchreiben(QString::fromLatin1(name), wert);
    }
    static qint32 wert(const char* name) { return QuorilWertLesen(QString::fromLatin1(name)); }

private slots:
    // One TestUmgebung lives for the whole run; bild uses it to create the RTF file it loads.
    void initTestCase() { m_umgebung = std::make_unique<TestUmgebung>(); }

    // Every test starts as the very first start: no settings key.
    void init() { RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, QuorilSchluessel); }

    // Each row gives a menu name, an item index, the expected text with & before the mnemonic
    // letter, and the shortcut. Indexes missing from the table, such as Datei 2, are not checked
    // here.
    void menues_data() {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("taste");
        // An omitted shortcut defaults to an empty QKeySequence, so menues then requires the item
        // to have no shortcut at all.
        const auto zeile = [](const char* menue, int index, const char* text,
                              QKeySequence taste = {}) {
            // Row names such as "Datei(0)" come from menu and index; every pair in the table is
            // distinct, so names stay unique.
            QTest::addRow("%s(%d)", menue, index)
                << QString::fromLatin1(menue) << index << QString::fromUtf8(text) << taste;
        };
        zeile("Datei", 0, "&Neu", QKeySequence(Qt::CTRL | Qt::Key_N));
        zeile("Datei", 1, "&Öffnen", QKeySequence(Qt::CTRL | Qt::Key_O));
        zeile("Datei", 3, "&Speichern", QKeySequence(Qt::CTRL | Qt::Key_S));
        zeile("Datei", 4, "Speichern &unter...");
        zeile("Datei", 7, "&Drucken", QKeySequence(Qt::CTRL | Qt::Key_P));
        zeile("Datei", 9, "&Beenden");
        zeile("Bearbeiten", 3, "&Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X));
        zeile("Bearbeiten", 4, "&Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C));
        zeile("Bearbeiten", 5, "Ein&fügen", QKeySequence(Qt::CTRL | Qt::Key_V));
        zeile("Bearbeiten", 6, "&Löschen", QKeySequence(Qt::Key_Delete));
        zeile("Bearbeiten", 8, "Alles &markieren", QKeySequence(Qt::CTRL | Qt::Key_A));
        // "BearbeitenUD" is passed to menuePunkt as its own menu name, with indexes counted from 0
        // again.
        zeile("BearbeitenUD", 0, "&Kurz", QKeySequence(Qt::Key_F5));
        zeile("BearbeitenUD", 1, "&Lang", QKeySequence(Qt::Key_F6));
        zeile("Bearbeiten", 11, "&Suchen", QKeySequence(Qt::CTRL | Qt::Key_F));
        zeile("Bearbeiten", 12, "&Weitersuchen", QKeySequence(Qt::Key_F3));
        zeile("Format", 0, "&Schriftart...");
        zeile("Format", 2, "&Linksbündig");
        zeile("Format", 3, "&Zentriert");
        zeile("Format", 4, "&Rechtsbündig");
        zeile("Extra", 0, "Datei format speichern");
        zeile("Extra", 1, "Datei unformatiert speichern");
        zeile("Extra", 3, "Datei formatiert laden");
        zeile("Extra", 4, "Datei unformatiert laden");
        zeile("Extra", 6, "Datei &einfügen...");
        zeile("Ansicht", 0, "&Symbolleiste");
        zeile("Hilfe", 2, "&Info über Quoril");
    }
    void menues() {
        QFETCH(QString, menue);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QKeySequence, taste);
        QuorilHauptForm form;
        QAction* punkt = form.menuePunkt(menue, index);
        QVERIFY(punkt);
        QCOMPARE(punkt->text(), text);
        QCOMPARE(punkt->shortcut(), taste);
        QVERIFY(punkt->isVisible());
        // The object name must follow the pattern "Menue<menu>Index<index>", e.g.
        // "MenueBearbeitenIndex11" for Suchen.
        QCOMPARE(punkt->objectName(), QStringLiteral("Menue%1Index%2").arg(menue).arg(index));
    }

    // Only the top-level titles and their order are compared; Ansicht must come before Format.
    void menueLeiste() {
        QuorilHauptForm form;
        QStringList titel;
        for (QAction* menue : form.menuBar()->actions())
            titel << menue->text();
        QCOMPARE(titel,
                 (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "&Format", "&Extra", "&Hilfe"}));
    }

    // These items must exist with the given text but stay invisible.
    void verborgenePunkte_data() {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("Druckerkonfiguration") << "Datei" << 6 << "Drucker&konfiguration";
        QTest::newRow("Rückgängig") << "Bearbeiten" << 0 << "&Rückgängig";
        QTest::newRow("Wiederholen") << "Bearbeiten" << 1 << "Wieder&holen";
        QTest::newRow("Ersetzen") << "Bearbeiten" << 13 << "&Ersetzen";
    }
    void verborgenePunkte() {
        QFETCH(QString, menue);
        QFETCH(int, index);
        QFETCH(QString, text);
        QuorilHauptForm form;
        QAction* punkt = form.menuePunkt(menue, index);
        QVERIFY(punkt);
        QCOMPARE(punkt->text(), text);
        QVERIFY(!punkt->isVisible());
    }

    void symbolleisteSchalter_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tipp");
        // The array is indexed by button number. Entry 0 is never used because the loop starts at
        // 1, and an empty text (4, 7, 11, 16, 20) marks a number with no button, for which
        // schalter must return null.
        const char* tipps[] = {"",
                               "Neu",
                               "Öffnen",
                               "Speichern",
                               "",
                               "Drucken",
                               "Suchen",
                               "",
                               "Ausschneiden",
                               "Kopieren",
                               "Einfügen",
                               "",
                               "Fett",
                               "Kursiv",
                               "Unterstrichen",
                               "Durchgestrichen",
                               "",
                               "Linksbündig",
                               "Zentriert",
                               "Rechtsbündig",
                               "",
                               "Info über Quoril"};
        // The bound 21 is the last index of the 22-entry array.
        for (int i = 1; i <= 21; ++i)
            QTest::addRow("%d", i) << i << QString::fromUtf8(tipps[i]);
    }
    void symbolleisteSchalter() {
        QFETCH(int, index);
        QFETCH(QString, tipp);
        QuorilHauptForm form;
        QAction* schalter = form.schalter(index);
        if (tipp.isEmpty()) {
            QVERIFY(!schalter);
            return;
        }
        QVERIFY(schalter);
        // The tip is read from the button widget the tool bar made for the action, not from the
        // action.
        QWidget* knopf = form.hauptBar()->widgetForAction(schalter);
        QVERIFY(knopf);
        QCOMPARE(knopf->toolTip(), tipp);
        QVERIFY(!schalter->icon().isNull());
    }

    // Maps each tool bar action to the number schalter gives it, and each separator to 0.
    // Separators must sit exactly where the tipps table has empty entries, e.g. between 3 and 5.
    void symbolleisteReihenfolge() {
        QuorilHauptForm form;
        const QList<QAction*> aktionen = form.hauptBar()->actions();
        QList<int> reihe;
        for (QAction* aktion : aktionen) {
            int index = 0;
            for (int i = 1; i <= 21; ++i)
                if (form.schalter(i) == aktion)
                    index = i;
            reihe << (aktion->isSeparator() ? 0 : index);
        }
        QCOMPARE(reihe, (QList<int>{1,  2,  3,  0,  5, 6,  0,  8,  9, 10, 0,
                                    12, 13, 14, 15, 0, 17, 18, 19, 0, 21}));
    }

    // init has just removed the key, so this is a first start. Showing the form must create the
    // key, store SymbolLeiste = 1, and place the window at 0,0 with size 500 by 420. The symbol
    // bar takes rows 0 to 30 of the central widget and the editor starts at 32, filling the
    // remaining height.
    void ersterStart() {
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QuorilSchluessel));
        QuorilHauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, QuorilSchluessel));
        QCOMPARE(wert("SymbolLeiste"), 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("Unbenannt - Orbelane Quoril v2.0"));
        QCOMPARE(QRect(form.pos(), form.size()), QRect(0, 0, 500, 420));
        QVERIFY(form.symbolLeiste()->isVisible());
        QVERIFY(form.menuePunkt(QStringLiteral("Ansicht"), 0)->isChecked());
        QCOMPARE(form.rtfEditor()->geometry(),
                 QRect(0, 32, form.centralWidget()->width(), form.centralWidget()->height() - 32));
        QCOMPARE(form.symbolLeiste()->geometry(), QRect(0, 0, form.centralWidget()->width(), 31));
        // Focus can reach the editor after the window is exposed, so it is polled.
        QTRY_VERIFY(QApplication::focusWidget() == form.rtfEditor());
    }

    // Stored geometry is in units 15 times a pixel: left 150, top 675, width 9000 and height 6000
    // give 10, 45, 600 and 400. In the first row, left -30 becomes x 0 and width 0 becomes 500,
    // while top and height still convert.
    void einstellungenLesen_data() {
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("symbolLeiste");
        QTest::addColumn<int>("speichern");
        QTest::addColumn<int>("laden");
        QTest::addColumn<QRect>("geometrie");
        QTest::addColumn<QList<bool>>("extra");
        // extra: the check state of "format speichern", "unformatiert speichern",
        // "formatiert laden", "unformatiert laden".
        QTest::newRow("width 0, left -30") << -30 << 0 << 1 << 0 << 0 << QRect(0, 45, 500, 400)
                                           << QList<bool>{false, false, false, false};
        // A stored 1 checks the formatted item of its pair. A stored 0 leaves both items unchecked
        // at start, as the first row shows.
        QTest::newRow("save formatted") << 150 << 9000 << 1 << 1 << 0 << QRect(10, 45, 600, 400)
                                        << QList<bool>{true, false, false, false};
        QTest::newRow("load formatted") << 150 << 9000 << 1 << 0 << 1 << QRect(10, 45, 600, 400)
                                        << QList<bool>{false, false, true, false};
        QTest::newRow("both formatted, no tool bar")
            << 150 << 9000 << 0 << 1 << 1 << QRect(10, 45, 600, 400)
            << QList<bool>{true, false, true, false};
    }
    void einstellungenLesen() {
        QFETCH(int, links);
        QFETCH(int, breite);
        QFETCH(int, symbolLeiste);
        QFETCH(int, speichern);
        QFETCH(int, laden);
        QFETCH(QRect, geometrie);
        QFETCH(QList<bool>, extra);
        // The key is recreated because init deleted it.
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QuorilSchluessel);
        wertSetzen("WindowLeft", links);
        wertSetzen("WindowTop", 675);
        wertSetzen("WindowWidth", breite);
        wertSetzen("WindowHeight", 6000);
        wertSetzen("SymbolLeiste", symbolLeiste);
        wertSetzen("SaveFileFormat", speichern);
        wertSetzen("LoadFileFormat", laden);

        QuorilHauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(QRect(form.pos(), form.size()), geometrie);
        const QList<bool> geprueft{
            form.menuePunkt("Extra", 0)->isChecked(), form.menuePunkt("Extra", 1)->isChecked(),
            form.menuePunkt("Extra", 3)->isChecked(), form.menuePunkt("Extra", 4)->isChecked()};
        QCOMPARE(geprueft, extra);
        QCOMPARE(form.symbolLeiste()->isVisible(), symbolLeiste == 1);
        QCOMPARE(form.menuePunkt("Ansicht", 0)->isChecked(), symbolLeiste == 1);
        // With the bar the editor starts at y 32; without it, at 0.
        QCOMPARE(form.rtfEditor()->y(), symbolLeiste == 1 ? 32 : 0);
    }

    void maximiertGespeichert() {
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, QuorilSchluessel);
        // Stored state 2 is expected to open the window maximized; beendenSpeichertLage stores the
        // same 2 for a maximized window.
        wertSetzen("WindowState", 2);
        QuorilHauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isMaximized());
    }

    // Each pair of Extra items behaves like one choice and stores it at once.
    void extraPaare_data() {
        QTest::addColumn<int>("ein");
        QTest::addColumn<int>("aus");
        QTest::addColumn<QString>("wertName");
        QTest::addColumn<int>("gespeichert");
        QTest::newRow("format speichern") << 0 << 1 << "SaveFileFormat" << 1;
        QTest::newRow("unformatiert speichern") << 1 << 0 << "SaveFileFormat" << 0;
        QTest::newRow("formatiert laden") << 3 << 4 << "LoadFileFormat" << 1;
        QTest::newRow("unformatiert laden") << 4 << 3 << "LoadFileFormat" << 0;
    }
    // The value is first set to 7, which neither item stores, so the final compare shows the
    // trigger of ein wrote it. Triggering aus first makes sure ein starts unchecked, so its
    // trigger must really switch the pair.
    void extraPaare() {
        QFETCH(int, ein);
        QFETCH(int, aus);
        QFETCH(QString, wertName);
        QFETCH(int, gespeichert);
        QuorilHauptForm form;
        QuorilWertSchreiben(wertName, 7);
        form.menuePunkt("Extra", aus)->trigger();
        form.menuePunkt("Extra", ein)->trigger();
        QVERIFY(form.menuePunkt("Extra", ein)->isChecked());
        QVERIFY(!form.menuePunkt("Extra", aus)->isChecked());
        QCOMPARE(QuorilWertLesen(wertName), gespeichert);
        // Picking the checked item again keeps it checked.
        form.menuePunkt("Extra", ein)->trigger();
        QVERIFY(form.menuePunkt("Extra", ein)->isChecked());
    }

    // Hiding the bar stores 0 and lets the editor take the whole central widget. Showing it again
    // stores 1 and moves the editor back to y 32.
    void symbolleisteUmschalten() {
        QuorilHauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction* punkt = form.menuePunkt("Ansicht", 0);
        punkt->trigger();
        QVERIFY(!form.symbolLeiste()->isVisible());
        QVERIFY(!punkt->isChecked());
        QCOMPARE(wert("SymbolLeiste"), 0);
        QCOMPARE(form.rtfEditor()->geometry(), form.centralWidget()->rect());
        punkt->trigger();
        QVERIFY(form.symbolLeiste()->isVisible());
        QVERIFY(punkt->isChecked());
        QCOMPARE(wert("SymbolLeiste"), 1);
        QCOMPARE(form.rtfEditor()->y(), 32);
    }

    void mindestGroesse() {
        QuorilHauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The requested 10 by 10 must be raised to at least 50 by 150.
        form.resize(10, 10);
        QVERIFY(form.width() >= 50);
        QVERIFY(form.height() >= 150);
    }

    // beenden must return true and store the geometry at 15 units per pixel: position 100,50 and
    // size 600 by 400 give 1500, 750, 9000 and 6000 with state 0. The block destroys the form
    // before the values are read.
    void beendenSpeichertLage() {
        {
            QuorilHauptForm form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.move(100, 50);
            form.resize(600, 400);
            QVERIFY(form.beenden());
        }
        QCOMPARE(wert("WindowLeft"), 1500);
        QCOMPARE(wert("WindowTop"), 750);
        QCOMPARE(wert("WindowWidth"), 9000);
        QCOMPARE(wert("WindowHeight"), 6000);
        QCOMPARE(wert("WindowState"), 0);
        {
            // A maximized window keeps the stored size and stores its state.
            QuorilHauptForm form;
            // The maximized second run stores state 2 but leaves the 9000 by 6000 from the first
            // run.
            form.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY(form.beenden());
        }
        QCOMPARE(wert("WindowWidth"), 9000);
        QCOMPARE(wert("WindowHeight"), 6000);
        QCOMPARE(wert("WindowState"), 2);
    }

    // The font dialog starts on the selection's font and gives it back unchanged on OK.
    void schriftartDialogStart_data() {
        QTest::addColumn<QString>("familie");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<bool>("kursiv");
        QTest::newRow("DejaVu Sans regular") << "DejaVu Sans" << false << false;
        QTest::newRow("DejaVu Sans bold") << "DejaVu Sans" << true << false;
        QTest::newRow("DejaVu Serif italic") << "DejaVu Serif" << false << true;
        QTest::newRow("DejaVu Sans Mono bold italic") << "DejaVu Sans Mono" << true << true;
    }
    // The dialog starts on a 13-point underlined font with no valid colour. wahl must return all
    // of it unchanged, including the invalid colour, and strike-out stays off.
    void schriftartDialogStart() {
        QFETCH(QString, familie);
        QFETCH(bool, fett);
        QFETCH(bool, kursiv);
        QFont schrift(familie, 13);
        schrift.setBold(fett);
        schrift.setItalic(kursiv);
        schrift.setUnderline(true);
        SchriftartDialog dialog({schrift, QColor()});
        const SchriftWahl wahl = dialog.wahl();
        QCOMPARE(wahl.schrift.family(), familie);
        QCOMPARE(wahl.schrift.pointSize(), 13);
        QCOMPARE(wahl.schrift.bold(), fett);
        QCOMPARE(wahl.schrift.italic(), kursiv);
        QVERIFY(wahl.schrift.underline());
        QVERIFY(!wahl.schrift.strikeOut());
        QVERIFY(!wahl.farbe.isValid());
        // Another colour is taken from the list.
        dialog.farbAuswahl()->setCurrentIndex(
            dialog.farbAuswahl()->findText(QStringLiteral("Rot")));
        // A colour picked in the list shows up in wahl at once, without pressing OK.
        QCOMPARE(dialog.wahl().farbe, QColor(255, 0, 0));
    }

    // A look at the window as a user sees it; saved when ORB_BILDER names a folder.
    void bild() {
        AnwendungEinrichten(*qApp, QStringLiteral("Quoril"));
        QuorilHauptForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The RTF letter has a serif font table, one colour entry, centred bold heading, italic
        // and coloured runs, so the picture shows several kinds of formatting.
        const QString brief = m_umgebung->dateiAnlegen(
            QStringLiteral("brief.rtf"),
            "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}{\\colortbl;\\red0\\green0\\blue160;}"
            "\\f0\\fs28\\qc {\\b Einladung}\\par\\ql\\fs22 Sehr geehrte Damen und "
            "Herren,\\par\\par "
            "wir laden Sie {\\i herzlich} zu unserem {\\cf1 Sommerfest} ein.\\par}");
        // Extra index 3 is "Datei formatiert laden", chosen so the file is read with its
        // formatting.
        form.menuePunkt(QStringLiteral("Extra"), 3)->trigger();
        QVERIFY(form.dateiLaden(brief));
        const QImage bild = form.grab().toImage();
        QVERIFY(!bild.isNull());
        const QString ziel = qEnvironmentVariable("ORB_BILDER");
        // The grab always happens and must not be null; files are written only when ORB_BILDER is
        // set.
        if (!ziel.isEmpty()) {
            QVERIFY(bild.save(ziel + QStringLiteral("/quoril.png")));
            // The bar's geometry is relative to the central widget, so it is moved by that
            // widget's position into form coordinates. Two extra rows are kept below it, and the
            // crop is scaled threefold: a 500 by 31 bar gives 500 by 33, then 1500 by 99.
            const QRect leiste =
                form.symbolLeiste()->geometry().translated(form.centralWidget()->pos());
            QVERIFY(bild.copy(leiste.adjusted(0, 0, 0, 2))
                        .scaled(leiste.width() * 3, (leiste.height() + 2) * 3)
                        .save(ziel + QStringLiteral("/quoril_leiste.png")));
            // The dialog is parented to the form and saved as a third picture.
            SchriftartDialog schrift({QFont(QStringLiteral("DejaVu Sans"), 12), QColor(1, 2, 3)},
                                     &form);
            schrift.show();
            QVERIFY(QTest::qWaitForWindowExposed(&schrift));
            QVERIFY(schrift.grab().save(ziel + QStringLiteral("/quoril_schriftart.png")));
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init before each test.
QTEST_MAIN(TestQuorilFenster)
#include "tst_quoril_fenster.moc"
