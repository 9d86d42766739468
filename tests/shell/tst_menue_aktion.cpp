// The commands by name against the menus as the window builds them: each name must land on the
// item that shows its text, else a renumbered menu would bind a command to the wrong item.
#include "shell/haupt_form_welt.h"

#include "panes/menue_aktion.h"

#include <QAction>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// One row of what the user sees: the command, the name used as the data row's tag and as the
// failure message, and the item's full text with mnemonic and shortcut.
struct Erwartet {
    MenueAktion aktion;
    const char* name; // the row's name
    const char* text; // the item's text as the menu shows it
};

// Written down from the menus as the user sees them, not from the table under test.
const Erwartet Erwartungen[] = {
    {MenueAktion::DateiOeffnen, "DateiOeffnen", "Ö&ffnen"},
    {MenueAktion::DateiNeu, "DateiNeu", "&Neu"},
    {MenueAktion::DateiAnsehen, "DateiAnsehen", "&Ansehen"},
    {MenueAktion::DateiBearbeiten, "DateiBearbeiten", "&Bearbeiten"},
    {MenueAktion::DateiKopieren, "DateiKopieren", "&Kopieren"},
    {MenueAktion::DateiUmbenennenVerschieben, "DateiUmbenennenVerschieben",
     "&Umbenennen/Verschieben"},
    {MenueAktion::DateiLoeschen, "DateiLoeschen", "&Löschen"},
    {MenueAktion::DateiEigenschaften, "DateiEigenschaften", "&Eigenschaften"},
    {MenueAktion::DateiTrennenZusammenfuehren, "DateiTrennenZusammenfuehren",
     "&Trennen/Zusammenführen\tStrg-F10"},
    {MenueAktion::DateiKomprimieren, "DateiKomprimieren", "Kom&primieren\tAlt+F5"},
    {MenueAktion::DateiDekomprimieren, "DateiDekomprimieren", "&Dekomprimieren\tAlt+F6"},
    {MenueAktion::DateiDrucken, "DateiDrucken", "Dr&ucken"},
    {MenueAktion::DateiVerknuepfenMit, "DateiVerknuepfenMit", "&Verknüpfen mit..."},
    {MenueAktion::NeuDatei, "NeuDatei", "&Datei...\tShift+F7"},
    {MenueAktion::NeuOrdner, "NeuOrdner", "&Ordner..."},
    {MenueAktion::NeuVerknuepfung, "NeuVerknuepfung", "&Verknüpfung..."},
    {MenueAktion::NeuZeichenfolge, "NeuZeichenfolge", "&Zeichenfolge"},
    {MenueAktion::NeuBinaerwert, "NeuBinaerwert", "&Binärwert"},
    {MenueAktion::NeuDwordWert, "NeuDwordWert", "D&Word-Wert"},
    {MenueAktion::NeuSchluessel, "NeuSchluessel", "&Schlüssel\tF7"},
    {MenueAktion::BefehleDateienSuchen, "BefehleDateienSuchen", "&Dateien suchen\tAlt-F7"},
    {MenueAktion::BefehleAusfuehren, "BefehleAusfuehren", "&Ausführen\tAlt-F8"},
    {MenueAktion::BefehleSysteminformation, "BefehleSysteminformation", "&Systeminformation"},
    {MenueAktion::BefehleEingabeaufforderung, "BefehleEingabeaufforderung",
     "MS-DOS-&Eingabeaufforderung"},
    {MenueAktion::BefehleFensterVergleichen, "BefehleFensterVergleichen",
     "&Fenster vergleichen\tStrg+F"},
    {MenueAktion::BefehleDateienVergleichen, "BefehleDateienVergleichen",
     "&Dateien vergleichen\tStrg+D"},
    {MenueAktion::BefehleGrafikKonvertieren, "BefehleGrafikKonvertieren", "&Grafik konvertieren"},
    {MenueAktion::BefehleVerknuepfungen, "BefehleVerknuepfungen", "&Verknüpfungen...\tStrg+V"},
    {MenueAktion::BefehleKonfiguration, "BefehleKonfiguration", "&Konfiguration...\tStrg+K"},
    {MenueAktion::BefehleMehrfachUmbenennen, "BefehleMehrfachUmbenennen",
     "&Mehrfach umbenennen...\tStrg+M"},
    {MenueAktion::BefehlePruefsummenErstellen, "BefehlePruefsummenErstellen",
     "&Prüfsummen erstellen..."},
    {MenueAktion::BefehlePruefsummenPruefen, "BefehlePruefsummenPruefen", "Prüfsummen p&rüfen..."},
    {MenueAktion::OrdnerBenutzermenue, "OrdnerBenutzermenue", "&Benutzermenü\tF2"},
    {MenueAktion::OrdnerSynchronisieren, "OrdnerSynchronisieren",
     "Ordner &synchronisieren\tStrg+S"},
    {MenueAktion::OrdnerGroessenErmitteln, "OrdnerGroessenErmitteln",
     "Ordnergrößen &ermitteln\tStrg+E"},
    {MenueAktion::OrdnerDateiattribute, "OrdnerDateiattribute", "Datei&attribute\tStrg+A"},
    {MenueAktion::OrdnerOrdnerliste, "OrdnerOrdnerliste", "&Ordnerliste"},
    {MenueAktion::OrdnerGeheZu, "OrdnerGeheZu", "&Gehe zu\tStrg+G"},
    {MenueAktion::DatentraegerKopieren, "DatentraegerKopieren", "Datenträger &kopieren"},
    {MenueAktion::DatentraegerFormatieren, "DatentraegerFormatieren", "Datenträger &formatieren"},
    {MenueAktion::DatentraegerBenennen, "DatentraegerBenennen", "Datenträger &benennen"},
    {MenueAktion::DatentraegerPruefen, "DatentraegerPruefen", "Datenträger &prüfen"},
    {MenueAktion::NetzlaufwerkVerbinden, "NetzlaufwerkVerbinden", "Netzlaufwerk &verbinden"},
    {MenueAktion::NetzlaufwerkTrennen, "NetzlaufwerkTrennen", "Netzlaufwerk &trennen"},
    {MenueAktion::DatentraegerTools, "DatentraegerTools", "&Datenträger Tools"},
    {MenueAktion::ArchivKomprimieren, "ArchivKomprimieren", "&Komprimieren\tAlt-F5"},
    {MenueAktion::ArchivDekomprimieren, "ArchivDekomprimieren", "&Dekomprimieren\tAlt-F6"},
    {MenueAktion::ArchivTesten, "ArchivTesten", "Archiv &testen"},
    {MenueAktion::ArchivReparieren, "ArchivReparieren", "Archiv &reparieren"},
    {MenueAktion::ArchivSfxErstellen, "ArchivSfxErstellen", "&SFX erstellen"},
    {MenueAktion::ArchivEinstellungen, "ArchivEinstellungen", "&Einstellungen"},
    {MenueAktion::HilfeThemen, "HilfeThemen", "&Hilfethemen"},
    {MenueAktion::HilfeInfo, "HilfeInfo", "&Info über Parvane"},
    {MenueAktion::AuswaehlenAlle, "AuswaehlenAlle", "&Alle\tStrg-Num +"},
    {MenueAktion::AuswaehlenEinige, "AuswaehlenEinige", "&Einige...\tNum +"},
    {MenueAktion::AuswaehlenUmkehren, "AuswaehlenUmkehren", "&Umkehren\tNum *"},
    {MenueAktion::AuswahlAufhebenAlle, "AuswahlAufhebenAlle", "&Alle\tStrg-Num -"},
    {MenueAktion::AuswahlAufhebenEinige, "AuswahlAufhebenEinige", "&Einige...\tNum -"},
};

} // namespace

// QtTest runs the private slots in declaration order: initTestCase builds one window,
// befehlAufSeinemEintrag runs once per data row, the two table checks run, and cleanupTestCase
// tears the window down.
class TestMenueAktion : public QObject {
    Q_OBJECT
private slots:
    // Runs once, so every row and every check looks at the same window instead of starting a new
    // one per row.
    void initTestCase() {
        // The world object is made before starten() builds the window from it.
        m_welt = std::make_unique<HauptFormWelt>();
        m_form = HauptFormWelt::starten();
    }
    void cleanupTestCase() {
        // The window is released first, so it never outlives the world it was started from; this
        // reverses the order of initTestCase.
        m_form.reset();
        m_welt.reset();
    }

    // Every command by name is an item of the window's menus that shows the command's text, and
    // the item is the one the menu's object names number (the names tests and the tool bar use).
    void befehlAufSeinemEintrag_data() {
        // The command is carried as an int because a QTest column needs a type QMetaType knows;
        // the test slot turns it back with MenueAktion(aktion).
        QTest::addColumn<int>("aktion");
        QTest::addColumn<QString>("text");
        for (const Erwartet& e : Erwartungen)
            QTest::newRow(e.name) << int(e.aktion) << QString::fromUtf8(e.text);
    }
    // Checks a single row from three sides: the command's item, its text, and its place given by
    // object name and by number.
    void befehlAufSeinemEintrag() {
        QFETCH(int, aktion);
        QFETCH(QString, text);
        // A command bound to no item gives a null pointer here; QVERIFY ends the row before any
        // dereference.
        const QAction* a = m_form->aktion(MenueAktion(aktion));
        QVERIFY(a);
        // A separator has no text of its own, so this catches a command that points at a divider.
        QVERIFY(!a->isSeparator());
        // The text is compared whole, so the mnemonic and the tab-separated shortcut must match as
        // well as the caption.
        QCOMPARE(a->text(), text);
        // The object name is rebuilt from the stored place, so the table and the built menu must
        // agree; for example, menue "Neu" with item 8 gives "MenueNeu8".
        const MenueStelle stelle = MenueAktionStelle(MenueAktion(aktion));
        QCOMPARE(
            a->objectName(),
            QStringLiteral("Menue%1%2").arg(QString::fromLatin1(stelle.menue)).arg(stelle.item));
        // The window's own lookup by number agrees.
        QCOMPARE(m_form->menueEintrag(QString::fromLatin1(stelle.menue), stelle.item), a);
    }

    // No command is left out of the check above, and none is named twice.
    void jederBefehlGeprueft() {
        // Walks every value from 0 up to, but not including, Anzahl; each one must be named by
        // exactly one row of Erwartungen.
        for (int i = 0; i < int(MenueAktion::Anzahl); ++i) {
            // The rows are counted rather than searched for a first hit, so a missing command
            // (count 0) and a doubled one (count 2) both fail.
            int gefunden = 0;
            for (const Erwartet& e : Erwartungen)
                gefunden += int(e.aktion) == i ? 1 : 0;
            // The message names the value and its count, e.g. "Befehl 5: 0 Zeilen", since the
            // enum's name is not at hand as text.
            QVERIFY2(gefunden == 1,
                     qPrintable(QStringLiteral("Befehl %1: %2 Zeilen").arg(i).arg(gefunden)));
        }
    }

    // Two names never share one item.
    void keinEintragDoppelt() {
        // Pointers compare by identity, so two commands bound to one QAction collide even when
        // their expected texts differ.
        QSet<const QAction*> gesehen;
        for (const Erwartet& e : Erwartungen) {
            const QAction* a = m_form->aktion(e.aktion);
            // The row's name is reported for the second command that reaches an item already seen.
            QVERIFY2(!gesehen.contains(a), e.name);
            gesehen.insert(a);
        }
    }

private:
    // The world is kept alive for the whole test case because the window was started alongside it.
    std::unique_ptr<HauptFormWelt> m_welt;
    // The one window shared by every slot; it is released before m_welt in cleanupTestCase.
    std::unique_ptr<HauptForm> m_form;
};

// Supplies main(): it creates the application object the window needs and runs the slots above.
QTEST_MAIN(TestMenueAktion)
#include "tst_menue_aktion.moc"
