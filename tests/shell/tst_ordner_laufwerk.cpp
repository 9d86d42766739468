// Folder information and drive status in the real main window: bytes on disk through a given
// cluster size, the disk counts, a ZIP's bytes, the filter on and off; the drive status against
// df, a missing drive, the pie without a total, the serial number's form, scrolling, and the drive
// tabs refilling the page.
#include "shell/haupt_form_welt.h"

#include "archives/archiv_fixtures.h"
#include "panes/fenster_liste.h"
#include "platform/laufwerk_status.h"
#include "platform/laufwerke.h"
#include "views/laufwerk_status_seite.h"
#include "views/ordner_information_seite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

int Eintrag(const HauptForm& form, const QString& name) {
    const PaneState& p = form.pane(1);
    for (int k = 0; k < p.itemNames.size(); ++k)
        if (p.itemNames.at(k).section(u'\\', -1).compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

// Marks exactly these entries of pane 1 and lets the selection update run.
void Markieren(HauptForm& form, const QStringList& namen) {
    FensterListe* liste = form.fenster(1);
    liste->alleMarkieren(false);
    for (const QString& name : namen) {
        const int i = Eintrag(form, name);
        QVERIFY2(i >= 0, qPrintable(name));
        liste->setzeAktuellenEintrag(i, false);
        liste->setzeMarkiert(i, true);
    }
    form.FensterKeyUp(1, Qt::Key_Down);
    QTRY_VERIFY(form.informationFertig());
}

OrdnerInformationSeite* Seite(const HauptForm& form) {
    return qobject_cast<OrdnerInformationSeite*>(form.informationsPanel(2));
}

qint64 Zahl(QString text) {
    return text.remove(u'.').remove(QStringLiteral(" Bytes")).toLongLong();
}

} // namespace

class TestOrdnerLaufwerk : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<HauptFormWelt> m_welt;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() { m_welt = std::make_unique<HauptFormWelt>(); }
    void cleanup() {
        ClusterGroesseSetzen({});
        m_welt.reset();
    }

    // Bytes on disk with the cluster size the seam gives, and the disks the bytes fill.
    void bytesAufPlatte_data() {
        QTest::addColumn<QList<qint64>>("groessen");
        QTest::addColumn<QStringList>("werte"); // 24 files, 25 bytes, 26 on disk, 30, 31
        QTest::newRow("1 byte on 32768")
            << QList<qint64>{1} << QStringList{"1", "1", "32.768", "1", "1"};
        QTest::newRow("3,000,000 bytes") << QList<qint64>{1000000, 2000000}
                                         << QStringList{"2", "3.000.000", "3.047.424", "3", "3"};
        QTest::newRow("empty file") << QList<qint64>{0} << QStringList{"1", "0", "0", "1", "1"};
    }
    void bytesAufPlatte() {
        QFETCH(QList<qint64>, groessen);
        QFETCH(QStringList, werte);
        ClusterGroesseSetzen([](const QString&) { return qint64(32768); });
        QStringList namen;
        for (int i = 0; i < groessen.size(); ++i) {
            namen << QStringLiteral("d%1.bin").arg(i);
            QFile datei(m_welt->ordner() + u'/' + namen.last());
            QVERIFY(datei.open(QIODevice::WriteOnly));
            QVERIFY(datei.resize(groessen.at(i)));
        }
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(8);
        QVERIFY(Seite(*form));
        Markieren(*form, namen);
        OrdnerInformationSeite* s = Seite(*form);
        QCOMPARE((QStringList{s->wert(24), s->wert(25), s->wert(26), s->wert(30), s->wert(31)}),
                 werte);
        QCOMPARE(s->wert(27), QStringLiteral("0")); // no filter: nothing filtered
    }

    // A folder with two subfolders counts 3 folders; hidden files count, also on disk.
    void ordnerMitUnterordnern() {
        ClusterGroesseSetzen([](const QString&) { return qint64(4096); });
        m_welt->ordnerAnlegen("O/a");
        m_welt->ordnerAnlegen("O/b");
        m_welt->dateiAnlegen("O/b/.x", "12");
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(8);
        Markieren(*form, {"O"});
        QCOMPARE(Seite(*form)->wert(23), QStringLiteral("3"));
        QCOMPARE(Seite(*form)->wert(24), QStringLiteral("1"));
        QCOMPARE(Seite(*form)->wert(25), QStringLiteral("2"));
        QCOMPARE(Seite(*form)->wert(26), QStringLiteral("4.096"));
    }

    // Inside a ZIP the bytes on disk are the bytes.
    void zipBytes() {
        ClusterGroesseSetzen([](const QString&) { return qint64(32768); });
        QVERIFY(ZipAnlegen(m_welt->ordner() + "/p.zip",
                           {{"a.txt", "12345"}, {"Sub/b.txt", QByteArray(100, 'b')}}));
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(8);
        form->fenster(1)->setzeAktuellenEintrag(Eintrag(*form, "p.zip"));
        form->FensterDblClick(1);
        QVERIFY(form->pane(1).inArchive);
        QStringList alle;
        for (const QString& n : form->pane(1).itemNames)
            if (n != "..")
                alle << n.section(u'\\', -1);
        Markieren(*form, alle);
        OrdnerInformationSeite* s = Seite(*form);
        QCOMPARE(s->wert(24), QStringLiteral("2"));
        QCOMPARE(s->wert(25), QStringLiteral("105"));
        QCOMPARE(s->wert(26), QStringLiteral("105"));
    }

    // The pane's filter: the files it lets through are counted apart; switched off, nothing is.
    void filter_data() {
        QTest::addColumn<QString>("filterName");
        QTest::addColumn<QStringList>("gefiltert");
        QTest::newRow("on") << "Filter" << QStringList{"1", "10", "32.768"};
        QTest::newRow("off") << "Kein Filter" << QStringList{"0", "0", "0"};
    }
    void filter() {
        QFETCH(QString, filterName);
        QFETCH(QStringList, gefiltert);
        ClusterGroesseSetzen([](const QString&) { return qint64(32768); });
        m_welt->dateiAnlegen("F/a.txt", QByteArray(10, 'a'));
        m_welt->dateiAnlegen("F/b.dat", QByteArray(20, 'b'));
        const QString schluessel = SettingsRoot + QStringLiteral("\\Filter\\AktuellerFilter1");
        RegStringSchreiben(HKEY_LOCAL_MACHINE, schluessel, "EinSchliessen", "*.txt");
        RegStringSchreiben(HKEY_LOCAL_MACHINE, schluessel, "Filter", filterName);
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(8);
        Markieren(*form, {"F"});
        OrdnerInformationSeite* s = Seite(*form);
        QCOMPARE(s->wert(24), QStringLiteral("2"));
        QCOMPARE(s->wert(25), QStringLiteral("30"));
        QCOMPARE((QStringList{s->wert(27), s->wert(28), s->wert(29)}), gefiltert);
    }

    // A filter that needs more than the name: its attribute switches (a name beginning with "."
    // is hidden) and its content text, in the selected folder and below it.
    void filterMerkmaleUndInhalt_data() {
        QTest::addColumn<bool>("versteckteAus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("gefiltert");
        QTest::newRow("versteckte aus") << true << "" << QStringList{"2", "16"};
        QTest::newRow("Inhalt") << false << "Rechnung" << QStringList{"2", "18"};
        QTest::newRow("beides") << true << "Rechnung" << QStringList{"1", "10"};
    }
    void filterMerkmaleUndInhalt() {
        QFETCH(bool, versteckteAus);
        QFETCH(QString, text);
        QFETCH(QStringList, gefiltert);
        m_welt->dateiAnlegen("G/a.txt", "Rechnung 1");
        m_welt->dateiAnlegen("G/.b.txt", "Rechnung");
        m_welt->dateiAnlegen("G/sub/c.txt", "nichts");
        m_welt->dateiAnlegen("G/d.dat", "Rechnung");
        const QString schluessel = SettingsRoot + QStringLiteral("\\Filter\\AktuellerFilter1");
        RegStringSchreiben(HKEY_LOCAL_MACHINE, schluessel, "EinSchliessen", "*.txt");
        RegStringSchreiben(HKEY_LOCAL_MACHINE, schluessel, "Filter", "Filter");
        RegLongSchreiben(HKEY_LOCAL_MACHINE, schluessel, "Versteckt", versteckteAus ? 0 : 1);
        RegStringSchreiben(HKEY_LOCAL_MACHINE, schluessel, "EnthältText", text);
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(8);
        Markieren(*form, {"G"});
        OrdnerInformationSeite* s = Seite(*form);
        QCOMPARE(s->wert(24), QStringLiteral("4"));
        QCOMPARE((QStringList{s->wert(27), s->wert(28)}), gefiltert);
    }

    // Gesamt, Belegt and Frei as df -B1 tells them for the drive's folder (Belegt counts the
    // blocks kept for root, so Belegt and Frei need not add up to Gesamt).
    void laufwerkWieDf() {
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(6);
        auto* seite = qobject_cast<LaufwerkStatusSeite*>(form->informationsPanel(2));
        QVERIFY(seite);
        QCOMPARE(seite->laufwerk(), QChar(u'C'));
        QProcess df;
        df.start("df", {"-B1", "--output=size,used,avail", m_welt->ordner()});
        QVERIFY(df.waitForFinished());
        const QList<QByteArray> zeilen = df.readAllStandardOutput().split('\n');
        const QList<QByteArray> zahlen = zeilen.value(1).simplified().split(' ');
        QCOMPARE(Zahl(seite->wert("Gesamt:")), zahlen.value(0).toLongLong());
        // Used and free space move while other programs write: within a few MB of df.
        QVERIFY(qAbs(Zahl(seite->wert("Belegt:")) - zahlen.value(1).toLongLong()) < 64 << 20);
        QVERIFY(qAbs(Zahl(seite->wert("Frei:")) - zahlen.value(2).toLongLong()) < 64 << 20);
        QVERIFY(seite->diagramm()->freiWinkel() > 0);
        QCOMPARE(seite->laufwerkCombo()->currentText(), QStringLiteral("C:\\"));
    }

    // A letter no drive has: zeros, empty texts, no box ticked, no slice.
    void fehlendesLaufwerk() {
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(6);
        auto* seite = qobject_cast<LaufwerkStatusSeite*>(form->informationsPanel(2));
        seite->anzeigen("q:");
        QCOMPARE(seite->wert("Gesamt:"), QStringLiteral("0 Bytes"));
        QCOMPARE(seite->wert("Bezeichnung:"), QString());
        QCOMPARE(seite->wert("Laufwerkstyp:"), QStringLiteral("Unbekannt"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(!seite->faehigkeit(i)->isChecked());
        QCOMPARE(seite->diagramm()->freiWinkel(), 0);
    }

    void diagramm_data() {
        QTest::addColumn<qint64>("frei");
        QTest::addColumn<qint64>("gesamt");
        QTest::addColumn<int>("winkel");
        QTest::newRow("total 0") << qint64(0) << qint64(0) << 0;
        QTest::newRow("half") << qint64(50) << qint64(100) << 2880;
        QTest::newRow("beyond 32 bits") << qint64(3) << (qint64(1) << 42) << 0;
        QTest::newRow("all free, 16 TB") << (qint64(1) << 44) << (qint64(1) << 44) << 5760;
    }
    void diagramm() {
        QFETCH(qint64, frei);
        QFETCH(qint64, gesamt);
        QFETCH(int, winkel);
        SpeicherDiagramm d;
        d.setzen(frei, gesamt);
        QCOMPARE(d.freiWinkel(), winkel);
    }

    void seriennummerUndTabelle() {
        QCOMPARE(SeriennummerText(0x1A2B0C3Du), QStringLiteral("1A2B-C3D"));
        QCOMPARE(SeriennummerText(0x00010000u), QStringLiteral("1-0"));
        QCOMPARE(DateisystemFaehigkeiten("ext4"), (std::array<bool, 6>{1, 1, 1, 1, 0, 0}));
        QCOMPARE(DateisystemFaehigkeiten("vfat"), (std::array<bool, 6>{1, 0, 1, 0, 0, 0}));
        QCOMPARE(DateisystemFaehigkeiten("was-auch-immer"), (std::array<bool, 6>{}));
    }

    // The page keeps its size: a small pane scrolls it.
    void rollbalken() {
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(6);
        auto* seite = qobject_cast<LaufwerkStatusSeite*>(form->informationsPanel(2));
        form->resize(400, 300);
        QTRY_VERIFY(seite->flaeche()->verticalScrollBar()->isVisible());
        // The whole content can be scrolled into sight.
        QScrollBar* balken = seite->flaeche()->verticalScrollBar();
        QCOMPARE(balken->maximum(),
                 seite->flaeche()->widget()->height() - seite->flaeche()->viewport()->height());
    }

    // A drive chosen in the other pane (tab or drive change) refills the page; one chosen in
    // the page's own list changes neither pane.
    void laufwerkWechselFuellt() {
        m_welt->ordnerAnlegen("d");
        qputenv("ORBELANE_DRIVES",
                QFile::encodeName("C=" + m_welt->ordner() + ";D=" + m_welt->ordner() + "/d"));
        LaufwerkeNeuLesen();
        auto form = HauptFormWelt::starten();
        form->MenueFensterKlick(6);
        auto* seite = qobject_cast<LaufwerkStatusSeite*>(form->informationsPanel(2));
        QCOMPARE(seite->laufwerk(), QChar(u'C'));
        QCOMPARE(form->LaufwerkWechseln("d", 1), 0);
        QCOMPARE(seite->laufwerk(), QChar(u'D'));
        form->LaufwerkTabEinstellen();
        const int c = form->laufwerkTab(1)->count() > 0 ? 0 : -1;
        form->LaufwerkTabClick(1, c);
        QCOMPARE(seite->laufwerk(), QChar(u'C'));
        seite->laufwerkCombo()->activated(1);
        QCOMPARE(seite->laufwerk(), QChar(u'D'));
        QCOMPARE(form->pane(1).path.left(1), QStringLiteral("c"));
    }
};

QTEST_MAIN(TestOrdnerLaufwerk)
#include "tst_ordner_laufwerk.moc"
