// Everyday journeys through the whole program, typed as a user types them: keys go to whatever
// widget has the keyboard, in the main window and in each dialog a command opens; afterwards the
// files on disk say whether the command did what was shown, and the next key still moves the
// cursor of the active pane.

#include "fileops/befehle_welt.h"

#include "archives/archiv_fixtures.h"
#include "config/einstellungen.h"
#include "fileops/eingabe_liste.h"
#include "fileops/kontext_menue.h"
#include "platform/native_namen.h"
#include "search/suchen_fenster.h"

#include <QApplication>
#include <QKeySequence>
#include <QtTest>

#include <cstdio>

namespace {

// Keys typed into a dialog while it is up: its object name or title, then text typed over the
// field that has the keyboard (null: nothing typed), then the keys pressed.
struct DialogTasten {
    QString dialog;
    QString text;
    QString tasten;
};

// The widget that has the keyboard, once there is one inside fenster.
QWidget* FokusIn(QWidget* fenster) {
    QWidget* fokus = nullptr;
    const bool da = QTest::qWaitFor(
        [&] {
            fokus = QApplication::focusWidget();
            return fokus && fokus->window() == fenster;
        },
        5000);
    return da ? fokus : nullptr;
}

// Presses the keys of a key sequence text ("F5", "Return, Return", "Alt+F8") on the widget that
// has the keyboard in fenster.
bool Tippen(QWidget* fenster, const QString& tasten) {
    const QKeySequence folge(tasten, QKeySequence::PortableText);
    for (int i = 0; i < folge.count(); ++i) {
        QWidget* ziel = FokusIn(fenster);
        if (!ziel)
            return false;
        QTest::keyClick(ziel, folge[i].key(), folge[i].keyboardModifiers());
    }
    return true;
}

} // namespace

class TestTastenwege : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    HauptForm& starten() {
        HauptForm& form = m_welt->start();
        ArchivBefehleAnbinden(form);
        KontextMenueAnbinden(form);
        EinstellungenAnbinden(form);
        SucheAnbinden(form);
        return form;
    }

    // Types the keys of the main window; each dialog that comes up gets its keys in turn.
    // Dialogs without keys of their own (progress windows) go on by themselves.
    void weg(const QString& tasten, QList<DialogTasten> dialoge, QStringList* gesehen = nullptr) {
        HauptForm& form = *m_welt->form;
        QStringList fehler;
        ModalSkript skript([&](QDialog& d) {
            if (dialoge.isEmpty() || (dialoge.first().dialog != d.objectName() &&
                                      dialoge.first().dialog != d.windowTitle()))
                return;
            const DialogTasten schritt = dialoge.takeFirst();
            QWidget* feld = FokusIn(&d);
            if (!feld) {
                fehler.append(d.objectName() + QStringLiteral(": ohne Tastatur"));
                d.reject();
                return;
            }
            if (!schritt.text.isNull()) {
                QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(feld, schritt.text);
            }
            const QWidget* zuletzt = QApplication::focusWidget();
            if (!Tippen(&d, schritt.tasten))
                fehler.append(d.objectName() + QStringLiteral(": Tastatur verloren"));
            // Enter must have ended the dialog; one that stays open fails the journey, not hangs.
            if (!QTest::qWaitFor([&] { return !d.isVisible(); }, 5000)) {
                fehler.append(d.objectName() + QStringLiteral(": bleibt offen, Tastatur bei ") +
                              (zuletzt ? QString::fromLatin1(zuletzt->metaObject()->className()) +
                                             u' ' + zuletzt->objectName()
                                       : QString()));
                d.reject();
            }
        });
        QTRY_VERIFY(form.isActiveWindow());
        QVERIFY(Tippen(&form, tasten));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
        QVERIFY2(dialoge.isEmpty(),
                 qPrintable(dialoge.isEmpty() ? QString() : dialoge.first().dialog));
        if (gesehen)
            *gesehen = skript.titel();
    }

    // The keyboard is back on the active pane's list: Down (Up on the last row) moves its cursor.
    void tastaturImFenster(int n) {
        HauptForm& form = *m_welt->form;
        QCOMPARE(form.aktivesFenster(), n);
        QTRY_COMPARE(QApplication::focusWidget(), form.fenster(n)->ansicht());
        const int vorher = form.fenster(n)->aktuellerEintrag();
        const bool letzter = vorher + 1 == form.fenster(n)->anzahl();
        QTest::keyClick(QApplication::focusWidget(), letzter ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(form.fenster(n)->aktuellerEintrag(), letzter ? vorher - 1 : vorher + 1);
    }

    QString aktuellerName(int n) const {
        HauptForm& form = *m_welt->form;
        const QString eintrag = form.pane(n).itemNames.value(form.fenster(n)->aktuellerEintrag());
        return eintrag.mid(eintrag.lastIndexOf(u'\\') + 1);
    }

    // Whether pane n lists an entry of this real name.
    bool zeigt(int n, const QString& name) const {
        const EintragsNamen& namen = m_welt->form->pane(n).itemNames;
        for (qsizetype i = 0; i < namen.size(); ++i)
            if (namen.letzterTeil(i) == name)
                return true;
        return false;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() {
        m_welt = std::make_unique<BefehleWelt>();
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            m_welt->dateiAnlegen(QStringLiteral("Quelle/") + QString::fromLatin1(name), name);
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Unter"));
        m_welt->ordnerAnlegen(QStringLiteral("Frueher"));
        HauptFormWelt::allgemein("LöschenRückgängig", 0);
    }
    void cleanup() { m_welt.reset(); }

    // F5/F6 and Enter: the files go to the folder the dialog shows, also when the target history
    // holds another folder (Enter once put the history's first entry into the field).
    void kopierenUndVerschiebenMitEnter_data() {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("verschieben");
        QTest::newRow("F5") << "F5"
                            << "Kopieren" << false;
        QTest::newRow("F6") << "F6"
                            << "UmbVer" << true;
    }
    void kopierenUndVerschiebenMitEnter() {
        QFETCH(QString, taste);
        QFETCH(QString, dialog);
        QFETCH(bool, verschieben);
        EingabeListeMerken(QStringLiteral("c:\\Frueher"));
        starten();
        m_welt->markieren(1, {"b.txt"});
        weg(taste, {{dialog, {}, QStringLiteral("Return")}});
        QTRY_VERIFY(m_welt->da("Ziel/b.txt"));
        QCOMPARE(m_welt->inhalt("Ziel/b.txt"), QByteArray("b.txt"));
        QVERIFY(!m_welt->da("Frueher/b.txt"));
        QCOMPARE(m_welt->da("Quelle/b.txt"), !verschieben);
        // The cursor stays on the copied file, or goes to the one after the moved one.
        QCOMPARE(aktuellerName(1), verschieben ? QStringLiteral("c.txt") : QStringLiteral("b.txt"));
        tastaturImFenster(1);
    }

    // A target typed over the proposal is the one used, not the history entry it resembles.
    void getipptesZielGilt() {
        EingabeListeMerken(QStringLiteral("c:\\Frueher"));
        starten();
        m_welt->markieren(1, {"a.txt"});
        weg(QStringLiteral("F5"), {{"Kopieren", QStringLiteral("c:\\Ziel\\kopie.txt"), "Return"}});
        QTRY_COMPARE(m_welt->inhalt("Ziel/kopie.txt"), QByteArray("a.txt"));
        QVERIFY(!m_welt->da("Frueher/a.txt"));
        QVERIFY(!m_welt->da("Ziel/a.txt"));
        tastaturImFenster(1);
    }

    // F8 and Enter deletes the file under the cursor; the cursor goes to the next one.
    void loeschenBehaeltDenCursor() {
        HauptFormWelt::bestaetigung("Löschen", 1);
        starten();
        m_welt->markieren(1, {"b.txt"});
        weg(QStringLiteral("F8"), {{"Loeschen", {}, QStringLiteral("Return")}});
        QTRY_VERIFY(!m_welt->da("Quelle/b.txt"));
        QVERIFY(m_welt->da("Quelle/a.txt"));
        QVERIFY(m_welt->da("Quelle/c.txt"));
        QCOMPARE(aktuellerName(1), QStringLiteral("c.txt"));
        tastaturImFenster(1);
    }

    // Backspace goes up a folder, with the folder left under the cursor.
    void ruecktasteGehtHoeher() {
        HauptFormWelt::fensterText("Verzeichnis1", QStringLiteral("c:\\Quelle\\Unter"));
        HauptForm& form = starten();
        form.fenster(1)->fokusSetzen();
        form.FensterFokusErhalten(1);
        weg(QStringLiteral("Backspace"), {});
        QCOMPARE(form.pane(1).path.toLower(), QStringLiteral("c:\\quelle"));
        QCOMPARE(aktuellerName(1).toLower(), QStringLiteral("unter"));
        tastaturImFenster(1);
    }

    // F7 makes a folder and opens its name for typing; Shift+F7 the same for a file.
    void neuerOrdnerUndNeueDatei_data() {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<bool>("ordner");
        QTest::newRow("F7") << "F7" << true;
        QTest::newRow("Shift+F7") << "Shift+F7" << false;
    }
    void neuerOrdnerUndNeueDatei() {
        QFETCH(QString, taste);
        QFETCH(bool, ordner);
        HauptForm& form = starten();
        m_welt->markieren(1, {"a.txt"});
        weg(taste, {});
        QWidget* feld = FokusIn(&form);
        QVERIFY(feld);
        QVERIFY(feld != form.fenster(1)->ansicht()); // the name box has the keyboard
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QStringLiteral("Projekt"));
        QTest::keyClick(feld, Qt::Key_Return);
        QTRY_VERIFY(m_welt->da("Quelle/Projekt"));
        QCOMPARE(QFileInfo(m_welt->p("Quelle/Projekt")).isDir(), ordner);
        QCOMPARE(aktuellerName(1), QStringLiteral("Projekt"));
        tastaturImFenster(1);
    }

    // Alt+F6 and Enter unpacks the archive under the cursor into the other pane's folder.
    void entpackenMitEnter() {
        QVERIFY(ZipAnlegen(m_welt->p("Quelle/paket.zip"), {{"brief.txt", "Ein Brief"}}));
        EingabeListeMerken(QStringLiteral("c:\\Frueher"));
        starten();
        m_welt->markieren(1, {"paket.zip"});
        weg(QStringLiteral("Alt+F6"), {{"Dekomprimieren", {}, QStringLiteral("Return")}});
        QTRY_COMPARE(m_welt->inhalt("Ziel/brief.txt"), QByteArray("Ein Brief"));
        QVERIFY(!m_welt->da("Frueher/brief.txt"));
        QCOMPARE(aktuellerName(1), QStringLiteral("paket.zip"));
        tastaturImFenster(1);
    }

    // Alt+F5, a typed archive name and Enter packs the marked files there.
    void packenMitEnter() {
        starten();
        m_welt->markieren(1, {"a.txt", "b.txt"});
        weg(QStringLiteral("Alt+F5"),
            {{"Komprimieren", QStringLiteral("c:\\Ziel\\paket.zip"), QStringLiteral("Return")}});
        QTRY_VERIFY(m_welt->da("Ziel/paket.zip"));
        QVERIFY(QFileInfo(m_welt->p("Ziel/paket.zip")).size() > 0);
        tastaturImFenster(1);
    }

    // Ctrl+F10 and Enter splits the file under the cursor in two; Ctrl+F10 and Enter on the
    // first piece joins them again.
    void trennenUndZusammenfuehren() {
        QByteArray daten;
        for (int i = 0; i < 1000; ++i)
            daten.append(char('a' + i % 26));
        m_welt->dateiAnlegen("Quelle/gross.bin", daten);
        starten();
        m_welt->markieren(1, {"gross.bin"});
        weg(QStringLiteral("Ctrl+F10"), {{"Trennen", {}, QStringLiteral("Return")}});
        QTRY_VERIFY(m_welt->da("Quelle/gross.002"));
        QVERIFY(m_welt->da("Quelle/gross.001"));
        tastaturImFenster(1);

        QVERIFY(QFile::remove(m_welt->p("Quelle/gross.bin")));
        QTRY_VERIFY(!zeigt(1, QStringLiteral("gross.bin")));
        m_welt->markieren(1, {"gross.001"});
        weg(QStringLiteral("Ctrl+F10"), {{"ZusammenFuehren", {}, QStringLiteral("Return")}});
        QTRY_COMPARE(m_welt->inhalt("Quelle/gross.bin"), daten);
        tastaturImFenster(1);
    }

    // A command line of the run dialog runs in the active pane's folder.
    void ausfuehrenImOrdnerDesFensters() {
        starten();
        m_welt->markieren(1, {"a.txt"});
        weg(QStringLiteral("Alt+F8"),
            {{"Ausfuehren", QStringLiteral("touch hier_gemacht"), QStringLiteral("Return")}});
        QTRY_VERIFY(m_welt->da("Quelle/hier_gemacht"));
        tastaturImFenster(1);
    }

    // A file made outside the program shows in the pane without a key, the cursor stays; a
    // folder removed outside leaves the pane on the folder above it.
    void listeFolgtDerPlatte() {
        HauptForm& form = starten();
        m_welt->markieren(1, {"b.txt"});
        m_welt->dateiAnlegen("Quelle/neu_von_aussen.txt", "n");
        QTRY_VERIFY(zeigt(1, QStringLiteral("neu_von_aussen.txt")));
        QCOMPARE(aktuellerName(1), QStringLiteral("b.txt"));
        QCOMPARE(form.aktivesFenster(), 1);

        QVERIFY(QDir(m_welt->p("Ziel")).removeRecursively());
        QTRY_COMPARE(form.pane(2).path.toLower(), QStringLiteral("c:\\"));
        QCOMPARE(form.aktivesFenster(), 1);
        tastaturImFenster(1);
    }

    // A name that is not UTF-8 beside its replacement-character twin: each command hits exactly
    // the file under the cursor, by its bytes.
    void namenAusFremdenBytes_data() {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("papierkorb"); // "LöschenRückgängig"
        QTest::addColumn<bool>("bleibt");        // the source is still there afterwards
        QTest::addColumn<bool>("imZiel");        // a copy is in c:\Ziel afterwards
        QTest::newRow("kopieren") << "F5"
                                  << "Kopieren"
                                  << "0" << true << true;
        QTest::newRow("verschieben") << "F6"
                                     << "UmbVer"
                                     << "0" << false << true;
        QTest::newRow("löschen für immer") << "F8"
                                           << "Loeschen"
                                           << "0" << false << false;
        QTest::newRow("löschen in den Papierkorb") << "F8"
                                                   << "Loeschen"
                                                   << "1" << false << false;
    }
    void namenAusFremdenBytes() {
        QFETCH(QString, taste);
        QFETCH(QString, dialog);
        QFETCH(QString, papierkorb);
        QFETCH(bool, bleibt);
        QFETCH(bool, imZiel);
        const QByteArray latin1("Gr\xfc\xdf"
                                "e.txt");
        const QByteArray zwilling("Gr\xef\xbf\xbd\xef\xbf\xbd"
                                  "e.txt");
        const QByteArray quelle = NativBytes(m_welt->p("Quelle")) + '/';
        const QByteArray ziel = NativBytes(m_welt->p("Ziel")) + '/';
        const auto schreiben = [](const QByteArray& pfad, const QByteArray& inhalt) {
            FILE* f = std::fopen(pfad.constData(), "wb");
            if (!f)
                return false;
            const bool ganz = std::fwrite(inhalt.constData(), 1, size_t(inhalt.size()), f) ==
                              size_t(inhalt.size());
            return std::fclose(f) == 0 && ganz;
        };
        const auto lesen = [](const QByteArray& pfad) {
            QByteArray inhalt(64, 0);
            FILE* f = std::fopen(pfad.constData(), "rb");
            if (!f)
                return QByteArray();
            inhalt.resize(qsizetype(std::fread(inhalt.data(), 1, 64, f)));
            std::fclose(f);
            return inhalt;
        };
        QVERIFY(schreiben(quelle + latin1, "Latin-1 Name"));
        QVERIFY(schreiben(quelle + zwilling, "Zwilling"));
        HauptFormWelt::allgemein("LöschenRückgängig", papierkorb.toInt());
        HauptFormWelt::bestaetigung("Löschen", 1);
        HauptForm& form = starten();
        QVERIFY(zeigt(1, NativText(latin1)));
        QVERIFY(zeigt(1, NativText(zwilling)));
        m_welt->markieren(1, {NativText(latin1)});
        weg(taste, {{dialog, {}, QStringLiteral("Return")}});
        // The command is over when its file has arrived (copy, move) or gone (delete).
        QTRY_COMPARE(lesen(ziel + latin1), imZiel ? QByteArray("Latin-1 Name") : QByteArray());
        QTRY_COMPARE(lesen(quelle + latin1).isEmpty(), !bleibt);
        QCOMPARE(lesen(quelle + zwilling), QByteArray("Zwilling"));
        QCOMPARE(lesen(ziel + zwilling), QByteArray());
        QCOMPARE(form.aktivesFenster(), 1);
    }

    // The configuration closed with Enter leaves the active pane active.
    void konfigurationBehaeltDasFenster() {
        HauptForm& form = starten();
        m_welt->dateiAnlegen("Ziel/z.txt", "z");
        form.BeideFensterAktualisieren(false);
        form.fenster(1)->fokusSetzen();
        form.FensterFokusErhalten(1);
        weg(QStringLiteral("Ctrl+K"), {{"Einstellungen", {}, QStringLiteral("Return")}});
        QTRY_COMPARE(form.aktivesFenster(), 1);
        tastaturImFenster(1);
    }
};

QTEST_MAIN(TestTastenwege)
#include "tst_tastenwege.moc"
