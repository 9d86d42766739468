// The configuration dialog by keyboard alone: Alt+O and Return press "&OK" wherever the focus is
// (the check box "Ordner markieren" gives its letter up), Ctrl+Tab and Ctrl+Shift+Tab turn the
// pages even from inside the sample table, and the dialog opens wide enough for all six tabs.
#include "shell/haupt_form_welt.h"

#include "config/einstellungen.h"
#include "shell/modal_anzeige.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

qint32 Bestaetigung(const char* wert) {
    return RegLongLesen(HKEY_LOCAL_MACHINE, EinstellungsPfad(BestaetigungenSchluessel),
                        QString::fromUtf8(wert));
}

// Types a key into whatever has the keyboard in the dialog.
void Tippen(QDialog& d, Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier) {
    QWidget* ziel = QApplication::focusWidget();
    QTest::keyClick(ziel && ziel->window() == &d ? ziel : &d, taste, mit);
}

} // namespace

class TestEinstellungenTasten : public QObject {
    Q_OBJECT
    std::unique_ptr<HauptFormWelt> m_welt;
    std::unique_ptr<HauptForm> m_form;

    // Opens the dialog and hands it to tun once it has the keyboard.
    void oeffnen(const std::function<void(Einstellungen&)>& tun) {
        bool gesehen = false;
        ModalSkript skript([&](QDialog& d) {
            auto* e = qobject_cast<Einstellungen*>(&d);
            if (!e)
                return;
            gesehen = true;
            QVERIFY(QTest::qWaitForWindowActive(e));
            tun(*e);
            if (e->isVisible())
                e->reject();
        });
        EinstellungenZeigen(*m_form);
        QVERIFY2(gesehen, "the dialog did not open");
    }

private slots:
    void init() {
        m_welt = std::make_unique<HauptFormWelt>();
        m_form = HauptFormWelt::starten();
        EinstellungenAnbinden(*m_form);
    }
    void cleanup() {
        m_form.reset();
        m_welt.reset();
    }

    // A box ticked with the space bar, then the key that is to end the dialog with "&OK": the
    // value is written, and "Ordner markieren" is left as it was.
    void okPerTaste_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("mit");
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier);
        QTest::newRow("Eingabe") << int(Qt::Key_Return) << int(Qt::NoModifier);
    }
    void okPerTaste() {
        QFETCH(int, taste);
        QFETCH(int, mit);
        HauptFormWelt::bestaetigung("Kopieren", 0);
        bool ordnerMarkieren = false;
        bool offen = true;
        oeffnen([&](Einstellungen& e) {
            QCheckBox* kopieren = e.schalter(QStringLiteral("Kopieren"));
            kopieren->setFocus();
            QTRY_VERIFY(kopieren->hasFocus());
            Tippen(e, Qt::Key_Space);
            QVERIFY(kopieren->isChecked());
            ordnerMarkieren = e.schalter(QStringLiteral("OrdnerMarkieren"))->isChecked();
            // The caption reads the same; only its underlined letter has moved.
            QCOMPARE(e.schalter(QStringLiteral("OrdnerMarkieren"))->text().remove(u'&'),
                     QStringLiteral("Ordner markieren"));
            Tippen(e, Qt::Key(taste), Qt::KeyboardModifiers(mit));
            QTRY_VERIFY(!e.isVisible());
            QCOMPARE(e.schalter(QStringLiteral("OrdnerMarkieren"))->isChecked(), ordnerMarkieren);
            offen = false;
        });
        QVERIFY2(!offen, "the key did not end the dialog");
        QCOMPARE(Bestaetigung("Kopieren"), 1);
    }

    // Ctrl+Tab from inside the sample table goes to the next page, Ctrl+Shift+Tab back, and
    // both wrap around at the ends.
    void seitenBlaettern() {
        oeffnen([](Einstellungen& e) {
            auto* seiten = e.findChild<QTabWidget*>();
            QVERIFY(seiten);
            e.seiteWaehlen(2);
            QCOMPARE(seiten->currentIndex(), 1);
            e.muster()->setFocus();
            QTRY_VERIFY(e.muster()->hasFocus());
            Tippen(e, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(seiten->currentIndex(), 2);
            Tippen(e, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(seiten->currentIndex(), 1);
            Tippen(e, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(seiten->currentIndex(), 0);
            Tippen(e, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(seiten->currentIndex(), seiten->count() - 1);
            Tippen(e, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(seiten->currentIndex(), 0);
        });
    }

    // All six tabs are in sight as the dialog opens: none cut, no scroll arrows.
    void alleReiterSichtbar() {
        oeffnen([](Einstellungen& e) {
            QTabBar* reiter = e.findChild<QTabWidget*>()->tabBar();
            QCOMPARE(reiter->count(), 6);
            for (int i = 0; i < reiter->count(); ++i) {
                const QRect platz = reiter->tabRect(i);
                QVERIFY2(platz.left() >= 0 && platz.right() < reiter->width(),
                         qPrintable(reiter->tabText(i)));
                QVERIFY2(platz.width() >=
                             reiter->fontMetrics().horizontalAdvance(reiter->tabText(i)),
                         qPrintable(reiter->tabText(i)));
            }
            if (!qEnvironmentVariableIsEmpty("ORB_BILDER"))
                e.grab().save(qEnvironmentVariable("ORB_BILDER") + "/konfiguration.png");
        });
    }
};

QTEST_MAIN(TestEinstellungenTasten)
#include "tst_einstellungen_tasten.moc"
