// The archive test window: good and damaged archives of every type, the ZIP report lines'
// progress arithmetic, and the command that opens the window for the active pane.

#include "archives/archiv_fixtures.h"
#include "archives/handgemacht.h"
#include "archives/zip_zeile.h"
#include "fileops/archiv_test_fenster.h"
#include "fileops/befehle_anbinden.h"
#include "panes/fenster_liste.h"
#include "shell/haupt_form_welt.h"
#include "shell/modal_anzeige.h"

#include <QAction>
#include <QtTest>

namespace {

const QByteArray Inhalt = "Ein Brief mit etwas Text darin, der geprüft werden kann.\r\n";

// Writes the archive of a type, good or with the data of its second member damaged.
bool ArchivSchreiben(const QString& typ, const QString& pfad, bool verdorben) {
    // Two members in every type: a short first one and the second holding Inhalt. Damage only ever
    // touches the second member's data.
    if (typ == u"zip") {
        if (!ZipAnlegen(pfad, {{"a.txt", "erster"}, {"texte/b.txt", Inhalt}}))
            return false;
        // Same length, other bytes: the stored CRC no longer fits.
        return !verdorben || DateiFlicken(pfad, "geprüft", "GEPRüFT");
    }
    // The arj branch builds its two source files in a sibling folder and runs the arj tool from
    // there. That way the stored names are the bare "a.txt" and "b.txt". With "-m0" the tool
    // stores the text uncompressed, so the damaging patch below can find "geprüft" in the archive
    // bytes.
    if (typ == u"arj") {
        const QString ordner = QFileInfo(pfad).absolutePath() + QStringLiteral("/arjquelle");
        QDir().mkpath(ordner);
        TestDateiSchreiben(ordner + "/a.txt", "erster");
        TestDateiSchreiben(ordner + "/b.txt", Inhalt);
        if (Werkzeug("arj", {"a", "-m0", pfad, "a.txt", "b.txt"}, nullptr, ordner) != 0)
            return false;
        return !verdorben || DateiFlicken(pfad, "geprüft", "GEPRüFT");
    }
    // RAR, LZH and ACE are built in memory with upper-case names and backslashes. The verdorben
    // flag on m[1] damages only the second member. Any type other than "rar" or "lzh" falls
    // through to the ACE builder.
    QList<HandMitglied> m = {{"A.TXT", "erster"}, {"TEXTE\\B.TXT", Inhalt}};
    m[1].verdorben = verdorben;
    const QByteArray d = typ == u"rar"   ? RarAnlegen(m)
                         : typ == u"lzh" ? LzhAnlegen(m)
                                         : AceAnlegen(m);
    return TestDateiSchreiben(pfad, d);
}

// Presses Escape as soon as the test has made progress.
class EscapeTesten : public ZipTesten {
public:
    using ZipTesten::ZipTesten;
    // The value goes to the real window first so the bar moves. Then Escape is sent once, at the
    // first positive value; gedrueckt keeps later values from sending it again.
    void wert(qint64 w) override {
        ZipTesten::wert(w);
        if (w > 0 && !gedrueckt) {
            gedrueckt = true;
            QTest::keyClick(this, Qt::Key_Escape);
        }
    }
    bool gedrueckt = false;
};

} // namespace

class TestArchivTestFenster : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    std::unique_ptr<HauptForm> m_form;

    // The window is run modally and the check expects a single dialog titled "Fortschritt".
    // QCOMPARE returns from the function it is in on failure, so it sits in a lambda because this
    // helper returns a QString. The helper returns the last message's text, or an empty string if
    // none came.
    QString testen(const QString& archiv, MeldungSkript& skript) {
        ZipTesten fenster(*m_form);
        fenster.archivSetzen(archiv);
        ModalSkript modal;
        ModalZeigen(fenster);
        [&] { QCOMPARE(modal.titel(), QStringList{"Fortschritt"}); }();
        return skript.anzahl() ? skript.letzte().text : QString();
    }

private slots:
    // Both panes are pointed at c:\Test before the form starts, and the archive commands are bound
    // once the form exists. The whole class shares this one form.
    void initTestCase() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Test"));
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Test"));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Test"));
        m_form = HauptFormWelt::starten();
        ArchivBefehleAnbinden(*m_form);
    }
    void cleanupTestCase() { m_form.reset(); }

    void gutUndBeschaedigt_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("verdorben");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        const QString gut = QStringLiteral("Parvane - Archiv testen");
        const QString fehlerhaft = QStringLiteral("Beim Testen des Archivs ist ein Fehler "
                                                  "aufgetreten.");
        // Five types times good and damaged gives ten rows. ZIP damage has its own title and text;
        // every other type shares "Fehler - Archiv fehlerhaft".
        for (const char* typ : {"zip", "rar", "lzh", "ace", "arj"}) {
            QTest::addRow("%s gut", typ) << typ << false << gut << "";
            QTest::addRow("%s beschädigt", typ)
                << typ << true
                << (QString::fromUtf8(typ) == u"zip" ? "Fehler - Archiv ist beschädigt"
                                                     : "Fehler - Archiv fehlerhaft")
                << (QString::fromUtf8(typ) == u"zip"
                        ? "Die Datei bzw. das Archiv ist beschädigt oder die Datei ist kein "
                          "Zip-Archiv."
                        : fehlerhaft);
        }
    }
    void gutUndBeschaedigt() {
        QFETCH(QString, typ);
        QFETCH(bool, verdorben);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        // ARJ rows need both the arj tool and lsar. Every non-ZIP type needs lsar.
        if (typ == u"arj")
            WERKZEUGE_NOETIG("arj");
        if (typ != u"zip")
            WERKZEUGE_NOETIG("lsar");
        // The flag goes in as an int, so a damaged RAR becomes "probe1.rar" and a good one
        // "probe0.rar". The file names never collide across rows.
        const QString name = QStringLiteral("probe%1.%2").arg(verdorben).arg(typ);
        QVERIFY(ArchivSchreiben(typ, m_welt->ordner() + "/Test/" + name, verdorben));
        MeldungSkript skript;
        testen(QStringLiteral("c:\\Test\\") + name, skript);
        // Good and damaged archives both end in exactly one message. For good ones only the title
        // and the Information symbol are checked.
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, titel);
        if (verdorben) {
            QCOMPARE(skript.letzte().text, text);
            QCOMPARE(skript.letzte().symbol, MeldungSymbol::Kritisch);
        } else {
            QCOMPARE(skript.letzte().symbol, MeldungSymbol::Information);
        }
    }

    void leeresZip() {
        const QString pfad = m_welt->ordner() + "/Test/leer.zip";
        // The smallest ZIP: an end record only.
        QByteArray ende("PK\x05\x06", 4);
        ende += QByteArray(18, '\0');
        TestDateiSchreiben(pfad, ende);
        MeldungSkript skript;
        QCOMPARE(testen(QStringLiteral("c:\\Test\\leer.zip"), skript),
                 QStringLiteral("Es wurden keine Dateien zum überprüfen gefunden. Womöglich ist "
                                "das Zip-Archiv leer."));
        QCOMPARE(skript.anzahl(), 1);
    }

    // Escape stops a ZIP test before it reaches the damaged member: no message then.
    void escapeBeendetZipTest() {
        QVERIFY(ArchivSchreiben("zip", m_welt->ordner() + "/Test/escape.zip", true));
        MeldungSkript skript;
        EscapeTesten fenster(*m_form);
        fenster.archivSetzen(QStringLiteral("c:\\Test\\escape.zip"));
        // Stopping with Escape still ends the dialog as Accepted. gedrueckt proves the key was
        // sent before any message could come.
        QCOMPARE(fenster.exec(), int(QDialog::Accepted));
        QVERIFY(fenster.gedrueckt);
        QCOMPARE(skript.anzahl(), 0);
    }

    void keinArchivSchliesstSofort() {
        TestDateiSchreiben(m_welt->ordner() + "/Test/brief.txt", "x");
        MeldungSkript skript;
        // A file that is not an archive closes the window without any message.
        testen(QStringLiteral("c:\\Test\\brief.txt"), skript);
        QCOMPARE(skript.anzahl(), 0);
    }

    // Each member adds up to 100 to the total; field 8 gives the number of members.
    void zipFortschritt() {
        ZipTesten fenster(*m_form);
        fenster.archivSetzen(QStringLiteral("c:\\Test\\x.zip"));
        // Each call reports member "mitglied" at "prozent" percent, with 3 members in total.
        // Trace: the maximum is 3 × 100 = 300. The second member at 50 gives 100 for the finished
        // first plus 50, which is 150.
        const auto zeile = [&](const char* mitglied, int prozent) {
            fenster.zipZeile(ZipZeileTesten(1, QString::fromUtf8(mitglied), 10, 0, prozent, 3));
        };
        zeile("a.txt", 0);
        QCOMPARE(fenster.balkenMaximum(), 300);
        zeile("a.txt", 40);
        QCOMPARE(fenster.balkenWert(), 40);
        zeile("a.txt", 100);
        QCOMPARE(fenster.balkenWert(), 100);
        zeile("texte\\b.txt", 0);
        zeile("texte\\b.txt", 50);
        QCOMPARE(fenster.balkenWert(), 150);
        // The shown path is the display form, with capitalised parts, not the stored lower-case
        // member name.
        QCOMPARE(fenster.testText(), QStringLiteral("C:\\Test\\X.zip\\Texte\\B.txt"));
    }

    // "Archiv testen" in the archive menu tests the active pane's current item.
    void befehlTestetAktuellenEintrag() {
        QVERIFY(ArchivSchreiben("zip", m_welt->ordner() + "/Test/menue.zip", false));
        m_form->FensterAktualisieren();
        // The current item is found by its full path in the active pane's list. Making it current
        // is what the command reads.
        const int n = m_form->aktivesFenster();
        const int i = m_form->pane(n).itemNames.indexOf(QStringLiteral("c:\\Test\\menue.zip"));
        QVERIFY(i >= 0);
        m_form->fenster(n)->setzeAktuellenEintrag(i);
        // The fourth entry of the "Archiv" menu must carry the "befehl" property. This checks that
        // it is the bound command before it is triggered.
        QAction* befehl = m_form->menueEintrag(QStringLiteral("Archiv"), 3);
        QVERIFY(befehl->property("befehl").toBool());
        MeldungSkript skript;
        ModalSkript modal;
        befehl->trigger();
        QCOMPARE(modal.titel(), QStringList{"Fortschritt"});
        QCOMPARE(skript.anzahl(), 1);
        QVERIFY(skript.letzte().text.contains(QStringLiteral("Menue.zip")));
    }
};

QTEST_MAIN(TestArchivTestFenster)
#include "tst_archiv_test_fenster.moc"
