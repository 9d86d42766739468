// New files, folders and links through the real window: the first free name of the series, made
// without ever touching an existing entry, shown under the selection mark and in in-place rename.
#include "befehle_welt.h"
#include "fileops/neu_befehle.h"
#include "fileops/verknuepfung_dialog.h"
#include "panes/namen_editor.h"

#include <QLineEdit>
#include <QtTest>

// Each test gets a fresh BefehleWelt from init and loses it in cleanup. Cleanup clears the
// pre-creation hook before the world is reset, because the hooks set below capture this and reach
// into m_welt.
class TestNeu : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    // Runs a command of the "Neu" or "Datei" menu through its menu item.
    void ausloesen(const QString& menue, int item) {
        // Menu items are addressed by menu title and position, so a reordered menu changes which
        // command runs. A failing QVERIFY here only returns from this helper, so the calling test
        // goes on and may report further failures.
        QAction* a = m_welt->form->menueEintrag(menue, item);
        QVERIFY(a && a->isEnabled());
        a->trigger();
    }
    // The current item of pane 1, which must be the one in in-place rename.
    QString inUmbenennung() {
        // Returns marker strings instead of failing, so the caller's QCOMPARE shows which
        // condition broke. The name counts only when the editor has a field open on exactly the
        // current row.
        HauptForm& form = *m_welt->form;
        FensterListe& liste = *form.fenster(1);
        const int i = liste.aktuellerEintrag();
        const NamenEditor* editor = form.namenEditor(1);
        if (!editor->feld() || editor->zeile() != i)
            return QStringLiteral("<keine Umbenennung>");
        const PaneState& p = form.pane(1);
        // itemNames, itemSizes and the list must have the same length; otherwise value(i) could
        // name a different entry than the one on screen.
        if (p.itemNames.size() != p.itemSizes.size() || p.itemNames.size() != liste.anzahl())
            return QStringLiteral("<Listen nicht im Gleichschritt>");
        return p.itemNames.value(i);
    }

private slots:
    // Set once for the whole run, before any test builds a window.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() { m_welt = std::make_unique<BefehleWelt>(); }
    void cleanup() {
        NeuVorAnlegenHaken() = nullptr;
        m_welt.reset();
    }

    // item is the position in the "Neu" menu: 0 makes a file, 1 a folder. A leading ':' in
    // erwartet marks a folder, as the pane shows it. For example, with "Neue Datei" and "Neue
    // Datei 1" present, the next file is "Neue Datei 2". A folder called "Neue Datei" also takes
    // the plain name, so the file becomes "Neue Datei 1".
    void nameDerReihe_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<QStringList>("ordner");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("datei frei") << 0 << QStringList{} << QStringList{} << "Neue Datei";
        QTest::newRow("datei 2") << 0 << QStringList{"Neue Datei", "Neue Datei 1"} << QStringList{}
                                 << "Neue Datei 2";
        QTest::newRow("datei: ordner gleichen namens")
            << 0 << QStringList{} << QStringList{"Neue Datei"} << "Neue Datei 1";
        QTest::newRow("ordner frei") << 1 << QStringList{} << QStringList{} << ":Neuer Ordner";
        // Any entry counts as taken: a file of that name is never replaced or shadowed.
        QTest::newRow("ordner: datei gleichen namens")
            << 1 << QStringList{"Neuer Ordner"} << QStringList{"Neuer Ordner 1"}
            << ":Neuer Ordner 2";
    }
    void nameDerReihe() {
        QFETCH(int, item);
        QFETCH(QStringList, dateien);
        QFETCH(QStringList, ordner);
        QFETCH(QString, erwartet);
        // The existing files get the content "alt", so the check near the end can prove that none
        // was overwritten.
        for (const QString& d : dateien)
            m_welt->dateiAnlegen("Quelle/" + d, "alt");
        for (const QString& o : ordner)
            m_welt->ordnerAnlegen("Quelle/" + o);
        m_welt->start();
        m_welt->markieren(1, {});
        ausloesen(QStringLiteral("Neu"), item);
        // ":Neuer Ordner" gives istOrdner true and name "Neuer Ordner". The renamed item must then
        // read ":c:\Quelle\Neuer Ordner".
        const bool istOrdner = erwartet.startsWith(u':');
        const QString name = istOrdner ? erwartet.mid(1) : erwartet;
        QCOMPARE(inUmbenennung(), (istOrdner ? QStringLiteral(":") : QString()) +
                                      QStringLiteral("c:\\Quelle\\") + name);
        const QFileInfo neu(m_welt->p("Quelle/" + name));
        QCOMPARE(neu.isDir(), istOrdner);
        // A new file is created empty.
        if (!istOrdner)
            QCOMPARE(neu.size(), 0);
        for (const QString& d : dateien)
            QCOMPARE(m_welt->inhalt("Quelle/" + d), QByteArray("alt"));
        // The cast to qsizetype matches the type of anzahl(), because QCOMPARE needs both sides of
        // the same type.
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(0));
    }

    // A name that appears between choosing and creating it is left alone; the next one is made.
    void nameEntstehtGleichzeitig() {
        m_welt->start();
        m_welt->markieren(1, {});
        // The hook runs with the chosen path just before creation. Here it creates "Neue Datei"
        // with foreign content at that moment, so the command must leave that file alone and go on
        // to "Neue Datei 1".
        NeuVorAnlegenHaken() = [this](const QString& pfad) {
            if (pfad.endsWith(QLatin1String("/Neue Datei")))
                m_welt->dateiAnlegen("Quelle/Neue Datei", "fremd");
        };
        ausloesen(QStringLiteral("Neu"), 0);
        QCOMPARE(m_welt->inhalt("Quelle/Neue Datei"), QByteArray("fremd"));
        QCOMPARE(inUmbenennung(), QStringLiteral("c:\\Quelle\\Neue Datei 1"));
    }

    // The folder went away meanwhile: the failure is told, nothing else happens.
    void nichtAnlegbar() {
        m_welt->dateiAnlegen("Quelle/a.txt", "a");
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {"a.txt"});
        const QStringList vorher = form.pane(1).itemNames;
        // The hook removes the whole source folder, so the folder can no longer be created. The
        // failure must be reported, and the pane's list must stay exactly as it was before.
        NeuVorAnlegenHaken() = [this](const QString&) {
            QDir(m_welt->p("Quelle")).removeRecursively();
        };
        ausloesen(QStringLiteral("Neu"), 1);
        QCOMPARE(m_welt->meldungen.letzte().titel, QStringLiteral("Parvane - Fehler"));
        QCOMPARE(m_welt->meldungen.letzte().text,
                 QStringLiteral("Der Ordner 'Neuer Ordner' konnte nicht erstellt werden."));
        QCOMPARE(form.pane(1).itemNames, vorher);
    }

    // "Verknüpfen mit..." twice on the same file: two links to it, the second numbered.
    void verknuepfen() {
        m_welt->dateiAnlegen("Quelle/Brief.txt", "Brief");
        m_welt->start();
        // Two passes over the same file: the first link takes the plain name, and the second gets
        // "(1)" inserted before "mit".
        for (const QString& name : {QStringLiteral("Verknüpfung mit Brief.txt"),
                                    QStringLiteral("Verknüpfung (1) mit Brief.txt")}) {
            // Re-marked on each pass so the command again acts on Brief.txt.
            m_welt->markieren(1, {"Brief.txt"});
            ausloesen(QStringLiteral("Datei"), 17);
            QCOMPARE(inUmbenennung(), QStringLiteral("c:\\Quelle\\") + name);
            const QFileInfo link(m_welt->p("Quelle/" + name));
            QVERIFY(link.isSymLink());
            // The link stores the target's absolute path.
            QCOMPARE(link.symLinkTarget(), m_welt->p("Quelle/Brief.txt"));
        }
    }

    // "Verknüpfung erstellen": the proposed name is the first free one; only an existing target
    // and a free, valid name are taken, else the window stays with the reason told.
    void neueVerknuepfung_data() {
        // An '@' in ziel is replaced by the world's folder, which turns the row into a native path
        // instead of a Windows-style one.
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("name"); // null: as proposed
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("erwartet"); // the selected item, empty: nothing made
        // Only the folder's expected item starts with ':'. "Neue Verknüpfung" is already taken, so
        // the proposal is "Neue Verknüpfung 1".
        QTest::newRow("Ordner, Windows-Pfad")
            << "c:\\Quelle\\Ordner" << QString() << QString() << ":c:\\Quelle\\Neue Verknüpfung 1";
        QTest::newRow("Datei, nativer Pfad") << "@/Quelle/Brief.txt"
                                             << "Zum Brief" << QString() << "c:\\Quelle\\Zum Brief";
        QTest::newRow("Ziel fehlt")
            << "c:\\gibtsnicht" << QString() << "Das Ziel 'c:\\gibtsnicht' wurde nicht gefunden."
            << "";
        QTest::newRow("Name vergeben") << "c:\\Quelle\\Brief.txt"
                                       << "Brief.txt"
                                       << "'Brief.txt' ist bereits vorhanden."
                                       << "";
        QTest::newRow("Name ungültig") << "c:\\Quelle\\Brief.txt"
                                       << "a:b"
                                       << "Ein Dateiname darf keines der folgenden Zeichen "
                                          "beinhalten:\n\t\t\\ / : ? \" * < > |"
                                       << "";
    }
    void neueVerknuepfung() {
        QFETCH(QString, ziel);
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        QFETCH(QString, erwartet);
        m_welt->dateiAnlegen("Quelle/Brief.txt", "Brief");
        // Occupies the plain name, so every row expects "Neue Verknüpfung 1" as the proposal.
        m_welt->dateiAnlegen("Quelle/Neue Verknüpfung", "schon da");
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Ordner"));
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        ziel.replace(u'@', m_welt->ordner());
        QString vorschlag;
        bool blieb = false;
        // accept() runs the dialog's checks. If the window is still visible afterwards, the input
        // was refused, and reject() ends the modal loop so the test can continue.
        ModalSkript skript([&](QDialog& d) {
            auto& dialog = static_cast<VerknuepfungDialog&>(d);
            vorschlag = dialog.nameFeld()->text();
            dialog.zielFeld()->setText(ziel);
            if (!name.isNull())
                dialog.nameFeld()->setText(name);
            dialog.accept();
            blieb = dialog.isVisible();
            if (blieb)
                dialog.reject();
        });
        ausloesen(QStringLiteral("Neu"), 3);
        QCOMPARE(skript.titel(), QStringList{QStringLiteral("Verknüpfung erstellen")});
        QCOMPARE(vorschlag, QStringLiteral("Neue Verknüpfung 1"));
        QCOMPARE(blieb, !meldung.isEmpty());
        QCOMPARE(m_welt->meldungen.anzahl(), qsizetype(meldung.isEmpty() ? 0 : 1));
        if (!meldung.isEmpty())
            QCOMPARE(m_welt->meldungen.letzte().text, meldung);
        // When nothing is made, Quelle still holds exactly its three entries: Brief.txt, Neue
        // Verknüpfung and Ordner. QDir::System makes broken symlinks count too, so a dangling link
        // would also show up.
        if (erwartet.isEmpty()) {
            QCOMPARE(QDir(m_welt->p("Quelle"))
                         .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                         .size(),
                     3);
            return;
        }
        const int i = form.fenster(1)->aktuellerEintrag();
        QCOMPARE(form.pane(1).itemNames.value(i), erwartet);
        // Unlike the "Neu" file and folder commands, the new link is selected but not opened for
        // in-place rename.
        QCOMPARE(inUmbenennung(), QStringLiteral("<keine Umbenennung>"));
        // Takes the file name after the last backslash, for example "c:\Quelle\Zum Brief" gives
        // "Zum Brief".
        const QFileInfo link(m_welt->p("Quelle/" + erwartet.mid(erwartet.lastIndexOf(u'\\') + 1)));
        QVERIFY(link.isSymLink());
        QVERIFY(QFileInfo::exists(link.symLinkTarget()));
    }

    // Commands not built yet are switched off, in the menu and for their keys.
    void ungebundenAus() {
        HauptForm& form = m_welt->start();
        m_welt->markieren(1, {});
        QVERIFY(!form.menueEintrag(QStringLiteral("Datei"), 13)->isEnabled());
        // Item 4 of the same menu is enabled, which shows that the menu is live and the disabled
        // item is switched off on its own.
        QVERIFY(form.menueEintrag(QStringLiteral("Datei"), 4)->isEnabled());
    }
};

QTEST_MAIN(TestNeu)
#include "tst_neu.moc"
