// The configuration dialog on the real main window: every value loaded and written back by
// "&OK", the pages the callers open, the two list pages written entry by entry, and the panes
// taking the new values at once.
#include "shell/haupt_form_welt.h"

#include "common/registry.h"
#include "config/einstellungen.h"
#include "oberflaeche/meldung.h"
#include "panes/fenster_liste.h"
#include "platform/pfade.h"
#include "shell/modal_anzeige.h"
#include "shell/parvane_version.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// Each drive tool is kept here as one value: the caption is its name and the command line is its
// data. The checks in werkzeuge read it that way.
const QString Werkzeuge = SettingsRoot + QStringLiteral("\\DatenträgerTools");
// Each folder menu entry is one value here: the description is its name and the path is its data.
// ordnerMenue seeds the key and reads it back this way.
const QString OrdnerMenue = SettingsRoot + QStringLiteral("\\Einstellungen\\OrdnerMenü");

// The four Zahl and Text helpers build their key through this function, so the seeding and the
// checks of a test address each sub-key the same way.
QString Schluessel(const QString& unter) {
    return EinstellungsPfad(unter);
}

// Every check box: its key and value.
const QList<std::pair<QString, QString>>& SchalterWerte() {
    // The list is built once and then always walked in the same order. schalterLadenUndSchreiben
    // depends on this, because it gives each entry its value by position, both when it seeds the
    // store and when it checks it. It holds 17 entries: 4 confirmations, 4 general, 8 window and 1
    // packer.
    static const QList<std::pair<QString, QString>> liste = [] {
        QList<std::pair<QString, QString>> l;
        // fromUtf8 keeps the umlauts in names such as "Löschen" and "LöschenRückgängig" intact.
        for (const char* w : {"Kopieren", "UmbVer", "Löschen", "Beenden"})
            l.append({BestaetigungenSchluessel, QString::fromUtf8(w)});
        for (const char* w : {"OrdnerMarkieren", "AutoWechsel", "TipsZeigen", "LöschenRückgängig"})
            l.append({AllgemeinSchluessel, QString::fromUtf8(w)});
        for (const char* w : {"DosNamen", "GrosseOrdner", "KleineDateien", "SymboleAnzeigen",
                              "OrdnerGrösse", "DateiBaum", "GitterNetz", "GanzeReihe"})
            l.append({FensterSchluessel, QString::fromUtf8(w)});
        // InternEntpacken is the only check box kept under the packer key. werteLadenUndSchreiben
        // expects it to be disabled.
        l.append({PackerSchluessel, QStringLiteral("InternEntpacken")});
        return l;
    }();
    return liste;
}

// The overloads differ only by argument count: with two arguments they read, with a third they
// write. Numbers and texts both go to HKEY_LOCAL_MACHINE below Schluessel(unter).
qint32 Zahl(const QString& unter, const QString& wert) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, Schluessel(unter), wert);
}
void Zahl(const QString& unter, const QString& wert, qint32 zahl) {
    RegLongSchreiben(HKEY_LOCAL_MACHINE, Schluessel(unter), wert, zahl);
}
QString Text(const QString& unter, const QString& wert) {
    return RegStringLesen(HKEY_LOCAL_MACHINE, Schluessel(unter), wert);
}
void Text(const QString& unter, const QString& wert, const QString& text) {
    RegStringSchreiben(HKEY_LOCAL_MACHINE, Schluessel(unter), wert, text);
}

// Gives the item texts in row order, so comparisons also check the order. An empty widget gives an
// empty list.
QStringList Eintraege(const QListWidget* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text();
    return texte;
}

} // namespace

class TestEinstellungen : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    std::unique_ptr<HauptForm> m_form;

    // Opens the dialog by a command and hands it to tun; returns the page it opened on.
    int oeffnen(const std::function<void()>& befehl,
                const std::function<void(Einstellungen&)>& tun = {}) {
        // If no Einstellungen dialog shows up, seite stays 0 and tun never runs.
        int seite = 0;
        // The script has to run while befehl is still executing, because seite is read as soon as
        // befehl returns.
        ModalSkript skript([&](QDialog& d) {
            auto* e = qobject_cast<Einstellungen*>(&d);
            // Dialogs other than the configuration dialog are passed over here. Scripts set up
            // inside tun deal with them.
            if (!e)
                return;
            seite = e->seite();
            if (tun)
                tun(*e);
            // If tun already closed the dialog, nothing more happens. Otherwise this rejection
            // ends the modal loop and acts as "&Abbrechen", which is what abbrechenSchreibtNichts
            // relies on.
            if (e->isVisible())
                e->reject();
        });
        befehl();
        return seite;
    }

private slots:
    // Each test starts with a fresh world. The folder "Texte" is created before the form starts,
    // so the panes list it; okWirktSofort later looks for it as "TEXTE".
    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_welt->ordnerAnlegen(QStringLiteral("Texte"));
        m_form = HauptFormWelt::starten();
        EinstellungenAnbinden(*m_form);
    }
    // The form is destroyed before the world it was started in.
    void cleanup() {
        m_form.reset();
        m_welt.reset();
    }

    // Ticked exactly for 1; "&OK" writes 0 or 1 back.
    void schalterLadenUndSchreiben() {
        // Positions 0, 3, 6, 9, 12 and 15 get 1, and the other eleven get 2. For example, Kopieren
        // gets 1, UmbVer and Löschen get 2, and Beenden gets 1 again. A stored 2 must show as
        // unticked and be written back as 0.
        int i = 0;
        for (const auto& [unter, wert] : SchalterWerte())
            Zahl(unter, wert, (i++ % 3) == 0 ? 1 : 2);
        oeffnen([&] { EinstellungenZeigen(*m_form); },
                [](Einstellungen& e) {
                    int j = 0;
                    for (const auto& [unter, wert] : SchalterWerte()) {
                        QCheckBox* box = e.schalter(wert);
                        QVERIFY2(box, qPrintable(wert));
                        QCOMPARE(box->isChecked(), (j++ % 3) == 0);
                    }
                    // uebernehmen runs before the loop after the dialog, which then reads what
                    // "&OK" wrote.
                    e.uebernehmen();
                });
        // The counter is reset so the checks follow the same positions as the seeding.
        i = 0;
        for (const auto& [unter, wert] : SchalterWerte())
            QCOMPARE(Zahl(unter, wert), (i++ % 3) == 0 ? 1 : 0);
    }

    // The numbers and texts with their rules.
    void werteLadenUndSchreiben_data() {
        // The columns are the stored compression level, the combo index expected for it, and the
        // stored picture position.
        QTest::addColumn<int>("kompression");
        QTest::addColumn<int>("kompressionIndex");
        QTest::addColumn<int>("bildPos");
        // Out-of-range levels are clamped: 7 shows and is written back as index 3, and -2 as 0.
        // Only a positive picture position shows "&Mitte" as selected.
        QTest::newRow("zu gross, negativ") << 7 << 3 << -1;
        QTest::newRow("zu klein, Mitte") << -2 << 0 << 1;
        QTest::newRow("normal, Fläche") << 2 << 2 << 0;
    }
    void werteLadenUndSchreiben() {
        QFETCH(int, kompression);
        QFETCH(int, kompressionIndex);
        QFETCH(int, bildPos);
        Zahl(PackerSchluessel, QStringLiteral("CompressLevel"), kompression);
        Zahl(FensterSchluessel, QStringLiteral("BildPos"), bildPos);
        // The viewer text is stored empty. The dialog fills in programme + "lumisk", and "&OK"
        // writes that back too.
        Text(AllgemeinSchluessel, QStringLiteral("Betrachter"), QString());
        Text(AllgemeinSchluessel, QStringLiteral("Editor"), QStringLiteral("c:\\bin\\ed"));
        Text(PackerSchluessel, QStringLiteral("ARJ"), QStringLiteral("/usr/bin/arj"));
        // programme is the base of the expected default viewer path. It is taken from the running
        // form.
        const QString programme = PfadMitBackslash(m_form->programmOrdner());
        oeffnen([&] { EinstellungenZeigen(*m_form); },
                [&](Einstellungen& e) {
                    QCOMPARE(e.kompression()->currentIndex(), kompressionIndex);
                    QCOMPARE(e.bildMitte()->isChecked(), bildPos > 0);
                    QCOMPARE(e.feld(QStringLiteral("Betrachter"))->text(), programme + "lumisk");
                    QCOMPARE(e.feld(QStringLiteral("Editor"))->text(),
                             QStringLiteral("c:\\bin\\ed"));
                    QCOMPARE(e.feld(QStringLiteral("ARJ"))->text(), QStringLiteral("/usr/bin/arj"));
                    // Linux has no short names and always unpacks itself: shown, not to be changed.
                    QVERIFY(!e.schalter(QStringLiteral("DosNamen"))->isEnabled());
                    QVERIFY(!e.schalter(QStringLiteral("InternEntpacken"))->isEnabled());
                    // The surrounding spaces are dropped when the value is written, so the store
                    // gets "c:\tmp".
                    e.feld(QStringLiteral("TempOrdner"))->setText(QStringLiteral("  c:\\tmp  "));
                    // "&Mitte" is selected in every row, so BildPos reads 1 afterwards whatever
                    // was seeded.
                    e.bildMitte()->setChecked(true);
                    e.uebernehmen();
                });
        // The level is written as the combo index, not as the stored number. The seeded 7
        // therefore comes back as 3.
        QCOMPARE(Zahl(PackerSchluessel, QStringLiteral("CompressLevel")), kompressionIndex);
        QCOMPARE(Zahl(FensterSchluessel, QStringLiteral("BildPos")), 1);
        QCOMPARE(Text(AllgemeinSchluessel, QStringLiteral("Betrachter")), programme + "lumisk");
        QCOMPARE(Text(PackerSchluessel, QStringLiteral("TempOrdner")), QStringLiteral("c:\\tmp"));
        // Reopened, "&Mitte" is selected.
        oeffnen([&] { EinstellungenZeigen(*m_form); },
                [](Einstellungen& e) { QVERIFY(e.bildMitte()->isChecked()); });
    }

    // "&Abbrechen" writes nothing of the value pages.
    void abbrechenSchreibtNichts() {
        // The grid is seeded as on, so unticking it in the dialog is a real change that
        // "&Abbrechen" must throw away.
        Zahl(FensterSchluessel, QStringLiteral("GitterNetz"), 1);
        bool geaendert = false;
        oeffnen([&] { EinstellungenZeigen(*m_form); },
                [&](Einstellungen& e) {
                    e.schalter(QStringLiteral("GitterNetz"))->setChecked(false);
                    // The sample follows at once.
                    QVERIFY(!e.muster()->showGrid());
                    geaendert = true;
                });
        // Without this guard, the check below would pass even if the dialog never opened.
        QVERIFY2(geaendert, "the dialog did not open");
        QCOMPARE(Zahl(FensterSchluessel, QStringLiteral("GitterNetz")), 1);
    }

    // The page each caller opens.
    void seiten() {
        // The "Befehle" menu entry opens page 1 and the "Archiv" entry opens page 3. Explicit page
        // numbers open those pages, and Ctrl+K in pane 1 opens page 1.
        QCOMPARE(oeffnen([&] { m_form->menueEintrag(QStringLiteral("Befehle"), 13)->trigger(); }),
                 1);
        QCOMPARE(oeffnen([&] { m_form->menueEintrag(QStringLiteral("Archiv"), 8)->trigger(); }), 3);
        QCOMPARE(oeffnen([&] { EinstellungenZeigen(*m_form, 4); }), 4);
        QCOMPARE(oeffnen([&] { EinstellungenZeigen(*m_form, 6); }), 6);
        QCOMPARE(oeffnen([&] {
                     // The main window has to be active so the key press reaches the pane's view.
                     // If the wait fails, the lambda returns early, seite stays 0 and the
                     // comparison fails.
                     m_form->activateWindow();
                     QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
                     QTest::keyClick(m_form->fenster(1)->ansicht(), Qt::Key_K, Qt::ControlModifier);
                 }),
                 1);
    }

    // The new user's try: grid lines off, capital folder names on, "&OK": the panes change at
    // once; the sample list was built from names, with sizes in KB.
    void okWirktSofort() {
        // The seeded values are the opposite of what the test sets later. The check after
        // MenueFensterKlick(12) makes sure pane 1 starts with grid lines, so losing them
        // afterwards shows a change.
        Zahl(FensterSchluessel, QStringLiteral("GitterNetz"), 1);
        Zahl(FensterSchluessel, QStringLiteral("GrosseOrdner"), 0);
        m_form->MenueFensterKlick(12);
        QVERIFY(m_form->fenster(1)->gitterNetz());
        QStringList musterZeile;
        oeffnen([&] { EinstellungenZeigen(*m_form); },
                [&](Einstellungen& e) {
                    // Page 2 holds the sample table of 10 rows. The five cells of row 4 are copied
                    // here and checked only after the dialog has closed.
                    e.seiteWaehlen(2);
                    QCOMPARE(e.muster()->rowCount(), 10);
                    for (int s = 0; s < 5; ++s)
                        musterZeile << e.muster()->item(4, s)->text();
                    e.schalter(QStringLiteral("GitterNetz"))->setChecked(false);
                    e.schalter(QStringLiteral("GrosseOrdner"))->setChecked(true);
                    e.uebernehmen();
                });
        QCOMPARE(musterZeile.at(0), QStringLiteral("Command.com"));
        QCOMPARE(musterZeile.at(1), QStringLiteral("93 KB"));
        QCOMPARE(musterZeile.at(3), QStringLiteral("18.10.1997 20:19"));
        // Both panes must show the change. The case-sensitive search finds the folder made in init
        // only in its upper-case form.
        for (int n = 1; n <= 2; ++n) {
            QVERIFY(!m_form->fenster(n)->gitterNetz());
            const int i =
                m_form->fenster(n)->eintragSuchen(QStringLiteral("TEXTE"), Qt::CaseSensitive);
            QVERIFY2(i >= 0, "Ordnername nicht gross");
        }
    }

    // Drive tools: added, changed (the old caption goes), removed after the question; the
    // entries stay stored when the dialog is cancelled.
    void werkzeuge() {
        // Builds a script for the entry dialog. A null name or command leaves that field as the
        // dialog filled it. speichern() decides whether the dialog is accepted or rejected.
        const auto eintragen = [](const QString& name, const QString& befehl) {
            return [name, befehl](QDialog& d) {
                auto* dt = qobject_cast<NeuBearbeitenDT*>(&d);
                QVERIFY(dt);
                if (!name.isNull())
                    dt->bezeichnung()->setText(name);
                if (!befehl.isNull())
                    dt->befehlszeile()->setText(befehl);
                if (dt->speichern())
                    dt->accept();
                else
                    dt->reject();
            };
        };
        oeffnen(
            [&] { EinstellungenZeigen(*m_form, 4); },
            [&](Einstellungen& e) {
                {
                    // Each script lives in its own block, so it is gone before the next entry
                    // dialog is scripted.
                    ModalSkript neu(
                        eintragen(QStringLiteral("Scan"), QStringLiteral("/usr/bin/fsck -n")));
                    e.werkzeugBearbeiten(false);
                    // titel() lists the captions of the dialogs the script saw: exactly one, the
                    // dialog for a new entry.
                    QCOMPARE(neu.titel(), QStringList{QStringLiteral("Neuer Menüeintrag")});
                }
                QCOMPARE(Eintraege(e.werkzeugListe()), QStringList{QStringLiteral("Scan")});
                // The program's name after "Öffnen mit:".
                QVERIFY2(e.oeffnenMit()->text().startsWith(QStringLiteral("Fsck")),
                         qPrintable(e.oeffnenMit()->text()));
                {
                    // A new entry without a command line is refused with a message.
                    MeldungSkript meldung;
                    // Only the caption is set. The command field stays as the new-entry dialog
                    // left it, which leads to one error message.
                    ModalSkript leer(eintragen(QStringLiteral("Leer"), QString()));
                    e.werkzeugBearbeiten(false);
                    QCOMPARE(meldung.anzahl(), 1);
                    QCOMPARE(meldung.letzte().titel, QStringLiteral("Fehler - Befehlszeile fehlt"));
                }
                {
                    // The command line is left alone, so the renamed entry keeps "/usr/bin/fsck
                    // -n" under its new caption.
                    ModalSkript aendern(eintragen(QStringLiteral("Prüfen"), QString()));
                    e.werkzeugListe()->setCurrentRow(0);
                    e.werkzeugBearbeiten(true);
                    QCOMPARE(aendern.titel(), QStringList{QStringLiteral("Menüeintrag ändern")});
                }
                QCOMPARE(Eintraege(e.werkzeugListe()), QStringList{QStringLiteral("Prüfen")});
                // The store already holds the change while the dialog is still open. The list
                // pages write each entry at once, not on "&OK".
                QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, Werkzeuge, QStringLiteral("Prüfen")),
                         QStringLiteral("/usr/bin/fsck -n"));
            });
        // Cancelled: the entry stays stored.
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, Werkzeuge, QStringLiteral("Prüfen")),
                 QStringLiteral("/usr/bin/fsck -n"));
        // The dialog is opened again to remove the entry. Answering "Nein" keeps it, and only the
        // "Ja" answer empties the list and deletes the stored value.
        oeffnen([&] { EinstellungenZeigen(*m_form, 4); },
                [&](Einstellungen& e) {
                    MeldungSkript nein{MeldungAntwort::Nein};
                    e.werkzeugEntfernen();
                    QCOMPARE(nein.letzte().titel, QStringLiteral("Parvane - Eintrag entfernen"));
                    QCOMPARE(e.werkzeugListe()->count(), 1);
                    MeldungSkript ja{MeldungAntwort::Ja};
                    e.werkzeugEntfernen();
                    QCOMPARE(e.werkzeugListe()->count(), 0);
                });
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, Werkzeuge, QStringLiteral("Prüfen")));
    }

    // The folder menu: the first entry shown, a click on the third, change and delete.
    void ordnerMenue() {
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, OrdnerMenue);
        for (const char* n : {"Eins", "Zwei", "Drei"})
            RegStringSchreiben(HKEY_LOCAL_MACHINE, OrdnerMenue, QString::fromLatin1(n),
                               QStringLiteral("c:\\") + QString::fromLatin1(n));
        oeffnen([&] { EinstellungenZeigen(*m_form, 6); },
                [&](Einstellungen& e) {
                    // The dialog opens with row 0 selected and its description in the field.
                    QCOMPARE(e.ordnerListe()->currentRow(), 0);
                    QCOMPARE(e.ordnerBeschreibung()->text(), QStringLiteral("Eins"));
                    QListWidget* liste = e.ordnerListe();
                    // A real mouse click at the centre of the third row shows that the fields
                    // follow the selection.
                    const QRect feld = liste->visualItemRect(liste->item(2));
                    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
                    QCOMPARE(e.ordnerBeschreibung()->text(), QStringLiteral("Drei"));
                    QCOMPARE(e.ordnerPfad()->text(), QStringLiteral("c:\\Drei"));
                    // The spaces are trimmed, so the third entry is renamed "Vier". It keeps its
                    // path c:\Drei, as the final check of the store confirms.
                    e.ordnerBeschreibung()->setText(QStringLiteral(" Vier "));
                    e.ordnerAendern();
                    QCOMPARE(Eintraege(liste),
                             (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei"),
                                          QStringLiteral("Vier")}));
                    liste->setCurrentRow(0);
                    e.ordnerLoeschen();
                    QCOMPARE(Eintraege(liste),
                             (QStringList{QStringLiteral("Zwei"), QStringLiteral("Vier")}));
                    // Empty fields add nothing.
                    e.ordnerBeschreibung()->clear();
                    e.ordnerHinzufuegen();
                    QCOMPARE(liste->count(), 2);
                });
        // The dialog was closed by rejection, yet "Vier" is stored, because changes on this page
        // are written entry by entry.
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, OrdnerMenue, QStringLiteral("Vier")),
                 QStringLiteral("c:\\Drei"));
    }

    // The about box: the program's title, no links while there are none.
    void info() {
        QString titel;
        // links starts at -1, so the final check for 0 also proves the script ran.
        int links = -1;
        ModalSkript skript([&](QDialog& d) {
            if (auto* t = d.findChild<QLabel*>(QStringLiteral("Titel")))
                titel = t->text();
            links = 0;
            for (const QLabel* l : d.findChildren<QLabel*>())
                links += l->openExternalLinks() || l->text().contains(u'@') ? 1 : 0;
            d.findChild<QPushButton*>(QStringLiteral("SchalterOk"))->click();
        });
        // The fourth entry of the "Hilfe" menu opens the about box. The script closes it through
        // its "SchalterOk" button.
        m_form->menueEintrag(QStringLiteral("Hilfe"), 4)->trigger();
        QCOMPARE(skript.titel(), QStringList{QStringLiteral("Info über Parvane")});
        QCOMPARE(titel, ParvaneTitel());
        QCOMPARE(links, 0);
    }

    // Every close sends the main window's signal, so the menus built from the lists follow.
    void signalBeiJedemSchliessen() {
        // The first opening is closed by rejection and the second by uebernehmen. The count rises
        // by one each time.
        QSignalSpy spion(m_form.get(), &HauptForm::einstellungenGeaendert);
        oeffnen([&] { EinstellungenZeigen(*m_form); });
        QCOMPARE(spion.count(), 1);
        oeffnen([&] { EinstellungenZeigen(*m_form); }, [](Einstellungen& e) { e.uebernehmen(); });
        QCOMPARE(spion.count(), 2);
    }
};

QTEST_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
