// "Drucken" in the file menu through the real window, into a PDF (there is no printer here): the
// font is asked first, a folder prints its subfolder structure, a file its text, an archive
// member after it was unpacked; "[..]" and a cancelled font choice print nothing.
#include "archives/archiv_fixtures.h"
#include "befehle_welt.h"
#include "config/schrift_dialog.h"
#include "oberflaeche/drucker.h"
#include "support/pdf_pruefen.h"

#include <QtTest>

class TestDrucken : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;
    // Path that the PDF target hook returns, set in init.
    QString m_pdf;

    // Runs the menu item with the font dialog answered.
    QStringList drucken(bool schriftWaehlen = true) {
        // Acts only on the dialog named "SchriftDialog" and leaves every other modal untouched; it
        // clicks "&Drucken" to accept the font or "&Abbrechen" to cancel.
        ModalSkript skript([schriftWaehlen](QDialog& d) {
            if (d.objectName() != QLatin1String("SchriftDialog"))
                return;
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text() ==
                    (schriftWaehlen ? QLatin1String("&Drucken") : QLatin1String("&Abbrechen")))
                    b->click();
        });
        // Item 16 of the "Datei" menu is "Drucken".
        m_welt->form->menueEintrag(QStringLiteral("Datei"), 16)->trigger();
        // The titles of the modal dialogs shown during the run, in order.
        return skript.titel();
    }

private slots:
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        // Daten gets a two-level subtree and a sibling, while Leer has no subfolders; these give
        // the expected tree lines in ordnerUndDatei_data.
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Daten/Briefe/Alt"));
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Daten/Fotos"));
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Leer"));
        m_welt->dateiAnlegen("Quelle/Brief.txt", "Lieber Hans,\nviele Grüße");
        QVERIFY(ZipAnlegen(m_welt->p("Quelle/p.zip"), {{"notiz.txt", "Notiz im Archiv"}}));
        m_pdf = m_welt->p(QStringLiteral("druck.pdf"));
        // Every request for a PDF target gets m_pdf, whatever is suggested.
        PdfZielAntwortSetzen([this](const QString&) { return m_pdf; });
    }
    void cleanup() {
        // The hook captures this, so it is cleared before the world goes away.
        PdfZielAntwortSetzen({});
        m_welt.reset();
    }

    void ordnerUndDatei_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("Ordner") << "Daten"
                                << QStringList{"c:\\Quelle\\Daten", "  |---Briefe", "  |   |---Alt",
                                               "  |---Fotos"};
        QTest::newRow("Ordner ohne Unterordner") << "Leer" << QStringList{"c:\\Quelle\\Leer"};
        QTest::newRow("Datei") << "Brief.txt" << QStringList{"Lieber Hans,", "viele Grüße"};
    }
    void ordnerUndDatei() {
        QFETCH(QString, item);
        QFETCH(QStringList, zeilen);
        m_welt->start();
        m_welt->markieren(1, {item});
        // The single message before printing is answered Ja, and the test then expects exactly one
        // message.
        m_welt->meldungen.antworten(MeldungAntwort::Ja); // print into a PDF
        const QStringList fenster = drucken();
        QCOMPARE(fenster.value(0), QStringLiteral("Schriftart wählen..."));
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(1));
        QStringList gedruckt = PdfText(m_pdf).split(u'\n');
        // The layout of the PDF's text depends on the font: compare without the blanks' widths.
        for (QString& z : gedruckt)
            z = z.simplified();
        for (const QString& zeile : zeilen)
            QVERIFY2(gedruckt.contains(zeile.simplified()), qPrintable(gedruckt.join(u'|')));
    }

    void nichtsGedruckt_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("schriftWaehlen");
        QTest::newRow("[..]") << ".." << true;
        QTest::newRow("Schrift abgebrochen") << "Brief.txt" << false;
    }
    void nichtsGedruckt() {
        QFETCH(QString, item);
        QFETCH(bool, schriftWaehlen);
        HauptForm& form = m_welt->start();
        // Row 0 of the pane is "[..]".
        if (item == QLatin1String(".."))
            form.fenster(1)->setzeAktuellenEintrag(0);
        else
            m_welt->markieren(1, {item});
        const QStringList fenster = drucken(schriftWaehlen);
        // For "[..]" not even the font dialog opens; a cancelled font choice shows that one
        // dialog.
        QCOMPARE(fenster.size(), item == QLatin1String("..") ? 0 : 1);
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(0));
        // No print was made, so no PDF file exists.
        QVERIFY(!QFile::exists(m_pdf));
    }

    // A member is unpacked after asking; "Nein" prints and unpacks nothing.
    void mitglied_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void mitglied() {
        QFETCH(bool, ja);
        HauptForm& form = m_welt->start();
        QVERIFY(form.ArchivBetreten(1, QStringLiteral("c:\\Quelle\\p.zip")));
        m_welt->markieren(1, {"Notiz.txt"});
        // The first answer goes to the unpack question; the second, Ja, answers the print question
        // as in ordnerUndDatei.
        m_welt->meldungen.antworten(ja ? MeldungAntwort::Ja : MeldungAntwort::Nein);
        m_welt->meldungen.antworten(MeldungAntwort::Ja);
        drucken();
        QCOMPARE(m_welt->meldungen.meldungen().constFirst().titel, QStringLiteral("Parvane"));
        QCOMPARE(QFile::exists(m_pdf), ja);
        // Whether or not it was unpacked for printing, no notiz.txt is left beside the archive.
        QVERIFY(!m_welt->da("Quelle/notiz.txt"));
        if (ja)
            QVERIFY(PdfText(m_pdf).contains(QLatin1String("Notiz im Archiv")));
    }
};

QTEST_MAIN(TestDrucken)
#include "tst_drucken.moc"
