// The shared target history: reading for a combo box and the ring rule when remembering.

#include "common/registry.h"
#include "fileops/eingabe_liste.h"
#include "shell/einstellungs_schluessel.h"
#include "support/testumgebung.h"

#include <QtTest>

namespace {
// Store key of the history; each slot is a value named by its number.
QString pfad() {
    return EinstellungsPfad(QStringLiteral("\\EingabeListe"));
}
void wert(int n, const QString& text) {
    RegStringSchreiben(HKEY_LOCAL_MACHINE, pfad(), QString::number(n), text);
}
// Reads slot n; together with the writing overload it addresses values by their decimal name.
QString wert(int n) {
    return RegStringLesen(HKEY_LOCAL_MACHINE, pfad(), QString::number(n));
}
// Number of the slot written last.
qint32 letzter() {
    return RegLongLesen(HKEY_LOCAL_MACHINE, pfad(), QStringLiteral("LetzterEintrag"));
}
} // namespace

class TestEingabeListe : public QObject {
    Q_OBJECT
    TestUmgebung m_umgebung;

private slots:
    void init() {
        // Delete and recreate, so each test starts with an empty history.
        RegSchluesselLoeschen(HKEY_LOCAL_MACHINE, pfad());
        RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, pfad());
    }

    // Slot 2 is empty, slot 3 equals slot 1 except for case, and slot 4 is missing. Only slots 1
    // and 5 are read, in slot order.
    void lesenUeberspringtLeereUndDoppelte() {
        wert(1, QStringLiteral("c:\\Texte"));
        wert(2, QString());
        wert(3, QStringLiteral("C:\\TEXTE"));
        wert(5, QStringLiteral("d:\\bilder"));
        QCOMPARE(EingabeListeLesen(),
                 QStringList({QStringLiteral("c:\\Texte"), QStringLiteral("d:\\bilder")}));
    }

    void merkenRing_data() {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("nachher");
        // Twenty slots: the next slot is the last one plus 1, and after 20 it wraps to 1. A stored
        // value that is too large or negative also restarts at 1.
        QTest::newRow("leer") << 0 << 1;
        QTest::newRow("mitten") << 7 << 8;
        QTest::newRow("19") << 19 << 20;
        QTest::newRow("nach 20 wieder 1") << 20 << 1;
        QTest::newRow("zu gross") << 31 << 1;
        QTest::newRow("negativ") << -4 << 1;
    }
    void merkenRing() {
        QFETCH(int, vorher);
        QFETCH(int, nachher);
        RegLongSchreiben(HKEY_LOCAL_MACHINE, pfad(), QStringLiteral("LetzterEintrag"), vorher);
        QVERIFY(EingabeListeMerken(QStringLiteral("e:\\neu")));
        QCOMPARE(letzter(), nachher);
        QCOMPARE(wert(nachher), QStringLiteral("e:\\neu"));
    }

    void merkenNichtDoppelt() {
        // The stored text has surrounding blanks and other case; the comparison trims and ignores
        // case, so the new target is refused and nothing is written.
        wert(4, QStringLiteral("  C:\\Texte "));
        RegLongSchreiben(HKEY_LOCAL_MACHINE, pfad(), QStringLiteral("LetzterEintrag"), 4);
        QVERIFY(!EingabeListeMerken(QStringLiteral("c:\\texte")));
        QCOMPARE(letzter(), 4);
        QVERIFY(wert(5).isEmpty());
    }

    void einundzwanzigsterUeberschreibtDenErsten() {
        // Entries 1 to 20 fill slots 1 to 20, and the 21st wraps to slot 1 and overwrites ziel1.
        for (int i = 1; i <= 21; ++i)
            QVERIFY(EingabeListeMerken(QStringLiteral("c:\\ziel%1").arg(i)));
        QCOMPARE(letzter(), 1);
        QCOMPARE(wert(1), QStringLiteral("c:\\ziel21"));
        QCOMPARE(wert(2), QStringLiteral("c:\\ziel2"));
        QCOMPARE(EingabeListeLesen().size(), 20);
    }
};

QTEST_MAIN(TestEingabeListe)
#include "tst_eingabe_liste.moc"
