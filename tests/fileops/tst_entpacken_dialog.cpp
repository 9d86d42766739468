// The unpack dialog in the real main window: which items it takes, its target rules, the history
// and the hand-over to the progress window.

#include "archives/archiv_fixtures.h"
#include "fileops/befehle_anbinden.h"
#include "fileops/eingabe_liste.h"
#include "fileops/entpacken_dialog.h"
#include "fileops/operation_request.h"
#include "oberflaeche/ordner_waehlen.h"
#include "panes/fenster_liste.h"
#include "shell/haupt_form_welt.h"
#include "shell/modal_anzeige.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class TestEntpackenDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    // Built once in initTestCase and shared by every test, so files made in one test (such as
    // Ziel/datei) and remembered targets remain for the later ones.
    std::unique_ptr<HauptForm> m_form;

    // Native path of a file in the test folder, used for checks on disk.
    QString nativ(const QString& relativ) const { return m_welt->ordner() + u'/' + relativ; }

    // Makes the entry of pane 1 current whose full path ends in name.
    void waehlen(const QString& name) {
        // Refresh first so entries made since the last look are in itemNames.
        m_form->FensterAktualisieren();
        const PaneState& p = m_form->pane(1);
        int i = -1;
        // Matches a full path ending in "\name" or an entry equal to name, which lets ".." and
        // folder entries match as stored; the last match wins.
        for (int z = 0; z < p.itemNames.size(); ++z)
            if (p.itemNames.at(z).endsWith(u'\\' + name) || p.itemNames.at(z) == name)
                i = z;
        QVERIFY2(i >= 0, qPrintable(name));
        m_form->fenster(1)->setzeAktuellenEintrag(i);
    }

private slots:
    void initTestCase() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Test/Unter"));
        m_welt->ordnerAnlegen(QStringLiteral("Ziel"));
        QVERIFY(ZipAnlegen(nativ("Test/ARCHIV.ZIP"),
                           {{"texte/brief.txt", "Brief"}, {"liesmich.txt", "lies"}}));
        m_welt->dateiAnlegen(QStringLiteral("Test/brief.txt"), "x");
        m_welt->dateiAnlegen(QStringLiteral("Test/ohne"), "x");
        // A small uuencoded file whose header names Bild.GIF; uueWirdDekodiert checks the decoded
        // result.
        m_welt->dateiAnlegen(QStringLiteral("Test/bild.uue"),
                             "begin 644 Bild.GIF\r\n#86)C\r\n`\r\nend\r\n");
        // Start folders of the two panes, set before starten() builds the form.
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Test"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Ziel"));
        m_form = HauptFormWelt::starten();
        ArchivBefehleAnbinden(*m_form);
        // The dialog takes its item from pane 1, so that pane must be active; QTRY waits until the
        // focus has arrived.
        m_form->fenster(1)->fokusSetzen();
        QTRY_COMPARE(m_form->aktivesFenster(), 1);
    }
    void cleanupTestCase() { m_form.reset(); }

    void nurArchiveWerdenGenommen_data() {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<bool>("genommen");
        QTest::newRow("zip") << "ARCHIV.ZIP" << true;
        QTest::newRow("uue") << "bild.uue" << true;
        QTest::newRow("Text") << "brief.txt" << false;
        QTest::newRow("ohne Endung") << "ohne" << false;
        // Folder entries are stored with a leading ':' and the full path.
        QTest::newRow("Ordner") << ":c:\\Test\\Unter" << false;
        QTest::newRow("..") << ".." << false;
    }
    void nurArchiveWerdenGenommen() {
        QFETCH(QString, eintrag);
        QFETCH(bool, genommen);
        waehlen(eintrag);
        EntPacken dialog(*m_form);
        QCOMPARE(dialog.laden(), genommen);
        if (!genommen) {
            // A refused item leaves the tag at "Abbrechen".
            QCOMPARE(dialog.tag(), QStringLiteral("Abbrechen"));
            return;
        }
        // The default target is the other pane's folder, and creating folders is switched on.
        QCOMPARE(dialog.entpackenNach()->currentText(), QStringLiteral("c:\\Ziel"));
        QVERIFY(dialog.ordnerHerstellen()->isChecked());
    }

    void dialogZeigtArchivUndVerlauf() {
        EingabeListeMerken(QStringLiteral("d:\\Frueher"));
        waehlen("ARCHIV.ZIP");
        EntPacken dialog(*m_form);
        QVERIFY(dialog.laden());
        // The archive is named ARCHIV.ZIP on disk but appears as "Archiv.zip".
        QCOMPARE(dialog.archivText()->text(), QStringLiteral("Archiv.zip"));
        QVERIFY(dialog.entpackenNach()->findText(QStringLiteral("d:\\Frueher")) >= 0);
    }

    // "&Dekomprimieren" into a folder that does not exist yet: it is made, the archive unpacked,
    // the target remembered.
    void inNeuenOrdner() {
        waehlen("ARCHIV.ZIP");
        EntPacken dialog(*m_form);
        QVERIFY(dialog.laden());
        // Surrounding blanks are trimmed before use; the history check below looks for the trimmed
        // path.
        dialog.entpackenNach()->setEditText(QStringLiteral("  c:\\Ziel\\neu\\tief "));
        MeldungSkript skript;
        ModalSkript modal;
        dialog.dekomprimieren();
        // Only the progress window opens, and no message appears.
        QCOMPARE(modal.titel(), QStringList{"Fortschrittanzeige"});
        QCOMPARE(skript.anzahl(), 0);
        // With ordnerHerstellen checked, the folders stored in the archive (texte/) are made below
        // the new target.
        QCOMPARE(TestDateiLesen(nativ("Ziel/neu/tief/texte/brief.txt")), QByteArray("Brief"));
        QVERIFY(EingabeListeLesen().contains(QStringLiteral("c:\\Ziel\\neu\\tief")));
    }

    void ohneOrdnerFlach() {
        waehlen("ARCHIV.ZIP");
        EntPacken dialog(*m_form);
        QVERIFY(dialog.laden());
        dialog.entpackenNach()->setEditText(QStringLiteral("c:\\Ziel\\flach"));
        // Unchecked, the archive's folders are dropped and all members land side by side.
        dialog.ordnerHerstellen()->setChecked(false);
        MeldungSkript skript;
        dialog.dekomprimieren();
        QCOMPARE(Eintraege(nativ("Ziel/flach")), (QStringList{"brief.txt", "liesmich.txt"}));
    }

    void zielIstDatei() {
        m_welt->dateiAnlegen(QStringLiteral("Ziel/datei"), "x");
        waehlen("ARCHIV.ZIP");
        EntPacken dialog(*m_form);
        QVERIFY(dialog.laden());
        // The target names an existing file in other case. The message shows it with an upper-case
        // drive, no progress window opens and the file stays as it was.
        dialog.entpackenNach()->setEditText(QStringLiteral("c:\\ziel\\datei"));
        MeldungSkript skript;
        ModalSkript modal;
        dialog.dekomprimieren();
        QCOMPARE(modal.titel(), QStringList());
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text,
                 QStringLiteral("Sie können nicht mehr als eine Datei/Ordner unter einem "
                                "Dateinamen speichern.\nC:\\ziel\\datei\nmuss ein Ordner sein."));
        QCOMPARE(skript.letzte().titel, QStringLiteral("Parvane - Dekomprimieren"));
        QCOMPARE(TestDateiLesen(nativ("Ziel/datei")), QByteArray("x"));
    }

    void uueWirdDekodiert() {
        waehlen("bild.uue");
        EntPacken dialog(*m_form);
        QVERIFY(dialog.laden());
        dialog.entpackenNach()->setEditText(QStringLiteral("c:\\Ziel\\uue"));
        MeldungSkript skript;
        dialog.dekomprimieren();
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(TestDateiLesen(nativ("Ziel/uue/Bild.GIF")), QByteArray("abc"));
    }

    // The folder button puts the chosen folder into the target field.
    void ordnerWaehlen() {
        waehlen("ARCHIV.ZIP");
        EntPacken dialog(*m_form);
        QVERIFY(dialog.laden());
        QString start;
        // The hook receives the start folder as its second argument, which should be the native
        // form of the current target c:\Ziel.
        OrdnerWaehlenAntwortSetzen([&](const QString&, const QString& s) {
            start = s;
            return QStringLiteral("c:\\Test\\Unter");
        });
        // The folder button is the dialog's only tool button.
        dialog.findChild<QToolButton*>()->click();
        // Cleared at once, so later tests do not use the hook.
        OrdnerWaehlenAntwortSetzen({});
        QCOMPARE(dialog.entpackenNach()->currentText(), QStringLiteral("c:\\Test\\Unter"));
        QCOMPARE(start, nativ("Ziel"));
    }

    // Alt+F6 in the main window opens the dialog; its start button runs the job.
    void altF6() {
        waehlen("ARCHIV.ZIP");
        // Both "Datei" item 14 and "Archiv" item 1 must carry the "befehl" property.
        QAction* befehl = m_form->menueEintrag(QStringLiteral("Datei"), 14);
        QVERIFY(befehl->property("befehl").toBool());
        QVERIFY(m_form->menueEintrag(QStringLiteral("Archiv"), 1)->property("befehl").toBool());
        MeldungSkript skript;
        // Answers only the "Dekomprimieren" dialog; the progress window that follows is left
        // alone.
        ModalSkript modal([](QDialog& d) {
            if (d.windowTitle() != u"Dekomprimieren")
                return;
            d.findChild<QComboBox*>()->setEditText(QStringLiteral("c:\\Ziel\\taste"));
            for (QPushButton* s : d.findChildren<QPushButton*>())
                if (s->text() == u"&Dekomprimieren")
                    s->click();
        });
        // The key press goes to the main window, so it must be active first; QTRY waits for the
        // activation.
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        m_form->fenster(1)->fokusSetzen();
        QTest::keyClick(m_form->fenster(1)->ansicht(), Qt::Key_F6, Qt::AltModifier);
        QCOMPARE(modal.titel(), (QStringList{"Dekomprimieren", "Fortschrittanzeige"}));
        QVERIFY(Vorhanden(nativ("Ziel/taste/liesmich.txt")));
    }
};

QTEST_MAIN(TestEntpackenDialog)
#include "tst_entpacken_dialog.moc"
