// The pane context menu through the real window: what it offers per item and pane mode, its verb
// entries, the keys that open it and what its entries run.
#include "archives/archiv_fixtures.h"
#include "befehle_welt.h"
#include "common/registry.h"
#include "common/registry_konstanten.h"
#include "fileops/kontext_menue.h"
#include "platform/datei_oeffnen.h"
#include "support/test_bilder.h"

#include <QMenu>
#include <QtTest>

class TestKontextMenue : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;
    KontextMenue* m_menue = nullptr;

    // The shown entries of the menu, top to bottom ("-" for a separator), "(aus)" after an entry
    // that is off.
    QStringList sichtbar() const {
        QStringList texte;
        for (const QAction* a : m_menue->menue()->actions()) {
            if (!a->isVisible())
                continue;
            if (a->isSeparator()) {
                if (!texte.isEmpty() && texte.constLast() != u"-")
                    texte.append(QStringLiteral("-"));
                continue;
            }
            QString text = a->text();
            text.remove(u'&');
            texte.append(a->isEnabled() ? text : text + QStringLiteral(" (aus)"));
        }
        return texte;
    }
    HauptForm& start() {
        HauptForm& form = m_welt->start();
        m_menue = &KontextMenueAnbinden(form);
        return form;
    }
    void fuer(const QString& name) {
        m_welt->markieren(1, {name});
        m_menue->erstellen(
            m_welt->form->pane(1).itemNames.value(m_welt->form->fenster(1)->aktuellerEintrag()), 1);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/brief.xyz", "x");
        m_welt->dateiAnlegen("Quelle/bild.gif", "GIF89a");
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Ordner"));
        QVERIFY(ZipAnlegen(m_welt->p("Quelle/p.zip"), {{"texte/brief.xyz", "Brief"}}));
        // A file type of the store with three verbs, listed in the store's order.
        RegSchluesselAnlegen(HKEY_CLASSES_ROOT, QStringLiteral(".xyz"));
        RegStringSchreiben(HKEY_CLASSES_ROOT, QStringLiteral(".xyz"), {},
                           QStringLiteral("xyzdatei"));
        for (const char* verb : {"print", "printto", "open", "zeigen"}) {
            const QString key = QStringLiteral("xyzdatei\\shell\\") + QLatin1String(verb);
            RegSchluesselAnlegen(HKEY_CLASSES_ROOT, key + QStringLiteral("\\command"));
            RegStringSchreiben(HKEY_CLASSES_ROOT, key + QStringLiteral("\\command"), {},
                               QStringLiteral("/bin/true %1"));
        }
        RegStringSchreiben(HKEY_CLASSES_ROOT, QStringLiteral("xyzdatei\\shell\\zeigen"), {},
                           QStringLiteral("&Vorschau"));
    }
    void cleanup() {
        m_menue = nullptr;
        // Before the world goes: a write to the store afterwards would make its folder again.
        RegSchluesselLoeschen(HKEY_CLASSES_ROOT, QStringLiteral(".xyz"));
        RegSchluesselLoeschen(HKEY_CLASSES_ROOT, QStringLiteral("xyzdatei"));
        m_welt.reset();
    }

    // A file of a type with verbs: "open" first as "Öffnen", "print" and "printto" one "Drucken".
    void dateiImOrdner() {
        start();
        fuer(QStringLiteral("brief.xyz"));
        const QStringList texte = sichtbar();
        QCOMPARE(texte.mid(0, 3), (QStringList{"Öffnen", "Drucken", "Vorschau"}));
        QCOMPARE(m_menue->verbEintraege().at(0)->property("verb").toString(),
                 QStringLiteral("open"));
        QCOMPARE(texte.count(QStringLiteral("Drucken")), 1);
        QVERIFY(texte.contains(QStringLiteral("Ordnerliste")));
        QVERIFY(texte.contains(QStringLiteral("Ansicht")));
        QVERIFY(texte.contains(QStringLiteral("Ansehen")));
        QVERIFY(texte.contains(QStringLiteral("Eigenschaften")));
        QVERIFY(!texte.contains(QStringLiteral("Konvertieren nach")));
        QVERIFY(texte.contains(QStringLiteral("Komprimieren (aus)"))); // not built yet
        QVERIFY(texte.contains(QStringLiteral("In Fenster legen")));
    }

    // A picture offers conversion; the next item's menu has none of its entries left over.
    void bildDannOrdner() {
        start();
        fuer(QStringLiteral("bild.gif"));
        QVERIFY(sichtbar().contains(QStringLiteral("Konvertieren nach")));
        const int vorher = m_menue->verbAnzahl();
        fuer(QStringLiteral("Ordner"));
        const QStringList texte = sichtbar();
        QCOMPARE(texte.first(), QStringLiteral("Öffnen"));
        QVERIFY(!texte.contains(QStringLiteral("Konvertieren nach")));
        QVERIFY(!texte.contains(QStringLiteral("Ansehen")));
        QVERIFY(!texte.contains(QStringLiteral("Bearbeiten")));
        QVERIFY(texte.contains(QStringLiteral("Dekomprimieren (aus)")));
        QVERIFY(m_menue->verbEintraege().size() == m_menue->verbAnzahl() + 1);
        QVERIFY(vorher >= 0);
    }

    // Conversion is offered for every picture Qt's image plugins read, by its extension or, under
    // a name that says nothing, by its content; not for text that only begins like a bitmap.
    void konvertierenFuerBilder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("angeboten");
        for (const QtBild& b : QtBilder())
            QTest::newRow(b.zeile) << b.name << b.inhalt << true;
        QTest::newRow("text beginning like a bitmap")
            << "brief.dat" << QByteArray("BMW und Audi fahren vor, schreibt Anton.\n") << false;
    }
    void konvertierenFuerBilder() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, angeboten);
        QVERIFY2(!inhalt.isEmpty(), "Qt schreibt das Format nicht: ein Bildformat-Plugin fehlt");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/") + name, inhalt);
        start();
        fuer(name);
        QCOMPARE(sichtbar().contains(QStringLiteral("Konvertieren nach")), angeboten);
    }

    void imArchiv() {
        HauptForm& form = start();
        QVERIFY(form.ArchivBetreten(1, QStringLiteral("c:\\Quelle\\p.zip")));
        fuer(QStringLiteral("Texte"));
        QCOMPARE(m_menue->verbAnzahl(), -1);
        QCOMPARE(sichtbar().first(), QStringLiteral("Öffnen"));
        form.FensterDblClick(1);
        fuer(QStringLiteral("Brief.xyz"));
        const QStringList texte = sichtbar();
        QCOMPARE(texte.mid(0, 3), (QStringList{"Öffnen", "Drucken", "Vorschau"}));
        for (const char* weg : {"In Fenster legen", "Neu", "Bearbeiten", "Konvertieren nach"})
            QVERIFY2(!texte.contains(QLatin1String(weg)), weg);
        QVERIFY(texte.contains(QStringLiteral("Ansehen")));
        QVERIFY(texte.contains(QStringLiteral("Kopieren")));
    }

    // The Menu key and Shift+F10 open it for the current item, never for "[..]"; a verb entry
    // opens the item with that verb.
    void tastenUndVerb() {
        HauptForm& form = start();
        m_welt->markieren(1, {"brief.xyz"});
        for (const QKeyCombination taste :
             {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::SHIFT | Qt::Key_F10)}) {
            QTest::keyClick(form.fenster(1)->ansicht(), taste.key(), taste.keyboardModifiers());
            QTRY_VERIFY(m_menue->menue()->isVisible());
            QCOMPARE(m_menue->item(), QStringLiteral("c:\\Quelle\\brief.xyz"));
            m_menue->menue()->hide();
        }
        DateiOeffnenSkript skript;
        m_menue->verbEintraege().constFirst()->trigger(); // "Öffnen": the store's open command
        QVERIFY(skript.geoeffnet.isEmpty());              // ran its own command, not the desktop
        form.fenster(1)->setzeAktuellenEintrag(0);
        QTest::keyClick(form.fenster(1)->ansicht(), Qt::Key_Menu);
        QVERIFY(!m_menue->menue()->isVisible());
    }

    // The folder list comes from the settings (the same list as the "Ordner" menu's, with
    // "&Bearbeiten" below); "Leer" without entries; an entry lists its folder.
    void ordnerListe() {
        HauptForm& form = start();
        fuer(QStringLiteral("brief.xyz"));
        QMenu* liste = m_menue->ordnerListe()->menu();
        QCOMPARE(liste->actions().size(), 3);
        QCOMPARE(liste->actions().first()->text(), QStringLiteral("Leer"));
        QCOMPARE(liste->actions().last()->text(), QStringLiteral("&Bearbeiten"));
        const QString key = SettingsRoot + QStringLiteral("\\Einstellungen\\OrdnerMenü");
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key);
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("Ziele"),
                           QStringLiteral("c:\\Ziel"));
        fuer(QStringLiteral("brief.xyz"));
        QCOMPARE(liste->actions().first()->text(), QStringLiteral("Ziele"));
        liste->actions().first()->trigger();
        QCOMPARE(form.pane(1).path, QStringLiteral("c:\\Ziel"));
    }
};

QTEST_MAIN(TestKontextMenue)
#include "tst_kontext_menue.moc"
