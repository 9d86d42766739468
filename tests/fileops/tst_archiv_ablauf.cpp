// Archive panes and file commands together: the members a user marks inside a real archive pane
// go through F5, F6 and F8 into the real progress window and its jobs.
#include "archives/archiv_fixtures.h"
#include "archives/handgemacht.h"
#include "befehle_welt.h"

#include "archives/archiv_leser.h"
#include "archives/zip_zeile.h"
#include "panes/archiv_tabelle.h"

#include <QtTest>

class TestArchivAblauf : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<BefehleWelt> m_welt;

    // Enters the archive Quelle\<name> in pane 1 and then the pseudo-folders given.
    void betreten(const QString& name, const QStringList& ordner = {}) {
        HauptForm& form = *m_welt->form;
        QVERIFY(form.ArchivBetreten(1, QStringLiteral("c:\\Quelle\\") + name));
        for (const QString& o : ordner) {
            m_welt->markieren(1, {o});
            form.FensterDblClick(1);
        }
    }

    QStringList zipMitglieder(const QString& relativ) {
        ArchivTabelle tabelle;
        QStringList namen;
        if (ArchivLesen(QStringLiteral("c:\\") + QString(relativ).replace(u'/', u'\\'), tabelle) !=
            0)
            return namen;
        for (const ArchiveEntry& e : tabelle)
            namen.append(e.path.toLower());
        namen.sort();
        return namen;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        QVERIFY(ZipAnlegen(
            m_welt->p("Quelle/p.zip"),
            {{"texte/brief.txt", "Brief"}, {"texte/sub/a.txt", "A"}, {"liesmich.txt", "Lies"}}));
        QFile rar(m_welt->p("Quelle/p.rar"));
        QVERIFY(rar.open(QIODevice::WriteOnly));
        rar.write(RarAnlegen(
            {{"texte\\brief.txt", "Brief"}, {"texte\\sub\\a.txt", "A"}, {"liesmich.txt", "Lies"}}));
        rar.close();
        HauptFormWelt::bestaetigung("Kopieren", 0);
        HauptFormWelt::bestaetigung("UmbVer", 0);
        HauptFormWelt::bestaetigung("Löschen", 0);
    }
    void cleanup() { m_welt.reset(); }

    // F5 inside a pseudo-folder unpacks the marked members into the other pane's folder: ZIP
    // with the stored folders, the other types counted from the folder the pane shows.
    void kopierenAusInnererOrdner_data() {
        QTest::addColumn<QString>("archiv");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("zip") << "p.zip"
                             << QStringList{"Ziel/texte/brief.txt", "Ziel/texte/sub/a.txt"};
        QTest::newRow("rar") << "p.rar" << QStringList{"Ziel/brief.txt", "Ziel/sub/a.txt"};
    }
    void kopierenAusInnererOrdner() {
        QFETCH(QString, archiv);
        QFETCH(QStringList, erwartet);
        m_welt->start();
        betreten(archiv, {"Texte"});
        m_welt->markieren(1, {"Sub", "Brief.txt"});
        m_welt->taste(Qt::Key_F5);
        for (const QString& datei : erwartet)
            QVERIFY2(m_welt->da(datei), qPrintable(datei));
        QVERIFY(!m_welt->da("Ziel/liesmich.txt"));
        QVERIFY(!m_welt->da("Quelle/brief.txt"));
        // The pane still shows the archive.
        QVERIFY(m_welt->form->pane(1).inArchive);
    }

    // F6 from a ZIP pane moves members out: unpacked, then gone from the archive, which the
    // pane shows again without them.
    void verschiebenAusZip() {
        m_welt->start();
        betreten("p.zip");
        m_welt->markieren(1, {"Liesmich.txt"});
        m_welt->taste(Qt::Key_F6);
        QCOMPARE(m_welt->inhalt("Ziel/liesmich.txt"), QByteArray("Lies"));
        QCOMPARE(zipMitglieder("Quelle/p.zip"),
                 (QStringList{"texte\\brief.txt", "texte\\sub\\a.txt"}));
        QVERIFY(m_welt->form->pane(1).inArchive);
        QVERIFY(!m_welt->form->pane(1).itemNames.join(u'|').contains("liesmich"));
    }

    // A move whose unpacking is refused at the overwrite question deletes nothing.
    void verschiebenOhneUeberschreiben() {
        m_welt->dateiAnlegen("Ziel/liesmich.txt", "alt");
        m_welt->start();
        betreten("p.zip");
        m_welt->markieren(1, {"Liesmich.txt"});
        MeldungSkript nein{MeldungAntwort::Nein};
        m_welt->taste(Qt::Key_F6);
        QCOMPARE(nein.anzahl(), 1);
        QCOMPARE(m_welt->inhalt("Ziel/liesmich.txt"), QByteArray("alt"));
        QCOMPARE(zipMitglieder("Quelle/p.zip"),
                 (QStringList{"liesmich.txt", "texte\\brief.txt", "texte\\sub\\a.txt"}));
    }

    // A UU-encoded file shows its one member; F5 decodes it into the other pane's folder and
    // F6 decodes it and removes the encoded file.
    void uuePane_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<bool>("quelleBleibt");
        QTest::newRow("F5") << int(Qt::Key_F5) << true;
        QTest::newRow("F6") << int(Qt::Key_F6) << false;
    }
    void uuePane() {
        QFETCH(int, taste);
        QFETCH(bool, quelleBleibt);
        QFile uue(m_welt->p("Quelle/n.uue"));
        QVERIFY(uue.open(QIODevice::WriteOnly));
        uue.write("begin 644 notiz.txt\n&3F]T:7H*\n`\nend\n");
        uue.close();
        m_welt->start();
        betreten("n.uue");
        m_welt->markieren(1, {"Notiz.txt"});
        m_welt->taste(Qt::Key(taste));
        // The decoded file keeps the name's case, whatever the pane shows.
        QCOMPARE(QDir(m_welt->p("Ziel")).entryList(QDir::Files), QStringList{"notiz.txt"});
        QCOMPARE(m_welt->inhalt("Ziel/notiz.txt"), QByteArray("Notiz\n"));
        QCOMPARE(m_welt->da("Quelle/n.uue"), quelleBleibt);
    }

    // F8 on a pseudo-folder of a ZIP pane removes every member below it.
    void loeschenInZip() {
        m_welt->start();
        betreten("p.zip");
        m_welt->markieren(1, {"Texte"});
        m_welt->taste(Qt::Key_F8);
        QCOMPARE(zipMitglieder("Quelle/p.zip"), QStringList{"liesmich.txt"});
        QVERIFY(m_welt->form->pane(1).inArchive);
    }

    // F8 on a member whose name holds "*" deletes that member and no other.
    void loeschenInZipGenau() {
        QVERIFY(ZipAnlegen(m_welt->p("Quelle/m.zip"), {{"a*.txt", "1"},
                                                       {"ab.txt", "2"},
                                                       {"x|y.txt", "3"},
                                                       {"a?.txt", "4"},
                                                       {"aa.txt", "5"}}));
        m_welt->start();
        betreten("m.zip");
        m_welt->markieren(1, {"A*.txt"});
        m_welt->taste(Qt::Key_F8);
        QCOMPARE(
            zipMitglieder("Quelle/m.zip"),
            (QStringList{"a?.txt", "aa.txt", "ab.txt",
                         QStringLiteral("x") + QChar(StrichImNamen) + QStringLiteral("y.txt")}));
    }
};

QTEST_MAIN(TestArchivAblauf)
#include "tst_archiv_ablauf.moc"
