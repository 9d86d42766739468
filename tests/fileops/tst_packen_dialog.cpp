// The pack dialog in the real main window: what it takes and shows, the format table and the
// extension swaps, its target rules and rings, and packs it runs through the progress window,
// checked by the archive tools.

#include "fileops/befehle_welt.h"

#include "archives/lsar_json.h"
#include "common/registry.h"
#include "fileops/eingabe_liste.h"
#include "fileops/kontext_menue.h"
#include "fileops/packen_dialog.h"
#include "support/werkzeug_aufruf.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

// Registry key for the pack dialog's own settings: the ring of targets ("1", "2", … and
// "LetzterEintrag") and "LetzterPacker". init deletes "LetzterPacker" under it before each test.
QString RingPfad() {
    return EinstellungsPfad(QStringLiteral("\\EingabeListe\\Packen"));
}

// What lsar reads from an archive: its format name and its members, folders with a trailing
// "/", sorted.
struct LsarSicht {
    QString format;
    QStringList mitglieder;
};
// Asks lsar for JSON output with cp437 as the name encoding, then rebuilds each entry's name.
// Sorting makes two archives comparable whatever order their packers wrote members in. The "/" on
// folders keeps an empty folder such as "Ordner/Leer/" apart from a file of the same name.
LsarSicht LsarSehen(const QString& archiv) {
    const LsarListe l =
        LsarJsonLesen(Laufen(QStringLiteral("lsar"), {QStringLiteral("-j"), QStringLiteral("-e"),
                                                      QStringLiteral("cp437"), archiv})
                          .ausgabe.toUtf8());
    LsarSicht sicht{l.format, {}};
    for (const LsarEintrag& e : l.eintraege)
        sicht.mitglieder.append(e.ordner ? e.name + u'/' : e.name);
    sicht.mitglieder.sort();
    return sicht;
}

} // namespace

// Drives a real main window. It creates one BefehleWelt in initTestCase and keeps it for every
// test, so files written by one test remain for the next: gross.bin, and the archives in Ziel.
// Each test builds its own Packen dialog on entries marked in pane 1.
class TestPackenDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    HauptForm& form() { return *m_welt->form; }

    // Marks these entries of the left pane.
    void waehlen(const QStringList& namen) {
        // Refreshes the pane first so that entries created since the last refresh, such as
        // gross.bin in zipTeile, can be found by markieren.
        form().FensterAktualisieren();
        m_welt->markieren(1, namen);
    }

    // The dialog loaded on the marked entries.
    std::unique_ptr<Packen> geladen(const QStringList& namen) {
        waehlen(namen);
        auto d = std::make_unique<Packen>(form());
        // laden fails when nothing is marked (see nichtsGewaehlt). Returning null makes the
        // caller's QVERIFY(d) fail instead of using an unloaded dialog.
        if (!d->laden())
            return nullptr;
        return d;
    }

    void formatWaehlen(Packen& d, const QString& format) {
        // setCurrentIndex does not emit QComboBox::activated, which Qt only sends for user
        // choices. Emitting it by hand runs the dialog's reaction to a format pick: enabling
        // options and swapping the target extension. A format not in the list gives findText -1
        // and clears the selection.
        d.packFormat()->setCurrentIndex(d.packFormat()->findText(format));
        emit d.packFormat()->activated(d.packFormat()->currentIndex());
    }

private slots:
    // Source pane contents: Quelle with a folder tree (including the empty folder Leer) and two
    // loose files. Other tests pack from these and write into Ziel.
    void initTestCase() {
        m_welt = std::make_unique<BefehleWelt>();
        m_welt->dateiAnlegen(QStringLiteral("Quelle/Ordner/eins.txt"), "eins");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/Ordner/Unter/zwei.txt"), "zwei");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/a.txt"), "a");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/b.txt"), "b");
        m_welt->ordnerAnlegen(QStringLiteral("Quelle/Ordner/Leer"));
        m_welt->start();
        ArchivBefehleAnbinden(form());
    }
    void cleanupTestCase() { m_welt.reset(); }
    // Runs before every test. Without the deletion, the format remembered by one test's pack would
    // become the next dialog's default, and the ZIP defaults asserted in beschreibung would fail.
    // "LetzterEintrag" is not reset.
    void init() {
        RegWertLoeschen(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterPacker"));
    }

    void beschreibung_data() {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QString>("text");
        // A single entry is described by its name. A mix is described by counts, with the singular
        // "Datei" for one file, as in the last row.
        QTest::newRow("ein Ordner") << QStringList{"Ordner"} << "Ordner";
        QTest::newRow("eine Datei") << QStringList{"a.txt"} << "a.txt";
        QTest::newRow("Ordner und zwei Dateien")
            << QStringList{"Ordner", "a.txt", "b.txt"} << "1 Ordner und 2 Dateien";
        QTest::newRow("Ordner und eine Datei")
            << QStringList{"Ordner", "a.txt"} << "1 Ordner und 1 Datei";
    }
    void beschreibung() {
        QFETCH(QStringList, namen);
        QFETCH(QString, text);
        auto d = geladen(namen);
        QVERIFY(d);
        QCOMPARE(d->text1()->text(), text);
        // Only the "tag" property's value is checked here.
        QCOMPARE(d->text1()->property("tag").toString(), QStringLiteral("C"));
        // Without "LetzterPacker" the format is ZIP, the target the other pane's folder.
        QCOMPARE(d->packFormat()->currentText(), QStringLiteral("ZIP"));
        // The target is a Windows-style path into the other pane's folder, the name Standart, and
        // the extension of the format.
        QCOMPARE(d->packenNach()->currentText(), QStringLiteral("c:\\Ziel\\Standart.zip"));
    }

    void nichtsGewaehlt() {
        form().FensterAktualisieren();
        // Unmarks everything in pane 1 so laden has nothing to describe.
        form().fenster(1)->alleMarkieren(false);
        Packen d(form());
        QVERIFY(!d.laden());
        // A refused load leaves the tag "Abbrechen" on the dialog.
        QCOMPARE(d.tag(), QStringLiteral("Abbrechen"));
    }

    void letzterPacker_data() {
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("format");
        // externeFormate shows that the stored value is the format's index in Packen::Formate()
        // plus one. So 2 gives ARJ, 5 gives LZH, and 8 is what zielRing finds after a ZIP pack.
        QTest::newRow("2 ist ARJ") << 2 << "ARJ";
        QTest::newRow("5 ist LZH") << 5 << "LZH";
        // Values this list gives no format for, such as 9 and 0, fall back to ZIP, like a missing
        // value.
        QTest::newRow("9 gilt als ZIP") << 9 << "ZIP";
        QTest::newRow("0 gilt als ZIP") << 0 << "ZIP";
    }
    void letzterPacker() {
        QFETCH(int, wert);
        QFETCH(QString, format);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterPacker"), wert);
        auto d = geladen({"a.txt"});
        QVERIFY(d);
        QCOMPARE(d->packFormat()->currentText(), format);
        // The proposed target follows the remembered format: for 2 it ends in ".arj".
        QCOMPARE(d->packenNach()->currentText(),
                 QStringLiteral("c:\\Ziel\\Standart.") + format.toLower());
    }

    // Which options each format offers, and the target's new extension.
    void formatTabelle_data() {
        QTest::addColumn<QString>("format");
        // "pfade" covers both path checkboxes and "volumen" both the multi-volume checkbox and the
        // size box. "kommentar" covers the checkbox and the text.
        QTest::addColumn<bool>("pfade");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<bool>("volumen");
        QTest::addColumn<bool>("kommentar");
        QTest::newRow("ACE") << "ACE" << true << true << true << true;
        QTest::newRow("ARJ") << "ARJ" << true << false << true << true;
        QTest::newRow("JAR") << "JAR" << true << true << true << true;
        QTest::newRow("RAR") << "RAR" << true << false << true << true;
        QTest::newRow("LZH") << "LZH" << true << false << false << false;
        // The two text encodings, UUE and B64, disable every option.
        QTest::newRow("UUE") << "UUE" << false << false << false << false;
        QTest::newRow("B64") << "B64" << false << false << false << false;
        QTest::newRow("ZIP") << "ZIP" << true << true << true << true;
    }
    void formatTabelle() {
        QFETCH(QString, format);
        QFETCH(bool, pfade);
        QFETCH(bool, sfx);
        QFETCH(bool, volumen);
        QFETCH(bool, kommentar);
        auto d = geladen({"a.txt"});
        QVERIFY(d);
        formatWaehlen(*d, format);
        QCOMPARE(d->mitUnterOrdner()->isEnabled(), pfade);
        QCOMPARE(d->ganzerPfadSpeichern()->isEnabled(), pfade);
        QCOMPARE(d->sfxErstellen()->isEnabled(), sfx);
        QCOMPARE(d->multiVolumeErstellen()->isEnabled(), volumen);
        QCOMPARE(d->volumeGroesse()->isEnabled(), volumen);
        QCOMPARE(d->kommentarBenutzen()->isEnabled(), kommentar);
        QCOMPARE(d->kommentarText()->isEnabled(), kommentar);
        // Picking a format also replaces the target's extension with the lowercased format name,
        // e.g. "Standart.b64" for B64.
        QCOMPARE(d->packenNach()->currentText(),
                 QStringLiteral("c:\\Ziel\\Standart.") + format.toLower());
    }

    // ACE with SFX: ".exe", back to ".ace" when cleared; RAR then turns SFX off.
    void sfxEndung() {
        auto d = geladen({"a.txt"});
        QVERIFY(d);
        formatWaehlen(*d, QStringLiteral("ACE"));
        // Ticking SFX turns the ".ace" target into ".exe". Clearing it (next click) restores the
        // format's extension.
        d->sfxErstellen()->click();
        QCOMPARE(d->packenNach()->currentText(), QStringLiteral("c:\\Ziel\\Standart.exe"));
        d->sfxErstellen()->click();
        QCOMPARE(d->packenNach()->currentText(), QStringLiteral("c:\\Ziel\\Standart.ace"));
        // The third click leaves SFX on. Switching to RAR, which offers no SFX, must both clear it
        // and give ".rar" rather than keep ".exe".
        d->sfxErstellen()->click();
        formatWaehlen(*d, QStringLiteral("RAR"));
        QVERIFY(!d->sfxErstellen()->isChecked());
        QCOMPARE(d->packenNach()->currentText(), QStringLiteral("c:\\Ziel\\Standart.rar"));
    }

    void endungTauschen_data() {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("ergebnis");
        // Only the file name's last extension is replaced. The dot in the folder "my.dir" does not
        // count, so ".rar" is appended to "archiv".
        QTest::newRow("Punkt im Ordner") << "c:\\my.dir\\archiv"
                                         << "c:\\my.dir\\archiv.rar";
        // Of "x.tar.zip" only ".zip" is swapped, and ".tar" stays.
        QTest::newRow("letzte Endung") << "c:\\a\\x.tar.zip"
                                       << "c:\\a\\x.tar.rar";
        // A trailing dot is an empty extension: "name." becomes "name.rar", not "name..rar".
        QTest::newRow("Punkt am Ende") << "c:\\a\\name."
                                       << "c:\\a\\name.rar";
        // A bare file name with no folder part is handled the same way.
        QTest::newRow("nur Name") << "neu.zip"
                                  << "neu.rar";
    }
    void endungTauschen() {
        QFETCH(QString, ziel);
        QFETCH(QString, ergebnis);
        QCOMPARE(ZielEndungTauschen(ziel, QStringLiteral("rar")), ergebnis);
    }

    // Where a typed target lands; a folder is refused and the dialog stays open.
    void ziele_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("datei"); // below the scratch drive; empty: refused
        // A bare name lands in the folder of the source pane, Quelle.
        QTest::newRow("nackter Name") << "neu.zip"
                                      << "Quelle/neu.zip";
        // "c:\" is the root of the scratch folder, so "c:\Ziel\win.zip" is written to
        // Ziel/win.zip.
        QTest::newRow("Windows-Pfad") << "c:\\Ziel\\win.zip"
                                      << "Ziel/win.zip";
        // An absolute native path is used as it stands. NATIV is replaced in ziele once the
        // world's real folder is known.
        QTest::newRow("nativer Pfad") << "NATIV/Ziel/nativ.zip"
                                      << "Ziel/nativ.zip";
        // "c:\Ziel" exists as a folder, so the pack is refused.
        QTest::newRow("Ordner") << "c:\\Ziel"
                                << "";
    }
    void ziele() {
        QFETCH(QString, eingabe);
        QFETCH(QString, datei);
        eingabe.replace(QStringLiteral("NATIV"), m_welt->ordner());
        auto d = geladen({"a.txt"});
        QVERIFY(d);
        d->packenNach()->setEditText(eingabe);
        // Both scripts are set up before komprimieren so that the message boxes and modal windows
        // it opens are recorded rather than left waiting.
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        if (datei.isEmpty()) {
            QCOMPARE(meldungen.anzahl(), 1);
            QCOMPARE(meldungen.letzte().text,
                     QStringLiteral("Sie können Dateien nicht als einen Ordner komprimieren.\n"
                                    "muss ein Dateiname sein oder nicht existieren."));
            QCOMPARE(meldungen.letzte().titel, QStringLiteral("Parvane - Komprimieren"));
            // A refused target opens no modal window at all, not even the progress window. The
            // dialog is not accepted, so it stays open.
            QCOMPARE(modal.titel(), QStringList());
            QVERIFY(d->result() != QDialog::Accepted);
            return;
        }
        QCOMPARE(meldungen.anzahl(), 0);
        // On success, the only modal window is the progress window, and no message box appears.
        QCOMPARE(modal.titel(), QStringList{"Fortschrittanzeige"});
        QVERIFY(m_welt->da(datei));
        // unzip -tq tests every member's data quietly. Exit code 0 means the archive is intact.
        QCOMPARE(Laufen(QStringLiteral("unzip"), {QStringLiteral("-tq"), m_welt->p(datei)}).code,
                 0);
    }

    // The ring of targets: after value 25 of "LetzterEintrag" the next goes into "1".
    void zielRing() {
        // The ring index is set to 25, and the test expects the next stored target to go into slot
        // "1" with the index reset to 1.
        RegLongSchreiben(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterEintrag"), 25);
        auto d = geladen({"b.txt"});
        QVERIFY(d);
        d->packenNach()->setEditText(QStringLiteral("c:\\Ziel\\ring.zip"));
        // The format is picked explicitly because init deleted "LetzterPacker". After the pack it
        // must read 8, ZIP's index in Formate() plus one.
        formatWaehlen(*d, QStringLiteral("ZIP"));
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("1")),
                 QStringLiteral("c:\\Ziel\\ring.zip"));
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterEintrag")), 1);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterPacker")), 8);
        // The shared ring of the copy dialogs is not touched; the next dialog lists the target.
        QVERIFY(!EingabeListeLesen().contains(QStringLiteral("c:\\Ziel\\ring.zip")));
        auto naechster = geladen({"b.txt"});
        // A fresh dialog reloads the ring, so the target just stored is offered in its list.
        QVERIFY(naechster->packenNach()->findText(QStringLiteral("c:\\Ziel\\ring.zip")) >= 0);
    }

    // What the dialog enables for ZIP is honoured: subfolders off, the comment.
    void zipOptionen() {
        auto d = geladen({"Ordner"});
        QVERIFY(d);
        d->packenNach()->setEditText(QStringLiteral("c:\\Ziel\\optionen.zip"));
        // With subfolders off, packing "Ordner" keeps only its direct file eins.txt. zwei.txt in
        // Ordner/Unter must be missing from the listing.
        d->mitUnterOrdner()->setChecked(false);
        d->kommentarBenutzen()->setChecked(true);
        // The umlaut checks that the comment keeps non-ASCII text. unzip -z prints the archive
        // comment.
        d->kommentarText()->setPlainText(QStringLiteral("Grüße"));
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        QCOMPARE(meldungen.anzahl(), 0);
        const QString zip = m_welt->p(QStringLiteral("Ziel/optionen.zip"));
        const Werkzeug liste = Laufen(QStringLiteral("unzip"), {QStringLiteral("-l"), zip}, true);
        QVERIFY2(liste.ausgabe.contains(QStringLiteral("Ordner/eins.txt")),
                 qPrintable(liste.ausgabe));
        QVERIFY(!liste.ausgabe.contains(QStringLiteral("zwei.txt")));
        QVERIFY(Laufen(QStringLiteral("unzip"), {QStringLiteral("-z"), zip}, true)
                    .ausgabe.contains(QStringLiteral("Grüße")));
    }

    // A pack into ARJ and LZH through the dialog, checked by the formats' testers: its members
    // are those of a ZIP of the same selection, paths below the pane's folder, the empty folder
    // kept.
    void externeFormate_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("pruefer");
        QTest::newRow("ARJ") << "ARJ"
                             << "arj";
        QTest::newRow("LZH") << "LZH"
                             << "lhasa";
    }
    void externeFormate() {
        QFETCH(QString, format);
        QFETCH(QString, pruefer);
        // ARJ is packed with arj and LZH with jlha. LZH is tested with lhasa, and lsar reads both.
        const QString packer = format == u"ARJ" ? QStringLiteral("arj") : QStringLiteral("jlha");
        // Checks that each tool is on PATH, so a missing tool fails with a named message instead
        // of a failed run later.
        for (const QString& programm : {packer, pruefer, QStringLiteral("lsar")})
            QVERIFY2(!QStandardPaths::findExecutable(programm).isEmpty(),
                     qPrintable(programm + QStringLiteral(" is not installed")));
        MeldungSkript meldungen;
        ModalSkript modal;
        // The comparison ZIP gets a name of its own that includes the format, so it does not
        // collide with the other row or with Standart.zip.
        const QString zip = QStringLiteral("Ziel/vergleich-") + format + QStringLiteral(".zip");
        // ZIP is packed first and the tested format last. Each pack uses a fresh dialog. The order
        // matters because "LetzterPacker" must hold the tested format at the end.
        for (const QString& f : {QStringLiteral("ZIP"), format}) {
            auto d = geladen({"Ordner", "a.txt", "b.txt"});
            QVERIFY(d);
            formatWaehlen(*d, f);
            // Only the ZIP target is changed. The tested format keeps the proposed
            // "c:\Ziel\Standart.<ext>", read back below.
            if (f == u"ZIP")
                d->packenNach()->setEditText(QStringLiteral("c:\\") +
                                             QString(zip).replace(u'/', u'\\'));
            d->komprimieren();
            QCOMPARE(meldungen.anzahl(), 0);
        }
        const QString archiv = m_welt->p(QStringLiteral("Ziel/Standart.") + format.toLower());
        // Both testers take the "t" command, and exit code 0 means the archive tested clean.
        QCOMPARE(Laufen(pruefer, {QStringLiteral("t"), archiv}).code, 0);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterPacker")),
                 int(Packen::Formate().indexOf(format)) + 1);
        const QStringList vonZip = LsarSehen(m_welt->p(zip)).mitglieder;
        // The ZIP shows members relative to the pane's folder, folders with "/", and the empty
        // Ordner/Leer/. The other archive must list exactly the same set.
        QCOMPARE(vonZip,
                 (QStringList{"Ordner/", "Ordner/Leer/", "Ordner/Unter/", "Ordner/Unter/zwei.txt",
                              "Ordner/eins.txt", "a.txt", "b.txt"}));
        QCOMPARE(LsarSehen(archiv).mitglieder, vonZip);
    }

    // The extension typed decides the format: "alt.lzh" with ARJ in the list is packed as LZH.
    // When that takes away an option chosen (volumes), the user is told and nothing is packed.
    void formatNachEndung_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("teile");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("inhalt"); // lsar's format of what was written; empty: nothing
        QTest::addColumn<QString>("danach"); // the format the list shows afterwards
        // The ".lzh" extension overrides the ARJ picked in the list. lsar must see LZH, and the
        // list shows LZH afterwards.
        QTest::newRow("ARJ, alt.lzh") << "ARJ" << false << "alt.lzh"
                                      << "LZH"
                                      << "LZH";
        // An upper-case extension is recognised as well.
        QTest::newRow("LZH, NEU.ARJ") << "LZH" << false << "NEU.ARJ"
                                      << "ARJ"
                                      << "ARJ";
        QTest::newRow("ZIP, z.arj") << "ZIP" << false << "z.arj"
                                    << "ARJ"
                                    << "ARJ";
        // Switching ARJ to LZH removes volumes, which LZH does not offer (formatTabelle). The pack
        // is refused with a message, yet the list still switches to LZH.
        QTest::newRow("ARJ in Teilen, teile.lzh") << "ARJ" << true << "teile.lzh"
                                                  << ""
                                                  << "LZH";
        // An extension that names no format leaves the chosen ARJ in place. The file keeps the
        // name sicherung.dat.
        QTest::newRow("ARJ, sicherung.dat") << "ARJ" << false << "sicherung.dat"
                                            << "ARJ"
                                            << "ARJ";
    }
    void formatNachEndung() {
        QFETCH(QString, format);
        QFETCH(bool, teile);
        QFETCH(QString, ziel);
        QFETCH(QString, inhalt);
        QFETCH(QString, danach);
        auto d = geladen({"a.txt"});
        QVERIFY(d);
        formatWaehlen(*d, format);
        d->packenNach()->setEditText(QStringLiteral("c:\\Ziel\\") + ziel);
        if (teile) {
            d->multiVolumeErstellen()->setChecked(true);
            // A number of at least 64, so any refusal comes from the format switch and not from
            // the size (see volumenUngueltig).
            d->volumeGroesse()->setEditText(QStringLiteral("1440"));
        }
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        QCOMPARE(d->packFormat()->currentText(), danach);
        const QString datei = m_welt->p(QStringLiteral("Ziel/") + ziel);
        // Refused case: exactly one message mentioning "in Teilen", no progress window, no file,
        // and the dialog not accepted.
        if (inhalt.isEmpty()) {
            QCOMPARE(meldungen.anzahl(), 1);
            QVERIFY2(meldungen.letzte().text.contains(QStringLiteral("in Teilen")),
                     qPrintable(meldungen.letzte().text));
            QCOMPARE(modal.titel(), QStringList());
            QVERIFY(!QFileInfo::exists(datei));
            QVERIFY(d->result() != QDialog::Accepted);
            return;
        }
        QCOMPARE(meldungen.anzahl(), 0);
        QCOMPARE(LsarSehen(datei).format, inhalt);
        // The remembered format is the one the extension chose, not the one picked before
        // komprimieren.
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterPacker")),
                 int(Packen::Formate().indexOf(danach)) + 1);
    }

    // A self-extracting ZIP: unzip passes it, and run in an empty folder it unpacks the files.
    void zipSfx() {
        auto d = geladen({"a.txt", "b.txt"});
        QVERIFY(d);
        formatWaehlen(*d, QStringLiteral("ZIP"));
        d->sfxErstellen()->click();
        // SFX turns the ZIP target into ".exe", as it does for ACE.
        QCOMPARE(d->packenNach()->currentText(), QStringLiteral("c:\\Ziel\\Standart.exe"));
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        QCOMPARE(meldungen.anzahl(), 0);
        const QString exe = m_welt->p(QStringLiteral("Ziel/Standart.exe"));
        QVERIFY(QFileInfo(exe).isExecutable());
        // unzip accepts the executable as a ZIP.
        QCOMPARE(Laufen(QStringLiteral("unzip"), {QStringLiteral("-tq"), exe}).code, 0);
        const QString aus = m_welt->p(QStringLiteral("sfx-aus"));
        QVERIFY(QDir().mkpath(aus));
        // The program runs with no arguments in the empty folder sfx-aus, where it must unpack
        // a.txt with its content "a". The wait gives up after 30 seconds.
        QProcess lauf;
        lauf.setWorkingDirectory(aus);
        lauf.start(exe, QStringList{});
        QVERIFY(lauf.waitForFinished(30000));
        QCOMPARE(lauf.exitCode(), 0);
        QCOMPARE(m_welt->inhalt(QStringLiteral("sfx-aus/a.txt")), QByteArray("a"));
        // After the pack, no hidden file matching ".packen-*" may remain in Ziel.
        QVERIFY(QDir(m_welt->p(QStringLiteral("Ziel")))
                    .entryList({".packen-*"}, QDir::Hidden | QDir::Files)
                    .isEmpty());
    }

    // A split ZIP: pieces no larger than the volume size, "name.z01" ... and "name.zip" last,
    // that unpack to the same bytes. Under 65,536 bytes (the smallest piece the splitter makes)
    // the pieces take that size; the smallest size allowed, 64, must not be refused.
    void zipTeile_data() {
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<qint64>("hoechstens");
        QTest::addColumn<int>("anzahl");
        // The sizes are read in units of 1000 bytes: 360 caps pieces at 360,000 bytes. 819,200
        // bytes of random data need 819,200 / 360,000 ≈ 2.3, so 3 pieces.
        QTest::newRow("360") << "360" << qint64(360000) << 3;
        // 64 means 64,000 bytes, which is below the splitter's 65,536. So pieces take 65,536
        // bytes, and 819,200 / 65,536 = 12.5 gives 13 pieces.
        QTest::newRow("64, das Kleinste") << "64" << qint64(65536) << 13;
        // 65,000 is also below 65,536, so the row expects the same cap and count.
        QTest::newRow("65") << "65" << qint64(65536) << 13;
    }
    void zipTeile() {
        QFETCH(QString, groesse);
        QFETCH(qint64, hoechstens);
        QFETCH(int, anzahl);
        // Random bytes hardly compress, so the archive stays about 800 KiB and the piece counts
        // above hold.
        QByteArray zufall(800 * 1024, Qt::Uninitialized);
        for (char& c : zufall)
            c = char(QRandomGenerator::global()->generate());
        m_welt->dateiAnlegen(QStringLiteral("Quelle/gross.bin"), zufall);
        auto d = geladen({"gross.bin"});
        QVERIFY(d);
        formatWaehlen(*d, QStringLiteral("ZIP"));
        const QString stamm = QStringLiteral("teile") + groesse;
        d->packenNach()->setEditText(QStringLiteral("c:\\Ziel\\") + stamm + QStringLiteral(".zip"));
        d->multiVolumeErstellen()->setChecked(true);
        d->volumeGroesse()->setEditText(groesse);
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        QCOMPARE(meldungen.anzahl(), 0);
        QStringList erwartet;
        // For 3 pieces: "teile360.z01", "teile360.z02", and then "teile360.zip" last.
        for (int i = 1; i < anzahl; ++i)
            erwartet << QStringLiteral("%1.z%2").arg(stamm).arg(i, 2, 10, QLatin1Char('0'));
        erwartet << stamm + QStringLiteral(".zip");
        const QStringList stuecke =
            QDir(m_welt->p(QStringLiteral("Ziel")))
                .entryList({stamm + QStringLiteral(".*")}, QDir::Files, QDir::Name);
        // The folder listing must match exactly, so no extra or missing piece passes.
        QCOMPARE(stuecke, erwartet);
        for (const QString& s : stuecke)
            QVERIFY(QFileInfo(m_welt->p(QStringLiteral("Ziel/") + s)).size() <= hoechstens);
        WERKZEUGE_NOETIG("7zz");
        const QString aus = m_welt->p(stamm + QStringLiteral("-aus"));
        // 7zz is handed the final ".zip" piece and must read the ".zNN" pieces beside it to
        // extract gross.bin.
        QCOMPARE(Laufen(QStringLiteral("7zz"),
                        {QStringLiteral("x"), QStringLiteral("-o") + aus,
                         m_welt->p(QStringLiteral("Ziel/") + stamm + QStringLiteral(".zip"))})
                     .code,
                 0);
        // Byte-for-byte equality with the random input proves the pieces were joined in order.
        QCOMPARE(m_welt->inhalt(stamm + QStringLiteral("-aus/gross.bin")), zufall);
    }

    // A volume size that is no number of at least 64 is refused in the dialog.
    void volumenUngueltig() {
        auto d = geladen({"a.txt"});
        QVERIFY(d);
        // ARJ is chosen because it offers volumes, so the size box is enabled and read.
        formatWaehlen(*d, QStringLiteral("ARJ"));
        d->packenNach()->setEditText(QStringLiteral("c:\\Ziel\\ungueltig.arj"));
        d->multiVolumeErstellen()->setChecked(true);
        // "abc" is no number, so the dialog shows one message, opens no progress window and writes
        // nothing.
        d->volumeGroesse()->setEditText(QStringLiteral("abc"));
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(modal.titel(), QStringList());
        QVERIFY(!m_welt->da(QStringLiteral("Ziel/ungueltig.arj")));
    }

    // Without a packer for the format nothing is written and the reason is given word for word.
    void packerFehlt() {
        auto d = geladen({"a.txt"});
        QVERIFY(d);
        // Nothing in this world sets a packer for ACE.
        formatWaehlen(*d, QStringLiteral("ACE"));
        MeldungSkript meldungen;
        ModalSkript modal;
        d->komprimieren();
        QCOMPARE(meldungen.anzahl(), 1);
        QCOMPARE(meldungen.letzte().text,
                 QStringLiteral("Für ACE-Archive ist kein Packprogramm eingestellt."));
        QVERIFY(!m_welt->da(QStringLiteral("Ziel/Standart.ace")));
        // Refused: neither target nor format is remembered.
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, RingPfad(), QStringLiteral("LetzterPacker")), 0);
    }

    // The pane context menu's "Kom&primieren" is on and opens the dialog.
    void kontextMenue() {
        KontextMenue menue(form());
        waehlen({"a.txt"});
        // The menu is built for pane 1's current entry. Entry 12 must be the pack command, enabled
        // for a marked file.
        menue.erstellen(form().pane(1).itemNames.value(form().fenster(1)->aktuellerEintrag()), 1);
        QAction* eintrag = menue.eintrag(12);
        QCOMPARE(eintrag->text(), QStringLiteral("Kom&primieren"));
        QVERIFY(eintrag->isEnabled());
        QStringList titel;
        // The handler records each modal title and rejects the dialog, so trigger returns without
        // packing.
        ModalSkript modal([&](QDialog& d) {
            titel.append(d.windowTitle());
            d.reject();
        });
        eintrag->trigger();
        QCOMPARE(titel, QStringList{"Komprimieren"});
    }

    // Alt+F5 on a folder and two files: the dialog says what it packs and proposes Standart.zip;
    // its start button writes an archive that unzip passes. The context menu's entry is on.
    void altF5() {
        // Entry 13 of the "Datei" menu is the command reached by Alt+F5. Its "befehl" property and
        // those of "Archiv" entries 0, 4 and 6 must be set.
        QAction* befehl = form().menueEintrag(QStringLiteral("Datei"), 13);
        QVERIFY(befehl->property("befehl").toBool());
        for (int i : {0, 4, 6})
            QVERIFY(form().menueEintrag(QStringLiteral("Archiv"), i)->property("befehl").toBool());
        waehlen({"Ordner", "a.txt", "b.txt"});
        QVERIFY(befehl->isEnabled());
        QString text, ziel;
        MeldungSkript meldungen;
        // The handler acts only on the pack dialog: it reads the label and target by object name,
        // then clicks "&Komprimieren". Other windows, such as the progress window, pass through
        // untouched.
        ModalSkript modal([&](QDialog& d) {
            if (d.windowTitle() != u"Komprimieren")
                return;
            text = d.findChild<QLabel*>(QStringLiteral("Text1"))->text();
            ziel = d.findChild<QComboBox*>(QStringLiteral("PackenNach"))->currentText();
            for (QPushButton* s : d.findChildren<QPushButton*>())
                if (s->text() == u"&Komprimieren")
                    s->click();
        });
        // The window must be active before the key click, or Alt+F5 would not reach the pane's
        // view. QTRY_VERIFY waits until it is.
        form().activateWindow();
        QTRY_VERIFY(form().isActiveWindow());
        QTest::keyClick(form().fenster(1)->ansicht(), Qt::Key_F5, Qt::AltModifier);
        QCOMPARE(text, QStringLiteral("1 Ordner und 2 Dateien"));
        QCOMPARE(ziel, QStringLiteral("c:\\Ziel\\Standart.zip"));
        // The progress window opened by the start button is among the recorded modal titles.
        QVERIFY(modal.titel().contains(QStringLiteral("Fortschrittanzeige")));
        const Werkzeug test = Laufen(QStringLiteral("unzip"),
                                     {QStringLiteral("-t"), m_welt->p("Ziel/Standart.zip")}, true);
        QCOMPARE(test.code, 0);
        // unzip -t lists each member as it tests it, so the output must include the nested file
        // Ordner/Unter/zwei.txt.
        QVERIFY(test.ausgabe.contains(QStringLiteral("Ordner/Unter/zwei.txt")));
    }
};

QTEST_MAIN(TestPackenDialog)
#include "tst_packen_dialog.moc"
