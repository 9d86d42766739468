// The throttled progress base through a small window of its own: a job reports far more often
// than the window draws, and what the user sees at the end is what the job said last.

#include "oberflaeche/gedrosselter_fortschritt.h"

#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// A window with two lines, a bar and a cancel button; its first line is made from raw reports
// only when drawn, as the archive windows do.
class Fenster : public QDialog, public GedrosselterFortschritt {
public:
    Fenster() {
        for (QLabel*& z : zeilen) {
            z = new QLabel(this);
            z->setMinimumWidth(400);
        }
        balken = new QProgressBar(this);
        schalter = new QPushButton(QStringLiteral("Abbrechen"), this);
        anzeigeSetzen(zeilen[0], zeilen[1], balken);
        connect(schalter, &QPushButton::clicked, this, [this] { abbruchMerken(); });
    }
    void jetztZeichnen() { anzeigen(); }
    // A raw report that becomes line 0 once the window draws.
    void bericht(const QString& roh) {
        m_roh = roh;
        aenderungMerken();
        pumpen();
    }
    int gebildet = 0;

    QLabel* zeilen[2];
    QProgressBar* balken;
    QPushButton* schalter;

protected:
    void zeilenBilden() override {
        if (m_roh.isEmpty())
            return;
        ++gebildet;
        zeileMerken(0, m_roh.toUpper());
        m_roh.clear();
    }

private:
    QString m_roh;
};

} // namespace

class TestGedrosselterFortschritt : public QObject {
    Q_OBJECT
private slots:
    // Thousands of reports in a moment: the labels and the bar end on the last ones, and the
    // next turn of the clock draws them without another report.
    void letzterStandWirdGezeigt() {
        Fenster f;
        f.show();
        f.maximum(5000);
        for (int i = 1; i <= 5000; ++i) {
            f.zeile(0, QStringLiteral("Datei %1").arg(i));
            f.zeile(1, QStringLiteral("Ordner %1").arg(i));
            f.wert(i);
        }
        QCOMPARE(f.zeilenText(0), QStringLiteral("Datei 5000"));
        QCOMPARE(f.zeilenText(1), QStringLiteral("Ordner 5000"));
        QCOMPARE(f.balkenWert(), 5000);
        // The job polls on; once the clock allows, the window shows where the job is.
        QTRY_VERIFY((f.abgebrochen(), f.zeilen[0]->text() == u"Datei 5000"));
        QCOMPARE(f.zeilen[1]->text(), QStringLiteral("Ordner 5000"));
        QCOMPARE(f.balken->value(), f.balken->maximum());
        // Out-of-range line numbers change nothing.
        f.zeile(2, QStringLiteral("falsch"));
        f.zeile(-1, QStringLiteral("falsch"));
        f.jetztZeichnen();
        QCOMPARE(f.zeilen[0]->text(), QStringLiteral("Datei 5000"));
    }

    // Raw reports are turned into lines only when drawn or read, not once per report.
    void berichteWerdenBeimZeichnenGebildet() {
        Fenster f;
        for (int i = 1; i <= 2000; ++i)
            f.bericht(QStringLiteral("mitglied %1").arg(i));
        QVERIFY(f.gebildet < 2000);
        QCOMPARE(f.zeilenText(0), QStringLiteral("MITGLIED 2000"));
        f.jetztZeichnen();
        QCOMPARE(f.zeilen[0]->text(), QStringLiteral("MITGLIED 2000"));
    }

    // A click on "Abbrechen" waiting in the queue reaches a job that only reports and polls.
    void abbruchErreichtDenJob() {
        Fenster f;
        f.show();
        QMetaObject::invokeMethod(f.schalter, &QPushButton::click, Qt::QueuedConnection);
        qint64 schritte = 0;
        while (!f.abgebrochen() && schritte < 100'000'000)
            f.wert(++schritte);
        QVERIFY(f.abgebrochen());
        QVERIFY(schritte < 100'000'000);
    }
};

QTEST_MAIN(TestGedrosselterFortschritt)
#include "tst_gedrosselter_fortschritt.moc"
