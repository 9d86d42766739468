// Splitting Windows-style paths: the name, the folder as a split and as a pane names it (a drive
// root keeps its "\"), the folder above, and the folder's name in progress lines.

#include "platform/pfad_teile.h"

#include <QtTest>

class TestPfadTeile : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a path and what every splitter must return. The columns differ only where the
    // folder is a drive root or absent.
    void teile_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("mitWurzel");
        QTest::addColumn<QString>("sonstGanz");
        QTest::addColumn<QString>("eltern");
        QTest::newRow("Datei") << "c:\\texte\\brief.txt"
                               << "brief.txt"
                               << "c:\\texte"
                               << "c:\\texte"
                               << "c:\\texte"
                               << "c:\\texte";
        // The split gives "c:", so the round trip in teile rebuilds "c:\brief.txt".
        // OrdnerMitWurzel and ElternOrdner give "c:\".
        QTest::newRow("Datei an der Wurzel") << "c:\\brief.txt"
                                             << "brief.txt"
                                             << "c:"
                                             << "c:\\"
                                             << "c:"
                                             << "c:\\";
        // The name is empty. Folder "c:" plus "\" plus "" still gives back "c:\".
        QTest::newRow("Wurzel") << "c:\\"
                                << ""
                                << "c:"
                                << "c:\\"
                                << "c:"
                                << "c:\\";
        // The trailing backslash goes to neither part: the name is empty and the folder loses it.
        QTest::newRow("Ordner mit Schluss-Backslash") << "c:\\texte\\"
                                                      << ""
                                                      << "c:\\texte"
                                                      << "c:\\texte"
                                                      << "c:\\texte"
                                                      << "c:\\texte";
        // With no separator the split folder is empty, so the round trip check is skipped.
        // OrdnerSonstGanz and ElternOrdner then return the whole input.
        QTest::newRow("bloßer Name") << "brief.txt"
                                     << "brief.txt"
                                     << ""
                                     << ""
                                     << "brief.txt"
                                     << "brief.txt";
        // The split is at the last backslash, so the share "\\server\freigabe" is the folder in
        // every form.
        QTest::newRow("Netzpfad") << "\\\\server\\freigabe\\a.txt"
                                  << "a.txt"
                                  << "\\\\server\\freigabe"
                                  << "\\\\server\\freigabe"
                                  << "\\\\server\\freigabe"
                                  << "\\\\server\\freigabe";
        // A name with a native "/" in it is no folder.
        QTest::newRow("Schrägstrich") << "c:\\a/b.txt"
                                      << "a/b.txt"
                                      << "c:"
                                      << "c:\\"
                                      << "c:"
                                      << "c:\\";
    }
    void teile() {
        QFETCH(QString, pfad);
        QFETCH(QString, name);
        QFETCH(QString, ordner);
        QFETCH(QString, mitWurzel);
        QFETCH(QString, sonstGanz);
        QFETCH(QString, eltern);
        QCOMPARE(NameTeil(pfad), name);
        // NameTeil and OrdnerTeil are checked as QString and as QStringView, so both overloads
        // must agree on every row.
        QCOMPARE(NameTeil(QStringView(pfad)).toString(), name);
        QCOMPARE(OrdnerTeil(pfad), ordner);
        QCOMPARE(OrdnerTeil(QStringView(pfad)).toString(), ordner);
        QCOMPARE(OrdnerMitWurzel(pfad), mitWurzel);
        QCOMPARE(OrdnerSonstGanz(pfad), sonstGanz);
        QCOMPARE(ElternOrdner(pfad), eltern);
        // Folder and name give the path back.
        if (!ordner.isEmpty())
            QCOMPARE(ordner + u'\\' + name, pfad);
    }

    // A bare drive has no folder above it: it stays as it is, unlike a split that gives "".
    void laufwerkOhneBackslash() {
        const QString laufwerk = QStringLiteral("d:");
        QCOMPARE(OrdnerTeil(laufwerk), QString());
        QCOMPARE(OrdnerSonstGanz(laufwerk), laufwerk);
        QCOMPARE(ElternOrdner(laufwerk), laufwerk);
        // With no backslash to split at, the view overload treats all of "d:" as the name.
        QCOMPARE(NameTeil(QStringView(laufwerk)).toString(), laufwerk);
    }

    // A typed target may be native: "/" ends the folder there as well, when asked for.
    void auchSchraegstrich() {
        QCOMPARE(NameTeil(QStringLiteral("/tmp/x/archiv.zip"), true), QStringLiteral("archiv.zip"));
        // With true, the name starts after whichever separator comes last. Without the flag, the
        // "Schrägstrich" row keeps "a/b.txt" whole.
        QCOMPARE(NameTeil(QStringLiteral("c:\\a/b\\c.txt"), true), QStringLiteral("c.txt"));
        QCOMPARE(NameTeil(QStringLiteral("c:\\a\\b/c.txt"), true), QStringLiteral("c.txt"));
    }

    // LetzteKomponente skips trailing backslashes ("c:\texte\\" gives "texte"). For a root it
    // gives "", and a bare drive comes back as it is. OrdnerAnzeigeName instead gives the
    // upper-case drive with "\" for both.
    void namen_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("komponente");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("Ordner") << "c:\\texte\\briefe"
                                << "briefe"
                                << "briefe";
        QTest::newRow("Schluss-Backslashes") << "c:\\texte\\\\"
                                             << "texte"
                                             << "texte";
        QTest::newRow("Wurzel") << "c:\\"
                                << ""
                                << "C:\\";
        QTest::newRow("Laufwerk ohne Backslash") << "d:"
                                                 << "d:"
                                                 << "D:\\";
    }
    void namen() {
        QFETCH(QString, pfad);
        QFETCH(QString, komponente);
        QFETCH(QString, anzeige);
        QCOMPARE(LetzteKomponente(pfad), komponente);
        QCOMPARE(OrdnerAnzeigeName(pfad), anzeige);
    }
};

// QTEST_MAIN generates main() to run the private slots. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestPfadTeile)
#include "tst_pfad_teile.moc"
