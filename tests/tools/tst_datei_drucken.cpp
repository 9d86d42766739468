// Printing a file into a PDF (there is no printer here): text in its encoding, RTF formatted,
// pictures at their size or scaled down to the page, never cut off; failures are told; the user
// may decline the PDF.
#include "oberflaeche/drucker.h"
#include "oberflaeche/meldung.h"
#include "support/pdf_pruefen.h"
#include "support/testumgebung.h"
#include "tools/datei_drucken.h"

#include <QFont>
#include <QImage>
#include <QtTest>

class TestDateiDrucken : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_umgebung;
    QString m_pdf;
    int m_gefragt = 0;

    QString bild(const QString& name, QSize groesse, const char* format) {
        if (qstrcmp(format, "svg") == 0)
            return m_umgebung->dateiAnlegen(
                name, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                     "height=\"%2\"><rect width=\"%1\" height=\"%2\" "
                                     "fill=\"darkcyan\"/></svg>\n")
                          .arg(groesse.width())
                          .arg(groesse.height())
                          .toUtf8());
        QImage b(groesse, QImage::Format_RGB32);
        b.fill(Qt::darkCyan);
        const QString pfad = m_umgebung->ordner() + u'/' + name;
        if (!b.save(pfad, format))
            return {};
        return pfad;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "poppler-utils fehlt");
    }
    void init() {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_pdf = m_umgebung->ordner() + QStringLiteral("/druck.pdf");
        m_gefragt = 0;
        PdfZielAntwortSetzen([this](const QString&) {
            ++m_gefragt;
            return m_pdf;
        });
    }
    void cleanup() {
        PdfZielAntwortSetzen({});
        m_umgebung.reset();
    }

    void text_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("UTF-8") << "brief.txt" << QByteArray("Grüße aus Köln\n  eingerückt\n")
                               << "Grüße aus Köln";
        QTest::newRow("Windows-1252") << "alt.txt"
                                      << QByteArray("Stra\xdf"
                                                    "e in M\xfcnchen")
                                      << "Straße in München";
        QTest::newRow("RTF") << "form.rtf"
                             << QByteArray("{\\rtf1\\ansi {\\b Fett} und normal\\par}")
                             << "Fett und normal";
    }
    void text() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, erwartet);
        const QString pfad = m_umgebung->dateiAnlegen(name, inhalt);
        MeldungSkript meldungen{MeldungAntwort::Ja};
        QVERIFY(DateiDrucken(pfad, QFont(QStringLiteral("Courier New"), 10)));
        QCOMPARE(meldungen.anzahl(), 1); // the question whether to print into a PDF
        const QString gedruckt = PdfText(m_pdf);
        QVERIFY2(gedruckt.contains(erwartet), qPrintable(gedruckt));
        QVERIFY(!gedruckt.contains(QLatin1String("rtf1")));
    }

    // A picture is printed whole: at its size when it fits, else scaled down to the page. Any
    // format Qt's image plugins read is one, known by its extension or by its content.
    void bild_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("pixel");
        QTest::addColumn<bool>("verkleinert");
        QTest::newRow("klein") << "foto.jpg" << QByteArray("jpeg") << QSize(192, 96) << false;
        QTest::newRow("gross, .JPG")
            << "FOTO.JPG" << QByteArray("jpeg") << QSize(6000, 2000) << true;
        QTest::newRow("hoch") << "hoch.jpg" << QByteArray("jpeg") << QSize(1000, 5000) << true;
        QTest::newRow("png") << "grafik.png" << QByteArray("png") << QSize(144, 96) << false;
        QTest::newRow("tiff") << "scan.tiff" << QByteArray("tiff") << QSize(96, 192) << false;
        QTest::newRow("svg") << "plan.svg" << QByteArray("svg") << QSize(96, 96) << false;
        QTest::newRow("png by content")
            << "anhang.dat" << QByteArray("png") << QSize(192, 48) << false;
    }
    void bild() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QSize, pixel);
        QFETCH(bool, verkleinert);
        const QString pfad = bild(name, pixel, format.constData());
        QVERIFY2(!pfad.isEmpty(), "Qt schreibt das Format nicht: ein Bildformat-Plugin fehlt");
        MeldungSkript meldungen{MeldungAntwort::Ja};
        QVERIFY(DateiDrucken(pfad, QFont()));
        const QList<QSizeF> bilder = PdfBildGroessen(m_pdf);
        QCOMPARE(bilder.size(), 1);
        const QSizeF zoll = bilder.constFirst();
        // The page, A4 or Letter, is at most 8.5 × 11.7 inches.
        QVERIFY2(zoll.width() <= 8.5 && zoll.height() <= 11.7,
                 qPrintable(QStringLiteral("%1 x %2").arg(zoll.width()).arg(zoll.height())));
        QVERIFY(qAbs(zoll.width() / zoll.height() - double(pixel.width()) / pixel.height()) < 0.02);
        if (!verkleinert)
            QVERIFY(qAbs(zoll.width() - pixel.width() / 96.0) < 0.05);
        else
            QVERIFY(zoll.width() > 7.0 || zoll.height() > 10.0);
    }

    void fehler_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("pdfOrdnerFehlt");
        QTest::newRow("fehlende Datei") << "" << QByteArray() << false;
        QTest::newRow("kaputtes Bild") << "kaputt.jpg" << QByteArray("kein JPEG") << false;
        QTest::newRow("PDF nicht schreibbar") << "a.txt" << QByteArray("Text") << true;
    }
    void fehler() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, pdfOrdnerFehlt);
        const QString pfad = name.isEmpty() ? m_umgebung->ordner() + QStringLiteral("/weg.txt")
                                            : m_umgebung->dateiAnlegen(name, inhalt);
        if (pdfOrdnerFehlt)
            m_pdf = m_umgebung->ordner() + QStringLiteral("/fehlt/druck.pdf");
        MeldungSkript meldungen{MeldungAntwort::Ja};
        QVERIFY(!DateiDrucken(pfad, QFont()));
        QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Drucken"));
        QVERIFY(meldungen.letzte().text.contains(QLatin1String("konnte nicht gedruckt werden")));
        QVERIFY(!QFile::exists(m_pdf));
    }

    // "Nein" to the PDF: nothing printed, nothing more said.
    void pdfAbgelehnt() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("a.txt"), "Text");
        MeldungSkript meldungen{MeldungAntwort::Nein};
        QVERIFY(!DateiDrucken(pfad, QFont()));
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(m_gefragt, 0);
        QVERIFY(!QFile::exists(m_pdf));
    }
};

QTEST_MAIN(TestDateiDrucken)
#include "tst_datei_drucken.moc"
