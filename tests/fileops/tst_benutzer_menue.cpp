// The user menu on a private store: levels and "[..]", new entries and submenus, renames that
// keep everything below (also a change of case only), refused labels, removing, and starting an
// entry through the start seam.
#include "befehle_welt.h"
#include "common/registry.h"
#include "fileops/benutzer_menue.h"
#include "fileops/menue_befehle.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

class TestBenutzerMenue : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;
    const QString m_wurzel = SettingsRoot + QStringLiteral("\\BenutzerMenü");

    // Collects the list's texts in row order, so a comparison also sees the "[..]" row when the
    // menu is inside a submenu.
    static QStringList texte(const BenutzerMenue& menue) {
        QStringList liste;
        for (int i = 0; i < menue.liste()->count(); ++i)
            liste.append(menue.liste()->item(i)->text());
        return liste;
    }
    // Selects the row whose text matches exactly, case included; if several rows match the last
    // one wins, and if none matches the current row stays as it was.
    static void waehlen(BenutzerMenue& menue, const QString& text) {
        for (int i = 0; i < menue.liste()->count(); ++i)
            if (menue.liste()->item(i)->text() == text)
                menue.liste()->setCurrentRow(i);
    }
    // Runs the entry dialog that opens from an action with these answers.
    static void mitDialog(const std::function<void()>& oeffnen, const QString& name,
                          const QString& befehl, bool untermenue, bool* bliebOffen = nullptr) {
        // The timer fires only once oeffnen() has opened the modal dialog and its event loop runs;
        // oeffnen() returns once the dialog is closed.
        QTimer::singleShot(0, [=] {
            auto* d = qobject_cast<BenutzerMenueNB*>(QApplication::activeModalWidget());
            QVERIFY(d);
            (untermenue ? d->untermenue() : d->anwendung())->setChecked(true);
            d->bezeichnung()->setText(name);
            if (!untermenue)
                d->befehl()->setText(befehl);
            // accept() can refuse a label and leave the dialog on screen, and isVisible() right
            // after it tells which case happened.
            d->accept();
            if (bliebOffen)
                *bliebOffen = d->isVisible();
            // A refused dialog is closed here; otherwise oeffnen() would never return.
            if (d->isVisible())
                d->reject();
        });
        oeffnen();
    }

private slots:
    void init() { m_welt = std::make_unique<BefehleWelt>(); }
    void cleanup() {
        // The hook set in starten() captures that test's local list by reference, so it is cleared
        // before the next test runs.
        ProgrammStartHakenSetzen({});
        m_welt.reset();
    }

    void ebenenUndUmbenennen() {
        BenutzerMenue menue;
        // On a fresh store the top level is empty; it has no "[..]" row.
        QCOMPARE(texte(menue), QStringList());
        mitDialog([&] { menue.neu(); }, QStringLiteral("Werkzeuge"), {}, true);
        mitDialog([&] { menue.neu(); }, QStringLiteral("Notiz"), QStringLiteral("/bin/true"),
                  false);
        QCOMPARE(texte(menue), (QStringList{"Werkzeuge", "Notiz"}));
        waehlen(menue, QStringLiteral("Werkzeuge"));
        // Activating a submenu enters it, and ebene() becomes its path below m_wurzel with a
        // leading backslash.
        menue.aktivieren();
        QCOMPARE(menue.ebene(), QStringLiteral("\\Werkzeuge"));
        mitDialog([&] { menue.neu(); }, QStringLiteral("Unten"), {}, true);
        mitDialog([&] { menue.neu(); }, QStringLiteral("Echo"), QStringLiteral("echo hallo"),
                  false);
        // Inside a submenu "[..]" comes first, followed by the entries made there.
        QCOMPARE(texte(menue), (QStringList{"[..]", "Unten", "Echo"}));
        waehlen(menue, QStringLiteral("[..]"));
        menue.aktivieren();
        // Going up through "[..]" leaves the submenu just left as the current row.
        QCOMPARE(menue.liste()->currentItem()->text(), QStringLiteral("Werkzeuge"));
        // A change of case only, then a real rename: everything below stays.
        for (const QString& neu : {QStringLiteral("WERKZEUGE"), QStringLiteral("Programme")}) {
            // Reselects the current row so that bearbeiten() acts on the submenu, which after the
            // first pass carries its new name.
            waehlen(menue, menue.liste()->currentItem()->text());
            mitDialog([&] { menue.bearbeiten(); }, neu, {}, true);
            QVERIFY(texte(menue).contains(neu));
            // The command of Echo is read under the new key name, so values below the renamed
            // submenu moved with it.
            QCOMPARE(
                RegStringLesen(HKEY_LOCAL_MACHINE, m_wurzel + u'\\' + neu, QStringLiteral("Echo")),
                QStringLiteral("echo hallo"));
            QVERIFY(RegSchluesselExistiert(HKEY_LOCAL_MACHINE,
                                           m_wurzel + u'\\' + neu + QStringLiteral("\\Unten")));
        }
        // Taken labels are refused and nothing changes.
        bool offen = false;
        waehlen(menue, QStringLiteral("Notiz"));
        // "programme" differs from the existing "Programme" only in case and is still refused, so
        // the label check ignores case.
        mitDialog([&] { menue.bearbeiten(); }, QStringLiteral("programme"), QStringLiteral("x"),
                  false, &offen);
        QVERIFY(offen);
        QCOMPARE(m_welt->meldungen.letzte().titel, QStringLiteral("Fehler - Bezeichnung vergeben"));
        // The refused edit left Notiz's stored command unchanged.
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, m_wurzel, QStringLiteral("Notiz")),
                 QStringLiteral("/bin/true"));
        // An empty label keeps the dialog open with its message.
        mitDialog([&] { menue.neu(); }, QString(), {}, true, &offen);
        QVERIFY(offen);
        QCOMPARE(m_welt->meldungen.letzte().text,
                 QStringLiteral("Geben Sie eine Bezeichnung für das neue Untermenü ein."));
        // Removing a submenu after "Ja".
        waehlen(menue, QStringLiteral("Programme"));
        // The answer is queued before entfernen(), which asks for confirmation before removing.
        m_welt->meldungen.antworten(MeldungAntwort::Ja);
        menue.entfernen();
        QCOMPARE(texte(menue), QStringList{"Notiz"});
    }

    void starten_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("gestartet");
        // A plain program is started as it is; a line with arguments is passed to /bin/sh -c; a
        // missing program starts nothing.
        QTest::newRow("Programm") << "/bin/true"
                                  << "/bin/true";
        QTest::newRow("mit Argumenten") << "echo 'a b' c"
                                        << "/bin/sh -c echo 'a b' c";
        QTest::newRow("fehlt") << "/gibt/es/nicht --x"
                               << "";
    }
    void starten() {
        QFETCH(QString, befehl);
        QFETCH(QString, gestartet);
        QStringList starts;
        // Each start is recorded as program and arguments joined by blanks, and the hook returns
        // true, so no real process is run.
        ProgrammStartHakenSetzen([&](const QString& p, const QStringList& a, const QString&) {
            starts.append((p + u' ' + a.join(u' ')).trimmed());
            return true;
        });
        // The entry is written straight into the store before the menu is built, so the menu must
        // read it on construction.
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, m_wurzel);
        RegStringSchreiben(HKEY_LOCAL_MACHINE, m_wurzel, QStringLiteral("Eintrag"), befehl);
        BenutzerMenue menue;
        waehlen(menue, QStringLiteral("Eintrag"));
        QTest::keyClick(menue.liste(), Qt::Key_Return);
        QCOMPARE(starts.join(u'|'), gestartet);
        // When nothing was started, an error message must have been shown instead.
        if (gestartet.isEmpty())
            QCOMPARE(m_welt->meldungen.letzte().titel,
                     QStringLiteral("Fehler - Kann Datei nicht finden"));
    }
};

QTEST_MAIN(TestBenutzerMenue)
#include "tst_benutzer_menue.moc"
