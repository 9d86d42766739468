// The subfolder structure written for printing: the branch lines of every level, the order, what
// is left out (files, hidden folders, links), a folder without subfolders, cancelling, and the
// window that counts while it writes.
#include "platform/fortschritt.h"
#include "support/testumgebung.h"
#include "views/baum_liste.h"
#include "views/verzeichnis_baum.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Cancels once the walk has found a number of folders.
class AbbruchNach : public Fortschritt {
public:
    explicit AbbruchNach(qint64 grenze) : m_grenze(grenze) {}
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64 wert) override { m_wert = wert; }
    bool abgebrochen() override { return m_wert >= m_grenze; }

private:
    qint64 m_grenze;
    qint64 m_wert = 0;
};

} // namespace

class TestBaumListe : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_umgebung;

    void ordner(const QString& relativ) {
        QVERIFY(QDir().mkpath(m_umgebung->ordner() + u'/' + relativ));
    }
    QStringList zeilen(const QString& pfad, BaumErgebnis* ergebnis = nullptr, qint64 abbruch = -1) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        KeinFortschritt still;
        AbbruchNach begrenzt(abbruch);
        const BaumErgebnis e =
            BaumDrucken(pfad, puffer, abbruch < 0 ? static_cast<Fortschritt&>(still) : begrenzt);
        if (ergebnis)
            *ergebnis = e;
        QStringList liste = QString::fromUtf8(puffer.data()).split(u'\n');
        if (liste.constLast().isEmpty())
            liste.removeLast();
        return liste;
    }

private slots:
    void init() {
        m_umgebung = std::make_unique<TestUmgebung>();
        // Real names in mixed case: the walk must descend by them, not by the shown ones.
        ordner(QStringLiteral("daten/Briefe/alt"));
        ordner(QStringLiteral("daten/Briefe/NEU"));
        ordner(QStringLiteral("daten/fotos/urlaub/2025"));
        ordner(QStringLiteral("daten/.versteckt/innen"));
        m_umgebung->dateiAnlegen(QStringLiteral("daten/liesmich.txt"), "x");
        m_umgebung->dateiAnlegen(QStringLiteral("daten/Briefe/alt/brief.txt"), "x");
        QVERIFY(QFile::link(m_umgebung->ordner() + QStringLiteral("/daten"),
                            m_umgebung->ordner() + QStringLiteral("/daten/fotos/schleife")));
        ordner(QStringLiteral("leer"));
    }
    void cleanup() { m_umgebung.reset(); }

    void baum() {
        BaumErgebnis e;
        const QStringList erwartet = {
            QStringLiteral("c:\\daten"),          QStringLiteral("  |---Briefe"),
            QStringLiteral("  |   |---Alt"),      QStringLiteral("  |   |---Neu"),
            QStringLiteral("  |---Fotos"),        QStringLiteral("      |---Urlaub"),
            QStringLiteral("          |---2025"),
        };
        QCOMPARE(zeilen(QStringLiteral("c:\\daten"), &e), erwartet);
        QVERIFY(e.status.ok());
        QVERIFY(!e.abgebrochen);
        QCOMPARE(e.ordner, qint64(6));
    }

    // A folder without subfolders prints its own line, whatever was listed before.
    void ohneUnterordner() {
        QCOMPARE(zeilen(QStringLiteral("c:\\leer")), QStringList{QStringLiteral("c:\\leer")});
    }

    void abbrechen() {
        BaumErgebnis e;
        const QStringList teil = zeilen(QStringLiteral("c:\\daten"), &e, 3);
        QVERIFY(e.abgebrochen);
        QVERIFY(e.status.ok());
        QVERIFY(teil.size() < 7);
        QCOMPARE(teil.value(0), QStringLiteral("c:\\daten"));
    }

    void fehlenderOrdner() {
        BaumErgebnis e;
        QCOMPARE(zeilen(QStringLiteral("c:\\gibtsnicht"), &e), QStringList());
        QVERIFY(!e.status.ok());
    }

    // The window writes while it shows, counts, and closes itself; Escape stops it.
    void fenster_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("durch") << false;
        QTest::newRow("Escape") << true;
    }
    void fenster() {
        QFETCH(bool, escape);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        VerzeichnisBaum baum(QStringLiteral("c:\\daten"), puffer);
        if (escape)
            QTimer::singleShot(0, &baum, [&] { QTest::keyClick(&baum, Qt::Key_Escape); });
        const int antwort = baum.exec();
        QCOMPARE(antwort, escape ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(baum.ergebnis().abgebrochen, escape);
        if (!escape) {
            QCOMPARE(baum.zaehler(), QStringLiteral("6"));
            QCOMPARE(puffer.data().count('\n'), 7);
        }
    }
};

QTEST_MAIN(TestBaumListe)
#include "tst_baum_liste.moc"
