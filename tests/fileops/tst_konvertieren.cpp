// Picture conversion through the real main window: "Grafik konvertieren" on real selections with
// the dialog answered and the real progress window running the job, and the context menu's
// "Konvertieren nach" with the save dialog answered.
#include "befehle_welt.h"

#include "fileops/konvertieren_dialog.h"
#include "oberflaeche/datei_dialog.h"

#include <QAction>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QSpinBox>
#include <QtTest>

namespace {

QByteArray Bmp(int breite = 16, int hoehe = 12) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(qRgb(10, 200, 30));
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter(&puffer, "bmp").write(bild);
    return daten;
}

// What the test does in the dialog and what it saw there.
struct KonvertierAntwort {
    QString ziel;       // typed (null: as proposed)
    int format = 0;     // 0 BMP, 1 JPG
    int qualitaet = -1; // set when not negative
    QString vorschlag;  // proposed target before and after the format choice
    QString nachFormat;
    QString was;
    bool qualitaetAn = false;
};

} // namespace

class TestKonvertieren : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    // "Grafik konvertieren" with the dialog answered; the titles of the windows shown.
    QStringList konvertieren(KonvertierAntwort& a) {
        ModalSkript skript([&a](QDialog& d) {
            auto* k = qobject_cast<KonvertierenDialog*>(&d);
            if (!k)
                return; // the progress window runs by itself
            a.vorschlag = k->zielFeld()->currentText();
            a.was = k->wasText()->text();
            k->formatFeld()->setCurrentIndex(a.format);
            k->formatGewaehlt();
            a.nachFormat = k->zielFeld()->currentText();
            a.qualitaetAn = k->qualitaetFeld()->isEnabled();
            if (a.qualitaet >= 0)
                k->qualitaetFeld()->setValue(a.qualitaet);
            if (!a.ziel.isNull())
                k->zielFeld()->setEditText(a.ziel);
            k->findChild<QPushButton*>(QStringLiteral("SchalterKonvertierenIndex0"))->click();
        });
        m_welt->form->menueEintrag(QStringLiteral("Befehle"), 9)->trigger();
        return skript.titel();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        for (int i = 0; i < 20; ++i)
            m_welt->dateiAnlegen(QStringLiteral("Quelle/bild%1.bmp").arg(i, 2, 10, QChar(u'0')),
                                 Bmp());
        m_welt->dateiAnlegen("Quelle/Ordner/x.txt", "x");
        m_welt->start();
    }
    void cleanup() {
        DateiDialogAntwortSetzen({});
        m_welt.reset();
    }

    // 20 pictures and a folder, to JPG at 80 into a folder that does not exist: 20 JPEGs.
    void zwanzigInNeuenOrdner() {
        QStringList namen{QStringLiteral("Ordner")};
        for (int i = 0; i < 20; ++i)
            namen << QStringLiteral("bild%1.bmp").arg(i, 2, 10, QChar(u'0'));
        m_welt->markieren(1, namen);
        QVERIFY(m_welt->form->menueEintrag(QStringLiteral("Befehle"), 9)->isEnabled());
        KonvertierAntwort a;
        a.format = 1;
        a.qualitaet = 80;
        a.ziel = QStringLiteral("Neu");
        const QStringList titel = konvertieren(a);
        QCOMPARE(titel.first(), QStringLiteral("Grafik konvertieren"));
        QVERIFY(titel.contains(QStringLiteral("Fortschrittanzeige")));
        QCOMPARE(a.was, QStringLiteral("20 Dateien"));
        // Several files: the folder keeps its name whatever the format.
        QCOMPARE(a.vorschlag, QStringLiteral("c:\\Quelle"));
        QCOMPARE(a.nachFormat, QStringLiteral("c:\\Quelle"));
        QVERIFY(a.qualitaetAn);
        const QStringList da = Eintraege(m_welt->p(QStringLiteral("Quelle/Neu")));
        QCOMPARE(da.size(), 20);
        for (const QString& n : da) {
            QVERIFY(n.endsWith(QLatin1String(".bmp.jpg")));
            QImageReader leser(m_welt->p(QStringLiteral("Quelle/Neu/") + n));
            QCOMPARE(leser.format(), QByteArray("jpeg"));
            QCOMPARE(leser.size(), QSize(16, 12));
        }
    }

    // One file proposes itself with the format's extension; the quality is on for JPG only.
    void eineDatei() {
        m_welt->markieren(1, {QStringLiteral("bild03.bmp")});
        KonvertierAntwort a;
        a.format = 1;
        konvertieren(a);
        QCOMPARE(a.was, QStringLiteral("Bild03.bmp"));
        QCOMPARE(a.vorschlag, QStringLiteral("c:\\Quelle\\bild03.bmp"));
        QCOMPARE(a.nachFormat, QStringLiteral("c:\\Quelle\\bild03.jpg"));
        QImageReader leser(m_welt->p(QStringLiteral("Quelle/bild03.jpg")));
        QCOMPARE(leser.format(), QByteArray("jpeg"));

        KonvertierAntwort b;
        b.format = 0;
        b.ziel = QStringLiteral("\\Ziel\\kopie.bmp");
        m_welt->markieren(1, {QStringLiteral("bild03.bmp")});
        konvertieren(b);
        QVERIFY(!b.qualitaetAn);
        QCOMPARE(QImageReader(m_welt->p(QStringLiteral("Ziel/kopie.bmp"))).format(),
                 QByteArray("bmp"));
    }

    // Only folders selected: the dialog is not shown.
    void ohneDateien() {
        m_welt->markieren(1, {QStringLiteral("Ordner")});
        KonvertierAntwort a;
        QVERIFY(konvertieren(a).isEmpty());
    }

    // The context menu: the save dialog's name without extension gets the format's.
    void kontextMenue() {
        QString gefragt;
        DateiDialogAntwortSetzen([&](DateiDialogArt art, const QString& titel, const QString&,
                                     const QString& filter) -> QString {
            gefragt = titel + u'|' + filter.section(u'|', 0, 0) +
                      (art == DateiDialogArt::Speichern ? QStringLiteral("|speichern") : QString());
            return m_welt->p(QStringLiteral("Ziel/aus_kontext"));
        });
        MenueKontextIndex4Klick(*m_welt->form, QStringLiteral("c:\\Quelle\\bild01.bmp"), 0);
        QCOMPARE(gefragt, QStringLiteral("Datei speichern|JPEG|speichern"));
        QCOMPARE(QImageReader(m_welt->p(QStringLiteral("Ziel/aus_kontext.jpg"))).format(),
                 QByteArray("jpeg"));
        // The right pane shows the folder: the new file is listed.
        QVERIFY(
            m_welt->form->pane(2).itemNames.contains(QStringLiteral("c:\\Ziel\\aus_kontext.jpg")));

        // Cancelled: nothing happens.
        DateiDialogAntwortSetzen([](DateiDialogArt, const QString&, const QString&,
                                    const QString&) { return QString(); });
        MenueKontextIndex4Klick(*m_welt->form, QStringLiteral("c:\\Quelle\\bild01.bmp"), 1);
        QCOMPARE(Eintraege(m_welt->p(QStringLiteral("Ziel"))),
                 QStringList{QStringLiteral("aus_kontext.jpg")});
    }
};

QTEST_MAIN(TestKonvertieren)
#include "tst_konvertieren.moc"
