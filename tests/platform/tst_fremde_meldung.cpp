// Messages of the packers, lsar/unar, 7-Zip, Info-ZIP and the network file system reach the user
// in German: the known ones by table (a system error text behind one in the program's words),
// line by line in a packer's output; the outside text stays only as the detail below.

#include "platform/fehler.h"
#include "platform/fremde_meldung.h"

#include <QtTest>

class TestFremdeMeldung : public QObject {
    Q_OBJECT
private slots:
    void texte_data() {
        QTest::addColumn<QString>("aussen");
        QTest::addColumn<QString>("deutsch"); // empty: not known
        // A known reason after the share prefix is translated with it; "Invalid argument" gets its
        // German wording from the table.
        QTest::newRow("Freigabe, Grund bekannt")
            << "Failed to mount Windows share: Invalid argument"
            << "Die Windows-Freigabe konnte nicht verbunden werden: Ungültiges Argument";
        // When the reason is a system error text, the sentence ends in FehlerBeschreibung of the
        // matching code, so the row follows that table instead of a fixed string.
        QTest::newRow("Freigabe, Grund ein Systemfehler")
            << "Failed to mount Windows share: Permission denied"
            << "Die Windows-Freigabe konnte nicht verbunden werden: " +
                   FehlerBeschreibung(FehlerZugriffVerweigert);
        // An unknown reason is dropped, leaving only the translated first part, without a colon.
        QTest::newRow("Freigabe, Grund unbekannt")
            << "Failed to mount Windows share: NT_STATUS_IO_TIMEOUT"
            << "Die Windows-Freigabe konnte nicht verbunden werden";
        // A multi-line prompt is translated line by line; the curly quotes become German low-high
        // quotes around the same share and host names.
        QTest::newRow("Anmeldung an einer Freigabe")
            << "Authentication Required\nEnter user and password for share “daten” on “nas”:"
            << "Anmeldung erforderlich\nBenutzername und Kennwort für die Freigabe „daten“ auf "
               "„nas“:";
        QTest::newRow("Anmeldung per sftp")
            << "Authentication Required\nEnter password for “anna” on “host”:"
            << "Anmeldung erforderlich\nKennwort für „anna“ auf „host“:";
        // The heading alone, without a second line, is still recognized.
        QTest::newRow("nur die Überschrift") << "Authentication Required"
                                             << "Anmeldung erforderlich";
        QTest::newRow("Systemfehler allein") << "Connection refused"
                                             << "Die Verbindung wurde abgelehnt";
        // Unknown lines of packer output (banner, "Processing archive", empty lines) are dropped;
        // the known ones keep their order, the archive name and error count copied into the German
        // text.
        QTest::newRow("kein ARJ-Archiv")
            << "ARJ32 v 3.10, Copyright (c) 1998-2004, ARJ Software Russia.\n\nProcessing "
               "archive: kein.arj\nkein.arj is not an ARJ archive\n\nFound     1 error(s)!"
            << "'kein.arj' ist kein ARJ-Archiv\n1 Fehler gefunden";
        // Progress written with \r stays on one line, yet the CRC error behind the percent text is
        // still found; the "1 file(s)" line yields nothing.
        QTest::newRow("ARJ mit Fortschritt und CRC")
            << "Testing a.txt      0%\rBad file data,  100%CRC error!\n     1 file(s)"
            << "Prüfsummenfehler (CRC)";
        // "Error (2): …" becomes "Systemfehler: " plus the description of the file-not-found code,
        // and the next known line follows with its path.
        QTest::newRow("ARJ mit Systemfehler")
            << "Error (2): No such file or directory\n\nCan't open /weg/x.arj"
            << "Systemfehler: " + FehlerBeschreibung(FehlerDateiNichtGefunden) +
                   "\n'/weg/x.arj' kann nicht geöffnet werden";
        QTest::newRow("lsar: Format unbekannt")
            << "kein.rar: Couldn't recognize the archive format."
            << "Das Archivformat von 'kein.rar' ist unbekannt";
        // The file name before "..." and both counts in the summary line are carried over; the
        // "daten.lzh: LZH" line yields nothing.
        QTest::newRow("lsar: Prüfsumme")
            << "daten.lzh: LZH\na.txt... Checksum failed!\n0 passed, 1 failed."
            << "'a.txt': Prüfsummenfehler\n0 fehlerfrei, 1 fehlerhaft";
        QTest::newRow("lhasa: CRC") << "a.txt\t- Testing  :  oa.txt\t- CRC error  "
                                    << "Prüfsummenfehler (CRC)";
        // Two known lines give two German lines, the format name taken from the brackets; "ERROR:
        // kein.7z" and "ERRORS:" yield nothing.
        QTest::newRow("7-Zip: kein Archiv")
            << "ERROR: kein.7z\nOpen ERROR: Cannot open the file as [7z] archive\n\nERRORS:\nIs "
               "not archive"
            << "Die Datei ist kein 7z-Archiv\nDie Datei ist kein Archiv";
        // The same line reported twice appears only once in the result; the path from the Java
        // exception is kept.
        QTest::newRow("jlha: Zielordner fehlt, zweimal gemeldet")
            << "SEVERE: new LhaImeediateOutputStream with /x.lzh error: "
               "java.io.FileNotFoundException: /x.lzh (No such file or directory)\nSEVERE: new "
               "LhaImeediateOutputStream with /x.lzh error: java.io.FileNotFoundException: /x.lzh "
               "(No such file or directory)"
            << "'/x.lzh': " + FehlerBeschreibung(FehlerDateiNichtGefunden);
        // Unknown text and empty text both give an empty string, which callers treat as not known.
        QTest::newRow("unbekannt") << "Something odd happened"
                                   << "";
        QTest::newRow("leer") << ""
                              << "";
    }
    void texte() {
        QFETCH(QString, aussen);
        QFETCH(QString, deutsch);
        QCOMPARE(FremdeMeldungDeutsch(aussen), deutsch);
    }

    // German first, the outside text only as the detail; an unknown text keeps the sentence
    // before it whole.
    void mitDetail_data() {
        QTest::addColumn<QString>("einleitung");
        QTest::addColumn<QString>("aussen");
        QTest::addColumn<QString>("text");
        // Result layout: the introduction, a newline, the German text, a blank line, "Meldung im
        // Original:" and the outside text.
        QTest::newRow("bekannt")
            << "Die Verbindung zu \"smb://nas/daten\" konnte nicht hergestellt werden:"
            << "Failed to mount Windows share: Invalid argument"
            << "Die Verbindung zu \"smb://nas/daten\" konnte nicht hergestellt werden:\nDie "
               "Windows-Freigabe konnte nicht verbunden werden: Ungültiges Argument\n\nMeldung "
               "im Original:\nFailed to mount Windows share: Invalid argument";
        // With no German line for the outside text, the introduction gets a full stop and the
        // original follows directly.
        QTest::newRow("unbekannt")
            << "Das Packprogramm 'arj' meldet einen Fehler (Rückgabewert 9)"
            << "Something odd happened"
            << "Das Packprogramm 'arj' meldet einen Fehler (Rückgabewert 9).\n\nMeldung im "
               "Original:\nSomething odd happened";
        // Output of only whitespace counts as none: just the introduction with a full stop, no
        // original section.
        QTest::newRow("ohne Ausgabe") << "Das Archiv konnte nicht geprüft werden"
                                      << "  \n"
                                      << "Das Archiv konnte nicht geprüft werden.";
        // With an empty introduction the text starts with the German line, without a leading
        // newline.
        QTest::newRow("ohne Einleitung") << ""
                                         << "Connection refused"
                                         << "Die Verbindung wurde abgelehnt\n\nMeldung im "
                                            "Original:\nConnection refused";
    }
    void mitDetail() {
        QFETCH(QString, einleitung);
        QFETCH(QString, aussen);
        QFETCH(QString, text);
        QCOMPARE(FremdeMeldungMitDetail(einleitung, aussen), text);
    }
};

QTEST_MAIN(TestFremdeMeldung)
#include "tst_fremde_meldung.moc"
