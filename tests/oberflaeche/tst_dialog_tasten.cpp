// Keys of dialogs with pages and buttons, on a small dialog of the usual make: Ctrl+Tab and
// Ctrl+Shift+Tab turn the pages from whatever control has the keyboard (a table, a text area, a
// field), the tab strip asks for the width of all its tabs, and Alt+letter of a button presses
// the button even where a check box used to carry the same letter.
#include "oberflaeche/dialog_tasten.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

struct SeitenDialog {
    QDialog dialog;
    QTabWidget* seiten = new QTabWidget;
    QTableWidget* tabelle = new QTableWidget(3, 3);
    QPlainTextEdit* text = new QPlainTextEdit;
    QLineEdit* feld = new QLineEdit;
    QCheckBox* markieren = new QCheckBox(QStringLiteral("&Ordner markieren"));
    QCheckBox* auto_ = new QCheckBox(QStringLiteral("&Auto-Ordnerwechsel"));
    QCheckBox* loeschen = new QCheckBox(QStringLiteral("&Löschen"));

    SeitenDialog() {
        auto* erste = new QWidget;
        auto* l = new QVBoxLayout(erste);
        l->addWidget(tabelle);
        l->addWidget(markieren);
        l->addWidget(auto_);
        l->addWidget(loeschen);
        seiten->addTab(erste, QStringLiteral("Allg. Einstell."));
        seiten->addTab(text, QStringLiteral("Datenträger Tools"));
        seiten->addTab(feld, QStringLiteral("Betrachter/Editor"));
        for (const char* t : {"Fenster", "Packer", "Ordnermenü"})
            seiten->addTab(new QWidget, QString::fromUtf8(t));
        auto* knoepfe = new QDialogButtonBox;
        knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
        knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
        QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(seiten);
        layout->addWidget(knoepfe);
        SeitenTastenEinrichten(*seiten);
        KnopfKuerzelFreihalten(dialog);
        dialog.show();
        dialog.activateWindow();
    }
};

} // namespace

class TestDialogTasten : public QObject {
    Q_OBJECT

private slots:
    // From each kind of control: the key turns the page and wraps at the ends.
    void seitenBlaettern_data() {
        QTest::addColumn<int>("seite");
        QTest::addColumn<QString>("control");
        QTest::newRow("Tabelle") << 0 << "tabelle";
        QTest::newRow("Textfläche") << 1 << "text";
        QTest::newRow("Feld") << 2 << "feld";
    }
    void seitenBlaettern() {
        QFETCH(int, seite);
        QFETCH(QString, control);
        SeitenDialog d;
        QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
        d.seiten->setCurrentIndex(seite);
        QWidget* ziel = control == u"tabelle" ? static_cast<QWidget*>(d.tabelle)
                        : control == u"text"  ? static_cast<QWidget*>(d.text)
                                              : static_cast<QWidget*>(d.feld);
        ziel->setFocus();
        QTRY_VERIFY(ziel->hasFocus());
        QTest::keyClick(ziel, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d.seiten->currentIndex(), seite + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d.seiten->currentIndex(), seite);
        d.seiten->setCurrentIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d.seiten->currentIndex(), d.seiten->count() - 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d.seiten->currentIndex(), 0);
    }

    // The tab strip never scrolls: the dialog is wide enough for every caption.
    void reiterPassen() {
        SeitenDialog d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        const QTabBar* reiter = d.seiten->tabBar();
        for (int i = 0; i < reiter->count(); ++i)
            QVERIFY2(reiter->tabRect(i).right() < reiter->width() &&
                         reiter->tabRect(i).width() >=
                             reiter->fontMetrics().horizontalAdvance(reiter->tabText(i)),
                     qPrintable(reiter->tabText(i)));
    }

    // Alt+O and Alt+A press the buttons, from a check box that once had the letter; the boxes
    // keep their captions and get letters of their own; a box without a clash keeps its letter.
    void knopfKuerzel_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(QDialog::Accepted);
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(QDialog::Rejected);
    }
    void knopfKuerzel() {
        QFETCH(int, taste);
        QFETCH(int, ergebnis);
        SeitenDialog d;
        QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
        QCOMPARE(d.markieren->text().remove(u'&'), QStringLiteral("Ordner markieren"));
        QCOMPARE(d.auto_->text().remove(u'&'), QStringLiteral("Auto-Ordnerwechsel"));
        QCOMPARE(d.loeschen->text(), QStringLiteral("&Löschen"));
        QVERIFY(!d.markieren->text().startsWith(u'&'));
        QVERIFY(!d.auto_->text().startsWith(u'&'));
        QVERIFY(d.markieren->text().contains(u'&'));
        d.markieren->setFocus();
        QTRY_VERIFY(d.markieren->hasFocus());
        QTest::keyClick(d.markieren, Qt::Key(taste), Qt::AltModifier);
        QTRY_VERIFY(!d.dialog.isVisible());
        QCOMPARE(d.dialog.result(), ergebnis);
        QVERIFY(!d.markieren->isChecked());
    }
};

QTEST_MAIN(TestDialogTasten)
#include "tst_dialog_tasten.moc"
