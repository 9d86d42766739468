/*
 * Drives the viewer's main window through the LumiskFenster harness, whose form member is the
 * window under test and whose archive, media and dialog stubs take scripted answers and count or
 * record the calls they get. Each test builds a fresh window, and init deletes the settings key
 * first, so every case starts with no stored values. Files are created in the TestUmgebung scratch
 * folder and opened through the command line, the open dialog or dateiZeigen. The tests then check
 * which pane the window picked, what it shows, which messages MeldungSkript caught, and which
 * settings the window writes back when it ends.
 */
#include "common/befehlszeile.h"
#include "common/registry.h"
#include "lumisk_test_fenster.h"
#include "oberflaeche/anwendung.h"
#include "oberflaeche/bild_pane.h"
#include "oberflaeche/info_dialog.h"
#include "oberflaeche/medien_pane.h"
#include "oberflaeche/meldung.h"
#include "support/medien_stapel.h"
#include "support/test_bilder.h"
#include "support/testumgebung.h"
#include "viewer/archiv_pane.h"
#include "viewer/lumisk_einstellungen.h"
#include "viewer/pane_wahl.h"

#include <QApplication>
#include <QImageWriter>
#include <QLabel>
#include <QMenuBar>
#include <QTextEdit>
#include <QToolBar>
#include <QtTest>

// The window as the user meets it: menus, tool bar, the pane each file gets, the settings it
// starts from and leaves behind, and how it ends.
class TestLumiskFenster : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

    // Writes one 32-bit value under the viewer's settings key, so a test can seed the window
    // position before it builds a window.
    static void wertSetzen(const char* name, qint32 wert) {
        RegLongSchreiben(HKEY_LOCAL_MACHINE, LumiskSchluessel, QString::fromLatin1(name), wert);
    }
    // Reads back one value under the settings key, such as WindowLeft after beenden has saved the
    // position.
    static qint32 wert(const char* name) {
        return RegLongLesen(HKEY_LOCAL_MACHINE, LumiskSchluessel, QString::fromLatin1(name));
    }
    // Creates the file in the scratch folder and returns its full path, which tests compare with
    // the path the window reports.
    QString datei(const QString& name, const QByteArray& inhalt) const {
        return m_umgebung->dateiAnlegen(name, inhalt);
    }
    // Encodes a 4 by 3 red picture as BMP bytes, so picture rows get a file that really decodes; a
    // line of text under a .bmp name would not.
    QByteArray bmp() const {
        QImage bild(4, 3, QImage::Format_RGB32);
        bild.fill(Qt::red);
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter(&puffer, "bmp").write(bild);
        return daten;
    }

private slots:
    // The scratch folder lives for the whole run, and the German default locale makes
    // locale-dependent text come out as the German strings the tests expect.
    void initTestCase() {
        m_umgebung = std::make_unique<TestUmgebung>();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Every test starts as the very first start: no settings key.
    void init() { RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, LumiskSchluessel); }

    // Each row gives a menu, the item's position in it (separators count), its text, its shortcut,
    // whether it is visible and whether it is enabled. Kopieren is visible but disabled because
    // nothing is selected yet, and the find items stay hidden until a text pane is shown.
    void menues_data() {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("taste");
        QTest::addColumn<bool>("sichtbar");
        QTest::addColumn<bool>("frei");
        QTest::newRow("Öffnen") << "Datei" << 0 << "&Öffnen" << QKeySequence(Qt::CTRL | Qt::Key_O)
                                << true << true;
        QTest::newRow("Beenden") << "Datei" << 2 << "&Beenden\tF10" << QKeySequence() << true
                                 << true;
        QTest::newRow("Kopieren") << "Bearbeiten" << 0 << "&Kopieren"
                                  << QKeySequence(Qt::CTRL | Qt::Key_C) << true << false;
        QTest::newRow("separator") << "Bearbeiten" << 1 << "-" << QKeySequence() << false << true;
        QTest::newRow("Suchen") << "Bearbeiten" << 2 << "&Suchen"
                                << QKeySequence(Qt::CTRL | Qt::Key_F) << false << true;
        QTest::newRow("Weitersuchen")
            << "Bearbeiten" << 3 << "&Weitersuchen" << QKeySequence(Qt::Key_F3) << false << true;
        QTest::newRow("Info") << "Hilfe" << 2 << "&Info über Lumisk..." << QKeySequence() << true
                              << true;
    }
    // The text keeps the ampersand mnemonic. Beenden shows F10 after a tab in its text and has an
    // empty QKeySequence, so F10 is not checked as a real shortcut here.
    void menues() {
        QFETCH(QString, menue);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QKeySequence, taste);
        QFETCH(bool, sichtbar);
        QFETCH(bool, frei);
        LumiskFenster f;
        QAction* punkt = f.form.menuePunkt(menue, index);
        QVERIFY(punkt);
        QCOMPARE(punkt->text(), text);
        QCOMPARE(punkt->shortcut(), taste);
        QCOMPARE(punkt->isVisible(), sichtbar);
        // (Qt disables what it hides.)
        if (sichtbar)
            QCOMPARE(punkt->isEnabled(), frei);
        // The object name is built from the menu and the index, so the Suchen row expects
        // "MenueBearbeitenIndex2".
        QCOMPARE(punkt->objectName(), QStringLiteral("Menue%1Index%2").arg(menue).arg(index));
    }

    // The menu bar holds exactly Datei, Bearbeiten and Hilfe in that order. Tool bar buttons 1, 3
    // and 5 carry the tooltips of Öffnen, Kopieren and Info.
    void leiste() {
        LumiskFenster f;
        QStringList menues;
        for (QAction* menue : f.form.menuBar()->actions())
            menues << menue->text();
        QCOMPARE(menues, (QStringList{"&Datei", "&Bearbeiten", "&Hilfe"}));
        QCOMPARE(f.form.schalter(1)->toolTip(), QStringLiteral("Öffnen"));
        QCOMPARE(f.form.schalter(3)->toolTip(), QStringLiteral("Kopieren"));
        QCOMPARE(f.form.schalter(5)->toolTip(), QStringLiteral("Info über Lumisk..."));
        QVERIFY(!f.form.schalter(3)->isEnabled());
        QVERIFY(!f.form.schalter(1)->icon().isNull());
        // Before any file is shown the view bar has five actions, the pane kind is Keine and no
        // pane is current.
        QCOMPARE(f.form.viewBar()->actions().size(), 5);
        QCOMPARE(f.form.paneArt(), PaneArt::Keine);
        QCOMPARE(f.form.aktuellePane(), nullptr);
    }

    // DateiEndung returns the lowercased text after the last dot anywhere in the path, folders
    // included. With no dot the whole lowercased path comes back ("C:\LIESMICH" gives
    // "c:\liesmich"), and a trailing dot gives an empty string. PaneFuerEndung maps every ending
    // it does not know to Text.
    void endungen_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("endung");
        QTest::addColumn<int>("art");
        QTest::newRow("txt") << "c:\\a\\brief.txt"
                             << "txt" << int(PaneArt::Text);
        QTest::newRow("upper case TXT") << "C:\\A\\BRIEF.TXT"
                                        << "txt" << int(PaneArt::Text);
        QTest::newRow("Zip") << "c:\\a\\Archiv.Zip"
                             << "zip" << int(PaneArt::ArchivListe);
        QTest::newRow("rar") << "x.rar"
                             << "rar" << int(PaneArt::ArchivListe);
        QTest::newRow("ACE") << "x.ACE"
                             << "ace" << int(PaneArt::ArchivListe);
        for (const char* e : {"bmp", "jpg", "jif", "gif", "dib", "rle", "tga", "pcx"})
            QTest::addRow("picture %s", e) << QStringLiteral("bild.") + QString::fromLatin1(e)
                                           << QString::fromLatin1(e) << int(PaneArt::Bild);
        for (const char* e : {"avi", "mov", "mid", "rmi", "wav"})
            QTest::addRow("media %s", e) << QStringLiteral("klang.") + QString::fromLatin1(e)
                                         << QString::fromLatin1(e) << int(PaneArt::Medien);
        for (const char* e : {"jpe", "png", "webp", "tif", "tiff", "svg", "ico"})
            QTest::addRow("picture %s", e) << QStringLiteral("bild.") + QString::fromLatin1(e)
                                           << QString::fromLatin1(e) << int(PaneArt::Bild);
        // Only the text after the final dot counts, so "a.zip.txt" is text, not an archive.
        QTest::newRow("last dot counts") << "a.zip.txt"
                                         << "txt" << int(PaneArt::Text);
        // The only dot is in the folder name, so the "ending" is "zip\liesmich", which matches
        // nothing and falls back to text.
        QTest::newRow("dot in a folder only") << "c:\\ordner.zip\\liesmich"
                                              << "zip\\liesmich" << int(PaneArt::Text);
        // With no dot anywhere, the whole path lowercased becomes the ending.
        QTest::newRow("no dot at all") << "C:\\LIESMICH"
                                       << "c:\\liesmich" << int(PaneArt::Text);
        // A path ending in a dot has an empty ending, which is also text.
        QTest::newRow("ends with a dot") << "datei."
                                         << "" << int(PaneArt::Text);
    }
    void endungen() {
        QFETCH(QString, pfad);
        QFETCH(QString, endung);
        QFETCH(int, art);
        QCOMPARE(DateiEndung(pfad), endung);
        QCOMPARE(int(PaneFuerEndung(endung)), art);
    }

    // Through the window: the case of the extension does not matter, and a file without any dot
    // (here "c:\LIESMICH", C: being the scratch folder) is text.
    void paneWahlImFenster_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("endung");
        QTest::newRow("BRIEF.TXT") << "BRIEF.TXT"
                                   << "c:\\BRIEF.TXT" << int(PaneArt::Text) << "txt";
        QTest::newRow("Archiv.Zip") << "Archiv.Zip"
                                    << "c:\\Archiv.Zip" << int(PaneArt::ArchivListe) << "zip";
        QTest::newRow("LIESMICH") << "LIESMICH"
                                  << "C:\\LIESMICH" << int(PaneArt::Text) << "c:\\liesmich";
        QTest::newRow("Bild.BMP") << "Bild.BMP"
                                  << "c:\\Bild.BMP" << int(PaneArt::Bild) << "bmp";
        QTest::newRow("Klang.Wav") << "Klang.Wav"
                                   << "c:\\Klang.Wav" << int(PaneArt::Medien) << "wav";
    }
    // Names ending in BMP get real bitmap bytes and all others a line of text. Opening through
    // befehlszeileOeffnen must raise no message.
    void paneWahlImFenster() {
        QFETCH(QString, name);
        QFETCH(QString, aufruf);
        QFETCH(int, art);
        QFETCH(QString, endung);
        datei(name, name.endsWith(QLatin1String("BMP")) ? bmp() : QByteArray("Inhalt\n"));
        LumiskFenster f;
        MeldungSkript skript;
        f.form.befehlszeileOeffnen(aufruf);
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(int(f.form.paneArt()), art);
        QCOMPARE(f.form.endung(), endung);
        // The window reports the resolved scratch-folder path, not the "c:\" form given on the
        // command line.
        QCOMPARE(f.form.datei(), m_umgebung->ordner() + QLatin1Char('/') + name);
        const bool text = art == int(PaneArt::Text);
        // Bearbeiten items 1 to 3 (the separator, Suchen and Weitersuchen) are visible only while
        // a text pane is shown.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(f.form.menuePunkt(QStringLiteral("Bearbeiten"), i)->isVisible(), text);
        QWidget* pane = f.form.aktuellePane();
        QVERIFY(pane);
        // The pane sits in the central widget below a 32-pixel strip and fills the rest; a 640 by
        // 400 central widget would give QRect(0, 32, 640, 368).
        QCOMPARE(pane->parentWidget(), f.form.centralWidget());
        QCOMPARE(pane->geometry(), QRect(0, 32, f.form.centralWidget()->width(),
                                         f.form.centralWidget()->height() - 32));
        // The archive stub gets exactly one call: the ending, one blank, then the full path.
        if (art == int(PaneArt::ArchivListe))
            QCOMPARE(f.archive->aufrufe,
                     QStringList{QStringLiteral("zip ") + m_umgebung->ordner() + "/Archiv.Zip"});
        if (art == int(PaneArt::Medien))
            QCOMPARE(f.medien->pfad, m_umgebung->ordner() + QStringLiteral("/Klang.Wav"));
    }

    // Opened through "Öffnen": every format Qt's image plugins read shows as a picture of its
    // size, by its extension or, under a name that says nothing, by its content; text whose first
    // bytes Qt would take for a bitmap or an SVG picture stays text.
    void bildOderText_data() {
        // The picture rows come from QtBilder, one per format Qt can write, each with a file name,
        // the encoded bytes and the expected picture size.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("art");
        QTest::addColumn<QSize>("groesse");
        for (const QtBild& b : QtBilder())
            QTest::newRow(b.zeile) << b.name << b.inhalt << int(PaneArt::Bild) << b.groesse;
        QTest::newRow("text beginning like a bitmap")
            << "brief.txt" << QByteArray("BMW und Audi fahren vor, schreibt Anton.\n")
            << int(PaneArt::Text) << QSize();
        QTest::newRow("XML") << "daten.xml"
                             << QByteArray("<?xml version=\"1.0\"?>\n<liste><eintrag/></liste>\n")
                             << int(PaneArt::Text) << QSize();
    }
    void bildOderText() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, art);
        QFETCH(QSize, groesse);
        // Empty bytes mean Qt could not write that format, so the row fails with that reason
        // instead of testing a text fallback.
        QVERIFY2(!inhalt.isEmpty(), "Qt schreibt das Format nicht: ein Bildformat-Plugin fehlt");
        const QString pfad = datei(name, inhalt);
        LumiskFenster f;
        MeldungSkript skript;
        // The dialog stub answers the next open dialog with this path. Triggering Datei item 0
        // goes the same way as the user's menu choice.
        f.dialoge->antworten = {pfad};
        f.form.menuePunkt(QStringLiteral("Datei"), 0)->trigger();
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(f.form.datei(), pfad);
        QCOMPARE(int(f.form.paneArt()), art);
        if (art == int(PaneArt::Bild)) {
            QCOMPARE(f.form.aktuellePane(), f.form.bildPane());
            QCOMPARE(f.form.bildPane()->bild().size(), groesse);
        } else {
            // Content that is not a picture must come back unchanged as plain text, which shows
            // nothing was decoded as an image.
            QCOMPARE(f.form.textAnzeige()->toPlainText(), QString::fromUtf8(inhalt));
        }
    }

    // Changing files moves the pane in use back into the hidden host, stops a medium and hides
    // the find items again.
    void paneWechsel() {
        // "RIFF" is enough for the media stub, but the bitmap has to decode, so it gets real BMP
        // bytes.
        const QString text = datei(QStringLiteral("w.txt"), "Text");
        const QString klang = datei(QStringLiteral("w.wav"), "RIFF");
        const QString bild = datei(QStringLiteral("w.bmp"), bmp());
        LumiskFenster f;
        QVERIFY(f.form.dateiZeigen(klang));
        // offen counts the media the stub holds open; showing the text file must close the medium
        // and bring it back to 0.
        QCOMPARE(f.medien->offen, 1);
        QVERIFY(f.form.dateiZeigen(text));
        QCOMPARE(f.medien->offen, 0);
        // A pane that is no longer in use is moved into tempForm and hidden.
        QCOMPARE(f.form.medienPane()->parentWidget(), f.form.tempForm());
        QVERIFY(f.form.medienPane()->isHidden());
        QVERIFY(f.form.menuePunkt(QStringLiteral("Bearbeiten"), 2)->isVisible());
        // Selecting all the text enables the Kopieren button. Switching to the picture must
        // disable it again, even though the text pane still holds the selection.
        f.form.textAnzeige()->selectAll();
        QVERIFY(f.form.schalter(3)->isEnabled());
        QVERIFY(f.form.dateiZeigen(bild));
        QVERIFY(!f.form.schalter(3)->isEnabled());
        QVERIFY(!f.form.menuePunkt(QStringLiteral("Bearbeiten"), 0)->isEnabled());
        QVERIFY(!f.form.menuePunkt(QStringLiteral("Bearbeiten"), 2)->isVisible());
        QCOMPARE(f.form.textAnzeige()->parentWidget(), f.form.tempForm());
        QCOMPARE(f.form.aktuellePane(), f.form.bildPane());
    }

    // A file that cannot be read is named in a message; the window keeps what it showed.
    void nichtLesbar_data() {
        // Each row gives a file name, the content to write (empty means none is written) and part
        // of the reason the message must contain. The folder row's reason is empty, so only the
        // quoted path is checked there.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("grund");
        QTest::newRow("missing") << "fehlt.txt" << QByteArray() << "Datei nicht gefunden";
        QTest::newRow("damaged picture") << "kaputt.jpg" << QByteArray("kein Bild")
                                         << "Die Datei ist kein Bild in einem "
                                            "bekannten Format.";
        QTest::newRow("folder") << "ordner.txt" << QByteArray() << "";
        QTest::newRow("not playable")
            << "kaputt.wav" << QByteArray("x") << "Die Datei kann nicht abgespielt werden.";
        QTest::newRow("text too big") << "riesig.log" << QByteArray("-")
                                      << "Die Datei ist zu groß, um als Text angezeigt zu werden";
    }
    void nichtLesbar() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, grund);
        // The path is built by hand because the missing, folder and oversized rows are not all
        // created through datei.
        QString pfad = m_umgebung->ordner() + QLatin1Char('/') + name;
        if (!inhalt.isEmpty())
            datei(name, inhalt);
        if (name == QLatin1String("ordner.txt"))
            QDir().mkpath(pfad);
        if (name == QLatin1String("riesig.log"))
            QFile::resize(pfad, qint64(64) * 1024 * 1024 + 1); // sparse, costs no disk
        // A readable file is shown first, so the test can see that the window keeps it after the
        // failure.
        const QString vorher = datei(QStringLiteral("vorher.txt"), "Was vorher da war");
        LumiskFenster f;
        // The media stub fails its open with MedienFehlerUngueltigeDatei, which gives the "kann
        // nicht abgespielt werden" reason.
        if (name.endsWith(QLatin1String(".wav")))
            f.medien->oeffnenFehler = MedienFehlerUngueltigeDatei;
        QVERIFY(f.form.dateiZeigen(vorher));
        // MeldungSkript is created after the first file is shown, so only the failure's message is
        // counted.
        MeldungSkript skript;
        f.form.dateiZeigen(pfad);
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Lumisk - Fehler"));
        QVERIFY2(skript.letzte().text.contains(QStringLiteral("\"") + pfad + QStringLiteral("\"")),
                 qPrintable(skript.letzte().text));
        QVERIFY2(skript.letzte().text.contains(grund), qPrintable(skript.letzte().text));
        // For media the pane stays in place, so the test checks its disabled buttons instead of
        // the earlier text.
        if (name.endsWith(QLatin1String(".wav"))) {
            // The media pane is shown with its buttons disabled.
            QVERIFY(!f.form.medienPane()->schalterWiedergabe()->isEnabled());
            QVERIFY(!f.form.medienPane()->schalterStop()->isEnabled());
        } else {
            QCOMPARE(f.form.paneArt(), PaneArt::Text);
            QCOMPARE(f.form.textAnzeige()->toPlainText(), QStringLiteral("Was vorher da war"));
        }
    }

    // The whole command line is the path: arguments joined by one blank, quotes kept.
    void befehlszeile() {
        // The folder name has a blank and so does the file name.
        datei(QStringLiteral("mit blank/neuer brief.txt"), "Hallo");
        LumiskFenster f;
        // Argument 0 is the program name and is dropped. The rest are joined by single blanks:
        // "<ordner>/mit", "blank/neuer" and "brief.txt" become "<ordner>/mit blank/neuer
        // brief.txt".
        const QStringList argumente = {QStringLiteral("lumisk"),
                                       m_umgebung->ordner() + QStringLiteral("/mit"),
                                       QStringLiteral("blank/neuer"), QStringLiteral("brief.txt")};
        f.form.befehlszeileOeffnen(BefehlszeilenText(argumente));
        QCOMPARE(f.form.textAnzeige()->toPlainText(), QStringLiteral("Hallo"));

        LumiskFenster leer;
        MeldungSkript skript;
        // An empty command line opens nothing, shows no message and never calls the open dialog.
        leer.form.befehlszeileOeffnen(QString());
        QCOMPARE(leer.form.paneArt(), PaneArt::Keine);
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(leer.dialoge->aufrufe, 0);
        // Quotes are part of the path, so such a line names no file.
        leer.form.befehlszeileOeffnen(QStringLiteral("\"") + m_umgebung->ordner() +
                                      QStringLiteral("/mit blank/neuer brief.txt\""));
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(leer.form.paneArt(), PaneArt::Keine);
    }

    // The dialog stub has no answer on its first call, which acts as a cancel and leaves the
    // window empty. The second call, through tool bar button 1, returns the path, and the text
    // pane shows the file.
    void oeffnenDialog() {
        const QString pfad = datei(QStringLiteral("gewaehlt.txt"), "gewählt");
        LumiskFenster f;
        f.form.menuePunkt(QStringLiteral("Datei"), 0)->trigger();
        QCOMPARE(f.dialoge->aufrufe, 1);
        QCOMPARE(f.form.paneArt(), PaneArt::Keine);
        f.dialoge->antworten = {pfad};
        f.form.schalter(1)->trigger();
        QCOMPARE(f.dialoge->aufrufe, 2);
        QCOMPARE(f.form.textAnzeige()->toPlainText(), QStringLiteral("gewählt"));
        // Focus can only be checked while the window is active, so an inactive test window passes
        // without it.
        QVERIFY(f.form.textAnzeige()->hasFocus() || !f.form.isActiveWindow());
    }

    // Stored values are 15 per pixel, as the rows show: 1500, 750, 9000 and 6000 give 100, 50, 600
    // and 400. A width of 0 gives 500 pixels, a left of -30 gives 0, and a height of 149 pixels
    // (2235 stored) gives 420.
    void fensterLageLesen_data() {
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("oben");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<QRect>("erwartet");
        QTest::newRow("stored") << 1500 << 750 << 9000 << 6000 << QRect(100, 50, 600, 400);
        QTest::newRow("width 0 gives 500 pixels") << 0 << 0 << 0 << 6000 << QRect(0, 0, 500, 400);
        QTest::newRow("left -30 gives 0") << -30 << 750 << 9000 << 6000 << QRect(0, 50, 600, 400);
        QTest::newRow("height 149 pixels gives 420")
            << 0 << 0 << 9000 << 149 * 15 << QRect(0, 0, 600, 420);
    }
    void fensterLageLesen() {
        QFETCH(int, links);
        QFETCH(int, oben);
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(QRect, erwartet);
        // The key has to exist before wertSetzen can write values into it.
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, LumiskSchluessel);
        wertSetzen("WindowLeft", links);
        wertSetzen("WindowTop", oben);
        wertSetzen("WindowWidth", breite);
        wertSetzen("WindowHeight", hoehe);
        LumiskFenster f;
        QCOMPARE(QRect(f.form.pos(), f.form.size()), erwartet);
        // With no stored WindowState, the window does not start maximized.
        QVERIFY(!(f.form.windowState() & Qt::WindowMaximized));
    }

    // Building the window creates the settings key, but it writes no values until the end.
    void ersterStartLegtSchluesselAn() {
        QVERIFY(!RegSchluesselExistiert(HKEY_LOCAL_MACHINE, LumiskSchluessel));
        LumiskFenster f;
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, LumiskSchluessel));
        // Nothing is written before the end.
        QVERIFY(
            !RegWertExistiert(HKEY_LOCAL_MACHINE, LumiskSchluessel, QStringLiteral("WindowWidth")));
    }

    // Moving to (100, 50) at 600 by 400 and ending stores 1500, 750, 9000 and 6000 with state 0.
    // beenden also hides the window.
    void beendenSpeichertLage() {
        {
            LumiskFenster f;
            f.form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.form));
            f.form.move(100, 50);
            f.form.resize(600, 400);
            f.form.beenden();
            QVERIFY(!f.form.isVisible());
        }
        QCOMPARE(wert("WindowLeft"), 1500);
        QCOMPARE(wert("WindowTop"), 750);
        QCOMPARE(wert("WindowWidth"), 9000);
        QCOMPARE(wert("WindowHeight"), 6000);
        QCOMPARE(wert("WindowState"), 0);
        {
            // Maximized: the stored size stays, the state is stored, and the next start is
            // maximized again.
            wertSetzen("WindowState", 2);
            // A stored state of 2 starts the window maximized. Ending it then keeps the width and
            // height from the earlier run and stores state 2 again.
            LumiskFenster f;
            QVERIFY(f.form.windowState() & Qt::WindowMaximized);
            f.form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.form));
            f.form.beenden();
        }
        QCOMPARE(wert("WindowWidth"), 9000);
        QCOMPARE(wert("WindowHeight"), 6000);
        QCOMPARE(wert("WindowState"), 2);
    }

    // F10 and Escape end the program from the window and from the pane in it; the end stops and
    // closes the medium.
    void tastenBeenden_data() {
        // Each row pairs a key with a file, so every pane kind gets the key while it has the
        // focus.
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("name");
        QTest::newRow("Escape, text") << int(Qt::Key_Escape) << "e.txt";
        QTest::newRow("F10, text") << int(Qt::Key_F10) << "e.txt";
        QTest::newRow("Escape, archive list") << int(Qt::Key_Escape) << "e.zip";
        QTest::newRow("F10, media") << int(Qt::Key_F10) << "e.wav";
        QTest::newRow("Escape, picture") << int(Qt::Key_Escape) << "e.bmp";
    }
    void tastenBeenden() {
        QFETCH(int, taste);
        QFETCH(QString, name);
        const QString pfad =
            datei(name, name.endsWith(QLatin1String("bmp")) ? bmp() : QByteArray("x"));
        LumiskFenster f;
        // The archive stub lists one member, so the archive list has a row that can take the
        // focus.
        f.archive->antwort.mitglieder = {Mitglied(QString(), QStringLiteral("a.txt"), 1, 1)};
        f.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QVERIFY(f.form.dateiZeigen(pfad));
        QWidget* pane = f.form.aktuellePane();
        // The key is sent to the pane itself, so the pane must have the focus first; QTRY_VERIFY
        // waits until it does.
        QTRY_VERIFY(pane->hasFocus());
        QTest::keyClick(pane, Qt::Key(taste));
        QVERIFY(!f.form.isVisible());
        // A written WindowState shows that the key ended the program through the step that saves
        // the settings.
        QVERIFY(
            RegWertExistiert(HKEY_LOCAL_MACHINE, LumiskSchluessel, QStringLiteral("WindowState")));
        // For every row, the last two commands sent to the media layer are stop and then close,
        // and offen back at 0 confirms the stub saw the close.
        const QStringList& gesendet = f.form.medien().protokoll();
        QCOMPARE(gesendet.mid(gesendet.size() - 2),
                 (QStringList{"stop MCIHandle", "close MCIHandle"}));
        QCOMPARE(f.medien->offen, 0);
    }

    // Info opens a modal dialog whose event loop blocks trigger. The zero-delay timer runs inside
    // that loop, reads the title and first line, and closes the dialog so that trigger returns.
    void info() {
        LumiskFenster f;
        QString titel;
        QString ersteZeile;
        QTimer::singleShot(0, this, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                titel = dialog->windowTitle();
                if (auto* box = qobject_cast<InfoDialog*>(dialog))
                    ersteZeile = box->zeilen().value(0)->text();
                dialog->close();
            }
        });
        f.form.schalter(5)->trigger();
        QCOMPARE(titel, QStringLiteral("Info über Lumisk"));
        QCOMPARE(ersteZeile, QStringLiteral("Lumisk v2.1 für Windows 95/98"));
    }

    // Resizing to 10 by 10 is limited by the window's minimum size, so it ends at least 50 by 150.
    void mindestGroesse() {
        LumiskFenster f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.form.resize(10, 10);
        QVERIFY(f.form.width() >= 50);
        QVERIFY(f.form.height() >= 150);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot, with its data
// function first.
QTEST_MAIN(TestLumiskFenster)
#include "tst_lumisk_fenster.moc"
