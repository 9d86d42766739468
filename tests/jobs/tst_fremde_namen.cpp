#include "archives/ace_leser.h"
#include "archives/add_zip.h"
#include "archives/archiv_entpacken.h"
#include "archives/packer_treiber.h"
#include "archives/roh_namen.h"
#include "common/bild_laden.h"
#include "common/dokument_datei.h"
#include "jobs/datei_suche.h"
#include "jobs/ordner_angleichen.h"
#include "platform/attribute.h"
#include "platform/fehler.h"
#include "platform/fortschritt.h"
#include "platform/native_namen.h"
#include "platform/prozess.h"
#include "platform/prozess_namen.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QMap>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// What is on disk below a folder: each file's path bytes with the md5 of its content.
using Stand = QMap<QByteArray, QByteArray>;

// Writes a file by the bytes of its folder and name, the folder made when missing.
bool RohSchreiben(const QString& ordner, const QByteArray& name, const QByteArray& inhalt) {
    const QByteArray o = NativBytes(ordner);
    ::mkdir(o.constData(), 0755);
    const int fd =
        ::open((o + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ganz = ::write(fd, inhalt.constData(), size_t(inhalt.size())) == inhalt.size();
    return ::close(fd) == 0 && ganz;
}

Stand StandLesen(const QString& ordner) {
    Stand stand;
    const QByteArray basis = NativBytes(ordner) + '/';
    for (const QByteArray& name : RoheDateiNamen(ordner))
        stand.insert(
            name,
            QCryptographicHash::hash(RohDateiLesen(basis + name), QCryptographicHash::Md5).toHex());
    return stand;
}

QByteArray PngMit(int breite) {
    QImage bild(breite, 3, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

struct Still : Fortschritt {
    void zeile(int, const QString&) override {}
    void maximum(qint64) override {}
    void wert(qint64) override {}
    bool abgebrochen() override { return false; }
};

} // namespace

// A name that is not UTF-8 is a name like any other: every operation reaches exactly that file,
// byte for byte, and never the file whose name is its replacement-character twin, which lies
// beside it in every case. Each row is one such pair; each operation checks the files on disk.
class TestFremdeNamen : public QObject {
    Q_OBJECT
    TestUmgebung welt;
    Still still;

    // The scratch folder of a case, emptied first; "q" holds the pair.
    QString ordner(const QString& name) {
        const QString pfad = welt.ordner() + u'/' + name;
        RohInhaltEntfernen(NativBytes(pfad));
        ::mkdir(NativBytes(pfad).constData(), 0755);
        return pfad;
    }

    // Writes the pair into folder and returns the native path of the odd name.
    QString paarAnlegen(const QString& ordner, const QByteArray& name, const QByteArray& zwilling,
                        const QByteArray& inhalt = "Inhalt des fremden Namens",
                        const QByteArray& zwillingInhalt = "Der Zwilling") {
        [&] {
            QVERIFY(RohSchreiben(ordner, name, inhalt));
            QVERIFY(RohSchreiben(ordner, zwilling, zwillingInhalt));
        }();
        return ordner + u'/' + NativText(name);
    }

    static void namenTabelle() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("zwilling");
        QTest::newRow("Latin-1") << QByteArray("Gr\xfc\xdf"
                                               "e.txt")
                                 << QByteArray("Gr\xef\xbf\xbd\xef\xbf\xbd"
                                               "e.txt");
        QTest::newRow("einzelnes Folgebyte") << QByteArray("a\x80"
                                                           "b.txt")
                                             << QByteArray("a\xef\xbf\xbd"
                                                           "b.txt");
        QTest::newRow("überlange Form")
            << QByteArray("x\xc0\xaf.txt") << QByteArray("x\xef\xbf\xbd\xef\xbf\xbd.txt");
        QTest::newRow("Zeichen des Fluchtbereichs")
            << QByteArray("p\xef\x9f\xbc.txt") << QByteArray("p\xfc.txt");
    }

private slots:
    // The temporary folder cannot remove names Qt cannot name.
    void cleanupTestCase() { RohInhaltEntfernen(NativBytes(welt.ordner())); }

    void ansehenUndBearbeiten_data() { namenTabelle(); }
    // F3 and F4: the viewer and the editor read the file, the editor writes it back in place.
    void ansehenUndBearbeiten() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, zwilling);
        const QString o = ordner(QStringLiteral("ansehen"));
        const QString pfad = paarAnlegen(o, name, zwilling);
        QByteArray inhalt;
        QCOMPARE(DateiLesen(pfad, inhalt), 0);
        QCOMPARE(inhalt, QByteArray("Inhalt des fremden Namens"));

        QCOMPARE(DateiSchreiben(pfad, "neu gespeichert"), 0);
        QCOMPARE(RohDateiLesen(NativBytes(pfad)), QByteArray("neu gespeichert"));
        QCOMPARE(RohDateiLesen(NativBytes(o) + '/' + zwilling), QByteArray("Der Zwilling"));
        QCOMPARE(RoheDateiNamen(o).size(), 2);

        // A picture under such a name, its twin another picture.
        QVERIFY(RohSchreiben(o, name + ".png", PngMit(7)));
        QVERIFY(RohSchreiben(o, zwilling + ".png", PngMit(5)));
        QVERIFY(IstBildInhalt(pfad + QStringLiteral(".png")));
        const Ergebnis<QImage> bild = BildLaden(pfad + QStringLiteral(".png"));
        QVERIFY2(bild.ok(), qPrintable(bild.text()));
        QCOMPARE(bild.wert.width(), 7);
    }

    void programmBekommtDenNamen_data() { namenTabelle(); }
    // The viewer and editor are started with the path as their argument, and read it back.
    void programmBekommtDenNamen() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, zwilling);
        const QString o = ordner(QStringLiteral("starten"));
        const QString pfad = paarAnlegen(o, name, zwilling);
        const QString kopie = o + QStringLiteral("/kopie");
        const ProzessErgebnis lauf =
            ProzessStarten(QStringLiteral("/bin/cp"), {pfad, kopie}, 32, true, o);
        QVERIFY2(lauf.ok(), qPrintable(lauf.text()));
        QCOMPARE(lauf.exitCode, 0);
        QCOMPARE(RohDateiLesen(NativBytes(kopie)), QByteArray("Inhalt des fremden Namens"));

        // Started without waiting, as F3 starts the viewer.
        const QString zweite = o + u'/' + NativText(name + ".2");
        QVERIFY(ProzessStarten(QStringLiteral("/bin/cp"), {pfad, zweite}).ok());
        QTRY_COMPARE(RohDateiLesen(NativBytes(zweite)), QByteArray("Inhalt des fremden Namens"));
        QCOMPARE(RohDateiLesen(NativBytes(o) + '/' + zwilling), QByteArray("Der Zwilling"));

        // The started program turns its arguments back into the same path.
        QByteArray argument = NativBytes(pfad);
        char programm[] = "lumisk";
        char* argv[] = {programm, argument.data()};
        QCOMPARE(ProgrammArgumente(2, argv), (QStringList{QStringLiteral("lumisk"), pfad}));
    }

    void zipPackenUndEntpacken_data() { namenTabelle(); }
    // A ZIP archive named like the file: packed from the folder and from the one name, then
    // unpacked; what comes out has the names and bytes that went in.
    void zipPackenUndEntpacken() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, zwilling);
        const QString o = ordner(QStringLiteral("zip"));
        const QString q = o + QStringLiteral("/q");
        paarAnlegen(q, name, zwilling);
        const Stand vorher = StandLesen(q);
        const QString archiv = o + u'/' + NativText(name) + QStringLiteral(".zip");
        const QString einzeln = o + QStringLiteral("/einzeln.zip");

        AddZip ganz;
        ganz.ArchiveName(archiv);
        ganz.Include(QStringLiteral("c:\\zip\\q\\*.*"));
        QCOMPARE(ganz.Run(), 0);
        AddZip nurEiner;
        nurEiner.ArchiveName(einzeln);
        nurEiner.Include(QStringLiteral("c:\\zip\\q\\") + NativText(name));
        QCOMPARE(nurEiner.Run(), 0);
        QCOMPARE(StandLesen(q), vorher);

        for (const auto& [von, erwartet] :
             {std::pair{archiv, vorher}, std::pair{einzeln, Stand{{name, vorher.value(name)}}}}) {
            const QString aus = ordner(QStringLiteral("zip_aus"));
            EntpackAuftrag auftrag;
            auftrag.archiv = von;
            auftrag.ziel = aus;
            auftrag.maske = QStringLiteral("*.*");
            const EntpackErgebnis e = ArchivEntpacken(auftrag, still);
            QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
            QCOMPARE(StandLesen(aus), erwartet);
        }
    }

    void arjPackenUndEntpacken_data() { namenTabelle(); }
    // The same through a packer program, which takes the names from a list file and as
    // arguments: the archive, named like the file, holds it under its own bytes. ARJ is a DOS
    // format: a stored name that is no UTF-8 unpacks as its DOS (CP437) reading.
    void arjPackenUndEntpacken() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, zwilling);
        const QString o = ordner(QStringLiteral("arj"));
        const QString q = o + QStringLiteral("/q");
        paarAnlegen(q, name, zwilling);
        const Stand vorher = StandLesen(q);
        PackAuftrag a;
        a.format = QStringLiteral("ARJ");
        a.archiv = QStringLiteral("c:\\arj\\") + NativText(name) + QStringLiteral(".arj");
        a.basis = QStringLiteral("c:\\arj\\q");
        a.items = {QStringLiteral("c:\\arj\\q\\") + NativText(name)};
        const PackErgebnis gepackt = ExternPacken(a, still);
        QVERIFY2(gepackt.ok(), qPrintable(gepackt.meldungen.join(u'\n')));
        QCOMPARE(StandLesen(q), vorher);

        const QString aus = ordner(QStringLiteral("arj_aus"));
        EntpackAuftrag auftrag;
        auftrag.archiv = a.archiv;
        auftrag.ziel = aus;
        auftrag.maske = QStringLiteral("*.*");
        const EntpackErgebnis e = ArchivEntpacken(auftrag, still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        const bool utf8 = QString::fromUtf8(name).toUtf8() == name;
        const QByteArray entpackt = utf8 ? name : Cp437Text(name).toUtf8();
        QCOMPARE(StandLesen(aus), (Stand{{entpackt, vorher.value(name)}}));
    }

    void suchen_data() { namenTabelle(); }
    // By name and by content: the hit is the file itself, with its path.
    void suchen() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, zwilling);
        const QString o = ordner(QStringLiteral("suche"));
        const QString pfad = paarAnlegen(o, name, zwilling, "Rechnung fremd", "Rechnung Zwilling");
        const auto treffer = [](SearchCriteria k) {
            k.ordner = QStringLiteral("c:\\suche");
            Still f;
            SuchBericht bericht;
            QStringList pfade;
            DateienSuchen(
                k, [&](const SearchHit& h) { pfade.append(h.nativerPfad); }, f, bericht);
            return pfade;
        };
        SearchCriteria nachName;
        nachName.muster = {NativText(name)};
        QCOMPARE(treffer(nachName), QStringList{pfad});
        SearchCriteria nachInhalt;
        nachInhalt.text = QStringLiteral("fremd");
        QCOMPARE(treffer(nachInhalt), QStringList{pfad});
    }

    void angleichen_data() { namenTabelle(); }
    // Synchronising two folders whose names are odd as well: the pair arrives exactly, an older
    // copy of the file is replaced, the source stays as it was.
    void angleichen() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, zwilling);
        const QString o = ordner(QStringLiteral("sync"));
        const QString links = o + QStringLiteral("/L") + NativText(name);
        const QString rechts = o + QStringLiteral("/R") + NativText(name);
        paarAnlegen(links, name, zwilling);
        QVERIFY(RohSchreiben(rechts, name, "alt"));
        const timespec alt[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, (NativBytes(rechts) + '/' + name).constData(), alt, 0), 0);
        const Stand quelle = StandLesen(links);

        SkriptRueckfragen benutzer;
        const AngleichenErgebnis e = OrdnerAngleichen(links, rechts, still, benutzer);
        QVERIFY2(e.meldung.isEmpty(), qPrintable(e.meldung));
        QCOMPARE(StandLesen(rechts), quelle);
        QCOMPARE(StandLesen(links), quelle);
    }

    void attribute_data() { namenTabelle(); }
    // Attributes and times go to the file itself; the twin keeps its own.
    void attribute() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, zwilling);
        const QString o = ordner(QStringLiteral("attribute"));
        const QString pfad = paarAnlegen(o, name, zwilling);
        const QByteArray zwillingPfad = NativBytes(o) + '/' + zwilling;
        struct stat vorher {};
        QCOMPARE(::stat(zwillingPfad.constData(), &vorher), 0);

        const Status gesetzt = AttributeSetzen(pfad, AttrArchiv | AttrSystem | AttrNurLesen);
        if (gesetzt.fehler == FehlerNichtUnterstuetzt)
            QSKIP("Der temporäre Ordner hat keine erweiterten Attribute.");
        QVERIFY2(gesetzt.ok(), qPrintable(gesetzt.text()));
        QCOMPARE(AttributeLesen(pfad).wert & (AttrArchiv | AttrSystem | AttrNurLesen),
                 AttrArchiv | AttrSystem | AttrNurLesen);
        const QDateTime zeit(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        QVERIFY(ZeitenSetzen(pfad, zeit, zeit).ok());

        struct stat st {};
        QCOMPARE(::stat(NativBytes(pfad).constData(), &st), 0);
        QCOMPARE(qint64(st.st_mtime), zeit.toSecsSinceEpoch());
        QCOMPARE(st.st_mode & 0222, 0u);
        struct stat danach {};
        QCOMPARE(::stat(zwillingPfad.constData(), &danach), 0);
        QCOMPARE(danach.st_mode, vorher.st_mode);
        QCOMPARE(danach.st_mtim.tv_sec, vorher.st_mtim.tv_sec);
        char wert[16];
        QCOMPARE(::getxattr(zwillingPfad.constData(), "user.DOSATTRIB", wert, sizeof wert),
                 ssize_t(-1));
        QCOMPARE(RohDateiLesen(NativBytes(pfad)), QByteArray("Inhalt des fremden Namens"));
        ::chmod(NativBytes(pfad).constData(), 0644);
    }
};

QTEST_MAIN(TestFremdeNamen)
#include "tst_fremde_namen.moc"
