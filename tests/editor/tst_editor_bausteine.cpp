/*
 * Checks the short and long date-and-time texts for fixed points in time. Each data row runs
 * through both DatumZeitKurz and DatumZeitLang.
 */
#include "editor/datum_zeit.h"

#include <QtTest>

// The editor's parts that need no window: the time and date texts.
class TestEditorBausteine : public QObject {
    Q_OBJECT
private slots:
    void datumZeit_data() {
        QTest::addColumn<QDateTime>("zeitpunkt");
        QTest::addColumn<QString>("kurz");
        QTest::addColumn<QString>("lang");
        QTest::newRow("3 March 1999, 14:05")
            << QDateTime(QDate(1999, 3, 3), QTime(14, 5, 9)) << "03.03.99 14:05 Uhr"
            << "Mittwoch, 3. März 1999 14:05:09 Uhr";
        // The second row checks several things: zero padding of the hour, the two-digit year 07
        // for 2007, and that the long form still writes seconds when they are zero.
        QTest::newRow("morning, two-digit year 2000s")
            << QDateTime(QDate(2007, 12, 24), QTime(8, 0)) << "24.12.07 08:00 Uhr"
            << "Montag, 24. Dezember 2007 08:00:00 Uhr";
    }
    void datumZeit() {
        QFETCH(QDateTime, zeitpunkt);
        QFETCH(QString, kurz);
        QFETCH(QString, lang);
        QCOMPARE(DatumZeitKurz(zeitpunkt), kurz);
        QCOMPARE(DatumZeitLang(zeitpunkt), lang);
    }
};

QTEST_MAIN(TestEditorBausteine)
#include "tst_editor_bausteine.moc"
