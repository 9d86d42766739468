#include "archives/roh_namen.h"
#include "oberflaeche/datei_stapel_fenster.h"
#include "oberflaeche/fortschritt_dialog.h"
#include "platform/datei_stapel.h"
#include "platform/papierkorb.h"
#include "platform/stapel_pfade.h"
#include "support/mit_dialogen.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// The trash on byte paths: names the trash cannot hold as they are, records that must stay one
// line per key, names taken, trashes that cannot be written, and the trash at the top of another
// mount; then the same through the batch engine and its question window.

Q_DECLARE_METATYPE(FrageAntwort)

namespace {

// Local time of the records in these tests: five hours east of UTC, so that a record written in
// UTC shows.
constexpr qint64 ZoneSekunden = 5 * 3600;

bool schreiben(const Pfad& pfad, const QByteArray& inhalt) {
    const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, inhalt.constData(), size_t(inhalt.size())) == inhalt.size();
    return ::close(fd) == 0 && ok;
}

QList<Pfad> eintragNamen(const Pfad& ordner) {
    std::vector<Pfad> liste;
    EintraegeLesen(ordner, liste);
    QList<Pfad> sortiert(liste.begin(), liste.end());
    std::sort(sortiert.begin(), sortiert.end());
    return sortiert;
}

bool vorhanden(const Pfad& pfad) {
    struct stat st;
    return ::lstat(pfad.constData(), &st) == 0;
}

// The value of Path= of a record, checked to be the record's one line of that key in the
// encoded form (nothing but letters, digits, "-._~/" and %XX), decoded with Qt's URL decoder.
// Fails the test (and gives "<falsch>") when the record is not laid out as it must be.
QByteArray pfadImRecord(const QByteArray& record, QByteArray* datum = nullptr) {
    const QList<QByteArray> zeilen = record.split('\n');
    if (zeilen.size() != 4 || zeilen.at(0) != "[Trash Info]" || !zeilen.at(1).startsWith("Path=") ||
        !zeilen.at(2).startsWith("DeletionDate=") || !zeilen.at(3).isEmpty()) {
        qWarning("Record: %s", record.toPercentEncoding(" =/[]\n").constData());
        return "<falsch>";
    }
    const QByteArray wert = zeilen.at(1).mid(5);
    static const QRegularExpression kodiert(QStringLiteral("^([A-Za-z0-9._~/-]|%[0-9A-F]{2})+$"));
    if (!kodiert.match(QString::fromLatin1(wert)).hasMatch()) {
        qWarning("Path nicht kodiert: %s", wert.constData());
        return "<falsch>";
    }
    if (datum)
        *datum = zeilen.at(2).mid(13);
    return QByteArray::fromPercentEncoding(wert);
}

// Removes everything below ordner by bytes (a scratch folder's own removal goes through decoded
// names and leaves names that are not UTF-8 behind), read-only folders included.
void wegraeumen(const Pfad& ordner) {
    ::nftw(
        ordner.constData(),
        [](const char* pfad, const struct stat*, int art, struct FTW*) {
            if (art == FTW_D)
                ::chmod(pfad, 0700);
            return 0;
        },
        16, FTW_PHYS | FTW_MOUNT);
    ::nftw(
        ordner.constData(),
        [](const char* pfad, const struct stat*, int, struct FTW* ebene) {
            if (ebene->level > 0)
                ::remove(pfad);
            return 0;
        },
        16, FTW_PHYS | FTW_DEPTH | FTW_MOUNT);
}

// A small tmpfs mounted for one test; unmounted again when it goes.
class AndererDatentraeger {
public:
    explicit AndererDatentraeger(const Pfad& ort) : m_ort(ort) {
        ::mkdir(ort.constData(), 0755);
        m_ok = ::mount("tmpfs", m_ort.constData(), "tmpfs", 0, "size=1m,mode=0755") == 0;
        m_fehler = errno;
    }
    ~AndererDatentraeger() {
        if (m_ok)
            ::umount2(m_ort.constData(), MNT_DETACH);
    }
    bool ok() const { return m_ok; }
    int fehler() const { return m_fehler; }

private:
    Pfad m_ort;
    bool m_ok = false;
    int m_fehler = 0;
};

} // namespace

class TestPapierkorb : public QObject {
    Q_OBJECT

    TestUmgebung* m_umgebung = nullptr;
    Pfad m_ordner;

    Pfad p(const QByteArray& relativ) const { return m_ordner + '/' + relativ; }
    Pfad korb() const { return p("daten/Trash"); }

    // The trash holds exactly name in files/ and its record in info/, which fits a name and
    // names original.
    void korbPruefen(const Pfad& korbOrdner, const Pfad& name, const Pfad& original) {
        QCOMPARE(eintragNamen(korbOrdner + "/files"), QList<Pfad>{name});
        QCOMPARE(eintragNamen(korbOrdner + "/info"), QList<Pfad>{name + ".trashinfo"});
        QVERIFY(name.size() + 10 <= NAME_MAX);
        QCOMPARE(pfadImRecord(RohDateiLesen(korbOrdner + "/info/" + name + ".trashinfo")),
                 original);
    }

    // Makes the source quelle of the given kind: "datei", "ordner" (with a hidden file) or
    // "link" (leading nowhere).
    bool anlegen(const Pfad& quelle, const QByteArray& art) {
        if (art == "ordner")
            return ::mkdir(quelle.constData(), 0755) == 0 && schreiben(quelle + "/.v", "v");
        if (art == "link")
            return ::symlink("gibtsnicht", quelle.constData()) == 0;
        return schreiben(quelle, "Inhalt");
    }
    QByteArray inhalt(const Pfad& eintrag, const QByteArray& art) {
        if (art == "ordner")
            return RohDateiLesen(eintrag + "/.v");
        if (art == "link") {
            Pfad text;
            return LinkLesen(eintrag, text) == 0 ? text : "<kein Link>";
        }
        return RohDateiLesen(eintrag);
    }

private slots:
    void initTestCase() {
        qputenv("TZ", "XYZ-5");
        ::tzset();
    }
    void init() {
        m_umgebung = new TestUmgebung;
        m_ordner = QFile::encodeName(m_umgebung->ordner());
        QVERIFY(::mkdir(p("quelle").constData(), 0755) == 0);
        // Does not exist yet: the trash makes what it needs.
        qputenv("XDG_DATA_HOME", p("daten"));
    }
    void cleanup() {
        qunsetenv("XDG_DATA_HOME");
        wegraeumen(m_ordner);
        delete m_umgebung;
        m_umgebung = nullptr;
    }

    // Names as they come: too long for the trash, with a line break, not UTF-8, with bytes an
    // encoder must escape; files, folders and links. The entry keeps its bytes, the record the
    // whole original path on one line.
    void namen_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("art");
        QTest::addColumn<QByteArray>("imKorb"); // the name in files/

        QTest::newRow("kurz") << QByteArray("brief.txt") << QByteArray("datei")
                              << QByteArray("brief.txt");
        // 255 bytes: the name fits the folder, but not with ".trashinfo" after it.
        QTest::newRow("255 Bytes") << QByteArray(251, 'L') + ".txt" << QByteArray("datei")
                                   << QByteArray(241, 'L') + ".txt";
        QTest::newRow("245 Bytes passen") << QByteArray(241, 'L') + ".txt" << QByteArray("datei")
                                          << QByteArray(241, 'L') + ".txt";
        // Two-byte characters: the cut falls inside the 121st "ä" and goes back before it.
        QTest::newRow("255 Bytes UTF-8")
            << QByteArray("ä").repeated(125) + "x.txt" << QByteArray("datei")
            << QByteArray("ä").repeated(120) + ".txt";
        // Latin-1 bytes look like UTF-8 continuation bytes; they are cut as bytes all the same.
        QTest::newRow("255 Bytes Latin-1")
            << QByteArray(251, '\xb0') + ".txt" << QByteArray("datei")
            << QByteArray(241, '\xb0') + ".txt";
        QTest::newRow("versteckt, 255 Bytes")
            << '.' + QByteArray(254, 'v') << QByteArray("datei") << '.' + QByteArray(244, 'v');
        QTest::newRow("Zeilenumbruch") << QByteArray("zwei\nZeilen.txt") << QByteArray("datei")
                                       << QByteArray("zwei\nZeilen.txt");
        QTest::newRow("Latin-1") << QByteArray("Caf\xe9 f\xfcr M\xfcller.txt")
                                 << QByteArray("datei")
                                 << QByteArray("Caf\xe9 f\xfcr M\xfcller.txt");
        QTest::newRow("Prozent und Blanks")
            << QByteArray("100% sicher & gut?.txt") << QByteArray("datei")
            << QByteArray("100% sicher & gut?.txt");
        QTest::newRow("Ordner, 255 Bytes")
            << QByteArray(255, 'O') << QByteArray("ordner") << QByteArray(245, 'O');
        QTest::newRow("toter Link")
            << QByteArray("tot\r") << QByteArray("link") << QByteArray("tot\r");
    }
    void namen() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, art);
        QFETCH(QByteArray, imKorb);
        const Pfad quelle = p("quelle/") + name;
        QVERIFY(anlegen(quelle, art));
        const QByteArray erwartet = inhalt(quelle, art);

        const QDateTime vorher = QDateTime::currentDateTimeUtc();
        PapierkorbEintrag wohin;
        QCOMPARE(InPapierkorbVerschieben(quelle, wohin), 0);
        const QDateTime nachher = QDateTime::currentDateTimeUtc();

        QVERIFY(!vorhanden(quelle));
        QCOMPARE(wohin.ziel, korb() + "/files/" + imKorb);
        QCOMPARE(wohin.info, korb() + "/info/" + imKorb + ".trashinfo");
        korbPruefen(korb(), imKorb, quelle);
        QCOMPARE(inhalt(wohin.ziel, art), erwartet);

        // The deletion time in local time, to the second.
        QByteArray datum;
        pfadImRecord(RohDateiLesen(wohin.info), &datum);
        QDateTime geloescht = QDateTime::fromString(QString::fromLatin1(datum),
                                                    QStringLiteral("yyyy-MM-ddThh:mm:ss"));
        QVERIFY2(geloescht.isValid(), datum.constData());
        geloescht.setTimeSpec(Qt::UTC);
        geloescht = geloescht.addSecs(-ZoneSekunden);
        QVERIFY2(geloescht >= vorher.addSecs(-1) && geloescht <= nachher, datum.constData());
    }

    // A name taken in the trash gets a counter before its extension, also where only files/
    // holds it (an entry whose record is gone); the counting ends after a bounded number of
    // names, leaving everything as it was.
    void namenVergeben() {
        QCOMPARE(::mkdir(p("daten").constData(), 0700), 0);
        QCOMPARE(::mkdir(korb().constData(), 0700), 0);
        QCOMPARE(::mkdir((korb() + "/files").constData(), 0700), 0);
        QCOMPARE(::mkdir((korb() + "/info").constData(), 0700), 0);
        QVERIFY(schreiben(korb() + "/files/a.txt", "alt"));
        QVERIFY(schreiben(korb() + "/info/a.txt.trashinfo", "[Trash Info]\nPath=/x/a.txt\n"));
        QVERIFY(schreiben(korb() + "/files/a.2.txt", "verwaist"));

        QList<Pfad> ziele;
        for (const char* ordner : {"eins", "zwei"}) {
            const Pfad o = p("quelle/") + ordner;
            QCOMPARE(::mkdir(o.constData(), 0755), 0);
            QVERIFY(schreiben(o + "/a.txt", ordner));
            PapierkorbEintrag wohin;
            QCOMPARE(InPapierkorbVerschieben(o + "/a.txt", wohin), 0);
            ziele.append(NameVon(wohin.ziel));
            QCOMPARE(RohDateiLesen(wohin.ziel), QByteArray(ordner));
            QCOMPARE(pfadImRecord(RohDateiLesen(wohin.info)), o + "/a.txt");
        }
        QCOMPARE(ziele, (QList<Pfad>{"a.3.txt", "a.4.txt"}));
        QCOMPARE(RohDateiLesen(korb() + "/files/a.txt"), QByteArray("alt"));
        QCOMPARE(RohDateiLesen(korb() + "/files/a.2.txt"), QByteArray("verwaist"));
        QVERIFY(!vorhanden(korb() + "/info/a.2.txt.trashinfo"));

        // Every name that would be tried is taken.
        for (int i = 1; i <= PapierkorbNamenHoechstens; ++i) {
            const Pfad name = i == 1 ? Pfad("b.txt") : "b." + Pfad::number(i) + ".txt";
            QVERIFY(schreiben(korb() + "/info/" + name + ".trashinfo", "[Trash Info]\n"));
        }
        QVERIFY(schreiben(p("quelle/b.txt"), "B"));
        const QList<Pfad> vorher = eintragNamen(korb() + "/info");
        PapierkorbEintrag wohin;
        QCOMPARE(InPapierkorbVerschieben(p("quelle/b.txt"), wohin), EEXIST);
        QCOMPARE(RohDateiLesen(p("quelle/b.txt")), QByteArray("B"));
        QCOMPARE(eintragNamen(korb() + "/info"), vorher);
        QCOMPARE(eintragNamen(korb() + "/files"),
                 (QList<Pfad>{"a.2.txt", "a.3.txt", "a.4.txt", "a.txt"}));
    }

    // A trash that cannot take the entry: the entry stays, no record is left behind.
    void nichtSchreibbar_data() {
        QTest::addColumn<int>("fall");
        QTest::newRow("Papierkorb ist eine Datei") << 0;
        QTest::newRow("info schreibgeschützt") << 1;
        QTest::newRow("files schreibgeschützt") << 2;
        QTest::newRow("Daten unter einer Datei") << 3;
    }
    void nichtSchreibbar() {
        QFETCH(int, fall);
        QVERIFY(schreiben(p("quelle/a.txt"), "A"));
        // The source's folder is open to the user the test acts as.
        QCOMPARE(::chmod(p("").constData(), 0755), 0);
        QCOMPARE(::chmod(p("quelle").constData(), 0777), 0);
        if (fall == 3) {
            qputenv("XDG_DATA_HOME", p("quelle/a.txt/daten"));
        } else if (fall == 0) {
            QCOMPARE(::mkdir(p("daten").constData(), 0755), 0);
            QVERIFY(schreiben(korb(), "kein Ordner"));
        } else {
            for (const Pfad& o : {p("daten"), korb(), korb() + "/files", korb() + "/info"})
                QCOMPARE(::mkdir(o.constData(), 0755), 0);
            // The record can be made where only files/ is closed, and must go again.
            QCOMPARE(::chmod((korb() + "/info").constData(), fall == 1 ? 0555 : 0777), 0);
            QCOMPARE(::chmod((korb() + "/files").constData(), fall == 2 ? 0555 : 0777), 0);
        }
        PapierkorbEintrag wohin;
        int fehler = 0;
        {
            OhneRootRechte benutzer;
            fehler = InPapierkorbVerschieben(p("quelle/a.txt"), wohin);
        }
        QVERIFY2(fehler != 0, "in den Papierkorb verschoben");
        QCOMPARE(RohDateiLesen(p("quelle/a.txt")), QByteArray("A"));
        if (fall == 1 || fall == 2) {
            QCOMPARE(eintragNamen(korb() + "/info"), QList<Pfad>());
            QCOMPARE(eintragNamen(korb() + "/files"), QList<Pfad>());
        }
    }

    // An entry on another mount goes to the trash at that mount's top: $top/.Trash/$uid when
    // .Trash is a real folder with the sticky bit, else $top/.Trash-$uid; the record names it
    // relative to the top. The home trash is not touched.
    void andererDatentraeger_data() {
        QTest::addColumn<QByteArray>("vorbereitung");
        QTest::addColumn<QByteArray>("korbRelativ"); // below the top; empty: nothing taken
        const Pfad uid = Pfad::number(::geteuid());
        QTest::newRow("ohne .Trash") << QByteArray() << ".Trash-" + uid;
        QTest::newRow(".Trash mit Sticky-Bit") << QByteArray("sticky") << ".Trash/" + uid;
        QTest::newRow(".Trash ohne Sticky-Bit") << QByteArray("ohneSticky") << ".Trash-" + uid;
        QTest::newRow(".Trash als Link") << QByteArray("link") << ".Trash-" + uid;
        QTest::newRow(".Trash-$uid eines anderen") << QByteArray("fremd") << QByteArray();
    }
    void andererDatentraeger() {
        QFETCH(QByteArray, vorbereitung);
        QFETCH(QByteArray, korbRelativ);
        const AndererDatentraeger mnt(p("mnt"));
        if (!mnt.ok())
            QSKIP(qPrintable(QStringLiteral("tmpfs nicht einhängbar: ") +
                             QString::fromLocal8Bit(strerror(mnt.fehler()))));
        const Pfad oben = p("mnt");
        const Pfad uid = Pfad::number(::geteuid());
        if (vorbereitung == "sticky" || vorbereitung == "ohneSticky") {
            QCOMPARE(::mkdir((oben + "/.Trash").constData(), 0777), 0);
            QCOMPARE(
                ::chmod((oben + "/.Trash").constData(), vorbereitung == "sticky" ? 01777 : 0777),
                0);
        } else if (vorbereitung == "link") {
            QCOMPARE(::mkdir((oben + "/anderswo").constData(), 01777), 0);
            QCOMPARE(::chmod((oben + "/anderswo").constData(), 01777), 0);
            QCOMPARE(::symlink("anderswo", (oben + "/.Trash").constData()), 0);
        } else if (vorbereitung == "fremd") {
            if (::geteuid() != 0)
                QSKIP("Nur als root kann ein fremder Ordner angelegt werden");
            QCOMPARE(::mkdir((oben + "/.Trash-" + uid).constData(), 0777), 0);
            QCOMPARE(::chown((oben + "/.Trash-" + uid).constData(), 65534, 65534), 0);
        }
        QCOMPARE(::mkdir((oben + "/unter").constData(), 0755), 0);
        const Pfad quelle = oben + "/unter/zwei\nZeilen.txt";
        QVERIFY(schreiben(quelle, "Z"));

        PapierkorbEintrag wohin;
        const int fehler = InPapierkorbVerschieben(quelle, wohin);
        QVERIFY(!vorhanden(korb()));
        if (korbRelativ.isEmpty()) {
            QVERIFY(fehler != 0);
            QCOMPARE(RohDateiLesen(quelle), QByteArray("Z"));
            QCOMPARE(eintragNamen(oben + "/.Trash-" + uid), QList<Pfad>());
            return;
        }
        QCOMPARE(fehler, 0);
        QVERIFY(!vorhanden(quelle));
        const Pfad korbOrdner = oben + '/' + korbRelativ;
        QCOMPARE(wohin.ziel, korbOrdner + "/files/zwei\nZeilen.txt");
        korbPruefen(korbOrdner, "zwei\nZeilen.txt", "unter/zwei\nZeilen.txt");
        QCOMPARE(RohDateiLesen(wohin.ziel), QByteArray("Z"));
        struct stat st;
        QCOMPARE(::lstat(korbOrdner.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0700u);
        QCOMPARE(st.st_uid, ::geteuid());
        // Read back, the relative path starts at the top.
        const std::optional<PapierkorbInfo> info = PapierkorbInfoLesen(wohin.info);
        QVERIFY(info);
        QCOMPARE(info->pfad, quelle);
    }

    // Records as this program writes them and as some programs (this one in earlier versions,
    // too) wrote them: raw, a line break splitting the path over two lines.
    void infoLesen_data() {
        QTest::addColumn<QByteArray>("ort"); // the record, below the scratch folder
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pfad"); // "@" stands for the scratch folder
        QTest::addColumn<QString>("datum");
        QTest::newRow("kodiert") << QByteArray("daten/Trash/info/a.trashinfo")
                                 << QByteArray(
                                        "[Trash Info]\nPath=/home/anna/zwei%0AZeilen%20%E9.txt\n"
                                        "DeletionDate=2024-02-29T23:59:58\n")
                                 << QByteArray("/home/anna/zwei\nZeilen \xe9.txt")
                                 << "2024-02-29T23:59:58";
        QTest::newRow("roh") << QByteArray("daten/Trash/info/a.trashinfo")
                             << QByteArray("[Trash Info]\nPath=/home/anna/100% Brief.txt\n"
                                           "DeletionDate=2024-01-02T03:04:05\n")
                             << QByteArray("/home/anna/100% Brief.txt") << "2024-01-02T03:04:05";
        QTest::newRow("roh, über zwei Zeilen")
            << QByteArray("daten/Trash/info/a.trashinfo")
            << QByteArray("[Trash Info]\nPath=/home/anna/zwei\nZeilen.txt\n"
                          "DeletionDate=2024-01-02T03:04:05\n")
            << QByteArray("/home/anna/zwei\nZeilen.txt") << "2024-01-02T03:04:05";
        QTest::newRow("andere Gruppe zuerst, Blanks um =")
            << QByteArray("daten/Trash/info/a.trashinfo")
            << QByteArray("[Andere]\nPath=/falsch\n[Trash Info]\nDeletionDate = "
                          "2024-01-02T03:04:05\nPath = /a%2Fb/c\n")
            << QByteArray("/a/b/c") << "2024-01-02T03:04:05";
        QTest::newRow("relativ im Korb eines Datenträgers")
            << QByteArray("mnt/.Trash-1000/info/a.trashinfo")
            << QByteArray("[Trash Info]\nPath=unter/a.txt\nDeletionDate=2024-01-02T03:04:05\n")
            << QByteArray("@/mnt/unter/a.txt") << "2024-01-02T03:04:05";
        QTest::newRow("relativ in .Trash/$uid")
            << QByteArray("mnt/.Trash/1000/info/a.trashinfo")
            << QByteArray("[Trash Info]\nPath=a.txt\nDeletionDate=2024-01-02T03:04:05\n")
            << QByteArray("@/mnt/a.txt") << "2024-01-02T03:04:05";
        QTest::newRow("ohne Path")
            << QByteArray("daten/Trash/info/a.trashinfo")
            << QByteArray("[Trash Info]\nDeletionDate=2024-01-02T03:04:05\n") << QByteArray() << "";
    }
    void infoLesen() {
        QFETCH(QByteArray, ort);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pfad);
        QFETCH(QString, datum);
        QVERIFY(OrdnerMitEbenenAnlegen(OrdnerVon(p(ort))) == 0);
        QVERIFY(schreiben(p(ort), text));
        const std::optional<PapierkorbInfo> info = PapierkorbInfoLesen(p(ort));
        if (pfad.isEmpty()) {
            QVERIFY(!info);
            return;
        }
        QVERIFY(info);
        QCOMPARE(info->pfad, pfad.replace('@', m_ordner));
        QCOMPARE(info->geloescht, QDateTime::fromString(datum, Qt::ISODate));
        QCOMPARE(info->geloescht.timeSpec(), Qt::LocalTime);
    }

    // Through the engine: long names go in without a second question, a line break stays in one
    // line of the record, a taken name gets another; the result names the place in the trash.
    void stapel_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("imKorb");
        QTest::addColumn<bool>("vorherGleicherName"); // a.txt from elsewhere is in the trash
        QTest::newRow("255 Bytes")
            << QByteArray(251, 'L') + ".txt" << QByteArray(241, 'L') + ".txt" << false;
        QTest::newRow("Zeilenumbruch")
            << QByteArray("zwei\nZeilen.txt") << QByteArray("zwei\nZeilen.txt") << false;
        QTest::newRow("Name vergeben") << QByteArray("a.txt") << QByteArray("a.2.txt") << true;
    }
    void stapel() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, imKorb);
        QFETCH(bool, vorherGleicherName);
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Loeschen;
        auftrag.papierkorb = true;
        SkriptRueckfragen rueck;
        ProtokollFortschritt fortschritt;
        if (vorherGleicherName) {
            QCOMPARE(::mkdir(p("frueher").constData(), 0755), 0);
            QVERIFY(schreiben(p("frueher/a.txt"), "frueher"));
            auftrag.quellen = {QFile::decodeName(p("frueher/a.txt"))};
            QVERIFY(DateiStapelLaufen(auftrag, fortschritt, rueck).vollstaendig());
        }
        const Pfad quelle = p("quelle/") + name;
        QVERIFY(schreiben(quelle, "Inhalt"));
        auftrag.quellen = {QFile::decodeName(quelle)};
        const StapelErgebnis e = DateiStapelLaufen(auftrag, fortschritt, rueck);
        QVERIFY(e.vollstaendig());
        QCOMPARE(rueck.fragen.size(), 0);
        QCOMPARE(e.dateien, qint64(1));
        QVERIFY(!vorhanden(quelle));
        const Pfad ziel = korb() + "/files/" + imKorb;
        QCOMPARE(RohDateiLesen(ziel), QByteArray("Inhalt"));
        QCOMPARE(pfadImRecord(RohDateiLesen(korb() + "/info/" + imKorb + ".trashinfo")), quelle);
        QCOMPARE(e.erledigt.size(), 1);
        QCOMPARE(e.erledigt.first().quelle, QFile::decodeName(quelle));
        QCOMPARE(e.erledigt.first().ziel, QFile::decodeName(ziel));
        if (vorherGleicherName)
            QCOMPARE(RohDateiLesen(korb() + "/files/a.txt"), QByteArray("frueher"));
    }

    // What the trash cannot take is offered for deleting for good, "Nein" being the default:
    // the engine asks so, and in the window Enter keeps the file.
    void endgueltigFrage_data() {
        QTest::addColumn<bool>("schreibgeschuetzt"); // else the trash is a file
        QTest::addColumn<FrageAntwort>("antwort");
        QTest::addColumn<bool>("weg");
        QTest::newRow("Korb ist Datei, Nein") << false << FrageAntwort::Nein << false;
        QTest::newRow("Korb ist Datei, Ja") << false << FrageAntwort::Ja << true;
        QTest::newRow("schreibgeschützt, Nein") << true << FrageAntwort::Nein << false;
    }
    void endgueltigFrage() {
        QFETCH(bool, schreibgeschuetzt);
        QFETCH(FrageAntwort, antwort);
        QFETCH(bool, weg);
        QCOMPARE(::mkdir(p("daten").constData(), 0755), 0);
        QCOMPARE(::chmod(p("").constData(), 0755), 0);
        QCOMPARE(::chmod(p("quelle").constData(), 0777), 0);
        if (schreibgeschuetzt) {
            for (const Pfad& o : {korb(), korb() + "/files", korb() + "/info"})
                QCOMPARE(::mkdir(o.constData(), 0755), 0);
            for (const Pfad& o : {korb() + "/files", korb() + "/info"})
                QCOMPARE(::chmod(o.constData(), 0555), 0);
        } else {
            QVERIFY(schreiben(korb(), "kein Ordner"));
        }
        QVERIFY(schreiben(p("quelle/a.txt"), "A"));
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Loeschen;
        auftrag.papierkorb = true;
        auftrag.quellen = {QFile::decodeName(p("quelle/a.txt"))};
        SkriptRueckfragen rueck;
        rueck.frageAntworten = {antwort};
        ProtokollFortschritt fortschritt;
        StapelErgebnis e;
        {
            OhneRootRechte benutzer;
            e = DateiStapelLaufen(auftrag, fortschritt, rueck);
        }
        QCOMPARE(rueck.fragen.size(), 1);
        const StapelFrage& frage = rueck.fragen.first();
        QCOMPARE(frage.art, StapelFrage::Art::EndgueltigLoeschen);
        QVERIFY2(frage.text.contains("kann nicht in den Papierkorb verschoben werden"),
                 qPrintable(frage.text));
        QCOMPARE(frage.vorgabe, FrageAntwort::Nein);
        // The unwritable trash's folder stays as it was when nothing was taken.
        QCOMPARE(vorhanden(p("quelle/a.txt")), !weg);
        QCOMPARE(e.vollstaendig(), weg);
        if (schreibgeschuetzt)
            QCOMPARE(eintragNamen(korb() + "/info"), QList<Pfad>());
    }

    void endgueltigFrageMitEnter() {
        QCOMPARE(::mkdir(p("daten").constData(), 0755), 0);
        QVERIFY(schreiben(korb(), "kein Ordner"));
        QVERIFY(schreiben(p("quelle/a.txt"), "A"));
        StapelAuftrag auftrag;
        auftrag.art = StapelArt::Loeschen;
        auftrag.papierkorb = true;
        auftrag.quellen = {QFile::decodeName(p("quelle/a.txt"))};
        QString titel;
        QString fokus;
        const StapelErgebnis e = mitDialogen(
            [&](QWidget* w) {
                if (qobject_cast<FortschrittDialog*>(w))
                    return false;
                QWidget* ziel = QApplication::focusWidget();
                if (!ziel || ziel->window() != w)
                    return false;
                titel = w->windowTitle();
                if (auto* knopf = qobject_cast<QPushButton*>(ziel))
                    fokus = knopf->text();
                QTest::keyClick(ziel, Qt::Key_Return);
                return true;
            },
            [&] { return DateiStapelAusfuehren(auftrag); });
        QCOMPARE(titel, QStringLiteral("Löschen von Dateien bestätigen"));
        QCOMPARE(fokus, QStringLiteral("&Nein"));
        QCOMPARE(RohDateiLesen(p("quelle/a.txt")), QByteArray("A"));
        QCOMPARE(e.uebersprungen, QStringList{QFile::decodeName(p("quelle/a.txt"))});
        QVERIFY(e.erledigt.isEmpty());
    }
};

QTEST_MAIN(TestPapierkorb)
#include "tst_papierkorb.moc"
