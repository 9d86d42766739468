#include "registry/reg_wert_bearbeiten.h"

#include "oberflaeche/meldung.h"
#include "registry_welt.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

const QString K = QStringLiteral("Software\\Orbelane\\Parvane");

QByteArray Gelesen(quint32 hive, const QString& name) {
    const auto w = RegistryStore::instance().wertLesen(hive, K, name);
    return w ? w->daten : QByteArray("<fehlt>");
}

} // namespace

// The three value editors through their real widgets: what they show, what OK writes (the
// bytes of an unchanged value stay as they were), what the DWORD box lets in by typing and by
// pasting, and a key that vanished while the editor was open.
class TestRegWertBearbeiten : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistryWelt> m_welt;

private slots:
    void init() {
        m_welt = std::make_unique<RegistryWelt>();
        RegistryWelt::schluessel(HKEY_LOCAL_MACHINE, K);
    }
    void cleanup() { m_welt.reset(); }

    // Loading shows the value in the type's text form; OK without a change writes the same
    // bytes back (blanks at the ends, NULs and 0x20 bytes included).
    void unveraendertBleibt_data() {
        QTest::addColumn<quint32>("typ");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("text");
        QTest::newRow("binary with blanks")
            << quint32(REG_BINARY) << QByteArray("\x00\x20\xff\x20", 4) << "00 20 FF 20";
        QTest::newRow("empty binary") << quint32(REG_BINARY) << QByteArray() << "";
        QTest::newRow("string with blanks")
            << quint32(REG_SZ) << QByteArray("  x  \0", 6) << "  x  ";
        QTest::newRow("dword 0 shows empty") << quint32(REG_DWORD) << QByteArray(4, '\0') << "";
        QTest::newRow("dword above the limit")
            << quint32(REG_DWORD) << QByteArray("\xff\xff\xff\xff", 4) << "4294967295";
    }
    void unveraendertBleibt() {
        QFETCH(quint32, typ);
        QFETCH(QByteArray, daten);
        QFETCH(QString, text);
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, K, QStringLiteral("W"), typ, daten);
        const auto d = RegWertDialogFuer(typ, HKEY_LOCAL_MACHINE, K, QStringLiteral("W"));
        QCOMPARE(d->wertFeld()->text(), text);
        QCOMPARE(d->nameFeld()->text(), QStringLiteral("W"));
        QVERIFY(d->nameFeld()->isReadOnly());
        MeldungSkript skript;
        QTest::mouseClick(d->okSchalter(), Qt::LeftButton);
        QCOMPARE(skript.anzahl(), 0);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(Gelesen(HKEY_LOCAL_MACHINE, QStringLiteral("W")), daten);
        QCOMPARE(RegistryStore::instance().wertLesen(HKEY_LOCAL_MACHINE, K, "W")->typ, typ);
    }

    // What an edit writes, and texts OK refuses (the dialog stays open, nothing is written).
    void bearbeiten_data() {
        QTest::addColumn<quint32>("typ");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QByteArray>("erwartet"); // empty: refused
        QTest::newRow("hex bytes")
            << quint32(REG_BINARY) << " 0a ff\t20 " << QByteArray("\x0a\xff\x20", 3);
        QTest::newRow("hex, odd digit") << quint32(REG_BINARY) << "0a f" << QByteArray();
        QTest::newRow("hex, sign") << quint32(REG_BINARY) << "+1" << QByteArray();
        QTest::newRow("hex, word") << quint32(REG_BINARY) << "zz" << QByteArray();
        QTest::newRow("string") << quint32(REG_SZ) << " neu " << QByteArray(" neu \0", 6);
        QTest::newRow("empty dword writes 0") << quint32(REG_DWORD) << "" << QByteArray(4, '\0');
        QTest::newRow("dword limit")
            << quint32(REG_DWORD) << "2147483647" << QByteArray("\xff\xff\xff\x7f", 4);
    }
    void bearbeiten() {
        QFETCH(quint32, typ);
        QFETCH(QString, eingabe);
        QFETCH(QByteArray, erwartet);
        const QByteArray vorher = typ == REG_DWORD ? RegDwordDaten(9) : QByteArray("\x01", 1);
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, K, QStringLiteral("W"), typ, vorher);
        const auto d = RegWertDialogFuer(typ, HKEY_LOCAL_MACHINE, K, QStringLiteral("W"));
        d->wertFeld()->setText(eingabe);
        MeldungSkript skript;
        QCOMPARE(d->speichern(), !erwartet.isEmpty());
        QCOMPARE(skript.anzahl(), erwartet.isEmpty() ? 1 : 0);
        QCOMPARE(Gelesen(HKEY_LOCAL_MACHINE, QStringLiteral("W")),
                 erwartet.isEmpty() ? vorher : erwartet);
    }

    // The DWORD box judges the text an edit would make, wherever the cursor is and whether the
    // text was typed or pasted: nothing beyond 2147483647 and nothing but digits gets in.
    void dwordEingabe() {
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, K, QStringLiteral("D"), REG_DWORD,
                           RegDwordDaten(214748364));
        RegLongBearbeiten d(HKEY_LOCAL_MACHINE, K, QStringLiteral("D"));
        QLineEdit* feld = d.wertFeld();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        feld->setFocus();
        // "2147483648" typed as a digit at the front: 8214748364 is too large.
        feld->setCursorPosition(0);
        QTest::keyClick(feld, Qt::Key_8);
        QCOMPARE(feld->text(), QStringLiteral("214748364"));
        // Mid-text: 2147483647 typed as 7 at the end is the limit and fits.
        feld->setCursorPosition(9);
        QTest::keyClick(feld, Qt::Key_7);
        QCOMPARE(feld->text(), QStringLiteral("2147483647"));
        QTest::keyClick(feld, Qt::Key_0);
        QCOMPARE(feld->text(), QStringLiteral("2147483647"));
        QTest::keyClick(feld, Qt::Key_Minus);
        QCOMPARE(feld->text(), QStringLiteral("2147483647"));
        // Pasted over everything: a number too large, then letters, then one that fits.
        for (const auto& [einfuegen, erwartet] :
             {std::pair<const char*, const char*>{"99999999999", "2147483647"},
              {"12ab", "2147483647"},
              {"4711", "4711"}}) {
            QApplication::clipboard()->setText(QString::fromLatin1(einfuegen));
            feld->selectAll();
            feld->paste();
            QCOMPARE(feld->text(), QString::fromLatin1(erwartet));
        }
        MeldungSkript skript;
        QVERIFY(d.speichern());
        QCOMPARE(RegDwordAusDaten(Gelesen(HKEY_LOCAL_MACHINE, QStringLiteral("D"))), 4711u);
    }

    // A key deleted while its value was being edited: OK says so, writes nothing, makes no key.
    void verschwundenerSchluessel() {
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, K, QStringLiteral("S"), REG_SZ,
                           RegTextDaten(QStringLiteral("alt")));
        RegStringBearbeiten d(HKEY_LOCAL_MACHINE, K, QStringLiteral("S"));
        QVERIFY(RegistryStore::instance().schluesselLoeschen(HKEY_LOCAL_MACHINE, K));
        d.wertFeld()->setText(QStringLiteral("neu"));
        MeldungSkript skript;
        QVERIFY(!d.speichern());
        QCOMPARE(skript.anzahl(), 1);
        QVERIFY(skript.letzte().text.contains(QStringLiteral("existiert nicht mehr")));
        QVERIFY(!RegistryStore::instance().schluesselExistiert(HKEY_LOCAL_MACHINE, K));
    }

    // Only REG_SZ, REG_BINARY and REG_DWORD open an editor; a missing value opens nothing.
    void welcherDialog_data() {
        QTest::addColumn<quint32>("typ");
        QTest::addColumn<QString>("titel");
        QTest::newRow("string") << quint32(REG_SZ) << "Zeichenfolge bearbeiten";
        QTest::newRow("binary") << quint32(REG_BINARY) << "Binärwert bearbeiten";
        QTest::newRow("dword") << quint32(REG_DWORD) << "DWord-Wert bearbeiten";
        QTest::newRow("expand string") << quint32(REG_EXPAND_SZ) << "";
        QTest::newRow("multi string") << quint32(REG_MULTI_SZ) << "";
    }
    void welcherDialog() {
        QFETCH(quint32, typ);
        QFETCH(QString, titel);
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, K, QStringLiteral("V"), typ, RegTextDaten("x"));
        QString gezeigt;
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                gezeigt = w->windowTitle();
                qobject_cast<QDialog*>(w)->reject();
            }
        });
        QCOMPARE(RegWertBearbeiten(HKEY_LOCAL_MACHINE, K, QStringLiteral("v"), nullptr),
                 !titel.isEmpty());
        QCOMPARE(gezeigt, titel);
        QVERIFY(!RegWertBearbeiten(HKEY_LOCAL_MACHINE, K, QStringLiteral("fehlt"), nullptr));
    }

    // A value of HKEY_CURRENT_USER is its own: editing it leaves a namesake under
    // HKEY_LOCAL_MACHINE alone.
    void hiveBleibtGetrennt() {
        RegistryWelt::schluessel(HKEY_CURRENT_USER, K);
        RegistryWelt::wert(HKEY_CURRENT_USER, K, QStringLiteral("B"), REG_BINARY, "\x01");
        RegistryWelt::wert(HKEY_LOCAL_MACHINE, K, QStringLiteral("B"), REG_BINARY, "\x01");
        RegBinaerBearbeiten d(HKEY_CURRENT_USER, K, QStringLiteral("B"));
        d.wertFeld()->setText(QStringLiteral("02"));
        QVERIFY(d.speichern());
        QCOMPARE(Gelesen(HKEY_CURRENT_USER, QStringLiteral("B")), QByteArray("\x02"));
        QCOMPARE(Gelesen(HKEY_LOCAL_MACHINE, QStringLiteral("B")), QByteArray("\x01"));
    }
};

QTEST_MAIN(TestRegWertBearbeiten)
#include "tst_reg_wert_bearbeiten.moc"
