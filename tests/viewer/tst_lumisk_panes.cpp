/*
 * Checks the four panes the viewer window fills (archive list, picture, media and text), mostly
 * through LumiskFenster. Before a file is shown, its archive and media stubs are given members,
 * error codes, lengths, positions and picture sizes. Small helpers build BMP bytes and gradient
 * pictures and fetch archive rows. Archive tests cover columns, size and percent formatting, error
 * messages and the per-listing type cache; picture tests cover scroll bars and keys; media tests
 * follow the command log through play, timer ticks and stop. Text tests cover RTF, Windows-1252,
 * non-UTF-8 names, copying, finding and screen grabs compared with the source picture.
 */
#include "archives/roh_namen.h"
#include "lumisk_test_fenster.h"
#include "oberflaeche/bild_pane.h"
#include "oberflaeche/medien_pane.h"
#include "oberflaeche/meldung.h"
#include "oberflaeche/text_suche.h"
#include "platform/native_namen.h"
#include "support/medien_stapel.h"
#include "support/test_bilder.h"
#include "support/testumgebung.h"
#include "viewer/archiv_pane.h"
#include "viewer/typ_cache.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVideoWidget>
#include <QtTest>

namespace {

// Encodes any picture as BMP bytes in memory, for files that must decode as real pictures.
QByteArray bmp(const QImage& bild) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter(&puffer, "bmp").write(bild);
    return daten;
}

// Red, green and blue follow x, y and x+y modulo 256, so a sampled pixel shows where it came from;
// pixel (60, 45) is qRgb(60, 45, 105).
QImage verlauf(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return bild;
}

// Returns the archive list's top-level row at that index, or null past the end, as QTreeWidget
// does.
QTreeWidgetItem* zeile(LumiskFenster& f, int nummer) {
    return f.form.archivPane()->topLevelItem(nummer);
}

} // namespace

// The four panes as the window fills them: archive list, picture, media and text.
class TestLumiskPanes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

    QString datei(const QString& name, const QByteArray& inhalt) const {
        return m_umgebung->dateiAnlegen(name, inhalt);
    }

private slots:
    // The German locale gives the grouping dot in "3.072 KB" and German type names.
    void initTestCase() {
        m_umgebung = std::make_unique<TestUmgebung>();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // ---- archive list ----

    void archivSpalten() {
        // Each Mitglied gets a folder, a name, a size, a packed size and, where given, an
        // attribute value.
        LumiskFenster f;
        f.archive->antwort.mitglieder = {
            Mitglied(QStringLiteral("\\texte\\alte briefe"), QStringLiteral("BRIEF AN ANNA.TXT"),
                     700, 300, 33),
            Mitglied(QString(), QStringLiteral("gespeichert.doc"), 5000, 5000, 301),
            Mitglied(QString(), QStringLiteral("leer.txt"), 0, 0, 7),
            Mitglied(QString(), QStringLiteral("gross.bin"), 3 * 1024 * 1024 + 512, 1024 * 1024, 0),
        };
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("a.zip"), "PK")));
        ArchivPane* liste = f.form.archivPane();
        // The archive pane is the list named ZipListe, with the eight German column titles in this
        // order.
        QCOMPARE(liste->objectName(), QStringLiteral("ZipListe"));
        QStringList titel;
        for (int i = 0; i < liste->columnCount(); ++i)
            titel << liste->headerItem()->text(i);
        QCOMPARE(titel, (QStringList{"Name", "Ordner", "Typ", "Grösse", "Komprimiert", "Prozent",
                                     "Letzte Änderung", "Attribute"}));
        QCOMPARE(liste->topLevelItemCount(), 4);
        QTreeWidgetItem* brief = zeile(f, 0);
        // The name and folder are recased as the expected strings show: "BRIEF AN ANNA.TXT"
        // becomes "Brief An Anna.txt".
        QCOMPARE(brief->text(ArchivPane::Name), QStringLiteral("Brief An Anna.txt"));
        QCOMPARE(brief->text(ArchivPane::Ordner), QStringLiteral("\\texte\\alte Briefe"));
        // A 700-byte member shows 1 KB; the saving is rounded.
        QCOMPARE(brief->text(ArchivPane::Groesse), QStringLiteral("1 KB"));
        QCOMPARE(brief->text(ArchivPane::Komprimiert), QStringLiteral("1 KB"));
        // 700 bytes packed to 300 saves 400 of 700, which is 57.1 % and is shown as 57%.
        QCOMPARE(brief->text(ArchivPane::Prozent), QStringLiteral("57%"));
        QCOMPARE(brief->text(ArchivPane::LetzteAenderung), QStringLiteral("07.03.1999 14:05"));
        QCOMPARE(brief->text(ArchivPane::Attribute), QStringLiteral("RA"));
        // A stored member saves 0 %; attribute 301 shows nothing.
        QCOMPARE(zeile(f, 1)->text(ArchivPane::Prozent), QStringLiteral("0%"));
        QCOMPARE(zeile(f, 1)->text(ArchivPane::Attribute), QString());
        // An empty member: 0 %, no division by zero; R, H and S in their order.
        QCOMPARE(zeile(f, 2)->text(ArchivPane::Prozent), QStringLiteral("0%"));
        QCOMPARE(zeile(f, 2)->text(ArchivPane::Groesse), QStringLiteral("1 KB"));
        QCOMPARE(zeile(f, 2)->text(ArchivPane::Attribute), QStringLiteral("RHS"));
        // 3,146,240 bytes is 3072.5 KB and is shown as "3.072 KB" with the German thousands dot.
        // Packed to 1 MiB it saves 2,097,664 of 3,146,240, which is 66.7 % and is shown as 67%.
        QCOMPARE(zeile(f, 3)->text(ArchivPane::Groesse), QStringLiteral("3.072 KB"));
        QCOMPARE(zeile(f, 3)->text(ArchivPane::Prozent), QStringLiteral("67%"));
        // The first row is selected and the list has the focus.
        QCOMPARE(liste->currentItem(), brief);
        QVERIFY(brief->isSelected());
    }

    // ArchivProzent is the share saved, rounded and never below 0. 1000 packed to 250 gives 75, 3
    // packed to 2 gives 33.3 and so 33, and a member that grew gives 0.
    void archivProzent_data() {
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<qint64>("gepackt");
        QTest::addColumn<int>("prozent");
        QTest::newRow("empty member") << qint64(0) << qint64(0) << 0;
        QTest::newRow("empty member with a header") << qint64(0) << qint64(2) << 0;
        QTest::newRow("stored") << qint64(1000) << qint64(1000) << 0;
        QTest::newRow("grew when packed") << qint64(100) << qint64(130) << 0;
        QTest::newRow("three quarters") << qint64(1000) << qint64(250) << 75;
        QTest::newRow("rounded") << qint64(3) << qint64(2) << 33;
        // The sizes are qint64, so a 10 GiB member packed to one byte still gives 100.
        QTest::newRow("beyond 32 bits") << qint64(10) * 1024 * 1024 * 1024 << qint64(1) << 100;
    }
    void archivProzent() {
        QFETCH(qint64, groesse);
        QFETCH(qint64, gepackt);
        QFETCH(int, prozent);
        QCOMPARE(ArchivProzent(groesse, gepackt), prozent);
    }

    // The type of an extension is asked for once per listing, however many members have it.
    void typEinmalJeEndung() {
        // The four members use three spellings of two endings. Case is ignored, so txt and TXT
        // share one lookup.
        LumiskFenster f;
        f.archive->antwort.mitglieder = {
            Mitglied(QString(), QStringLiteral("a.txt"), 1, 1),
            Mitglied(QString(), QStringLiteral("B.TXT"), 1, 1),
            Mitglied(QString(), QStringLiteral("c.html"), 1, 1),
            Mitglied(QString(), QStringLiteral("d.txt"), 1, 1),
        };
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("typen.zip"), "PK")));
        TypCache& cache = f.form.archivPane()->typCache();
        // Only two lookups are made, one for txt and one for html.
        QCOMPARE(cache.abfragen(), 2);
        const QString txt = zeile(f, 0)->text(ArchivPane::Typ);
        QVERIFY(!txt.isEmpty());
        QCOMPARE(zeile(f, 1)->text(ArchivPane::Typ), txt);
        // The cache text starts with ";" and adds "ending:type;" for each ending, in the order
        // first seen.
        QCOMPARE(cache.text(), QStringLiteral(";txt:") + txt + QStringLiteral(";html:") +
                                   zeile(f, 2)->text(ArchivPane::Typ) + QLatin1Char(';'));
        // German type names (the locale is German).
        QCOMPARE(txt, QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment());
        // The type is the localized MIME comment for text/plain, and it must not be an English
        // "document" label.
        QVERIFY2(!txt.contains(QStringLiteral("document"), Qt::CaseInsensitive), qPrintable(txt));
        // The next listing starts with a fresh cache.
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("typen2.zip"), "PK")));
        // The same cache object is reused and emptied for the new listing, while its lookup count
        // carries on from 2 to 4.
        QCOMPARE(cache.abfragen(), 4);
    }

    // Members get the installed theme's icon for their type; archives the archive icon.
    void typSymbolJeEndung() {
        // Each ending is paired with the freedesktop icon name the theme must supply. Comparing 16
        // by 16 images checks the icon that is drawn, not just its name.
        const QList<std::pair<QString, QString>> faelle{{"zip", "package-x-generic"},
                                                        {"lzh", "package-x-generic"},
                                                        {"jpg", "image-x-generic"},
                                                        {"sh", "text-x-script"}};
        for (const auto& [endung, name] : faelle) {
            const QIcon symbol = TypFuerEndung(endung).icon;
            const QIcon erwartet = QIcon::fromTheme(name);
            // The row fails if either icon is null, for instance when no icon theme is installed.
            QVERIFY2(!symbol.isNull() && !erwartet.isNull(), qPrintable(endung));
            QCOMPARE(symbol.pixmap(16, 16).toImage(), erwartet.pixmap(16, 16).toImage());
        }
    }

    // The lookup runs only on a miss. text() stores entries without escaping, so the ending "a;b"
    // appears as it is. After zuruecksetzen the text is ";" again, and the next txt counts as a
    // new lookup.
    void typCacheAbfrage() {
        int gefragt = 0;
        TypCache cache([&](const QString& endung) {
            ++gefragt;
            return TypCache::Typ{endung.toUpper() + QStringLiteral("-Datei"), {}};
        });
        QCOMPARE(cache.text(), QStringLiteral(";"));
        QCOMPARE(cache.typ(QStringLiteral("txt")).name, QStringLiteral("TXT-Datei"));
        QCOMPARE(cache.typ(QStringLiteral("txt")).name, QStringLiteral("TXT-Datei"));
        QCOMPARE(cache.typ(QStringLiteral("a;b")).name, QStringLiteral("A;B-Datei"));
        QCOMPARE(gefragt, 2);
        QCOMPARE(cache.text(), QStringLiteral(";txt:TXT-Datei;a;b:A;B-Datei;"));
        cache.zuruecksetzen();
        QCOMPARE(cache.text(), QStringLiteral(";"));
        cache.typ(QStringLiteral("txt"));
        QCOMPARE(gefragt, 3);
    }

    // Each row maps a zip error code to its exact message; codes 0 and 80 show no message.
    void zipFehler_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "";
        for (int code : {1, 2, 3})
            QTest::addRow("%d", code)
                << code << "Fehlerhafte Zip-Datei oder die Datei ist kein Archiv.";
        QTest::newRow("4") << 4 << "Nicht genügend Arbeitsspeicher um Archiv zu laden.";
        QTest::newRow("9") << 9 << "Archiv kann nicht gelesen werden oder es ist leer.";
        QTest::newRow("11") << 11
                            << "Ungültiges Archiv: Dieses Zip-Archiv beinhaltet keine Dateien.";
        QTest::newRow("51") << 51 << "Ungültiges Dateiende am Ende des Archivs.";
        QTest::newRow("80, silent") << 80 << "";
    }
    void zipFehler() {
        QFETCH(int, code);
        QFETCH(QString, text);
        LumiskFenster f;
        // Even with an error code the window shows the archive list, and dateiZeigen returns true.
        f.archive->antwort.zipFehler = code;
        MeldungSkript skript;
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("fehler.zip"), "PK")));
        QCOMPARE(f.form.paneArt(), PaneArt::ArchivListe);
        if (text.isEmpty()) {
            QCOMPARE(skript.anzahl(), 0);
            return;
        }
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, text);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Lumisk - Fehler"));
        // Error messages carry the exclamation symbol.
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Ausruf);
    }

    // Activating the window with an archive open puts the focus on the list's first row.
    void archivAktivieren() {
        // Row 1 is made current before the window is shown; activation must move it back to row 0
        // and give the list the focus.
        LumiskFenster f;
        f.archive->antwort.mitglieder = {Mitglied(QString(), QStringLiteral("a.txt"), 1, 1),
                                         Mitglied(QString(), QStringLiteral("b.txt"), 1, 1)};
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("aktiv.zip"), "PK")));
        f.form.archivPane()->setCurrentItem(zeile(f, 1));
        f.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QTRY_COMPARE(f.form.archivPane()->currentItem(), zeile(f, 0));
        QTRY_VERIFY(f.form.archivPane()->hasFocus());
        // The keys move through the rows.
        QTest::keyClick(f.form.archivPane(), Qt::Key_Down);
        // Down moves from row 0 to row 1, which shows the list has the keyboard focus.
        QCOMPARE(f.form.archivPane()->currentItem(), zeile(f, 1));
    }

    // ---- picture ----

    void bildBalken_data() {
        // The pane is 400 by 300, and each bar is 13 pixels thick, leaving 387 by 287 for the
        // picture. A bar is enabled only when the picture is larger than that area in its
        // direction; 50 by 288 is one pixel too high.
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<bool>("senkrecht");
        QTest::addColumn<bool>("waagerecht");
        QTest::newRow("smaller than the pane") << QSize(50, 40) << false << false;
        QTest::newRow("fits exactly") << QSize(400 - 13, 300 - 13) << false << false;
        QTest::newRow("one pixel too high") << QSize(50, 300 - 12) << true << false;
        QTest::newRow("too wide") << QSize(900, 40) << false << true;
        QTest::newRow("larger both ways") << QSize(1000, 800) << true << true;
    }
    void bildBalken() {
        QFETCH(QSize, bild);
        QFETCH(bool, senkrecht);
        QFETCH(bool, waagerecht);
        BildPane pane;
        pane.resize(400, 300);
        pane.setBild(verlauf(bild.width(), bild.height()));
        // As the geometries below show, hBild is the bar along the right edge and follows the
        // height, and vBild runs along the bottom and follows the width.
        QCOMPARE(pane.hBild()->isEnabled(), senkrecht);
        QCOMPARE(pane.vBild()->isEnabled(), waagerecht);
        QCOMPARE(pane.hBild()->geometry(), QRect(400 - 13, 0, 13, 300 - 13));
        QCOMPARE(pane.vBild()->geometry(), QRect(0, 300 - 13, 400 - 13, 13));
        QCOMPARE(pane.bildAnzeige()->geometry(), QRect(QPoint(0, 0), bild));
        // The maximum is the hidden part of the picture: 1000 by 800 gives 800 - 287 = 513 for
        // hBild and 1000 - 387 = 613 for vBild.
        if (senkrecht)
            QCOMPARE(pane.hBild()->maximum(), bild.height() - (300 - 13));
        if (waagerecht)
            QCOMPARE(pane.vBild()->maximum(), bild.width() - (400 - 13));
        // Arrow keys scroll 20 pixels and page keys 200.
        QCOMPARE(pane.hBild()->singleStep(), 20);
        QCOMPARE(pane.hBild()->pageStep(), 200);
    }

    void bildRollen() {
        const QString pfad = datei(QStringLiteral("gross.bmp"), bmp(verlauf(1000, 1500)));
        LumiskFenster f;
        f.form.resize(600, 400);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QVERIFY(f.form.dateiZeigen(pfad));
        BildPane* pane = f.form.bildPane();
        QVERIFY(pane->hBild()->isEnabled());
        // The picture label moves by the negative of the bar values: hBild 150 and vBild 70 place
        // it at (-70, -150).
        pane->hBild()->setValue(150);
        pane->vBild()->setValue(70);
        QCOMPARE(pane->bildAnzeige()->pos(), QPoint(-70, -150));
        // Down adds the single step of 20 to hBild (150 to 170), Right adds 20 to vBild (70 to
        // 90), and PageDown adds the page step of 200 (170 to 370).
        QTest::keyClick(pane, Qt::Key_Down);
        QCOMPARE(pane->hBild()->value(), 170);
        QTest::keyClick(pane, Qt::Key_Right);
        QCOMPARE(pane->bildAnzeige()->pos(), QPoint(-90, -170));
        QTest::keyClick(pane, Qt::Key_PageDown);
        QCOMPARE(pane->hBild()->value(), 370);
        // A new size lays out again, from the top left.
        f.form.resize(700, 500);
        // A resize lays the picture out again from the top left; QTRY_COMPARE waits for the resize
        // to be handled.
        QTRY_COMPARE(pane->bildAnzeige()->pos(), QPoint(0, 0));
    }

    // ---- media ----

    void medienSpieltUndSpultZurueck() {
        // laenge is the value the stub reports for the length query; the slider maximum and the
        // length label come from it.
        LumiskFenster f;
        f.medien->laenge = 2500;
        const QString pfad = datei(QStringLiteral("klang mit blank.wav"), "RIFF");
        QVERIFY(f.form.dateiZeigen(pfad));
        MedienPane* pane = f.form.medienPane();
        // Opening sends, in this order, close, open with the path (its blank kept and no quotes),
        // a length query, a seek to the start and play.
        QCOMPARE(
            f.form.medien().protokoll(),
            (QStringList{"close MCIHandle", "open " + pfad + " alias MCIHandle",
                         "status MCIHandle length", "seek MCIHandle to start", "play MCIHandle"}));
        QCOMPARE(f.medien->pfad, pfad);
        QVERIFY(f.medien->spielt);
        QCOMPARE(pane->mciSlider()->maximum(), 2500);
        QCOMPARE(pane->laengeText(), QStringLiteral("2500"));
        QVERIFY(pane->mciTimer()->isActive());
        // The position is polled every 500 ms.
        QCOMPARE(pane->mciTimer()->interval(), 500);
        QVERIFY(pane->aviFenster()->isHidden());
        QVERIFY(!pane->schalterWiedergabe()->isVisible());
        QVERIFY(pane->schalterStop()->isVisible());

        // A tick queries the position and moves the slider to it.
        f.medien->position = 1200;
        pane->timerTick();
        QCOMPARE(pane->mciSlider()->value(), 1200);
        QVERIFY(pane->mciTimer()->isActive());

        // The end: the slider back at 0, both buttons visible, the device rewound.
        f.medien->position = 2500;
        // A position equal to the length ends the play: the timer stops, stop and then a seek to
        // the start are sent, and the slider goes back to 0.
        pane->timerTick();
        QVERIFY(!pane->mciTimer()->isActive());
        QCOMPARE(pane->mciSlider()->value(), 0);
        QVERIFY(pane->schalterWiedergabe()->isVisible());
        QVERIFY(pane->schalterStop()->isVisible());
        QCOMPARE(f.medien->position, 0);
        QVERIFY(!f.medien->spielt);
        const QStringList& gesendet = f.form.medien().protokoll();
        QCOMPARE(gesendet.mid(gesendet.size() - 3),
                 (QStringList{"status MCIHandle position", "stop MCIHandle",
                              "seek MCIHandle to start"}));

        // "Wiedergabe" and "Stop".
        pane->schalterWiedergabe()->trigger();
        // Wiedergabe starts play and the timer, and shows only the Stop button.
        QVERIFY(f.medien->spielt);
        QVERIFY(pane->mciTimer()->isActive());
        QVERIFY(!pane->schalterWiedergabe()->isVisible());
        QVERIFY(pane->schalterStop()->isVisible());
        // Stop does the reverse: play and the timer end, and only Wiedergabe is visible.
        pane->schalterStop()->trigger();
        QVERIFY(!f.medien->spielt);
        QVERIFY(!pane->mciTimer()->isActive());
        QVERIFY(pane->schalterWiedergabe()->isVisible());
        QVERIFY(!pane->schalterStop()->isVisible());
        // The space bar plays and stops.
        QTest::keyClick(pane, Qt::Key_Space);
        QVERIFY(f.medien->spielt);
        QTest::keyClick(pane, Qt::Key_Space);
        QVERIFY(!f.medien->spielt);
    }

    // The timer itself ticks and ends the play.
    void medienTimerLaeuft() {
        // The position is already at the length, so the real timer's first tick ends the play; 3 s
        // leaves room for ticks every 500 ms.
        LumiskFenster f;
        f.medien->laenge = 100;
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("kurz.mid"), "MThd")));
        f.medien->position = 100;
        QTRY_VERIFY_WITH_TIMEOUT(!f.form.medienPane()->mciTimer()->isActive(), 3000);
        QCOMPARE(f.form.medienPane()->mciSlider()->value(), 0);
    }

    void video() {
        LumiskFenster f;
        // bild is the picture size the stub reports; with it set, the file is treated as video and
        // the video window is shown.
        f.medien->bild = QSize(160, 120);
        f.form.resize(640, 480);
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("film.avi"), "RIFF")));
        MedienPane* pane = f.form.medienPane();
        QVERIFY(!pane->aviFenster()->isHidden());
        QCOMPARE(pane->aviFenster()->size(), QSize(160, 120));
        // The video window is centred: in a pane W pixels wide, x = (W - 160 - 8) / 2, which is
        // 236 when W is 640.
        QCOMPARE(pane->aviFenster()->x(), (pane->width() - 160 - 8) / 2);
        // The stub is handed the video window, and the command log holds a window command carrying
        // its MedienFensterNummer.
        QCOMPARE(f.medien->fenster, pane->aviFenster());
        QVERIFY(f.form.medien().protokoll().contains(
            QStringLiteral("window MCIHandle handle %1")
                .arg(MedienFensterNummer(pane->aviFenster()))));
        // The controls 16 pixels below the picture.
        QCOMPARE(pane->mciButtons()->y(), pane->aviFenster()->geometry().bottom() + 1 + 16);
    }

    // ---- text ----

    void textUndRichtext() {
        LumiskFenster f;
        QVERIFY(f.form.dateiZeigen(
            datei(QStringLiteral("a.rtf"), "{\\rtf1\\ansi {\\b Fett} und normal\\par}")));
        QTextEdit* text = f.form.textAnzeige();
        QCOMPARE(text->toPlainText(), QStringLiteral("Fett und normal"));
        // A cursor after the first character reports that character's format, the "F" of "Fett".
        QTextCursor cursor(text->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        // Windows-1252 text.
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("alt.txt"), "Gr\xfc\xdf"
                                                                    "e\r\nZeile 2")));
        // The bytes are read as Windows-1252, and CRLF becomes a single line break.
        QCOMPARE(text->toPlainText(), QStringLiteral("Grüße\nZeile 2"));
        QVERIFY(text->isReadOnly());
    }

    // A name that is not UTF-8, as F3 passes it on the command line: the window shows that file,
    // not the one whose name is its replacement-character twin.
    void fremderNameUndZwilling() {
        // NativBytes gives the folder in the native encoding. The names are raw bytes added to it,
        // so the non-UTF-8 name reaches the file system unchanged.
        const QByteArray ordner = NativBytes(m_umgebung->ordner()) + '/';
        const QByteArray name = ordner + "Gr\xfc\xdf"
                                         "e.txt";
        const QByteArray zwilling = ordner + "Gr\xef\xbf\xbd\xef\xbf\xbd"
                                             "e.txt";
        // Both files are created from raw name bytes. The twin gets different content so the test
        // can tell which file was opened.
        QVERIFY(RohDateiAnlegen(m_umgebung->ordner(), name.mid(ordner.size()), "fremd"));
        QVERIFY(RohDateiAnlegen(m_umgebung->ordner(), zwilling.mid(ordner.size()), "Zwilling"));
        LumiskFenster f;
        // NativText turns the raw name into the command-line string. The window must map it back
        // to the same bytes and show "fremd", not "Zwilling".
        f.form.befehlszeileOeffnen(NativText(name));
        QCOMPARE(f.form.textAnzeige()->toPlainText(), QStringLiteral("fremd"));
        // The scratch folder's removal cannot name these.
        std::remove(name.constData());
        std::remove(zwilling.constData());
    }

    // Kopieren follows the selection: it is disabled with none, enabled once the cursor selects
    // text, and disabled again after clearSelection.
    void kopieren() {
        LumiskFenster f;
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("k.txt"), "Erste Zeile\nZweite Zeile")));
        QAction* punkt = f.form.menuePunkt(QStringLiteral("Bearbeiten"), 0);
        QVERIFY(!punkt->isEnabled());
        QTextEdit* text = f.form.textAnzeige();
        QTextCursor cursor(text->document());
        // Positions 6 to 18 of "Erste Zeile\nZweite Zeile" cover "Zeile", the line break and
        // "Zweite".
        cursor.setPosition(6);
        cursor.setPosition(18, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        QVERIFY(punkt->isEnabled());
        QVERIFY(f.form.schalter(3)->isEnabled());
        // The clipboard is cleared first, so the comparison sees only what the button copied.
        QApplication::clipboard()->clear();
        f.form.schalter(3)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Zeile\nZweite"));
        cursor.clearSelection();
        text->setTextCursor(cursor);
        QVERIFY(!punkt->isEnabled());
        QVERIFY(!f.form.schalter(3)->isEnabled());
    }

    // Find finds a match at the very first character; F3 goes on after it.
    void suchenAmAnfang() {
        // The window must be active so the F3 key reaches the focused text.
        LumiskFenster f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QVERIFY(f.form.dateiZeigen(
            datei(QStringLiteral("s.txt"), "Suchtext am Anfang, dann nochmal SUCHTEXT")));
        // The search text is set directly, and with grossKlein unset the search ignores case.
        f.form.suchZustand().text = QStringLiteral("suchtext");
        QTest::keyClick(f.form.textAnzeige(), Qt::Key_F3);
        QCOMPARE(f.form.textAnzeige()->textCursor().selectionStart(), 0);
        // start is one past the end of the match: a match at 0 of length 8 gives 9. The next
        // match, "SUCHTEXT", is at 33.
        QCOMPARE(f.form.suchZustand().start, 9);
        QTest::keyClick(f.form.textAnzeige(), Qt::Key_F3);
        QCOMPARE(f.form.textAnzeige()->textCursor().selectionStart(), 33);
        MeldungSkript skript;
        // A third F3 finds nothing, shows one "Suchen" message and puts start back to 1.
        QTest::keyClick(f.form.textAnzeige(), Qt::Key_F3);
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, QStringLiteral("Suchtext nicht gefunden."));
        QCOMPARE(skript.letzte().titel, QStringLiteral("Suchen"));
        QCOMPARE(f.form.suchZustand().start, 1);
    }

    // The find dialog runs modally inside trigger. The zero-delay timer fills it in from within
    // its loop, and Escape closes it so that trigger returns.
    void suchenDialog() {
        LumiskFenster f;
        QVERIFY(f.form.dateiZeigen(datei(QStringLiteral("d.txt"), "abc ABC abc")));
        QString titel;
        bool suchenFreiOhneText = true;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            titel = dialog->windowTitle();
            auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("SuchenNach"));
            auto* gross = dialog->findChild<QCheckBox*>(QStringLiteral("GrossKleinCheck"));
            auto* suchen = dialog->findChild<QPushButton*>(QStringLiteral("SchalterSuchen"));
            // If any named control is missing, the dialog is closed at once, so the checks fail
            // instead of the test hanging.
            if (!feld || !gross || !suchen) {
                dialog->close();
                return;
            }
            feld->clear();
            // Suchen is disabled while the field is empty.
            suchenFreiOhneText = suchen->isEnabled();
            feld->setText(QStringLiteral("ABC"));
            gross->setChecked(true);
            // Return searches with case set: "ABC" in "abc ABC abc" is at 4, so start becomes 4 +
            // 3 + 1 = 8.
            QTest::keyClick(feld, Qt::Key_Return);
            QTest::keyClick(feld, Qt::Key_Escape);
        });
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 2)->trigger();
        QCOMPARE(titel, QStringLiteral("Suchen"));
        QVERIFY(!suchenFreiOhneText);
        QCOMPARE(f.form.textAnzeige()->textCursor().selectionStart(), 4);
        QCOMPARE(f.form.suchZustand().start, 8);
        QVERIFY(f.form.suchZustand().grossKlein);
    }

    // What the user sees, grabbed from the real window. With LUMISK_BILDER set to a folder the
    // grabs are saved there as PNG files.
    void ansichten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("txt") << "brief.txt";
        QTest::newRow("rtf") << "brief.rtf";
        QTest::newRow("bmp") << "bild.bmp";
        QTest::newRow("jpg") << "foto.jpg";
        QTest::newRow("pcx") << "bild.pcx";
        QTest::newRow("wav") << "klang.wav";
        QTest::newRow("zip") << "archiv.zip";
    }
    void ansichten() {
        QFETCH(QString, name);
        // This text stays the content for the txt, wav and zip rows; the other rows replace it
        // below.
        QByteArray inhalt = "Sehr geehrte Frau Anna,\n\nhier der Brief mit Umlauten: äöü ß.\n";
        const QImage bild = verlauf(120, 90);
        if (name.endsWith(QLatin1String(".rtf")))
            inhalt = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 {\\b Fett}, {\\i kursiv} und "
                     "\\ul unterstrichen\\ul0 .\\par}";
        if (name.endsWith(QLatin1String(".bmp")))
            inhalt = bmp(bild);
        if (name.endsWith(QLatin1String(".pcx")))
            inhalt = pcx24(bild);
        if (name.endsWith(QLatin1String(".jpg"))) {
            // The buffer writes into inhalt after the text is cleared, so the file holds only the
            // JPEG bytes.
            QBuffer puffer(&inhalt);
            inhalt.clear();
            puffer.open(QIODevice::WriteOnly);
            QImageWriter(&puffer, "jpeg").write(bild);
        }
        LumiskFenster f;
        // The archive stub gets two members, so the zip row grabs a filled list.
        f.archive->antwort.mitglieder = {
            Mitglied(QStringLiteral("\\texte"), QStringLiteral("brief.txt"), 700, 300),
            Mitglied(QString(), QStringLiteral("bild.bmp"), 5000, 5000, 33)};
        f.form.resize(640, 360);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QVERIFY(f.form.dateiZeigen(datei(name, inhalt)));
        // processEvents lets layout and painting finish before the grab.
        QApplication::processEvents();
        const QImage aufnahme = f.form.grab().toImage();
        const QString ordner = qEnvironmentVariable("LUMISK_BILDER");
        if (!ordner.isEmpty())
            aufnahme.save(ordner + QStringLiteral("/lumisk-") + name + QStringLiteral(".png"));
        // The pane begins 32 pixels below the strip, under the menu bar.
        const QPoint oben = f.form.centralWidget()->mapTo(&f.form, QPoint(0, 32));
        // Only picture panes are compared pixel by pixel.
        if (f.form.paneArt() == PaneArt::Bild) {
            // JPEG is lossy, so each channel may differ by up to 24; the other formats must match
            // exactly.
            const int toleranz = name.endsWith(QLatin1String(".jpg")) ? 24 : 0;
            // Samples the top-left corner, the centre and the bottom-right corner of the 120 by 90
            // picture, each offset by the pane's top left.
            for (const QPoint p : {QPoint(0, 0), QPoint(60, 45), QPoint(119, 89)}) {
                const QRgb gesehen = aufnahme.pixel(oben + p);
                const QRgb erwartet = bild.pixel(p);
                QVERIFY(qAbs(qRed(gesehen) - qRed(erwartet)) <= toleranz);
                QVERIFY(qAbs(qGreen(gesehen) - qGreen(erwartet)) <= toleranz);
                QVERIFY(qAbs(qBlue(gesehen) - qBlue(erwartet)) <= toleranz);
            }
        }
        // Whatever the kind, the chosen pane must be visible after the file is shown.
        QVERIFY(f.form.aktuellePane()->isVisible());
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot, with its data function first.
QTEST_MAIN(TestLumiskPanes)
#include "tst_lumisk_panes.moc"
