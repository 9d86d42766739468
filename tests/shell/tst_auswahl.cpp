// Selection, in-place rename and drops in the real main window.
#include "shell/haupt_form_welt.h"

#include "panes/fenster_liste.h"
#include "panes/listen_maus.h"
#include "panes/namen_editor.h"
#include "shell/modal_anzeige.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

namespace {

// The real names of the marked entries (the list may show them in another case).
QStringList Markiert(const HauptForm& form, int n) {
    QStringList namen;
    // Walks the indices the pane reports as marked. value(i) yields an empty string for an index
    // outside itemNames.
    for (int i : form.fenster(n)->markierteEintraege()) {
        const QString name = form.pane(n).itemNames.value(i);
        namen << name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    }
    return namen;
}

// Gives the same short name as Markiert, but for one row. An index out of range gives an empty
// string.
QString Name(const HauptForm& form, int n, int i) {
    const QString name = form.pane(n).itemNames.value(i);
    return name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
}

// Makes the entry with the real name text current.
void Waehle(HauptForm& form, int n, const QString& text) {
    // -1 means no row was found yet. The loop has no break, so when two rows match, the later row
    // wins.
    int i = -1;
    for (int z = 0; z < form.pane(n).itemNames.size(); ++z)
        if (Name(form, n, z) == text || form.pane(n).itemNames.at(z) == text)
            i = z;
    // Falls back to the pane's own search by shown text. This is how "[..]" is found, whose stored
    // name ends in ".." and not in "[..]".
    if (i < 0)
        i = form.fenster(n)->eintragSuchen(text);
    // The failure message names the text that was searched for.
    QVERIFY2(i >= 0, qPrintable(text));
    form.fenster(n)->setzeAktuellenEintrag(i);
}

// The text of the row whose real name is name.
QString Gezeigt(const HauptForm& form, int n, const QString& name) {
    // Returns the shown text of the first row whose short name matches exactly, case included.
    // Twins such as "CON" and "con" therefore stay apart.
    for (int z = 0; z < form.pane(n).itemNames.size(); ++z)
        if (Name(form, n, z) == name)
            return form.fenster(n)->eintrag(z).text;
    // The placeholder makes a failing QCOMPARE show which name was missing, instead of comparing
    // against an empty string.
    return QStringLiteral("<fehlt: %1>").arg(name);
}

// Renames the entry alt to neu as the user does: Shift+F6 in the pane, the name typed, Enter.
void PerTastenUmbenennen(HauptForm& form, const QString& alt, const QString& neu) {
    // Always works in pane 1.
    Waehle(form, 1, alt);
    // Focus goes to the pane first, so the key press reaches its view and opens the editor there.
    form.fenster(1)->fokusSetzen();
    QTest::keyClick(form.fenster(1)->ansicht(), Qt::Key_F6, Qt::ShiftModifier);
    QLineEdit* feld = form.namenEditor(1)->feld();
    QVERIFY(feld);
    // The editor must start with the real name (for example "CON"), not the shown text ("Con").
    QCOMPARE(feld->text(), alt);
    feld->setText(neu);
    QTest::keyClick(feld, Qt::Key_Return);
    // Once Enter commits the name, the editor is closed and feld() returns null.
    QVERIFY(!form.namenEditor(1)->feld());
}

// Answers the select-some dialog with a pattern.
ModalSkript::Handler MusterEingeben(const QString& muster) {
    // The pattern is captured by value, so the handler still holds it when the dialog opens later.
    return [muster](QDialog& dialog) {
        // Finds the dialog's input by its object name, fills in the pattern and accepts as if OK
        // were pressed.
        auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("DateiAuswahl"));
        QVERIFY(feld);
        feld->setText(muster);
        dialog.accept();
    };
}

} // namespace

// Each slot starts a fresh form over the folder tree that init builds. Tests that add files or
// settings do so before starten(), so the form sees them at startup.
class TestAuswahl : public QObject {
    Q_OBJECT
private:
    // Recreated for every test in init and released in cleanup, so no test sees another test's
    // files.
    std::unique_ptr<HauptFormWelt> m_welt;

private slots:
    // A German locale gives the thousands separator the status line checks expect, as in "6.000
    // Bytes".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        // Everything lives in c:\\Test, away from the store's own files in the drive root.
        m_welt = std::make_unique<HauptFormWelt>();
        // "Texte.txt" is a folder whose name looks like a file. It shows whether "*.txt" reaches
        // folders.
        m_welt->ordnerAnlegen(QStringLiteral("Test/Texte.txt"));
        m_welt->ordnerAnlegen(QStringLiteral("Test/Bilder"));
        m_welt->dateiAnlegen(QStringLiteral("Test/a.txt"), QByteArray(1000, 'a'));
        m_welt->dateiAnlegen(QStringLiteral("Test/b.doc"), QByteArray(2000, 'b'));
        m_welt->dateiAnlegen(QStringLiteral("Test/c.txt"), QByteArray(3000, 'c'));
        m_welt->dateiAnlegen(QStringLiteral("Test/d.bmp"), QByteArray(10, 'd'));
        // Both panes open on c:\Test. This is a stored setting, so it must be set before
        // starten().
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Test"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Test"));
    }
    void cleanup() { m_welt.reset(); }

    // "Einige..." with masks; folders only with "OrdnerMarkieren".
    void einigeNachMuster_data() {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<int>("ordnerMarkieren");
        QTest::addColumn<QStringList>("markiert");
        QTest::newRow("zwei Masken")
            << "*.TXT; *.doc" << 0 << QStringList{"a.txt", "b.doc", "c.txt"};
        QTest::newRow("mit Ordnern") << "*.txt" << 1 << QStringList{"Texte.txt", "a.txt", "c.txt"};
        // A pattern of blanks only marks every file, but no folder and not "..".
        QTest::newRow("leer heisst alles")
            << "  " << 0 << QStringList{"a.txt", "b.doc", "c.txt", "d.bmp"};
    }
    void einigeNachMuster() {
        QFETCH(QString, muster);
        QFETCH(int, ordnerMarkieren);
        QFETCH(QStringList, markiert);
        // Written before starten(), so the form reads the setting when it starts.
        HauptFormWelt::allgemein("OrdnerMarkieren", ordnerMarkieren);
        auto form = HauptFormWelt::starten();
        // Clears all marks first, so what is marked afterwards comes only from the pattern.
        form->fenster(1)->alleMarkieren(false);
        {
            // The block ends this script's life before the script for the second dialog is
            // created.
            ModalSkript skript(MusterEingeben(muster));
            form->menueEintrag(QStringLiteral("Auswaehlen"), 1)->trigger();
            // Exactly one dialog, with this title, was answered.
            QCOMPARE(skript.titel(), QStringList{QStringLiteral("Auswählen")});
        }
        // Both lists are sorted case-insensitively, so the order of the rows in the pane does not
        // matter.
        QStringList ist = Markiert(*form, 1);
        ist.sort(Qt::CaseInsensitive);
        markiert.sort(Qt::CaseInsensitive);
        QCOMPARE(ist, markiert);
        // The stored pattern is trimmed and lowercased: "*.TXT; *.doc" becomes "*.txt; *.doc", and
        // a pattern of blanks becomes "*.*".
        const QString gespeichert = muster.trimmed().isEmpty() ? "*.*" : muster.trimmed().toLower();
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(AllgemeinSchluessel),
                                QStringLiteral("Auswählen")),
                 gespeichert);

        // Deselecting some by pattern.
        ModalSkript skript(MusterEingeben(QStringLiteral("a*")));
        // Only a.txt is checked after this, because "a*" matches it in every row.
        form->menueEintrag(QStringLiteral("AuswahlAufheben"), 1)->trigger();
        QCOMPARE(skript.titel(), QStringList{QStringLiteral("Auswahl rückgängig")});
        QVERIFY(!Markiert(*form, 1).contains(QStringLiteral("a.txt")));
    }

    // Num * inverts, Ctrl+Num + selects all (the parent entry too), Ctrl+Num - none; the status
    // line follows.
    void tastenUndStatuszeile() {
        auto form = HauptFormWelt::starten();
        QAbstractItemView* ansicht = form->fenster(1)->ansicht();
        form->fenster(1)->fokusSetzen();
        Waehle(*form, 1, QStringLiteral("a.txt"));
        // a.txt is current, and b.doc and c.txt are marked on top of it.
        form->fenster(1)->setzeMarkiert(form->fenster(1)->eintragSuchen("b.doc"), true);
        form->fenster(1)->setzeMarkiert(form->fenster(1)->eintragSuchen("c.txt"), true);
        // A key release with key 0 recomputes the status line.
        form->FensterKeyUp(1, 0);
        // The current a.txt counts as marked: 1000 + 2000 + 3000 bytes make "3 Objekt(e)" and
        // "6.000 Bytes".
        QCOMPARE(form->statusZeile(1)->text(),
                 QStringLiteral("3 Objekt(e) markiert   6.000 Bytes"));

        QTest::keyClick(ansicht, Qt::Key_Asterisk, Qt::KeypadModifier);
        // Inverting marks "..", both folders and d.bmp. The 10 bytes come from d.bmp alone,
        // because folders add nothing here.
        QCOMPARE(Markiert(*form, 1), (QStringList{"..", "Bilder", "Texte.txt", "d.bmp"}));
        QCOMPARE(form->statusZeile(1)->text(), QStringLiteral("4 Objekt(e) markiert   10 Bytes"));

        QTest::keyClick(ansicht, Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier);
        // Everything is marked, the parent entry included.
        QCOMPARE(form->fenster(1)->markierteAnzahl(), form->fenster(1)->anzahl());
        QTest::keyClick(ansicht, Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier);
        QCOMPARE(form->fenster(1)->markierteAnzahl(), 0);
        QCOMPARE(form->statusZeile(1)->text(), QStringLiteral("0 Objekt(e) markiert   0 Bytes"));

        // With a single entry the line reads "Objekt" without "(e)". Text after the sizes is
        // allowed, so only the start is compared.
        Waehle(*form, 1, QStringLiteral("a.txt"));
        form->FensterKeyUp(1, Qt::Key_Down);
        QVERIFY(form->statusZeile(1)->text().startsWith(
            QStringLiteral("1 Objekt markiert   1.000 Bytes   ")));
    }

    // With "OrdnerGrösse" a marked folder's size is counted once into its entry, hidden files
    // included.
    void ordnerGroesse() {
        // 700 + 300 (in a subfolder) + 5000 (a hidden file) = 6000, so a result of 6000 shows that
        // nested and hidden files were both counted.
        m_welt->dateiAnlegen(QStringLiteral("Test/Bilder/x.bmp"), QByteArray(700, 'x'));
        m_welt->dateiAnlegen(QStringLiteral("Test/Bilder/tief/y.bmp"), QByteArray(300, 'y'));
        m_welt->dateiAnlegen(QStringLiteral("Test/Bilder/.versteckt"), QByteArray(5000, 'z'));
        // A pane setting, made before starten() like the others.
        HauptFormWelt::fenster("OrdnerGrösse", 1);
        auto form = HauptFormWelt::starten();
        Waehle(*form, 1, QStringLiteral("Bilder"));
        form->FensterKeyUp(1, 0);
        const int i = form->fenster(1)->eintragSuchen(QStringLiteral("Bilder"));
        // The total is stored in the folder row's own size entry.
        QCOMPARE(form->pane(1).itemSizes.value(i), 6000);
        QVERIFY(form->statusZeile(1)->text().startsWith(
            QStringLiteral("1 Objekt markiert   6.000 Bytes")));
    }

    // The release of the key that closed a dialog does not update the selection.
    void tastenFreigabeNachDialog() {
        auto form = HauptFormWelt::starten();
        form->activateWindow();
        // Window activation is asynchronous, so QTRY polls until the window manager reports it.
        QTRY_VERIFY(form->isActiveWindow());
        QDialog dialog(form.get());
        dialog.show();
        dialog.activateWindow();
        QTRY_VERIFY(!form->isActiveWindow());
        // While the dialog is active, the form's release flag is cleared.
        QVERIFY(!form->tastenFreigabe());
        dialog.close();
        // Sets a marker text, so any update of the status line becomes visible.
        form->statusZeile(1)->setText(QStringLiteral("vorher"));
        // The first release after the dialog closes, such as the Return that closed it, is
        // swallowed and sets the flag again.
        QTest::keyRelease(form->fenster(1)->ansicht(), Qt::Key_Return);
        QCOMPARE(form->statusZeile(1)->text(), QStringLiteral("vorher"));
        QVERIFY(form->tastenFreigabe());
        // With the flag set, the next release updates the status line.
        QTest::keyRelease(form->fenster(1)->ansicht(), Qt::Key_Down);
        QVERIFY(form->statusZeile(1)->text() != QLatin1String("vorher"));

        // A function key's press clears the flag too: its command may open a window.
        form->fenster(1)->fokusSetzen();
        // F5 is only pressed here. The press alone clears the flag.
        QTest::keyPress(form->fenster(1)->ansicht(), Qt::Key_F5);
        QVERIFY(!form->tastenFreigabe());
        form->statusZeile(1)->setText(QStringLiteral("vorher"));
        // The release of that same key is swallowed and sets the flag again, just as after a
        // dialog.
        QTest::keyRelease(form->fenster(1)->ansicht(), Qt::Key_F5);
        QCOMPARE(form->statusZeile(1)->text(), QStringLiteral("vorher"));
        QVERIFY(form->tastenFreigabe());
    }

    // A rename takes the name exactly as typed (blanks at its ends too); a failure says in its
    // title what failed and keeps the error number in its text.
    void umbenennen_data() {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<bool>("gelingt");
        QTest::addColumn<QString>("meldungTitel");
        QTest::addColumn<QString>("meldungText");
        // true means the test deletes the source file after typing the name and before pressing
        // Enter.
        QTest::addColumn<bool>("quelleWeg");  // the entry is gone from the disk before Enter
        QTest::addColumn<QString>("gezeigt"); // the row's text after a rename
        const QString umbenennen = QStringLiteral("Parvane - Umbenennen");
        // Blanks at both ends of the new name must survive, both on disk and in the row's text.
        QTest::newRow("Datei") << "a.txt"
                               << "  neu.txt " << true << ""
                               << "" << false << "  neu.txt ";
        QTest::newRow("Ordner") << "Bilder"
                                << "Fotos" << true << ""
                                << "" << false << "Fotos";
        // A case-only rename succeeds. "A.TXT" has no case twin, so it is shown in proper case as
        // "A.txt".
        QTest::newRow("nur Gross/Klein") << "a.txt"
                                         << "A.TXT" << true << ""
                                         << "" << false << "A.txt";
        // c.txt already exists. The rename must fail without touching c.txt.
        QTest::newRow("Name vergeben")
            << "a.txt"
            << "c.txt" << false << umbenennen
            << "Der Name \"c.txt\" ist bereits vergeben. Bitte geben Sie einen anderen Namen an."
            << false << "";
        // The name of an existing folder counts as taken too. Only the title is checked, because
        // the text is empty.
        QTest::newRow("Ordnername vergeben")
            << "a.txt"
            << "Bilder" << false << umbenennen << "" << false << "";
        // The source is gone when Enter is pressed, so the error text carries error number 53.
        QTest::newRow("Datei verschwunden")
            << "a.txt"
            << "b.txt" << false << umbenennen << "Datei nicht gefunden (Fehler 53)" << true << "";
        // The "?" is refused, and the title names the kind of error instead of the rename.
        QTest::newRow("ungueltiges Zeichen") << "a.txt"
                                             << "wer?.txt" << false << "Fehler - Ungültiges Zeichen"
                                             << "" << false << "";
    }
    void umbenennen() {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(bool, gelingt);
        QFETCH(QString, meldungTitel);
        QFETCH(QString, meldungText);
        QFETCH(bool, quelleWeg);
        QFETCH(QString, gezeigt);
        auto form = HauptFormWelt::starten();
        Waehle(*form, 1, alt);
        // The row index is kept, because the row must still hold the renamed entry afterwards.
        const int i = form->fenster(1)->aktuellerEintrag();
        const QString dir = m_welt->ordner() + QStringLiteral("/Test/");
        // Takes the current contents of c.txt, so a failed rename can be shown to have left it
        // untouched. The lambda is called at once.
        const QByteArray inhaltVorher = QFile(dir + "c.txt").exists()
                                            ? [&] {
                                                  QFile f(dir + "c.txt");
                                                  f.open(QIODevice::ReadOnly);
                                                  return f.readAll();
                                              }()
                                            : QByteArray();

        // Through the editor, as the user types it.
        QVERIFY(form->UmbenennenBeginnen(1));
        QLineEdit* feld = form->namenEditor(1)->feld();
        QVERIFY(feld);
        // The whole shown text is preselected, so typing replaces it.
        QCOMPARE(feld->selectedText(), form->fenster(1)->eintrag(i).text);
        // Created before Enter, so it answers and records the messages that the commit raises.
        MeldungSkript meldungen;
        feld->setText(neu);
        if (quelleWeg)
            QVERIFY(QFile::remove(dir + alt));
        QTest::keyClick(feld, Qt::Key_Return);
        QVERIFY(!form->namenEditor(1)->feld());

        if (gelingt) {
            QCOMPARE(meldungen.anzahl(), 0);
            QVERIFY(QFileInfo::exists(dir + neu));
            // QFileInfo::exists may ignore case on some file systems. entryList gives the names as
            // stored, so it checks the exact spelling.
            QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).contains(neu),
                     true);
            QCOMPARE(form->fenster(1)->eintrag(i).text, gezeigt);
            // The stored full name now ends in a backslash plus the new name, blanks included.
            QVERIFY(form->pane(1).itemNames.at(i).endsWith(QLatin1Char('\\') + neu));
        } else {
            QCOMPARE(meldungen.anzahl(), 1);
            QCOMPARE(meldungen.letzte().titel, meldungTitel);
            // An empty expected text means only the title is compared.
            if (!meldungText.isEmpty())
                QCOMPARE(meldungen.letzte().text, meldungText);
            QCOMPARE(Name(*form, 1, i), alt);
            // The source is still there unless this row deleted it itself.
            QCOMPARE(QFileInfo::exists(dir + alt), !quelleWeg);
            QFile c(dir + "c.txt");
            QVERIFY(c.open(QIODevice::ReadOnly));
            QCOMPARE(c.readAll(), inhaltVorher);
        }
    }

    // A folder of names that differ only in case: each is shown as it is, only a DOS name in
    // capitals without a case twin in proper case; the rename box, started by the key, holds the
    // real name exactly, and Enter on it changes nothing.
    void namenWieSieSind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("Brief.txt") << "Brief.txt"
                                   << "Brief.txt";
        QTest::newRow("brief.txt") << "brief.txt"
                                   << "brief.txt";
        QTest::newRow("BRIEF.TXT hat Zwillinge") << "BRIEF.TXT"
                                                 << "BRIEF.TXT";
        // A capitalised name with no twin is shown in proper case, so "CON" becomes "Con".
        QTest::newRow("CON") << "CON"
                             << "Con";
        QTest::newRow("README") << "README"
                                << "Readme";
        // Leading blanks are shown as they are.
        QTest::newRow("führende Leerzeichen") << "  führende.txt"
                                              << "  führende.txt";
        QTest::newRow("mixed.Txt") << "mixed.Txt"
                                   << "mixed.Txt";
    }
    void namenWieSieSind() {
        QFETCH(QString, name);
        QFETCH(QString, gezeigt);
        const QStringList alle{"Brief.txt", "brief.txt",      "BRIEF.TXT", "CON",
                               "README",    "  führende.txt", "mixed.Txt"};
        // All seven names go into one folder. Three of them differ only in case, so the file
        // system must keep them apart.
        for (const QString& n : alle)
            m_welt->dateiAnlegen(QStringLiteral("Namen/") + n);
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Namen"));
        auto form = HauptFormWelt::starten();
        // The pane shows the drive form of the world folder, not the host path.
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\Namen"));
        QCOMPARE(Gezeigt(*form, 1, name), gezeigt);

        // Renaming to the same name goes through the editor and Enter, and must leave the disk as
        // it was.
        PerTastenUmbenennen(*form, name, name);
        QStringList aufPlatte =
            QDir(m_welt->ordner() + QStringLiteral("/Namen")).entryList(QDir::Files);
        QStringList erwartet = alle;
        aufPlatte.sort();
        erwartet.sort();
        // All seven files are still there, none lost or merged. Both lists are sorted, so order
        // does not matter.
        QCOMPARE(aufPlatte, erwartet);
        QCOMPARE(Gezeigt(*form, 1, name), gezeigt);
    }

    // A rename that gives a name in capitals a case twin shows it as it is; when the twin goes,
    // the name is shown in proper case again.
    void umbenennenZwillinge() {
        m_welt->dateiAnlegen(QStringLiteral("Test/CON"));
        auto form = HauptFormWelt::starten();
        // "CON" alone is shown in proper case.
        QCOMPARE(Gezeigt(*form, 1, QStringLiteral("CON")), QStringLiteral("Con"));
        // a.txt becomes "con", a twin of "CON", so "CON" is now shown as it is.
        PerTastenUmbenennen(*form, QStringLiteral("a.txt"), QStringLiteral("con"));
        QCOMPARE(Gezeigt(*form, 1, QStringLiteral("CON")), QStringLiteral("CON"));
        QCOMPARE(Gezeigt(*form, 1, QStringLiteral("con")), QStringLiteral("con"));
        // The twin goes away, so "CON" turns back into "Con".
        PerTastenUmbenennen(*form, QStringLiteral("con"), QStringLiteral("konsole"));
        QCOMPARE(Gezeigt(*form, 1, QStringLiteral("CON")), QStringLiteral("Con"));
        QCOMPARE(Gezeigt(*form, 1, QStringLiteral("konsole")), QStringLiteral("konsole"));
        QVERIFY(QFileInfo::exists(m_welt->ordner() + QStringLiteral("/Test/konsole")));
    }

    void umbenennenNichtElternEintrag() {
        m_welt->ordnerAnlegen(QStringLiteral("Test/Bilder/innen"));
        // Pane 1 opens in a subfolder, so a parent entry "[..]" is listed.
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Test\\Bilder"));
        auto form = HauptFormWelt::starten();
        Waehle(*form, 1, QStringLiteral("[..]"));
        // The parent entry cannot be renamed, so no editor opens and the call returns false.
        QVERIFY(!form->UmbenennenBeginnen(1));
    }

    // Where a drop goes, and that a folder never goes into itself or below itself.
    void ablegen_data() {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("angenommen");
        QTest::newRow("Datei in Ordner") << "c:\\Test\\a.txt"
                                         << "c:\\Test\\Bilder" << true;
        QTest::newRow("Ordner in sich") << "c:\\Test\\Bilder"
                                        << "c:\\Test\\Bilder" << false;
        QTest::newRow("Ordner unter sich") << "c:\\Test\\Bilder"
                                           << "c:\\Test\\Bilder\\innen" << false;
        // "Bilder2" starts with "Bilder" but sits beside it. A plain string-prefix test would
        // refuse this drop wrongly.
        QTest::newRow("Ordner daneben") << "c:\\Test\\Bilder"
                                        << "c:\\Test\\Bilder2" << true;
        // The '%' becomes the host folder, so the source is a native path with forward slashes. It
        // must still be seen as the same folder as its drive-form path.
        QTest::newRow("nativer Pfad in sich") << "%/Test/Bilder"
                                              << "c:\\Test\\Bilder\\innen" << false;
    }
    void ablegen() {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(bool, angenommen);
        // Creates the target folders that the rows use.
        m_welt->ordnerAnlegen(QStringLiteral("Test/Bilder/innen"));
        m_welt->ordnerAnlegen(QStringLiteral("Test/Bilder2"));
        quelle.replace(QLatin1Char('%'), m_welt->ordner());
        auto form = HauptFormWelt::starten();
        // Records every emission of dateienAbgelegt.
        QSignalSpy abgelegt(form.get(), &HauptForm::dateienAbgelegt);
        MeldungSkript meldungen;
        // Drops onto pane 2 with a copy. The return value says whether the drop was taken.
        QCOMPARE(form->DateienAblegen({quelle}, 2, ziel, Qt::CopyAction), angenommen);
        QCOMPARE(abgelegt.size(), angenommen ? 1 : 0);
        // A refused drop emits nothing and shows exactly one message. An accepted drop shows none.
        QCOMPARE(meldungen.anzahl(), angenommen ? 0 : 1);
        if (angenommen)
            QVERIFY(
                abgelegt.at(0).at(0).toStringList().value(0).startsWith(QStringLiteral("c:\\")));
    }

    // The drop target: empty space is the pane's folder, a folder entry itself, a file entry
    // its folder, "[..]" the parent.
    void ablageZiel() {
        m_welt->dateiAnlegen(QStringLiteral("Test/Bilder/x.bmp"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Test\\Bilder"));
        auto form = HauptFormWelt::starten();
        const auto zeile = [&](const QString& t) { return form->fenster(2)->eintragSuchen(t); };
        // A row of -1 stands for empty space and gives the pane's own folder.
        QCOMPARE(form->ablageZiel(2, -1), QStringLiteral("c:\\Test\\Bilder"));
        // "[..]" gives the parent folder.
        QCOMPARE(form->ablageZiel(2, zeile("[..]")), QStringLiteral("c:\\Test"));
        QCOMPARE(form->ablageZiel(2, zeile("x.bmp")), QStringLiteral("c:\\Test\\Bilder"));
        // In pane 1 (c:\Test) the folder row "Bilder" is the target itself.
        QCOMPARE(form->ablageZiel(1, form->fenster(1)->eintragSuchen("Bilder")),
                 QStringLiteral("c:\\Test\\Bilder"));
    }

    // A drop as another program makes it: file URLs over empty space of pane 2 go to its folder;
    // a folder dropped on itself is refused.
    void ablegenUeberEreignisse() {
        m_welt->ordnerAnlegen(QStringLiteral("Test/Bilder/innen"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Test\\Bilder"));
        auto form = HauptFormWelt::starten();
        QSignalSpy abgelegt(form.get(), &HauptForm::dateienAbgelegt);
        // Item views take drag events on their viewport, so the events go there.
        QWidget* ziel = form->fenster(2)->ansicht()->viewport();
        // Sends enter and then drop at once, as a real drag would. The result is whether the enter
        // event was accepted.
        const auto fallenLassen = [&](const QString& nativ, const QPoint& ort) {
            QMimeData daten;
            daten.setUrls({QUrl::fromLocalFile(nativ)});
            QDragEnterEvent betreten(ort, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton,
                                     {});
            QCoreApplication::sendEvent(ziel, &betreten);
            QDropEvent ablegen(QPointF(ort), Qt::CopyAction | Qt::MoveAction, &daten,
                               Qt::LeftButton, {});
            QCoreApplication::sendEvent(ziel, &ablegen);
            return betreten.isAccepted();
        };
        // A point 5 pixels inside the bottom-right corner, taken as empty space below the few
        // rows.
        const QPoint leer(ziel->width() - 5, ziel->height() - 5);
        MeldungSkript meldungen;
        QVERIFY(fallenLassen(m_welt->ordner() + QStringLiteral("/Test/a.txt"), leer));
        QCOMPARE(abgelegt.size(), 1);
        // The first signal argument is the list of dropped paths in drive form. The second is the
        // target folder.
        QCOMPARE(abgelegt.at(0).at(0).toStringList(),
                 QStringList{QStringLiteral("c:\\Test\\a.txt")});
        QCOMPARE(abgelegt.at(0).at(1).toString(), QStringLiteral("c:\\Test\\Bilder"));

        // The folder "innen" of pane 2 as target for its own parent.
        QAbstractItemView* ansicht = form->fenster(2)->ansicht();
        const int innen = form->fenster(2)->eintragSuchen(QStringLiteral("innen"));
        // The centre of the "innen" row, where the next drag hovers.
        const QPoint ueberInnen = ansicht->visualRect(ansicht->model()->index(innen, 0)).center();
        {
            // Dragging over an entry frames it as the drop target.
            QMimeData daten;
            daten.setUrls({QUrl::fromLocalFile(m_welt->ordner() + QStringLiteral("/Test/a.txt"))});
            // Only an enter event is sent, with no drop, so the frame stays up for the checks
            // below.
            QDragEnterEvent ueber(ueberInnen, Qt::CopyAction, &daten, Qt::LeftButton, {});
            QCoreApplication::sendEvent(ziel, &ueber);
            QCOMPARE(form->listenMaus(2)->ablageZeile(), innen);
            // The frame is a child widget of the viewport, found by its object name.
            auto* rahmen = ziel->findChild<QWidget*>(QStringLiteral("AblageMarkierung"));
            QVERIFY(rahmen && rahmen->isVisible());
            QVERIFY(rahmen->geometry().contains(ueberInnen));
        }
        // Dropping Bilder onto its own subfolder is refused.
        fallenLassen(m_welt->ordner() + QStringLiteral("/Test/Bilder"), ueberInnen);
        // After the drop, the target row is cleared back to -1.
        QCOMPARE(form->listenMaus(2)->ablageZeile(), -1);
        // The count stays at 1 from the first drop. The refusal added only the one message.
        QCOMPARE(abgelegt.size(), 1);
        QCOMPARE(meldungen.anzahl(), 1);
    }

    // Drag data from other programs: file URLs or lines of paths.
    void ziehDaten() {
        QMimeData urls;
        // Of these URLs only the local file is kept. The http URL is dropped, and the blank in the
        // path stays.
        urls.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")),
                      QUrl(QStringLiteral("http://example.org/x"))});
        QCOMPARE(ListenMaus::PfadeAusDaten(urls), QStringList{QStringLiteral("/tmp/a b.txt")});
        QMimeData text;
        // The text is split at both CRLF and LF. The trailing newline gives no empty entry.
        text.setText(QStringLiteral("c:\\texte\\brief.txt\r\nd:\\x\n"));
        QCOMPARE(ListenMaus::PfadeAusDaten(text),
                 (QStringList{QStringLiteral("c:\\texte\\brief.txt"), QStringLiteral("d:\\x")}));
    }

    // The drag carries the marked entries without "[..]".
    void markiertePfade() {
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Test\\Bilder"));
        m_welt->dateiAnlegen(QStringLiteral("Test/Bilder/x.bmp"));
        auto form = HauptFormWelt::starten();
        // Marking everything includes "[..]", but markiertePfade leaves it out, so only x.bmp
        // remains.
        form->fenster(1)->alleMarkieren(true);
        QCOMPARE(form->markiertePfade(1), QStringList{QStringLiteral("c:\\Test\\Bilder\\x.bmp")});
    }
};

// Creates the application and runs every private slot in turn. The moc include is needed because
// Q_OBJECT sits in this .cpp.
QTEST_MAIN(TestAuswahl)
#include "tst_auswahl.moc"
