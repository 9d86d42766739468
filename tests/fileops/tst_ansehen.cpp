// F3, F4 and F9 through the real window: the viewer and the editor of the settings get the current
// item's native path as their one argument; folders and "[..]" are neither viewed nor edited, and
// a member of an archive pane is unpacked (after asking) into a private temporary folder first.
#include "archives/archiv_fixtures.h"
#include "befehle_welt.h"
#include "common/registry.h"

#include <QApplication>
#include <QtTest>

// Each test gets a fresh BefehleWelt from init. The viewer and editor settings name two links to
// one shell script that records its own path and arguments in a file.
class TestAnsehen : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;
    // Script, links and recording file share this folder for the whole run.
    QTemporaryDir m_werkzeug;
    QString m_aufnahme;

    // The arguments the recording program got, once it ran; empty when it did not.
    QStringList aufgenommen(bool erwartet = true) {
        // The wait is 5 s when a run is expected and 300 ms when not, so a negative test stays
        // short.
        if (!QTest::qWaitFor([&] { return QFileInfo(m_aufnahme).size() > 0; },
                             erwartet ? 5000 : 300))
            return {};
        QFile f(m_aufnahme);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList argumente = QString::fromUtf8(f.readAll()).split(u'\n');
        // The last newline leaves an empty final element, which is removed here.
        argumente.removeLast();
        f.close();
        // Deleting the recording lets the next call wait for a new run rather than read the old
        // one.
        f.remove();
        return argumente;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_aufnahme = m_werkzeug.filePath(QStringLiteral("aufnahme"));
        const QString programm = m_werkzeug.filePath(QStringLiteral("programm"));
        QFile f(programm);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes to a ".neu" file and renames it, so the recording appears only when
        // complete and is never read half-written.
        f.write("#!/bin/sh\n{ echo \"$0\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                m_aufnahme.toUtf8() + ".neu\"\nmv \"" + m_aufnahme.toUtf8() + ".neu\" \"" +
                m_aufnahme.toUtf8() + "\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        // Both names link to the same script; its first recorded line, $0, tells which one ran.
        QFile::link(programm, m_werkzeug.filePath(QStringLiteral("betrachter")));
        QFile::link(programm, m_werkzeug.filePath(QStringLiteral("editor")));
    }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen("Quelle/Brief an Anna.txt", "Hallo");
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Ordner"));
        QVERIFY(ZipAnlegen(m_welt->p("Quelle/p.zip"), {{"texte/brief.txt", "Brief im Archiv"}}));
        // The paths go under the general settings key, rewritten on every init.
        const QString key = SettingsRoot + QStringLiteral("\\Einstellungen\\Allgemein");
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("Betrachter"),
                           m_werkzeug.filePath(QStringLiteral("betrachter")));
        RegStringSchreiben(HKEY_LOCAL_MACHINE, key, QStringLiteral("Editor"),
                           m_werkzeug.filePath(QStringLiteral("editor")));
    }
    void cleanup() { m_welt.reset(); }

    void dateiAnsehenUndBearbeiten_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("programm");
        QTest::newRow("F3") << int(Qt::Key_F3) << "betrachter";
        QTest::newRow("F4") << int(Qt::Key_F4) << "editor";
    }
    void dateiAnsehenUndBearbeiten() {
        QFETCH(int, taste);
        QFETCH(QString, programm);
        m_welt->start();
        m_welt->markieren(1, {"Brief an Anna.txt"});
        m_welt->taste(Qt::Key(taste));
        // The file name with spaces must arrive as one argument after the program path.
        QCOMPARE(aufgenommen(), (QStringList{m_werkzeug.filePath(programm),
                                             m_welt->p("Quelle/Brief an Anna.txt")}));
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(0));
    }

    void ordnerUndElternNicht() {
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {"Ordner"});
        m_welt->taste(Qt::Key_F3);
        // Index 0 is the "[..]" entry; neither key may start a program or show a message.
        form.fenster(1)->setzeAktuellenEintrag(0); // "[..]"
        m_welt->taste(Qt::Key_F4);
        QCOMPARE(aufgenommen(false), QStringList());
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(0));
    }

    // F9 shows the properties of a file, and of a member what the archive says of it.
    void eigenschaften() {
        HauptForm& form = m_welt->start();
        const auto fenster = [] {
            QStringList titel;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle().startsWith(QLatin1String("Eigenschaften")))
                    titel.append(w->windowTitle());
            return titel;
        };
        m_welt->markieren(1, {"Brief an Anna.txt"});
        m_welt->taste(Qt::Key_F9);
        QCOMPARE(fenster(), QStringList{"Eigenschaften von Brief an Anna.txt"});
        QVERIFY(form.ArchivBetreten(1, QStringLiteral("c:\\Quelle\\p.zip")));
        m_welt->markieren(1, {"Texte"});
        form.FensterDblClick(1);
        m_welt->markieren(1, {"Brief.txt"});
        m_welt->taste(Qt::Key_F9);
        // The first properties window stays open, so two are visible. The pane lists "Texte" and
        // "Brief.txt", while the title uses "brief.txt" as stored in the archive.
        QCOMPARE(fenster().size(), 2);
        QVERIFY(fenster().contains(QStringLiteral("Eigenschaften von brief.txt")));
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(0));
    }

    void mitgliedAnsehen_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void mitgliedAnsehen() {
        QFETCH(bool, ja);
        HauptForm& form = m_welt->start();
        QVERIFY(form.ArchivBetreten(1, QStringLiteral("c:\\Quelle\\p.zip")));
        m_welt->markieren(1, {"Texte"});
        form.FensterDblClick(1);
        m_welt->markieren(1, {"Brief.txt"});
        // The answer is queued before the key press, as the question box comes up during it.
        m_welt->meldungen.antworten(ja ? MeldungAntwort::Ja : MeldungAntwort::Nein);
        m_welt->taste(Qt::Key_F3);
        QCOMPARE(m_welt->meldungen.letzte().titel, QStringLiteral("Parvane"));
        const QStringList argumente = aufgenommen(ja);
        // The member is not unpacked beside the archive; with Ja the program gets a copy elsewhere
        // whose content must match the member.
        QVERIFY(!m_welt->da("Quelle/brief.txt"));
        if (!ja) {
            QCOMPARE(argumente, QStringList());
            return;
        }
        QCOMPARE(argumente.size(), 2);
        QCOMPARE(QFileInfo(argumente.at(1)).fileName(), QStringLiteral("brief.txt"));
        QFile entpackt(argumente.at(1));
        QVERIFY(entpackt.open(QIODevice::ReadOnly));
        QCOMPARE(entpackt.readAll(), QByteArray("Brief im Archiv"));
    }
};

QTEST_MAIN(TestAnsehen)
#include "tst_ansehen.moc"
