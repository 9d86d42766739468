/*
 * Tests the main editor form's file handling end to end: opening through a scripted dialog or the
 * command line, formatted and unformatted loading, saving and save as, inserting files, and the
 * messages and state left when a load or save fails. Each slot builds its own form on files
 * created in a scratch folder owned by a single TestUmgebung. SkriptDialogeEinsetzen puts queued
 * answers in place of the form's file dialogs, and MeldungSkript records message boxes and answers
 * them. File contents are checked by reading the bytes back from disk after the form has saved.
 */
#include "archives/roh_namen.h"
#include "common/registry.h"
#include "editor/quoril_einstellungen.h"
#include "editor/quoril_haupt_form.h"
#include "editor/quoril_test_dialoge.h"
#include "editor/rtf_editor.h"
#include "oberflaeche/meldung.h"
#include "platform/native_namen.h"
#include "support/testumgebung.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

// Opening, saving and inserting files through the window, formatted and unformatted.
class TestQuorilDateien : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

    // Returns a marker instead of an empty array when the file cannot be opened, so a missing file
    // fails a comparison instead of matching empty content.
    static QByteArray lesen(const QString& pfad) {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
    }

    // Opens by raw byte path through stdio, so names that are not valid UTF-8 reach the file
    // system unchanged. Reads at most 256 bytes, which is enough for the short contents compared
    // here.
    static QByteArray rohLesen(const QByteArray& pfad) {
        QByteArray inhalt(256, 0);
        FILE* f = std::fopen(pfad.constData(), "rb");
        if (!f)
            return "<fehlt>";
        // fread returns how many bytes it read, and the buffer is shrunk to that count. A 6-byte
        // file therefore yields exactly 6 bytes and no trailing zeros.
        inhalt.resize(qsizetype(std::fread(inhalt.data(), 1, size_t(inhalt.size()), f)));
        std::fclose(f);
        return inhalt;
    }

    // QTextCursor::charFormat at a position gives the format of the character before it. So
    // formatBei(feld, 8) reports character index 7, and position 0 reports the block's start
    // format.
    static QTextCharFormat formatBei(const QTextEdit* feld, int position) {
        QTextCursor cursor(feld->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }

    // Replaces the whole text as typing would (setPlainText would clear the modified flag).
    static void ersetzen(QTextEdit* feld, const QString& text) {
        QTextCursor cursor(feld->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
    }

    // The anchor stays at von and the cursor moves to bis. Setting the cursor on the widget makes
    // later toolbar and menu actions act on that selection.
    static void auswaehlen(QTextEdit* feld, int von, int bis) {
        QTextCursor cursor(feld->document());
        cursor.setPosition(von);
        cursor.setPosition(bis, QTextCursor::KeepAnchor);
        feld->setTextCursor(cursor);
    }

    // Saves with a file size limit that the data does not fit into: a full disk, for root too.
    static bool mitGrenzeSpeichern(QuorilHauptForm& form, rlim_t grenze) {
        // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending
        // the test process. The hard limit is kept, which allows the old soft limit to be restored
        // afterwards. The limit and the signal are restored in the reverse order from how they
        // were changed.
        const auto vorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit alt{};
        getrlimit(RLIMIT_FSIZE, &alt);
        const rlimit eng{grenze, alt.rlim_max};
        setrlimit(RLIMIT_FSIZE, &eng);
        const bool ergebnis = form.speichern();
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, vorher);
        return ergebnis;
    }

    // Plain text is "Hallo fett und rot", 18 characters. "fett" (indices 6 to 9) is bold and "rot"
    // (15 to 17) uses colour table entry 1, pure red.
    const QByteArray rtfBeispiel = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                   "{\\colortbl;\\red255\\green0\\blue0;}"
                                   "\\f0\\fs24 Hallo {\\b fett} und {\\cf1 rot}\\par}";

private slots:
    void initTestCase() { m_umgebung = std::make_unique<TestUmgebung>(); }
    // Deletes the stored settings key before every slot, so a load mode chosen through the Extra
    // menu in one test cannot carry over into the next.
    void init() { RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, QuorilSchluessel); }

    void oeffnenUeberDialog() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("o/brief.txt"), "Zeile\n");
        QuorilHauptForm form;
        SkriptDialoge* dialoge = SkriptDialogeEinsetzen(form);
        // With no queued answer the open dialog yields nothing, so opening fails and the untitled
        // window title stays.
        QVERIFY(!form.oeffnen());
        QCOMPARE(form.windowTitle(), QStringLiteral("Unbenannt - Orbelane Quoril v2.0"));
        dialoge->oeffnenAntworten << pfad;
        QVERIFY(form.oeffnen());
        QCOMPARE(form.rtfEditor()->toPlainText(), QStringLiteral("Zeile\n"));
        QCOMPARE(form.windowTitle(), QStringLiteral("brief.txt - Orbelane Quoril v2.0"));
        QCOMPARE(form.aktuellerPfad(), pfad);
        QVERIFY(!form.geaendert());
        // Loading must not leave an undo step, so the user cannot undo back to an empty document.
        QVERIFY(!form.rtfEditor()->document()->isUndoAvailable());
    }

    void unformatiertLadenUndSpeichern() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("u/brief.rtf"), rtfBeispiel);
        QuorilHauptForm form;
        // Extra item 4 selects unformatted loading, as textDateiBleibtGleich shows. Extra item 1
        // is triggered as well before the load.
        form.menuePunkt(QStringLiteral("Extra"), 4)->trigger();
        form.menuePunkt(QStringLiteral("Extra"), 1)->trigger();
        QVERIFY(form.dateiLaden(pfad));
        QCOMPARE(form.rtfEditor()->toPlainText(), QStringLiteral("Hallo fett und rot"));
        // Positions 1 to 18 cover characters 0 to 17, so every character is checked for bold and
        // for colour. Both must be absent when the RTF is taken as plain text.
        for (int i = 0; i < 18; ++i) {
            QVERIFY(!IstFett(formatBei(form.rtfEditor(), i + 1).fontWeight()));
            QVERIFY(!formatBei(form.rtfEditor(), i + 1).hasProperty(QTextFormat::ForegroundBrush));
        }
        form.rtfEditor()->append(QStringLiteral("neu"));
        QVERIFY(form.speichern());
        // The append adds a new block, which is saved as a single LF with no line end after "neu".
        QCOMPARE(lesen(pfad), QByteArray("Hallo fett und rot\nneu"));
    }

    void formatiertLadenZeigtFormat() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("f/brief.rtf"), rtfBeispiel);
        QuorilHauptForm form;
        // Extra item 3 selects formatted loading.
        form.menuePunkt(QStringLiteral("Extra"), 3)->trigger();
        QVERIFY(form.dateiLaden(pfad));
        QCOMPARE(form.rtfEditor()->toPlainText(), QStringLiteral("Hallo fett und rot"));
        // Position 8 reads character 7, the "e" in "fett", which is bold. Position 3 reads the "l"
        // in "Hallo", and position 17 reads the "o" in "rot", which is red.
        QVERIFY(IstFett(formatBei(form.rtfEditor(), 8).fontWeight()));
        QVERIFY(!IstFett(formatBei(form.rtfEditor(), 3).fontWeight()));
        QCOMPARE(formatBei(form.rtfEditor(), 17).foreground().color(), QColor(255, 0, 0));
        QVERIFY(!form.geaendert());
        // Typing at a bold word continues bold, and the tool bar shows it.
        QTextCursor cursor = form.rtfEditor()->textCursor();
        // At position 7 the character before the cursor is the bold "f", so toolbar button 12, the
        // bold toggle, is checked. The X typed here lands at index 7, so position 8 reads it as
        // bold.
        cursor.setPosition(7);
        form.rtfEditor()->setTextCursor(cursor);
        QVERIFY(form.schalter(12)->isChecked());
        form.rtfEditor()->insertPlainText(QStringLiteral("X"));
        QVERIFY(IstFett(formatBei(form.rtfEditor(), 8).fontWeight()));
    }

    // After loading, the cursor at the start takes the format of the first character.
    void formatAmAnfangNachLaden() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("f/fett.rtf"),
                                                      "{\\rtf1\\ansi {\\b Fett} normal\\par}");
        QuorilHauptForm form;
        form.menuePunkt(QStringLiteral("Extra"), 3)->trigger();
        QVERIFY(form.dateiLaden(pfad));
        // At position 0 there is no character before the cursor. The check on button 12 shows that
        // the form gives the cursor the first character's bold format, and the typed "A" at index
        // 0 comes out bold.
        QCOMPARE(form.rtfEditor()->textCursor().position(), 0);
        QVERIFY(form.schalter(12)->isChecked());
        QTest::keyClicks(form.rtfEditor(), QStringLiteral("A"));
        QCOMPARE(form.rtfEditor()->toPlainText(), QStringLiteral("AFett normal"));
        QVERIFY(IstFett(formatBei(form.rtfEditor(), 1).fontWeight()));
    }

    // Formatted save and load give back bold, italic, colour and alignment.
    void formatiertRundreise() {
        const QString pfad = m_umgebung->ordner() + QStringLiteral("/rund.rtf");
        {
            QuorilHauptForm form;
            SkriptDialoge* dialoge = SkriptDialogeEinsetzen(form);
            // Extra item 0 is triggered before any formatting is applied.
            form.menuePunkt(QStringLiteral("Extra"), 0)->trigger();
            RtfEditor* feld = form.rtfEditor();
            feld->setPlainText(QStringLiteral("fett kursiv blau\nMitte\nRechts"));
            // Layout: "fett" is 0 to 3, "kursiv" 5 to 10, "blau" 12 to 15, "Mitte" 17 to 21 in
            // block 1, and "Rechts" 23 to 28 in block 2. Button 12 makes the first range bold and
            // button 13 makes the second italic. Format items 3 and 4 center block 1 and
            // right-align block 2, since a one-character selection is enough to reach the block.
            auswaehlen(feld, 0, 4);
            form.schalter(12)->trigger();
            auswaehlen(feld, 5, 11);
            form.schalter(13)->trigger();
            auswaehlen(feld, 12, 16);
            QTextCharFormat blau;
            blau.setForeground(QColor(0, 0, 255));
            feld->mergeCurrentCharFormat(blau);
            auswaehlen(feld, 17, 18);
            form.menuePunkt(QStringLiteral("Format"), 3)->trigger();
            auswaehlen(feld, 23, 24);
            form.menuePunkt(QStringLiteral("Format"), 4)->trigger();
            dialoge->speichernAntworten << pfad;
            QVERIFY(form.speichern());
            QCOMPARE(form.windowTitle(), QStringLiteral("rund.rtf - Orbelane Quoril v2.0"));
            QVERIFY(!form.geaendert());
        }
        QVERIFY(lesen(pfad).startsWith("{\\rtf"));
        QuorilHauptForm form;
        form.menuePunkt(QStringLiteral("Extra"), 3)->trigger();
        QVERIFY(form.dateiLaden(pfad));
        const RtfEditor* feld = form.rtfEditor();
        QCOMPARE(feld->toPlainText(), QStringLiteral("fett kursiv blau\nMitte\nRechts"));
        // Positions 2, 8 and 14 read characters 1, 7 and 13, one inside each formatted word. Only
        // the horizontal bits of the alignment are compared.
        QVERIFY(IstFett(formatBei(feld, 2).fontWeight()));
        QVERIFY(!formatBei(feld, 2).fontItalic());
        QVERIFY(formatBei(feld, 8).fontItalic());
        QVERIFY(!IstFett(formatBei(feld, 8).fontWeight()));
        QCOMPARE(formatBei(feld, 14).foreground().color(), QColor(0, 0, 255));
        const QTextDocument* dokument = feld->document();
        QCOMPARE(dokument->findBlockByNumber(0).blockFormat().alignment() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QCOMPARE(dokument->findBlockByNumber(1).blockFormat().alignment() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(dokument->findBlockByNumber(2).blockFormat().alignment() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    }

    // A plain text file keeps its encoding and line ends: unchanged, it saves back byte for byte.
    void textDateiBleibtGleich_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("formatiertLaden");
        // The first row ends in an empty line. The second row drops it and is loaded in formatted
        // mode, so both load modes must give back the same bytes.
        QTest::newRow("windows-1252, CRLF") << QByteArray("Gr\xfc\xdf"
                                                          "e\r\nPreis 5\x80\xa0netto\r\n\r\n")
                                            << false;
        QTest::newRow("windows-1252, CRLF, formatted load")
            << QByteArray("Gr\xfc\xdf"
                          "e\r\nPreis 5\x80\xa0netto\r\n")
            << true;
        QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xef\xbb\xbfStra\xc3\x9f"
                                                          "e\n\tx\n")
                                            << false;
        QTest::newRow("UTF-8, no line end at the end") << QByteArray("a\nb") << true;
    }
    void textDateiBleibtGleich() {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, formatiertLaden);
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("t/text.txt"), inhalt);
        QuorilHauptForm form;
        // The ternary picks Extra item 3 for a formatted load and item 4 for an unformatted one.
        form.menuePunkt(QStringLiteral("Extra"), formatiertLaden ? 3 : 4)->trigger();
        QVERIFY(form.dateiLaden(pfad));
        // The document is saved without any edit, and the file must still match the input byte for
        // byte.
        QVERIFY(form.speichern());
        QCOMPARE(lesen(pfad), inhalt);
    }

    void textDateiGeaendertBehaeltZeilenende() {
        const QString pfad =
            m_umgebung->dateiAnlegen(QStringLiteral("t/crlf.txt"), "eins\xe4\r\nzwei\r\n");
        QuorilHauptForm form;
        QVERIFY(form.dateiLaden(pfad));
        QTextCursor cursor(form.rtfEditor()->document());
        cursor.movePosition(QTextCursor::End);
        // The added line has to be written in the file's own encoding and with CRLF, as the
        // expected bytes show. After the save the modified flag is cleared.
        cursor.insertText(QStringLiteral("dr\u00fcI\n"));
        QVERIFY(form.geaendert());
        QVERIFY(form.speichern());
        QCOMPARE(lesen(pfad), QByteArray("eins\xe4\r\nzwei\r\ndr\xfcI\r\n"));
        QVERIFY(!form.geaendert());
    }

    // A name that is not UTF-8, opened from the command line as F4 passes it, is read and saved
    // under its own bytes; the file whose name is its replacement-character twin stays as it was.
    void fremderNameUndZwilling() {
        const QByteArray ordner = NativBytes(m_umgebung->ordner()) + '/';
        const QByteArray name = ordner + "Gr\xfc\xdf"
                                         "e.txt";
        const QByteArray zwilling = ordner + "Gr\xef\xbf\xbd\xef\xbf\xbd"
                                             "e.txt";
        // name.mid(ordner.size()) strips the folder prefix and leaves only the raw file name that
        // RohDateiAnlegen creates in the folder.
        QVERIFY(RohDateiAnlegen(m_umgebung->ordner(), name.mid(ordner.size()), "fremd"));
        QVERIFY(RohDateiAnlegen(m_umgebung->ordner(), zwilling.mid(ordner.size()), "Zwilling"));
        QuorilHauptForm form;
        form.befehlszeileOeffnen(NativText(name));
        QCOMPARE(form.rtfEditor()->toPlainText(), QStringLiteral("fremd"));
        ersetzen(form.rtfEditor(), QStringLiteral("anders"));
        QVERIFY(form.speichern());
        // The twin must still hold its own content. This shows the save wrote under the original
        // bytes and not under a name rebuilt from decoded text.
        QCOMPARE(rohLesen(name), QByteArray("anders"));
        QCOMPARE(rohLesen(zwilling), QByteArray("Zwilling"));
        // The scratch folder's removal cannot name these.
        std::remove(name.constData());
        std::remove(zwilling.constData());
    }

    // A document that carries the name Unbenannt always asks for a name.
    void unbenanntFragtNachNamen() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("n/Unbenannt"), "alt");
        QuorilHauptForm form;
        SkriptDialoge* dialoge = SkriptDialogeEinsetzen(form);
        QVERIFY(form.dateiLaden(pfad));
        QCOMPARE(form.dokumentName(), QStringLiteral("Unbenannt"));
        ersetzen(form.rtfEditor(), QStringLiteral("neu"));
        // No answer is queued, so the dialog yields nothing and the save fails. It was still
        // offered the file's own path, the old content is untouched and the document stays
        // modified.
        QVERIFY(!form.speichern());
        QCOMPARE(dialoge->speichernVorschlaege, QStringList{pfad});
        QCOMPARE(lesen(pfad), QByteArray("alt"));
        QVERIFY(form.geaendert());

        dialoge->speichernAntworten << pfad;
        QVERIFY(form.speichern());
        QCOMPARE(lesen(pfad), QByteArray("neu"));
        // The second save asks again even though the document was given a name, so two suggestions
        // are recorded.
        QCOMPARE(dialoge->speichernVorschlaege.size(), 2);
    }

    void neuesDokumentFragtNachNamen() {
        QuorilHauptForm form;
        SkriptDialoge* dialoge = SkriptDialogeEinsetzen(form);
        form.rtfEditor()->setPlainText(QStringLiteral("x"));
        QVERIFY(!form.speichern());
        // An unsaved new document is offered the plain name as the suggestion, without any folder.
        QCOMPARE(dialoge->speichernVorschlaege, QStringList{"Unbenannt"});
        // Save as for a named document starts at its own path.
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("n/da.txt"), "da");
        QVERIFY(form.dateiLaden(pfad));
        // With no answer the save as fails, and the loaded path is kept.
        QVERIFY(!form.speichernUnter());
        QCOMPARE(dialoge->speichernVorschlaege.last(), pfad);
        QCOMPARE(form.aktuellerPfad(), pfad);
    }

    void speichernUnterNeuerName() {
        const QString alt = m_umgebung->dateiAnlegen(QStringLiteral("s/alt.txt"), "Text");
        const QString neu = m_umgebung->ordner() + QStringLiteral("/s/neu.txt");
        QuorilHauptForm form;
        SkriptDialoge* dialoge = SkriptDialogeEinsetzen(form);
        QVERIFY(form.dateiLaden(alt));
        dialoge->speichernAntworten << neu;
        QVERIFY(form.speichernUnter());
        QCOMPARE(form.aktuellerPfad(), neu);
        QCOMPARE(form.windowTitle(), QStringLiteral("neu.txt - Orbelane Quoril v2.0"));
        QCOMPARE(lesen(neu), QByteArray("Text"));
        // The old file is left as it was; only the form's path and title switch to the new name.
        QCOMPARE(lesen(alt), QByteArray("Text"));
    }

    // A save that cannot even start: a folder of the path is a file.
    void speichernUnterScheitert() {
        const QString datei = m_umgebung->dateiAnlegen(QStringLiteral("keinordner"), "x");
        QuorilHauptForm form;
        SkriptDialoge* dialoge = SkriptDialogeEinsetzen(form);
        ersetzen(form.rtfEditor(), QStringLiteral("Text"));
        // The answer names a path below an existing regular file, so the file cannot be created.
        dialoge->speichernAntworten << datei + QStringLiteral("/brief.txt");
        MeldungSkript skript;
        QVERIFY(!form.speichernUnter());
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Quoril"));
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Kritisch);
        QVERIFY(skript.letzte().text.startsWith(
            QStringLiteral("Datei konnte nicht geladen bzw. gespeichert werden.")));
        QVERIFY(skript.letzte().text.contains(QStringLiteral("Pfad nicht gefunden")));
        // After the failure the document stays modified and untitled, with an empty path.
        QVERIFY(form.geaendert());
        QCOMPARE(form.aktuellerPfad(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Unbenannt - Orbelane Quoril v2.0"));
    }

    // A save that runs out of room leaves the old file, says so and keeps the document modified.
    void speichernVollLaesstAlteDatei() {
        const QByteArray alt("alter Inhalt\n");
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("v/brief.txt"), alt);
        QuorilHauptForm form;
        QVERIFY(form.dateiLaden(pfad));
        // 20000 characters need more than the 4096-byte limit, so the write cannot finish.
        ersetzen(form.rtfEditor(), QString(20000, QLatin1Char('n')));
        MeldungSkript skript;
        QVERIFY(!mitGrenzeSpeichern(form, 4096));
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Quoril"));
        QVERIFY(skript.letzte().text.contains(QStringLiteral("Datenträger voll")));
        QCOMPARE(lesen(pfad), alt);
        QVERIFY(form.geaendert());
        // The folder holding only brief.txt shows the failed save left no extra or partial file
        // behind.
        QCOMPARE(QDir(m_umgebung->ordner() + QStringLiteral("/v")).entryList(QDir::Files),
                 QStringList{"brief.txt"});

        // The end is refused as well when the save question's save fails.
        skript.antworten(MeldungAntwort::Ja);
        // Same limit handling as mitGrenzeSpeichern, applied around beenden instead of speichern.
        const auto vorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze{};
        getrlimit(RLIMIT_FSIZE, &grenze);
        const rlimit eng{4096, grenze.rlim_max};
        setrlimit(RLIMIT_FSIZE, &eng);
        const bool beendet = form.beenden();
        setrlimit(RLIMIT_FSIZE, &grenze);
        std::signal(SIGXFSZ, vorher);
        QVERIFY(!beendet);
        QCOMPARE(lesen(pfad), alt);
    }

    void ladenScheitertBehaeltDokument() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("l/da.txt"), "da");
        QuorilHauptForm form;
        QVERIFY(form.dateiLaden(pfad));
        ersetzen(form.rtfEditor(), QStringLiteral("bearbeitet"));
        MeldungSkript skript;
        // One load fails on a missing file and one on a folder, and each raises its own message,
        // two in all. Neither failure replaces the edited text or the path.
        QVERIFY(!form.dateiLaden(m_umgebung->ordner() + QStringLiteral("/l/fehlt.txt")));
        QVERIFY(!form.dateiLaden(m_umgebung->ordner() + QStringLiteral("/l")));
        QCOMPARE(skript.anzahl(), 2);
        QVERIFY(
            skript.letzte().text.startsWith(QStringLiteral("Datei konnte nicht geladen werden.")));
        QCOMPARE(skript.letzte().titel, QStringLiteral("Quoril"));
        QCOMPARE(skript.letzte().symbol, MeldungSymbol::Kritisch);
        QCOMPARE(form.rtfEditor()->toPlainText(), QStringLiteral("bearbeitet"));
        QCOMPARE(form.aktuellerPfad(), pfad);
        QVERIFY(form.geaendert());
    }

    void dateiEinfuegen() {
        const QString rtf =
            m_umgebung->dateiAnlegen(QStringLiteral("e/teil.rtf"), "{\\rtf1\\ansi {\\b x}}");
        const QString text = m_umgebung->dateiAnlegen(QStringLiteral("e/teil.txt"), "\xe4\r\n");
        QuorilHauptForm form;
        SkriptDialoge* dialoge = SkriptDialogeEinsetzen(form);
        RtfEditor* feld = form.rtfEditor();
        // Selecting index 1 selects "Z", which the inserted content replaces. Two answers are
        // queued: the Extra item 6 action takes the RTF file and the direct dateiEinfuegen call
        // takes the text file.
        feld->setPlainText(QStringLiteral("AZB"));
        auswaehlen(feld, 1, 2);
        dialoge->oeffnenAntworten << rtf << text;
        form.menuePunkt(QStringLiteral("Extra"), 6)->trigger();
        // Position 2 reads character 1, the inserted "x", which keeps its bold format from the
        // RTF.
        QCOMPARE(feld->toPlainText(), QStringLiteral("AxB"));
        QVERIFY(IstFett(formatBei(feld, 2).fontWeight()));
        form.dateiEinfuegen();
        // The text file is inserted at the cursor after "x", with its CRLF turned into one line
        // break. Inserting marks the document modified but does not give it a path.
        QCOMPARE(feld->toPlainText(), QStringLiteral("Ax\u00e4\nB"));
        QVERIFY(form.geaendert());
        QCOMPARE(form.aktuellerPfad(), QString());
    }
};

// QTEST_MAIN creates the application object and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestQuorilDateien)
#include "tst_quoril_dateien.moc"
