#include "platform/datei_stapel.h"
#include "platform/datei_stapel_haken.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(StapelArt)

// Nothing is lost and nothing half-written appears under a real name: cancel, full disk, vanishing
// and unreadable sources, a killed process.

namespace {

constexpr qint64 Gross = qint64(8) << 20;
constexpr qint64 Block = qint64(256) << 10;

QString kindVariable() {
    return QStringLiteral("ORB_STAPEL_KIND");
}

// A small tmpfs mounted for one test; unmounted again when it goes.
class KleinesDateisystem {
public:
    explicit KleinesDateisystem(const QString& ort, const char* groesse = "size=1m")
        : m_ort(QFile::encodeName(ort)) {
        QDir().mkpath(ort);
        m_ok = ::mount("tmpfs", m_ort.constData(), "tmpfs", 0, groesse) == 0;
        m_fehler = errno;
    }
    ~KleinesDateisystem() {
        if (m_ok)
            ::umount2(m_ort.constData(), MNT_DETACH);
    }
    bool ok() const { return m_ok; }
    int fehler() const { return m_fehler; }

private:
    QByteArray m_ort;
    bool m_ok = false;
    int m_fehler = 0;
};

} // namespace

class TestDateiStapelZuverlaessig : public QObject {
    Q_OBJECT

    TestUmgebung* m_umgebung = nullptr;
    QString p(const QString& relativ) const { return m_umgebung->ordner() + u'/' + relativ; }

    StapelErgebnis kopieren(StapelArt art, const QStringList& quellen, const QString& ziel,
                            SkriptRueckfragen& rueck, Fortschritt& fortschritt) {
        StapelAuftrag auftrag;
        auftrag.art = art;
        for (const QString& q : quellen)
            auftrag.quellen.append(p(q));
        auftrag.ziel = p(ziel);
        return DateiStapelLaufen(auftrag, fortschritt, rueck);
    }

private slots:
    void init() {
        // The child of prozessGetoetetBeimErsetzen is killed: a scratch folder of its own would
        // stay behind.
        if (!qEnvironmentVariableIsEmpty(qPrintable(kindVariable())))
            return;
        m_umgebung = new TestUmgebung;
        QDir().mkpath(p("ziel"));
    }
    void cleanup() {
        delete m_umgebung;
        m_umgebung = nullptr;
    }

    // Cancel in the middle of a large file: no partial file, the old target as it was; a move
    // keeps every source that was not completely moved.
    void abbruchMitten_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::addColumn<bool>("altesZiel");
        QTest::addColumn<bool>("benannt"); // hidden temporary names, as on FAT
        const auto K = StapelArt::Kopieren;
        const auto V = StapelArt::Verschieben;
        QTest::newRow("Kopieren, neue Datei") << K << false << false;
        QTest::newRow("Kopieren, ersetzt Dateien") << K << true << false;
        QTest::newRow("Verschieben über Grenzen, neue Datei") << V << false << false;
        QTest::newRow("Verschieben über Grenzen, ersetzt Dateien") << V << true << false;
        QTest::newRow("benannt, neue Datei") << K << false << true;
        QTest::newRow("benannt, ersetzt Dateien") << K << true << true;
    }
    void abbruchMitten() {
        QFETCH(StapelArt, art);
        QFETCH(bool, altesZiel);
        QFETCH(bool, benannt);
        DateiStapelHaken haken;
        haken.blockGroesse = Block;
        haken.umbenennenUeberGrenzen = true;
        haken.nurBenannteZwischendateien = benannt;
        const QByteArray gross = Zufallsdaten(Gross, 1);
        QVERIFY(TestDateiSchreiben(p("quelle/1klein"), "klein"));
        QVERIFY(TestDateiSchreiben(p("quelle/2gross"), gross));
        QVERIFY(TestDateiSchreiben(p("quelle/3klein"), "noch eine"));
        if (altesZiel) {
            QVERIFY(TestDateiSchreiben(p("ziel/1klein"), "alt klein"));
            QVERIFY(TestDateiSchreiben(p("ziel/2gross"), "alter Inhalt"));
            QVERIFY(TestDateiSchreiben(p("ziel/3klein"), "alt 3"));
        }
        qint64 kopiert = 0;
        haken.nachBlock = [&](qint64 k) { kopiert = k; };
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::JaAlle};
        ProtokollFortschritt fortschritt;
        fortschritt.abbrechenWenn = [&](qint64) { return kopiert >= Gross / 2; };
        const StapelErgebnis e = kopieren(art, {"quelle/1klein", "quelle/2gross", "quelle/3klein"},
                                          "ziel", rueck, fortschritt);
        QVERIFY(e.abgebrochen);
        QVERIFY(kopiert >= Gross / 2 && kopiert < Gross);
        // No temporary file anywhere, hidden or not.
        QCOMPARE(Eintraege(p("ziel")),
                 (altesZiel ? QStringList{"1klein", "2gross", "3klein"} : QStringList{"1klein"}));
        // The first file was complete: it went in, also in place of an old one.
        QCOMPARE(TestDateiLesen(p("ziel/1klein")), QByteArray("klein"));
        if (altesZiel) {
            QCOMPARE(TestDateiLesen(p("ziel/2gross")), QByteArray("alter Inhalt"));
            QCOMPARE(TestDateiLesen(p("ziel/3klein")), QByteArray("alt 3"));
        }
        QCOMPARE(TestDateiLesen(p("quelle/2gross")), gross);
        QVERIFY(Vorhanden(p("quelle/3klein")));
        // The first source was moved completely: it exists once, in the target.
        QCOMPARE(Vorhanden(p("quelle/1klein")), art == StapelArt::Kopieren);
        QCOMPARE(e.erledigt.size(), 1);
    }

    // A full disk (through the engine's write hook): a clear error, no truncated file under the
    // real name, the old target intact; after "Wiederholen" with room again the copy succeeds.
    void vollerDatentraeger_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::addColumn<bool>("altesZiel");
        QTest::addColumn<bool>("wiederholen");
        QTest::addColumn<bool>("benannt");
        QTest::newRow("neue Datei") << StapelArt::Kopieren << false << false << false;
        QTest::newRow("ersetzt Datei") << StapelArt::Kopieren << true << false << false;
        QTest::newRow("Verschieben, ersetzt Datei")
            << StapelArt::Verschieben << true << false << false;
        QTest::newRow("Wiederholen mit Platz") << StapelArt::Kopieren << true << true << false;
        QTest::newRow("benannt, neue Datei") << StapelArt::Kopieren << false << false << true;
        QTest::newRow("benannt, ersetzt Datei") << StapelArt::Kopieren << true << false << true;
    }
    void vollerDatentraeger() {
        QFETCH(StapelArt, art);
        QFETCH(bool, altesZiel);
        QFETCH(bool, wiederholen);
        QFETCH(bool, benannt);
        DateiStapelHaken haken;
        haken.nurBenannteZwischendateien = benannt;
        haken.schreibGrenze = 1 << 20;
        haken.umbenennenUeberGrenzen = true;
        const QByteArray neu = Zufallsdaten(4 << 20, 2);
        QVERIFY(TestDateiSchreiben(p("quelle/daten.bin"), neu));
        if (altesZiel)
            QVERIFY(TestDateiSchreiben(p("ziel/daten.bin"), "alt"));
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::Ja};
        if (wiederholen) {
            rueck.fehlerAntworten = {FehlerAntwort::Wiederholen};
            rueck.beiFehler = [&](const StapelFehler&) { haken.schreibGrenze = -1; };
        }
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e = kopieren(art, {"quelle/daten.bin"}, "ziel", rueck, fortschritt);
        QCOMPARE(rueck.fehlerListe.size(), 1);
        const StapelFehler& f = rueck.fehlerListe.first();
        QCOMPARE(f.nummer, 61);
        QVERIFY2(f.text.contains("Datenträger voll"), qPrintable(f.text));
        QVERIFY(f.wiederholbar);
        QCOMPARE(f.titel, art == StapelArt::Kopieren ? QStringLiteral("Fehler beim Kopieren")
                                                     : QStringLiteral("Fehler beim Verschieben"));
        QCOMPARE(TestDateiLesen(p("quelle/daten.bin")), neu);
        if (wiederholen) {
            QVERIFY(e.vollstaendig());
            QCOMPARE(TestDateiLesen(p("ziel/daten.bin")), neu);
            return;
        }
        QCOMPARE(e.fehler.size(), 1);
        QCOMPARE(Eintraege(p("ziel")), (altesZiel ? QStringList{"daten.bin"} : QStringList{}));
        if (altesZiel)
            QCOMPARE(TestDateiLesen(p("ziel/daten.bin")), QByteArray("alt"));
    }

    // The same on a real small file system, where mounting one is allowed.
    void vollerDatentraegerEcht() {
        KleinesDateisystem klein(p("klein"));
        if (!klein.ok())
            QSKIP(qPrintable(QStringLiteral("tmpfs nicht einhängbar: ") +
                             QString::fromLocal8Bit(strerror(klein.fehler()))));
        QVERIFY(TestDateiSchreiben(p("klein/alt.bin"), QByteArray(100 << 10, 'a')));
        QVERIFY(TestDateiSchreiben(p("quelle/passt.bin"), QByteArray(200 << 10, 'p')));
        const QByteArray gross = Zufallsdaten(2 << 20, 3);
        QVERIFY(TestDateiSchreiben(p("quelle/alt.bin"), gross));
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::Ja};
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e =
            kopieren(StapelArt::Kopieren, {"quelle/passt.bin", "quelle/alt.bin"}, "klein", rueck,
                     fortschritt);
        QCOMPARE(rueck.fehlerListe.size(), 1);
        QCOMPARE(rueck.fehlerListe.first().nummer, 61);
        QCOMPARE(Eintraege(p("klein")), (QStringList{"alt.bin", "passt.bin"}));
        QCOMPARE(TestDateiLesen(p("klein/alt.bin")), QByteArray(100 << 10, 'a'));
        QCOMPARE(TestDateiLesen(p("klein/passt.bin")), QByteArray(200 << 10, 'p'));
        QCOMPARE(e.erledigt.size(), 1);
    }

    // A folder of files, written by two threads side by side (no hook holds the engine to
    // one): a cancel midway leaves only complete files under real names; a move across file
    // systems keeps every file exactly once, complete, in the target or in the source.
    void abbruchImVollenOrdner_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::newRow("Kopieren") << StapelArt::Kopieren;
        QTest::newRow("Verschieben auf ein anderes Dateisystem") << StapelArt::Verschieben;
    }
    void abbruchImVollenOrdner() {
        QFETCH(StapelArt, art);
        // Files of three blocks each (the engine copies in blocks of 4 MiB), so that a cancel
        // meets files in the middle.
        constexpr int Anzahl = 8;
        constexpr qint64 Groesse = 9 << 20;
        for (int i = 0; i < Anzahl; ++i)
            QVERIFY(TestDateiSchreiben(p(QStringLiteral("quelle/voll/d%1").arg(i)),
                                       Zufallsdaten(Groesse, quint32(i))));
        QString ziel = QStringLiteral("ziel");
        std::optional<KleinesDateisystem> anderes;
        if (art == StapelArt::Verschieben) {
            anderes.emplace(p("anderes"), "size=128m");
            if (!anderes->ok())
                QSKIP(qPrintable(QStringLiteral("tmpfs nicht einhängbar: ") +
                                 QString::fromLocal8Bit(strerror(anderes->fehler()))));
            ziel = QStringLiteral("anderes");
        }
        SkriptRueckfragen rueck;
        ProtokollFortschritt fortschritt;
        fortschritt.abbrechenWenn = [&](qint64 wert) {
            return fortschritt.letztesMaximum > 0 && wert >= fortschritt.letztesMaximum / 3;
        };
        const StapelErgebnis e = kopieren(art, {"quelle/voll"}, ziel, rueck, fortschritt);
        QVERIFY(e.abgebrochen);
        QVERIFY(rueck.fehlerListe.isEmpty());
        const QStringList kopiert = Eintraege(p(ziel + "/voll"));
        QVERIFY2(!kopiert.isEmpty() && kopiert.size() < Anzahl, qPrintable(kopiert.join(' ')));
        for (int i = 0; i < Anzahl; ++i) {
            const QString name = QStringLiteral("d%1").arg(i);
            const bool drueben = kopiert.contains(name);
            if (drueben)
                QCOMPARE(TestDateiLesen(p(ziel + "/voll/" + name)),
                         Zufallsdaten(Groesse, quint32(i)));
            if (art == StapelArt::Kopieren || !drueben)
                QCOMPARE(TestDateiLesen(p("quelle/voll/" + name)),
                         Zufallsdaten(Groesse, quint32(i)));
            else
                QVERIFY2(!Vorhanden(p("quelle/voll/" + name)), qPrintable(name));
        }
        // Nothing but the copied files: no temporary name is left.
        for (const QString& name : kopiert)
            QVERIFY2(name.startsWith(u'd') &&
                         Vorhanden(p("quelle/voll/" + name)) == (art == StapelArt::Kopieren),
                     qPrintable(name));
    }

    // A full disk under many files written side by side: each file that did not fit is reported
    // once and skipped, none stands half-written under its name.
    void vollerDatentraegerImOrdner() {
        KleinesDateisystem klein(p("klein"));
        if (!klein.ok())
            QSKIP(qPrintable(QStringLiteral("tmpfs nicht einhängbar: ") +
                             QString::fromLocal8Bit(strerror(klein.fehler()))));
        constexpr int Anzahl = 16;
        constexpr qint64 Groesse = 128 << 10;
        for (int i = 0; i < Anzahl; ++i)
            QVERIFY(TestDateiSchreiben(p(QStringLiteral("quelle/viele/d%1").arg(i)),
                                       Zufallsdaten(Groesse, quint32(i))));
        SkriptRueckfragen rueck; // every error: "Überspringen"
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e =
            kopieren(StapelArt::Kopieren, {"quelle/viele"}, "klein", rueck, fortschritt);
        const QStringList da = Eintraege(p("klein/viele"));
        QVERIFY2(!da.isEmpty() && da.size() < Anzahl, qPrintable(da.join(' ')));
        for (const QString& name : da) {
            QVERIFY2(name.startsWith(u'd'), qPrintable(name));
            QCOMPARE(TestDateiLesen(p("klein/viele/" + name)),
                     TestDateiLesen(p("quelle/viele/" + name)));
        }
        QCOMPARE(rueck.fehlerListe.size(), Anzahl - da.size());
        for (const StapelFehler& f : rueck.fehlerListe)
            QCOMPARE(f.nummer, 61);
        QCOMPARE(e.uebersprungen.size(), Anzahl - da.size());
        QCOMPARE(e.dateien, qint64(da.size()));
    }

    // A source that is missing, vanishes during the run or cannot be read: reported with its
    // German description, the rest goes on; a move keeps what it could not copy.
    void quelleFehlt_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("nummer");
        const auto K = StapelArt::Kopieren;
        const auto V = StapelArt::Verschieben;
        QTest::newRow("fehlt von Anfang an") << K << "fehlt" << 53;
        QTest::newRow("verschwindet im Lauf") << K << "verschwindet" << 53;
        QTest::newRow("unlesbar") << K << "unlesbar" << 70;
        QTest::newRow("Verschieben, unlesbar") << V << "unlesbar" << 70;
        QTest::newRow("Verschieben, verschwindet") << V << "verschwindet" << 53;
    }
    void quelleFehlt() {
        QFETCH(StapelArt, art);
        QFETCH(QString, fall);
        QFETCH(int, nummer);
        DateiStapelHaken haken;
        haken.umbenennenUeberGrenzen = true;
        QVERIFY(TestDateiSchreiben(p("quelle/a.txt"), "A"));
        QVERIFY(TestDateiSchreiben(p("quelle/baum/.versteckt"), "h"));
        QVERIFY(TestDateiSchreiben(p("quelle/baum/unter/c.txt"), "C"));
        QVERIFY(TestDateiSchreiben(p("quelle/baum/unter/d.txt"), "D"));
        QVERIFY(TestDateiSchreiben(p("quelle/z.txt"), "Z"));
        const QByteArray opfer = QFile::encodeName(p("quelle/baum/unter/c.txt"));
        if (fall == "unlesbar")
            haken.oeffnenFehler = [opfer](const QByteArray& pfad) {
                return pfad == opfer ? EACCES : 0;
            };
        // Gone after the folder was listed, just before the file is opened.
        if (fall == "verschwindet")
            haken.oeffnenFehler = [opfer](const QByteArray& pfad) {
                if (pfad == opfer)
                    ::unlink(opfer.constData());
                return 0;
            };
        QStringList quellen{"quelle/a.txt", "quelle/baum", "quelle/z.txt"};
        if (fall == "fehlt")
            quellen.insert(1, "quelle/gibtsnicht");
        SkriptRueckfragen rueck;
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e = kopieren(art, quellen, "ziel", rueck, fortschritt);
        QCOMPARE(rueck.fehlerListe.size(), 1);
        const StapelFehler& f = rueck.fehlerListe.first();
        QCOMPARE(f.nummer, nummer);
        QVERIFY2(f.text.contains(nummer == 53 ? "Datei nicht gefunden" : "Zugriff verweigert"),
                 qPrintable(f.text));
        QVERIFY(!e.abgebrochen);
        QCOMPARE(e.fehler.size(), 1);
        QCOMPARE(TestDateiLesen(p("ziel/a.txt")), QByteArray("A"));
        QCOMPARE(TestDateiLesen(p("ziel/z.txt")), QByteArray("Z"));
        if (fall == "fehlt") {
            QCOMPARE(TestDateiLesen(p("ziel/baum/unter/c.txt")), QByteArray("C"));
            return;
        }
        QCOMPARE(TestDateiLesen(p("ziel/baum/.versteckt")), QByteArray("h"));
        QCOMPARE(TestDateiLesen(p("ziel/baum/unter/d.txt")), QByteArray("D"));
        QVERIFY(!Vorhanden(p("ziel/baum/unter/c.txt")));
        if (art == StapelArt::Verschieben) {
            // What was copied is gone from the source; the unreadable file and its folders stay.
            QCOMPARE(Vorhanden(p("quelle/baum/unter/c.txt")), fall == "unlesbar");
            QVERIFY(!Vorhanden(p("quelle/baum/unter/d.txt")));
            QVERIFY(!Vorhanden(p("quelle/baum/.versteckt")));
            QVERIFY(!Vorhanden(p("quelle/a.txt")));
            // The folder of a skipped entry stays (empty where the entry vanished).
            QCOMPARE(Eintraege(p("quelle/baum/unter")),
                     (fall == "unlesbar" ? QStringList{"c.txt"} : QStringList{}));
        }
        QCOMPARE(e.erledigt.size(), 2);
    }

    // "Wiederholen" after the fault went away: the copy is complete and nothing counts as failed.
    void wiederholenHilft() {
        DateiStapelHaken haken;
        QVERIFY(TestDateiSchreiben(p("quelle/a.txt"), "A"));
        bool gesperrt = true;
        haken.oeffnenFehler = [&](const QByteArray&) { return gesperrt ? EACCES : 0; };
        SkriptRueckfragen rueck;
        rueck.fehlerAntworten = {FehlerAntwort::Wiederholen};
        rueck.beiFehler = [&](const StapelFehler&) { gesperrt = false; };
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e =
            kopieren(StapelArt::Kopieren, {"quelle/a.txt"}, "ziel", rueck, fortschritt);
        QCOMPARE(rueck.fehlerListe.size(), 1);
        QVERIFY(e.vollstaendig());
        QCOMPARE(TestDateiLesen(p("ziel/a.txt")), QByteArray("A"));
    }

    // "Abbrechen" at an error ends the job there.
    void abbrechenBeimFehler() {
        QVERIFY(TestDateiSchreiben(p("quelle/a.txt"), "A"));
        QVERIFY(TestDateiSchreiben(p("quelle/b.txt"), "B"));
        SkriptRueckfragen rueck;
        rueck.fehlerAntworten = {FehlerAntwort::Abbrechen};
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e =
            kopieren(StapelArt::Kopieren, {"quelle/gibtsnicht", "quelle/a.txt", "quelle/b.txt"},
                     "ziel", rueck, fortschritt);
        QVERIFY(e.abgebrochen);
        QCOMPARE(e.fehler.size(), 1);
        QCOMPARE(Eintraege(p("ziel")), QStringList());
    }

    // A deletion the system refuses (an immutable file, refused even to root) is reported for
    // that entry; everything else goes, the folder that still holds it stays.
    void loeschenVerweigert() {
        QVERIFY(TestDateiSchreiben(p("quelle/baum/fest"), "f"));
        QVERIFY(TestDateiSchreiben(p("quelle/baum/weg1"), "1"));
        QVERIFY(TestDateiSchreiben(p("quelle/baum/unter/weg2"), "2"));
        QProcess chattr;
        chattr.start("chattr", {"+i", p("quelle/baum/fest")});
        if (!chattr.waitForFinished() || chattr.exitCode() != 0)
            QSKIP("unveränderliche Dateien gehen hier nicht");
        auto loesen = qScopeGuard([&] {
            QProcess::execute("chattr", {"-i", p("quelle/baum/fest")});
        });
        SkriptRueckfragen rueck;
        ProtokollFortschritt fortschritt;
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Loeschen;
        auftrag.quellen = {p("quelle/baum")};
        const StapelErgebnis e = DateiStapelLaufen(auftrag, fortschritt, rueck);
        QCOMPARE(rueck.fehlerListe.size(), 1);
        QCOMPARE(rueck.fehlerListe.first().nummer, 70);
        QCOMPARE(rueck.fehlerListe.first().titel, QStringLiteral("Fehler beim Löschen"));
        QVERIFY(rueck.fehlerListe.first().text.contains("kann nicht gelöscht werden"));
        QCOMPARE(BaumListe(p("quelle/baum")),
                 QStringList{"fest=1:" + QString::number(qChecksum("f"))});
        QVERIFY(!e.vollstaendig());
        QVERIFY(e.erledigt.isEmpty());
    }

    // A process killed while it replaces a file leaves the old file as it was and no trace of
    // the new one: the copy has no name until it is complete.
    void prozessGetoetetBeimErsetzen() {
        const QByteArray neu = Zufallsdaten(Gross, 4);
        QVERIFY(TestDateiSchreiben(p("quelle/gross"), neu));
        QVERIFY(TestDateiSchreiben(p("ziel/gross"), "alter Inhalt"));
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(kindVariable(), p("quelle/gross") + u'|' + p("ziel"));
        kind.setProcessEnvironment(umgebung);
        kind.setProcessChannelMode(QProcess::SeparateChannels);
        kind.start(QCoreApplication::applicationFilePath(), {"kindErsetzt"});
        QVERIFY(kind.waitForStarted());
        QByteArray ausgabe;
        qint64 kopiert = 0;
        while (kopiert < Gross / 4) {
            QVERIFY2(kind.waitForReadyRead(60000), ausgabe.constData());
            ausgabe += kind.readAllStandardOutput();
            const auto stelle = ausgabe.lastIndexOf("BLOCK ");
            if (stelle >= 0)
                kopiert = ausgabe.mid(stelle + 6, ausgabe.indexOf('\n', stelle) - stelle - 6)
                              .toLongLong();
        }
        // Half-way through the copy nothing new is visible in the target folder.
        QCOMPARE(Eintraege(p("ziel")), QStringList{"gross"});
        kind.kill();
        QVERIFY(kind.waitForFinished());
        QCOMPARE(kind.exitStatus(), QProcess::CrashExit);
        QVERIFY(!ausgabe.contains("FERTIG"));
        QCOMPARE(Eintraege(p("ziel")), QStringList{"gross"});
        QCOMPARE(TestDateiLesen(p("ziel/gross")), QByteArray("alter Inhalt"));
        QCOMPARE(TestDateiLesen(p("quelle/gross")), neu);
    }

    // The child of prozessGetoetetBeimErsetzen: replaces a file slowly, block by block.
    void kindErsetzt() {
        const QString auftragText = qEnvironmentVariable(qPrintable(kindVariable()));
        if (auftragText.isEmpty())
            QSKIP("läuft nur als Kindprozess");
        DateiStapelHaken haken;
        haken.blockGroesse = Block;
        haken.nachBlock = [](qint64 kopiert) {
            std::printf("BLOCK %lld\n", static_cast<long long>(kopiert));
            std::fflush(stdout);
            ::usleep(20000);
        };
        StapelAuftrag auftrag;
        auftrag.quellen = {auftragText.section(u'|', 0, 0)};
        auftrag.ziel = auftragText.section(u'|', 1, 1);
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::Ja};
        ProtokollFortschritt fortschritt;
        DateiStapelLaufen(auftrag, fortschritt, rueck);
        std::printf("FERTIG\n");
        std::fflush(stdout);
    }
};

QTEST_MAIN(TestDateiStapelZuverlaessig)
#include "tst_datei_stapel_zuverlaessig.moc"
