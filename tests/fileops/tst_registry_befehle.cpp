// The registry view in the real window, as a user drives it: the hive list, Enter down to the
// program's settings and into a value editor, F5 and F6 between two registry panes (the targets
// they take and refuse, values already there), and a rename onto a taken name.
#include "befehle_welt.h"

#include "common/registry_daten.h"
#include "fileops/kontext_menue.h"
#include "panes/namen_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

const QString Quelle = QStringLiteral("Software\\Quelle");
const QString Ziel = QStringLiteral("Software\\Ziel");

// Every key and value of the two stored hives as "key|name=bytes", the program's own settings
// (which a command may write) left out.
void Abbild(quint32 hive, const QString& pfad, QStringList& zeilen) {
    if (pfad.compare(QStringLiteral("Software\\Orbelane"), Qt::CaseInsensitive) == 0)
        return;
    RegistryStore& store = RegistryStore::instance();
    zeilen.append(pfad);
    for (const RegistryWert& w : store.werte(hive, pfad).value_or(QList<RegistryWert>()))
        zeilen.append(pfad + QLatin1Char('|') + w.name + QLatin1Char('=') +
                      QString::fromLatin1(w.daten.toHex()));
    for (const QString& name : store.unterSchluessel(hive, pfad).value_or(QStringList()))
        Abbild(hive, pfad.isEmpty() ? name : pfad + QLatin1Char('\\') + name, zeilen);
}

QStringList Abbild() {
    QStringList zeilen;
    Abbild(HKEY_LOCAL_MACHINE, {}, zeilen);
    Abbild(HKEY_USERS, {}, zeilen);
    return zeilen;
}

} // namespace

class TestRegistryBefehle : public QObject {
    Q_OBJECT

    std::unique_ptr<BefehleWelt> m_welt;
    HauptForm* form() { return m_welt->form.get(); }

    // Pane n in the registry mode at hive\pfad, walked there with Enter from the hive list.
    void hinGehen(int n, const QString& hive, const QStringList& schluessel) {
        form()->setzeAktivesFenster(n);
        form()->fenster(n)->fokusSetzen();
        form()->NeuesFensterControl(ModusRegistry, n);
        // The rows' entries end in the name; a key at a hive's top has no "\" before its name.
        QStringList namen{QLatin1Char(':') + hive};
        for (const QString& s : schluessel)
            namen.append(namen.size() == 1 ? QLatin1Char(':') + s : s);
        for (const QString& name : namen) {
            m_welt->markieren(n, {name});
            m_welt->taste(Qt::Key_Return);
        }
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, Quelle + QStringLiteral("\\Eins\\Tief"));
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, Ziel);
        RegistryStore::instance().wertSchreiben(HKEY_LOCAL_MACHINE, Quelle + "\\Eins",
                                                QStringLiteral("Liste"), REG_MULTI_SZ,
                                                RegMultiTextDaten({"a", "b"}));
        RegLongSchreiben(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Zahl"), 0);
        m_welt->start();
    }
    void cleanup() { m_welt.reset(); }

    void hivesUndEnterBisZumDwordEditor() {
        form()->setzeAktivesFenster(1);
        form()->MenueFensterKlick(4);
        QCOMPARE(form()->pane(1).mode, ModusRegistry);
        QCOMPARE(form()->fenster(1)->anzahl(), 7);
        QCOMPARE(form()->fensterTitel(1)->text(), QStringLiteral("Registry"));
        RegLongSchreiben(HKEY_LOCAL_MACHINE, SettingsRoot, QStringLiteral("Probe"), 0);
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Orbelane", "Parvane"});
        QCOMPARE(form()->fensterTitel(1)->text(),
                 QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orbelane\\Parvane"));
        m_welt->markieren(1, {QStringLiteral("Probe")});
        QString titel;
        QString text = QStringLiteral("<nichts>");
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            titel = d->windowTitle();
            text = d->findChildren<QLineEdit*>().value(1)->text();
            d->findChildren<QLineEdit*>().value(1)->setText(QStringLiteral("12"));
            d->findChild<QPushButton*>()->click();
        });
        m_welt->taste(Qt::Key_Return);
        QCOMPARE(titel, QStringLiteral("DWord-Wert bearbeiten"));
        QCOMPARE(text, QString());
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, SettingsRoot, QStringLiteral("Probe")), 12);
        // Up goes back to Orbelane with the key just left selected.
        m_welt->markieren(1, {QStringLiteral("..")});
        m_welt->taste(Qt::Key_Return);
        QCOMPARE(form()->pane(1).path, QStringLiteral("Software\\Orbelane"));
        const int aktuell = form()->fenster(1)->aktuellerEintrag();
        QCOMPARE(form()->pane(1).itemNames.value(aktuell),
                 QStringLiteral(":Software\\Orbelane\\Parvane"));
    }

    // F5 and F6 from one registry pane to the key the other pane shows, proposed as the target.
    void kopierenUndVerschieben_data() {
        QTest::addColumn<Qt::Key>("taste");
        QTest::newRow("F5") << Qt::Key_F5;
        QTest::newRow("F6") << Qt::Key_F6;
    }
    void kopierenUndVerschieben() {
        QFETCH(Qt::Key, taste);
        hinGehen(2, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Ziel"});
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        m_welt->markieren(1, {QStringLiteral("Eins"), QStringLiteral("Zahl")});
        Antworten a;
        {
            ModalSkript skript(Beantworten(a));
            m_welt->taste(taste);
        }
        QCOMPARE(a.vorschlag, QStringLiteral("hkey_local_machine\\Software\\Ziel"));
        QCOMPARE(RegistryStore::instance()
                     .wertLesen(HKEY_LOCAL_MACHINE, Ziel + "\\Eins", QStringLiteral("Liste"))
                     ->daten,
                 RegMultiTextDaten({"a", "b"}));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, Ziel + "\\Eins\\Tief"));
        QVERIFY(RegWertExistiert(HKEY_LOCAL_MACHINE, Ziel, QStringLiteral("Zahl")));
        const bool kopiert = taste == Qt::Key_F5;
        QCOMPARE(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, Quelle + "\\Eins"), kopiert);
        QCOMPARE(RegWertExistiert(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Zahl")), kopiert);
        // Both panes show the result.
        QVERIFY(form()->pane(2).itemNames.contains(QStringLiteral(":Software\\Ziel\\Eins")));
        QCOMPARE(form()->pane(1).itemNames.contains(QStringLiteral(":Software\\Quelle\\Eins")),
                 kopiert);
    }

    // The identity warning through the window: a key copied onto the key it lies in.
    void kopierenAufSichSelbst() {
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        m_welt->markieren(1, {QStringLiteral("Eins")});
        Antworten a;
        a.ziel = QStringLiteral("hkey_local_machine\\Software\\Quelle");
        MeldungSkript meldungen;
        {
            ModalSkript skript(Beantworten(a));
            m_welt->taste(Qt::Key_F5);
        }
        QCOMPARE(meldungen.anzahl(), 1);
        QVERIFY(meldungen.letzte().text.contains(QStringLiteral("identisch")));
        QCOMPARE(RegistryStore::instance().unterSchluessel(HKEY_LOCAL_MACHINE, Quelle + "\\Eins"),
                 QStringList{QStringLiteral("Tief")});
    }

    // A target typed as a file path is no key: F5 and F6 refuse it with a message and write
    // nothing (it once became keys named "d:" or "/tmp/x" below the pane's key).
    void dateiPfadAlsZiel_data() {
        QTest::addColumn<Qt::Key>("taste");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("titel");
        const QString kopieren = QStringLiteral("Parvane - Kopieren");
        QTest::newRow("drive path") << Qt::Key_F5 << "d:\\auszug" << kopieren;
        QTest::newRow("drive path, other drive") << Qt::Key_F5 << "c:\\x" << kopieren;
        QTest::newRow("native path") << Qt::Key_F5 << "/tmp/x" << kopieren;
        QTest::newRow("network path") << Qt::Key_F5 << "\\\\server\\x" << kopieren;
        QTest::newRow("drive alone") << Qt::Key_F5 << "D:" << kopieren;
        QTest::newRow("move to a drive path")
            << Qt::Key_F6 << "d:\\auszug" << QStringLiteral("Parvane - Umbenennen/Verschieben");
        QTest::newRow("move to a native path")
            << Qt::Key_F6 << "/tmp/x" << QStringLiteral("Parvane - Umbenennen/Verschieben");
    }
    void dateiPfadAlsZiel() {
        QFETCH(Qt::Key, taste);
        QFETCH(QString, ziel);
        QFETCH(QString, titel);
        hinGehen(2, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Ziel"});
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        m_welt->markieren(1, {QStringLiteral("Eins"), QStringLiteral("Zahl")});
        const QStringList vorher = Abbild();
        Antworten a;
        a.ziel = ziel;
        MeldungSkript meldungen;
        {
            ModalSkript skript(Beantworten(a));
            m_welt->taste(taste);
        }
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().titel, titel);
        QVERIFY2(meldungen.letzte().text.contains(QStringLiteral("kein Schlüssel der Registry")),
                 qPrintable(meldungen.letzte().text));
        QCOMPARE(Abbild(), vorher);
    }

    // What a registry target may be: a root by its full or short name, "\\" for the pane's root,
    // or a name below the pane's key. Eins is copied to where the target says.
    void registryZiele_data() {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<quint32>("hive");
        QTest::addColumn<QString>("landung");
        QTest::newRow("short root name")
            << "hklm\\Software\\Ziel" << HKEY_LOCAL_MACHINE << "Software\\Ziel\\Eins";
        QTest::newRow("short name of another root")
            << "HKCU\\Kopie" << HKEY_CURRENT_USER << "Kopie";
        QTest::newRow("from the pane's root")
            << "\\Software\\Ziel" << HKEY_LOCAL_MACHINE << "Software\\Ziel\\Eins";
        QTest::newRow("below the pane's key")
            << "Unter" << HKEY_LOCAL_MACHINE << "Software\\Quelle\\Unter";
        QTest::newRow("a colon inside a name")
            << "Zeit 10:30" << HKEY_LOCAL_MACHINE << "Software\\Quelle\\Zeit 10:30";
    }
    void registryZiele() {
        QFETCH(QString, ziel);
        QFETCH(quint32, hive);
        QFETCH(QString, landung);
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        m_welt->markieren(1, {QStringLiteral("Eins")});
        Antworten a;
        a.ziel = ziel;
        MeldungSkript meldungen;
        {
            ModalSkript skript(Beantworten(a));
            m_welt->taste(Qt::Key_F5);
        }
        QCOMPARE(meldungen.anzahl(), 0);
        QVERIFY(RegSchluesselExistiert(hive, landung + QStringLiteral("\\Tief")));
        QCOMPARE(RegistryStore::instance()
                     .wertLesen(hive, landung, QStringLiteral("Liste"))
                     .value_or(RegistryWert())
                     .daten,
                 RegMultiTextDaten({"a", "b"}));
    }

    // F5 onto keys that are there already: every value that would change is asked about with
    // the file copy's question and answers, and only "Ja" replaces it; "Abbrechen" leaves the
    // target as it was. Answers: J Ja, A Ja alle, N Nein, X Abbrechen.
    void kopierenAufVorhandeneSchluessel_data() {
        QTest::addColumn<QString>("antworten");
        QTest::addColumn<int>("eins");
        QTest::addColumn<int>("zwei");
        QTest::addColumn<int>("fragen");
        QTest::newRow("Nein") << "NN" << 1234 << 1234 << 2;
        QTest::newRow("Ja") << "JN" << 99 << 1234 << 2;
        QTest::newRow("Ja, alle for two keys") << "A" << 99 << 99 << 1;
        QTest::newRow("Abbrechen") << "X" << 1234 << 1234 << 1;
        QTest::newRow("Abbrechen after Ja") << "JX" << 1234 << 1234 << 2;
    }
    void kopierenAufVorhandeneSchluessel() {
        QFETCH(QString, antworten);
        QFETCH(int, eins);
        QFETCH(int, zwei);
        QFETCH(int, fragen);
        for (const QString& name : {QStringLiteral("Eins"), QStringLiteral("Zwei")}) {
            for (const QString& wo : {Quelle, Ziel})
                QVERIFY(RegistryStore::instance().schluesselAnlegen(
                            HKEY_LOCAL_MACHINE, wo + QLatin1Char('\\') + name) !=
                        AnlegeErgebnis::Fehler);
            QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, Quelle + QLatin1Char('\\') + name,
                                     "Anzahl", 99));
            QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, Ziel + QLatin1Char('\\') + name, "Anzahl",
                                     1234));
        }
        hinGehen(2, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Ziel"});
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        m_welt->markieren(1, {QStringLiteral("Eins"), QStringLiteral("Zwei")});
        const QStringList vorher = Abbild();
        SkriptRueckfragen& r = m_welt->rueckfragen;
        for (const QChar c : antworten)
            r.frageAntworten.append(c == u'J'   ? FrageAntwort::Ja
                                    : c == u'A' ? FrageAntwort::JaAlle
                                    : c == u'N' ? FrageAntwort::Nein
                                                : FrageAntwort::Abbrechen);
        Antworten a;
        MeldungSkript meldungen;
        {
            ModalSkript skript(Beantworten(a));
            m_welt->taste(Qt::Key_F5);
        }
        QCOMPARE(meldungen.anzahl(), 0);
        QCOMPARE(r.fragen.size(), fragen);
        QVERIFY(r.frageAntworten.isEmpty());
        QCOMPARE(r.fragen.first().zielPfad,
                 QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Ziel\\Eins\\Anzahl"));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, Ziel + "\\Eins", "Anzahl"), eins);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, Ziel + "\\Zwei", "Anzahl"), zwei);
        if (antworten.endsWith(u'X')) {
            QCOMPARE(Abbild(), vorher);
            return;
        }
        // What was not at the target arrives whatever the answers.
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, Ziel + "\\Eins\\Tief"));
        QVERIFY(RegWertExistiert(HKEY_LOCAL_MACHINE, Ziel + "\\Eins", "Liste"));
    }

    // Deleting a value whose name holds "\\" deletes that value, not the one its tail names.
    void wertMitStrichLoeschen() {
        RegLongSchreiben(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Mit\\Strich"), 1);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Strich"), 2);
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        FensterListe& liste = *form()->fenster(1);
        liste.alleMarkieren(false);
        liste.setzeAktuellenEintrag(
            int(form()->pane(1).itemNames.indexOf(Quelle + QStringLiteral("\\Mit\\Strich"))));
        Antworten a;
        MeldungSkript meldungen{MeldungAntwort::Ja};
        {
            ModalSkript skript(Beantworten(a));
            m_welt->taste(Qt::Key_F8);
        }
        QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Mit\\Strich")));
        QVERIFY(RegWertExistiert(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Strich")));
    }

    // "Neu" in a registry pane: off in the hive list, on below it; the new value or key comes
    // selected and in in-place rename, where a taken name is refused in German and a free one
    // is taken.
    void neuUndUmbenennen_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("vergeben");
        QTest::addColumn<quint32>("typ");
        QTest::newRow("string") << 4 << "Software\\Quelle\\Neuer Eintrag 1"
                                << "ZAHL" << REG_SZ;
        QTest::newRow("binary") << 5 << "Software\\Quelle\\Neuer Eintrag 1"
                                << "ZAHL" << REG_BINARY;
        QTest::newRow("dword") << 6 << "Software\\Quelle\\Neuer Eintrag 1"
                               << "ZAHL" << REG_DWORD;
        QTest::newRow("key by F7") << 8 << ":Software\\Quelle\\Neuer Schlüssel 1"
                                   << "eins" << quint32(0);
    }
    void neuUndUmbenennen() {
        QFETCH(int, item);
        QFETCH(QString, neu);
        QFETCH(QString, vergeben);
        QFETCH(quint32, typ);
        form()->setzeAktivesFenster(1);
        form()->fenster(1)->fokusSetzen();
        form()->NeuesFensterControl(ModusRegistry, 1);
        for (int i : {4, 5, 6, 8})
            QVERIFY(!form()->menueEintrag(QStringLiteral("Neu"), i)->isEnabled());
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        QAction* a = form()->menueEintrag(QStringLiteral("Neu"), item);
        QVERIFY(a->isEnabled());
        if (item == 8)
            m_welt->taste(Qt::Key_F7);
        else
            a->trigger();
        const int i = int(form()->pane(1).itemNames.indexOf(neu));
        QVERIFY(i >= 0);
        QCOMPARE(form()->fenster(1)->aktuellerEintrag(), i);
        QCOMPARE(form()->fenster(1)->markierteEintraege(), QList<int>{i});
        QLineEdit* feld = form()->namenEditor(1)->feld();
        QVERIFY(feld);
        QCOMPARE(feld->text(), neu.mid(neu.lastIndexOf(QLatin1Char('\\')) + 1));
        {
            MeldungSkript meldungen;
            feld->setText(vergeben);
            form()->namenEditor(1)->abschliessen();
            QCOMPARE(meldungen.anzahl(), 1);
            QVERIFY(meldungen.letzte().text.contains(QStringLiteral("bereits vergeben")));
        }
        QVERIFY(form()->pane(1).itemNames.contains(neu));
        QVERIFY(form()->UmbenennenBeginnen(1));
        form()->namenEditor(1)->feld()->setText(QStringLiteral("Frei"));
        form()->namenEditor(1)->abschliessen();
        RegistryStore& store = RegistryStore::instance();
        if (item == 8) {
            QVERIFY(store.schluesselExistiert(HKEY_LOCAL_MACHINE, Quelle + "\\Frei"));
            QVERIFY(form()->pane(1).itemNames.contains(QStringLiteral(":Software\\Quelle\\Frei")));
            return;
        }
        const std::optional<RegistryWert> w =
            store.wertLesen(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Frei"));
        QVERIFY(w);
        QCOMPARE(w->typ, typ);
        QVERIFY(!store.wertLesen(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Neuer Eintrag 1")));
        QCOMPARE(store.wertLesen(HKEY_LOCAL_MACHINE, Quelle, QStringLiteral("Zahl"))->typ,
                 REG_DWORD);
    }

    // The context menu of registry rows: in the hive list "&Neu", "&Kopieren",
    // "&Umbenennen/Verschieben" and "Löschen" are off; in a key they are on, "&Neu" offers the
    // registry items only and makes what the "Datei" menu's item makes.
    void kontextMenue() {
        KontextMenue menue(*form());
        form()->setzeAktivesFenster(1);
        form()->fenster(1)->fokusSetzen();
        form()->NeuesFensterControl(ModusRegistry, 1);
        menue.erstellen(QStringLiteral(":HKEY_LOCAL_MACHINE"), 1);
        for (int k : {5, 15, 16, 17, 19})
            QVERIFY2(!menue.eintrag(k)->isEnabled(), qPrintable(menue.eintrag(k)->text()));
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        menue.erstellen(QStringLiteral(":Software\\Quelle\\Eins"), 1);
        for (int k : {5, 15, 16, 17})
            QVERIFY2(menue.eintrag(k)->isEnabled() && menue.eintrag(k)->isVisible(),
                     qPrintable(menue.eintrag(k)->text()));
        QVERIFY(!menue.eintrag(19)->isEnabled());
        QStringList neu;
        QAction* schluessel = nullptr;
        for (QAction* a : menue.eintrag(5)->menu()->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
            neu << a->text();
            schluessel = a;
        }
        QCOMPARE(neu, (QStringList{"&Zeichenfolge", "&Binärwert", "D&Word-Wert", "&Schlüssel"}));
        schluessel->trigger();
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, Quelle + "\\Neuer Schlüssel 1"));
    }

    // A registry pane comes back where the program was left: at its key, at the nearest key
    // above it when that key was deleted since, or in the hive list.
    void ortUeberNeustart_data() {
        QTest::addColumn<QStringList>("schluessel");
        QTest::addColumn<QString>("geloescht");
        QTest::addColumn<QString>("titel");
        QTest::newRow("key") << QStringList{"Software", "Quelle", "Eins"} << ""
                             << "HKEY_LOCAL_MACHINE\\Software\\Quelle\\Eins";
        QTest::newRow("key deleted since")
            << QStringList{"Software", "Quelle", "Eins"} << "Software\\Quelle"
            << "HKEY_LOCAL_MACHINE\\Software";
        QTest::newRow("hive top") << QStringList{} << ""
                                  << "HKEY_LOCAL_MACHINE";
        QTest::newRow("hive list") << QStringList{"-"} << ""
                                   << "Registry";
    }
    void ortUeberNeustart() {
        QFETCH(QStringList, schluessel);
        QFETCH(QString, geloescht);
        QFETCH(QString, titel);
        if (schluessel == QStringList{"-"}) {
            form()->setzeAktivesFenster(2);
            form()->NeuesFensterControl(ModusRegistry, 2);
        } else {
            hinGehen(2, QStringLiteral("HKEY_LOCAL_MACHINE"), schluessel);
        }
        form()->EinstellungenSpeichern();
        if (!geloescht.isEmpty())
            QVERIFY(RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, geloescht));
        m_welt->form.reset();
        m_welt->start();
        QCOMPARE(form()->pane(2).mode, ModusRegistry);
        QCOMPARE(form()->fensterTitel(2)->text(), titel);
        // Saved again from a folder pane, the hive goes, and the path is a folder's once more.
        form()->setzeAktivesFenster(2);
        form()->NeuesFensterControl(ModusNormal, 2);
        form()->EinstellungenSpeichern();
        QCOMPARE(HauptFormWelt::fensterText("RegistryHive2"), QString());
    }

    void umbenennenAufVergebenenNamen() {
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, Quelle + QStringLiteral("\\Zwei"));
        hinGehen(1, QStringLiteral("HKEY_LOCAL_MACHINE"), {"Software", "Quelle"});
        const int i = int(form()->pane(1).itemNames.indexOf(":Software\\Quelle\\Eins"));
        MeldungSkript meldungen;
        QVERIFY(!form()->UmbenennenAbschliessen(1, i, QStringLiteral("zwei")));
        QCOMPARE(meldungen.anzahl(), 1);
        QVERIFY(meldungen.letzte().text.contains(QStringLiteral("bereits vergeben")));
        QVERIFY(form()->UmbenennenAbschliessen(1, i, QStringLiteral("Drei")));
        QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, Quelle + "\\Drei\\Tief"));
        QVERIFY(form()->pane(1).itemNames.contains(QStringLiteral(":Software\\Quelle\\Drei")));
    }
};

QTEST_MAIN(TestRegistryBefehle)
#include "tst_registry_befehle.moc"
