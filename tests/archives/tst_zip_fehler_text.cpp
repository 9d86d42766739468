// libzip's errors reach the user in German; a system error behind one is named in the program's
// words, a zlib code behind one is no errno and stays out.

#include "archives/zip_fehler_text.h"
#include "platform/fehler.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <zlib.h>

class TestZipFehlerText : public QObject {
    Q_OBJECT
private slots:
    void texte_data() {
        QTest::addColumn<int>("zipCode");
        QTest::addColumn<int>("systemCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("kein ZIP") << ZIP_ER_NOZIP << 0 << "Die Datei ist kein ZIP-Archiv";
        QTest::newRow("beschädigt") << ZIP_ER_INCONS << 0 << "Das ZIP-Archiv ist beschädigt";
        QTest::newRow("CRC") << ZIP_ER_CRC << 0 << "Prüfsummenfehler (CRC)";
        QTest::newRow("Platte voll")
            << ZIP_ER_WRITE << ENOSPC
            << QStringLiteral("Schreibfehler: ") + FehlerBeschreibung(FehlerDatentraegerVoll);
        QTest::newRow("Datei fehlt") << ZIP_ER_OPEN << ENOENT
                                     << QStringLiteral("Die Datei konnte nicht geöffnet werden: ") +
                                            FehlerBeschreibung(FehlerDateiNichtGefunden);
        QTest::newRow("zlib-Code ist kein errno")
            << ZIP_ER_ZLIB << Z_DATA_ERROR << "Fehler beim Entpacken der Daten";
        QTest::newRow("unbekannter Code") << 9999 << 0 << "ZIP-Fehler 9999";
    }
    void texte() {
        QFETCH(int, zipCode);
        QFETCH(int, systemCode);
        QFETCH(QString, text);
        QCOMPARE(ZipFehlerText(zipCode, systemCode), text);
    }

    // Every code libzip knows has a text of ours.
    void jederCodeHatEinenText() {
        for (int code = ZIP_ER_OK; code <= ZIP_ER_CANCELLED; ++code)
            QVERIFY2(!ZipFehlerText(code, 0).startsWith(QLatin1String("ZIP-Fehler")),
                     qPrintable(QString::number(code)));
    }

    // What libzip says of a text file opened as an archive.
    void keinArchiv() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("brief.zip"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("Nur Text, kein Archiv.\n");
        datei.close();
        int fehler = 0;
        zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &fehler);
        QVERIFY(!za);
        zip_error_t e;
        zip_error_init_with_code(&e, fehler);
        QCOMPARE(ZipFehlerText(&e), QStringLiteral("Die Datei ist kein ZIP-Archiv"));
        zip_error_fini(&e);
    }
};

QTEST_MAIN(TestZipFehlerText)
#include "tst_zip_fehler_text.moc"
