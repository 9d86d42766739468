/*
 * Drives the main editor window through its menu items, tool-bar buttons, keys and public
 * commands. Dialogs are answered by SkriptDialoge and message boxes by MeldungSkript, and the
 * tests check the resulting text, formatting, title, clipboard and files. Fenster builds a form,
 * swaps in scripted dialogs before showing it, and offers typing and text helpers; auswahl sets a
 * selection from von to bis. Files go into one TestUmgebung folder made once for the run. Menu
 * items and buttons are picked by menu name and index.
 */
#include "common/befehlszeile.h"
#include "common/registry.h"
#include "editor/quoril_einstellungen.h"
#include "editor/quoril_haupt_form.h"
#include "editor/quoril_meldungen.h"
#include "editor/quoril_test_dialoge.h"
#include "editor/rtf_editor.h"
#include "oberflaeche/drucker.h"
#include "oberflaeche/meldung.h"
#include "support/testumgebung.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include <memory>

// The commands of the menus, keys and tool bar, run through the real window.
class TestQuorilBefehle : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

    // A shown window with scripted dialogs whose document was typed into (so it is modified).
    struct Fenster {
        QuorilHauptForm form;
        // The form owns the scripted dialogs; dialoge only points at them and is valid as long as
        // form lives.
        SkriptDialoge* dialoge = nullptr;
        Fenster() {
            // The dialogs are swapped in before show, so no real file or font dialog can appear.
            dialoge = SkriptDialogeEinsetzen(form);
            form.show();
        }
        // Typing through key clicks is what marks the document as changed in the tests that check
        // geaendert.
        void tippen(const QString& text) { QTest::keyClicks(form.rtfEditor(), text); }
        QString text() const { return form.rtfEditor()->toPlainText(); }
    };

    // The anchor goes to von and the position to bis, so the selection covers characters von to
    // bis - 1. The cursor is returned so a caller can format exactly that range.
    static QTextCursor auswahl(QTextEdit* feld, int von, int bis) {
        QTextCursor cursor(feld->document());
        cursor.setPosition(von);
        cursor.setPosition(bis, QTextCursor::KeepAnchor);
        feld->setTextCursor(cursor);
        return cursor;
    }

private slots:
    // One folder serves the whole run, so files made by one test stay for the next; each test uses
    // its own names.
    void initTestCase() { m_umgebung = std::make_unique<TestUmgebung>(); }
    // init runs before every test function and every data row, so no test starts with another
    // test's settings or clipboard content.
    void init() {
        RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, QuorilSchluessel);
        QApplication::clipboard()->clear();
    }

    void speichernFrageAbbrechenBehaeltText() {
        Fenster f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.tippen(QStringLiteral("Wichtig"));
        QVERIFY(f.form.geaendert());
        // The script answers the save question with Cancel. close() then returns false, and the
        // window stays open with its text.
        MeldungSkript skript{MeldungAntwort::Abbrechen};
        QVERIFY(!f.form.close());
        QVERIFY(f.form.isVisible());
        QCOMPARE(f.text(), QStringLiteral("Wichtig"));
        QCOMPARE(skript.anzahl(), 1);
        const GezeigteMeldung& frage = skript.letzte();
        QCOMPARE(frage.text, QStringLiteral("Unbenannt\nwurde geändert.\n\nMöchten Sie die "
                                            "Änderungen speichern?"));
        QCOMPARE(frage.titel, QStringLiteral("Quoril"));
        QCOMPARE(frage.symbol, MeldungSymbol::Frage);
        QCOMPARE(frage.schalter, MeldungSchalter::JaNeinAbbrechen);
    }

    // Yes, then cancelling the save dialog: the command is abandoned, nothing is lost.
    void jaUndAbgebrochenesSpeichern_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("end") << "beenden";
        QTest::newRow("close the window") << "schliessen";
        QTest::newRow("new") << "neu";
        QTest::newRow("open") << "oeffnen";
    }
    void jaUndAbgebrochenesSpeichern() {
        QFETCH(QString, befehl);
        Fenster f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        const QString datei = m_umgebung->dateiAnlegen(QStringLiteral("andere.txt"), "andere");
        // An open answer is queued only to show that the open dialog never ran: oeffnenAufrufe
        // must stay 0.
        f.dialoge->oeffnenAntworten << datei;
        f.tippen(QStringLiteral("Entwurf"));
        // Yes leads to the save dialog. It has no queued answer, so it returns an empty name,
        // which counts as cancelling.
        MeldungSkript skript{MeldungAntwort::Ja};
        bool ergebnis = true;
        if (befehl == QLatin1String("beenden"))
            ergebnis = f.form.beenden();
        else if (befehl == QLatin1String("schliessen"))
            ergebnis = f.form.close();
        else if (befehl == QLatin1String("neu"))
            ergebnis = f.form.neu();
        else
            ergebnis = f.form.oeffnen();
        QVERIFY(!ergebnis);
        // The save dialog opened once, with the document name as its suggestion.
        QCOMPARE(f.dialoge->speichernVorschlaege, QStringList{"Unbenannt"});
        QCOMPARE(f.dialoge->oeffnenAufrufe, 0);
        QVERIFY(f.form.isVisible());
        QCOMPARE(f.text(), QStringLiteral("Entwurf"));
        QVERIFY(f.form.geaendert());
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Unbenannt - Orbelane Quoril v2.0"));
    }

    void jaSpeichertUndMachtWeiter() {
        Fenster f;
        f.tippen(QStringLiteral("Entwurf"));
        const QString ziel = m_umgebung->ordner() + QStringLiteral("/entwurf.txt");
        // This time the save dialog answers with a path, so the save succeeds and neu continues
        // with an empty, untitled document.
        f.dialoge->speichernAntworten << ziel;
        MeldungSkript skript{MeldungAntwort::Ja};
        QVERIFY(f.form.neu());
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Unbenannt - Orbelane Quoril v2.0"));
        QCOMPARE(f.form.aktuellerPfad(), QString());
        QFile datei(ziel);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // The saved file holds exactly the typed text and nothing else.
        QCOMPARE(datei.readAll(), QByteArray("Entwurf"));
    }

    void neinVerwirft() {
        Fenster f;
        f.tippen(QStringLiteral("weg"));
        MeldungSkript skript{MeldungAntwort::Nein};
        QVERIFY(f.form.neu());
        QCOMPARE(f.text(), QString());
        QVERIFY(!f.form.geaendert());
        // An empty suggestion list shows the save dialog never opened.
        QVERIFY(f.dialoge->speichernVorschlaege.isEmpty());
    }

    void ohneAenderungKeineFrage() {
        Fenster f;
        // With no scripted answers, a count of 0 shows that no message box appeared at all.
        MeldungSkript skript;
        QVERIFY(f.form.neu());
        QVERIFY(f.form.close());
        QCOMPARE(skript.anzahl(), 0);
    }

    void tastenBeenden_data() {
        QTest::addColumn<int>("taste");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("F10") << int(Qt::Key_F10);
    }
    void tastenBeenden() {
        QFETCH(int, taste);
        {
            Fenster f;
            // Waiting for an active window lets the key reach the window's shortcuts. The first
            // block has a change and cancels the question; the second has none, and the key closes
            // the window without asking.
            QVERIFY(QTest::qWaitForWindowActive(&f.form));
            f.tippen(QStringLiteral("x"));
            MeldungSkript skript{MeldungAntwort::Abbrechen};
            QTest::keyClick(f.form.rtfEditor(), Qt::Key(taste));
            QCOMPARE(skript.anzahl(), 1);
            QVERIFY(f.form.isVisible());
        }
        {
            Fenster f;
            QVERIFY(QTest::qWaitForWindowActive(&f.form));
            MeldungSkript skript;
            QTest::keyClick(f.form.rtfEditor(), Qt::Key(taste));
            QCOMPARE(skript.anzahl(), 0);
            QVERIFY(!f.form.isVisible());
        }
    }

    void datumZeit() {
        Fenster f;
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        // A fixed clock makes both texts predictable: 3 March 1999, 14:05:30.
        f.form.setUhr([] { return QDateTime(QDate(1999, 3, 3), QTime(14, 5, 30)); });
        f.form.menuePunkt(QStringLiteral("BearbeitenUD"), 0)->trigger();
        QCOMPARE(f.text(), QStringLiteral("03.03.99 14:05 Uhr"));
        f.form.rtfEditor()->clear();
        QTest::keyClick(f.form.rtfEditor(), Qt::Key_F5);
        QCOMPARE(f.text(), QStringLiteral("03.03.99 14:05 Uhr"));
        f.form.rtfEditor()->clear();
        // F6 inserts the long form, which includes seconds.
        QTest::keyClick(f.form.rtfEditor(), Qt::Key_F6);
        QCOMPARE(f.text(), QStringLiteral("Mittwoch, 3. März 1999 14:05:30 Uhr"));
        // The date replaces a selection.
        f.form.rtfEditor()->setPlainText(QStringLiteral("am XX."));
        // Positions 3 to 5 select XX in "am XX."; the insertion replaces them and keeps the full
        // stop.
        auswahl(f.form.rtfEditor(), 3, 5);
        f.form.menuePunkt(QStringLiteral("BearbeitenUD"), 0)->trigger();
        QCOMPARE(f.text(), QStringLiteral("am 03.03.99 14:05 Uhr."));
        QVERIFY(f.form.geaendert());
    }

    void befehlszeile() {
        const QString pfad = m_umgebung->dateiAnlegen(QStringLiteral("mein  brief.txt"), "Hallo");
        // The name holds two spaces, so splitting at each space gives an empty piece between them.
        // The expected title and path still need both spaces.
        const QStringList teile = pfad.split(QLatin1Char(' '));
        QuorilHauptForm form;
        form.befehlszeileOeffnen(BefehlszeilenText(QStringList{"quoril"} + teile));
        QCOMPARE(form.rtfEditor()->toPlainText(), QStringLiteral("Hallo"));
        QCOMPARE(form.windowTitle(), QStringLiteral("mein  brief.txt - Orbelane Quoril v2.0"));
        QCOMPARE(form.aktuellerPfad(), pfad);
        // dokumentName is the bare file name, the part the window title starts with.
        QCOMPARE(form.dokumentName(), QStringLiteral("mein  brief.txt"));
        QVERIFY(!form.geaendert());
    }

    void befehlszeileDateiFehlt() {
        QuorilHauptForm form;
        MeldungSkript skript;
        form.befehlszeileOeffnen(m_umgebung->ordner() + QStringLiteral("/gibt es nicht.txt"));
        // One message is shown, and the title and path stay those of an untitled document.
        QCOMPARE(skript.anzahl(), 1);
        QVERIFY(
            skript.letzte().text.startsWith(QStringLiteral("Datei konnte nicht geladen werden.")));
        QCOMPARE(skript.letzte().titel, QStringLiteral("Quoril"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Unbenannt - Orbelane Quoril v2.0"));
        QCOMPARE(form.aktuellerPfad(), QString());
    }

    void kopierenRtfUndText() {
        Fenster f;
        RtfEditor* feld = f.form.rtfEditor();
        feld->setPlainText(QStringLiteral("eins zwei drei"));
        // Positions 5 to 9 are zwei, which is made bold. The copy then uses 0 to 9, eins zwei, and
        // leaves drei out.
        QTextCursor cursor = auswahl(feld, 5, 9);
        QTextCharFormat fett;
        fett.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(fett);
        auswahl(feld, 0, 9);
        // Item 4 of the Bearbeiten menu copies, as the clipboard checks below show.
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 4)->trigger();
        const QMimeData* daten = QApplication::clipboard()->mimeData();
        QVERIFY(daten);
        QCOMPARE(daten->text(), QStringLiteral("eins zwei"));
        QVERIFY(daten->hasFormat(QStringLiteral("text/rtf")));
        const QByteArray rtf = daten->data(QStringLiteral("text/rtf"));
        // The RTF must begin as an RTF document and contain the bold control word; the bytes are
        // printed when it does not.
        QVERIFY2(rtf.startsWith("{\\rtf"), rtf.constData());
        QVERIFY(rtf.contains("\\b"));
        QVERIFY(!rtf.contains("drei"));

        // Paste takes the rich text: the bold word arrives bold.
        feld->clear();
        // Item 5 pastes.
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 5)->trigger();
        QCOMPARE(f.text(), QStringLiteral("eins zwei"));
        QTextCursor zwei(feld->document());
        // charFormat gives the format of the character before the position: 7 looks at the w of
        // zwei, 2 at the i of eins.
        zwei.setPosition(7);
        QVERIFY(IstFett(zwei.charFormat().fontWeight()));
        zwei.setPosition(2);
        QVERIFY(!IstFett(zwei.charFormat().fontWeight()));
    }

    void ausschneiden() {
        Fenster f;
        f.form.rtfEditor()->setPlainText(QStringLiteral("abcdef"));
        // 1 to 3 selects bc. Cutting leaves adef and puts bc on the clipboard as both plain text
        // and RTF.
        auswahl(f.form.rtfEditor(), 1, 3);
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 3)->trigger();
        QCOMPARE(f.text(), QStringLiteral("adef"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bc"));
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    }

    // Plain text is pasted as it is, even when it looks like RTF code.
    void einfuegenKlartext() {
        Fenster f;
        // The clipboard takes ownership of the QMimeData, so it is not deleted here. Only text is
        // set, without a text/rtf part.
        auto* daten = new QMimeData;
        daten->setText(QStringLiteral("{\\rtf1 {\\b x}}"));
        QApplication::clipboard()->setMimeData(daten);
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 5)->trigger();
        QCOMPARE(f.text(), QStringLiteral("{\\rtf1 {\\b x}}"));
    }

    void loeschenUndAllesMarkieren() {
        Fenster f;
        f.form.rtfEditor()->setPlainText(QStringLiteral("abcdef"));
        // 2 to 4 selects cd; item 6 deletes it, and item 8 then selects everything that is left.
        auswahl(f.form.rtfEditor(), 2, 4);
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 6)->trigger();
        QCOMPARE(f.text(), QStringLiteral("abef"));
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 8)->trigger();
        QCOMPARE(f.form.rtfEditor()->textCursor().selectedText(), QStringLiteral("abef"));
    }

    void druckenInPdf() {
        Fenster f;
        // A non-empty druckDatei makes the scripted printer write a PDF there without asking.
        f.dialoge->druckDatei = m_umgebung->ordner() + QStringLiteral("/druck.pdf");
        f.form.rtfEditor()->setPlainText(QStringLiteral("Zu druckender Text"));
        MeldungSkript skript;
        // Item 7 of the Datei menu prints, and no message may appear.
        f.form.menuePunkt(QStringLiteral("Datei"), 7)->trigger();
        QCOMPARE(skript.anzahl(), 0);
        QFile pdf(f.dialoge->druckDatei);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray inhalt = pdf.readAll();
        QVERIFY(inhalt.startsWith("%PDF"));
        QVERIFY(inhalt.size() > 500);

        // Only the selection: a second, separate file.
        f.dialoge->druckDatei = m_umgebung->ordner() + QStringLiteral("/auswahl.pdf");
        // Only characters 0 to 2 are selected, and this time they print into a second file.
        auswahl(f.form.rtfEditor(), 0, 2);
        f.form.drucken();
        QVERIFY(QFileInfo(f.dialoge->druckDatei).size() > 500);
        QCOMPARE(skript.anzahl(), 0);
    }

    // Without a printer the user is asked whether to print into a PDF file instead.
    void druckenOhneDrucker_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("gedruckt");
        // Answers are stored as int and cast back to MeldungAntwort. The rows cover No, Yes with
        // an empty path for a cancelled file choice, and Yes with a file.
        QTest::newRow("nein") << int(MeldungAntwort::Nein) << QStringLiteral("nein.pdf") << false;
        QTest::newRow("ja, Datei abgebrochen") << int(MeldungAntwort::Ja) << QString() << false;
        QTest::newRow("ja") << int(MeldungAntwort::Ja) << QStringLiteral("ja.pdf") << true;
    }
    void druckenOhneDrucker() {
        QFETCH(int, antwort);
        QFETCH(QString, ziel);
        QFETCH(bool, gedruckt);
        Fenster f;
        // druckDatei stays empty, so the scripted dialogs hand the printer choice to the real
        // code.
        f.form.rtfEditor()->setPlainText(QStringLiteral("Text"));
        const QString pfad = ziel.isEmpty() ? QString() : m_umgebung->ordner() + u'/' + ziel;
        QStringList vorschlaege;
        // The hook records each suggested name and answers with pfad.
        PdfZielAntwortSetzen([&](const QString& vorschlag) {
            vorschlaege.append(vorschlag);
            return pfad;
        });
        MeldungSkript skript{MeldungAntwort(antwort)};
        f.form.drucken();
        // The hook is cleared right after printing, before any comparison can end the test early
        // and leave it set for later tests.
        PdfZielAntwortSetzen({});
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Quoril"));
        QCOMPARE(skript.letzte().text,
                 QStringLiteral("Es ist kein Drucker eingerichtet. Soll in eine PDF-Datei "
                                "gedruckt werden?"));
        // The PDF target is asked for only after Yes.
        QCOMPARE(vorschlaege.size(), antwort == int(MeldungAntwort::Ja) ? 1 : 0);
        if (!vorschlaege.isEmpty())
            QVERIFY(vorschlaege.constFirst().endsWith(u".pdf"));
        // Printed means the chosen file exists and has more than 500 bytes. In the No row pfad is
        // set, but no file is written.
        QCOMPARE(!pfad.isEmpty() && QFileInfo(pfad).size() > 500, gedruckt);
    }

    void druckenFehlschlag() {
        Fenster f;
        const QString datei = m_umgebung->dateiAnlegen(QStringLiteral("datei"), "x");
        // datei is a plain file, so a PDF inside it, as if it were a folder, cannot be written.
        f.dialoge->druckDatei = datei + QStringLiteral("/kann nicht.pdf");
        f.form.rtfEditor()->setPlainText(QStringLiteral("Text"));
        MeldungSkript skript;
        f.form.drucken();
        // The failure is reported in a single message.
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().titel, QStringLiteral("Quoril"));
    }

    // The mended find: a match at the very first character is found.
    void suchenAmAnfang() {
        Fenster f;
        f.form.rtfEditor()->setPlainText(QStringLiteral("Suchtext am Anfang, dann Suchtext"));
        // The search text is lower case while the document starts with Suchtext, so the search
        // must ignore case.
        f.form.suchZustand().text = QStringLiteral("suchtext");
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QTest::keyClick(f.form.rtfEditor(), Qt::Key_F3);
        QCOMPARE(f.form.rtfEditor()->textCursor().selectionStart(), 0);
        QCOMPARE(f.form.rtfEditor()->textCursor().selectedText(), QStringLiteral("Suchtext"));
        f.form.weitersuchen();
        // The second match starts at 25, because "Suchtext am Anfang, dann " is 25 characters
        // long.
        QCOMPARE(f.form.rtfEditor()->textCursor().selectionStart(), 25);
        MeldungSkript skript;
        // A third search finds nothing and reports that once.
        f.form.weitersuchen();
        QCOMPARE(skript.anzahl(), 1);
        QCOMPARE(skript.letzte().text, QStringLiteral("Suchtext nicht gefunden."));
        // Not found sets the start back to the beginning.
        f.form.weitersuchen();
        QCOMPARE(f.form.rtfEditor()->textCursor().selectionStart(), 0);
    }

    void suchenDialog() {
        Fenster f;
        f.form.rtfEditor()->setPlainText(QStringLiteral("abc ABC"));
        QString titel;
        // The timer fires inside the dialog's modal loop and fills in the fields. If they are
        // missing, the dialog is closed so that the test fails instead of hanging.
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            titel = dialog->windowTitle();
            auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("SuchenNach"));
            auto* gross = dialog->findChild<QCheckBox*>(QStringLiteral("GrossKleinCheck"));
            if (!feld || !gross) {
                dialog->close();
                return;
            }
            feld->setText(QStringLiteral("ABC"));
            gross->setChecked(true);
            // Return runs the search, and Escape closes the dialog, which ends the blocking
            // trigger.
            QTest::keyClick(feld, Qt::Key_Return);
            QTest::keyClick(feld, Qt::Key_Escape);
        });
        f.form.menuePunkt(QStringLiteral("Bearbeiten"), 11)->trigger();
        QCOMPARE(titel, QStringLiteral("Suchen"));
        // With case matching on, ABC matches at 4, not the lower-case abc at 0.
        QCOMPARE(f.form.rtfEditor()->textCursor().selectionStart(), 4);
    }

    void info() {
        Fenster f;
        QString titel;
        QTimer::singleShot(0, this, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                titel = dialog->windowTitle();
                dialog->close();
            }
        });
        // Button 21 opens the info dialog; the timer reads its title and then closes it.
        f.form.schalter(21)->trigger();
        QCOMPARE(titel, QStringLiteral("Info über Quoril"));
    }

    // The tool bar's switches: a mixed selection becomes on, a whole one off.
    void auszeichnungUmschalten_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("eigenschaft");
        QTest::newRow("bold") << 12 << int(RtfEditor::Auszeichnung::Fett);
        QTest::newRow("italic") << 13 << int(RtfEditor::Auszeichnung::Kursiv);
        QTest::newRow("underline") << 14 << int(RtfEditor::Auszeichnung::Unterstrichen);
        QTest::newRow("strike-through") << 15 << int(RtfEditor::Auszeichnung::Durchgestrichen);
    }
    void auszeichnungUmschalten() {
        QFETCH(int, index);
        QFETCH(int, eigenschaft);
        const auto auszeichnung = RtfEditor::Auszeichnung(eigenschaft);
        Fenster f;
        RtfEditor* feld = f.form.rtfEditor();
        feld->setPlainText(QStringLiteral("ab\ncd"));
        // In "ab\ncd", positions 0 to 5 cover everything, with the paragraph break at 2; 0 to 1
        // selects a.
        auswahl(feld, 0, 1);
        f.form.schalter(index)->trigger();
        QVERIFY(feld->auswahlHat(auszeichnung));
        QVERIFY(f.form.schalter(index)->isChecked());
        // Selecting everything gives a mixed selection, and the button's checked state follows it
        // to off.
        auswahl(feld, 0, 5);
        QVERIFY(!feld->auswahlHat(auszeichnung));
        QVERIFY(!f.form.schalter(index)->isChecked());
        // Triggering on the mixed selection switches all of it on, so c at 3 to 4 has the style
        // too.
        f.form.schalter(index)->trigger();
        QVERIFY(feld->auswahlHat(auszeichnung));
        auswahl(feld, 3, 4);
        QVERIFY(feld->auswahlHat(auszeichnung));
        auswahl(feld, 0, 5);
        // On a selection that is fully styled, the switch turns the style off, down to b at 1 to
        // 2.
        f.form.schalter(index)->trigger();
        QVERIFY(!feld->auswahlHat(auszeichnung));
        auswahl(feld, 1, 2);
        QVERIFY(!feld->auswahlHat(auszeichnung));
    }

    void ausrichten_data() {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ausrichtung");
        QTest::newRow("menu centred") << "Format" << 3 << int(Qt::AlignHCenter);
        QTest::newRow("menu right") << "Format" << 4 << int(Qt::AlignRight);
        QTest::newRow("button 17 left") << "" << 17 << int(Qt::AlignLeft);
        QTest::newRow("button 18 centred") << "" << 18 << int(Qt::AlignHCenter);
        QTest::newRow("button 19 right") << "" << 19 << int(Qt::AlignRight);
    }
    void ausrichten() {
        QFETCH(QString, menue);
        QFETCH(int, index);
        QFETCH(int, ausrichtung);
        Fenster f;
        RtfEditor* feld = f.form.rtfEditor();
        feld->setPlainText(QStringLiteral("eins\nzwei\ndrei"));
        feld->selectAll();
        // All three paragraphs start justified, so any change shows.
        feld->setAlignment(Qt::AlignJustify);
        // 0 to 6 reaches from eins into zwei, which starts at 5. The first two paragraphs change,
        // and drei stays justified.
        auswahl(feld, 0, 6);
        QAction* aktion =
            menue.isEmpty() ? f.form.schalter(index) : f.form.menuePunkt(menue, index);
        aktion->trigger();
        const QTextDocument* dokument = feld->document();
        // Only the horizontal alignment bits are compared.
        QCOMPARE(int(dokument->findBlockByNumber(0).blockFormat().alignment() &
                     Qt::AlignHorizontal_Mask),
                 ausrichtung);
        QCOMPARE(int(dokument->findBlockByNumber(1).blockFormat().alignment() &
                     Qt::AlignHorizontal_Mask),
                 ausrichtung);
        QVERIFY(dokument->findBlockByNumber(2).blockFormat().alignment() !=
                Qt::Alignment(ausrichtung));
    }

    void schriftart() {
        Fenster f;
        RtfEditor* feld = f.form.rtfEditor();
        feld->setPlainText(QStringLiteral("abc def"));
        auswahl(feld, 0, 3);
        QFont schrift(QStringLiteral("DejaVu Serif"));
        schrift.setPointSize(17);
        schrift.setWeight(QFont::Bold);
        schrift.setItalic(true);
        schrift.setStrikeOut(true);
        // The scripted font dialog answers with this font and the colour red.
        f.dialoge->schriftAntwort = SchriftWahl{schrift, QColor(Qt::red)};
        f.form.menuePunkt(QStringLiteral("Format"), 0)->trigger();
        QCOMPARE(f.dialoge->schriftAufrufe, 1);
        // The dialog starts from the selection: no colour of its own yet.
        QVERIFY(!f.dialoge->schriftStart.farbe.isValid());
        QTextCursor cursor(feld->document());
        cursor.setPosition(2);
        const QTextCharFormat format = cursor.charFormat();
        // Position 2 reads the format of b, inside the selection.
        QCOMPARE(format.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        QCOMPARE(format.fontPointSize(), 17.0);
        QVERIFY(IstFett(format.fontWeight()));
        QVERIFY(format.fontItalic());
        QVERIFY(format.fontStrikeOut());
        QVERIFY(!format.fontUnderline());
        QCOMPARE(format.foreground().color(), QColor(Qt::red));
        // Position 6 reads the e of def, which lies outside the selection and keeps its format.
        cursor.setPosition(6);
        QVERIFY(!cursor.charFormat().fontItalic());

        // The second time the dialog starts from what the selection has now.
        auswahl(feld, 0, 3);
        // With no answer queued, the dialog counts as cancelled but still records the start it was
        // given.
        f.dialoge->schriftAntwort.reset();
        f.form.schriftart();
        QCOMPARE(f.dialoge->schriftStart.farbe, QColor(Qt::red));
        QCOMPARE(f.dialoge->schriftStart.schrift.pointSize(), 17);
        QVERIFY(f.dialoge->schriftStart.schrift.bold());
        cursor.setPosition(2);
        // The cancel left the size at 17.
        QCOMPARE(cursor.charFormat().fontPointSize(), 17.0);
    }
};

QTEST_MAIN(TestQuorilBefehle)
#include "tst_quoril_befehle.moc"
