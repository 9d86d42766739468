// The lists and small dialogs of the Ordner, Datenträger and Befehle menus through the real
// window: the folder list and drive tools submenus built from the settings, the folder jump per
// pane mode, the run dialog's history ring, and the volume label dialog.
#include "befehle_welt.h"
#include "common/registry.h"
#include "fileops/ordner_liste.h"
#include "platform/datentraeger_bezeichnung.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

const QString OrdnerKey = SettingsRoot + QStringLiteral("\\Einstellungen\\OrdnerMenü");
const QString WerkzeugKey = SettingsRoot + QStringLiteral("\\DatenträgerTools");
const QString AusfuehrenKey = SettingsRoot + QStringLiteral("\\Einstellungen\\Ausführen");

void Werte(const QString& key, const QList<std::pair<QString, QString>>& werte) {
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key);
    for (const auto& [name, wert] : werte)
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, name, wert);
}

// The captions of a menu, a separator as "-", a disabled item in brackets.
QStringList Texte(const QMenu& menue) {
    QStringList texte;
    for (const QAction* a : menue.actions())
        texte.append(a->isSeparator() ? QStringLiteral("-")
                     : a->isEnabled() ? a->text()
                                      : u'[' + a->text() + u']');
    return texte;
}

QAction* Eintrag(const QMenu& menue, const QString& name) {
    for (QAction* a : menue.actions())
        if (a->data().toString() == name)
            return a;
    return nullptr;
}

} // namespace

class TestMenueListen : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    QMenu& ordnerMenue() {
        return *m_welt->form->menueEintrag(QStringLiteral("Ordner"), 7)->menu();
    }
    QMenu& werkzeugMenue() {
        return *m_welt->form->menueEintrag(QStringLiteral("Datentraeger"), 8)->menu();
    }

private slots:
    void init() { m_welt = std::make_unique<BefehleWelt>(); }
    void cleanup() {
        BezeichnungHakenSetzen({});
        m_welt.reset();
    }

    void listen_data() {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("texte");
        const QStringList schluss{QStringLiteral("-"), QStringLiteral("&Bearbeiten")};
        QTest::newRow("keiner") << QStringList{} << QStringList{"[Leer]"} + schluss;
        QTest::newRow("einer") << QStringList{"Texte"} << QStringList{"Texte"} + schluss;
        QTest::newRow("drei, & gezeigt") << QStringList{"Bilder", "A&B", "Texte"}
                                         << QStringList{"Bilder", "A&&B", "Texte"} + schluss;
    }
    // Both lists show one item per stored name, "Leer" when there is none; a rebuild after the
    // configuration leaves nothing stale behind.
    void listen() {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, texte);
        for (const QString& key : {OrdnerKey, WerkzeugKey}) {
            RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key);
            for (const QString& name : namen)
                RegStringSchreiben(HKEY_LOCAL_MACHINE, key, name, QStringLiteral("x"));
        }
        m_welt->start();
        QCOMPARE(Texte(ordnerMenue()), texte);
        QCOMPARE(Texte(werkzeugMenue()), texte);
        for (const QString& name : namen)
            RegWertLoeschen(HKEY_LOCAL_MACHINE, OrdnerKey, name);
        emit m_welt->form->einstellungenGeaendert();
        QCOMPARE(Texte(ordnerMenue()),
                 (QStringList{"[Leer]", QStringLiteral("-"), QStringLiteral("&Bearbeiten")}));
        QCOMPARE(Texte(werkzeugMenue()), texte);
    }

    // The jump lists the folder in a list pane, moves a tree pane, and brings a registry pane
    // back to the list (through the deferred command); an empty entry does nothing.
    void sprungJeModus_data() {
        QTest::addColumn<int>("fensterItem");
        QTest::newRow("Liste") << -1;
        QTest::newRow("Baum") << 1;
        QTest::newRow("Registry") << 4;
    }
    void sprungJeModus() {
        QFETCH(int, fensterItem);
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Unter"));
        m_welt->dateiAnlegen(QStringLiteral("Quelle/Unter/a.txt"), "a");
        Werte(OrdnerKey, {{QStringLiteral("Unter"), QStringLiteral("c:\\Quelle\\Unter")},
                          {QStringLiteral("Leer"), QString()}});
        HauptForm& form = m_welt->start();
        form.fenster(1)->fokusSetzen();
        form.FensterFokusErhalten(1);
        if (fensterItem >= 0)
            form.MenueFensterKlick(fensterItem);
        const PaneMode vorher = form.pane(1).mode;
        const QString vorherPfad = form.pane(1).path;
        Eintrag(ordnerMenue(), QStringLiteral("Leer"))->trigger();
        QCOMPARE(form.pane(1).mode, vorher);
        QCOMPARE(form.pane(1).path, vorherPfad);

        Eintrag(ordnerMenue(), QStringLiteral("Unter"))->trigger();
        const PaneMode erwartet = fensterItem == 1 ? ModusBaum : ModusNormal;
        QTRY_COMPARE(form.pane(1).mode, erwartet);
        QTRY_COMPARE(PfadReparieren(form.pane(1).path), QStringLiteral("c:\\Quelle\\Unter"));
        if (erwartet == ModusNormal)
            QVERIFY(form.pane(1).itemNames.contains(QStringLiteral("c:\\Quelle\\Unter\\a.txt")));
    }

    // "&Bearbeiten" opens the configuration on the list's page.
    void bearbeitenZeigtSeite() {
        m_welt->start();
        int seite = -1;
        ModalSkript skript([&seite](QDialog& d) {
            seite = d.findChild<QTabWidget*>()->currentIndex() + 1;
            d.reject();
        });
        ordnerMenue().actions().constLast()->trigger();
        QCOMPARE(seite, 6);
        werkzeugMenue().actions().constLast()->trigger();
        QCOMPARE(seite, 4);
    }

    // A drive tool runs as typed (case kept); a missing program is told.
    void werkzeugStarten() {
        const QString marke = m_welt->p(QStringLiteral("Gestartet"));
        Werte(WerkzeugKey, {{QStringLiteral("Marke"), QStringLiteral("touch '%1'").arg(marke)},
                            {QStringLiteral("Fehlt"), QStringLiteral("gibtEsNicht123 -x")}});
        m_welt->start();
        Eintrag(werkzeugMenue(), QStringLiteral("Marke"))->trigger();
        QTRY_VERIFY(QFileInfo::exists(marke));
        Eintrag(werkzeugMenue(), QStringLiteral("Fehlt"))->trigger();
        QCOMPARE(m_welt->meldungen.letzte().titel,
                 QStringLiteral("Parvane - Datei nicht gefunden"));
        QCOMPARE(m_welt->meldungen.letzte().text,
                 QStringLiteral("Die Datei 'gibtEsNicht123' konnte nicht gefunden werden."));
    }

    // The history is a ring of 20: the 21st command goes into slot 1; one differing only in case
    // or blanks is not stored again; "AnwendungShow" 7 is read as the last option.
    void ausfuehrenVerlauf() {
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, AusfuehrenKey);
        for (int i = 1; i <= 20; ++i)
            RegStringSchreiben(HKEY_LOCAL_MACHINE, AusfuehrenKey, QString::number(i),
                               QStringLiteral("befehl%1").arg(i));
        RegLongSchreiben(HKEY_LOCAL_MACHINE, AusfuehrenKey, QStringLiteral("LetzterEintrag"), 20);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, AusfuehrenKey, QStringLiteral("AnwendungShow"), 7);
        HauptForm& form = m_welt->start();
        const QString marke = m_welt->p(QStringLiteral("NeueDatei"));
        const QString neu = QStringLiteral("touch '%1'").arg(marke);
        QStringList gezeigt;
        QString vorgabe;
        bool okLeer = true;
        int option = -1;
        ModalSkript skript([&](QDialog& d) {
            auto* feld = d.findChild<QComboBox*>(QStringLiteral("AusfuehrenDatei"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("SchalterAusfuehren0"));
            for (int i = 0; i < feld->count(); ++i)
                gezeigt.append(feld->itemText(i));
            vorgabe = feld->currentText();
            for (int i = 0; i < 3; ++i)
                if (d.findChild<QRadioButton*>(QStringLiteral("OptionsOptionen%1").arg(i))
                        ->isChecked())
                    option = i;
            feld->setEditText(QString());
            okLeer = ok->isEnabled();
            feld->setEditText(skript_text());
            ok->click();
        });
        m_text = neu;
        form.menueEintrag(QStringLiteral("Befehle"), 1)->trigger();
        QCOMPARE(gezeigt.size(), 20);
        QCOMPARE(vorgabe, QStringLiteral("befehl20"));
        QCOMPARE(option, 2);
        QVERIFY(!okLeer);
        QTRY_VERIFY(QFileInfo::exists(marke));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, AusfuehrenKey, QStringLiteral("LetzterEintrag")),
                 1);
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, AusfuehrenKey, QStringLiteral("1")), neu);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, AusfuehrenKey, QStringLiteral("AnwendungShow")),
                 3);

        // The same line in other case and with blanks: nothing new stored; it runs as typed,
        // and "BEFEHL3" is no program.
        m_text = QStringLiteral("  BEFEHL3 ");
        form.menueEintrag(QStringLiteral("Befehle"), 1)->trigger();
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, AusfuehrenKey, QStringLiteral("LetzterEintrag")),
                 1);
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, AusfuehrenKey, QStringLiteral("2")),
                 QStringLiteral("befehl2"));
        QCOMPARE(m_welt->meldungen.letzte().text,
                 QStringLiteral("Die Datei 'BEFEHL3' konnte nicht gefunden werden."));
    }

    // The label as stored is offered; left unchanged nothing is written; a drive that is only a
    // mapped folder is refused with the reason, and the dialog stays open.
    void bezeichnung() {
        int geschrieben = 0;
        BezeichnungHakenSetzen([&](const QString&, const QString&, const QString&) {
            ++geschrieben;
            return Status::Erfolg();
        });
        HauptForm& form = m_welt->start();
        int runde = 0;
        bool offen = false;
        ModalSkript skript([&](QDialog& d) {
            auto* feld = d.findChild<QLineEdit*>(QStringLiteral("NeueBezeichnung"));
            QCOMPARE(feld->maxLength(), 11);
            if (runde++ == 1)
                feld->setText(QStringLiteral("NEU"));
            for (QPushButton* k : d.findChildren<QPushButton*>())
                if (k->text() == QLatin1String("&OK"))
                    k->click();
            offen = d.isVisible();
            d.reject();
        });
        form.menueEintrag(QStringLiteral("Datentraeger"), 2)->trigger();
        QVERIFY(!offen);
        QCOMPARE(m_welt->meldungen.anzahl(), 0);
        form.menueEintrag(QStringLiteral("Datentraeger"), 2)->trigger();
        QVERIFY(offen);
        QCOMPARE(geschrieben, 0);
        QCOMPARE(m_welt->meldungen.letzte().titel,
                 QStringLiteral("Fehler - Kann Laufwerk nicht umbenennen"));
        QVERIFY2(m_welt->meldungen.letzte().text.startsWith(QStringLiteral(
                     "Die Bezeichnung von Laufwerk C: kann nicht geändert werden: ")),
                 qPrintable(m_welt->meldungen.letzte().text));
    }

    // The three pop-up titles stand after "&Ansicht"; a click opens the pop-up under its title.
    void spezialTitel() {
        HauptForm& form = m_welt->start();
        form.show();
        QStringList titel;
        for (const QAction* a : form.menuBar()->actions())
            titel.append(a->text());
        const int ansicht = int(titel.indexOf(QStringLiteral("&Ansicht")));
        QCOMPARE(titel.mid(ansicht, 5),
                 (QStringList{"&Ansicht", "Fa&voriten", "&Startmenü", "Desk&top", "A&rchiv"}));
        QAction* desktop = form.menuBar()->actions().at(ansicht + 3);
        desktop->trigger();
        auto* popup = form.findChild<QWidget*>(QStringLiteral("SpezialOrdner"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        const QPoint unterTitel =
            form.menuBar()->mapToGlobal(form.menuBar()->actionGeometry(desktop).bottomLeft());
        QVERIFY((popup->pos() - unterTitel).manhattanLength() <= 4); // the platform's frame
        popup->close();
    }

private:
    QString skript_text() const { return m_text; }
    QString m_text;
};

QTEST_MAIN(TestMenueListen)
#include "tst_menue_listen.moc"
