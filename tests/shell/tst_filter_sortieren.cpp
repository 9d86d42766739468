// What a pane lists and in which order, in the real main window: the filter dialog ("Filter..."
// in the "Fenster" menu) with its named filters, histories and size fields, the special filter
// of the attributes dialog, the sort orders of "Symbole anordnen" and of the column headers, and
// the column widths kept from one start to the next.
#include "shell/haupt_form_welt.h"

#include "archives/archiv_fixtures.h"
#include "panes/fenster_liste.h"
#include "panes/filter_dialog.h"
#include "panes/filter_speicher.h"
#include "panes/spalten.h"
#include "shell/modal_anzeige.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Joins SettingsRoot, FilterSchluessel and name with a backslash. A name with its own backslash,
// such as "EingabeListe\\MinSize", reaches a nested key, so one helper serves the named filters,
// the pane filters and the histories.
QString FilterKey(const QString& name) {
    return SettingsRoot + FilterSchluessel + u'\\' + name;
}

// Reads a string value from the filter store under HKEY_LOCAL_MACHINE. The tests compare values
// they expect to be absent with an empty string.
QString FilterText(const QString& name, const QString& wert) {
    return RegStringLesen(HKEY_LOCAL_MACHINE, FilterKey(name), wert);
}

// Reads an integer value from the filter store. Each switch, size field, ring position and
// FilterVerwenden is read through this helper.
qint32 FilterZahl(const QString& name, const QString& wert) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, FilterKey(name), wert);
}

// Looks up a child widget by object name. If no child has that name, it logs the missing name
// before returning null, so a renamed widget in the dialog shows up by name in the test log.
template <typename T> T* Teil(QDialog& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("%s fehlt im Filterdialog", name);
    return w;
}

// Goes through QAbstractButton, so one helper clicks push buttons, radio buttons and check boxes
// alike.
void Klicken(QDialog& dialog, const char* knopf) {
    Teil<QAbstractButton>(dialog, knopf)->click();
}

// The file names pane n lists, in list order, folders left out.
QStringList Dateien(const HauptForm& form, int n) {
    QStringList namen;
    // Entries starting with ':' are folders, as ":c:\\Test\\Ordner" shows, and ".." is the parent
    // entry; both are dropped. The rest keep only the part after the last backslash, lowered:
    // "c:\\Test\\FOTO.GIF" becomes "foto.gif", so expected lists are written in lower case.
    for (const QString& name : form.pane(n).itemNames)
        if (!name.startsWith(u':') && name != u"..")
            namen << name.section(u'\\', -1).toLower();
    return namen;
}

// Returns the index of the single ticked item among the seven "Symbole anordnen" entries. It
// returns -1 when none is ticked and -2 when more than one is ticked. Indices with no action are
// skipped. The index is not always the stored order: item 6 stores 5.
int Angehakt(const HauptForm& form) {
    int item = -1;
    for (int i = 0; i <= 6; ++i)
        if (form.menueAnsichtSortieren(i) && form.menueAnsichtSortieren(i)->isChecked()) {
            if (item >= 0)
                return -2; // more than one tick
            item = i;
        }
    return item;
}

// A click on the header `text` of pane n's list: a real mouse click where the header shows,
// else the list's own report of it.
void KopfKlicken(HauptForm& form, int n, const QString& text) {
    FensterListe& liste = *form.fenster(n);
    int spalte = -1;
    // If two headers carry the same text, the last one wins.
    for (int i = 0; i < liste.spaltenAnzahl(); ++i)
        if (liste.spaltenText(i) == text)
            spalte = i;
    QVERIFY2(spalte >= 0, qPrintable(text));
    auto* tabelle = qobject_cast<QTableView*>(liste.ansicht());
    // A visible table gets a real click 5 pixels right of the section's left edge, at half the
    // header height, so it goes through QHeaderView's own handling. Any other view gets the list's
    // signal directly, which reaches the same handler without a header on screen.
    if (tabelle && tabelle->isVisible()) {
        QHeaderView* kopf = tabelle->horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
    } else {
        emit liste.spaltenKopfGeklickt(spalte);
    }
}

// Sets the modification time to noon on 1 June of the given year. The file has to be open for
// setFileTime, hence ReadWrite. The years chosen in init give the date order a, z, bild, FOTO, m.
void Datieren(const QString& pfad, int jahr) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadWrite));
    QVERIFY(datei.setFileTime(QDateTime(QDate(jahr, 6, 1), QTime(12, 0)),
                              QFileDevice::FileModificationTime));
}

} // namespace

// Each slot starts the real main window over a fresh test folder and drives it through menus,
// dialogs, header clicks or FilterDialog methods. It then checks what the panes list and what was
// written to the filter store and general settings.
class TestFilterSortieren : public QObject {
    Q_OBJECT
private:
    // Built in init and reset in cleanup, so every test and every data row gets its own folder and
    // settings.
    std::unique_ptr<HauptFormWelt> m_welt;

    // Runs "Filter..." with the handler in the dialog.
    static QStringList filterMenue(HauptForm& form, const ModalSkript::Handler& handler) {
        // The script is created before the menu item is triggered, so it is in place when the
        // modal dialog opens. The trigger returns only after the handler has closed the dialog.
        // titel() reports the titles of the dialogs the script met.
        ModalSkript skript(handler);
        form.menueFenster(10)->trigger();
        return skript.titel();
    }

private slots:
    // Sets the German locale once, before any window is built, for every test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        // Sizes are chosen so size order differs from name order. Ascending size gives z (10),
        // FOTO (100), bild (200), m (500), a (3000), which is the order the size-sort cases
        // expect.
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Test/Ordner"));
        m_welt->dateiAnlegen(QStringLiteral("Test/a.txt"), QByteArray(3000, 'a'));
        m_welt->dateiAnlegen(QStringLiteral("Test/m.doc"), QByteArray(500, 'm'));
        m_welt->dateiAnlegen(QStringLiteral("Test/z.txt"), QByteArray(10, 'z'));
        m_welt->dateiAnlegen(QStringLiteral("Test/bild.jpg"), QByteArray(200, 'j'));
        m_welt->dateiAnlegen(QStringLiteral("Test/FOTO.GIF"), QByteArray(100, 'g'));
        const QString test = m_welt->ordner() + QStringLiteral("/Test/");
        Datieren(test + QStringLiteral("a.txt"), 1999);
        Datieren(test + QStringLiteral("z.txt"), 2001);
        Datieren(test + QStringLiteral("m.doc"), 2005);
        Datieren(test + QStringLiteral("bild.jpg"), 2003);
        Datieren(test + QStringLiteral("FOTO.GIF"), 2004);
        // Both panes start on the same folder, so a filter or order change in one pane can be told
        // apart from the other pane staying as it was.
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Test"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Test"));
        HauptFormWelt::fenster("View1", 3);
        HauptFormWelt::fenster("View2", 3);
    }
    void cleanup() { m_welt.reset(); }

    // --- the filter dialog ---------------------------------------------------------------------

    // A store without any filter key: the dialog creates it with the six presets and the six
    // user filters, opens on the second tab for the pane's own filter, and cancelling from the
    // menu leaves everything as it was.
    void frischerSpeicher() {
        auto form = HauptFormWelt::starten();
        // Removes the whole filter key, so the dialog has to build its presets from nothing.
        QVERIFY(RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, SettingsRoot + FilterSchluessel));
        const QStringList vorher = Dateien(*form, 1);
        QStringList namen;
        const QStringList titel = filterMenue(*form, [&](QDialog& dialog) {
            // Reads the twelve radio buttons in order; their object names count from 1.
            for (int i = 1; i <= 12; ++i)
                namen << Teil<QRadioButton>(
                             dialog, qPrintable(QStringLiteral("FilterBezeichnung%1").arg(i)))
                             ->text();
            // Index 1 is the second tab. Opening from the menu with no stored filter lands there.
            QCOMPARE(Teil<QTabWidget>(dialog, "FilterTab")->currentIndex(), 1);
            QVERIFY(!Teil<QLineEdit>(dialog, "FilterName")->isEnabled());
            QCOMPARE(Teil<QLabel>(dialog, "FilterNameText")->text(), QStringLiteral("Filtername:"));
            for (const char* schalter :
                 {"Archiv", "NurLesen", "Versteckt", "System", "Verzeichnis", "Keine"})
                QVERIFY2(Teil<QCheckBox>(dialog, schalter)->isChecked(), schalter);
            QVERIFY(!Teil<QCheckBox>(dialog, "GrossKleinschreibung")->isChecked());
            QVERIFY(!Teil<QPushButton>(dialog, "SchalterHilfe")->isEnabled());
            Klicken(dialog, "SchalterAbbrechen");
        });
        QCOMPARE(titel, QStringList{QStringLiteral("Filter einrichten")});
        QCOMPARE(namen,
                 (QStringList{"Ausführbare Dateien", "Datenbankdateien", "Grafikdateien",
                              "Komprimierte-Dateien", "Tabellenkalk. -Dateien",
                              "Textverarbeitungsdateien", "Benutzerdef. Nr. 1",
                              "Benutzerdef. Nr. 2", "Benutzerdef. Nr. 3", "Benutzerdef. Nr. 4",
                              "Benutzerdef. Nr. 5", "Benutzerdef. Nr. 6"}));
        // Only preset 3 is read back from the store, showing the presets were written even though
        // the dialog was cancelled.
        QCOMPARE(FilterText(QStringLiteral("3"), QStringLiteral("Einschliessen")),
                 QStringLiteral("*.bmp;*.ico;*.pcx;*.jpg;*.gif;*.tif;*.wmf;*.pic;*.img;*.wpg;*."
                                "rle;*.mac"));
        // Cancelling leaves the pane's own filter key without FilterVerwenden.
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, FilterKey(QStringLiteral("AktuellerFilter1")),
                                  QStringLiteral("FilterVerwenden")));
        QCOMPARE(Dateien(*form, 1), vorher);
        QVERIFY(form->tastenFreigabe());
    }

    // "Grafikdateien" lists only the pictures (extensions in any case); "A&ufheben" then OK
    // stores an empty filter with every switch on, and everything is listed again. The other
    // pane keeps its own filter.
    void grafikdateienUndAufheben() {
        auto form = HauptFormWelt::starten();
        // Both the widget focus and the form's focus handler are set, so "Filter..." works on pane
        // 1 and not pane 2.
        form->fenster(1)->fokusSetzen();
        form->FensterFokusErhalten(1);
        filterMenue(*form, [](QDialog& dialog) {
            Teil<QRadioButton>(dialog, "FilterBezeichnung3")->click();
            QCOMPARE(Teil<QComboBox>(dialog, "Einschliessen")->currentText(),
                     QStringLiteral("*.bmp;*.ico;*.pcx;*.jpg;*.gif;*.tif;*.wmf;*.pic;*.img;*.wpg;*."
                                    "rle;*.mac"));
            QVERIFY(Teil<QLineEdit>(dialog, "FilterName")->isEnabled());
            QCOMPARE(Teil<QLineEdit>(dialog, "FilterName")->text(),
                     QStringLiteral("Grafikdateien"));
            QCOMPARE(Teil<QLabel>(dialog, "FilterNameText")->text(),
                     QStringLiteral("Filtername:   Grafikdateien"));
            Klicken(dialog, "SchalterOK");
        });
        // "FOTO.GIF" is listed through "*.gif", so pattern matching ignores case.
        QCOMPARE(Dateien(*form, 1), (QStringList{"bild.jpg", "foto.gif"}));
        QVERIFY(form->pane(1).itemNames.contains(
            QStringLiteral(":c:\\Test\\Ordner"))); // folders are never filtered
        // Pane 2 still lists all five files, because the filter went only to the active pane.
        QCOMPARE(Dateien(*form, 2).size(), 5);
        // After a named filter is applied, the pane's FilterVerwenden is still expected to be 0.
        QCOMPARE(FilterZahl(QStringLiteral("AktuellerFilter1"), QStringLiteral("FilterVerwenden")),
                 0);

        filterMenue(*form, [](QDialog& dialog) {
            // Unticking Archiv and typing a search text before "A&ufheben" checks that the removal
            // resets these fields too, not only the named choice.
            Teil<QCheckBox>(dialog, "Archiv")->setChecked(false);
            Teil<QComboBox>(dialog, "EnthaeltText")->setEditText(QStringLiteral("x"));
            Klicken(dialog, "SchalterAufheben");
            QVERIFY(!Teil<QRadioButton>(dialog, "FilterBezeichnung3")->isChecked());
            QVERIFY(!Teil<QLineEdit>(dialog, "FilterName")->isEnabled());
            QVERIFY(Teil<QLineEdit>(dialog, "FilterName")->text().isEmpty());
            QCOMPARE(Teil<QLabel>(dialog, "FilterNameText")->text(), QStringLiteral("Filtername:"));
            QVERIFY(Teil<QComboBox>(dialog, "Einschliessen")->currentText().isEmpty());
            QVERIFY(Teil<QComboBox>(dialog, "EnthaeltText")->currentText().isEmpty());
            QVERIFY(Teil<QCheckBox>(dialog, "Archiv")->isChecked());
            Klicken(dialog, "SchalterOK");
        });
        QCOMPARE(Dateien(*form, 1).size(), 5);
        const QString ziel = QStringLiteral("AktuellerFilter1");
        QVERIFY(FilterText(ziel, QStringLiteral("Einschliessen")).isEmpty());
        QVERIFY(FilterText(ziel, QStringLiteral("EnthältText")).isEmpty());
        // After the removal, every attribute switch is stored as 1, so no attribute excludes a
        // file.
        for (const char* schalter :
             {"Keine", "NurLesen", "Versteckt", "System", "Archiv", "Verzeichnis"})
            QCOMPARE(FilterZahl(ziel, QString::fromLatin1(schalter)), 1);
        QCOMPARE(FilterZahl(ziel, QStringLiteral("FilterVerwenden")), 0);
        // The named filter itself was not changed by the removal.
        QCOMPARE(FilterText(QStringLiteral("3"), QStringLiteral("Bezeichnung")),
                 QStringLiteral("Grafikdateien"));
    }

    // A named filter chosen, renamed and edited is stored with its new name and patterns when OK
    // is pressed, and becomes the pane's filter; a rename undone by "A&ufheben" is not stored.
    void benannterFilter() {
        auto form = HauptFormWelt::starten();
        filterMenue(*form, [](QDialog& dialog) {
            // Item 7 is the first user filter ("Benutzerdef. Nr. 1"). selectAll followed by typing
            // replaces its name.
            Teil<QRadioButton>(dialog, "FilterBezeichnung7")->click();
            auto* name = Teil<QLineEdit>(dialog, "FilterName");
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Texte & Briefe"));
            // The radio text doubles the ampersand, because a single & in a Qt button text marks a
            // shortcut; the label keeps the name as typed.
            QCOMPARE(Teil<QRadioButton>(dialog, "FilterBezeichnung7")->text(),
                     QStringLiteral("Texte && Briefe"));
            QCOMPARE(Teil<QLabel>(dialog, "FilterNameText")->text(),
                     QStringLiteral("Filtername:   Texte & Briefe"));
            // The spaces around the pattern are kept in the field and trimmed on storing.
            Teil<QComboBox>(dialog, "Einschliessen")->setEditText(QStringLiteral(" *.txt "));
            // Another filter in between keeps the edits of the first one in memory.
            Teil<QRadioButton>(dialog, "FilterBezeichnung1")->click();
            Teil<QRadioButton>(dialog, "FilterBezeichnung7")->click();
            QCOMPARE(Teil<QComboBox>(dialog, "Einschliessen")->currentText(),
                     QStringLiteral(" *.txt "));
            Klicken(dialog, "SchalterOK");
        });
        QCOMPARE(FilterText(QStringLiteral("7"), QStringLiteral("Bezeichnung")),
                 QStringLiteral("Texte & Briefe"));
        QCOMPARE(FilterText(QStringLiteral("7"), QStringLiteral("Einschliessen")),
                 QStringLiteral("*.txt"));
        // The pane's own filter gets the same trimmed pattern as the named filter.
        QCOMPARE(FilterText(QStringLiteral("AktuellerFilter1"), QStringLiteral("Einschliessen")),
                 QStringLiteral("*.txt"));
        // Only the two .txt files pass; m.doc and the pictures are dropped.
        QCOMPARE(Dateien(*form, 1), (QStringList{"a.txt", "z.txt"}));

        filterMenue(*form, [](QDialog& dialog) {
            QCOMPARE(Teil<QRadioButton>(dialog, "FilterBezeichnung7")->text(),
                     QStringLiteral("Texte && Briefe"));
            // Item 8 is renamed to "Weg" and then reset by "A&ufheben". Its stored name stays the
            // default, and the pane is unfiltered again.
            Teil<QRadioButton>(dialog, "FilterBezeichnung8")->click();
            Teil<QLineEdit>(dialog, "FilterName")->setText(QString());
            QTest::keyClicks(Teil<QLineEdit>(dialog, "FilterName"), QStringLiteral("Weg"));
            Klicken(dialog, "SchalterAufheben");
            QCOMPARE(Teil<QRadioButton>(dialog, "FilterBezeichnung8")->text(),
                     QStringLiteral("Benutzerdef. Nr. 2"));
            Klicken(dialog, "SchalterOK");
        });
        QCOMPARE(FilterText(QStringLiteral("8"), QStringLiteral("Bezeichnung")),
                 QStringLiteral("Benutzerdef. Nr. 2"));
        QCOMPARE(Dateien(*form, 1).size(), 5);
    }

    // The size fields take digits only, typed or pasted, never a leading 0 and never more than
    // 2147483647; an empty field is 0.
    void groessenFelder_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("nachher");
        QTest::newRow("0 zuerst") << ""
                                  << "0"
                                  << ""
                                  << "";
        QTest::newRow("Ziffern") << ""
                                 << "120"
                                 << ""
                                 << "120";
        QTest::newRow("Buchstaben getippt") << ""
                                            << "1a2-3 "
                                            << ""
                                            << "123";
        QTest::newRow("Null dahinter") << ""
                                       << "100"
                                       << ""
                                       << "100";
        QTest::newRow("Grenze") << "214748364"
                                << "7"
                                << ""
                                << "2147483647";
        QTest::newRow("über der Grenze") << "214748364"
                                         << "8"
                                         << ""
                                         << "214748364";
        QTest::newRow("zu viele Ziffern") << ""
                                          << "99999999999"
                                          << ""
                                          << "999999999";
        QTest::newRow("eingefügte Zahl") << ""
                                         << ""
                                         << "4096"
                                         << "4096";
        QTest::newRow("eingefügter Text") << "12"
                                          << ""
                                          << "3x"
                                          << "12";
        QTest::newRow("eingefügt zu gross") << ""
                                            << ""
                                            << "3000000000"
                                            << "";
        QTest::newRow("eingefügt mit Minus") << ""
                                             << ""
                                             << "-5"
                                             << "";
    }
    void groessenFelder() {
        QFETCH(QString, vorher);
        QFETCH(QString, getippt);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, nachher);
        auto form = HauptFormWelt::starten();
        // An empty command makes the target pane 1's own filter. The dialog is shown without a
        // modal loop, so the test can type into it directly.
        FilterDialog dialog(QString(), 1, form.get());
        dialog.show();
        // Waiting for exposure ensures the field can take keyboard focus before keys are sent.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const char* name : {"Minimal", "Maximal"}) {
            QLineEdit* feld = Teil<QComboBox>(dialog, name)->lineEdit();
            feld->setText(vorher);
            feld->setFocus();
            // Moves the cursor to the end without selecting, so typed digits append to vorher
            // instead of replacing it.
            feld->end(false);
            QTest::keyClicks(feld, getippt);
            if (!eingefuegt.isEmpty()) {
                QGuiApplication::clipboard()->setText(eingefuegt);
                // Skips the row when the clipboard does not give the text back, since a paste
                // could not then be tested.
                if (QGuiApplication::clipboard()->text() != eingefuegt)
                    QSKIP("keine Zwischenablage");
                feld->paste();
            }
            QCOMPARE(feld->text(), nachher);
        }
        dialog.ok();
        // An empty field is stored as 0, so the expected value is 0 when nachher is empty.
        const qint32 wert = nachher.isEmpty() ? 0 : nachher.toInt();
        QCOMPARE(FilterZahl(QStringLiteral("AktuellerFilter1"), QStringLiteral("Minimal")), wert);
        QCOMPARE(FilterZahl(QStringLiteral("AktuellerFilter1"), QStringLiteral("Maximal")), wert);
        // MinSize entry 1 is expected to equal the value, 0 included, because the fresh store
        // starts the ring at 1 and OK writes empty fields too.
        QCOMPARE(FilterZahl(QStringLiteral("EingabeListe\\MinSize"), QStringLiteral("1")), wert);
    }

    // The histories: twenty entries as a ring (the 21st OK overwrites entry 1), each text listed
    // once whatever its case, sizes once and only above 0, the text lists sorted; OK writes every
    // field, also an empty one.
    void historien() {
        const QString ein = QStringLiteral("EingabeListe\\EinSchliessen");
        const QString min = QStringLiteral("EingabeListe\\MinSize");
        // Entry i holds "*.m" + (20 - i); entry 5 holds "*.M03" instead, which entry 17's "*.m03"
        // repeats in other letters.
        QStringList gespeichert;
        // Entry i holds "*.m" followed by 20-i padded to two digits: entry 1 is "*.m19" and entry
        // 20 is "*.m00". Entry 5 would be "*.m15".
        for (int i = 1; i <= 20; ++i)
            gespeichert << QStringLiteral("*.m%1").arg(20 - i, 2, 10, QLatin1Char('0'));
        gespeichert[4] = QStringLiteral("*.M03");
        for (int i = 1; i <= 20; ++i)
            RegStringSchreiben(HKEY_LOCAL_MACHINE, FilterKey(ein), QString::number(i),
                               gespeichert.at(i - 1));
        // LetzterEintrag 20 marks entry 20 as the last one written, so the next OK wraps to entry
        // 1.
        RegLongSchreiben(HKEY_LOCAL_MACHINE, FilterKey(ein), QStringLiteral("LetzterEintrag"), 20);
        // MinSize holds 500, 0, 500, 70. The list is expected to show "500" and "70": the repeated
        // 500 and the 0 are dropped.
        RegLongSchreiben(HKEY_LOCAL_MACHINE, FilterKey(min), QStringLiteral("1"), 500);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, FilterKey(min), QStringLiteral("2"), 0);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, FilterKey(min), QStringLiteral("3"), 500);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, FilterKey(min), QStringLiteral("4"), 70);

        auto form = HauptFormWelt::starten();
        const auto eintraege = [](QComboBox* feld) {
            QStringList t;
            for (int i = 0; i < feld->count(); ++i)
                t << feld->itemText(i);
            return t;
        };
        // Round 1 reads the prepared store and then saves "*.neu" with OK. Round 2 builds a new
        // dialog that reads what that OK wrote.
        for (int runde = 1; runde <= 2; ++runde) {
            FilterDialog dialog(QString(), 1, form.get());
            QStringList erwartet = gespeichert;
            // removeOne drops the lower-case "*.m03" of entry 17 and keeps entry 5's "*.M03". The
            // earlier spelling is the one listed.
            erwartet.removeOne(QStringLiteral("*.m03"));
            if (runde == 2) {
                erwartet.removeOne(QStringLiteral("*.m19")); // entry 1, overwritten
                erwartet << QStringLiteral("*.neu");
            }
            // std::sort orders by character code, so "*.M03" comes before "*.m00" because 'M'
            // precedes 'm'. The dialog's list is expected in that same order.
            std::sort(erwartet.begin(), erwartet.end());
            QCOMPARE(eintraege(Teil<QComboBox>(dialog, "Einschliessen")), erwartet);
            QCOMPARE(eintraege(Teil<QComboBox>(dialog, "Minimal")), (QStringList{"500", "70"}));
            // Ausschliessen has no stored entries, so its list starts empty.
            QVERIFY(eintraege(Teil<QComboBox>(dialog, "Ausschliessen")).isEmpty());
            if (runde == 1) {
                Teil<QComboBox>(dialog, "Einschliessen")->setEditText(QStringLiteral("*.neu"));
                dialog.ok();
            }
        }
        // The wrap wrote entry 1 and set LetzterEintrag to 1. Entry 2 keeps "*.m18".
        QCOMPARE(FilterText(ein, QStringLiteral("1")), QStringLiteral("*.neu"));
        QCOMPARE(FilterZahl(ein, QStringLiteral("LetzterEintrag")), 1);
        QCOMPARE(FilterText(ein, QStringLiteral("2")), QStringLiteral("*.m18"));
        // A field that had no entries yet starts its ring at 1, empty text included.
        const QString aus = QStringLiteral("EingabeListe\\AusSchliessen");
        QCOMPARE(FilterZahl(aus, QStringLiteral("LetzterEintrag")), 1);
        QVERIFY(RegWertExistiert(HKEY_LOCAL_MACHINE, FilterKey(aus), QStringLiteral("1")));
        // MinSize had entries but no LetzterEintrag, so its ring still starts at 1. The empty
        // field's 0 replaces the 500 there.
        QCOMPARE(FilterZahl(min, QStringLiteral("LetzterEintrag")), 1);
        QCOMPARE(FilterZahl(min, QStringLiteral("1")), 0);
    }

    // Cancelling leaves "Abbruch" as the command text only for the special filter, which the
    // attributes dialog reads; the pane's own filter is cancelled without a trace.
    void abbrechen_data() {
        // befehl is the command handed to the dialog, ziel the key it is expected to write to, and
        // danach its command text after cancelling. An empty command and any other command both
        // target pane 2's own filter; only "SpezialFilter" targets the special filter and turns
        // into "Abbruch".
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("danach");
        QTest::newRow("Fenster-Menü") << ""
                                      << "AktuellerFilter2"
                                      << "";
        QTest::newRow("Spezialfilter") << "SpezialFilter"
                                       << "SpezialFilter"
                                       << "Abbruch";
        QTest::newRow("anderer Befehl") << "Kopieren"
                                        << "AktuellerFilter2"
                                        << "Kopieren";
    }
    void abbrechen() {
        QFETCH(QString, befehl);
        QFETCH(QString, ziel);
        QFETCH(QString, danach);
        auto form = HauptFormWelt::starten();
        FilterDialog dialog(befehl, 2, form.get());
        QCOMPARE(dialog.zielName(), ziel);
        // Edits a pattern before cancelling, so the check at the end shows nothing of it reached
        // the store.
        Teil<QComboBox>(dialog, "Einschliessen")->setEditText(QStringLiteral("*.x"));
        Klicken(dialog, "SchalterAbbrechen");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.befehlsText(), danach);
        QVERIFY(FilterText(ziel, QStringLiteral("Einschliessen")).isEmpty());
    }

    // The special filter: an emptied key shows every attribute allowed (and OK keeps it so); the
    // named filter chosen is remembered as "FilterNummer" and chosen again on the first tab next
    // time; a filter that restricts nothing stores 0.
    void spezialFilter() {
        auto form = HauptFormWelt::starten();
        const QString spezial = QStringLiteral("SpezialFilter");
        {
            // On the first opening, all six attribute switches are on.
            FilterDialog dialog(spezial, 1, form.get());
            for (const char* schalter :
                 {"Archiv", "NurLesen", "Versteckt", "System", "Verzeichnis", "Keine"})
                QVERIFY2(Teil<QCheckBox>(dialog, schalter)->isChecked(), schalter);
            Teil<QComboBox>(dialog, "Einschliessen")->setEditText(QStringLiteral("*.txt"));
            dialog.ok();
            // On OK, the command text stays "SpezialFilter"; only a cancel replaces it.
            QCOMPARE(dialog.befehlsText(), spezial);
        }
        QCOMPARE(FilterText(spezial, QStringLiteral("Einschliessen")), QStringLiteral("*.txt"));
        QCOMPARE(FilterZahl(spezial, QStringLiteral("Keine")), 1);
        QCOMPARE(FilterZahl(spezial, QStringLiteral("Archiv")), 1);
        QCOMPARE(FilterZahl(spezial, QStringLiteral("FilterVerwenden")), 1);
        QCOMPARE(FilterZahl(spezial, QStringLiteral("FilterNummer")), 1);
        // Writing the special filter leaves pane 1's own filter untouched.
        QVERIFY(FilterText(QStringLiteral("AktuellerFilter1"), QStringLiteral("Einschliessen"))
                    .isEmpty());
        {
            FilterDialog dialog(spezial, 1, form.get());
            // With only the pattern edited, the next opening is again on the second tab, with the
            // pattern restored.
            QCOMPARE(Teil<QTabWidget>(dialog, "FilterTab")->currentIndex(), 1);
            QCOMPARE(Teil<QComboBox>(dialog, "Einschliessen")->currentText(),
                     QStringLiteral("*.txt"));
            // Position 4, counting from 0, is the fifth preset, "Komprimierte-Dateien". It is
            // stored as FilterNummer 5, and its pattern replaces "*.txt".
            dialog.filterWaehlen(4);
            dialog.ok();
        }
        QCOMPARE(FilterZahl(spezial, QStringLiteral("FilterNummer")), 5);
        QCOMPARE(FilterText(spezial, QStringLiteral("Einschliessen")),
                 QStringLiteral("*.zip;*.arj;*.lzh;*.arc"));
        {
            FilterDialog dialog(spezial, 1, form.get());
            QCOMPARE(dialog.aktuellerIndex(), 4);
            QVERIFY(Teil<QRadioButton>(dialog, "FilterBezeichnung4")->isChecked());
            // With a named filter remembered, the dialog opens on the first tab.
            QCOMPARE(Teil<QTabWidget>(dialog, "FilterTab")->currentIndex(), 0);
            // Removing every restriction before OK stores 0 both as the number and in
            // FilterVerwenden.
            dialog.aufheben();
            dialog.ok();
        }
        QCOMPARE(FilterZahl(spezial, QStringLiteral("FilterNummer")), 0);
        QCOMPARE(FilterZahl(spezial, QStringLiteral("FilterVerwenden")), 0);
    }

    // --- columns and sorting -------------------------------------------------------------------

    // A widened column comes back at the next start; a width out of reason gives the default.
    void spaltenBreiten() {
        {
            auto form = HauptFormWelt::starten();
            // Column 0 starts at the default width of 100.
            QCOMPARE(form->fenster(1)->spaltenBreite(0), 100);
            auto* tabelle = qobject_cast<QTableView*>(form->fenster(1)->ansicht());
            QVERIFY(tabelle);
            tabelle->horizontalHeader()->resizeSection(0, 200);
            // Closing the form is what stores the widths for the next start.
            QVERIFY(form->close());
        }
        {
            auto form = HauptFormWelt::starten();
            QCOMPARE(form->fenster(1)->spaltenBreite(0), 200);
            // Only pane 1 was widened; widths are kept per pane.
            QCOMPARE(form->fenster(2)->spaltenBreite(0), 100);
            QVERIFY(form->close());
        }
        // Column1 of Fenster1 is pane 1's first column. A stored 600 is expected to be refused,
        // giving the default 100 back.
        RegLongSchreiben(HKEY_LOCAL_MACHINE,
                         SettingsRoot + QStringLiteral("\\Einstellungen\\Columns\\Fenster1"),
                         QStringLiteral("Column1"), 600);
        auto form = HauptFormWelt::starten();
        QCOMPARE(form->fenster(1)->spaltenBreite(0), 100);
    }

    // A header click sorts the pane clicked, in normal mode only (an archive included): every
    // other header, the order already in force and the other modes change nothing.
    void kopfKlick_data() {
        // sortieren1 and sortieren2 are the general settings expected after the click, 0 meaning
        // unchanged. Name order is already in force, so clicking "Name" stores nothing. Size
        // ascending gives z, foto, bild, m, a. Date ascending gives a (1999), z, bild, foto, m
        // (2005). In the archive, klein (9 bytes) comes before gross (900).
        QTest::addColumn<QString>("vorher"); // "F<i>" Fenster item i; "Z" pane 1 opens a ZIP
        QTest::addColumn<int>("pane");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<int>("sortieren1");
        QTest::addColumn<int>("sortieren2");
        QTest::addColumn<QStringList>("dateien"); // of the pane clicked, when it lists files
        const QStringList nachName{"a.txt", "bild.jpg", "foto.gif", "m.doc", "z.txt"};
        QTest::newRow("links Grösse")
            << "" << 1 << "Grösse" << 2 << 0
            << QStringList{"z.txt", "foto.gif", "bild.jpg", "m.doc", "a.txt"};
        QTest::newRow("rechts Datum")
            << "" << 2 << "Letzte Änderung" << 0 << 3
            << QStringList{"a.txt", "z.txt", "bild.jpg", "foto.gif", "m.doc"};
        QTest::newRow("links Attribute") << "" << 1 << "Attribute" << 4 << 0 << QStringList();
        QTest::newRow("Typ sortiert nicht") << "" << 1 << "Typ" << 0 << 0 << nachName;
        QTest::newRow("Name schon in Kraft") << "" << 2 << "Name" << 0 << 0 << nachName;
        QTest::newRow("Ergebnisliste") << "F3" << 1 << "Grösse" << 0 << 0 << QStringList();
        QTest::newRow("Ordner der Ergebnisliste")
            << "F3" << 1 << "Ordner" << 0 << 0 << QStringList();
        QTest::newRow("Schnellansicht") << "F7" << 2 << "Grösse" << 0 << 0 << QStringList();
        QTest::newRow("Archiv") << "Z" << 1 << "Grösse" << 2 << 0
                                << QStringList{"klein.txt", "gross.txt"};
    }
    void kopfKlick() {
        QFETCH(QString, vorher);
        QFETCH(int, pane);
        QFETCH(QString, kopf);
        QFETCH(int, sortieren1);
        QFETCH(int, sortieren2);
        QFETCH(QStringList, dateien);
        // The ZIP is written before the form starts, so it is already in the folder when pane 1
        // reads it.
        if (vorher == u"Z")
            QVERIFY(ZipAnlegen(
                m_welt->ordner() + QStringLiteral("/Test/x.zip"),
                {{"gross.txt", QByteArray(900, 'g')}, {"klein.txt", QByteArray(9, 'k')}}));
        auto form = HauptFormWelt::starten();
        form->fenster(1)->fokusSetzen();
        form->FensterFokusErhalten(1);
        // "F3" or "F7" triggers that "Fenster" menu item on pane 1, which has the focus, to switch
        // the mode before the click.
        if (vorher.startsWith(u'F'))
            form->menueFenster(vorher.mid(1).toInt())->trigger();
        if (vorher == u"Z") {
            QVERIFY(form->ArchivOeffnen(QStringLiteral("c:\\Test\\x.zip"), true));
            QVERIFY(form->pane(1).inArchive);
        }
        // The mode and the listing are captured before the click, so a click that should do
        // nothing can be checked against them.
        const PaneMode modus = form->pane(pane).mode;
        const QStringList namenVorher = form->pane(pane).itemNames;

        KopfKlicken(*form, pane, kopf);

        QCOMPARE(HauptFormWelt::allgemein("Sortieren1"), sortieren1);
        QCOMPARE(HauptFormWelt::allgemein("Sortieren2"), sortieren2);
        QCOMPARE(form->pane(pane).mode, modus);
        QCOMPARE(form->pane(1).inArchive, vorher == u"Z");
        // The setting that matters is the one of the pane clicked.
        const int ordnung = pane == 1 ? sortieren1 : sortieren2;
        // A click that sorts also makes the clicked pane active, so the ticked "Symbole anordnen"
        // item then follows that pane. For orders 2, 3 and 4 the ticked index equals the stored
        // value.
        if (ordnung != 0) {
            QCOMPARE(form->aktivesFenster(), pane);
            QCOMPARE(Angehakt(*form), ordnung);
        } else {
            QCOMPARE(form->pane(pane).itemNames, namenVorher);
        }
        // File names are checked only for rows that name them; the other modes list no plain
        // files.
        if (!dateien.isEmpty())
            QCOMPARE(Dateien(*form, pane), dateien);
    }

    // "Symbole anordnen": each item stores its order for the active pane only and lists again;
    // "&Unsortiert" stores 5 and lists in the order the folder is read; the item already ticked
    // stays ticked and changes nothing.
    void sortierMenue() {
        auto form = HauptFormWelt::starten();
        form->fenster(2)->fokusSetzen();
        form->FensterFokusErhalten(2);
        // Item 2 sorts by size ascending. Only Sortieren2 changes, because pane 2 is the active
        // pane.
        form->menueAnsichtSortieren(2)->trigger();
        QCOMPARE(HauptFormWelt::allgemein("Sortieren2"), 2);
        QCOMPARE(HauptFormWelt::allgemein("Sortieren1"), 0);
        QCOMPARE(Dateien(*form, 2),
                 (QStringList{"z.txt", "foto.gif", "bild.jpg", "m.doc", "a.txt"}));
        QCOMPARE(Angehakt(*form), 2);
        // After the new listing, the current entry returns to the first row.
        QCOMPARE(form->fenster(2)->aktuellerEintrag(), 0);

        // Triggering the ticked item again would normally untick a checkable QAction; here the
        // tick is expected to stay.
        form->menueAnsichtSortieren(2)->trigger();
        QCOMPARE(Angehakt(*form), 2);

        // Item 6, "&Unsortiert", stores 5, while the tick sits on item 6.
        form->menueAnsichtSortieren(6)->trigger();
        QCOMPARE(HauptFormWelt::allgemein("Sortieren2"), 5);
        QCOMPARE(Angehakt(*form), 6);
        QStringList gelesen;
        // QDir::Files leaves out the "Ordner" folder, just as Dateien does. The names are lowered
        // the same way, so the pane should match the order the folder is read in.
        for (const QString& name : QDir(m_welt->ordner() + QStringLiteral("/Test"))
                                       .entryList(QDir::Files, QDir::Unsorted))
            gelesen << name.toLower();
        QCOMPARE(Dateien(*form, 2), gelesen);

        form->fenster(1)->fokusSetzen();
        form->FensterFokusErhalten(1);
        // Activating pane 1 moves the tick to item 0, because pane 1 keeps its own order
        // (Sortieren1 0) and still lists by name.
        QCOMPARE(Angehakt(*form), 0);
        QCOMPARE(Dateien(*form, 1),
                 (QStringList{"a.txt", "bild.jpg", "foto.gif", "m.doc", "z.txt"}));
    }
};

// Creates the application object needed for the widgets and runs every slot of the test class.
QTEST_MAIN(TestFilterSortieren)
#include "tst_filter_sortieren.moc"
