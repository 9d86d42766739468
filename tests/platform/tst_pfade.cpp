/*
 * Checks NativerPfad, WindowsPfad and PfadAufloesen against a drive map taken from the
 * ORBELANE_DRIVES variable. initTestCase builds a scratch tree and sets the map, and every later
 * slot relies on both. The tree holds names that differ only by case, a native name containing a
 * backslash, and a nested folder that D: points into. The rows expect Windows paths to pick up the
 * real case of existing entries and native paths to get the drive whose folder is the longest
 * prefix. Each call returns an Ergebnis whose wert, fehler and text the slots compare.
 */
#include "platform/laufwerke.h"
#include "platform/pfade.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QtTest>

// Mapping between Windows-style and native paths on a private drive map: C: is the scratch
// folder, D: a folder inside it (so the longest prefix decides), E: a folder that has gone.
class TestPfade : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    // Set once in initTestCase. Every expected native path is built by appending to it, so the
    // expectations hold only while C maps to this folder.
    QString c; // native folder of C:

    // The variable is set first and LaufwerkeNeuLesen is called after it, so that the re-read sees
    // the new text. The format "C=folder;D=folder" is the one built in initTestCase.
    void setzeKarte(const QString& text) {
        qputenv("ORBELANE_DRIVES", text.toUtf8());
        LaufwerkeNeuLesen();
    }

private slots:
    // "a"/"A" and "Ab"/"aB" can coexist only on a case-sensitive file system. They give the
    // exact-match row and the two-match row in windowsNachNativ. "back\slash.txt" has a literal
    // backslash in its native name, and E's folder is never created.
    void initTestCase() {
        c = umgebung.ordner();
        QDir(c).mkpath(QStringLiteral("Texte"));
        QDir(c).mkpath(QStringLiteral("Umlaute"));
        QDir(c).mkpath(QStringLiteral("d_ordner/Unten"));
        umgebung.dateiAnlegen(QStringLiteral("Texte/Brief.txt"), "x");
        umgebung.dateiAnlegen(QStringLiteral("Umlaute/Äpfel und Birnen.txt"), "x");
        umgebung.dateiAnlegen(QStringLiteral("a"), "klein");
        umgebung.dateiAnlegen(QStringLiteral("A"), "gross");
        umgebung.dateiAnlegen(QStringLiteral("Ab"), "1");
        umgebung.dateiAnlegen(QStringLiteral("aB"), "2");
        umgebung.dateiAnlegen(QStringLiteral("back\\slash.txt"), "x");
        setzeKarte(QStringLiteral("C=%1;D=%1/d_ordner;E=%1/gibt_es_nicht").arg(c));
    }

    // Expected results are relative to c, and empty means c itself. Case is fixed only for entries
    // that exist: "c:\TEXTE\brief.TXT" becomes "Texte/Brief.txt", but under the missing "fehlt"
    // the typed "TEXTE" stays. ".." stops at the drive root, and "c:Texte" counts from the root.
    void windowsNachNativ_data() {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("nativRelativ");
        QTest::newRow("genau") << "c:\\Texte\\Brief.txt"
                               << "Texte/Brief.txt";
        QTest::newRow("grosser buchstabe") << "C:\\Texte\\Brief.txt"
                                           << "Texte/Brief.txt";
        QTest::newRow("falscher fall") << "c:\\TEXTE\\brief.TXT"
                                       << "Texte/Brief.txt";
        QTest::newRow("umlaut falscher fall") << "c:\\umlaute\\ÄPFEL UND BIRNEN.TXT"
                                              << "Umlaute/Äpfel und Birnen.txt";
        QTest::newRow("neuer name im passenden ordner") << "c:\\texte\\Neu.txt"
                                                        << "Texte/Neu.txt";
        QTest::newRow("fehlender ordner bleibt wie geschrieben") << "c:\\fehlt\\TEXTE"
                                                                 << "fehlt/TEXTE";
        QTest::newRow("a und A: a") << "c:\\a"
                                    << "a";
        QTest::newRow("a und A: A") << "c:\\A"
                                    << "A";
        QTest::newRow("zwei treffer: keine anpassung") << "c:\\ab"
                                                       << "ab";
        QTest::newRow("schraegstriche") << "c:/Texte/Brief.txt"
                                        << "Texte/Brief.txt";
        QTest::newRow("backslash im namen")
            << QStringLiteral("c:\\back\uF05Cslash.txt") << "back\\slash.txt";
        QTest::newRow("punkte") << "c:\\Texte\\.\\..\\Texte\\Brief.txt"
                                << "Texte/Brief.txt";
        QTest::newRow("nicht ueber die wurzel") << "c:\\..\\..\\Texte"
                                                << "Texte";
        QTest::newRow("wurzel") << "c:\\"
                                << "";
        QTest::newRow("nur laufwerk") << "c:"
                                      << "";
        QTest::newRow("laufwerk ohne backslash") << "c:Texte"
                                                 << "Texte";
        QTest::newRow("abschliessender backslash") << "c:\\Texte\\"
                                                   << "Texte";
        QTest::newRow("laengstes praefix: d") << "d:\\unten"
                                              << "d_ordner/Unten";
    }
    // The expected value is c alone for an empty relative part, so no trailing "/" is expected for
    // a drive root.
    void windowsNachNativ() {
        QFETCH(QString, windows);
        QFETCH(QString, nativRelativ);
        const Ergebnis<QString> e = NativerPfad(windows);
        QVERIFY2(e.ok(), qPrintable(e.text()));
        const QString erwartet = nativRelativ.isEmpty() ? c : c + QLatin1Char('/') + nativRelativ;
        QCOMPARE(e.wert, erwartet);
    }

    // With true, only the last component keeps the typed case. "texte" before it is still matched
    // to "Texte".
    void letzteKomponenteWoertlich() {
        // A name about to be created keeps its case even where another case exists.
        const Ergebnis<QString> e = NativerPfad(QStringLiteral("c:\\texte\\BRIEF.TXT"), true);
        QVERIFY(e.ok());
        QCOMPARE(e.wert, c + QStringLiteral("/Texte/BRIEF.TXT"));
    }

    // "d_ordner/Unten" must come out as "d:\Unten", not "c:\d_ordner\Unten", because D's folder is
    // the longer prefix. The folder of D itself becomes "d:\".
    void rundreise_data() {
        QTest::addColumn<QString>("nativRelativ");
        QTest::addColumn<QString>("windows");
        QTest::newRow("leerzeichen und umlaute") << "Umlaute/Äpfel und Birnen.txt"
                                                 << "c:\\Umlaute\\Äpfel und Birnen.txt";
        QTest::newRow("backslash im namen")
            << "back\\slash.txt" << QStringLiteral("c:\\back\uF05Cslash.txt");
        QTest::newRow("klein a") << "a"
                                 << "c:\\a";
        QTest::newRow("gross A") << "A"
                                 << "c:\\A";
        QTest::newRow("d ist laengeres praefix") << "d_ordner/Unten"
                                                 << "d:\\Unten";
        QTest::newRow("wurzel von d") << "d_ordner"
                                      << "d:\\";
    }
    // WindowsPfad followed by NativerPfad must reproduce the native path. So case matching must
    // keep an exact name such as "A" even though "a" also exists.
    void rundreise() {
        QFETCH(QString, nativRelativ);
        QFETCH(QString, windows);
        const QString nativ = c + QLatin1Char('/') + nativRelativ;
        const Ergebnis<QString> w = WindowsPfad(nativ);
        QVERIFY(w.ok());
        QCOMPARE(w.wert, windows);
        const Ergebnis<QString> zurueck = NativerPfad(w.wert);
        QVERIFY(zurueck.ok());
        QCOMPARE(zurueck.wert, nativ);
    }

    void nativeEingabe() {
        // A native path is also accepted: "texte/../Texte/brief.txt" is collapsed and case-matched
        // to the existing file.
        const Ergebnis<QString> e = NativerPfad(c + QStringLiteral("/texte/../Texte/brief.txt"));
        QVERIFY(e.ok());
        QCOMPARE(e.wert, c + QStringLiteral("/Texte/Brief.txt"));
        // Outside every drive: the native path is kept, the Windows form fails.
        const Ergebnis<QString> w = WindowsPfad(QStringLiteral("/usr/bin"));
        QCOMPARE(w.fehler, int(FehlerPfadNichtGefunden));
        QCOMPARE(w.wert, QStringLiteral("/usr/bin"));
    }

    // An unmapped letter and a mapped folder that does not exist give the same code. Empty input
    // and a UNC path are rejected as bad names.
    void fehler_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("fehler");
        QTest::newRow("nicht zugeordnet") << "q:\\x" << int(FehlerDatentraegerNichtBereit);
        QTest::newRow("ordner verschwunden") << "e:\\x" << int(FehlerDatentraegerNichtBereit);
        QTest::newRow("leer") << "" << int(FehlerDateinameFalsch);
        QTest::newRow("unc") << "\\\\server\\freigabe" << int(FehlerDateinameFalsch);
    }
    void fehler() {
        QFETCH(QString, pfad);
        QFETCH(int, fehler);
        const Ergebnis<QString> e = NativerPfad(pfad);
        QCOMPARE(e.fehler, fehler);
        // Every failure must also carry a non-empty message.
        QVERIFY(!e.text().isEmpty());
    }

    void relativZumAktuellenOrdner() {
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(c + QStringLiteral("/Texte"));
        const Ergebnis<QString> e = NativerPfad(QStringLiteral("BRIEF.TXT"));
        const Ergebnis<QString> wurzel = NativerPfad(QStringLiteral("\\umlaute"));
        QDir::setCurrent(vorher);
        QVERIFY(e.ok());
        QCOMPARE(e.wert, c + QStringLiteral("/Texte/Brief.txt"));
        QVERIFY(wurzel.ok());
        QCOMPARE(wurzel.wert, c + QStringLiteral("/Umlaute"));
    }

    void pfadMitBackslash_data() {
        QTest::addColumn<QString>("ein");
        QTest::addColumn<QString>("aus");
        QTest::newRow("ohne") << "c:\\texte"
                              << "c:\\texte\\";
        QTest::newRow("mit") << "c:\\texte\\"
                             << "c:\\texte\\";
        QTest::newRow("laufwerk") << "c:"
                                  << "c:\\";
        QTest::newRow("wurzel") << "c:\\"
                                << "c:\\";
    }
    void pfadMitBackslash() {
        QFETCH(QString, ein);
        QFETCH(QString, aus);
        // PfadMitBackslash adds "\" only when it is missing, and a bare drive gets one too.
        // KurzerPfad is expected to return each of these inputs unchanged.
        QCOMPARE(PfadMitBackslash(ein), aus);
        QCOMPARE(KurzerPfad(ein), ein);
    }

    // A typed path resolved once: drive, native path and the display path in the real case.
    void aufloesen_data() {
        // laufwerk is the upper-case drive letter. nativRelativ is appended to c without a
        // separator, so it is empty or starts with "/". A "%1" in pfad is replaced by c in
        // aufloesen.
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("laufwerk");
        QTest::addColumn<QString>("nativRelativ");
        QTest::addColumn<QString>("anzeige");
        // The display form has a lower-case drive letter and the real case of the folders, and
        // drops the trailing backslash. For a bare drive it becomes "c:\".
        QTest::newRow("falscher fall") << "C:\\TEXTE\\" << 0 << "C"
                                       << "/Texte"
                                       << "c:\\Texte";
        QTest::newRow("wurzel") << "c:" << 0 << "C"
                                << ""
                                << "c:\\";
        // The typed letter C is kept in laufwerk, but the display form uses D because D's folder
        // is the longer prefix.
        QTest::newRow("laengstes laufwerk") << "c:\\d_ordner\\unten" << 0 << "C"
                                            << "/d_ordner/Unten"
                                            << "d:\\Unten";
        QTest::newRow("nativ") << "%1/texte/../Umlaute" << 0 << "C"
                               << "/Umlaute"
                               << "c:\\Umlaute";
        // Unlike NativerPfad in relativZumAktuellenOrdner, PfadAufloesen rejects a relative name.
        QTest::newRow("relativ") << "Texte" << int(FehlerDateinameFalsch) << ""
                                 << ""
                                 << "";
        QTest::newRow("nativ ausserhalb") << "/usr/bin" << int(FehlerPfadNichtGefunden) << ""
                                          << ""
                                          << "";
        QTest::newRow("nicht zugeordnet") << "q:\\x" << int(FehlerDatentraegerNichtBereit) << ""
                                          << ""
                                          << "";
    }
    void aufloesen() {
        QFETCH(QString, pfad);
        QFETCH(int, fehler);
        QFETCH(QString, laufwerk);
        QFETCH(QString, nativRelativ);
        QFETCH(QString, anzeige);
        const Ergebnis<AufgeloesterPfad> e =
            PfadAufloesen(pfad.contains(u'%') ? pfad.arg(c) : pfad);
        QCOMPARE(e.fehler, fehler);
        // On an error only the code is compared; the other columns of those rows are empty and
        // unchecked.
        if (fehler)
            return;
        QCOMPARE(QString(e.wert.laufwerk()), laufwerk);
        QCOMPARE(e.wert.nativ(), c + nativRelativ);
        QCOMPARE(e.wert.anzeige(), anzeige);
    }

    // Folder, name, parent and child come from the resolved forms and agree with resolving the
    // derived path afresh; a drive root is its own parent.
    void aufgeloesteTeile() {
        // QVERIFY2 returns from the function it sits in. Inside the inner void lambda, a failure
        // is recorded while the outer lambda can still return an AufgeloesterPfad.
        const auto pfad = [](const char* text) {
            const Ergebnis<AufgeloesterPfad> e = PfadAufloesen(QString::fromUtf8(text));
            [&] { QVERIFY2(e.ok(), text); }();
            return e.wert;
        };
        const AufgeloesterPfad brief = pfad("c:\\texte\\brief.txt");
        // Lower-case input gives the real case in both name and folder. The folder has no trailing
        // backslash.
        QCOMPARE(brief.name(), QStringLiteral("Brief.txt"));
        QCOMPARE(brief.ordner(), QStringLiteral("c:\\Texte"));
        QCOMPARE(brief.eltern(), pfad("c:\\Texte"));
        // Going up twice reaches the drive root. It compares equal to resolving "c:\" directly,
        // and its parent is itself.
        QCOMPARE(brief.eltern().eltern(), pfad("c:\\"));
        const AufgeloesterPfad wurzel = pfad("c:");
        QVERIFY(wurzel.istWurzel());
        QVERIFY(!brief.istWurzel());
        QCOMPARE(wurzel.anzeige(), QStringLiteral("c:\\"));
        QCOMPARE(wurzel.name(), QString());
        QCOMPARE(wurzel.ordner(), QStringLiteral("c:\\"));
        QCOMPARE(wurzel.eltern(), wurzel);
        // kind accepts several Windows-style components at once. The result equals resolving the
        // full path directly.
        QCOMPARE(wurzel.kind(QStringLiteral("Texte\\Brief.txt")), brief);
        QCOMPARE(pfad("c:\\Texte").kind(QStringLiteral("Brief.txt")), brief);
        // A "\\" inside a native name travels as U+F05C in the shown name.
        const AufgeloesterPfad seltsam =
            wurzel.kind(QStringLiteral("a") + QChar(BackslashImNamen) + u'b');
        // The name containing U+F05C becomes a native "a\b" directly under c. Its parent is the
        // root, so the literal backslash is not a folder separator.
        QCOMPARE(seltsam.nativ(), c + QStringLiteral("/a\\b"));
        QCOMPARE(seltsam.name(), QStringLiteral("a") + QChar(BackslashImNamen) + u'b');
        QCOMPARE(seltsam.eltern(), wurzel);
    }

    void laufwerkDesPfads() {
        // The letter comes back upper case. A native path outside every drive gives a null QChar.
        QCOMPARE(PfadLaufwerk(QStringLiteral("d:\\x")), QLatin1Char('D'));
        QCOMPARE(PfadLaufwerk(QStringLiteral("/usr")), QChar());
    }
};

// QTEST_MAIN generates main() to run the private slots. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestPfade)
#include "tst_pfade.moc"
