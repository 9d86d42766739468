/*
 * Checks that AnwendungEinrichten makes the application speak German whatever the system locale
 * is: the default QLocale, number grouping, and Qt's own standard button texts.
 */
#include "oberflaeche/anwendung.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

// The programs speak German whatever the system's locale is.
class TestAnwendung : public QObject {
    Q_OBJECT
private slots:
    void deutscheTexteUndGebietsschema() {
        AnwendungEinrichten(*qApp, QStringLiteral("Test"));
        QCOMPARE(QLocale().language(), QLocale::German);
        // German grouping puts a dot between thousands, so 1234567 reads 1.234.567.
        QCOMPARE(QLocale().toString(1234567), QStringLiteral("1.234.567"));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No |
                             QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
};

QTEST_MAIN(TestAnwendung)
#include "tst_anwendung.moc"
