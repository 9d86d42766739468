#include "views/ergebnis_liste.h"

#include "common/registry_store.h"
#include "common/textformate.h"
#include "panes/fenster_liste.h"
#include "platform/attribute.h"
#include "platform/laufwerke.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtTest>

#include <memory>

// The stored result lists: what a list shows of its items, which items it drops when they are
// gone, and which it keeps (a name with "*" or "?", a drive that is not ready).
class TestErgebnisListe : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

    QString c(const QString& relativ) const { return QStringLiteral("c:\\") + relativ; }
    QStringList gespeichert(int nummer) const {
        QStringList namen;
        for (const RegistryWert& w : RegistryStore::instance()
                                         .werte(HKEY_LOCAL_MACHINE, ErgebnisListenPfad(nummer))
                                         .value_or(QList<RegistryWert>()))
            namen.append(w.name);
        return namen;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        RegistryStore::instance().schliessen();
        m_umgebung = std::make_unique<TestUmgebung>();
        // D: is a stick that is not plugged in: its folder does not exist.
        qputenv("ORBELANE_DRIVES", QFile::encodeName(QStringLiteral("C=") + m_umgebung->ordner() +
                                                     QStringLiteral(";D=") + m_umgebung->ordner() +
                                                     QStringLiteral("/stick")));
        LaufwerkeNeuLesen();
    }
    void cleanup() {
        RegistryStore::instance().schliessen();
        m_umgebung.reset();
        LaufwerkeNeuLesen();
    }

    void zeilen() {
        m_umgebung->dateiAnlegen(QStringLiteral("texte/brief.txt"), QByteArray(3000, 'x'));
        QDir(m_umgebung->ordner()).mkpath(QStringLiteral("texte/alt"));
        // A sparse file of 5 GB: its size needs more than 32 bits.
        QFile gross(m_umgebung->dateiAnlegen(QStringLiteral("gross.bin")));
        QVERIFY(gross.open(QIODevice::ReadWrite));
        QVERIFY(gross.resize(5368709120LL));
        gross.close();
        QVERIFY(ErgebnisseHinzufuegen(2, {{c("texte\\brief.txt"), 3000},
                                          {QLatin1Char(':') + c("texte\\alt"), 0},
                                          {c("gross.bin"), 5368709120LL},
                                          {c("texte\\brief.txt"), 3000}}));
        FensterListe liste(1);
        PaneState pane;
        ErgebnisseLesen(liste, pane, 2);
        QCOMPARE(pane.itemNames,
                 QStringList({c("texte\\brief.txt"), ":" + c("texte\\alt"), c("gross.bin")}));
        QCOMPARE(pane.itemSizes, QList<qint64>({3000, 0, 5368709120LL}));
        QCOMPARE(liste.eintrag(0).text, QStringLiteral("brief.txt"));
        QCOMPARE(liste.eintrag(0).unter.value(0), QStringLiteral("c:\\texte"));
        QCOMPARE(liste.eintrag(0).unter.value(1), QStringLiteral("3 KB"));
        const QString brief = m_umgebung->ordner() + QStringLiteral("/texte/brief.txt");
        QVERIFY(!liste.eintrag(0).unter.value(2).isEmpty());
        QCOMPARE(liste.eintrag(0).unter.value(3), DatumText(QFileInfo(brief).lastModified()));
        QCOMPARE(liste.eintrag(0).unter.value(4), AttributText(AttributeLesen(brief).wert));
        // A folder: the folder icon, no type, 1 KB.
        QCOMPARE(liste.eintrag(1).tag, QStringLiteral(":"));
        QCOMPARE(liste.eintrag(1).symbol, QStringLiteral("\\.."));
        QCOMPARE(liste.eintrag(1).unter.value(1), QStringLiteral("1 KB"));
        QCOMPARE(liste.eintrag(1).unter.value(2), QString());
        QCOMPARE(liste.eintrag(2).unter.value(0), QStringLiteral("c:\\"));
        QCOMPARE(liste.eintrag(2).unter.value(1), QStringLiteral("5.242.880 KB"));
    }

    // Names are shown as they are; a DOS name in capitals in proper case, unless another item of
    // the list differs from it only in case.
    void namen() {
        for (const char* n : {"texte/README", "texte/NOTIZ.TXT", "anders/notiz.txt", "Mixed.Doc"})
            m_umgebung->dateiAnlegen(QString::fromLatin1(n), "x");
        QVERIFY(ErgebnisseHinzufuegen(4, {{c("texte\\README"), 1},
                                          {c("texte\\NOTIZ.TXT"), 1},
                                          {c("anders\\notiz.txt"), 1},
                                          {c("Mixed.Doc"), 1}}));
        FensterListe liste(1);
        PaneState pane;
        ErgebnisseLesen(liste, pane, 4);
        QMap<QString, QString> gezeigt;
        for (int i = 0; i < liste.anzahl(); ++i)
            gezeigt.insert(pane.itemNames.at(i), liste.eintrag(i).text);
        const QMap<QString, QString> erwartet{{c("texte\\README"), "Readme"},
                                              {c("texte\\NOTIZ.TXT"), "NOTIZ.TXT"},
                                              {c("anders\\notiz.txt"), "notiz.txt"},
                                              {c("Mixed.Doc"), "Mixed.Doc"}};
        QCOMPARE(gezeigt, erwartet);
    }

    // Items looked up literally; gone ones are dropped from the store, those on a drive that is
    // not ready stay.
    void wegOderBehalten() {
        m_umgebung->dateiAnlegen(QStringLiteral("a*b.txt"), "x");
        m_umgebung->dateiAnlegen(QStringLiteral("xy.txt"), "x");
        m_umgebung->dateiAnlegen(QStringLiteral("weg.txt"), "x");
        QVERIFY(ErgebnisseHinzufuegen(3, {{c("a*b.txt"), 1},
                                          {c("x?.txt"), 1},
                                          {c("weg.txt"), 1},
                                          {QStringLiteral("d:\\daten\\auf dem stick.txt"), 7},
                                          {c("x*.txt"), 1}}));
        QVERIFY(QFile::remove(m_umgebung->ordner() + QStringLiteral("/weg.txt")));
        FensterListe liste(1);
        PaneState pane;
        ErgebnisseLesen(liste, pane, 3);
        const QStringList bleiben = {c("a*b.txt"), QStringLiteral("d:\\daten\\auf dem stick.txt")};
        QCOMPARE(pane.itemNames, bleiben);
        QCOMPARE(gespeichert(3), bleiben);
        QCOMPARE(liste.eintrag(1).unter.value(1), QStringLiteral("1 KB"));
        // On a drive that is not ready: only what the store knows, no type, time or attributes.
        QCOMPARE(liste.eintrag(1).unter,
                 (QStringList{QStringLiteral("d:\\daten"), QStringLiteral("1 KB"), QString(),
                              QString(), QString()}));
        // Other lists are not touched.
        QCOMPARE(gespeichert(4), QStringList());
    }

    void entfernen() {
        m_umgebung->dateiAnlegen(QStringLiteral("a.txt"), "x");
        m_umgebung->dateiAnlegen(QStringLiteral("b.txt"), "x");
        QVERIFY(ErgebnisseHinzufuegen(1, {{c("a.txt"), 1}, {c("b.txt"), 1}}));
        ErgebnisseEntfernen(1, {c("a.txt")});
        QCOMPARE(gespeichert(1), QStringList{c("b.txt")});
    }
};

QTEST_MAIN(TestErgebnisListe)
#include "tst_ergebnis_liste.moc"
