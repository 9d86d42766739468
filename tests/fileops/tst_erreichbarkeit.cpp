// What the keyboard and a screen reader reach beyond the panes: the special-folder pop-ups by
// their menu's name, a favourite folder shown in the pane with Ctrl+Enter, the user menu's
// command field and every in-place rename box by their purpose, and a drive's properties by F9
// at the drive's root or over its tab, in a window wide enough for its numbers and its title.
#include "befehle_welt.h"

#include "fileops/benutzer_menue.h"
#include "support/vorgelesen.h"
#include "tools/eigenschaften_dialog.h"
#include "tools/spezial_ordner.h"
#include "views/baum_ansicht.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTabBar>
#include <QUrl>
#include <QtTest>

namespace {

// The properties window the last F9 opened (it is modeless).
EigenschaftenDialog* OffenesEigenschaftsfenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<EigenschaftenDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

class TestErreichbarkeit : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    SpezialOrdner* popupOeffnen(int art) {
        auto* aktion =
            m_welt->form->menuBar()->findChild<QAction*>(QStringLiteral("Spezial%1").arg(art));
        if (!aktion)
            return nullptr;
        aktion->trigger();
        auto* popup = m_welt->form->findChild<SpezialOrdner*>();
        if (popup && !QTest::qWaitForWindowExposed(popup))
            return nullptr;
        return popup;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/a.txt", "a");
        m_welt->ordnerAnlegen("Ziel/Tief");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_welt->p("konfig")));
        m_welt->dateiAnlegen("konfig/gtk-3.0/bookmarks",
                             QUrl::fromLocalFile(m_welt->p("Ziel/Tief")).toEncoded() + " Tief\n");
        m_welt->start();
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<EigenschaftenDialog*>(w) || qobject_cast<SpezialOrdner*>(w))
                delete w;
        m_welt.reset();
    }

    // Each pop-up and its list are read by the menu's name.
    void popupsBenannt_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("name");
        QTest::newRow("Favoriten") << int(SpezialArt::Favoriten) << "Favoriten";
        QTest::newRow("Startmenü") << int(SpezialArt::Startmenue) << "Startmenü";
        QTest::newRow("Desktop") << int(SpezialArt::Desktop) << "Desktop";
    }
    void popupsBenannt() {
        QFETCH(int, art);
        QFETCH(QString, name);
        SpezialOrdner* popup = popupOeffnen(art);
        QVERIFY(popup);
        QCOMPARE(Vorgelesen(popup), name);
        QCOMPARE(Vorgelesen(popup->liste()), name);
        popup->close();
    }

    // Ctrl+Enter on a favourite shows that folder in the active pane; Enter walks into it.
    void favoritImFenster() {
        SpezialOrdner* popup = popupOeffnen(int(SpezialArt::Favoriten));
        QVERIFY(popup);
        QCOMPARE(popup->liste()->currentItem()->text(), QStringLiteral("Tief"));
        QTRY_VERIFY(popup->liste()->hasFocus());
        QTest::keyClick(popup->liste(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(m_welt->form->pane(1).path.toLower(), QStringLiteral("c:\\ziel\\tief"));
        QTRY_VERIFY(!m_welt->form->findChild<SpezialOrdner*>() ||
                    !m_welt->form->findChild<SpezialOrdner*>()->isVisible());
    }

    // The command field of a user menu entry: read as "Befehlszeile", reached with Alt+Z.
    void benutzerMenueBefehlszeile() {
        BenutzerMenueNB dialog(SettingsRoot + QStringLiteral("\\BenutzerMenü"), QString(), false,
                               m_welt->form.get());
        // Modal, as the user menu shows it.
        dialog.setModal(true);
        dialog.show();
        dialog.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        QCOMPARE(Vorgelesen(dialog.befehl()), QStringLiteral("Befehlszeile"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
        QTRY_VERIFY2(dialog.befehl()->hasFocus(),
                     qPrintable(QApplication::focusWidget()
                                    ? QApplication::focusWidget()->metaObject()->className() +
                                          QStringLiteral(" ") +
                                          QApplication::focusWidget()->objectName()
                                    : QStringLiteral("nichts")));
    }

    // The rename box of a list (Shift+F6) and of the folder tree is read as "Neuer Name".
    void umbenennenFeldBenannt() {
        m_welt->markieren(1, {"a.txt"});
        QTest::keyClick(m_welt->form->fenster(1)->ansicht(), Qt::Key_F6, Qt::ShiftModifier);
        auto* feld = m_welt->form->fenster(1)->findChild<QLineEdit*>(QStringLiteral("NamenEditor"));
        QVERIFY(feld);
        QCOMPARE(Vorgelesen(feld), QStringLiteral("Neuer Name"));
        QTest::keyClick(feld, Qt::Key_Escape);

        m_welt->form->MenueFensterKlick(1);
        auto* baum = m_welt->form->findChild<BaumAnsicht*>(QStringLiteral("Baum1"));
        QVERIFY(baum && baum->isVisible());
        QTRY_VERIFY(baum->currentIndex().isValid());
        // A folder below the drive (the drive itself is not renamed).
        const QModelIndex wurzel = baum->model()->index(0, 0);
        baum->expand(wurzel);
        QTRY_VERIFY(baum->model()->rowCount(wurzel) > 0);
        baum->setCurrentIndex(baum->model()->index(0, 0, wurzel));
        baum->setFocus();
        baum->edit(baum->currentIndex());
        QLineEdit* baumFeld = nullptr;
        QTRY_VERIFY((baumFeld = qobject_cast<QLineEdit*>(QApplication::focusWidget())));
        QCOMPARE(Vorgelesen(baumFeld), QStringLiteral("Neuer Name"));
        QTest::keyClick(baumFeld, Qt::Key_Escape);
    }

    // F9 at a drive's root with nothing marked, and over a drive tab, shows the drive's
    // properties; with an entry marked, that entry's. The window shows every number on one line
    // and is wider than its title.
    void laufwerkPerF9() {
        HauptForm& form = *m_welt->form;
        QVERIFY(form.OrdnerAnzeigen(1, QStringLiteral("c:\\")));
        form.fenster(1)->alleMarkieren(false);
        m_welt->taste(Qt::Key_F9);
        EigenschaftenDialog* laufwerk = nullptr;
        QTRY_VERIFY((laufwerk = OffenesEigenschaftsfenster()));
        QVERIFY2(laufwerk->windowTitle().endsWith(QStringLiteral("(C:)")),
                 qPrintable(laufwerk->windowTitle()));
        QVERIFY(QTest::qWaitForWindowExposed(laufwerk));
        QFont fett = laufwerk->font();
        fett.setBold(true);
        QVERIFY(laufwerk->width() > QFontMetrics(fett).horizontalAdvance(laufwerk->windowTitle()));
        for (const char* zeile : {"Belegter Speicher", "Freier Speicher", "Kapazität"}) {
            auto* wert = laufwerk->findChild<QLabel*>(QString::fromUtf8(zeile));
            QVERIFY2(wert, zeile);
            QVERIFY2(wert->height() < 2 * wert->fontMetrics().lineSpacing(), zeile);
            QVERIFY2(wert->width() >= wert->fontMetrics().horizontalAdvance(wert->text()), zeile);
        }
        if (!qEnvironmentVariableIsEmpty("ORB_BILDER"))
            laufwerk->grab().save(qEnvironmentVariable("ORB_BILDER") + "/laufwerk.png");
        delete laufwerk;

        // With an entry marked at the root: the entry.
        m_welt->markieren(1, {"Quelle"});
        m_welt->taste(Qt::Key_F9);
        EigenschaftenDialog* eintrag = nullptr;
        QTRY_VERIFY((eintrag = OffenesEigenschaftsfenster()));
        QCOMPARE(eintrag->windowTitle(), QStringLiteral("Eigenschaften von Quelle"));
        delete eintrag;

        // Over a drive tab, whatever the pane shows.
        QTabBar* tab = form.laufwerkTab(1);
        QVERIFY(tab && tab->isVisible() && tab->count() > 0);
        QTest::mouseMove(tab, tab->tabRect(0).center());
        QTRY_VERIFY(tab->underMouse());
        m_welt->taste(Qt::Key_F9);
        QTRY_VERIFY((laufwerk = OffenesEigenschaftsfenster()));
        QVERIFY(laufwerk->windowTitle().endsWith(u'(' + tab->tabText(0).left(1) +
                                                 QStringLiteral(":)")));
    }
};

QTEST_MAIN(TestErreichbarkeit)
#include "tst_erreichbarkeit.moc"
