// Renaming many entries by a pattern: the masks, the conflicts the preview marks, chains and
// cycles renamed without losing an entry, "Rückgängig", and the whole command typed in the window.

#include "fileops/befehle_welt.h"

#include "fileops/mehrfach_umbenennen_dialog.h"
#include "jobs/mehrfach_umbenennen.h"
#include "support/stapel_hilfen.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The names in the folder, sorted, and each file's content.
QMap<QString, QByteArray> Bestand(const QString& ordner) {
    // Only files, hidden ones included, are listed; folders are left out. Comparing two Bestand
    // maps therefore checks both the names and which content each name holds.
    QMap<QString, QByteArray> bestand;
    for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
        bestand.insert(name, TestDateiLesen(ordner + u'/' + name));
    return bestand;
}

// Each file's content is its own name, so after renaming it shows where each file came from. Stops
// and returns false at the first write that fails.
bool Anlegen(const QString& ordner, const QStringList& namen) {
    for (const QString& name : namen)
        if (!TestDateiSchreiben(ordner + u'/' + name, name.toUtf8()))
            return false;
    return true;
}

// Every source gets the same fixed timestamp, which the "date and time" row reads back through [D]
// and [U].
QList<UmbenennQuelle> Quellen(const QStringList& namen) {
    QList<UmbenennQuelle> quellen;
    for (const QString& name : namen)
        quellen.append({name, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))});
    return quellen;
}

// Polls for up to 5000 ms until the application's focus widget lies in the given window and
// returns it. Returns nullptr on timeout, which callers treat as the dialog being unusable.
QWidget* FokusIn(QWidget* fenster) {
    QWidget* feld = nullptr;
    const bool da = QTest::qWaitFor(
        [&] {
            feld = QApplication::focusWidget();
            return feld && feld->window() == fenster;
        },
        5000);
    return da ? feld : nullptr;
}

} // namespace

class TestMehrfachUmbenennen : public QObject {
    Q_OBJECT

private slots:
    void masken_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("maskeName");
        QTest::addColumn<QString>("maskeEndung");
        QTest::addColumn<QString>("suchen");
        QTest::addColumn<QString>("ersetzen");
        QTest::addColumn<bool>("regulaer");
        QTest::addColumn<int>("schreibung");
        QTest::addColumn<QString>("neu");
        // Every row keeps the case unchanged except the last three, which test case conversion.
        const int gleich = int(Schreibung::Unveraendert);
        QTest::newRow("unchanged") << "brief.txt"
                                   << "[N]"
                                   << "[E]"
                                   << ""
                                   << "" << false << gleich << "brief.txt";
        // [N2-4] takes characters 2 to 4 of the name, counted from 1: "abcdef" gives "bcd". [N3]
        // takes one character, and [N4-] runs to the end.
        QTest::newRow("range") << "abcdef.txt"
                               << "[N2-4]"
                               << "[E]"
                               << ""
                               << "" << false << gleich << "bcd.txt";
        QTest::newRow("one character") << "abcdef.txt"
                                       << "[N3]"
                                       << "[E]"
                                       << ""
                                       << "" << false << gleich << "c.txt";
        QTest::newRow("to the end") << "abcdef.txt"
                                    << "[N4-]"
                                    << "[E]"
                                    << ""
                                    << "" << false << gleich << "def.txt";
        // The counter is set in masken to start 5, step 2 and 3 digits. The index passed is 1, so
        // 5 + 1 × 2 = 7 gives "007".
        QTest::newRow("counter") << "x.jpg"
                                 << "Foto_[Z]"
                                 << "[E]"
                                 << ""
                                 << "" << false << gleich << "Foto_007.jpg";
        // [D] and [U] come from the fixed timestamp in Quellen, written with dashes and joined to
        // the name by the mask's underscores.
        QTest::newRow("date and time") << "brief.txt"
                                       << "[D]_[U]_[N]"
                                       << "[E]"
                                       << ""
                                       << "" << false << gleich << "2026-12-31_23-59-58_brief.txt";
        // [O] is the folder name passed to NeuerName, "Urlaub".
        QTest::newRow("folder") << "bild.jpg"
                                << "[O]-[N]"
                                << "[E]"
                                << ""
                                << "" << false << gleich << "Urlaub-bild.jpg";
        // An empty extension mask drops the dot as well, leaving "brief".
        QTest::newRow("no extension") << "brief.txt"
                                      << "[N]"
                                      << ""
                                      << ""
                                      << "" << false << gleich << "brief";
        // ".bashrc" counts wholly as name with no extension, so "_alt" follows it and [E] adds
        // nothing.
        QTest::newRow("dot file") << ".bashrc"
                                  << "[N]_alt"
                                  << "[E]"
                                  << ""
                                  << "" << false << gleich << ".bashrc_alt";
        // An unknown placeholder, a range starting at 0 and an unclosed bracket are all copied as
        // written.
        QTest::newRow("unknown kept") << "a.txt"
                                      << "[X][N0-2][N"
                                      << "[E]"
                                      << ""
                                      << "" << false << gleich << "[X][N0-2][N.txt";
        QTest::newRow("replace") << "Urlaub alt.txt"
                                 << "[N]"
                                 << "[E]"
                                 << "alt"
                                 << "neu" << false << gleich << "Urlaub neu.txt";
        // With regulaer set, suchen is a regular expression and \1 is its first group. "IMG_0042"
        // loses "IMG_" and the leading zeros, leaving "Bild 42".
        QTest::newRow("expression") << "IMG_0042.JPG"
                                    << "[N]"
                                    << "[E]"
                                    << "IMG_0*(\\d+)"
                                    << "Bild \\1" << true << gleich << "Bild 42.JPG";
        // An invalid expression leaves the name as it was instead of failing.
        QTest::newRow("bad expression") << "a.txt"
                                        << "[N]"
                                        << "[E]"
                                        << "("
                                        << "x" << true << gleich << "a.txt";
        QTest::newRow("capitals") << "Brief.txt"
                                  << "[N]"
                                  << "[E]"
                                  << ""
                                  << "" << false << int(Schreibung::Gross) << "BRIEF.TXT";
        QTest::newRow("small") << "Brief.TXT"
                               << "[N]"
                               << "[E]"
                               << ""
                               << "" << false << int(Schreibung::Klein) << "brief.txt";
        // WortAnfaenge capitalises each word's first letter and lowers the rest, extension
        // included.
        QTest::newRow("word beginnings")
            << "MEIN BRIEF.TXT"
            << "[N]"
            << "[E]"
            << ""
            << "" << false << int(Schreibung::WortAnfaenge) << "Mein Brief.txt";
    }
    void masken() {
        QFETCH(QString, name);
        QFETCH(QString, maskeName);
        QFETCH(QString, maskeEndung);
        QFETCH(QString, suchen);
        QFETCH(QString, ersetzen);
        QFETCH(bool, regulaer);
        QFETCH(int, schreibung);
        QFETCH(QString, neu);
        UmbenennMaske m;
        m.name = maskeName;
        m.endung = maskeEndung;
        m.suchen = suchen;
        m.ersetzen = ersetzen;
        m.regulaer = regulaer;
        m.schreibung = Schreibung(schreibung);
        m.zaehlerStart = 5;
        m.zaehlerSchritt = 2;
        m.zaehlerStellen = 3;
        // Index 1 and the folder name "Urlaub" are what [Z] and [O] receive.
        QCOMPARE(NeuerName(m, Quellen({name}).first(), 1, QStringLiteral("Urlaub")), neu);
    }

    // The preview marks what cannot be: two entries to one name, a name outside the list that
    // exists, a name no file can have.
    void konflikte_data() {
        QTest::addColumn<QString>("maskeName");
        QTest::addColumn<QString>("maskeEndung");
        QTest::addColumn<QStringList>("konflikte");
        QTest::addColumn<bool>("ausfuehrbar");
        // Both sources map to "x.txt", so both rows carry the duplicate mark.
        QTest::newRow("same name") << "x"
                                   << "[E]" << QStringList{"Name doppelt", "Name doppelt"} << false;
        // a.txt would become a.md, which exists in the folder but is not part of the plan. b.md is
        // free, so the second row stays clean.
        QTest::newRow("exists outside")
            << "[N]"
            << "md" << QStringList{"Name existiert bereits", ""} << false;
        // A slash makes the name invalid on every row, as does an empty name and extension in the
        // next row.
        QTest::newRow("slash") << "a/[N]"
                               << "[E]" << QStringList{"Ungültiger Name", "Ungültiger Name"}
                               << false;
        QTest::newRow("empty") << ""
                               << "" << QStringList{"Ungültiger Name", "Ungültiger Name"} << false;
        // 250 "ü" characters are 500 bytes in UTF-8, and the plan marks that name invalid.
        QTest::newRow("too long") << QString(250, u'ü') << "[E]"
                                  << QStringList{"Ungültiger Name", "Ungültiger Name"} << false;
        // No row has a conflict, yet the plan is not executable because no name changes.
        QTest::newRow("nothing changes") << "[N]"
                                         << "[E]" << QStringList{"", ""} << false;
        QTest::newRow("fine") << "neu_[N]"
                              << "[E]" << QStringList{"", ""} << true;
    }
    void konflikte() {
        QFETCH(QString, maskeName);
        QFETCH(QString, maskeEndung);
        QFETCH(QStringList, konflikte);
        QFETCH(bool, ausfuehrbar);
        QTemporaryDir ordner;
        // a.md is the existing entry that the "exists outside" row runs into. "andere" has no
        // extension.
        QVERIFY(Anlegen(ordner.path(), {"a.txt", "b.txt", "a.md", "andere"}));
        UmbenennMaske m;
        m.name = maskeName;
        m.endung = maskeEndung;
        const QList<UmbenennZeile> plan =
            UmbenennPlan(m, Quellen({"a.txt", "b.txt"}), ordner.path());
        QStringList gesehen;
        for (const UmbenennZeile& z : plan)
            gesehen.append(KonfliktText(z.konflikt));
        QCOMPARE(gesehen, konflikte);
        QCOMPARE(PlanAusfuehrbar(plan), ausfuehrbar);
    }

    // Chains and cycles: every content keeps its file, under the new name; "Rückgängig" gives
    // every old name back.
    void kettenUndKreise_data() {
        QTest::addColumn<QStringList>("von");
        QTest::addColumn<QStringList>("nach");
        // A swap or ring can only be done by freeing a name before reusing it. In "chain",
        // renaming a to b first would hit the existing b.
        QTest::newRow("swap") << QStringList{"a", "b"} << QStringList{"b", "a"};
        QTest::newRow("chain") << QStringList{"a", "b", "c"} << QStringList{"b", "c", "d"};
        QTest::newRow("ring of three") << QStringList{"a", "b", "c"} << QStringList{"b", "c", "a"};
        QTest::newRow("ring and free") << QStringList{"a", "b", "c"} << QStringList{"b", "a", "x"};
    }
    void kettenUndKreise() {
        QFETCH(QStringList, von);
        QFETCH(QStringList, nach);
        QTemporaryDir ordner;
        QVERIFY(Anlegen(ordner.path(), von));
        const QMap<QString, QByteArray> vorher = Bestand(ordner.path());
        QList<Umbenennung> liste;
        for (int i = 0; i < von.size(); ++i)
            liste.append({von[i], nach[i]});
        // e.erledigt holds the renames done, and e.fehler the text of each failure, joined into
        // the failure message here.
        const UmbenennErgebnis e = UmbenennenAusfuehren(ordner.path(), liste);
        QVERIFY2(e.fehler.isEmpty(), qPrintable(e.fehler.join(u'\n')));
        QCOMPARE(e.erledigt.size(), von.size());
        QMap<QString, QByteArray> erwartet;
        // Each new name must hold the content of the old name it came from; in "swap", for
        // example, a holds the content of b.
        for (int i = 0; i < von.size(); ++i)
            erwartet.insert(nach[i], vorher.value(von[i]));
        QCOMPARE(Bestand(ordner.path()), erwartet);

        // Umkehrung of the done renames renames every entry back; the folder must then equal its
        // state before, contents included.
        const UmbenennErgebnis zurueck = UmbenennenAusfuehren(ordner.path(), Umkehrung(e.erledigt));
        QVERIFY(zurueck.fehler.isEmpty());
        QCOMPARE(Bestand(ordner.path()), vorher);
    }

    // A name taken meanwhile is never replaced: that entry keeps its old name, the others go on.
    void besetztesZiel() {
        QTemporaryDir ordner;
        QVERIFY(Anlegen(ordner.path(), {"a", "b", "c", "frei"}));
        QVERIFY(TestDateiSchreiben(ordner.filePath(QStringLiteral("z")), "schon da"));
        // a and b swap and frei becomes neu, but c is to become z, which exists and is not in the
        // list.
        const UmbenennErgebnis e = UmbenennenAusfuehren(
            ordner.path(), {{"a", "b"}, {"b", "a"}, {"c", "z"}, {"frei", "neu"}});
        QCOMPARE(e.fehler.size(), 1);
        // The one error starts with the source name followed by a colon and a blank.
        QVERIFY2(e.fehler.first().startsWith(u"c: "), qPrintable(e.fehler.first()));
        const QMap<QString, QByteArray> bestand = Bestand(ordner.path());
        // c keeps its name, z keeps its own content, and the swap still happened: a now holds "b".
        QCOMPARE(bestand.keys(), (QStringList{"a", "b", "c", "neu", "z"}));
        QCOMPARE(bestand.value("a"), QByteArray("b"));
        QCOMPARE(bestand.value("z"), QByteArray("schon da"));
    }

    // Typed in the window: Ctrl+M on the marked files, a name mask typed, Return renames them on
    // disk; Ctrl+M again and "Rückgängig" (Alt+G) gives the old names back.
    void imFenster() {
        BefehleWelt welt;
        // Three files are created, and only the two jpg files are marked.
        for (const char* name : {"x.jpg", "y.jpg", "z.txt"})
            welt.dateiAnlegen(QStringLiteral("Quelle/") + QLatin1String(name), name);
        HauptForm& form = welt.start();
        welt.markieren(1, {QStringLiteral("x.jpg"), QStringLiteral("y.jpg")});
        // Opens the rename dialog with Ctrl+M, runs tun inside it, and returns whether a dialog
        // with that object name appeared; other dialogs are ignored. Without a focused field, or
        // if the dialog is still visible 5000 ms after tun, it is rejected so the test cannot
        // hang.
        const auto mitDialog = [&](const std::function<void(QDialog&, QWidget*)>& tun) {
            bool gesehen = false;
            ModalSkript skript([&](QDialog& d) {
                if (d.objectName() != u"MehrfachUmbenennen")
                    return;
                gesehen = true;
                QWidget* feld = FokusIn(&d);
                if (!feld)
                    return d.reject();
                tun(d, feld);
                if (!QTest::qWaitFor([&] { return !d.isVisible(); }, 5000))
                    d.reject();
            });
            welt.taste(Qt::Key_M, Qt::ControlModifier);
            return gesehen;
        };
        QVERIFY(mitDialog([](QDialog& d, QWidget* feld) {
            // Ctrl+A selects the focused mask text so the typing replaces it.
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(feld, QStringLiteral("Bild_[Z]"));
            auto* vorschau = d.findChild<QTreeWidget*>(QStringLiteral("Vorschau"));
            // Column 1 shows the new name: the second marked file becomes Bild_2.jpg.
            QCOMPARE(vorschau->topLevelItem(1)->text(1), QStringLiteral("Bild_2.jpg"));
            QTest::keyClick(FokusIn(&d), Qt::Key_Return);
        }));
        // x.jpg became Bild_1.jpg and y.jpg became Bild_2.jpg; z.txt was not marked and keeps its
        // name.
        QCOMPARE(Bestand(welt.p(QStringLiteral("Quelle"))).keys(),
                 (QStringList{"Bild_1.jpg", "Bild_2.jpg", "z.txt"}));
        QCOMPARE(welt.inhalt(QStringLiteral("Quelle/Bild_2.jpg")), QByteArray("y.jpg"));

        // Waits until the pane lists a renamed file before the dialog is opened a second time.
        QTRY_VERIFY(form.pane(1).itemNames.contains(QStringLiteral("c:\\Quelle\\Bild_1.jpg")));
        QVERIFY(mitDialog([](QDialog& d, QWidget*) {
            // Alt+G triggers "Rückgängig" without any mask being typed.
            QTest::keyClick(FokusIn(&d), Qt::Key_G, Qt::AltModifier);
        }));
        QCOMPARE(Bestand(welt.p(QStringLiteral("Quelle"))).keys(),
                 (QStringList{"x.jpg", "y.jpg", "z.txt"}));
        // y.jpg holds its original content again, so the same file got its name back.
        QCOMPARE(welt.inhalt(QStringLiteral("Quelle/y.jpg")), QByteArray("y.jpg"));
    }
};

QTEST_MAIN(TestMehrfachUmbenennen)
#include "tst_mehrfach_umbenennen.moc"
