/*
 * Runs a pane's folder listing against real files on a private drive C: that the test environment
 * builds, and checks the list control's rows, the pane's parallel name and size arrays, sorting,
 * filters, details columns, icons and the error paths. Each test makes a fresh numbered folder and
 * fills it with files whose sizes, times and permissions it sets. It writes settings into the
 * registry under the settings root, calls VerzeichnisLesen or
 * VerzeichnisLesenMitLaufwerksPruefung, and compares what comes back. init wipes the settings root
 * before every test, so no setting written by one test reaches the next. Paths are passed in
 * Windows form such as "c:\f3", and nativ maps them onto the environment's folder for direct file
 * system calls.
 */
#include "common/namens_anzeige.h"
#include "common/registry.h"
#include "common/textformate.h"
#include "oberflaeche/meldung.h"
#include "panes/fenster_liste.h"
#include "panes/filter_speicher.h"
#include "panes/laufwerk_fehler.h"
#include "panes/verzeichnis_lesen.h"
#include "platform/attribute.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Registry keys the tests write to: window options, general options (which hold pane 1's sort
// order), and the current filter of pane 1.
const QString fenster = SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster");
const QString allgemein = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");
const QString filter1 = SettingsRoot + QStringLiteral("\\Filter\\AktuellerFilter1");

// Collects the shown text of every row in row order; row 0 is "[..]" whenever the folder is not a
// drive root.
QStringList texte(const FensterListe& liste) {
    QStringList t;
    for (const ListenEintrag& e : liste.eintraege())
        t.append(e.text);
    return t;
}

// Gives ZeitenSetzen the same moment for both times. A failing QVERIFY inside a void helper only
// returns from the helper, so the failure is recorded but the calling test goes on.
void zeitSetzen(const QString& nativ, const QDateTime& zeit) {
    QVERIFY(ZeitenSetzen(nativ, zeit, zeit).ok());
}

// While it lives, a process running as root acts as the user "nobody", whose rights the kernel
// checks as for anyone (root's own checks pass every folder); root again when it goes.
class OhneRootRechte {
public:
    // m_wechsel is set only when the effective user id is 0. m_ok is true when no switch is needed
    // or when seteuid(65534) succeeded, and callers check ok() before they rely on the reduced
    // rights.
    OhneRootRechte() : m_wechsel(geteuid() == 0), m_ok(!m_wechsel || seteuid(65534) == 0) {}
    // Switches back only if a switch was made and it succeeded. If root cannot be regained, the
    // whole run aborts, because every later test would run with the wrong rights.
    ~OhneRootRechte() {
        if (m_wechsel && m_ok && seteuid(0) != 0)
            qFatal("seteuid(0) failed");
    }
    // Copying is blocked, so each switch is undone by exactly one object.
    OhneRootRechte(const OhneRootRechte&) = delete;
    OhneRootRechte& operator=(const OhneRootRechte&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_wechsel;
    bool m_ok;
};

// A filter value of pane 1: a number or a text.
struct FilterWert {
    // Value name under the filter 1 key.
    QString name;
    // filter() writes Int values as registry numbers and everything else as text; muster() writes
    // every value as text.
    QVariant wert;
};

} // namespace

// Registers QList<FilterWert> so it can be a column type in the data-driven tests.
Q_DECLARE_METATYPE(QList<FilterWert>)

// The folder listing of a pane, driven through the real list control on a private drive C:.
class TestVerzeichnisLesen : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    // Counter for folder names. It is never reset, so every test and every data row gets a folder
    // of its own and never sees another test's files.
    int zaehler = 0;

    // A fresh folder below C:; returns its Windows-style path ("c:\f3").
    QString neuerOrdner() {
        // The third call, for example, makes <environment folder>/f3 and returns "c:\f3".
        const QString name = QStringLiteral("f%1").arg(++zaehler);
        QDir(umgebung.ordner()).mkpath(name);
        return QStringLiteral("c:\\") + name;
    }
    QString nativ(const QString& windows) const {
        // Drops the three characters "c:\" and turns backslashes into slashes, so "c:\f3\sub"
        // becomes "<folder>/f3/sub". Only drive C: paths map correctly.
        QString rest = windows.mid(3);
        rest.replace(u'\\', u'/');
        return umgebung.ordner() + u'/' + rest;
    }
    // Creates an empty file, then resizes it when a size is given; the 3 GiB case in kbTexte
    // relies on this producing a sparse file.
    void datei(const QString& ordner, const QString& name, qint64 groesse = 0) {
        QFile f(nativ(ordner) + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (groesse > 0)
            QVERIFY(f.resize(groesse));
    }
    void dateiMitText(const QString& ordner, const QString& name, const QByteArray& inhalt) {
        QFile f(nativ(ordner) + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    void unterordner(const QString& ordner, const QString& name) {
        QVERIFY(QDir(nativ(ordner)).mkpath(name));
    }
    // Makes sure the key exists, then writes a 32-bit number under HKEY_LOCAL_MACHINE.
    void setzen(const QString& key, const QString& name, qint32 wert) {
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key);
        QVERIFY(RegLongSchreiben(HKEY_LOCAL_MACHINE, key, name, wert));
    }
    void textSetzen(const QString& key, const QString& name, const QString& wert) {
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, key);
        QVERIFY(RegStringSchreiben(HKEY_LOCAL_MACHINE, key, name, wert));
    }
    // Sort order of pane 1. The test rows use 0 for name, 1 for extension, 2 for size, 3 for date,
    // 4 for attributes and 5 for unsorted; an unknown value such as 9 sorts like name.
    void ordnungSetzen(int ordnung) { setzen(allgemein, QStringLiteral("Sortieren1"), ordnung); }

private slots:
    // German locale, so sizes use dots as thousands separators (3.145.728 KB) and dates read like
    // 07.03.1999 14:05.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void init() {
        // Wipes every setting first, then turns icons on and recreates filter 1.
        // filterPruefenLiest checks the defaults that this fresh filter gives.
        RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, SettingsRoot);
        setzen(fenster, QStringLiteral("SymboleAnzeigen"), 1);
        FilterSpeicherAnlegen(QStringLiteral("AktuellerFilter1"));
    }

    // A drive root lists no "[..]" row and its path is stored as "c:\". An empty subfolder lists
    // only "[..]", with tag "..", name ".." and size 0, and a trailing backslash is dropped from
    // the stored path.
    void wurzelOhneElterneintrag() {
        const QString ordner = neuerOrdner();
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(QStringLiteral("C:"), liste, pane, 1), 0);
        QCOMPARE(pane.path, QStringLiteral("c:\\"));
        QVERIFY(!texte(liste).contains(QStringLiteral("[..]")));
        QVERIFY(!pane.itemNames.contains(QStringLiteral("..")));
        // A folder's entry in itemNames is its full path with a leading ':', such as ":c:\f1";
        // ordner.mid(3) strips the "c:\".
        QVERIFY(pane.itemNames.contains(u':' + QStringLiteral("c:\\") + ordner.mid(3)));

        QCOMPARE(VerzeichnisLesen(ordner + u'\\', liste, pane, 1), 0);
        QCOMPARE(pane.path, ordner);
        QCOMPARE(liste.anzahl(), 1);
        QCOMPARE(liste.eintrag(0).text, QStringLiteral("[..]"));
        QCOMPARE(liste.eintrag(0).tag, QStringLiteral(".."));
        QCOMPARE(pane.itemNames, QStringList{QStringLiteral("..")});
        QCOMPARE(pane.itemSizes, QList<qint64>{0});
    }

    // Items, tags and the pane's arrays: folders first, paths from the real names.
    void eintraegeUndPfade() {
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("unterORDNER"));
        datei(ordner, QStringLiteral("READ ME.TXT"), 1536);
        FensterListe liste(1);
        liste.setzeStil(StilDetails);
        PaneState pane;
        // inArchive and the list tag are set beforehand, to show that listing a plain folder
        // clears both.
        pane.inArchive = true;
        liste.setzeTag(QStringLiteral("zip"));
        // Counts ordnerGelesen; one successful listing must emit it exactly once, carrying the
        // folder path.
        QSignalSpy gelesen(&liste, &FensterListe::ordnerGelesen);
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);

        // Only the name in capitals is shown in proper case.
        QCOMPARE(texte(liste), (QStringList{QStringLiteral("[..]"), QStringLiteral("unterORDNER"),
                                            QStringLiteral("Read Me.txt")}));
        // Folder rows carry the tag ":" and file rows an empty tag.
        QCOMPARE(liste.eintrag(1).tag, QStringLiteral(":"));
        QCOMPARE(liste.eintrag(2).tag, QString());
        QCOMPARE(pane.itemNames,
                 (QStringList{QStringLiteral(".."), u':' + ordner + QStringLiteral("\\unterORDNER"),
                              ordner + QStringLiteral("\\READ ME.TXT")}));
        // The parent row and folders record size 0. The file keeps its exact byte count, while its
        // details column shows 1536 bytes as 2 KB.
        QCOMPARE(pane.itemSizes, (QList<qint64>{0, 0, 1536}));
        QCOMPARE(liste.eintrag(2).unter.value(0), QStringLiteral("2 KB"));
        // Folders show no size text in the details columns.
        QCOMPARE(liste.eintrag(1).unter.value(0), QString());
        QVERIFY(!pane.inArchive);
        QCOMPARE(liste.tag(), QString());
        QCOMPARE(gelesen.count(), 1);
        QCOMPARE(gelesen.at(0).at(0).toString(), ordner);
    }

    // A path typed in the wrong case ends up in the real case.
    void pfadInEchterSchreibweise() {
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("Briefe"));
        FensterListe liste(1);
        PaneState pane;
        // The path is typed in upper case, yet the stored path is rebuilt from the names on disk.
        QCOMPARE(VerzeichnisLesen(ordner.toUpper() + QStringLiteral("\\BRIEFE"), liste, pane, 1),
                 0);
        QCOMPARE(pane.path, ordner + QStringLiteral("\\Briefe"));
        // A native path is taken as well and shown the program's way; one on no drive is not.
        QCOMPARE(VerzeichnisLesen(nativ(ordner) + QStringLiteral("/Briefe/"), liste, pane, 1), 0);
        QCOMPARE(pane.path, ordner + QStringLiteral("\\Briefe"));
        // "/" lies outside the environment's folder and so on no drive. It fails with
        // FehlerPfadNichtGefunden and leaves pane.path unchanged.
        QCOMPARE(VerzeichnisLesen(QStringLiteral("/"), liste, pane, 1),
                 int(FehlerPfadNichtGefunden));
        QCOMPARE(pane.path, ordner + QStringLiteral("\\Briefe"));
    }

    // Each row gives a sort order, a list style, the subfolders to create, the files as name:size
    // or name:size:minutes (a third part "R" marks the file read-only instead), and the expected
    // texts in order.
    void sortierung_data() {
        QTest::addColumn<int>("ordnung");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QStringList>("ordnerNamen");
        QTest::addColumn<QStringList>("dateien"); // "name:size" or "name:size:minutes"
        QTest::addColumn<QStringList>("erwartet");

        // Folders always come before files. In name order "readme" comes before "read", and
        // "Alpha" comes before both regardless of case.
        QTest::newRow("Name: Readme vor Read")
            << 0 << int(StilListe) << QStringList{"read", "readme", "Alpha"}
            << QStringList{"b.txt:1", "a.txt:1"}
            << QStringList{"[..]", "Alpha", "readme", "read", "a.txt", "b.txt"};
        QTest::newRow("Name in Details") << 0 << int(StilDetails) << QStringList{"read", "readme"}
                                         << QStringList{} << QStringList{"[..]", "readme", "read"};
        // Extension order puts a file without an extension first and "docx" before "doc".
        QTest::newRow("Erweiterung: docx vor doc")
            << 1 << int(StilListe) << QStringList{}
            << QStringList{"z.doc:1", "y.docx:1", "x.txt:1", "w:1"}
            << QStringList{"[..]", "w", "y.docx", "z.doc", "x.txt"};
        // Size order runs upward from 0 bytes, and folders stay on top in their own order.
        QTest::newRow("Grösse in Listenansicht")
            << 2 << int(StilListe) << QStringList{"b", "a"}
            << QStringList{"klein.txt:10", "gross.txt:5000", "mittel.txt:300", "leer.txt:0"}
            << QStringList{"[..]", "a", "b", "leer.txt", "klein.txt", "mittel.txt", "gross.txt"};
        // A size of eleven digits must still sort after one of nine digits.
        QTest::newRow("Grösse über 10 Stellen")
            << 2 << int(StilGrosseSymbole) << QStringList{}
            << QStringList{"a.txt:10000000000", "b.txt:999999999"}
            << QStringList{"[..]", "b.txt", "a.txt"};
        // The third part counts minutes after the base time, so alt (100) < mitte (3000) < neu
        // (500000): the oldest file comes first.
        QTest::newRow("Datum in Listenansicht")
            << 3 << int(StilListe) << QStringList{}
            << QStringList{"neu.txt:1:500000", "alt.txt:1:100", "mitte.txt:1:3000"}
            << QStringList{"[..]", "alt.txt", "mitte.txt", "neu.txt"};
        QTest::newRow("Datum in Details") << 3 << int(StilDetails) << QStringList{}
                                          << QStringList{"neu.txt:1:500000", "alt.txt:1:100"}
                                          << QStringList{"[..]", "alt.txt", "neu.txt"};
        // Attribute order puts files without attributes first, then the hidden dot name, then the
        // read-only file.
        QTest::newRow("Attribute in kleinen Symbolen")
            << 4 << int(StilKleineSymbole) << QStringList{}
            << QStringList{"r.txt:1:R", ".versteckt:1", "normal.txt:1"}
            << QStringList{"[..]", "normal.txt", ".versteckt", "r.txt"};
        // An order outside the known values behaves like order 0.
        QTest::newRow("Ungültige Ordnung wie Name")
            << 9 << int(StilListe) << QStringList{} << QStringList{"b:1", "a:1"}
            << QStringList{"[..]", "a", "b"};
    }

    void sortierung() {
        QFETCH(int, ordnung);
        QFETCH(int, stil);
        QFETCH(QStringList, ordnerNamen);
        QFETCH(QStringList, dateien);
        QFETCH(QStringList, erwartet);
        const QString ordner = neuerOrdner();
        for (const QString& o : ordnerNamen)
            unterordner(ordner, o);
        // A fixed UTC base keeps the file times independent of when the test runs.
        const QDateTime basis(QDate(2001, 2, 3), QTime(4, 5), Qt::UTC);
        for (const QString& d : dateien) {
            const QStringList teile = d.split(u':');
            datei(ordner, teile.at(0), teile.at(1).toLongLong());
            const QString pfad = nativ(ordner) + u'/' + teile.at(0);
            // "R" leaves only read bits, which the listing shows as read-only; any other third
            // part is a count of minutes added to the base time.
            if (teile.size() > 2 && teile.at(2) == u"R")
                QFile::setPermissions(pfad, QFile::ReadOwner | QFile::ReadGroup);
            else if (teile.size() > 2)
                zeitSetzen(pfad, basis.addSecs(teile.at(2).toLongLong() * 60));
        }
        ordnungSetzen(ordnung);
        FensterListe liste(1);
        liste.setzeStil(stil);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QCOMPARE(texte(liste), erwartet);
        // The arrays follow the list order.
        for (int i = 1; i < liste.anzahl(); ++i)
            QVERIFY(pane.itemNames.at(i).endsWith(liste.eintrag(i).text, Qt::CaseInsensitive));
    }

    // A folder large enough for long cycles when the rows are put in order: in every order and
    // style, each row's path, size and details belong to the row's own file, and the rows keep
    // their texts when the pane drops its paths.
    void zeilenPfadeUndGroessenBleibenBeisammen() {
        const QString ordner = neuerOrdner();
        QHash<QString, qint64> groessen;
        const QDateTime basis(QDate(2003, 4, 5), QTime(6, 7), Qt::UTC);
        // Makes 240 files, plus a subfolder for every 12th file (i = 0, 12, ..., 228), which gives
        // 20 folders. Numbers come from (i * 7919) % 1000, padded to three digits. 7919 and 1000
        // share no factor, so all 240 numbers differ and the creation order is far from every sort
        // order; i = 1 gives Datei919.txt and i = 0 gives DATEI000.DOC.
        for (int i = 0; i < 240; ++i) {
            // Mixed case and some in capitals, so some shown names differ from the real ones and
            // some do not.
            const QString name =
                QStringLiteral("%1%2.%3")
                    .arg(i % 3 == 0 ? QStringLiteral("DATEI") : QStringLiteral("Datei"))
                    .arg((i * 7919) % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % 2 ? QStringLiteral("txt") : QStringLiteral("DOC"));
            // Sizes are (i * 331) % 5000 bytes, keyed by the real name so that each row can be
            // matched back to its file.
            groessen.insert(name, (i * 331) % 5000);
            datei(ordner, name, groessen.value(name));
            // Times fall on only 50 distinct minutes, so date order has many ties.
            zeitSetzen(nativ(ordner) + u'/' + name, basis.addSecs((i * 37 % 50) * 60));
            if (i % 12 == 0)
                unterordner(ordner, QStringLiteral("ordner %1").arg(i));
        }
        // Covers orders 0 through 5, each in list and details style.
        for (int ordnung = 0; ordnung <= 5; ++ordnung) {
            for (int stil : {int(StilListe), int(StilDetails)}) {
                ordnungSetzen(ordnung);
                FensterListe liste(1);
                liste.setzeStil(stil);
                PaneState pane;
                QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
                // One parent row, 20 folders and 240 files.
                QCOMPARE(liste.anzahl(), 1 + 20 + 240);
                QCOMPARE(pane.itemNames.size(), liste.anzahl());
                QCOMPARE(pane.itemSizes.size(), liste.anzahl());
                const QStringList vorher = texte(liste);
                for (int i = 1; i < liste.anzahl(); ++i) {
                    const ListenEintrag& e = liste.eintrag(i);
                    const QString& pfad = pane.itemNames.at(i);
                    // The real name is the part after the last backslash. For a folder, the ':'
                    // prefix sits before the whole path, so it does not affect the name.
                    const QString name = pfad.mid(pfad.lastIndexOf(u'\\') + 1);
                    // The shown text must be the display form of this row's own real name.
                    QCOMPARE(NamensAnzeige(name), e.text);
                    // The ':' prefix and the ':' tag must agree, so a folder and a file are never
                    // swapped between rows.
                    QCOMPARE(pfad.startsWith(u':'), e.tag == u":");
                    if (e.tag == u":")
                        continue;
                    // The default of -1 makes a path that names no created file fail, rather than
                    // match a size of 0.
                    QCOMPARE(pane.itemSizes.at(i), groessen.value(name, -1));
                    if (stil == StilDetails)
                        QCOMPARE(e.unter.value(0), KbText(groessen.value(name)));
                }
                // Clearing the pane's arrays must leave the rows' texts as they were.
                pane.itemNames.clear();
                pane.itemSizes.clear();
                QCOMPARE(texte(liste), vorher);
            }
        }
    }

    // Details columns only in the details style.
    void detailsNurImDetailStil() {
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("sub"));
        datei(ordner, QStringLiteral("a.txt"), 2560);
        const QString pfad = nativ(ordner) + QStringLiteral("/a.txt");
        // The shown date drops the seconds: 14:05:59 appears as 14:05.
        zeitSetzen(pfad, QDateTime(QDate(1999, 3, 7), QTime(14, 5, 59), Qt::UTC));
        QFile::setPermissions(pfad, QFile::ReadOwner);
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // Outside the details style no row has sub-columns.
        for (const ListenEintrag& e : liste.eintraege())
            QVERIFY(e.unter.isEmpty());

        liste.setzeStil(StilDetails);
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // Row 2 is the file, after the parent row and the folder.
        const ListenEintrag& d = liste.eintrag(2);
        QCOMPARE(d.unter.size(), 4);
        QCOMPARE(d.unter.at(0), QStringLiteral("2 KB"));
        QCOMPARE(d.unter.at(1), QStringLiteral("Einfaches Textdokument"));
        QCOMPARE(d.unter.at(2), QStringLiteral("07.03.1999 14:05"));
        // The attribute column is four characters wide, with R in the first place for read-only
        // and blanks elsewhere; a folder without attributes shows four blanks.
        QCOMPARE(d.unter.at(3), QStringLiteral("R   "));
        const ListenEintrag& o = liste.eintrag(1);
        // Folders show no size but the type text "Ordner".
        QCOMPARE(o.unter.at(0), QString());
        QCOMPARE(o.unter.at(1), QStringLiteral("Ordner"));
        QCOMPARE(o.unter.at(3), QStringLiteral("    "));
    }

    // 0 bytes still shows 1 KB. 1536 (1.5 KB) and 2560 (2.5 KB) both show 2 KB, while
    // kbTexteNebeneinander shows 2561 as 3 KB.
    void kbTexte_data() {
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<QString>("text");
        QTest::newRow("leer") << qint64(0) << QStringLiteral("1 KB");
        QTest::newRow("1536") << qint64(1536) << QStringLiteral("2 KB");
        QTest::newRow("2560") << qint64(2560) << QStringLiteral("2 KB");
        // 3 * 1024^3 = 3221225472 bytes, which does not fit in 32 bits; divided by 1024 it is
        // 3145728, shown with German thousands dots.
        QTest::newRow("3 GiB, dünn")
            << qint64(3) * 1024 * 1024 * 1024 << QStringLiteral("3.145.728 KB");
    }

    // Sizes that share the first KB digits but round differently keep their own texts.
    void kbTexteNebeneinander() {
        const QString ordner = neuerOrdner();
        // Pairs on both sides of the half-KB points: 512/513, 1536/1537 and 2560/2561, plus 3072,
        // which is exactly 3 KB.
        const QList<qint64> groessen{512, 513, 1536, 1537, 2560, 2561, 3072};
        const QStringList texte{"1 KB", "1 KB", "2 KB", "2 KB", "2 KB", "3 KB", "3 KB"};
        // Files d0 to d6 get the sizes in list order.
        for (int i = 0; i < groessen.size(); ++i)
            datei(ordner, QStringLiteral("d%1").arg(i), groessen.at(i));
        FensterListe liste(1);
        liste.setzeStil(StilDetails);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // With no order set, the rows come out d0 to d6 after the parent row, so row i + 1 belongs
        // to size i.
        for (int i = 0; i < groessen.size(); ++i)
            QCOMPARE(liste.eintrag(i + 1).unter.value(0), texte.at(i));
    }

    // Sizes are 64-bit: a sparse file of 3 GiB shows its true size.
    void kbTexte() {
        QFETCH(qint64, groesse);
        QFETCH(QString, text);
        const QString ordner = neuerOrdner();
        datei(ordner, QStringLiteral("d.bin"), groesse);
        FensterListe liste(1);
        liste.setzeStil(StilDetails);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QCOMPARE(liste.eintrag(1).unter.value(0), text);
        // itemSizes holds the exact byte count, not the KB value.
        QCOMPARE(pane.itemSizes.value(1), groesse);
    }

    // An expected entry containing '|' accepts either name at that place; the unsorted row uses
    // this where files may come in read order.
    void muster_data() {
        QTest::addColumn<QList<FilterWert>>("werte");
        QTest::addColumn<int>("ordnung");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList alleDateien{"[..]", "sub", "a.doc", "a.txt", "b.txt", "c.dat"};

        // With no filter values, every file and the subfolder are listed.
        QTest::newRow("ohne Filter") << QList<FilterWert>{} << 0 << alleDateien;
        // The Filter value "Kein Filter" turns the exclusion off but not the inclusion, as the
        // next row shows.
        QTest::newRow("Kein Filter schaltet Ausschluss ab")
            << QList<FilterWert>{{"AusSchliessen", "a.*"}, {"Filter", "Kein Filter"}} << 0
            << alleDateien;
        QTest::newRow("Einschliessen gilt auch bei Kein Filter")
            << QList<FilterWert>{{"EinSchliessen", "*.doc"}, {"Filter", "Kein Filter"}} << 0
            << QStringList{"[..]", "sub", "a.doc"};
        // Order 5 leaves the rows unsorted, so files come grouped by the pattern that found them:
        // the txt files first in either order, then the doc file.
        QTest::newRow("*.txt;*.doc unsortiert: erst txt, dann doc")
            << QList<FilterWert>{{"EinSchliessen", "*.txt;*.doc"}} << 5
            << QStringList{"[..]", "sub", "a.txt|b.txt", "a.txt|b.txt", "a.doc"};
        QTest::newRow("*.txt;*.doc sortiert")
            << QList<FilterWert>{{"EinSchliessen", "*.txt;*.doc"}} << 0
            << QStringList{"[..]", "sub", "a.doc", "a.txt", "b.txt"};
        // The blank after ';' stays part of the second pattern, so " *.doc" matches no file.
        QTest::newRow("*.txt; *.doc findet keine doc")
            << QList<FilterWert>{{"EinSchliessen", "*.txt; *.doc"}} << 0
            << QStringList{"[..]", "sub", "a.txt", "b.txt"};
        // A file matching several patterns is listed once; the duplicate check at the end of
        // muster() covers this.
        QTest::newRow("zwei passende Muster: einmal gelistet")
            << QList<FilterWert>{{"EinSchliessen", "*.txt;a*;*"}} << 0 << alleDateien;
        // Excluding "*.*" removes every file while the subfolder stays.
        QTest::newRow("Ausschliessen *.* zeigt nur Ordner")
            << QList<FilterWert>{{"AusSchliessen", "*.*"}} << 0 << QStringList{"[..]", "sub"};
        // Exclusion takes several names separated by ';'.
        QTest::newRow("Ausschliessen nach Namen")
            << QList<FilterWert>{{"AusSchliessen", "a.*;c.dat"}} << 0
            << QStringList{"[..]", "sub", "b.txt"};
        // The empty pattern after the last ';' matches nothing.
        QTest::newRow("leeres Muster nennt nichts")
            << QList<FilterWert>{{"EinSchliessen", "*.doc;"}} << 0
            << QStringList{"[..]", "sub", "a.doc"};
    }

    void muster() {
        QFETCH(QList<FilterWert>, werte);
        QFETCH(int, ordnung);
        QFETCH(QStringList, erwartet);
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("sub"));
        // Four 5-byte files; the listing must show them in the expected order.
        for (const char* n : {"a.txt", "b.txt", "a.doc", "c.dat"})
            datei(ordner, QString::fromLatin1(n), 5);
        // Every value goes in as text here, numbers included.
        for (const FilterWert& w : werte)
            textSetzen(filter1, w.name, w.wert.toString());
        ordnungSetzen(ordnung);
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        const QStringList ist = texte(liste);
        QCOMPARE(ist.size(), erwartet.size());
        // Each shown text must be one of the alternatives split at '|'; on failure the whole list
        // is printed.
        for (int i = 0; i < ist.size(); ++i)
            QVERIFY2(erwartet.at(i).split(u'|').contains(ist.at(i)), qPrintable(ist.join(u',')));
        // No file may be listed twice.
        QCOMPARE(QSet<QString>(ist.cbegin(), ist.cend()).size(), ist.size());
    }

    // Files made in filter(): klein 10 B, mittel 100 B, gross 5000 B, .versteckt 1 B and hidden,
    // nurlesen 1 B and read-only. text.txt (70 B) and text2.txt (65 B) hold the needle in
    // different case.
    void filter_data() {
        QTest::addColumn<QList<FilterWert>>("werte");
        QTest::addColumn<QStringList>("erwartet");
        // Minimal is inclusive: mittel.txt, at exactly 100 bytes, stays.
        QTest::newRow("Minimal") << QList<FilterWert>{{"Minimal", 100}}
                                 << QStringList{"gross.txt", "mittel.txt"};
        // Maximal is inclusive as well: everything up to 100 bytes stays and only gross.txt goes.
        QTest::newRow("Maximal") << QList<FilterWert>{{"Maximal", 100}}
                                 << QStringList{".versteckt",   "klein.txt", "mittel.txt",
                                                "nurlesen.txt", "text.txt",  "text2.txt"};
        // With both bounds, 50 to 100 bytes keeps mittel (100), text (70) and text2 (65).
        QTest::newRow("Minimal und Maximal") << QList<FilterWert>{{"Minimal", 50}, {"Maximal", 100}}
                                             << QStringList{"mittel.txt", "text.txt", "text2.txt"};
        // A switch set to 0 drops the files that carry that attribute.
        QTest::newRow("ohne Schreibgeschützte")
            << QList<FilterWert>{{"NurLesen", 0}}
            << QStringList{".versteckt", "gross.txt", "klein.txt",
                           "mittel.txt", "text.txt",  "text2.txt"};
        QTest::newRow("ohne Versteckte") << QList<FilterWert>{{"Versteckt", 0}}
                                         << QStringList{"gross.txt",    "klein.txt", "mittel.txt",
                                                        "nurlesen.txt", "text.txt",  "text2.txt"};
        // Keine set to 0 drops files without any attribute, leaving only the hidden and the
        // read-only file.
        QTest::newRow("nur mit Attribut (Keine 0)")
            << QList<FilterWert>{{"Keine", 0}} << QStringList{".versteckt", "nurlesen.txt"};
        // Without the case switch the search ignores case and finds both "Nadel" and "NADEL".
        QTest::newRow("Inhalt ohne Gross/Klein")
            << QList<FilterWert>{{"EnthältText", "nadel"}} << QStringList{"text.txt", "text2.txt"};
        QTest::newRow("Inhalt mit Gross/Klein")
            << QList<FilterWert>{{"EnthältText", "Nadel"}, {"GroßKleinschreibung", 1}}
            << QStringList{"text.txt"};
        // The content search and the name exclusion apply together.
        QTest::newRow("Inhalt und Ausschluss")
            << QList<FilterWert>{{"EnthältText", "nadel"}, {"AusSchliessen", "text.txt"}}
            << QStringList{"text2.txt"};
    }

    // Folders are never filtered; files by size, attributes and content.
    void filter() {
        QFETCH(QList<FilterWert>, werte);
        QFETCH(QStringList, erwartet);
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("ordner"));
        datei(ordner, QStringLiteral("klein.txt"), 10);
        datei(ordner, QStringLiteral("mittel.txt"), 100);
        datei(ordner, QStringLiteral("gross.txt"), 5000);
        // A name beginning with a dot counts as hidden.
        datei(ordner, QStringLiteral(".versteckt"), 1);
        datei(ordner, QStringLiteral("nurlesen.txt"), 1);
        // Only the owner's read bit is left, which the listing treats as read-only.
        QFile::setPermissions(nativ(ordner) + QStringLiteral("/nurlesen.txt"), QFile::ReadOwner);
        // The 60 filler bytes place the needle well past the start of the file.
        dateiMitText(ordner, QStringLiteral("text.txt"), QByteArray(60, 'x') + "eine Nadel");
        dateiMitText(ordner, QStringLiteral("text2.txt"), QByteArray(60, 'y') + "NADEL");
        for (const FilterWert& w : werte) {
            // Int values become registry numbers and the rest strings, matching how the filter
            // reads each switch.
            if (w.wert.typeId() == QMetaType::Int)
                setzen(filter1, w.name, w.wert.toInt());
            else
                textSetzen(filter1, w.name, w.wert.toString());
        }
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QStringList ist = texte(liste);
        // The parent row and the folder always head the list, whatever the filter.
        QCOMPARE(ist.takeFirst(), QStringLiteral("[..]"));
        QCOMPARE(ist.takeFirst(), QStringLiteral("ordner"));
        QCOMPARE(ist, erwartet);
    }

    // The content test never opens a FIFO (which would block) nor lists it as a hit.
    void inhaltsFilterUeberFifo() {
        const QString ordner = neuerOrdner();
        // Makes a named pipe whose name matches *.txt; opening it for reading would wait for a
        // writer and hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(nativ(ordner) + QStringLiteral("/rohr.txt")).constData(),
                        0600),
                 0);
        // An ordinary file holding the needle, as the control case.
        dateiMitText(ordner, QStringLiteral("treffer.txt"), "abc nadel");
        textSetzen(filter1, QStringLiteral("EnthältText"), QStringLiteral("nadel"));
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QCOMPARE(texte(liste), (QStringList{"[..]", "treffer.txt"}));
    }

    void grosseOrdnerKleineDateien() {
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("Windows"));
        unterordner(ordner, QStringLiteral("apps"));
        datei(ordner, QStringLiteral("Win.ini"));
        datei(ordner, QStringLiteral("ZETA.TXT"));
        datei(ordner, QStringLiteral("alpha.txt"));
        // GrosseOrdner shows folder names in capitals and KleineDateien shows file names in small
        // letters.
        setzen(fenster, QStringLiteral("GrosseOrdner"), 1);
        setzen(fenster, QStringLiteral("KleineDateien"), 1);
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // Sorted in proper case (Alpha < Win < Zeta), shown changed.
        QCOMPARE(texte(liste),
                 (QStringList{"[..]", "APPS", "WINDOWS", "alpha.txt", "win.ini", "zeta.txt"}));
        // itemNames keep the real names on disk, whatever form the rows show.
        QCOMPARE(pane.itemNames.at(2), u':' + ordner + QStringLiteral("\\Windows"));
        QCOMPARE(pane.itemNames.at(5), ordner + QStringLiteral("\\ZETA.TXT"));
    }

    // Two names that differ only in case are both listed, shown as they are (a name in capitals
    // too) and both reachable.
    void namenNurInSchreibweiseVerschieden() {
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("Dir"));
        unterordner(ordner, QStringLiteral("DIR"));
        unterordner(ordner, QStringLiteral(" rand "));
        datei(ordner + QStringLiteral("\\Dir"), QStringLiteral("klein.txt"));
        datei(ordner + QStringLiteral("\\DIR"), QStringLiteral("gross.txt"));
        datei(ordner, QStringLiteral("readme.txt"), 1);
        datei(ordner, QStringLiteral("README.TXT"), 2);
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QStringList ist = texte(liste);
        // The twin folders have the same key: they keep the order the folder is read in.
        std::sort(ist.begin() + 2, ist.begin() + 4);
        QCOMPARE(ist, (QStringList{"[..]", " rand ", "DIR", "Dir", "readme.txt", "README.TXT"}));
        // Six distinct paths counting the parent entry, so the case-only twins are kept apart.
        QCOMPARE(QSet<QString>(pane.itemNames.cbegin(), pane.itemNames.cend()).size(), 6);
        QVERIFY(pane.itemNames.contains(ordner + QStringLiteral("\\readme.txt")));
        QVERIFY(pane.itemNames.contains(ordner + QStringLiteral("\\README.TXT")));

        // A name with blanks at its ends is reachable as well.
        {
            // mid(1) below strips the ':' folder prefix; the blanks at both ends of the name must
            // survive into the stored path.
            FensterListe unter(1);
            PaneState p;
            QCOMPARE(VerzeichnisLesen(pane.itemNames.at(1).mid(1), unter, p, 1), 0);
            QCOMPARE(p.path, ordner + QStringLiteral("\\ rand "));
        }
        QStringList inhalte;
        // Rows 2 and 3 are the twin folders; each is opened in a list of its own.
        for (int i = 2; i <= 3; ++i) {
            FensterListe unter(1);
            PaneState p;
            QCOMPARE(VerzeichnisLesen(pane.itemNames.at(i).mid(1), unter, p, 1), 0);
            QCOMPARE(p.path, pane.itemNames.at(i).mid(1));
            // Row 1 is each subfolder's only file. Together they must be both files, which shows
            // that each twin opens its own folder.
            inhalte.append(unter.eintrag(1).text);
        }
        inhalte.sort();
        QCOMPARE(inhalte, (QStringList{"gross.txt", "klein.txt"}));
    }

    // Names beginning with "." are the hidden entries: listed, carrying H.
    void punktNamenVersteckt() {
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral(".config"));
        datei(ordner, QStringLiteral(".profile"));
        FensterListe liste(1);
        liste.setzeStil(StilDetails);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // Hidden entries are not dropped: with the default filter both dot names are listed.
        QCOMPARE(texte(liste), (QStringList{"[..]", ".config", ".profile"}));
        // H takes the first place of the attribute column, for folders and files alike.
        QCOMPARE(liste.eintrag(1).unter.value(3), QStringLiteral("H   "));
        QCOMPARE(liste.eintrag(2).unter.value(3), QStringLiteral("H   "));
    }

    void symbole() {
        const QString ordner = neuerOrdner();
        unterordner(ordner, QStringLiteral("o"));
        datei(ordner, QStringLiteral("a.txt"));
        datei(ordner, QStringLiteral("b.TXT"));
        datei(ordner, QStringLiteral("ohne"));
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // Symbol keys are ".." for the parent row, "\.." for folders and the lower-case extension
        // for files, so "b.TXT" uses "txt" too.
        QCOMPARE(liste.eintrag(0).symbol, QStringLiteral(".."));
        QCOMPARE(liste.eintrag(1).symbol, QStringLiteral("\\.."));
        QCOMPARE(liste.eintrag(2).symbol, QStringLiteral("txt"));
        QCOMPARE(texte(liste).mid(2), (QStringList{"a.txt", "b.TXT", "ohne"}));
        QCOMPARE(liste.eintrag(3).symbol, QStringLiteral("txt"));
        // Every key in use, including "...", has a non-null image in the list's symbol table.
        for (const QString& k : {QStringLiteral("\\.."), QStringLiteral(".."),
                                 QStringLiteral("..."), QStringLiteral("txt")})
            QVERIFY2(!liste.symbole().value(k).isNull(), qPrintable(k));
        // Row 4, the file without an extension, still gets an icon through the model's decoration
        // role.
        const QVariant bild = liste.modell()->data(liste.modell()->index(4, 0), Qt::DecorationRole);
        QVERIFY(!bild.value<QIcon>().isNull());

        // With PelionIcons set, the txt file's symbol becomes "...".
        setzen(fenster, QStringLiteral("PelionIcons"), 1);
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QCOMPARE(liste.eintrag(2).symbol, QStringLiteral("..."));
        QVERIFY(!liste.symbole().isEmpty());

        // With icons off, the symbol table is empty and the model gives no decoration, while the
        // details type column still names the file type.
        setzen(fenster, QStringLiteral("SymboleAnzeigen"), 0);
        liste.setzeStil(StilDetails);
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QVERIFY(liste.symbole().isEmpty());
        QVERIFY(!liste.modell()->data(liste.modell()->index(2, 0), Qt::DecorationRole).isValid());
        QCOMPARE(liste.eintrag(2).unter.value(1), QStringLiteral("Einfaches Textdokument"));
    }

    // A listing that fails leaves the list and the pane as they were.
    void fehlschlagLaesstAltenStand() {
        const QString ordner = neuerOrdner();
        datei(ordner, QStringLiteral("bleibt.txt"));
        FensterListe liste(1);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // A tag set after the listing must survive the failed attempts.
        liste.setzeTag(QStringLiteral("1"));
        const QStringList vorher = texte(liste);
        // A copy of the pane to compare against after the failures.
        const PaneState alt = pane;

        QCOMPARE(VerzeichnisLesen(ordner + QStringLiteral("\\fehlt"), liste, pane, 1),
                 int(FehlerPfadNichtGefunden));
        // q: is not a drive of this environment, so it reports FehlerDatentraegerNichtBereit
        // rather than a missing path.
        QCOMPARE(VerzeichnisLesen(QStringLiteral("q:\\"), liste, pane, 1),
                 int(FehlerDatentraegerNichtBereit));
        QCOMPARE(texte(liste), vorher);
        QCOMPARE(liste.tag(), QStringLiteral("1"));
        QCOMPARE(pane.path, alt.path);
        QCOMPARE(pane.itemNames, alt.itemNames);
        QCOMPARE(pane.itemSizes, alt.itemSizes);

        // Through the error handling: the message, then the pane is still the old one.
        MeldungSkript skript;
        QCOMPARE(VerzeichnisLesenMitLaufwerksPruefung(ordner + QStringLiteral("\\fehlt"), liste,
                                                      pane, 1),
                 int(FehlerPfadNichtGefunden));
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("76"));
        QCOMPARE(texte(liste), vorher);
        QCOMPARE(pane.path, alt.path);
    }

    // A folder whose names could be read but that may not be entered (no search permission) is
    // not listed as empty: the listing fails with 70, the user hears "Zugriff verweigert" as for
    // the other folder errors, and the pane keeps its folder. The control lists the same folder
    // with the search permission as the same user.
    void ordnerOhneSuchrecht() {
        const QString start = neuerOrdner();
        datei(start, QStringLiteral("bleibt.txt"));
        const QString ordner = neuerOrdner();
        datei(ordner, QStringLiteral("innen.txt"));
        const QByteArray wurzel = QFile::encodeName(umgebung.ordner());
        const QByteArray gesperrt = QFile::encodeName(nativ(ordner));
        struct stat vorher;
        // Saves the root's mode so that the guard can put it back.
        QCOMPARE(stat(wurzel.constData(), &vorher), 0);
        // Drive C:'s root open to every user, as a drive's root is.
        QCOMPARE(chmod(wurzel.constData(), 0755), 0);
        // Restores both modes however the test ends. It is declared before nutzer, so it runs
        // after root rights are back and can change modes on files that root owns.
        const auto zurueck = qScopeGuard([&] {
            chmod(gesperrt.constData(), 0755);
            chmod(wurzel.constData(), vorher.st_mode & 07777);
        });
        FensterListe liste(1);
        PaneState pane;
        {
            // As the plain user with search rights, the folder lists normally; this is the control
            // case.
            OhneRootRechte nutzer;
            QVERIFY(nutzer.ok());
            QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
            QCOMPARE(texte(liste), (QStringList{"[..]", "innen.txt"}));
            // Then the pane moves to start, the folder it must keep later.
            QCOMPARE(VerzeichnisLesen(start, liste, pane, 1), 0);
        }
        const QStringList gezeigt = texte(liste);
        // 0644 removes the x bits, so the names can still be read but the folder cannot be
        // entered.
        QCOMPARE(chmod(gesperrt.constData(), 0644), 0);
        OhneRootRechte nutzer;
        QVERIFY(nutzer.ok());
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), int(FehlerZugriffVerweigert));
        // The scripted answers are Wiederholen, then Abbrechen, so the message appears twice
        // before the call gives up.
        MeldungSkript skript{MeldungAntwort::Wiederholen, MeldungAntwort::Abbrechen};
        QCOMPARE(VerzeichnisLesenMitLaufwerksPruefung(ordner, liste, pane, 1),
                 int(FehlerZugriffVerweigert));
        QCOMPARE(skript.anzahl(), 2);
        QCOMPARE(skript.letzte().text, QStringLiteral("Zugriff verweigert"));
        // The title names the drive in capitals with a backslash.
        QCOMPARE(skript.letzte().titel, QStringLiteral("Fehler - Laufwerk C:\\"));
        QCOMPARE(skript.letzte().schalter, MeldungSchalter::WiederholenAbbrechen);
        // Neither the rows nor the pane's folder change after the failure.
        QCOMPARE(texte(liste), gezeigt);
        QCOMPARE(pane.path, start);
    }

    // A listing lets go of the old contents before it sorts the new ones; whoever listens to the
    // list only ever sees a whole listing, the old one or the new one, never an empty list.
    void neuLesenZeigtNieEineLeereListe() {
        const QString ordner = neuerOrdner();
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            datei(ordner, QString::fromLatin1(name));
        FensterListe liste(1);
        liste.setzeStil(StilDetails);
        PaneState pane;
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        // A current row and a marked row make the new listing emit change signals along the way.
        liste.setzeAktuellenEintrag(2);
        liste.setzeMarkiert(3, true);
        QList<int> gesehen;
        // Records the row count at every signal; a 0 would mean a listener saw an empty list.
        const auto merken = [&] { gesehen.append(liste.anzahl()); };
        connect(&liste, &FensterListe::aktuellerEintragGeaendert, this, merken);
        connect(&liste, &FensterListe::markierungGeaendert, this, merken);
        connect(&liste, &FensterListe::ordnerGelesen, this, merken);

        datei(ordner, QStringLiteral("d.txt"));
        QCOMPARE(VerzeichnisLesen(ordner, liste, pane, 1), 0);
        QVERIFY(!gesehen.isEmpty());
        QVERIFY2(!gesehen.contains(0), qPrintable(QString::number(gesehen.count(0))));
        // The last signal sees one parent row plus four files.
        QCOMPARE(gesehen.constLast(), 5);
        QCOMPARE(pane.itemNames.size(), 5);
    }

    // A drive whose folder has gone: the drive error dialog, then a retry at the letter typed.
    void laufwerkNichtBereit() {
        const QString ordner = neuerOrdner();
        // The old drive map is kept to be put back at the end. D is added pointing to a folder
        // that does not exist, and E pointing to the fresh folder.
        const QByteArray alt = qgetenv("ORBELANE_DRIVES");
        qputenv("ORBELANE_DRIVES", alt + ";D=" + QFile::encodeName(umgebung.ordner()) +
                                       "/gibtsnicht;E=" + QFile::encodeName(nativ(ordner)));
        FensterListe liste(2);
        PaneState pane;
        pane.path = QStringLiteral("d:\\");
        {
            // Enter without a letter: the same drive again; then E:.
            LaufwerkFehlerSkript skript{QString(), QStringLiteral("e")};
            QCOMPARE(VerzeichnisLesenMitLaufwerksPruefung(QStringLiteral("d:\\"), liste, pane, 2),
                     0);
            QCOMPARE(skript.texte(),
                     (QStringList{QStringLiteral("Kann Laufwerk 'D:\\' nicht lesen."),
                                  QStringLiteral("Kann Laufwerk 'D:\\' nicht lesen.")}));
            // Each time, the dialog's field is prefilled with the failing letter.
            QCOMPARE(skript.feldTexte(), (QStringList{"D", "D"}));
            QCOMPARE(pane.path, QStringLiteral("e:\\"));
        }
        {
            // A letter that is not mapped either brings the dialog again; giving up keeps the
            // pane.
            LaufwerkFehlerSkript skript{QStringLiteral("q"), std::nullopt};
            QCOMPARE(VerzeichnisLesenMitLaufwerksPruefung(QStringLiteral("d:\\x"), liste, pane, 2),
                     int(FehlerDatentraegerNichtBereit));
            QCOMPARE(skript.texte().size(), 2);
            QCOMPARE(skript.texte().at(1), QStringLiteral("Kann Laufwerk 'Q:\\' nicht lesen."));
            QCOMPARE(pane.path, QStringLiteral("e:\\"));
        }
        // Puts the drive map back as it was found.
        qputenv("ORBELANE_DRIVES", alt);
    }

    void filterPruefenLiest() {
        PaneFilter f;
        // With no filter settings FilterPruefen returns false and fills in the defaults: include
        // "*.*" and exclude a single empty pattern.
        QVERIFY(!FilterPruefen(QStringLiteral("AktuellerFilter1"), f));
        QCOMPARE(f.einschliessen, QStringList{"*.*"});
        QCOMPARE(f.ausschliessen, QStringList{QString()});

        // The outer blanks are trimmed, while the blank after ';' stays part of the second
        // pattern.
        textSetzen(filter1, QStringLiteral("Einschliessen"), QStringLiteral("  *.txt; *.doc  "));
        QVERIFY(FilterPruefen(QStringLiteral("AktuellerFilter1"), f));
        QCOMPARE(f.einschliessen, (QStringList{"*.txt", " *.doc"}));

        textSetzen(filter1, QStringLiteral("Einschliessen"), QStringLiteral("*.*"));
        // A switch stored as 0 turns that attribute off and makes the result true; archiv stays on
        // because it is unset.
        setzen(filter1, QStringLiteral("System"), 0);
        QVERIFY(FilterPruefen(QStringLiteral("AktuellerFilter1"), f));
        QVERIFY(!f.system && f.archiv);
        // A switch that is missing allows.
        RegWertLoeschen(HKEY_LOCAL_MACHINE, filter1, QStringLiteral("System"));
        RegWertLoeschen(HKEY_LOCAL_MACHINE, filter1, QStringLiteral("Archiv"));
        // With both switches removed and the include back to "*.*", the result is false again.
        QVERIFY(!FilterPruefen(QStringLiteral("AktuellerFilter1"), f));
        QVERIFY(f.system && f.archiv);
    }
};

// Generates main, which creates the application object and runs every private slot of the test
// class in order.
QTEST_MAIN(TestVerzeichnisLesen)
#include "tst_verzeichnis_lesen.moc"
