// A tarball and a 7z archive as a new user meets them in the real main window: made by the
// standard tools from a folder with umlaut names, a symbolic link and an empty folder, entered
// with Enter, walked into and out of, unpacked with Alt+F6 – and then identical to the folder
// they were made of.
#include "fileops/befehle_anbinden.h"
#include "panes/fenster_liste.h"
#include "shell/haupt_form_welt.h"
#include "shell/modal_anzeige.h"
#include "support/werkzeug_aufruf.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList Texte(const HauptForm& form, int n) {
    QStringList t;
    for (const ListenEintrag& e : form.fenster(n)->eintraege())
        t.append(e.text);
    return t;
}

} // namespace

class TestTarballBenutzer : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    std::unique_ptr<HauptForm> m_form;

    QString nativ(const QString& relativ) const { return m_welt->ordner() + u'/' + relativ; }

    // Enter on the entry of pane 1 shown as text.
    void enter(const QString& text) {
        FensterListe& liste = *m_form->fenster(1);
        const int i = liste.eintragSuchen(text);
        QVERIFY2(i >= 0,
                 qPrintable(text + QStringLiteral(" fehlt in ") + Texte(*m_form, 1).join(u',')));
        liste.setzeAktuellenEintrag(i);
        QTest::keyClick(liste.ansicht(), Qt::Key_Return);
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Test"));
        m_welt->ordnerAnlegen(QStringLiteral("Ziel"));
        m_welt->ordnerAnlegen(QStringLiteral("quelle/Grüße/tiefer"));
        m_welt->ordnerAnlegen(QStringLiteral("quelle/leer"));
        m_welt->dateiAnlegen(QStringLiteral("quelle/Grüße/Äpfel.txt"), "Äpfel und Birnen\n");
        m_welt->dateiAnlegen(QStringLiteral("quelle/Grüße/tiefer/öl.bin"), QByteArray(5000, 'o'));
        m_welt->dateiAnlegen(QStringLiteral("quelle/zuerst.txt"), "z");
        QVERIFY(QFile::link(QStringLiteral("Grüße/Äpfel.txt"), nativ("quelle/verweis")));
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Test"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Ziel"));
        HauptFormWelt::bestaetigung("Kopieren", 0);
    }
    void cleanup() { m_form.reset(); }

    void packenBetretenEntpacken_data() {
        QTest::addColumn<QString>("archiv");
        QTest::addColumn<QStringList>("aufruf"); // run in quelle/; %1 the archive
        QTest::newRow("tar czf") << "tarbaum.tar.gz" << QStringList{"tar", "czf", "%1", "."};
        QTest::newRow("7zz") << "siebenbaum.7z"
                             << QStringList{"7zz", "a", "-bd", "-bso0", "-snl", "%1", "."};
    }
    void packenBetretenEntpacken() {
        QFETCH(QString, archiv);
        QFETCH(QStringList, aufruf);
        WERKZEUGE_NOETIG(aufruf.first(), QStringLiteral("diff"));
        for (QString& teil : aufruf)
            teil.replace(QStringLiteral("%1"), nativ(QStringLiteral("Test/") + archiv));
        QProcess p;
        p.setWorkingDirectory(nativ(QStringLiteral("quelle")));
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(umgebung);
        p.start(aufruf.takeFirst(), aufruf);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);

        m_form = HauptFormWelt::starten();
        DateiBefehleAnbinden(*m_form);
        ArchivBefehleAnbinden(*m_form);
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        m_form->fenster(1)->fokusSetzen();
        QTRY_COMPARE(m_form->aktivesFenster(), 1);

        // Enter goes in, into a folder, and "[..]" back out of it; names are shown with a capital
        // first letter, as for every archive.
        enter(archiv);
        QVERIFY(m_form->pane(1).inArchive);
        QCOMPARE(Texte(*m_form, 1), (QStringList{"[..]", "Grüße", "Verweis", "Zuerst.txt"}));
        enter(QStringLiteral("Grüße"));
        QCOMPARE(Texte(*m_form, 1), (QStringList{"[..]", "Tiefer", "Äpfel.txt"}));
        QCOMPARE(m_form->pane(1).itemSizes.value(2), 18);
        // F5 on a folder in there unpacks it into the other pane's folder, counted from here.
        FensterListe& liste = *m_form->fenster(1);
        liste.setzeAktuellenEintrag(liste.eintragSuchen(QStringLiteral("Tiefer")));
        QTest::keyClick(liste.ansicht(), Qt::Key_F5);
        QCOMPARE(QFileInfo(nativ(QStringLiteral("Ziel/tiefer/öl.bin"))).size(), 5000);
        QVERIFY(QDir(nativ(QStringLiteral("Ziel/tiefer"))).removeRecursively());
        QVERIFY(m_form->pane(1).inArchive);
        enter(QStringLiteral("[..]"));
        QCOMPARE(Texte(*m_form, 1).value(1), QStringLiteral("Grüße"));

        // Alt+F6 unpacks the archive the pane shows.
        const QString name = archiv.section(u'.', 0, 0);
        ModalSkript modal([name](QDialog& d) {
            if (d.windowTitle() != u"Dekomprimieren")
                return;
            d.findChild<QComboBox*>()->setEditText(QStringLiteral("c:\\Ziel\\") + name);
            for (QPushButton* s : d.findChildren<QPushButton*>())
                if (s->text() == u"&Dekomprimieren")
                    s->click();
        });
        const QString ziel = nativ(QStringLiteral("Ziel/") + name);
        // Window shortcuts need the main window active again after the progress window.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form->fenster(1)->ansicht(), Qt::Key_F6, Qt::AltModifier);
        QCOMPARE(modal.titel(), (QStringList{"Dekomprimieren", "Fortschrittanzeige"}));
        const Werkzeug diff =
            Laufen(QStringLiteral("diff"), {"-r", "--no-dereference", nativ("quelle"), ziel}, true);
        QVERIFY2(diff.code == 0, qPrintable(diff.ausgabe));
        QVERIFY(QFileInfo(ziel + QStringLiteral("/verweis")).isSymLink());
        QVERIFY(QFileInfo(ziel + QStringLiteral("/leer")).isDir());
    }

    // Alt+F5 on a folder with a target typed as ".tar.gz": a tarball the standard tool accepts
    // and unpacks to that folder.
    void altF5() {
        WERKZEUGE_NOETIG(QStringLiteral("tar"), QStringLiteral("diff"));
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\quelle"));
        m_form = HauptFormWelt::starten();
        DateiBefehleAnbinden(*m_form);
        ArchivBefehleAnbinden(*m_form);
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        m_form->fenster(1)->fokusSetzen();
        QTRY_COMPARE(m_form->aktivesFenster(), 1);
        FensterListe& liste = *m_form->fenster(1);
        liste.setzeAktuellenEintrag(liste.eintragSuchen(QStringLiteral("Grüße")));
        ModalSkript modal([](QDialog& d) {
            if (d.objectName() != u"Packen")
                return;
            d.findChild<QComboBox*>(QStringLiteral("PackenNach"))
                ->setEditText(QStringLiteral("c:\\Ziel\\gepackt.tar.gz"));
            for (QPushButton* s : d.findChildren<QPushButton*>())
                if (s->text() == u"&Komprimieren")
                    s->click();
        });
        QTest::keyClick(liste.ansicht(), Qt::Key_F5, Qt::AltModifier);
        QVERIFY(modal.titel().contains(QStringLiteral("Fortschrittanzeige")));
        const QString archiv = nativ(QStringLiteral("Ziel/gepackt.tar.gz"));
        QVERIFY(QFileInfo::exists(archiv));
        QTemporaryDir aus;
        QCOMPARE(Laufen(QStringLiteral("tar"), {"-xf", archiv, "-C", aus.path()}).code, 0);
        const Werkzeug diff = Laufen(QStringLiteral("diff"),
                                     {"-r", "--no-dereference", nativ("quelle/Grüße"),
                                      aus.path() + QStringLiteral("/Grüße")},
                                     true);
        QVERIFY2(diff.code == 0, qPrintable(diff.ausgabe));
    }
};

QTEST_MAIN(TestTarballBenutzer)
#include "tst_tarball_benutzer.moc"
