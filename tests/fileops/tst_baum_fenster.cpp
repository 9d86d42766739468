// The tree mode through the real window: the tree starts at the drive's root, moving the
// selection makes the other pane follow (a folder, the folder of an archive's inside), the status
// line tells about the node, a typed folder is walked to by its real names, and the file menu's
// commands act on the selected node.
#include "archives/archiv_fixtures.h"
#include "befehle_welt.h"
#include "common/textformate.h"
#include "oberflaeche/drucker.h"
#include "support/pdf_pruefen.h"
#include "views/baum_ansicht.h"
#include "views/baum_modell.h"

#include <QtTest>

class TestBaumFenster : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    BaumAnsicht& baum() { return *m_welt->form->baum(1); }
    BaumModell& modell() { return *baum().baumModell(); }

    // Starts the window with pane 1 in tree mode and waits for the drive's first level.
    HauptForm& start() {
        HauptFormWelt::fenster("Fenster1", 1);
        HauptForm& form = m_welt->start();
        if (!QTest::qWaitFor([&] { return modell().istGelesen(modell().wurzel()); }, 5000))
            qWarning("Wurzel nicht gelesen");
        return form;
    }
    // Selects a node as the keyboard does and releases the key.
    void waehlen(const QString& schluessel) {
        const QModelIndex knoten = modell().suchen(schluessel);
        QVERIFY2(knoten.isValid(), qPrintable(schluessel));
        baum().setFocus();
        baum().setCurrentIndex(knoten);
        QTest::keyRelease(&baum(), Qt::Key_Down);
    }

private slots:
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Daten/Briefe/Alt"));
        m_welt->dateiAnlegen("Daten/Briefe/brief.txt", "Hallo");
        QVERIFY(ZipAnlegen(m_welt->p("Daten/p.zip"), {{"innen.txt", "im Archiv"}}));
        HauptFormWelt::allgemein("AutoWechsel", 1);
    }
    void cleanup() {
        PdfZielAntwortSetzen({});
        m_welt.reset();
    }

    void startUndFolgen() {
        HauptForm& form = start();
        QCOMPARE(form.pane(1).path, QStringLiteral("c:\\"));
        QCOMPARE(form.pane(2).path, QStringLiteral("c:\\"));
        QVERIFY(modell().data(modell().wurzel()).toString().endsWith(QLatin1String(" (C:)")));
        // Down to "Daten": the other pane lists it, the status line shows the folder.
        baum().expand(modell().suchen(QStringLiteral("c:\\Daten")));
        waehlen(QStringLiteral("c:\\Daten"));
        QCOMPARE(form.pane(1).path, QStringLiteral("c:\\Daten"));
        QCOMPARE(form.fensterTitel(1)->text(), QStringLiteral("C:\\Daten"));
        QCOMPARE(form.pane(2).path, QStringLiteral("c:\\Daten"));
        QVERIFY(form.statusZeile(1)->text().startsWith(
            QLatin1String("1 Objekt markiert   0 Bytes   ")));
        // The same folder again does not list the other pane again.
        form.fenster(2)->setzeAktuellenEintrag(2);
        waehlen(QStringLiteral("c:\\Daten"));
        QCOMPARE(form.fenster(2)->aktuellerEintrag(), 2);
        // An archive node opens its inside there.
        QVERIFY(QTest::qWaitFor([&] { return modell().istGelesen(modell().suchen("c:\\Daten")); }));
        waehlen(QStringLiteral("c:\\Daten\\p.zip"));
        QVERIFY(form.pane(2).inArchive);
        QCOMPARE(form.pane(1).path, QStringLiteral("c:\\Daten\\p.zip") + QChar(0xFF));
        QCOMPARE(form.fensterTitel(1)->text(), QStringLiteral("C:\\Daten"));
        // Tab takes the keyboard to the other pane.
        baum().setFocus();
        QTest::keyClick(&baum(), Qt::Key_Tab);
        QCOMPARE(form.aktivesFenster(), 2);
    }

    // A typed folder in another case is found by the real names on the way.
    void ordnerWechseln() {
        HauptForm& form = start();
        form.OrdnerWechselnBaum(1, QStringLiteral("C:\\DATEN\\briefe\\ALT\\"));
        QVERIFY(
            QTest::qWaitFor([&] { return form.pane(1).path == "c:\\Daten\\Briefe\\Alt"; }, 5000));
        QCOMPARE(form.pane(2).path, QStringLiteral("c:\\Daten\\Briefe\\Alt"));
    }

    // With "OrdnerGrösse" a folder's size is added up in the background.
    void ordnerGroesse() {
        HauptFormWelt::fenster("OrdnerGrösse", 1);
        HauptForm& form = start();
        waehlen(QStringLiteral("c:\\Daten"));
        const qint64 bytes = QFileInfo(m_welt->p("Daten/p.zip")).size() + 5;
        const QString erwartet = QStringLiteral("1 Objekt markiert   ") + ZahlGruppiert(bytes) +
                                 QStringLiteral(" Bytes   ");
        QVERIFY2(
            QTest::qWaitFor([&] { return form.statusZeile(1)->text().startsWith(erwartet); }, 5000),
            qPrintable(form.statusZeile(1)->text()));
    }

    // "Drucken" on a folder node prints its tree.
    void druckenImBaum() {
        start();
        waehlen(QStringLiteral("c:\\Daten"));
        const QString pdf = m_welt->p(QStringLiteral("baum.pdf"));
        PdfZielAntwortSetzen([&](const QString&) { return pdf; });
        m_welt->meldungen.antworten(MeldungAntwort::Ja);
        ModalSkript skript([](QDialog& d) {
            if (d.objectName() == QLatin1String("SchriftDialog"))
                d.accept();
        });
        QAction* drucken = m_welt->form->menueEintrag(QStringLiteral("Datei"), 16);
        QVERIFY(drucken->isEnabled());
        drucken->trigger();
        const QString text = PdfText(pdf).simplified();
        QVERIFY2(text.contains(QLatin1String("c:\\Daten |---Briefe |---Alt")), qPrintable(text));
    }
};

QTEST_MAIN(TestBaumFenster)
#include "tst_baum_fenster.moc"
