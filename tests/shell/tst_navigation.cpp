// Moving through the file system in the real main window: drive tabs, Enter and double-click,
// the parent entry, the drive error dialog, the window's keys and menus per mode.
#include "shell/haupt_form_welt.h"

#include "panes/fenster_liste.h"
#include "panes/laufwerk_fehler.h"
#include "panes/listen_maus.h"
#include "platform/datei_oeffnen.h"
#include "platform/laufwerke.h"
#include "shell/modal_anzeige.h"
#include "support/vorgelesen.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QtTest>

namespace {

// Drives C: (the scratch folder), D: (a folder inside it) and E: (mapped, but its folder is gone).
void LaufwerkeEinrichten(const HauptFormWelt& welt) {
    welt.ordnerAnlegen(QStringLiteral("laufwerk_d/Daten"));
    const QString c = welt.ordner();
    qputenv("ORBELANE_DRIVES",
            QFile::encodeName(QStringLiteral("C=%1;D=%1/laufwerk_d;E=%1/fehlt").arg(c)));
    LaufwerkeNeuLesen();
}

// Selects the drive chooser's item of a drive ("d:").
void waehlen(QListWidget& liste, const QString& laufwerk) {
    for (int i = 0; i < liste.count(); ++i)
        if (liste.item(i)->data(Qt::UserRole).toString() == laufwerk)
            liste.setCurrentRow(i);
}

int Zeile(const HauptForm& form, int n, const QString& text) {
    return form.fenster(n)->eintragSuchen(text);
}

QString Aktuell(const HauptForm& form, int n) {
    const int i = form.fenster(n)->aktuellerEintrag();
    return i >= 0 ? form.fenster(n)->eintrag(i).text : QString();
}

void Waehle(HauptForm& form, int n, const QString& text) {
    const int i = Zeile(form, n, text);
    QVERIFY2(i >= 0, qPrintable(text));
    form.fenster(n)->setzeAktuellenEintrag(i);
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<HauptFormWelt> m_welt;

    std::unique_ptr<HauptForm> starten() {
        auto form = HauptFormWelt::starten();
        form->activateWindow();
        if (!QTest::qWaitFor([&] { return form->isActiveWindow(); }, 2000))
            qWarning("Hauptfenster nicht aktiv");
        return form;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        LaufwerkeEinrichten(*m_welt);
        m_welt->ordnerAnlegen(QStringLiteral("Windows/System"));
        m_welt->dateiAnlegen(QStringLiteral("Windows/win.ini"), "[x]");
        m_welt->dateiAnlegen(QStringLiteral("liesmich.txt"), QByteArray(1000, 'x'));
    }
    void cleanup() { m_welt.reset(); }

    // "[..]" goes up and selects the folder just left, at every depth.
    void elternEintragWaehltVerlassenenOrdner_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<QString>("gewaehlt");
        QTest::newRow("tief") << "c:\\windows\\system"
                              << "c:\\Windows"
                              << "System";
        QTest::newRow("unter der Wurzel") << "c:\\Windows"
                                          << "c:\\"
                                          << "Windows";
    }
    void elternEintragWaehltVerlassenenOrdner() {
        QFETCH(QString, start);
        QFETCH(QString, oben);
        QFETCH(QString, gewaehlt);
        HauptFormWelt::fensterText("Verzeichnis1", start);
        auto form = starten();
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("[..]"));
        QTest::keyClick(form->fenster(1)->ansicht(), Qt::Key_Return);
        QCOMPARE(form->pane(1).path.toLower(), oben.toLower());
        QCOMPARE(Aktuell(*form, 1), gewaehlt);
        QVERIFY(form->fenster(1)->istMarkiert(form->fenster(1)->aktuellerEintrag()));
    }

    // Enter and a double-click open a folder the same way.
    void enterGleichDoppelklick_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter") << true;
        QTest::newRow("Doppelklick") << false;
    }
    void enterGleichDoppelklick() {
        QFETCH(bool, enter);
        auto form = starten();
        Waehle(*form, 1, QStringLiteral("Windows"));
        QAbstractItemView* ansicht = form->fenster(1)->ansicht();
        if (enter) {
            QTest::keyClick(ansicht, Qt::Key_Return);
        } else {
            const QRect platz = ansicht->visualRect(ansicht->currentIndex());
            QTest::mousePress(ansicht->viewport(), Qt::LeftButton, {}, platz.center());
            QTest::mouseRelease(ansicht->viewport(), Qt::LeftButton, {}, platz.center());
            QTest::mouseDClick(ansicht->viewport(), Qt::LeftButton, {}, platz.center());
        }
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\Windows"));
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("[..]"));
        QCOMPARE(form->fensterTitel(1)->text().toLower(), QStringLiteral("c:\\windows"));
    }

    // A file opens with its program, through the platform layer.
    void dateiOeffnen() {
        DateiOeffnenSkript skript;
        auto form = starten();
        Waehle(*form, 1, QStringLiteral("liesmich.txt"));
        form->FensterDblClick(1);
        QCOMPARE(skript.geoeffnet, QStringList{m_welt->ordner() + QStringLiteral("/liesmich.txt")});
        // An archive that cannot be entered yet opens like any other file.
        m_welt->dateiAnlegen(QStringLiteral("paket.zip"), "PK");
        form->FensterAktualisieren();
        Waehle(*form, 1, QStringLiteral("paket.zip"));
        form->FensterDblClick(1);
        QCOMPARE(skript.geoeffnet.size(), 2);
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\"));
    }

    // The tab strips: one tab per drive, and a click in a non-list mode returns to the list.
    void laufwerkTabs() {
        auto form = starten();
        QTabBar* tab = form->laufwerkTab(1);
        QVERIFY(tab->isVisible());
        QCOMPARE(tab->count(), 3);
        QCOMPARE(tab->tabText(1), QStringLiteral("D"));
        QCOMPARE(tab->accessibleName(), QStringLiteral("Laufwerke links"));
        QCOMPARE(tab->currentIndex(), 0);

        // A click changes the drive; selecting from code (the quiet way) does not.
        form->laufwerkTab(2)->setCurrentIndex(1);
        QCOMPARE(form->pane(2).path, QStringLiteral("c:\\"));
        QTest::mouseClick(form->laufwerkTab(2), Qt::LeftButton, {},
                          form->laufwerkTab(2)->tabRect(1).center());
        QCOMPARE(form->pane(2).path, QStringLiteral("d:\\"));
        QCOMPARE(form->aktivesFenster(), 2);
        QVERIFY(Zeile(*form, 2, QStringLiteral("Daten")) >= 0);
    }

    void laufwerkKlickBeendetSondermodus_data() {
        QTest::addColumn<int>("fensterItem");
        QTest::newRow("Ergebnisse") << 3;
        QTest::newRow("Registry") << 4;
    }
    void laufwerkKlickBeendetSondermodus() {
        QFETCH(int, fensterItem);
        auto form = starten();
        form->menueFenster(fensterItem)->trigger();
        QVERIFY(form->pane(1).mode != ModusNormal);
        form->LaufwerkTabClick(1, 1);
        QCOMPARE(form->pane(1).mode, ModusNormal);
        QCOMPARE(form->pane(1).path, QStringLiteral("d:\\"));
        QVERIFY(form->fenster(1)->isVisible());
        QVERIFY(Zeile(*form, 1, QStringLiteral("Daten")) >= 0);
    }

    void laufwerkWechseln() {
        auto form = starten();
        QCOMPARE(form->LaufwerkWechseln(QStringLiteral("d:\\irgendwas"), 2), 0);
        QCOMPARE(form->pane(2).path, QStringLiteral("d:\\"));
        QCOMPARE(form->laufwerkTab(2)->currentIndex(), 1);
        // A drive whose folder has gone is the caller's to report; the pane stays.
        QCOMPARE(form->LaufwerkWechseln(QStringLiteral("e"), 2),
                 int(FehlerDatentraegerNichtBereit));
        QCOMPARE(form->pane(2).path, QStringLiteral("d:\\"));
    }

    // Alt+F2 asks for pane 2's drive; pane 1 stays the active one.
    void altF2LaesstFenster1Aktiv() {
        auto form = starten();
        form->fenster(1)->fokusSetzen();
        form->FensterFokusErhalten(1);
        QString vorgewaehlt;
        ModalSkript skript([&](QDialog& dialog) {
            auto* liste = dialog.findChild<QListWidget*>(QStringLiteral("Laufwerke"));
            QVERIFY(liste);
            vorgewaehlt = liste->currentItem()->data(Qt::UserRole).toString();
            waehlen(*liste, QStringLiteral("d:"));
            dialog.accept();
        });
        QTest::keyClick(form->fenster(1)->ansicht(), Qt::Key_F2, Qt::AltModifier);
        QCOMPARE(skript.titel(), QStringList{QStringLiteral("Auswahl rechtes Laufwerk")});
        QCOMPARE(vorgewaehlt, QStringLiteral("c:"));
        QCOMPARE(form->pane(2).path, QStringLiteral("d:\\"));
        QCOMPARE(form->aktivesFenster(), 1);
        // The keyboard stays with pane 1 (the window itself may wait for its activation).
        QTRY_VERIFY(form->fenster(1)->isAncestorOf(form->focusWidget()));
    }

    // A letter typed in the chooser takes that drive at once, without "&OK".
    void buchstabeWaehltSofort() {
        auto form = starten();
        ModalSkript skript([](QDialog& dialog) {
            QTest::keyClick(dialog.findChild<QListWidget*>(QStringLiteral("Laufwerke")), Qt::Key_D);
        });
        QTest::keyClick(form->fenster(1)->ansicht(), Qt::Key_F2, Qt::AltModifier);
        QCOMPARE(skript.titel(), QStringList{QStringLiteral("Auswahl rechtes Laufwerk")});
        QCOMPARE(form->pane(2).path, QStringLiteral("d:\\"));
    }

    // A drive that cannot be read: the drive error dialog's letter picks the next drive to try.
    void laufwerkFehlerDialog() {
        auto form = starten();
        LaufwerkFehlerSkript fehler{QStringLiteral("D")};
        ModalSkript skript([](QDialog& dialog) {
            waehlen(*dialog.findChild<QListWidget*>(QStringLiteral("Laufwerke")),
                    QStringLiteral("e:"));
            dialog.accept();
        });
        QTest::keyClick(form->fenster(1)->ansicht(), Qt::Key_F1, Qt::AltModifier);
        QCOMPARE(fehler.texte(), QStringList{QStringLiteral("Kann Laufwerk 'E:\\' nicht lesen.")});
        QCOMPARE(fehler.feldTexte(), QStringList{QStringLiteral("E")});
        QCOMPARE(form->pane(1).path, QStringLiteral("d:\\"));
        // A tab click on the missing drive asks again; giving up leaves the pane where it was.
        form->LaufwerkTabClick(1, 2);
        QCOMPARE(fehler.texte().size(), 2);
        QCOMPARE(form->pane(1).path, QStringLiteral("d:\\"));
    }

    // Registry mode shows only the registry items of "Neu"; the tree disables the selection.
    void menuesJeModus() {
        auto form = starten();
        const auto sichtbar = [&] {
            QList<int> items;
            for (int i = 0; i <= 8; ++i)
                if (form->menueEintrag(QStringLiteral("Neu"), i)->isVisible())
                    items << i;
            return items;
        };
        QCOMPARE(sichtbar(), (QList<int>{0, 1, 2, 3}));
        form->menueFenster(4)->trigger();
        QCOMPARE(form->pane(1).mode, ModusRegistry);
        QCOMPARE(sichtbar(), (QList<int>{4, 5, 6, 7, 8}));
        QVERIFY(!form->menueEintrag(QStringLiteral("Datei"), 4)->isEnabled());
        QVERIFY(!form->menueEintrag(QStringLiteral("Auswaehlen"), 1)->isEnabled());
        form->menueFenster(1)->trigger();
        QCOMPARE(sichtbar(), (QList<int>{0, 1, 2, 3}));
        for (int i = 0; i <= 2; ++i)
            QVERIFY(!form->menueEintrag(QStringLiteral("Auswaehlen"), i)->isEnabled());
        form->menueFenster(0)->trigger();
        QVERIFY(form->menueEintrag(QStringLiteral("Auswaehlen"), 1)->isEnabled());
    }

    // Every menu of the bar with its caption, and the shortcut captions.
    void menueLeiste() {
        auto form = starten();
        QStringList titel;
        for (QAction* a : form->menuBar()->actions())
            titel << a->text();
        QCOMPARE(titel, (QStringList{"&Datei", "&Befehle", "&Ordner", "&Datenträger", "&Fenster",
                                     "&Ansicht", "A&rchiv", "&Hilfe"}));
        QCOMPARE(form->menueEintrag(QStringLiteral("Datei"), 19)->text(),
                 QStringLiteral("&Beenden\tF10"));
        QCOMPARE(form->menueEintrag(QStringLiteral("Neu"), 8)->text(),
                 QStringLiteral("&Schlüssel\tF7"));
        QCOMPARE(form->menueEintrag(QStringLiteral("Befehle"), 1)->text(),
                 QStringLiteral("&Ausführen\tAlt-F8"));
        QCOMPARE(form->menueEintrag(QStringLiteral("Auswaehlen"), 1)->text(),
                 QStringLiteral("&Einige...\tNum +"));
        QVERIFY(form->menueEintrag(QStringLiteral("Ordner"), 1)->isSeparator());
    }

    // Alt+letter belongs to the pane only when a name begins with it.
    void altBuchstabe() {
        auto form = starten();
        form->fenster(1)->fokusSetzen();
        QTest::keyClick(form->fenster(1)->ansicht(), Qt::Key_W, Qt::AltModifier);
        QCOMPARE(form->schnellSucheAnfang(), QStringLiteral("w"));
        QKeyEvent ueberschreiben(QEvent::ShortcutOverride, Qt::Key_Q, Qt::AltModifier, "q");
        ueberschreiben.ignore();
        QCoreApplication::sendEvent(form->fenster(1)->ansicht(), &ueberschreiben);
        QVERIFY(!ueberschreiben.isAccepted());
        QKeyEvent mitTreffer(QEvent::ShortcutOverride, Qt::Key_L, Qt::AltModifier, "l");
        mitTreffer.ignore();
        QCoreApplication::sendEvent(form->fenster(1)->ansicht(), &mitTreffer);
        QVERIFY(mitTreffer.isAccepted());
    }

    // Tab moves between the panes.
    void tabZwischenFenstern() {
        auto form = starten();
        form->fenster(1)->fokusSetzen();
        QTRY_VERIFY(form->fenster(1)->hatFokus());
        QTest::keyClick(form->fenster(1)->ansicht(), Qt::Key_Tab);
        QTRY_VERIFY(form->fenster(2)->hatFokus());
        QTest::keyClick(form->fenster(2)->ansicht(), Qt::Key_Tab);
        QTRY_VERIFY(form->fenster(1)->hatFokus());
        QCOMPARE(form->aktivesFenster(), 1);
    }

    // The window at three sizes; with ORBELANE_BILDER set the grabs are written there to be
    // looked at. At every size the panes share the width and nothing overlaps.
    void fensterBilder_data() {
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("minimal") << QSize(100, 200);
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }
    void fensterBilder() {
        QFETCH(QSize, groesse);
        for (int i = 0; i < 30; ++i)
            m_welt->dateiAnlegen(QStringLiteral("Windows/datei%1.txt").arg(i),
                                 QByteArray(i * 100, 'x'));
        HauptFormWelt::fensterText("Verzeichnis2", QStringLiteral("c:\\Windows"));
        HauptFormWelt::fenster("View2", 3);
        auto form = starten();
        form->resize(groesse);
        QTRY_VERIFY(form->centralWidget()->width() % 2 == 0);
        QVERIFY(form->width() >= 100 && form->height() >= 200);
        QCOMPARE(form->fenster(1)->width(), form->fenster(2)->width());
        QVERIFY(form->fenster(1)->geometry().right() < form->fenster(2)->x());
        QVERIFY(form->laufwerkTab(1)->geometry().bottom() < form->fensterTitel(1)->y());
        form->fenster(2)->fokusSetzen();
        form->fenster(2)->setzeAktuellenEintrag(3);
        form->fenster(2)->setzeMarkiert(4, true);
        form->FensterKeyUp(2, 0);
        const QByteArray ordner = qgetenv("ORBELANE_BILDER");
        if (!ordner.isEmpty())
            QVERIFY(form->grab().save(QStringLiteral("%1/parvane_%2x%3.png")
                                          .arg(QString::fromLocal8Bit(ordner))
                                          .arg(form->width())
                                          .arg(form->height())));
    }

    // The list styles from the settings: hover and one-click styles, background picture.
    void fensterStil() {
        HauptFormWelt::fenster("EinträgeMarkieren", 1);
        HauptFormWelt::fenster("AlleEinträgeMarkieren", 1);
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::yellow);
        QVERIFY(bild.save(m_welt->ordner() + QStringLiteral("/hinter\"grund.png")));
        HauptFormWelt::fensterText("FensterBild", QStringLiteral("c:\\hinter\"grund.png"));
        HauptFormWelt::fenster("BildPos", 1);
        auto form = starten();
        QVERIFY(form->listenMaus(1)->schwebenMarkiert());
        QVERIFY(form->listenMaus(1)->einKlick());
        const QString stil = form->fenster(1)->ansicht()->styleSheet();
        QVERIFY(stil.contains(QStringLiteral("background-position: center")));
        QVERIFY(stil.contains(QStringLiteral("hinter\\\"grund.png")));

        // A click opens a folder in the one-click style.
        QAbstractItemView* ansicht = form->fenster(1)->ansicht();
        const int i = Zeile(*form, 1, QStringLiteral("Windows"));
        const QPoint punkt = ansicht->visualRect(ansicht->model()->index(i, 0)).center();
        QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, punkt);
        QCOMPARE(form->pane(1).path, QStringLiteral("c:\\Windows"));
    }

    // A screen reader hears the frames by their purpose, and the titles and status lines as what
    // they show, with their role as description; a new folder or selection is read at once.
    void vorlesen() {
        m_welt->dateiAnlegen(QStringLiteral("Texte/brief.txt"), "123456789");
        m_welt->dateiAnlegen(QStringLiteral("Texte/zweiter.txt"), "x");
        auto form = starten();
        QCOMPARE(Vorgelesen(form->fenster(1)), QStringLiteral("Linkes Fenster"));
        QCOMPARE(Vorgelesen(form->fenster(2)), QStringLiteral("Rechtes Fenster"));

        Waehle(*form, 1, QStringLiteral("Texte"));
        QAbstractItemView* ansicht = form->fenster(1)->ansicht();
        QTest::keyClick(ansicht, Qt::Key_Return);
        QTest::keyClick(ansicht, Qt::Key_Down);
        QCOMPARE(Aktuell(*form, 1), QStringLiteral("brief.txt"));

        const struct {
            QLabel* label;
            QString rolle;
        } labels[] = {{form->fensterTitel(1), QStringLiteral("Titel links")},
                      {form->statusZeile(1), QStringLiteral("Statuszeile links")},
                      {form->fensterTitel(2), QStringLiteral("Titel rechts")},
                      {form->statusZeile(2), QStringLiteral("Statuszeile rechts")}};
        for (const auto& l : labels) {
            QVERIFY(!l.label->text().isEmpty());
            QCOMPARE(Vorgelesen(l.label), l.label->text());
            QCOMPARE(Vorgelesen(l.label, QAccessible::Description), l.rolle);
            // Qt announces a new text only for a label without a fixed name.
            QVERIFY(l.label->accessibleName().isEmpty());
        }
        QCOMPARE(Vorgelesen(form->fensterTitel(1)), QStringLiteral("C:\\Texte"));
        QVERIFY(Vorgelesen(form->statusZeile(1))
                    .startsWith(QStringLiteral("1 Objekt markiert   9 Bytes   ")));
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
