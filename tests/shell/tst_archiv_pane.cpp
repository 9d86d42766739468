// Archives as folders in the real main window: entering every archive type, pseudo-folders and
// the way back out, the shown names, sizes and attributes, sort orders, a member opened from the
// pane, the refresh after the archive changed, and the ZIP error lines of the report box.
#include "shell/haupt_form_welt.h"

#include "archives/archiv_fixtures.h"
#include "archives/handgemacht.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/textformate.h"
#include "panes/archiv_tabelle.h"
#include "panes/fenster_liste.h"
#include "platform/datei_oeffnen.h"
#include "platform/laufwerke.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QtTest>

namespace {

QStringList Texte(const HauptForm& form, int n) {
    QStringList t;
    for (const ListenEintrag& e : form.fenster(n)->eintraege())
        t.append(e.text);
    return t;
}

// Opens item `text` of pane n as Enter or a double-click does.
void Oeffnen(HauptForm& form, int n, const QString& text) {
    const int i = form.fenster(n)->eintragSuchen(text);
    QVERIFY2(i >= 0, qPrintable(text + QStringLiteral(" fehlt in ") + Texte(form, n).join(u',')));
    form.fenster(n)->setzeAktuellenEintrag(i);
    form.FensterDblClick(n);
}

QString Aktuell(const HauptForm& form, int n) {
    const int i = form.fenster(n)->aktuellerEintrag();
    return i >= 0 ? form.fenster(n)->eintrag(i).text : QString();
}

// The members most tests use: two spellings of one folder, a deeper folder and a file at the top.
QList<ZipFixMitglied> StandardZip() {
    return {{"Daten/a.txt", "aaa"},
            {"DATEN/b.txt", "bbbb"},
            {"Daten/Sub/c.txt", "c"},
            {"README.TXT", "Lies mich"}};
}

QList<HandMitglied> StandardHand() {
    return {{"Daten\\a.txt", "aaa"},
            {"DATEN\\b.txt", "bbbb"},
            {"Daten\\Sub\\c.txt", "c"},
            {"README.TXT", "Lies mich"}};
}

} // namespace

// Marks a menu command as bound, as the program's command layer does: only bound commands are
// switched on, and these tests watch the archive pane's own rules for them.
void Gebunden(HauptForm& form, const QString& menue, int item) {
    form.menueEintrag(menue, item)->setProperty("befehl", true);
    form.MenuesAktivieren(form.aktivesFenster());
}

class TestArchivPane : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<HauptFormWelt> m_welt;

    QString nativ(const QString& name) const { return m_welt->ordner() + u'/' + name; }

    bool zipAnlegen(const QString& name, const QList<ZipFixMitglied>& m) const {
        return ZipAnlegen(nativ(name), m);
    }

    // Makes archive `name` of its type with the standard members; false (with a skip reason)
    // when no tool can make it here.
    bool archivAnlegen(const QString& name, QString& grund) const {
        const QString typ = name.section(u'.', -1).toLower();
        if (typ == u"zip")
            return zipAnlegen(name, StandardZip());
        if (typ == u"rar")
            return TestDateiSchreiben(nativ(name), RarAnlegen(StandardHand()));
        if (typ == u"lzh")
            return TestDateiSchreiben(nativ(name), LzhAnlegen(StandardHand()));
        if (typ == u"ace")
            return TestDateiSchreiben(nativ(name), AceAnlegen(StandardHand()));
        if (typ == u"uue") {
            // The one file "README.TXT" as uuencode writes it.
            if (!WerkzeugDa(QStringLiteral("uuencode"))) {
                grund = QStringLiteral("uuencode fehlt");
                return false;
            }
            const QString quelle = nativ(QStringLiteral("uuquelle"));
            TestDateiSchreiben(quelle, "Lies mich");
            QByteArray text;
            const int code =
                Werkzeug(QStringLiteral("uuencode"), {quelle, QStringLiteral("README.TXT")}, &text);
            QFile::remove(quelle);
            return code == 0 && TestDateiSchreiben(nativ(name), text);
        }
        if (typ == u"arj") {
            if (!WerkzeugDa(QStringLiteral("arj"))) {
                grund = QStringLiteral("arj fehlt");
                return false;
            }
            const QString quelle = nativ(QStringLiteral("arjquelle"));
            QDir(quelle).mkpath(QStringLiteral("Daten/Sub"));
            QDir(quelle).mkpath(QStringLiteral("DATEN"));
            TestDateiSchreiben(quelle + QStringLiteral("/Daten/a.txt"), "aaa");
            TestDateiSchreiben(quelle + QStringLiteral("/DATEN/b.txt"), "bbbb");
            TestDateiSchreiben(quelle + QStringLiteral("/Daten/Sub/c.txt"), "c");
            TestDateiSchreiben(quelle + QStringLiteral("/README.TXT"), "Lies mich");
            const int code =
                Werkzeug(QStringLiteral("arj"),
                         {QStringLiteral("a"), nativ(name), QStringLiteral("Daten/a.txt"),
                          QStringLiteral("DATEN/b.txt"), QStringLiteral("Daten/Sub/c.txt"),
                          QStringLiteral("README.TXT")},
                         nullptr, quelle);
            QDir(quelle).removeRecursively();
            return code == 0;
        }
        return false;
    }

    std::unique_ptr<HauptForm> starten() {
        auto form = HauptFormWelt::starten();
        form->activateWindow();
        if (!QTest::qWaitFor([&] { return form->isActiveWindow(); }, 2000))
            qWarning("Hauptfenster nicht aktiv");
        return form;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        qputenv("ORBELANE_DRIVES", QFile::encodeName(QStringLiteral("C=") + m_welt->ordner()));
        LaufwerkeNeuLesen();
        HauptFormWelt::fenster("View1", 3); // details: the columns are checked too
        HauptFormWelt::fenster("View2", 3);
    }
    void cleanup() { m_welt.reset(); }

    // Every type enters the same way: one pseudo-folder for "Daten" and "DATEN", members in
    // proper case, the archive pane's item names, the title, and a deeper folder.
    void betretenJederTyp_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"test.zip", "TEST.ARJ", "test.lzh", "test.rar", "test.ace"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void betretenJederTyp() {
        QFETCH(QString, name);
        QString grund;
        if (!archivAnlegen(name, grund))
            QFAIL(qPrintable(grund.isEmpty() ? QStringLiteral("Archiv nicht angelegt") : grund));
        m_welt->dateiAnlegen(QStringLiteral("andere.txt"));
        auto form = starten();
        Oeffnen(*form, 1, WortAnfaengeGross(name));

        const PaneState& p = form->pane(1);
        QVERIFY(p.inArchive);
        QCOMPARE(p.archivePath, QStringLiteral("c:\\") + name);
        QCOMPARE(p.path, QStringLiteral("c:\\"));
        QCOMPARE(form->fenster(1)->tag(), QStringLiteral("zip"));
        QCOMPARE(Texte(*form, 1), (QStringList{"[..]", "Daten", "Readme.txt"}));
        QCOMPARE(p.itemNames, (QStringList{"..", ":\\Daten", "\\Readme.txt"}));
        QCOMPARE(p.itemSizes, (QList<qint64>{0, 0, 9}));
        QCOMPARE(form->fenster(1)->eintrag(1).tag, QStringLiteral(":"));
        QCOMPARE(form->fenster(1)->eintrag(2).tag, QString());
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("[..]"));
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\") + WortAnfaengeGross(name));

        Oeffnen(*form, 1, QStringLiteral("Daten"));
        QCOMPARE(Texte(*form, 1), (QStringList{"[..]", "Sub", "A.txt", "B.txt"}));
        QCOMPARE(p.itemNames,
                 (QStringList{"..", ":\\daten\\Sub", "\\daten\\A.txt", "\\daten\\B.txt"}));
        QCOMPARE(p.itemSizes, (QList<qint64>{0, 0, 3, 4}));
        QCOMPARE(form->fensterTitel(1)->text(),
                 QStringLiteral("C:\\") + WortAnfaengeGross(name) + QStringLiteral("\\Daten"));

        Oeffnen(*form, 1, QStringLiteral("Sub"));
        QCOMPARE(p.itemNames, (QStringList{"..", "\\daten\\sub\\C.txt"}));
    }

    // A ".uue" file is an archive of the one file its "begin" line names.
    void uueEinMitglied() {
        WERKZEUGE_NOETIG("uuencode");
        m_welt->dateiAnlegen(QStringLiteral("quelle.bin"), QByteArray(100, 'q'));
        QByteArray text;
        QCOMPARE(Werkzeug(QStringLiteral("uuencode"),
                          {nativ(QStringLiteral("quelle.bin")), QStringLiteral("BRIEF.TXT")},
                          &text),
                 0);
        m_welt->dateiAnlegen(QStringLiteral("brief.uue"), text);
        auto form = starten();
        Oeffnen(*form, 1, QStringLiteral("Brief.uue"));
        QVERIFY(form->pane(1).inArchive);
        QCOMPARE(Texte(*form, 1), (QStringList{"[..]", "Brief.txt"}));
        // The one member is as large as the file that holds it.
        QCOMPARE(form->pane(1).itemSizes.value(1),
                 QFileInfo(nativ(QStringLiteral("brief.uue"))).size());
    }

    // Enter in the list does what a double-click does.
    void enterBetritt() {
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        auto form = starten();
        FensterListe& liste = *form->fenster(1);
        liste.setzeAktuellenEintrag(liste.eintragSuchen(QStringLiteral("Test.zip")));
        liste.fokusSetzen();
        QTest::keyClick(liste.ansicht(), Qt::Key_Return);
        QVERIFY(form->pane(1).inArchive);
        QTest::keyClick(liste.ansicht(), Qt::Key_Down);
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("Daten"));
        QTest::keyClick(liste.ansicht(), Qt::Key_Return);
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\Test.zip\\Daten"));
    }

    // Names and the details columns: proper case, the two case switches, KB sizes rounded
    // half to even, attribute letters, a folder's time and attributes from its first member.
    void spaltenUndNamen() {
        QList<ZipFixMitglied> m;
        m.append(ZipFixMitglied{"leer.txt", {}, ZIP_OPSYS_DOS, 0x21});
        m.append(ZipFixMitglied{"anderthalb.txt", QByteArray(1536, 'x'), ZIP_OPSYS_DOS, 0x00});
        m.append(ZipFixMitglied{"zweieinhalb.txt", QByteArray(2560, 'x')});
        m.append(ZipFixMitglied{"gross.dat", QByteArray(1500 * 1024, 'x')});
        m.append(ZipFixMitglied{"my notes.txt", "n"});
        ZipFixMitglied erster{"Ordner/x.txt", "x", ZIP_OPSYS_DOS, 0x23};
        erster.zeit = FixZeit(2001, 2, 3, 4, 5, 6);
        m.append(erster);
        m.append(ZipFixMitglied{"ORDNER/y.txt", "y", ZIP_OPSYS_DOS, 0x20});
        QVERIFY(zipAnlegen(QStringLiteral("spalten.zip"), m));
        HauptFormWelt::allgemein("Sortieren1", 5);
        auto form = starten();
        const auto dateien = [&] {
            return QDir(m_welt->ordner()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        const QStringList vorher = dateien();
        Oeffnen(*form, 1, QStringLiteral("Spalten.zip"));
        QCOMPARE(Texte(*form, 1), (QStringList{"[..]", "Ordner", "Leer.txt", "Anderthalb.txt",
                                               "Zweieinhalb.txt", "Gross.dat", "My Notes.txt"}));
        const auto spalten = [&](int i) { return form->fenster(1)->eintrag(i).unter; };
        QCOMPARE(spalten(2).value(0), QStringLiteral("1 KB"));
        QCOMPARE(spalten(2).value(3), QStringLiteral("RA"));
        QCOMPARE(spalten(3).value(0), QStringLiteral("2 KB"));
        QCOMPARE(spalten(3).value(3), QString());
        QCOMPARE(spalten(4).value(0), QStringLiteral("2 KB"));
        QCOMPARE(spalten(5).value(0), QStringLiteral("1.500 KB"));
        QCOMPARE(spalten(2).value(2), QStringLiteral("1999-03-07 14:05"));
        // The folder: no size, the folder type, time and attributes of "Ordner/x.txt".
        QCOMPARE(spalten(1).value(0), QString());
        QVERIFY(!spalten(1).value(1).isEmpty());
        QCOMPARE(spalten(1).value(2), QStringLiteral("2001-02-03 04:05"));
        QCOMPARE(spalten(1).value(3), QStringLiteral("RHA"));
        // Type names per extension, without any file beside the archive.
        QCOMPARE(spalten(2).value(1), spalten(3).value(1));
        QVERIFY(!spalten(2).value(1).isEmpty());
        QCOMPARE(dateien(), vorher);

        HauptFormWelt::fenster("GrosseOrdner", 1);
        HauptFormWelt::fenster("KleineDateien", 1);
        form->BeideFensterAktualisieren(false);
        QCOMPARE(Texte(*form, 1).mid(0, 3), (QStringList{"[..]", "ORDNER", "leer.txt"}));
        QCOMPARE(form->pane(1).itemNames.mid(1, 2), (QStringList{":\\ORDNER", "\\leer.txt"}));
    }

    // The sort orders of a pane apply inside the archive, folders first; 5 keeps the archive's
    // order and still tags no member as a folder.
    void sortierung_data() {
        QTest::addColumn<int>("ordnung");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("name") << 0 << QStringList{"Alpha", "Zeta", "A.txt", "M.doc", "Z.txt"};
        QTest::newRow("erweiterung")
            << 1 << QStringList{"Alpha", "Zeta", "M.doc", "A.txt", "Z.txt"};
        QTest::newRow("groesse") << 2 << QStringList{"Alpha", "Zeta", "Z.txt", "M.doc", "A.txt"};
        QTest::newRow("datum") << 3 << QStringList{"Alpha", "Zeta", "A.txt", "Z.txt", "M.doc"};
        QTest::newRow("attribut") << 4 << QStringList{"Zeta", "Alpha", "A.txt", "M.doc", "Z.txt"};
        QTest::newRow("unsortiert") << 5 << QStringList{"Zeta", "Alpha", "Z.txt", "A.txt", "M.doc"};
        QTest::newRow("ungueltig") << 9 << QStringList{"Alpha", "Zeta", "A.txt", "M.doc", "Z.txt"};
    }
    void sortierung() {
        QFETCH(int, ordnung);
        QFETCH(QStringList, erwartet);
        const auto mitglied = [](const char* name, int groesse, time_t zeit, quint32 attr) {
            ZipFixMitglied m{name, QByteArray(groesse, 'x'), ZIP_OPSYS_DOS, attr};
            m.zeit = zeit;
            return m;
        };
        QVERIFY(zipAnlegen(QStringLiteral("sort.zip"),
                           {mitglied("z.txt", 10, FixZeit(2001, 1, 31), 0x20),
                            mitglied("Zeta/x", 1, FixZeit(2010, 1, 1), 0x20),
                            mitglied("a.txt", 3000, FixZeit(1999, 12, 1), 0x20),
                            mitglied("Alpha/y", 1, FixZeit(1990, 5, 5), 0x21),
                            mitglied("m.doc", 500, FixZeit(2005, 6, 15), 0x20)}));
        HauptFormWelt::allgemein("Sortieren1", ordnung);
        auto form = starten();
        Oeffnen(*form, 1, QStringLiteral("Sort.zip"));
        QCOMPARE(Texte(*form, 1).mid(1), erwartet);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(form->fenster(1)->eintrag(i).tag.startsWith(u':'), i <= 2);
    }

    // The date order goes year, month, day for both time forms the readers deliver.
    void datumSchluessel_data() {
        QTest::addColumn<QString>("frueher");
        QTest::addColumn<QString>("spaeter");
        QTest::newRow("zip") << "1999-12-01 10:00"
                             << "2001-01-31 09:00";
        QTest::newRow("dos tag") << "31.01.2001 10:00"
                                 << "01.02.2001 09:00";
        QTest::newRow("dos jahr") << "15.06.1999 10:00"
                                  << "01.01.2000 09:00";
        QTest::newRow("zeit") << "01.01.2000 09:00"
                              << "01.01.2000 10:00";
    }
    void datumSchluessel() {
        QFETCH(QString, frueher);
        QFETCH(QString, spaeter);
        QVERIFY(ArchivDatumSchluessel(frueher) < ArchivDatumSchluessel(spaeter));
    }

    // "[..]" goes one level up with the folder just left selected, and at the top leaves the
    // archive with the archive file selected and the file commands back.
    void elternEintrag() {
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        m_welt->dateiAnlegen(QStringLiteral("aaa.txt"));
        m_welt->dateiAnlegen(QStringLiteral("zzz.txt"));
        auto form = starten();
        Gebunden(*form, QStringLiteral("Datei"), 13);
        Oeffnen(*form, 1, QStringLiteral("Test.zip"));
        QVERIFY(!form->menueEintrag(QStringLiteral("Datei"), 13)->isEnabled());
        Oeffnen(*form, 1, QStringLiteral("Daten"));
        Oeffnen(*form, 1, QStringLiteral("Sub"));
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\Test.zip\\Daten\\Sub"));

        Oeffnen(*form, 1, QStringLiteral("[..]"));
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\Test.zip\\Daten"));
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("Sub"));
        Oeffnen(*form, 1, QStringLiteral("[..]"));
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("Daten"));
        QVERIFY(form->pane(1).inArchive);

        Oeffnen(*form, 1, QStringLiteral("[..]"));
        const PaneState& p = form->pane(1);
        QVERIFY(!p.inArchive);
        QVERIFY(p.archivePath.isEmpty());
        QCOMPARE(form->fenster(1)->tag(), QString());
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("test.zip"));
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\"));
        QVERIFY(p.itemNames.contains(QStringLiteral("c:\\test.zip")));
        QVERIFY(form->menueEintrag(QStringLiteral("Datei"), 13)->isEnabled());
    }

    // What is not entered is opened with its program: an archive of folders only, a damaged or
    // foreign file, and any archive while the other pane shows one.
    void nichtBetreten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("anderesArchiv");
        QTest::newRow("nur ordner") << "ordner.zip" << false;
        QTest::newRow("kaputt") << "kaputt.zip" << false;
        QTest::newRow("uue ohne begin") << "leer.uue" << false;
        QTest::newRow("anderer pane im archiv") << "test.zip" << true;
    }
    void nichtBetreten() {
        QFETCH(QString, name);
        QFETCH(bool, anderesArchiv);
        ZipFixMitglied ordner{"Leer/", {}};
        ordner.ordner = true;
        QVERIFY(zipAnlegen(QStringLiteral("ordner.zip"), {ordner}));
        m_welt->dateiAnlegen(QStringLiteral("kaputt.zip"), "PK\x03\x04 kein Archiv");
        m_welt->dateiAnlegen(QStringLiteral("leer.uue"), "kein UU-Text\n");
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        QVERIFY(zipAnlegen(QStringLiteral("zweites.zip"), StandardZip()));
        auto form = starten();
        if (anderesArchiv) {
            Oeffnen(*form, 2, QStringLiteral("Zweites.zip"));
            QVERIFY(form->pane(2).inArchive);
        }
        DateiOeffnenSkript skript;
        Oeffnen(*form, 1, WortAnfaengeGross(name));
        QVERIFY(!form->pane(1).inArchive);
        QCOMPARE(form->fenster(1)->tag(), QString());
        QCOMPARE(skript.geoeffnet, QStringList{nativ(name)});
        if (anderesArchiv) // the other pane keeps its archive
            QCOMPARE(Texte(*form, 2), (QStringList{"[..]", "Daten", "Readme.txt"}));
    }

    // A member opened from the pane: asked first, then unpacked into a private temporary folder
    // and opened there; nothing is written beside the archive, and No unpacks nothing.
    void mitgliedOeffnen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ja");
        QTest::newRow("zip ja") << "test.zip" << true;
        QTest::newRow("zip nein") << "test.zip" << false;
        QTest::newRow("rar ja") << "test.rar" << true;
        QTest::newRow("lzh ja") << "test.lzh" << true;
        QTest::newRow("uue ja") << "test.uue" << true;
    }
    void mitgliedOeffnen() {
        QFETCH(QString, name);
        QFETCH(bool, ja);
        QString grund;
        if (!archivAnlegen(name, grund))
            QFAIL(qPrintable(grund.isEmpty() ? QStringLiteral("Archiv nicht angelegt") : grund));
        // A file of the user's with the member's name beside the archive must stay as it is.
        m_welt->dateiAnlegen(QStringLiteral("README.TXT"), "meins");
        auto form = starten();
        const QStringList vorher =
            QDir(m_welt->ordner()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        Oeffnen(*form, 1, WortAnfaengeGross(name));
        MeldungSkript antworten{ja ? MeldungAntwort::Ja : MeldungAntwort::Nein};
        DateiOeffnenSkript skript;
        Oeffnen(*form, 1, QStringLiteral("Readme.txt"));

        QCOMPARE(antworten.anzahl(), qsizetype(1));
        QCOMPARE(antworten.letzte().titel, QStringLiteral("Parvane"));
        QCOMPARE(antworten.letzte().symbol, MeldungSymbol::Frage);
        QCOMPARE(antworten.letzte().schalter, MeldungSchalter::JaNein);
        QVERIFY(antworten.letzte().text.startsWith(
            QStringLiteral("Die Datei ist komprimiert. Sie muss vor der Ausführung "
                           "dekomprimiert werden.")));
        QVERIFY(antworten.letzte().text.endsWith(
            QStringLiteral("Soll die Datei jetzt dekomprimiert werden?")));
        QCOMPARE(TestDateiLesen(nativ(QStringLiteral("README.TXT"))), QByteArray("meins"));
        QCOMPARE(QDir(m_welt->ordner()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 vorher);
        if (!ja) {
            QVERIFY(skript.geoeffnet.isEmpty());
            return;
        }
        QCOMPARE(skript.geoeffnet.size(), 1);
        const QString datei = skript.geoeffnet.constFirst();
        QVERIFY2(!datei.startsWith(m_welt->ordner()), qPrintable(datei));
        QCOMPARE(QFileInfo(datei).fileName().toLower(), QStringLiteral("readme.txt"));
        QCOMPARE(TestDateiLesen(datei), QByteArray("Lies mich"));
        QVERIFY(form->pane(1).inArchive);
    }

    // After an operation the archive is read again: a changed archive shows its new members
    // (an inner folder that went is left for the nearest one that still exists), a deleted one
    // sends the pane back to its folder with the file commands back.
    void aktualisieren() {
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        auto form = starten();
        Gebunden(*form, QStringLiteral("Datei"), 13);
        Oeffnen(*form, 1, QStringLiteral("Test.zip"));
        Oeffnen(*form, 1, QStringLiteral("Daten"));
        Oeffnen(*form, 1, QStringLiteral("Sub"));

        QVERIFY(
            zipAnlegen(QStringLiteral("test.zip"), {{"Daten/neu.txt", "n"}, {"README.TXT", "r"}}));
        form->BeideFensterAktualisieren(false);
        QVERIFY(form->pane(1).inArchive);
        QCOMPARE(Texte(*form, 1), (QStringList{"[..]", "Neu.txt"}));
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\Test.zip\\Daten"));

        QVERIFY(QFile::remove(nativ(QStringLiteral("test.zip"))));
        form->BeideFensterAktualisieren(false);
        const PaneState& p = form->pane(1);
        QVERIFY(!p.inArchive);
        QVERIFY(p.archivePath.isEmpty());
        QCOMPARE(form->fenster(1)->tag(), QString());
        QCOMPARE(form->fensterTitel(1)->text(), QStringLiteral("C:\\"));
        QVERIFY(!Texte(*form, 1).contains(QStringLiteral("test.zip")));
        QVERIFY(form->menueEintrag(QStringLiteral("Datei"), 13)->isEnabled());
    }

    // Opening from outside (the tree's follow): in the other pane, or in the active one with its
    // first item selected; never while the other pane shows an archive.
    void archivOeffnen() {
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        QVERIFY(zipAnlegen(QStringLiteral("zweites.zip"), StandardZip()));
        auto form = starten();
        QCOMPARE(form->aktivesFenster(), 1);
        QVERIFY(!form->ArchivOeffnen(QStringLiteral("c:\\fehlt.zip"), false));
        QVERIFY(!form->pane(2).inArchive);
        QVERIFY(form->ArchivOeffnen(QStringLiteral("c:\\test.zip"), false));
        QVERIFY(!form->pane(1).inArchive);
        QVERIFY(form->pane(2).inArchive);
        QCOMPARE(form->pane(2).path, QStringLiteral("c:\\"));
        QCOMPARE(Texte(*form, 2), (QStringList{"[..]", "Daten", "Readme.txt"}));
        QVERIFY(!form->ArchivOeffnen(QStringLiteral("c:\\zweites.zip"), true));
        QVERIFY(!form->pane(1).inArchive);

        Oeffnen(*form, 2, QStringLiteral("[..]"));
        QVERIFY(!form->pane(2).inArchive);
        const int aktiv = form->aktivesFenster();
        form->fenster(aktiv)->setzeAktuellenEintrag(1);
        QVERIFY(form->ArchivOeffnen(QStringLiteral("c:\\zweites.zip"), true));
        QVERIFY(form->pane(aktiv).inArchive);
        QCOMPARE(form->pane(aktiv).archivePath, QStringLiteral("c:\\zweites.zip"));
        QCOMPARE(form->fenster(aktiv)->aktuellerEintrag(), 0);
    }

    // Another drive chosen while inside an archive: the pane is out of it, commands included.
    void laufwerkWechselVerlaesstArchiv() {
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        auto form = starten();
        Gebunden(*form, QStringLiteral("Datei"), 13);
        Oeffnen(*form, 1, QStringLiteral("Test.zip"));
        Oeffnen(*form, 1, QStringLiteral("Daten"));
        QVERIFY(!form->menueEintrag(QStringLiteral("Datei"), 13)->isEnabled());
        form->LaufwerkTabClick(1, 0);
        QVERIFY(!form->pane(1).inArchive);
        QVERIFY(form->pane(1).archivePath.isEmpty());
        QCOMPARE(form->fenster(1)->tag(), QString());
        QVERIFY(Texte(*form, 1).contains(QStringLiteral("test.zip")));
        QVERIFY(form->menueEintrag(QStringLiteral("Datei"), 13)->isEnabled());
    }

    // A new view style shows the inner folder again from the table, without reading the archive.
    void stilWechselLiestNichtNeu() {
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        auto form = starten();
        Oeffnen(*form, 1, QStringLiteral("Test.zip"));
        Oeffnen(*form, 1, QStringLiteral("Daten"));
        QVERIFY(QFile::remove(nativ(QStringLiteral("test.zip"))));
        form->MenueAnsichtKlick(2); // large icons
        QVERIFY(form->pane(1).inArchive);
        QCOMPARE(Texte(*form, 1), (QStringList{"[..]", "Sub", "A.txt", "B.txt"}));
    }

    // The status line and folder sizes of pseudo-folders come from the table.
    void ordnerGroesseUndZaehlung() {
        QVERIFY(zipAnlegen(QStringLiteral("test.zip"), StandardZip()));
        HauptFormWelt::fenster("OrdnerGrösse", 1);
        auto form = starten();
        Oeffnen(*form, 1, QStringLiteral("Test.zip"));
        const ArchivTabelle& tabelle = form->offenesArchiv().tabelle;
        const PseudoOrdnerZaehlung z = ZipDateienLesen(tabelle, QStringLiteral(":\\Daten"));
        QCOMPARE(z.dateien, qint64(3));
        QCOMPARE(z.bytes, qint64(8));
        QCOMPARE(z.ordner, qint64(2)); // "Sub" and the folder itself
        QCOMPARE(ZipDateienLesen(tabelle, QStringLiteral("daten\\sub"), false).ordner, qint64(0));

        FensterListe& liste = *form->fenster(1);
        liste.setzeAktuellenEintrag(liste.eintragSuchen(QStringLiteral("Daten")));
        form->FensterKeyUp(1, 0);
        QCOMPARE(form->pane(1).itemSizes.value(1), qint64(8));
        QVERIFY2(form->statusZeile(1)->text().startsWith(
                     QStringLiteral("1 Objekt markiert   8 Bytes   1999-03-07 14:05")),
                 qPrintable(form->statusZeile(1)->text()));
    }

    // Error lines of ZIP jobs in the main window's box: "no files" only while a member is
    // being unpacked for use, "disk full" always, other codes never.
    void zipFehlerZeilen_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("schluss");
        QTest::newRow("11 beim benutzen") << 11 << "DateiBenutzen"
                                          << "Parvane - Keine Dateien gefunden"
                                          << "Es wurden keine Dateien gefunden.";
        QTest::newRow("11 sonst") << 11 << ""
                                  << ""
                                  << "";
        QTest::newRow("50") << 50 << ""
                            << "Parvane - Datenträger voll"
                            << "Der Datenträger ist voll.";
        QTest::newRow("2") << 2 << "DateiBenutzen"
                           << ""
                           << "";
    }
    void zipFehlerZeilen() {
        QFETCH(int, code);
        QFETCH(QString, tag);
        QFETCH(QString, titel);
        QFETCH(QString, schluss);
        auto form = starten();
        MeldungSkript skript;
        ZipText& text = HauptZipText();
        text.tag = tag;
        text.leeren();
        text.setText(ZipZeileFehler(QStringLiteral("UNZIP"), QStringLiteral("c:\\ARCHIV\\TEST.ZIP"),
                                    code, QStringLiteral("x")));
        text.tag.clear();
        if (titel.isEmpty()) {
            QCOMPARE(skript.anzahl(), qsizetype(0));
            return;
        }
        QCOMPARE(skript.anzahl(), qsizetype(1));
        QCOMPARE(skript.letzte().titel, titel);
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Kritisch);
        QCOMPARE(skript.letzte().text,
                 QStringLiteral("Beim Entpacken aus der Datei 'C:\\archiv\\test.zip' ist ein "
                                "Fehler aufgetreten.\n") +
                     schluss);
    }
};

QTEST_MAIN(TestArchivPane)
#include "tst_archiv_pane.moc"
