/*
 * Tests FilterSpeicherAnlegen, which fills the filter part of the settings in the registry under
 * SettingsRoot plus "\Filter". init wipes the whole settings root before each slot, so every slot
 * starts from an empty store. frischerSpeicher checks the complete layout a call writes into that
 * empty store: twelve numbered filters, two current filters, the special filter and the input
 * history keys. vorhandenesBleibt presets a few values first and checks that the call keeps them
 * and fills in only the values that are missing.
 */
#include "common/registry.h"
#include "panes/filter_speicher.h"
#include "support/testumgebung.h"

#include <QtTest>

namespace {

// Every key checked here lies below this path; the subkey suffix passed to text must start with a
// backslash, e.g. "\\3" reads from filter + "\\3".
const QString filter = SettingsRoot + QStringLiteral("\\Filter");

QString text(const QString& unter, const QString& name) {
    return RegStringLesen(HKEY_LOCAL_MACHINE, filter + unter, name);
}

} // namespace

class TestFilterSpeicher : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

private slots:
    // QtTest runs init before every test slot; deleting the root keeps the values preset by one
    // slot from leaking into the other.
    void init() { RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, SettingsRoot); }

    // A fresh store: twelve named filters, the current and special filters, the histories.
    void frischerSpeicher() {
        // The progress callback is checked only by its call count and the sum of its steps: twelve
        // calls adding up to 42.
        double summe = 0;
        int aufrufe = 0;
        FilterSpeicherAnlegen(QStringLiteral("AktuellerFilter1"), [&](double schritt) {
            summe += schritt;
            ++aufrufe;
        });
        QCOMPARE(aufrufe, 12);
        QCOMPARE(summe, 42.0);

        // Expected names of the keys \1 to \12 in order, so key i is compared with namen.at(i -
        // 1).
        const QStringList namen{
            "Ausführbare Dateien",  "Datenbankdateien",       "Grafikdateien",
            "Komprimierte-Dateien", "Tabellenkalk. -Dateien", "Textverarbeitungsdateien",
            "Benutzerdef. Nr. 1",   "Benutzerdef. Nr. 2",     "Benutzerdef. Nr. 3",
            "Benutzerdef. Nr. 4",   "Benutzerdef. Nr. 5",     "Benutzerdef. Nr. 6"};
        for (int i = 1; i <= 12; ++i) {
            const QString unter = QStringLiteral("\\%1").arg(i);
            QCOMPARE(text(unter, QStringLiteral("Bezeichnung")), namen.at(i - 1));
            // Each of the twelve filters gets all six attribute flags, each set to 1.
            for (const char* s :
                 {"Keine", "Archiv", "NurLesen", "Versteckt", "System", "Verzeichnis"})
                QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, filter + unter, QString::fromLatin1(s)),
                         1);
            // Only the first six filters carry an include pattern; the six user-defined ones have
            // none at all.
            QCOMPARE(RegWertExistiert(HKEY_LOCAL_MACHINE, filter + unter,
                                      QStringLiteral("Einschliessen")),
                     i <= 6);
        }
        QCOMPARE(text(QStringLiteral("\\3"), QStringLiteral("EinSchliessen")),
                 QStringLiteral("*.bmp;*.ico;*.pcx;*.jpg;*.gif;*.tif;*.wmf;*.pic;*.img;*.wpg;*.rle;"
                                "*.mac"));
        QCOMPARE(text(QStringLiteral("\\6"), QStringLiteral("Einschliessen")),
                 QStringLiteral("*.doc;*.txt;*.wri;*.wps"));

        // The current filters get flags but no name value, unlike the numbered filters.
        for (const char* k : {"AktuellerFilter1", "AktuellerFilter2"}) {
            const QString key = filter + u'\\' + QString::fromLatin1(k);
            QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE, key));
            QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, key, QStringLiteral("Verzeichnis")), 1);
            QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, key, QStringLiteral("Keine")), 1);
            QVERIFY(!RegWertExistiert(HKEY_LOCAL_MACHINE, key, QStringLiteral("Bezeichnung")));
        }
        QVERIFY(
            RegSchluesselExistiert(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\SpezialFilter")));
        // fromUtf8 is needed because one history name holds a non-ASCII letter written as UTF-8 in
        // the source.
        for (const char* h :
             {"EinSchliessen", "AusSchliessen", "EnthältText", "MinSize", "MaxSize"})
            QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE,
                                           filter + QStringLiteral("\\EingabeListe\\") +
                                               QString::fromUtf8(h)));
    }

    // What is there stays; only what is missing is written.
    void vorhandenesBleibt() {
        // Presets a changed name and a cleared System flag in filter 1, and a cleared Archiv flag
        // in AktuellerFilter2, before the store is created.
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\1"));
        RegStringSchreiben(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\1"),
                           QStringLiteral("Bezeichnung"), QStringLiteral("Meine Programme"));
        RegLongSchreiben(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\1"),
                         QStringLiteral("System"), 0);
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\AktuellerFilter2"));
        RegLongSchreiben(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\AktuellerFilter2"),
                         QStringLiteral("Archiv"), 0);
        // Called without a progress callback, so that argument must be optional.
        FilterSpeicherAnlegen(QStringLiteral("SpezialFilter"));
        QCOMPARE(text(QStringLiteral("\\1"), QStringLiteral("Bezeichnung")),
                 QStringLiteral("Meine Programme"));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\1"),
                              QStringLiteral("System")),
                 0);
        // Keine was absent from the preset key and is now written, so filling works value by
        // value, not only for missing keys.
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\1"),
                              QStringLiteral("Keine")),
                 1);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, filter + QStringLiteral("\\AktuellerFilter2"),
                              QStringLiteral("Archiv")),
                 0);
        // The include pattern is likewise added to the existing key 1 while its custom name stays.
        QCOMPARE(text(QStringLiteral("\\1"), QStringLiteral("Einschliessen")),
                 QStringLiteral("*.exe;*.com;*.bat;*.pif;*.dll"));
    }
};

QTEST_MAIN(TestFilterSpeicher)
#include "tst_filter_speicher.moc"
