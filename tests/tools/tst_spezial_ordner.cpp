// The special-folder pop-ups on private XDG folders: the bookmarks, the desktop folder and the
// applications by category; "[..]" only below the root; hidden names left out; files opened
// through the open routine, applications started, Esc closing.
#include "tools/spezial_ordner.h"

#include "platform/datei_oeffnen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QUrl>
#include <QtTest>

class TestSpezialOrdner : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_umgebung;

    QString p(const QString& relativ) const { return m_umgebung->ordner() + u'/' + relativ; }
    void schreiben(const QString& relativ, const QByteArray& inhalt) {
        QDir().mkpath(QFileInfo(p(relativ)).absolutePath());
        QFile f(p(relativ));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QStringList texte(const SpezialOrdner& popup) {
        QStringList liste;
        for (int i = 0; i < popup.liste()->count(); ++i)
            liste.append(popup.liste()->item(i)->text());
        return liste;
    }
    static QListWidgetItem* item(const SpezialOrdner& popup, const QString& text) {
        const auto gefunden = popup.liste()->findItems(text, Qt::MatchExactly);
        return gefunden.isEmpty() ? nullptr : gefunden.first();
    }

private slots:
    // The environment is read once by the desktop libraries: set it before anything asks.
    void initTestCase() {
        m_umgebung = std::make_unique<TestUmgebung>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(p("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(p("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(p("systemdaten")));
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        // Favourites: two folders, one with a label, and one that is gone.
        QDir().mkpath(p("Projekte/Alpha"));
        QDir().mkpath(p("Projekte/.versteckt"));
        schreiben("Projekte/zettel.txt", "z");
        schreiben("Projekte/.hidden.txt", "h");
        schreiben("Projekte/Brief.txt", "b");
        QDir().mkpath(p("Musik"));
        schreiben("config/gtk-3.0/bookmarks",
                  QUrl::fromLocalFile(p("Projekte")).toEncoded() + " Meine Projekte\n" +
                      QUrl::fromLocalFile(p("Musik")).toEncoded() + "\n" +
                      QUrl::fromLocalFile(p("weg")).toEncoded() + "\n");
        // The desktop folder.
        schreiben("config/user-dirs.dirs",
                  "XDG_DESKTOP_DIR=\"" + QFile::encodeName(p("Schreibtisch")) + "\"\n");
        schreiben("Schreibtisch/notiz.txt", "n");
        // Applications: an office program with a German name, a hidden one, one without a
        // category, one only for another desktop.
        const QByteArray marke = QFile::encodeName(p("gestartet"));
        schreiben("data/applications/rechner.desktop",
                  "[Desktop Entry]\nType=Application\nName=Calc\nName[de]=Tabelle\n"
                  "Exec=touch " +
                      marke + "\nCategories=Office;Spreadsheet;\n");
        schreiben("data/applications/versteckt.desktop",
                  "[Desktop Entry]\nType=Application\nName=Versteckt\nExec=true\n"
                  "NoDisplay=true\nCategories=Office;\n");
        schreiben("data/applications/ohne.desktop",
                  "[Desktop Entry]\nType=Application\nName=Ohne\nExec=true\n");
        schreiben("data/applications/fremd.desktop",
                  "[Desktop Entry]\nType=Application\nName=Fremd\nExec=true\n"
                  "OnlyShowIn=KDE;\nCategories=Utility;\n");
    }
    void cleanupTestCase() { m_umgebung.reset(); }

    // The bookmarks are the root (no "[..]", a gone folder left out); a folder lists its folders,
    // then its files, each by byte order, hidden names left out; "[..]" returns to the root.
    void favoriten() {
        SpezialOrdner popup(SpezialArt::Favoriten);
        QCOMPARE(texte(popup), (QStringList{"Meine Projekte", "Musik"}));
        popup.aktivieren(item(popup, QStringLiteral("Meine Projekte")));
        QCOMPARE(texte(popup), (QStringList{"[..]", "Alpha", "Brief.txt", "zettel.txt"}));
        popup.aktivieren(item(popup, QStringLiteral("Alpha")));
        QCOMPARE(texte(popup), (QStringList{"[..]", "Leer"}));
        popup.aktivieren(item(popup, QStringLiteral("[..]")));
        popup.aktivieren(item(popup, QStringLiteral("[..]")));
        QCOMPARE(texte(popup), (QStringList{"Meine Projekte", "Musik"}));
    }

    // A file opens through the open routine and the pop-up closes.
    void dateiOeffnen() {
        QPointer<SpezialOrdner> popup = new SpezialOrdner(SpezialArt::Desktop);
        popup->show();
        QCOMPARE(texte(*popup), QStringList{"notiz.txt"});
        DateiOeffnenSkript skript;
        popup->aktivieren(item(*popup, QStringLiteral("notiz.txt")));
        QCOMPARE(skript.geoeffnet, QStringList{p("Schreibtisch/notiz.txt")});
        QTRY_VERIFY(!popup);
    }

    // Applications in German category folders, hidden and foreign ones left out; one starts.
    void startmenue() {
        QPointer<SpezialOrdner> popup = new SpezialOrdner(SpezialArt::Startmenue);
        popup->show();
        QCOMPARE(texte(*popup), (QStringList{"Büro", "Sonstige"}));
        popup->aktivieren(item(*popup, QStringLiteral("Büro")));
        QCOMPARE(texte(*popup), (QStringList{"[..]", "Tabelle"}));
        popup->aktivieren(item(*popup, QStringLiteral("Tabelle")));
        QTRY_VERIFY(QFileInfo::exists(p("gestartet")));
        QTRY_VERIFY(!popup);
    }

    void escapeSchliesst() {
        QPointer<SpezialOrdner> popup = new SpezialOrdner(SpezialArt::Favoriten);
        popup->show();
        QTest::keyClick(popup->liste(), Qt::Key_Escape);
        QTRY_VERIFY(!popup);
    }
};

QTEST_MAIN(TestSpezialOrdner)
#include "tst_spezial_ordner.moc"
