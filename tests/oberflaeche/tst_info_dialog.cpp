/*
 * Tests the info dialog: its title, modality, one label per given line with the first in bold, a
 * picture, and an OK button that is the default. The picture is drawn by the dialog when the
 * application has no window icon and is taken from that icon when there is one. Enter, Escape and
 * a click on OK each close the dialog. InfoZeigen must open it modally, centred over the given
 * main window.
 */
#include "oberflaeche/info_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestInfoDialog : public QObject {
    Q_OBJECT
private slots:
    void inhalt() {
        // The third line holds HTML tags so the test can check that the label shows them as plain
        // text instead of rendering them.
        const QStringList zeilen{QStringLiteral("Lumisk v2.1 für Windows 95/98"),
                                 QStringLiteral("Betrachter für Text, Bilder und Archive"),
                                 QStringLiteral("<b>kein Markup</b>")};
        InfoDialog info(QStringLiteral("Info über Lumisk"), zeilen);
        QCOMPARE(info.windowTitle(), QStringLiteral("Info über Lumisk"));
        QVERIFY(info.isModal());
        QCOMPARE(info.zeilen().size(), 3);
        for (int i = 0; i < zeilen.size(); ++i)
            QCOMPARE(info.zeilen().at(i)->text(), zeilen.at(i));
        QVERIFY(info.zeilen().at(0)->font().bold());
        QVERIFY(!info.zeilen().at(1)->font().bold());
        QCOMPARE(info.zeilen().at(2)->textFormat(), Qt::PlainText);
        // The picture must be set even though the application has no window icon by this point.
        QVERIFY(!info.bild()->pixmap().isNull());
        QCOMPARE(info.schalterOk()->text(), QStringLiteral("&OK"));
        QVERIFY(info.schalterOk()->isDefault());
    }

    void bildOhneAnwendungssymbolGezeichnet() {
        // With the application icon cleared, infoBild cannot take the icon and must draw its own
        // picture.
        QApplication::setWindowIcon(QIcon());
        const QPixmap bild = InfoDialog::infoBild(48);
        QCOMPARE(bild.size(), QSize(48, 48));
        // Drawn, not empty: the middle is opaque.
        QVERIFY(qAlpha(bild.toImage().pixel(24, 24)) > 0);

        QPixmap rot(32, 32);
        rot.fill(Qt::red);
        // A solid red icon makes it plain whether infoBild took the icon: the middle pixel at
        // 16,16 of a 32 pixel picture must come out red.
        QApplication::setWindowIcon(QIcon(rot));
        QCOMPARE(InfoDialog::infoBild(32).toImage().pixelColor(16, 16), QColor(Qt::red));
        // Clears the application icon again so that the red icon does not carry over into the
        // later tests.
        QApplication::setWindowIcon(QIcon());
    }

    void schliessen_data() {
        QTest::addColumn<int>("taste");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        // A key code of 0 selects the mouse-click branch below; no real key has code 0.
        QTest::newRow("click") << 0;
    }
    void schliessen() {
        QFETCH(int, taste);
        InfoDialog info(QStringLiteral("Info über Quoril"), {QStringLiteral("Quoril")});
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        if (taste)
            QTest::keyClick(&info, Qt::Key(taste));
        else
            QTest::mouseClick(info.schalterOk(), Qt::LeftButton);
        // This is checked at once, without waiting, so the key or click must hide the dialog
        // before keyClick or mouseClick returns.
        QVERIFY(!info.isVisible());
    }

    void mittigUeberDemHauptfenster() {
        QMainWindow haupt;
        haupt.setGeometry(60, 50, 700, 500);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        QRect lage;
        bool gefunden = false;
        // The zero-delay timer can only fire once an event loop runs, which here is inside
        // InfoZeigen while its modal dialog is open. The timer records that dialog's frame and
        // closes it, so that InfoZeigen can return.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            gefunden = qobject_cast<InfoDialog*>(modal) != nullptr;
            if (modal) {
                lage = modal->frameGeometry();
                modal->close();
            }
        });
        InfoZeigen(QStringLiteral("Info über Quoril"), {QStringLiteral("Quoril v2.0")}, &haupt);
        QVERIFY(gefunden);
        const QPoint abstand = lage.center() - haupt.frameGeometry().center();
        // Up to 4 pixels of offset are allowed, counting x and y together, for rounding of the
        // centres. On failure the message gives the offset as x,y.
        QVERIFY2(abstand.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(abstand.x()).arg(abstand.y())));
    }
};

QTEST_MAIN(TestInfoDialog)
#include "tst_info_dialog.moc"
