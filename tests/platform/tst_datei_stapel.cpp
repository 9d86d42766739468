/*
 * Drives DateiStapelLaufen, the batch engine that copies, moves and deletes, and
 * DateiStapelZaehlen against real trees that Welt builds fresh for each case in a scratch folder.
 * Each run takes a StapelAuftrag with kind, sources, target and optional trash and display
 * settings. It reports progress into a ProtokollFortschritt and asks through SkriptRueckfragen,
 * which records every question and error and answers from prepared lists. A local DateiStapelHaken
 * with umbenennenUeberGrenzen set sends moves down the copy-then-delete path, so the same tables
 * run for both kinds of move. Results are checked through the returned StapelErgebnis and by
 * reading the file system directly.
 */
#include "platform/datei_stapel.h"
#include "platform/datei_stapel_haken.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

// Registers both enums with Qt's meta-type system so they can serve as columns of QTest data
// tables.
Q_DECLARE_METATYPE(StapelArt)
Q_DECLARE_METATYPE(FrageAntwort)

namespace {

// The same small world for every case:
//   quelle/a.txt "A", quelle/b.txt "BB",
//   quelle/baum/.versteckt "h", quelle/baum/unter/c.txt "C", quelle/baum/leer/,
//   ziel/ (empty)
class Welt {
public:
    // Builds the tree described above inside the folder of its own TestUmgebung member.
    Welt() {
        TestDateiSchreiben(p("quelle/a.txt"), "A");
        TestDateiSchreiben(p("quelle/b.txt"), "BB");
        TestDateiSchreiben(p("quelle/baum/.versteckt"), "h");
        TestDateiSchreiben(p("quelle/baum/unter/c.txt"), "C");
        // leer and ziel hold no file, so they must be made explicitly.
        QDir().mkpath(p("quelle/baum/leer"));
        QDir().mkpath(p("ziel"));
    }
    // Joins the scratch folder with a relative path; p("") ends in a slash, which
    // anzeigeFormInTexten uses as the root to replace.
    QString p(const QString& relativ) const { return m_umgebung.ordner() + u'/' + relativ; }
    QStringList alle(const QStringList& relativ) const {
        QStringList liste;
        for (const QString& r : relativ)
            liste.append(p(r));
        return liste;
    }
    // Runs one job with paths relative to the scratch folder. Progress goes to a local
    // ProtokollFortschritt unless the caller passes one to inspect afterwards.
    StapelErgebnis laufen(StapelArt art, const QStringList& quellen, const QString& ziel,
                          SkriptRueckfragen& fragen, Fortschritt* fortschritt = nullptr) const {
        StapelAuftrag auftrag;
        auftrag.art = art;
        auftrag.quellen = alle(quellen);
        // An empty target stays empty, as delete jobs have none, instead of turning into the
        // scratch folder itself.
        auftrag.ziel = ziel.isEmpty() ? QString() : p(ziel);
        ProtokollFortschritt eigener;
        return DateiStapelLaufen(auftrag, fortschritt ? *fortschritt : eigener, fragen);
    }

private:
    TestUmgebung m_umgebung;
};

// "pfad=inhalt" for a file, "pfad/" for a folder.
void erwartetPruefen(const Welt& welt, const QStringList& erwartet) {
    for (const QString& e : erwartet) {
        if (e.endsWith(u'/')) {
            // LStat does not follow links, so a link to a folder does not pass as a folder.
            QVERIFY2(S_ISDIR(LStat(welt.p(e.chopped(1))).st_mode), qPrintable(e));
            continue;
        }
        // Splits at the first '=', so "ziel/a.txt=A" checks that ziel/a.txt holds exactly A; the
        // content part may itself contain '='.
        const auto gleich = e.indexOf(u'=');
        QCOMPARE(TestDateiLesen(welt.p(e.left(gleich))), e.mid(gleich + 1).toUtf8());
    }
}

} // namespace

class TestDateiStapel : public QObject {
    Q_OBJECT

    // Where sources go, by the shell's rules; shared by copy, move and move across file systems.
    void zieleTabelle() {
        // Each row gives sources and target relative to the Welt, the entries that must exist
        // afterwards, and the exact top-level listing of ziel.
        QTest::addColumn<QStringList>("quellen");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QStringList>("zielInhalt"); // exact listing of a folder, when given

        QTest::newRow("Datei in Ordner") << QStringList{"quelle/a.txt"} << "ziel"
                                         << QStringList{"ziel/a.txt=A"} << QStringList{"a.txt"};
        QTest::newRow("Datei unter neuem Namen")
            << QStringList{"quelle/a.txt"} << "ziel/neu.txt" << QStringList{"ziel/neu.txt=A"}
            << QStringList{"neu.txt"};
        // The missing intermediate folders x and y are created, so ziel lists only x.
        QTest::newRow("Datei in fehlende Ebenen")
            << QStringList{"quelle/a.txt"} << "ziel/x/y/neu.txt"
            << QStringList{"ziel/x/y/neu.txt=A"} << QStringList{"x"};
        // An existing folder target receives baum under its own name.
        QTest::newRow("Baum in Ordner")
            << QStringList{"quelle/baum"} << "ziel"
            << QStringList{"ziel/baum/.versteckt=h", "ziel/baum/unter/c.txt=C", "ziel/baum/leer/"}
            << QStringList{"baum"};
        // One folder onto a name that does not exist: the target becomes the copy.
        QTest::newRow("Baum wird neues Ziel")
            << QStringList{"quelle/baum"} << "ziel/kopie"
            << QStringList{"ziel/kopie/.versteckt=h", "ziel/kopie/unter/c.txt=C",
                           "ziel/kopie/leer/"}
            << QStringList{"kopie"};
        // With two sources, a missing target becomes a folder that holds both.
        QTest::newRow("Zwei Dateien in neuen Ordner")
            << QStringList{"quelle/a.txt", "quelle/b.txt"} << "ziel/neu"
            << QStringList{"ziel/neu/a.txt=A", "ziel/neu/b.txt=BB"} << QStringList{"neu"};
        QTest::newRow("Datei und Baum in Ordner")
            << QStringList{"quelle/a.txt", "quelle/baum"} << "ziel"
            << QStringList{"ziel/a.txt=A", "ziel/baum/unter/c.txt=C"}
            << QStringList{"a.txt", "baum"};
        // A trailing slash makes the missing name a folder, so a.txt keeps its name inside neu
        // instead of being written as the file neu.
        QTest::newRow("Schrägstrich am Ende heißt Ordner")
            << QStringList{"quelle/a.txt"} << "ziel/neu/" << QStringList{"ziel/neu/a.txt=A"}
            << QStringList{"neu"};
    }

    // Shared body of the three target tables: a clean run asks nothing, reports no error and marks
    // one finished entry per source.
    void zieleLaufen(StapelArt art) {
        QFETCH(QStringList, quellen);
        QFETCH(QString, ziel);
        QFETCH(QStringList, erwartet);
        QFETCH(QStringList, zielInhalt);
        Welt welt;
        SkriptRueckfragen fragen;
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e = welt.laufen(art, quellen, ziel, fragen, &fortschritt);
        QVERIFY(e.vollstaendig());
        // No replace question is expected, since nothing in ziel collides.
        QCOMPARE(fragen.fragen.size(), 0);
        QCOMPARE(fragen.fehlerListe.size(), 0);
        QCOMPARE(e.erledigt.size(), quellen.size());
        erwartetPruefen(welt, erwartet);
        QCOMPARE(Eintraege(welt.p("ziel")), zielInhalt);
        // Sources remain only after copying; both move paths must remove them.
        for (const QString& q : quellen)
            QCOMPARE(Vorhanden(welt.p(q)), art == StapelArt::Kopieren);
        // Progress must never pass its maximum and must end exactly at it.
        QVERIFY(!fortschritt.ueberMaximum);
        QCOMPARE(fortschritt.letzterWert, fortschritt.letztesMaximum);
    }

private slots:
    void kopieren_data() { zieleTabelle(); }
    void kopieren() { zieleLaufen(StapelArt::Kopieren); }

    void verschieben_data() { zieleTabelle(); }
    void verschieben() { zieleLaufen(StapelArt::Verschieben); }

    // The same moves where rename(2) cannot help: copy, then delete the source.
    void verschiebenUeberGrenzen_data() { zieleTabelle(); }
    // The hook object lives through the whole run inside zieleLaufen.
    void verschiebenUeberGrenzen() {
        DateiStapelHaken haken;
        haken.umbenennenUeberGrenzen = true;
        zieleLaufen(StapelArt::Verschieben);
    }

    // A second real file system: /dev/shm (tmpfs) against the scratch folder's disk.
    void verschiebenAufAnderesDateisystem() {
        // The QTemporaryDir under /dev/shm is removed again when it goes out of scope.
        QTemporaryDir shm(QStringLiteral("/dev/shm/orb-stapel-XXXXXX"));
        if (!shm.isValid())
            QSKIP("kein /dev/shm");
        Welt welt;
        // Only a different st_dev proves the move crosses file systems; otherwise the case would
        // test plain renaming and is skipped.
        if (LStat(shm.path()).st_dev == LStat(welt.p("quelle")).st_dev)
            QSKIP("/dev/shm liegt auf demselben Dateisystem");
        // Tree listing and timestamp are taken before the move, since the sources are gone
        // afterwards.
        const QStringList vorher = BaumListe(welt.p("quelle/baum"));
        const struct stat alt = LStat(welt.p("quelle/baum/unter/c.txt"));
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Verschieben;
        auftrag.quellen = {welt.p("quelle/baum"), welt.p("quelle/a.txt")};
        auftrag.ziel = shm.path();
        SkriptRueckfragen fragen;
        ProtokollFortschritt fortschritt;
        // The job is built by hand because the target lies outside the Welt folder, which laufen
        // cannot express.
        const StapelErgebnis e = DateiStapelLaufen(auftrag, fortschritt, fragen);
        QVERIFY(e.vollstaendig());
        QCOMPARE(BaumListe(shm.path() + "/baum"), vorher);
        QCOMPARE(TestDateiLesen(shm.path() + "/a.txt"), QByteArray("A"));
        QVERIFY(!Vorhanden(welt.p("quelle/baum")));
        QVERIFY(!Vorhanden(welt.p("quelle/a.txt")));
        const struct stat neu = LStat(shm.path() + "/baum/unter/c.txt");
        // The nanoseconds of the modification time must survive the copy onto tmpfs.
        QCOMPARE(neu.st_mtim.tv_nsec, alt.st_mtim.tv_nsec);
        QVERIFY(!fortschritt.ueberMaximum);
    }

    // An existing folder of the same name takes the contents in; what it had stays.
    void ordnerZusammenfuehren_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::addColumn<bool>("ueberGrenzen");
        QTest::newRow("Kopieren") << StapelArt::Kopieren << false;
        QTest::newRow("Verschieben") << StapelArt::Verschieben << false;
        QTest::newRow("Verschieben über Grenzen") << StapelArt::Verschieben << true;
    }
    void ordnerZusammenfuehren() {
        QFETCH(StapelArt, art);
        QFETCH(bool, ueberGrenzen);
        DateiStapelHaken haken;
        haken.umbenennenUeberGrenzen = ueberGrenzen;
        Welt welt;
        // Files already in the target folder baum, one at its top and one in unter, which the
        // merge must keep.
        TestDateiSchreiben(welt.p("ziel/baum/alt.txt"), "alt");
        TestDateiSchreiben(welt.p("ziel/baum/unter/d.txt"), "D");
        SkriptRueckfragen fragen;
        const StapelErgebnis e = welt.laufen(art, {"quelle/baum"}, "ziel", fragen);
        QVERIFY(e.vollstaendig());
        // BaumListe gives name=size:checksum for files and name/ for folders, so "alt.txt=3:"
        // carries the 3 bytes of "alt". The target holds the union of old and incoming entries.
        QCOMPARE(BaumListe(welt.p("ziel/baum")),
                 (QStringList{".versteckt=1:" + QString::number(qChecksum("h")),
                              "alt.txt=3:" + QString::number(qChecksum("alt")), "leer/", "unter/",
                              "unter/c.txt=1:" + QString::number(qChecksum("C")),
                              "unter/d.txt=1:" + QString::number(qChecksum("D"))}));
        QCOMPARE(Vorhanden(welt.p("quelle/baum")), art == StapelArt::Kopieren);
    }

    // Permissions, nanosecond times, user.* attributes; links and FIFOs as what they are.
    void metadatenBleiben_data() {
        // Only the two paths that build a copy are covered: copying, and moving forced across
        // boundaries.
        QTest::addColumn<StapelArt>("art");
        QTest::addColumn<bool>("ueberGrenzen");
        QTest::newRow("Kopieren") << StapelArt::Kopieren << false;
        QTest::newRow("Verschieben über Grenzen") << StapelArt::Verschieben << true;
    }
    void metadatenBleiben() {
        QFETCH(StapelArt, art);
        QFETCH(bool, ueberGrenzen);
        DateiStapelHaken haken;
        haken.umbenennenUeberGrenzen = ueberGrenzen;
        Welt welt;
        const QString m = welt.p("quelle/m");
        QVERIFY(TestDateiSchreiben(m + "/datei", "Inhalt"));
        // Two user attributes go on the file, one of them UTF-8 text, and one on the folder
        // itself.
        QVERIFY(XattrSetzen(m + "/datei", "user.DOSATTRIB", "0x22"));
        QVERIFY(XattrSetzen(m + "/datei", "user.kommentar", "Grüße"));
        QVERIFY(XattrSetzen(m, "user.DOSATTRIB", "0x12"));
        QCOMPARE(::chmod(QFile::encodeName(m + "/datei").constData(), 0640), 0);
        // Seconds and nanoseconds are set separately so both parts can be compared exactly.
        QVERIFY(DateiZeitenSetzen(m + "/datei", 1234567890, 123456789));
        QCOMPARE(::symlink("datei", QFile::encodeName(m + "/verweis").constData()), 0);
        // The link gets its own time, which must arrive on the copied link rather than on datei.
        QVERIFY(DateiZeitenSetzen(m + "/verweis", 1000000000, 5));
        QCOMPARE(::mkfifo(QFile::encodeName(m + "/rohr").constData(), 0600), 0);
        QCOMPARE(::chmod(QFile::encodeName(m + "/rohr").constData(), 0620), 0);
        QCOMPARE(::chmod(QFile::encodeName(m).constData(), 0750), 0);
        // The folder's times are set last, because creating verweis and rohr inside it changes its
        // modification time.
        QVERIFY(DateiZeitenSetzen(m, 1500000000, 987654321));

        SkriptRueckfragen fragen;
        const StapelErgebnis e = welt.laufen(art, {"quelle/m"}, "ziel", fragen);
        QVERIFY(e.vollstaendig());
        const QString k = welt.p("ziel/m");
        const struct stat datei = LStat(k + "/datei");
        QCOMPARE(TestDateiLesen(k + "/datei"), QByteArray("Inhalt"));
        QCOMPARE(datei.st_mode & 07777, 0640u);
        QCOMPARE(qint64(datei.st_mtim.tv_sec), 1234567890);
        QCOMPARE(datei.st_mtim.tv_nsec, 123456789);
        QCOMPARE(XattrLesen(k + "/datei", "user.DOSATTRIB"), QByteArray("0x22"));
        QCOMPARE(XattrLesen(k + "/datei", "user.kommentar"), QByteArray("Grüße"));
        const struct stat ordner = LStat(k);
        QCOMPARE(ordner.st_mode & 07777, 0750u);
        QCOMPARE(qint64(ordner.st_mtim.tv_sec), 1500000000);
        QCOMPARE(ordner.st_mtim.tv_nsec, 987654321);
        QCOMPARE(XattrLesen(k, "user.DOSATTRIB"), QByteArray("0x12"));
        // The copy is still a link with the same relative target text, and its own modification
        // second came over.
        const struct stat verweis = LStat(k + "/verweis");
        QVERIFY(S_ISLNK(verweis.st_mode));
        QCOMPARE(LinkText(k + "/verweis"), QStringLiteral("datei"));
        QCOMPARE(qint64(verweis.st_mtim.tv_sec), 1000000000);
        // The FIFO is recreated as a FIFO with its mode, not opened and read.
        const struct stat rohr = LStat(k + "/rohr");
        QVERIFY(S_ISFIFO(rohr.st_mode));
        QCOMPARE(rohr.st_mode & 07777, 0620u);
    }

    // The files of a folder, written side by side by two threads (no hook holds the engine to
    // one), keep everything a single thread gives them: data, permissions (read-only and
    // executable ones too), nanosecond times, user.* attributes.
    void metadatenNebeneinander() {
        struct Fall {
            const char* name;
            mode_t modus;
            qint64 groesse;
        };
        // Sizes run from empty to 9 << 20 = 9437184 bytes, and the modes include read-only and
        // executable ones.
        const Fall faelle[] = {{"leer", 0644, 0},          {"klein", 0640, 10},
                               {"skript", 0755, 4000},     {"nurlesen", 0444, 70000},
                               {"privat", 0600, 3 << 20},  {"gruppe", 0660, 1},
                               {".versteckt", 0604, 5000}, {"gross", 0644, 9 << 20}};
        Welt welt;
        const QString q = welt.p("quelle/viele");
        for (int i = 0; i < int(std::size(faelle)); ++i) {
            const QString f = q + u'/' + QLatin1String(faelle[i].name);
            // Zufallsdaten with seed i makes content that is rebuilt for the comparison rather
            // than kept.
            QVERIFY(TestDateiSchreiben(f, Zufallsdaten(faelle[i].groesse, quint32(i))));
            QVERIFY(XattrSetzen(f, "user.nummer", QByteArray::number(i)));
            QCOMPARE(::chmod(QFile::encodeName(f).constData(), faelle[i].modus), 0);
            // Times differ per file, e.g. i = 3 gets 1234567893 s and 300007 ns, so metadata
            // landing on the wrong file is caught.
            QVERIFY(DateiZeitenSetzen(f, 1234567890 + i, 100000 * i + 7));
        }
        SkriptRueckfragen fragen;
        const StapelErgebnis e = welt.laufen(StapelArt::Kopieren, {"quelle/viele"}, "ziel", fragen);
        QVERIFY(e.vollstaendig());
        // Eight files are counted; the folder viele itself does not add to dateien.
        QCOMPARE(e.dateien, qint64(std::size(faelle)));
        // Both folders list the same names, the hidden entry included.
        QCOMPARE(Eintraege(welt.p("ziel/viele")), Eintraege(q));
        for (int i = 0; i < int(std::size(faelle)); ++i) {
            const QString name = QLatin1String(faelle[i].name);
            const QString k = welt.p("ziel/viele/") + name;
            QCOMPARE(TestDateiLesen(k), Zufallsdaten(faelle[i].groesse, quint32(i)));
            const struct stat st = LStat(k);
            QCOMPARE(st.st_mode & 07777, faelle[i].modus);
            QCOMPARE(qint64(st.st_mtim.tv_sec), 1234567890 + i);
            QCOMPARE(st.st_mtim.tv_nsec, 100000 * i + 7);
            QCOMPARE(XattrLesen(k, "user.nummer"), QByteArray::number(i));
        }
    }

    // A read-only file keeps its user.* attributes when an ordinary user copies it (the kernel
    // takes them only while the copy may be written): copied alone and among a folder's files.
    void schreibgeschuetztMitAttributenAlsBenutzer() {
        Welt welt;
        const QStringList dateien{"quelle/nur/a", "quelle/nur/b", "quelle/einzeln.txt"};
        for (const QString& d : dateien) {
            QVERIFY(TestDateiSchreiben(welt.p(d), d.toUtf8()));
            QVERIFY(XattrSetzen(welt.p(d), "user.DOSATTRIB", "0x21"));
            // Made read-only only after the attribute is stored.
            QCOMPARE(::chmod(QFile::encodeName(welt.p(d)).constData(), 0444), 0);
        }
        // Every folder on the way, the scratch root included, must be searchable, and ziel
        // writable, for the ordinary user.
        for (const char* ordner : {"", "quelle", "quelle/nur"})
            QCOMPARE(::chmod(QFile::encodeName(welt.p(ordner)).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(welt.p("ziel")).constData(), 0777), 0);
        SkriptRueckfragen fragen;
        // Declared outside the block so the result outlives the OhneRootRechte scope.
        StapelErgebnis e;
        {
            OhneRootRechte benutzer;
            e = welt.laufen(StapelArt::Kopieren, {"quelle/nur", "quelle/einzeln.txt"}, "ziel",
                            fragen);
        }
        QVERIFY(e.vollstaendig());
        for (const QString& d : dateien) {
            // mid(7) strips "quelle/", so quelle/nur/a is checked at ziel/nur/a and
            // quelle/einzeln.txt at ziel/einzeln.txt.
            const QString kopie = welt.p("ziel/" + d.mid(7));
            QCOMPARE(TestDateiLesen(kopie), d.toUtf8());
            QCOMPARE(LStat(kopie).st_mode & 07777, 0444u);
            QCOMPARE(XattrLesen(kopie, "user.DOSATTRIB"), QByteArray("0x21"));
        }
    }

    // Links are copied as links and never followed: loops end, links stay what they say.
    void linkSchleifeEndet() {
        Welt welt;
        const QString s = welt.p("quelle/schleife");
        QDir().mkpath(s);
        TestDateiSchreiben(s + "/datei", "x");
        // selbst and oben point at the folder and its parent, and kreis1 and kreis2 point at each
        // other; following any of them would recurse or fail.
        QCOMPARE(::symlink(".", QFile::encodeName(s + "/selbst").constData()), 0);
        QCOMPARE(::symlink("..", QFile::encodeName(s + "/oben").constData()), 0);
        QCOMPARE(::symlink("kreis2", QFile::encodeName(s + "/kreis1").constData()), 0);
        QCOMPARE(::symlink("kreis1", QFile::encodeName(s + "/kreis2").constData()), 0);
        SkriptRueckfragen fragen;
        const StapelErgebnis e =
            welt.laufen(StapelArt::Kopieren, {"quelle/schleife"}, "ziel", fragen);
        QVERIFY(e.vollstaendig());
        QCOMPARE(BaumListe(welt.p("ziel/schleife")), BaumListe(s));
        // Five entries count as files: datei and the four links.
        QCOMPARE(e.dateien, 5);
    }

    // Names with blanks, quotes, backslash, pipe and umlauts survive copy, move and delete.
    void namenUeberleben_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::newRow("Kopieren") << StapelArt::Kopieren;
        QTest::newRow("Verschieben") << StapelArt::Verschieben;
        QTest::newRow("Löschen") << StapelArt::Loeschen;
    }
    void namenUeberleben() {
        QFETCH(StapelArt, art);
        Welt welt;
        // Blanks, quotes, backslash, pipe, umlauts, wildcards, characters forbidden on DOS and a
        // leading dash; each name also becomes a folder holding a file of that name.
        const QStringList namen{"mit  Leer zeichen ", "an'f\"ue\"", "back\\slash",        "pi|pe",
                                "Grüße äöü ÄÖÜ ß",    "*?<>:",      "-beginnt mit Strich"};
        for (const QString& n : namen) {
            QVERIFY(TestDateiSchreiben(welt.p("quelle/" + n), n.toUtf8()));
            QVERIFY(TestDateiSchreiben(welt.p("quelle/Ordner " + n + "/" + n), n.toUtf8()));
        }
        QStringList quellen;
        // Fourteen sources: each file and its folder.
        for (const QString& n : namen)
            quellen << "quelle/" + n << "quelle/Ordner " + n;
        const QStringList vorher = BaumListe(welt.p("quelle"));
        SkriptRueckfragen fragen;
        const StapelErgebnis e = welt.laufen(art, quellen, "ziel", fragen);
        QVERIFY(e.vollstaendig());
        QCOMPARE(e.erledigt.size(), quellen.size());
        // After deleting, only the entries Welt made in quelle remain.
        if (art == StapelArt::Loeschen) {
            QCOMPARE(Eintraege(welt.p("quelle")), (QStringList{"a.txt", "b.txt", "baum"}));
            return;
        }
        QStringList kopie = BaumListe(welt.p("ziel"));
        QStringList erwartet = vorher;
        // The result must equal the source tree without the Welt entries, which were not sources;
        // startsWith also drops everything below baum.
        erwartet.removeIf([](const QString& s) {
            return s.startsWith("a.txt") || s.startsWith("b.txt") || s.startsWith("baum");
        });
        QCOMPARE(kopie, erwartet);
    }

    // The replace question and its four answers, three files colliding in turn.
    void ersetzen_data() {
        QTest::addColumn<QList<FrageAntwort>>("antworten");
        QTest::addColumn<int>("fragen");
        // For example "ana" means x1 and x3 kept their old text and x2 got the new one.
        QTest::addColumn<QString>("ergebnis"); // per file: n = new content, a = old content
        QTest::addColumn<bool>("abgebrochen");
        using A = FrageAntwort;
        // Each Ja covers one file, so three of them mean three questions.
        QTest::newRow("Ja") << QList<A>{A::Ja, A::Ja, A::Ja} << 3 << "nnn" << false;
        // Ja, alle answers the first question and suppresses the other two.
        QTest::newRow("Ja, alle") << QList<A>{A::JaAlle} << 1 << "nnn" << false;
        QTest::newRow("Ja, dann Ja, alle") << QList<A>{A::Ja, A::JaAlle} << 2 << "nnn" << false;
        QTest::newRow("Nein") << QList<A>{A::Nein, A::Nein, A::Nein} << 3 << "aaa" << false;
        QTest::newRow("Nein, Ja, Nein") << QList<A>{A::Nein, A::Ja, A::Nein} << 3 << "ana" << false;
        // Abbrechen ends the run at the first question and leaves all old contents.
        QTest::newRow("Abbrechen") << QList<A>{A::Abbrechen} << 1 << "aaa" << true;
        QTest::newRow("Ja, dann Abbrechen") << QList<A>{A::Ja, A::Abbrechen} << 2 << "naa" << true;
    }
    void ersetzen() {
        QFETCH(QList<FrageAntwort>, antworten);
        QFETCH(int, fragen);
        QFETCH(QString, ergebnis);
        QFETCH(bool, abgebrochen);
        Welt welt;
        const QStringList namen{"x1", "x2", "x3"};
        for (const QString& n : namen) {
            TestDateiSchreiben(welt.p("quelle/" + n), "neu " + n.toUtf8());
            TestDateiSchreiben(welt.p("ziel/" + n), "alt " + n.toUtf8());
        }
        SkriptRueckfragen rueck;
        rueck.frageAntworten = antworten;
        const StapelErgebnis e = welt.laufen(
            StapelArt::Kopieren, {"quelle/x1", "quelle/x2", "quelle/x3"}, "ziel", rueck);
        QCOMPARE(rueck.fragen.size(), fragen);
        QCOMPARE(e.abgebrochen, abgebrochen);
        for (int i = 0; i < namen.size(); ++i)
            QCOMPARE(TestDateiLesen(welt.p("ziel/" + namen[i])),
                     (ergebnis[i] == u'n' ? "neu " : "alt ") + namen[i].toUtf8());
        // No extra or temporary entries are left in ziel.
        QCOMPARE(Eintraege(welt.p("ziel")), namen);
        // Skipped entries equal the kept ones unless the run was aborted, and then there are none:
        // "ana" gives 2, "naa" with abort gives 0.
        QCOMPARE(e.uebersprungen.size(),
                 int(ergebnis.count(u'a')) - (abgebrochen ? ergebnis.count(u'a') : 0));
    }

    // More replacements than one batch holds: every one goes in, nothing is left behind.
    void vieleErsetzungen_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::newRow("Kopieren") << StapelArt::Kopieren;
        QTest::newRow("Verschieben über Grenzen") << StapelArt::Verschieben;
    }
    void vieleErsetzungen() {
        QFETCH(StapelArt, art);
        DateiStapelHaken haken;
        // Set for both rows, so the copy row runs with the hook as well.
        haken.umbenennenUeberGrenzen = true;
        Welt welt;
        constexpr int Anzahl = 1200; // more than one batch of 1000
        for (int i = 0; i < Anzahl; ++i) {
            const QByteArray n = QByteArray::number(i);
            QVERIFY(TestDateiSchreiben(welt.p("quelle/viele/d" + n), "neu " + n));
            QVERIFY(TestDateiSchreiben(welt.p("ziel/viele/d" + n), "alt"));
        }
        SkriptRueckfragen rueck;
        // A single Ja, alle must cover every replacement, across the batch limit.
        rueck.frageAntworten = {FrageAntwort::JaAlle};
        const StapelErgebnis e = welt.laufen(art, {"quelle/viele"}, "ziel", rueck);
        QVERIFY(e.vollstaendig());
        // Exactly one question for 1200 collisions.
        QCOMPARE(rueck.fragen.size(), 1);
        const QStringList namen = Eintraege(welt.p("ziel/viele"));
        // Exactly 1200 entries, so no temporary names are left behind.
        QCOMPARE(namen.size(), Anzahl);
        for (int i = 0; i < Anzahl; ++i)
            QCOMPARE(TestDateiLesen(welt.p("ziel/viele/d" + QString::number(i))),
                     "neu " + QByteArray::number(i));
        QCOMPARE(Vorhanden(welt.p("quelle/viele")), art == StapelArt::Kopieren);
    }

    // What the question shows: both sizes (grouped) and both dates.
    void ersetzenFrageNenntGroessenUndZeiten() {
        Welt welt;
        TestDateiSchreiben(welt.p("quelle/gross.bin"), QByteArray(1234567, 'n'));
        TestDateiSchreiben(welt.p("ziel/gross.bin"), QByteArray(1234, 'a'));
        QVERIFY(DateiZeitenSetzen(welt.p("quelle/gross.bin"), 1700000000, 0));
        QVERIFY(DateiZeitenSetzen(welt.p("ziel/gross.bin"), 1600000000, 0));
        // The existing file is read-only, which the question must mention; answering Ja still
        // replaces it.
        QCOMPARE(::chmod(QFile::encodeName(welt.p("ziel/gross.bin")).constData(), 0444), 0);
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {FrageAntwort::Ja};
        const StapelErgebnis e =
            welt.laufen(StapelArt::Kopieren, {"quelle/gross.bin"}, "ziel", rueck);
        QVERIFY(e.vollstaendig());
        QCOMPARE(rueck.fragen.size(), 1);
        const StapelFrage& f = rueck.fragen.first();
        QCOMPARE(f.art, StapelFrage::Art::Ersetzen);
        QCOMPARE(f.groesseVorhanden, 1234);
        QCOMPARE(f.groesseNeu, 1234567);
        QCOMPARE(f.zeitVorhanden.toSecsSinceEpoch(), 1600000000);
        QCOMPARE(f.zeitNeu.toSecsSinceEpoch(), 1700000000);
        QCOMPARE(f.zielPfad, welt.p("ziel/gross.bin"));
        // Sizes are grouped with dots: 1234 prints as 1.234 Bytes and 1234567 as 1.234.567 Bytes.
        QVERIFY2(f.text.contains("1.234 Bytes"), qPrintable(f.text));
        QVERIFY2(f.text.contains("1.234.567 Bytes"), qPrintable(f.text));
        // The new file's time appears in local time, day first, to the minute.
        QVERIFY2(f.text.contains(f.zeitNeu.toLocalTime().toString("dd.MM.yyyy hh:mm")),
                 qPrintable(f.text));
        QVERIFY2(f.text.contains("schreibgeschützt"), qPrintable(f.text));
        // The read-only target was replaced by the full new content.
        QCOMPARE(TestDateiLesen(welt.p("ziel/gross.bin")).size(), 1234567);
    }

    // The caller's display form of paths reaches every text.
    void anzeigeFormInTexten() {
        Welt welt;
        TestDateiSchreiben(welt.p("ziel/a.txt"), "alt");
        // art is left at its default, and the expected Kopiere line shows that this default
        // copies.
        StapelAuftrag auftrag;
        auftrag.quellen = {welt.p("quelle/a.txt")};
        auftrag.ziel = welt.p("ziel");
        const QString wurzel = welt.p("");
        auftrag.anzeige = [wurzel](const QString& pfad) {
            QString s = pfad;
            return s.replace(wurzel, "c:\\").replace(u'/', u'\\');
        };
        SkriptRueckfragen rueck;
        // Nein keeps the old file but still produces the question whose text is checked.
        rueck.frageAntworten = {FrageAntwort::Nein};
        ProtokollFortschritt fortschritt;
        DateiStapelLaufen(auftrag, fortschritt, rueck);
        QCOMPARE(rueck.fragen.size(), 1);
        QVERIFY2(rueck.fragen.first().text.contains("'c:\\ziel\\a.txt'"),
                 qPrintable(rueck.fragen.first().text));
        // zeilen1 names the source folder and the target, zeilen0 the current entry, both in
        // display form.
        QVERIFY(fortschritt.zeilen1.contains("aus 'c:\\quelle' nach 'c:\\ziel'"));
        QVERIFY(fortschritt.zeilen0.contains("Kopiere 'a.txt'"));
    }

    // Onto itself, into itself, below itself: refused with a clear message, nothing changed.
    void aufSichSelbst_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("grund");
        // K and V are local to this table, so the test itself compares against K_().
        const auto K = StapelArt::Kopieren;
        const auto V = StapelArt::Verschieben;
        QTest::newRow("Datei in ihren Ordner") << K << "quelle/a.txt"
                                               << "quelle"
                                               << "identisch";
        QTest::newRow("Datei auf ihren Namen") << K << "quelle/a.txt"
                                               << "quelle/a.txt"
                                               << "identisch";
        // hart.txt is a hard link made by the test, the same file under another name.
        QTest::newRow("Datei auf harten Link") << K << "quelle/a.txt"
                                               << "quelle/hart.txt"
                                               << "identisch";
        QTest::newRow("Ordner in seinen Ordner") << K << "quelle/baum"
                                                 << "quelle"
                                                 << "identisch";
        QTest::newRow("Ordner in sich") << K << "quelle/baum"
                                        << "quelle/baum"
                                        << "Unterordner";
        QTest::newRow("Ordner in Unterordner") << K << "quelle/baum"
                                               << "quelle/baum/unter"
                                               << "Unterordner";
        QTest::newRow("Ordner in neue Ebenen darunter") << K << "quelle/baum"
                                                        << "quelle/baum/unter/neu/tief"
                                                        << "Unterordner";
        // zuBaum is a link to baum, so zuBaum/unter lies inside the source.
        QTest::newRow("Ordner über Link in sich") << K << "quelle/baum"
                                                  << "zuBaum/unter"
                                                  << "Unterordner";
        QTest::newRow("Verschieben in seinen Ordner") << V << "quelle/baum"
                                                      << "quelle"
                                                      << "identisch";
        QTest::newRow("Verschieben in Unterordner") << V << "quelle/baum"
                                                    << "quelle/baum/leer"
                                                    << "Unterordner";
        QTest::newRow("Datei auf sich verschieben") << V << "quelle/a.txt"
                                                    << "quelle/a.txt"
                                                    << "identisch";
    }
    void aufSichSelbst() {
        QFETCH(StapelArt, art);
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(QString, grund);
        Welt welt;
        // Both links are made before the snapshot, so the comparison after the run includes them.
        QCOMPARE(::link(QFile::encodeName(welt.p("quelle/a.txt")).constData(),
                        QFile::encodeName(welt.p("quelle/hart.txt")).constData()),
                 0);
        QCOMPARE(::symlink(QFile::encodeName(welt.p("quelle/baum")).constData(),
                           QFile::encodeName(welt.p("zuBaum")).constData()),
                 0);
        const QStringList vorher = BaumListe(welt.p(""));
        SkriptRueckfragen rueck;
        rueck.fehlerAntworten = {FehlerAntwort::Wiederholen}; // not offered: counts as skip
        const StapelErgebnis e = welt.laufen(art, {quelle}, ziel, rueck);
        // Exactly one error, not retryable, worded by reason and titled after the kind of job.
        QCOMPARE(rueck.fehlerListe.size(), 1);
        const StapelFehler& f = rueck.fehlerListe.first();
        QVERIFY2(f.text.contains(grund), qPrintable(f.text));
        QVERIFY(!f.wiederholbar);
        QCOMPARE(f.titel, art == K_() ? QStringLiteral("Fehler beim Kopieren")
                                      : QStringLiteral("Fehler beim Verschieben"));
        // Nothing is finished, and the tree lists exactly as before.
        QVERIFY(!e.vollstaendig());
        QVERIFY(e.erledigt.isEmpty());
        QCOMPARE(BaumListe(welt.p("")), vorher);
    }

    void mehrereQuellenAufDatei() {
        Welt welt;
        TestDateiSchreiben(welt.p("ziel/datei"), "bleibt");
        SkriptRueckfragen rueck;
        // Several sources onto an existing file are refused once for the whole job, and the file
        // keeps its content.
        const StapelErgebnis e =
            welt.laufen(StapelArt::Kopieren, {"quelle/a.txt", "quelle/b.txt"}, "ziel/datei", rueck);
        QCOMPARE(rueck.fehlerListe.size(), 1);
        QVERIFY(rueck.fehlerListe.first().text.contains("ist eine Datei"));
        QVERIFY(e.erledigt.isEmpty());
        QCOMPARE(TestDateiLesen(welt.p("ziel/datei")), QByteArray("bleibt"));
    }

    // A file where a folder should go and the other way round: reported, nothing replaced.
    void dateiUndOrdnerGleichnamig_data() {
        QTest::addColumn<StapelArt>("art");
        QTest::newRow("Kopieren") << StapelArt::Kopieren;
        QTest::newRow("Verschieben") << StapelArt::Verschieben;
    }
    void dateiUndOrdnerGleichnamig() {
        QFETCH(StapelArt, art);
        Welt welt;
        TestDateiSchreiben(welt.p("ziel/baum"), "Datei namens baum");
        QDir().mkpath(welt.p("ziel/a.txt"));
        SkriptRueckfragen rueck;
        const StapelErgebnis e =
            welt.laufen(art, {"quelle/baum", "quelle/a.txt", "quelle/b.txt"}, "ziel", rueck);
        // Two errors, for baum and a.txt, and no replace question is asked for either.
        QCOMPARE(rueck.fehlerListe.size(), 2);
        QCOMPARE(rueck.fragen.size(), 0);
        QCOMPARE(TestDateiLesen(welt.p("ziel/baum")), QByteArray("Datei namens baum"));
        QVERIFY(S_ISDIR(LStat(welt.p("ziel/a.txt")).st_mode));
        // The third source is unaffected and arrives, and erledigt counts only it.
        QCOMPARE(TestDateiLesen(welt.p("ziel/b.txt")), QByteArray("BB"));
        // Sources of refused entries stay, in the move row too.
        QVERIFY(Vorhanden(welt.p("quelle/baum/unter/c.txt")));
        QVERIFY(Vorhanden(welt.p("quelle/a.txt")));
        QCOMPARE(e.erledigt.size(), 1);
    }

    // Deleting for good: whole trees with hidden entries; a link goes, never what it points to.
    void loeschen_data() {
        QTest::addColumn<QStringList>("quellen");
        QTest::addColumn<QStringList>("bleiben");
        // aussen inside baum points to ziel, so deleting baum must leave ziel/wichtig alone.
        QTest::newRow("Baum mit versteckten Einträgen")
            << QStringList{"quelle/baum"} << QStringList{"quelle/a.txt", "ziel/wichtig"};
        QTest::newRow("Zwei Dateien") << QStringList{"quelle/a.txt", "quelle/b.txt"}
                                      << QStringList{"quelle/baum/unter/c.txt"};
        // Deleting the link zuBaum must leave the folder it points to.
        QTest::newRow("Link auf Ordner")
            << QStringList{"quelle/zuBaum"}
            << QStringList{"quelle/baum/unter/c.txt", "quelle/baum/.versteckt"};
    }
    void loeschen() {
        QFETCH(QStringList, quellen);
        QFETCH(QStringList, bleiben);
        Welt welt;
        TestDateiSchreiben(welt.p("ziel/wichtig"), "w");
        // ../../ziel, taken relative to quelle/baum, resolves to the scratch folder's ziel.
        QCOMPARE(
            ::symlink("../../ziel", QFile::encodeName(welt.p("quelle/baum/aussen")).constData()),
            0);
        QCOMPARE(::symlink("baum", QFile::encodeName(welt.p("quelle/zuBaum")).constData()), 0);
        SkriptRueckfragen rueck;
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e =
            welt.laufen(StapelArt::Loeschen, quellen, QString(), rueck, &fortschritt);
        QVERIFY(e.vollstaendig());
        QCOMPARE(rueck.fragen.size(), 0);
        for (const QString& q : quellen)
            QVERIFY2(!Vorhanden(welt.p(q)), qPrintable(q));
        for (const QString& b : bleiben)
            QVERIFY2(Vorhanden(welt.p(b)), qPrintable(b));
        QVERIFY(!fortschritt.ueberMaximum);
        // The progress line names the first source, e.g. Lösche 'baum'.
        QVERIFY(fortschritt.zeilen0.contains(QStringLiteral("Lösche '") +
                                             QFileInfo(quellen.first()).fileName() + u'\''));
    }

    // Into a private trash: the entry and its info file are there, the source is gone, and
    // nothing lands in the current folder.
    void inDenPapierkorb() {
        Welt welt;
        const QString daten = welt.p("daten"); // does not exist yet
        // Redirects the trash to daten/Trash under the freedesktop.org XDG rules; the missing
        // folders must be created by the engine.
        qputenv("XDG_DATA_HOME", QFile::encodeName(daten));
        QDir().mkpath(welt.p("arbeit"));
        const QString vorher = QDir::currentPath();
        // Any stray file written relative to the current folder would show up in arbeit.
        QVERIFY(QDir::setCurrent(welt.p("arbeit")));
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Loeschen;
        auftrag.papierkorb = true;
        auftrag.quellen = {welt.p("quelle/a.txt"), welt.p("quelle/baum")};
        SkriptRueckfragen rueck;
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e = DateiStapelLaufen(auftrag, fortschritt, rueck);
        // Working folder and environment are restored before the checks, since a failing check
        // returns at once and would leave them set for later tests.
        QDir::setCurrent(vorher);
        qunsetenv("XDG_DATA_HOME");
        QVERIFY(e.vollstaendig());
        QCOMPARE(rueck.fragen.size(), 0);
        QVERIFY(!Vorhanden(welt.p("quelle/a.txt")));
        QVERIFY(!Vorhanden(welt.p("quelle/baum")));
        // Trash/files holds the entries under their own names, and Trash/info one .trashinfo file
        // for each.
        QCOMPARE(Eintraege(daten + "/Trash/files"), (QStringList{"a.txt", "baum"}));
        QCOMPARE(Eintraege(daten + "/Trash/info"),
                 (QStringList{"a.txt.trashinfo", "baum.trashinfo"}));
        QCOMPARE(TestDateiLesen(daten + "/Trash/files/baum/.versteckt"), QByteArray("h"));
        QCOMPARE(Eintraege(welt.p("arbeit")), QStringList());
        QCOMPARE(e.erledigt.size(), 2);
        QCOMPARE(e.erledigt.first().ziel, daten + "/Trash/files/a.txt");
        QVERIFY(TestDateiLesen(daten + "/Trash/info/a.txt.trashinfo").contains("Path="));
        QVERIFY(fortschritt.zeilen0.contains("Verschiebe 'a.txt' in den Papierkorb"));
    }

    // What cannot go to the trash is offered for deleting for good; nothing lands elsewhere.
    void papierkorbGehtNicht_data() {
        QTest::addColumn<bool>("ohneKorb"); // no trash can be made at all; else Trash is a file
        QTest::addColumn<FrageAntwort>("antwort");
        QTest::addColumn<bool>("weg");
        QTest::newRow("Papierkorb ist Datei, Ja") << false << FrageAntwort::Ja << true;
        QTest::newRow("Papierkorb ist Datei, Nein") << false << FrageAntwort::Nein << false;
        QTest::newRow("kein Papierkorb, Ja") << true << FrageAntwort::Ja << true;
        QTest::newRow("kein Papierkorb, Nein") << true << FrageAntwort::Nein << false;
    }
    void papierkorbGehtNicht() {
        QFETCH(bool, ohneKorb);
        QFETCH(FrageAntwort, antwort);
        QFETCH(bool, weg);
        Welt welt;
        // Below a file no folder can be made.
        qputenv("XDG_DATA_HOME",
                QFile::encodeName(ohneKorb ? welt.p("quelle/b.txt/daten") : welt.p("daten")));
        // A plain file named Trash blocks the files and info folders below it.
        if (!ohneKorb)
            QVERIFY(TestDateiSchreiben(welt.p("daten/Trash"), "kein Ordner"));
        QDir().mkpath(welt.p("arbeit"));
        const QString vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(welt.p("arbeit")));
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Loeschen;
        auftrag.papierkorb = true;
        auftrag.quellen = {welt.p("quelle/a.txt")};
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {antwort};
        ProtokollFortschritt fortschritt;
        const StapelErgebnis e = DateiStapelLaufen(auftrag, fortschritt, rueck);
        QDir::setCurrent(vorher);
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(rueck.fragen.size(), 1);
        // Whether the trash is blocked by a file or cannot be made at all, one EndgueltigLoeschen
        // question comes.
        QCOMPARE(rueck.fragen.first().art, StapelFrage::Art::EndgueltigLoeschen);
        QVERIFY(rueck.fragen.first().text.contains("endgültig"));
        QCOMPARE(Vorhanden(auftrag.quellen.first()), !weg);
        // Ja deletes the source for good and counts it as finished; Nein leaves it.
        QCOMPARE(e.erledigt.size(), weg ? 1 : 0);
        QCOMPARE(Eintraege(welt.p("arbeit")), QStringList());
    }

    // A read-only file is deleted only when the user says so.
    void schreibgeschuetztLoeschen_data() {
        QTest::addColumn<QList<FrageAntwort>>("antworten");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<QString>("bleiben"); // per read-only file r1, r2: 1 = still there
        using A = FrageAntwort;
        QTest::newRow("Ja") << QList<A>{A::Ja, A::Ja} << 2 << "00";
        QTest::newRow("Ja, alle") << QList<A>{A::JaAlle} << 1 << "00";
        // Relies on r1 being asked before r2: Nein keeps r1, and Ja removes r2.
        QTest::newRow("Nein, Ja") << QList<A>{A::Nein, A::Ja} << 2 << "10";
        // Abbrechen at the first question keeps both read-only files.
        QTest::newRow("Abbrechen") << QList<A>{A::Abbrechen} << 1 << "11";
    }
    void schreibgeschuetztLoeschen() {
        QFETCH(QList<FrageAntwort>, antworten);
        QFETCH(int, fragen);
        QFETCH(QString, bleiben);
        Welt welt;
        for (const char* n : {"quelle/baum/r1", "quelle/baum/r2"}) {
            TestDateiSchreiben(welt.p(n), "r");
            QCOMPARE(::chmod(QFile::encodeName(welt.p(n)).constData(), 0444), 0);
        }
        SkriptRueckfragen rueck;
        rueck.frageAntworten = antworten;
        const StapelErgebnis e =
            welt.laufen(StapelArt::Loeschen, {"quelle/baum"}, QString(), rueck);
        QCOMPARE(rueck.fragen.size(), fragen);
        // Only the read-only files raise questions; the other entries in baum go without one.
        QCOMPARE(rueck.fragen.first().art, StapelFrage::Art::SchreibgeschuetztLoeschen);
        QVERIFY(rueck.fragen.first().text.contains("schreibgeschützt"));
        QCOMPARE(Vorhanden(welt.p("quelle/baum/r1")), bleiben[0] == u'1');
        QCOMPARE(Vorhanden(welt.p("quelle/baum/r2")), bleiben[1] == u'1');
        // The folder stays exactly when something in it stayed.
        QCOMPARE(Vorhanden(welt.p("quelle/baum")), bleiben.contains(u'1'));
        // A run that left anything behind is not complete.
        QCOMPARE(e.vollstaendig(), !bleiben.contains(u'1'));
    }

    // Counting is 64-bit and includes hidden entries.
    void zaehlen() {
        Welt welt;
        const QString gross = welt.p("quelle/baum/.gross");
        {
            QFile datei(gross);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            // 5 << 30 is 5368709120, computed in 64 bits because an int shift would overflow.
            QVERIFY(datei.resize(qint64(5) << 30)); // sparse: 5 GiB without using the disk
        }
        KeinFortschritt still;
        const StapelZaehlung z =
            DateiStapelZaehlen({welt.p("quelle/baum"), welt.p("quelle/a.txt")}, still);
        // The folders baum, unter and leer count 3; quelle/a.txt is a file source and adds none.
        QCOMPARE(z.ordner, 3);
        // .versteckt, .gross, unter/c.txt and a.txt.
        QCOMPARE(z.dateien, 4);
        // 5 GiB plus one byte each for .versteckt, c.txt and a.txt.
        QCOMPARE(z.bytes, (qint64(5) << 30) + 3);
        QVERIFY(!z.abgebrochen);
    }

private:
    // Lets the test body name the copy kind that its table wrote as the local K.
    static StapelArt K_() { return StapelArt::Kopieren; }
};

// Expands to a main function that runs every private slot of TestDateiStapel as a test.
QTEST_MAIN(TestDateiStapel)
#include "tst_datei_stapel.moc"
