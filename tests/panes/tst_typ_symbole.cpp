#include "common/registry.h"
#include "panes/fenster_liste.h"
#include "panes/verzeichnis_lesen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QtTest>

// The icons a real pane shows for files of different types. The desktop is simulated as Qt sees
// a plain X session: it names "hicolor" as theme and fallback, a base theme with next to no
// type icons. Every file must still get the installed theme's icon for its type.
class TestTypSymbole : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;
    FensterListe liste{1};
    PaneState pane;

    // The image a list row draws, at the list's icon size.
    QImage zeilenBild(const QString& text) const {
        for (int zeile = 0; zeile < liste.eintraege().size(); ++zeile) {
            if (liste.eintrag(zeile).text != text)
                continue;
            const QVariant bild =
                liste.modell()->data(liste.modell()->index(zeile, 0), Qt::DecorationRole);
            const int g = liste.symbolGroesse();
            return bild.value<QIcon>().pixmap(g, g).toImage();
        }
        return {};
    }

private slots:
    void initTestCase() {
        QIcon::setThemeName(QStringLiteral("hicolor"));
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE,
                             SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster"));
        RegLongSchreiben(HKEY_LOCAL_MACHINE,
                         SettingsRoot + QStringLiteral("\\Einstellungen\\Fenster"),
                         QStringLiteral("SymboleAnzeigen"), 1);
        for (const char* name :
             {"Paket.zip", "Bild.jpg", "Brief.txt", "Start.sh", "Alt.arj", "Kodiert.uue"})
            umgebung.dateiAnlegen(QString::fromLatin1(name), "x");
        QDir(umgebung.ordner()).mkdir(QStringLiteral("Ordner"));
        QCOMPARE(VerzeichnisLesen(QStringLiteral("c:\\"), liste, pane, 1), 0);
    }

    void themenSymbol_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("themenName");
        QTest::newRow("ZIP") << "Paket.zip"
                             << "package-x-generic";
        QTest::newRow("JPEG") << "Bild.jpg"
                              << "image-x-generic";
        QTest::newRow("Text") << "Brief.txt"
                              << "text-x-generic";
        QTest::newRow("Skript") << "Start.sh"
                                << "text-x-script";
        // Archives the program enters show the archive icon, UU-encoded files too.
        QTest::newRow("ARJ") << "Alt.arj"
                             << "package-x-generic";
        QTest::newRow("UUE") << "Kodiert.uue"
                             << "package-x-generic";
        QTest::newRow("Ordner") << "Ordner"
                                << "folder";
    }
    void themenSymbol() {
        QFETCH(QString, zeile);
        QFETCH(QString, themenName);
        const QIcon erwartet = QIcon::fromTheme(themenName);
        QVERIFY2(!erwartet.isNull(), "the installed theme lacks the icon");
        const int g = liste.symbolGroesse();
        const QImage bild = zeilenBild(zeile);
        QVERIFY(!bild.isNull());
        QCOMPARE(bild.convertToFormat(QImage::Format_ARGB32),
                 erwartet.pixmap(g, g).toImage().convertToFormat(QImage::Format_ARGB32));
    }

    void vierTypenVierBilder() {
        const QStringList zeilen{"Paket.zip", "Bild.jpg", "Brief.txt", "Start.sh"};
        for (int i = 0; i < zeilen.size(); ++i)
            for (int j = i + 1; j < zeilen.size(); ++j)
                QVERIFY2(zeilenBild(zeilen[i]) != zeilenBild(zeilen[j]),
                         qPrintable(zeilen[i] + u'/' + zeilen[j]));
    }
};

QTEST_MAIN(TestTypSymbole)
#include "tst_typ_symbole.moc"
