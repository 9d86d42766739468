// The quick view in the real main window: pane 2 shows what the cursor of pane 1 is on. The
// display chosen for each kind of file, what each display shows, members of an archive shown
// without a byte written beside the archive, the folder count against find, and a count that a
// new selection stops.
#include "shell/haupt_form_welt.h"

#include "archives/archiv_fixtures.h"
#include "oberflaeche/bild_pane.h"
#include "oberflaeche/meldung.h"
#include "panes/fenster_liste.h"
#include "platform/datei_stapel_haken.h"
#include "platform/native_namen.h"
#include "support/medien_attrappe.h"
#include "support/medien_stapel.h"
#include "support/modul_bauen.h"
#include "support/pe_bauen.h"
#include "support/test_bilder.h"
#include "views/schnell_ansicht.h"

#include <QAudioDevice>
#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <cerrno>
#include <cstdio>

namespace {

// Puts pane 1's cursor on the entry whose real name is `name` and lets the selection update run.
void Waehlen(HauptForm& form, const QString& name) {
    const PaneState& p = form.pane(1);
    int i = -1;
    for (int k = 0; k < p.itemNames.size(); ++k)
        if (p.itemNames.at(k).section(u'\\', -1).compare(name, Qt::CaseInsensitive) == 0) {
            i = k;
            break;
        }
    QVERIFY2(i >= 0, qPrintable(name + QStringLiteral(" fehlt: ") + p.itemNames.join(u',')));
    form.fenster(1)->setzeAktuellenEintrag(i);
    form.FensterKeyUp(1, Qt::Key_Down);
    QTRY_VERIFY(form.informationFertig());
}

QByteArray Jpeg(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG");
    return daten;
}

// What find counts below a folder: every entry, the folder itself included.
qint64 FindZaehlt(const QString& ordner, const QString& art) {
    QProcess find;
    find.start(QStringLiteral("find"), {ordner, QStringLiteral("-type"), art});
    find.waitForFinished(60000);
    return find.readAllStandardOutput().count('\n');
}

} // namespace

class TestSchnellansicht : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<HauptFormWelt> m_welt;
    std::shared_ptr<MedienAttrappenZustand> m_medien;

    std::unique_ptr<HauptForm> starten() {
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(7);
        [&] { QVERIFY(form->schnellAnsicht(2)); }();
        return form;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_medien = std::make_shared<MedienAttrappenZustand>();
        SchnellAnsicht::medienFabrik() = [z = m_medien] {
            return std::make_unique<MedienAttrappe>(z);
        };
    }
    void cleanup() {
        m_welt.reset();
        SchnellAnsicht::medienFabrik() = {};
    }

    // A sound plays at once with "Pause" offered, rewinds at its end offering "Wiedergabe"
    // only, and is closed before the next file is shown; a medium that cannot be opened says so.
    void medien() {
        m_welt->dateiAnlegen("klang.wav", "RIFF");
        m_welt->dateiAnlegen("danach.txt", "x");
        auto form = starten();
        Waehlen(*form, "klang.wav");
        SchnellAnsicht* schnell = form->schnellAnsicht(2);
        QCOMPARE(schnell->art(), int(SchnellMedienArt));
        MedienPane* pane = schnell->medienSeite();
        QVERIFY(pane && pane->isVisible());
        QCOMPARE(pane->objectName(), QStringLiteral("SchnellMCI"));
        QVERIFY(m_medien->spielt);
        QCOMPARE(pane->mciTimer()->interval(), 100);
        QCOMPARE(pane->schalterStop()->text(), QStringLiteral("Pause"));
        QVERIFY(pane->schalterStop()->isVisible());
        QVERIFY(!pane->schalterWiedergabe()->isVisible());
        pane->stop();
        QVERIFY(!m_medien->spielt);
        QVERIFY(pane->schalterWiedergabe()->isVisible());
        QVERIFY(!pane->schalterStop()->isVisible());
        pane->wiedergabe();
        m_medien->position = m_medien->laenge;
        pane->timerTick();
        QVERIFY(!pane->mciTimer()->isActive());
        QCOMPARE(pane->mciSlider()->value(), 0);
        QVERIFY(pane->schalterWiedergabe()->isVisible());
        QVERIFY(!pane->schalterStop()->isVisible());
        // Another file: the medium is closed before it shows.
        Waehlen(*form, "danach.txt");
        QCOMPARE(m_medien->offen, 0);
        // Opening fails: the message, both buttons disabled.
        m_medien->oeffnenFehler = 263;
        MeldungSkript skript;
        Waehlen(*form, "klang.wav");
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Fehler - Kann MCI-Gerät nicht öffnen"));
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Ausruf);
        QVERIFY(!pane->schalterWiedergabe()->isEnabled());
        QVERIFY(!pane->schalterStop()->isEnabled());
    }

    // A music module through the real player. Where the machine has no sound output (the test
    // machines have none) opening fails at once with the message that says so, not with the
    // one about a busy device, and both buttons are disabled.
    void modulOhneTonausgabe() {
        if (!QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("this machine has a sound output");
        SchnellAnsicht::medienFabrik() = {};
        m_welt->dateiAnlegen("lied.mod", KleinesModul());
        auto form = starten();
        MeldungSkript skript;
        Waehlen(*form, "lied.mod");
        SchnellAnsicht* schnell = form->schnellAnsicht(2);
        QCOMPARE(schnell->art(), int(SchnellMedienArt));
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Fehler - Kann MCI-Gerät nicht öffnen"));
        QVERIFY2(skript.letzte().text.contains(QStringLiteral("kein Gerät für die Tonausgabe")),
                 qPrintable(skript.letzte().text));
        QVERIFY(!schnell->medienSeite()->schalterWiedergabe()->isEnabled());
        QVERIFY(!schnell->medienSeite()->schalterStop()->isEnabled());
    }

    // The display by extension (any case) and, for a file without one, by content.
    void anzeigeArt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("art");
        QTest::newRow("FOTO.JPG") << "FOTO.JPG" << Jpeg(8, 8) << int(SchnellBildArt);
        QTest::newRow("foto.jpg") << "foto.jpg" << Jpeg(8, 8) << int(SchnellBildArt);
        QTest::newRow(".uue is text")
            << "a.uue" << QByteArray("begin 644 a\n`\nend\n") << int(SchnellTextArt);
        QTest::newRow("ELF by content") << "programm"
                                        << QByteArray("\x7f"
                                                      "ELF\x02\x01\x01",
                                                      7)
                                        << int(SchnellVersionArt);
        QTest::newRow("ini") << "SYSTEM.INI" << QByteArray("[boot]\nshell=x\n")
                             << int(SchnellBaumArt);
        QTest::newRow("exe") << "rechner.exe" << QByteArray("MZ") << int(SchnellVersionArt);
        QTest::newRow("zip") << "a.ZIP" << QByteArray() << int(SchnellArchivArt);
        QTest::newRow("reg as a tree")
            << "a.reg" << QByteArray("REGEDIT4\n") << int(SchnellBaumArt);
        // Text whose first bytes Qt would take for a bitmap or an SVG picture.
        QTest::newRow("text beginning like a bitmap")
            << "brief.txt" << QByteArray("BMW und Audi fahren vor, schreibt Anton.\n")
            << int(SchnellTextArt);
        QTest::newRow("XML") << "daten.xml"
                             << QByteArray("<?xml version=\"1.0\"?>\n<liste><eintrag/></liste>\n")
                             << int(SchnellTextArt);
    }
    void anzeigeArt() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, art);
        m_welt->dateiAnlegen(name, inhalt);
        auto form = starten();
        Waehlen(*form, name);
        QCOMPARE(form->schnellAnsicht(2)->art(), art);
        QCOMPARE(form->schnellAnsichtArt(), art);
        QWidget* control = form->FensterControlBestimmen(2);
        QVERIFY(control && control->isVisible());
        // The keyboard stays with the pane the user works in.
        QVERIFY(form->fenster(1)->hatFokus() || !form->isActiveWindow());
        const SchnellArt nachEndung = name == "programm" ? SchnellTextArt
                                      : name == "a.reg"  ? SchnellBaumArt
                                                         : SchnellArt(art);
        QCOMPARE(SchnellArtNachEndung(name), nachEndung);
    }

    // Text: the file's beginning; a big file only its first MB and a line that says so.
    void text() {
        m_welt->dateiAnlegen("kurz.txt", "Lieber Anton,\nviele Grüße");
        // Lines as a log has them; one line of a megabyte is the other edge.
        QByteArray gross;
        while (gross.size() < 3 * 1024 * 1024)
            gross += QByteArray(79, 'x') + '\n';
        m_welt->dateiAnlegen("eine.zeile", QByteArray(2 * 1024 * 1024, 'y'));
        m_welt->dateiAnlegen("gross.log", gross);
        auto form = starten();
        Waehlen(*form, "kurz.txt");
        QTextEdit* text = form->schnellAnsicht(2)->textSeite();
        QCOMPARE(text->toPlainText(), QStringLiteral("Lieber Anton,\nviele Grüße"));
        Waehlen(*form, "gross.log");
        const QString gezeigt = text->toPlainText();
        QVERIFY(gezeigt.size() < 1024 * 1024 + 200);
        QVERIFY(gezeigt.startsWith(QString(79, u'x') + u'\n' + QString(79, u'x')));
        QVERIFY(gezeigt.endsWith(QStringLiteral("gezeigt wird nur ihr erstes MB.]")));
        Waehlen(*form, "eine.zeile");
        QVERIFY(text->toPlainText().startsWith(QString(1000, u'y')));
    }

    // A name that is not UTF-8 and its replacement-character twin: each shows its own text.
    void fremderNameUndZwilling() {
        const QByteArray ordner = NativBytes(m_welt->ordner()) + '/';
        const QByteArray name("Gr\xfc\xdf"
                              "e.txt");
        const QByteArray zwilling("Gr\xef\xbf\xbd\xef\xbf\xbd"
                                  "e.txt");
        for (const auto& [n, inhalt] : {std::pair{name, "fremd"}, {zwilling, "Zwilling"}}) {
            FILE* f = std::fopen((ordner + n).constData(), "wb");
            QVERIFY(f);
            std::fputs(inhalt, f);
            std::fclose(f);
        }
        auto form = starten();
        QTextEdit* text = form->schnellAnsicht(2)->textSeite();
        Waehlen(*form, NativText(name));
        QCOMPARE(text->toPlainText(), QStringLiteral("fremd"));
        Waehlen(*form, NativText(zwilling));
        QCOMPARE(text->toPlainText(), QStringLiteral("Zwilling"));
        // The scratch folder's removal cannot name these.
        std::remove((ordner + name).constData());
        std::remove((ordner + zwilling).constData());
    }

    void grosseTextDatei() {
        // 200 MB: only the first MB is read (the sanitizers would make a whole read crawl).
        const QString pfad = m_welt->ordner() + QStringLiteral("/riesig.txt");
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QVERIFY(datei.resize(200LL * 1024 * 1024));
        datei.close();
        auto form = starten();
        Waehlen(*form, "riesig.txt");
        QVERIFY(form->schnellAnsicht(2)->textSeite()->toPlainText().size() < 1024 * 1024 + 200);
    }

    // Every format Qt's image plugins read shows as a picture of its size, by its extension or,
    // under a name that says nothing, by its content.
    void qtBilder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QSize>("groesse");
        for (const QtBild& b : QtBilder())
            QTest::newRow(b.zeile) << b.name << b.inhalt << b.groesse;
    }
    void qtBilder() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QSize, groesse);
        QVERIFY2(!inhalt.isEmpty(), "Qt schreibt das Format nicht: ein Bildformat-Plugin fehlt");
        m_welt->dateiAnlegen(name, inhalt);
        m_welt->dateiAnlegen("danach.txt", "Text");
        auto form = starten();
        Waehlen(*form, name);
        SchnellAnsicht* schnell = form->schnellAnsicht(2);
        QCOMPARE(schnell->art(), int(SchnellBildArt));
        QVERIFY(schnell->bildSeite()->isVisible());
        QVERIFY(!schnell->textSeite()->isVisible());
        QCOMPARE(schnell->bildSeite()->bild().size(), groesse);
        // The text after it is text again.
        Waehlen(*form, "danach.txt");
        QCOMPARE(schnell->art(), int(SchnellTextArt));
        QCOMPARE(schnell->textSeite()->toPlainText(), QStringLiteral("Text"));
    }

    // A picture smaller than the page shows no enabled bar; a bigger one does.
    void bildUndBalken() {
        m_welt->dateiAnlegen("klein.jpg", Jpeg(10, 10));
        m_welt->dateiAnlegen("breit.jpg", Jpeg(4000, 10));
        auto form = starten();
        Waehlen(*form, "klein.jpg");
        BildPane* bild = form->schnellAnsicht(2)->bildSeite();
        QCOMPARE(bild->bild().size(), QSize(10, 10));
        QVERIFY(!bild->hBild()->isEnabled());
        QVERIFY(!bild->vBild()->isEnabled());
        Waehlen(*form, "breit.jpg");
        QCOMPARE(bild->bild().size(), QSize(4000, 10));
        QVERIFY(bild->vBild()->isEnabled());
        QVERIFY(!bild->hBild()->isEnabled());
    }

    // The archive's members in the quick-view pane's own list, "SchnellZip" columns; the pane
    // showing the archive keeps its own table.
    void archivListe() {
        QVERIFY(ZipAnlegen(m_welt->ordner() + "/pack.zip",
                           {{"Daten/a.txt", "aaa"}, {"README.TXT", QByteArray(3000, 'r')}}));
        auto form = starten();
        Waehlen(*form, "pack.zip");
        FensterListe* liste = form->fenster(2);
        QVERIFY(liste->isVisible());
        QCOMPARE(liste->tag(), QStringLiteral("1"));
        QCOMPARE(liste->anzahl(), 2);
        QCOMPARE(liste->spaltenText(1), QStringLiteral("Ordner"));
        QCOMPARE(liste->eintrag(0).text, QStringLiteral("A.txt"));
        QCOMPARE(liste->eintrag(0).unter.value(0), QStringLiteral("\\Daten"));
        QCOMPARE(liste->eintrag(1).unter.value(2), QStringLiteral("3 KB"));
        QCOMPARE(form->pane(2).itemNames,
                 QStringList({QStringLiteral("\\Daten\\a.txt"), QStringLiteral("\\README.TXT")}));
        // Another file: the list is given back empty and hidden.
        m_welt->dateiAnlegen("z.txt", "z");
        form->FensterAktualisieren();
        Waehlen(*form, "z.txt");
        QVERIFY(!liste->isVisible());
        QCOMPARE(liste->anzahl(), 0);
        QCOMPARE(liste->tag(), QString());
        // Leaving the mode with the list shown gives it back as well.
        Waehlen(*form, "pack.zip");
        form->MenueFensterKlick(7);
        QCOMPARE(form->pane(2).mode, ModusNormal);
        QCOMPARE(liste->tag(), QString());
        QVERIFY(liste->anzahl() > 0);
    }

    // A member of the archive the active pane shows is unpacked into a private folder that
    // goes at the next update; a file of the same name beside the archive keeps its bytes.
    void mitgliedNieNebenDemArchiv() {
        QVERIFY(ZipAnlegen(m_welt->ordner() + "/pack.zip",
                           {{"brief.txt", "aus dem Archiv"}, {"bild.ini", "[a]\nb\n"}}));
        m_welt->dateiAnlegen("brief.txt", "meine Daten");
        auto form = starten();
        const QDir ordner(m_welt->ordner());
        const auto inhalt = [&] {
            QStringList namen = ordner.entryList(QDir::AllEntries | QDir::Hidden);
            namen.removeIf([](const QString& n) { return n.startsWith(".registry"); });
            return namen;
        };
        const QStringList vorher = inhalt();
        Waehlen(*form, "pack.zip");
        form->FensterDblClick(1);
        QVERIFY(form->pane(1).inArchive);
        Waehlen(*form, "brief.txt");
        SchnellAnsicht* schnell = form->schnellAnsicht(2);
        QCOMPARE(schnell->art(), int(SchnellTextArt));
        QCOMPARE(schnell->textSeite()->toPlainText(), QStringLiteral("aus dem Archiv"));
        const QString kopie = schnell->gezeigteDatei();
        QVERIFY(QFile::exists(kopie));
        QVERIFY(!kopie.startsWith(m_welt->ordner()));
        Waehlen(*form, "bild.ini");
        QVERIFY(!QFile::exists(kopie));
        QCOMPARE(schnell->baumSeite()->topLevelItemCount(), 1);
        QFile mein(m_welt->ordner() + "/brief.txt");
        QVERIFY(mein.open(QIODevice::ReadOnly));
        QCOMPARE(mein.readAll(), QByteArray("meine Daten"));
        QCOMPARE(inhalt(), vorher);
        // The pseudo-folder summary of the archive's top level.
        Waehlen(*form, "..");
        QCOMPARE(schnell->art(), int(SchnellOrdnerArt));
        QCOMPARE(schnell->ordnerSeite()->wert(1)->text(), QStringLiteral("2"));
    }

    // A large member is unpacked while the window runs: a new selection meanwhile stops it, the
    // new member is shown, and nothing of the large one is left in the private temporary folder.
    void mitgliedAbgebrochen() {
        m_welt->ordnerAnlegen("tmp");
        RegStringSchreiben(HKEY_LOCAL_MACHINE,
                           SettingsRoot + QStringLiteral("\\Einstellungen\\Packer"),
                           QStringLiteral("TempOrdner"), QStringLiteral("c:\\tmp"));
        ZipFixMitglied gross{"gross.txt", QByteArray(100 << 20, '\0')};
        gross.gepackt = true;
        QVERIFY(ZipAnlegen(m_welt->ordner() + "/pack.zip", {gross, {"klein.txt", "klein"}}));
        // The private folders in the temporary folder, each as the names (without extension) of
        // the files it holds.
        const auto tempOrdner = [&] {
            QStringList ordner;
            const QDir tmp(m_welt->ordner() + "/tmp");
            for (const QString& o : tmp.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QStringList namen;
                QDirIterator it(tmp.filePath(o), QDir::Files | QDir::Hidden,
                                QDirIterator::Subdirectories);
                while (it.hasNext())
                    namen << it.next().section(u'/', -1).section(u'.', 0, 0);
                ordner << namen.join(u',');
            }
            return ordner;
        };
        auto form = starten();
        Waehlen(*form, "pack.zip");
        form->FensterDblClick(1);
        QVERIFY(form->pane(1).inArchive);
        const PaneState& p = form->pane(1);
        int grossIndex = -1;
        int kleinIndex = -1;
        for (int k = 0; k < p.itemNames.size(); ++k) {
            if (p.itemNames.at(k).endsWith(QLatin1String("gross.txt"), Qt::CaseInsensitive))
                grossIndex = k;
            if (p.itemNames.at(k).endsWith(QLatin1String("klein.txt"), Qt::CaseInsensitive))
                kleinIndex = k;
        }
        QVERIFY2(grossIndex >= 0 && kleinIndex >= 0, qPrintable(p.itemNames.join(u',')));
        bool laeuft = false;
        QStringList waehrenddessen;
        // The first chance the unpacking gives the window to run events, the cursor moves on.
        QTimer::singleShot(0, form.get(), [&] {
            laeuft = !form->informationFertig();
            waehrenddessen = tempOrdner();
            form->fenster(1)->setzeAktuellenEintrag(kleinIndex);
            form->FensterKeyUp(1, Qt::Key_Down);
        });
        form->fenster(1)->setzeAktuellenEintrag(grossIndex);
        form->FensterKeyUp(1, Qt::Key_Down);
        QTRY_VERIFY(form->informationFertig());
        SchnellAnsicht* schnell = form->schnellAnsicht(2);
        QTRY_COMPARE(schnell->textSeite()->toPlainText(), QStringLiteral("klein"));
        QVERIFY2(laeuft, "the member was unpacked before the window could run");
        // It was being unpacked into its private folder when the cursor moved; that folder has
        // gone, the small member's is the only one left.
        QCOMPARE(waehrenddessen.size(), 1);
        QVERIFY(!waehrenddessen.first().contains(QStringLiteral("klein")));
        QCOMPARE(tempOrdner(), QStringList{QStringLiteral("klein")});
        // Leaving the member lets go of its copy too.
        Waehlen(*form, "..");
        QCOMPARE(tempOrdner(), QStringList{});
    }

    // INI: every line its node, duplicates included (a third one used to loop for ever).
    void iniDuplikate() {
        m_welt->dateiAnlegen("doppelt.ini", "[A]\nx=1\nx=1\nx=1\n[A]\ny\n");
        auto form = starten();
        Waehlen(*form, "doppelt.ini");
        QTreeWidget* baum = form->schnellAnsicht(2)->baumSeite();
        QCOMPARE(baum->topLevelItemCount(), 2);
        QCOMPARE(baum->topLevelItem(0)->childCount(), 3);
        QCOMPARE(baum->topLevelItem(1)->text(0), QStringLiteral("A"));
        QCOMPARE(baum->topLevelItem(1)->child(0)->text(0), QStringLiteral("y"));
    }

    // The version page of a program built here, of one without version, and of ls.
    void version_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("werte");
        const QString nv = QStringLiteral("Nicht verfügbar");
        QTest::newRow("PE") << "rechner.exe"
                            << pe_bauen::PeBauen({{"FileVersion", "4.0"},
                                                  {"CompanyName", "Orbelane"},
                                                  {"LegalTrademarks", "TM"}})
                            << QStringList{"4.0", nv, nv, "Orbelane", nv, nv, nv, nv, nv, "TM"};
        QTest::newRow("PE without version")
            << "leer.dll" << pe_bauen::PeBauen({}, false) << QStringList(10, nv);
        QTest::newRow("not a program") << "kaputt.ocx" << QByteArray("MZ") << QStringList(10, nv);
    }
    void version() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, werte);
        m_welt->dateiAnlegen(name, inhalt);
        auto form = starten();
        Waehlen(*form, name);
        VersionSeite* seite = form->schnellAnsicht(2)->versionSeite();
        QVERIFY(seite->isVisible());
        QStringList gezeigt;
        for (int i = 0; i < 10; ++i)
            gezeigt << seite->wert(i);
        QCOMPARE(gezeigt, werte);
        QCOMPARE(seite->beschriftung(9), QStringLiteral("Warenzeichen:"));
    }

    void elfFakten() {
        QFile ls(QStringLiteral("/bin/ls"));
        if (!ls.open(QIODevice::ReadOnly))
            QSKIP("no /bin/ls");
        m_welt->dateiAnlegen("ls", ls.readAll());
        auto form = starten();
        Waehlen(*form, "ls");
        VersionSeite* seite = form->schnellAnsicht(2)->versionSeite();
        QCOMPARE(seite->wert(1), QStringLiteral("ELF 64-Bit-Programm, x86-64"));
        QCOMPARE(seite->wert(4), QStringLiteral("Nicht verfügbar"));
    }

    // Folder counts equal find's on a tree with hidden files, an unreadable folder (passed by,
    // the count goes on) and a symbolic link loop (never followed).
    void ordnerZaehlung() {
        m_welt->ordnerAnlegen("Baum/a/b");
        m_welt->ordnerAnlegen("Baum/.versteckt");
        m_welt->ordnerAnlegen("Baum/zu");
        m_welt->ordnerAnlegen("Baum/z");
        m_welt->dateiAnlegen("Baum/a/1.txt", "12345");
        m_welt->dateiAnlegen("Baum/a/b/.geheim", "123");
        m_welt->dateiAnlegen("Baum/.versteckt/x", QByteArray(1000, 'x'));
        m_welt->dateiAnlegen("Baum/zu/drin", "unsichtbar");
        m_welt->dateiAnlegen("Baum/z/letzte", "1");
        const QString baum = m_welt->ordner() + "/Baum";
        QVERIFY(QFile::link(baum, baum + "/a/schleife"));
        // "zu" cannot be listed (root lists every folder, so the walk is told): it counts as a
        // folder, its file does not, and the count goes on past it.
        DateiStapelHaken haken;
        haken.ordnerOeffnenFehler = [](const QByteArray& pfad) {
            return pfad.endsWith("/Baum/zu") ? EACCES : 0;
        };
        auto form = starten();
        Waehlen(*form, "Baum");
        SchnellOrdnerSeite* seite = form->schnellAnsicht(2)->ordnerSeite();
        const qint64 ordner = FindZaehlt(baum, "d");
        // find, run by root, lists "zu/drin" as well.
        const qint64 dateien = FindZaehlt(baum, "f") + FindZaehlt(baum, "l") - 1;
        QCOMPARE(seite->wert(0)->text(), QString::number(ordner));
        QCOMPARE(seite->wert(1)->text(), QString::number(dateien));
        QCOMPARE(seite->wert(2)->text(), QLocale().toString(1009));
        QVERIFY(seite->pfadLabel()->toolTip().endsWith(QStringLiteral("Baum")));
    }

    void leererOrdner() {
        m_welt->ordnerAnlegen("Leer");
        auto form = starten();
        Waehlen(*form, "Leer");
        SchnellOrdnerSeite* seite = form->schnellAnsicht(2)->ordnerSeite();
        QCOMPARE(seite->wert(0)->text(), QStringLiteral("1"));
        QCOMPARE(seite->wert(1)->text(), QStringLiteral("0"));
        QCOMPARE(seite->wert(2)->text(), QStringLiteral("0"));
    }

    // A new selection while a big folder is counted stops the count, and the new file is shown
    // once it has stopped.
    void zaehlungAbgebrochen() {
        for (int i = 0; i < 2000; ++i)
            m_welt->ordnerAnlegen(QStringLiteral("Gross/o%1/u").arg(i));
        m_welt->dateiAnlegen("danach.txt", "danach");
        auto form = starten();
        const PaneState& p = form->pane(1);
        int gross = -1;
        int danach = -1;
        for (int k = 0; k < p.itemNames.size(); ++k) {
            if (p.itemNames.at(k).endsWith(QLatin1String("Gross")))
                gross = k;
            if (p.itemNames.at(k).endsWith(QLatin1String("danach.txt")))
                danach = k;
        }
        bool gesehen = false;
        // The first chance the count gives the window to run events, the cursor moves on.
        QTimer::singleShot(0, form.get(), [&] {
            gesehen = !form->informationFertig();
            form->fenster(1)->setzeAktuellenEintrag(danach);
            form->FensterKeyUp(1, Qt::Key_Down);
        });
        // A count that ends before the window runs events at all makes this test say nothing.
        form->fenster(1)->setzeAktuellenEintrag(gross);
        form->FensterKeyUp(1, Qt::Key_Down);
        QTRY_COMPARE(form->schnellAnsicht(2)->art(), int(SchnellTextArt));
        QCOMPARE(form->schnellAnsicht(2)->textSeite()->toPlainText(), QStringLiteral("danach"));
        if (gesehen)
            QVERIFY(form->schnellAnsicht(2)->ordnerSeite()->wert(0)->text().remove(u'.').toInt() <
                    4001);
    }
};

QTEST_MAIN(TestSchnellansicht)
#include "tst_schnellansicht.moc"
