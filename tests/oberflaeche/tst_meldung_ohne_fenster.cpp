#include "oberflaeche/meldung.h"

#include <QtTest>

// Without a window system a message must not crash: it is logged and the default answers.
class TestMeldungOhneFenster : public QObject {
    Q_OBJECT
private slots:
    void standardAntwortetUndProtokolliert() {
        QTest::ignoreMessage(QtWarningMsg, "Parvane - Kopieren: Datei ersetzen?");
        QCOMPARE(MeldungZeigen(QStringLiteral("Datei ersetzen?"),
                               QStringLiteral("Parvane - Kopieren"), MeldungSymbol::Frage,
                               MeldungSchalter::JaNeinAbbrechen, MeldungStandard::Zweiter),
                 MeldungAntwort::Nein);
        QTest::ignoreMessage(QtWarningMsg, "Fehler - Laufwerk D:\\: Datenträger nicht bereit");
        QCOMPARE(FehlerMelden(71, u'd'), MeldungAntwort::Wiederholen);
    }
};

QTEST_GUILESS_MAIN(TestMeldungOhneFenster)
#include "tst_meldung_ohne_fenster.moc"
