#pragma once

// A private registry for the registry view's tests, a fixture key holding every kind of value,
// and a picture of a whole tree (names as stored, types and bytes) to compare trees by.

#include "common/registry_daten.h"
#include "common/registry_store.h"
#include "support/testumgebung.h"

#include <QStringList>
#include <QtTest>

#include <memory>

class RegistryWelt {
public:
    RegistryWelt() {
        store().schliessen();
        m_umgebung = std::make_unique<TestUmgebung>();
    }
    ~RegistryWelt() { store().schliessen(); }

    static RegistryStore& store() { return RegistryStore::instance(); }

    static void schluessel(quint32 hive, const QString& pfad) {
        QVERIFY(store().schluesselAnlegen(hive, pfad) != AnlegeErgebnis::Fehler);
    }
    static void wert(quint32 hive, const QString& pfad, const QString& name, quint32 typ,
                     const QByteArray& daten) {
        QVERIFY(store().wertSchreiben(hive, pfad, name, typ, daten));
    }

    // HKLM\Software\A: a default value and a value of every kind (blanks and NULs in the bytes),
    // names in mixed case, a subtree two keys deep.
    static void quelleAnlegen(quint32 hive = HKEY_LOCAL_MACHINE,
                              const QString& pfad = QStringLiteral("Software\\A")) {
        schluessel(hive, pfad);
        wert(hive, pfad, {}, REG_SZ, RegTextDaten(QStringLiteral("Standard")));
        wert(hive, pfad, QStringLiteral("Text"), REG_SZ, RegTextDaten(QStringLiteral("  x  ")));
        wert(hive, pfad, QStringLiteral("Multi"), REG_MULTI_SZ,
             RegMultiTextDaten({QStringLiteral("eins"), QStringLiteral("zwei")}));
        wert(hive, pfad, QStringLiteral("Pfad"), REG_EXPAND_SZ,
             RegTextDaten(QStringLiteral("%PATH%")));
        wert(hive, pfad, QStringLiteral("Bin"), REG_BINARY, QByteArray("\x00\x20\xff\x20", 4));
        wert(hive, pfad, QStringLiteral("Zahl"), REG_DWORD, RegDwordDaten(7));
        wert(hive, pfad, QStringLiteral("Roh"), 11,
             QByteArray("\x01\x00\x00\x00\x00\x00\x00\x80", 8));
        schluessel(hive, pfad + QStringLiteral("\\CamelCase\\GanzTief"));
        wert(hive, pfad + QStringLiteral("\\CamelCase\\GanzTief"), QStringLiteral("MiXed"), REG_SZ,
             RegTextDaten(QStringLiteral("ü")));
        schluessel(hive, pfad + QStringLiteral("\\Leer"));
    }

    // Every key below pfad (relative, names as stored) and every value with type and bytes.
    static QStringList abbild(quint32 hive, const QString& pfad) {
        QStringList zeilen;
        abbildTeil(hive, pfad, QString(), zeilen);
        return zeilen;
    }
    // The whole store.
    static QStringList alles() { return abbild(HKEY_LOCAL_MACHINE, {}) + abbild(HKEY_USERS, {}); }

private:
    static void abbildTeil(quint32 hive, const QString& pfad, const QString& relativ,
                           QStringList& zeilen) {
        zeilen.append(QStringLiteral("[") + relativ + QStringLiteral("]"));
        for (const RegistryWert& w : store().werte(hive, pfad).value_or(QList<RegistryWert>()))
            zeilen.append(w.name + QLatin1Char('|') + QString::number(w.typ) + QLatin1Char('|') +
                          QString::fromLatin1(w.daten.toHex()));
        for (const QString& name : store().unterSchluessel(hive, pfad).value_or(QStringList()))
            abbildTeil(hive, pfad.isEmpty() ? name : pfad + QLatin1Char('\\') + name,
                       relativ.isEmpty() ? name : relativ + QLatin1Char('\\') + name, zeilen);
    }

    std::unique_ptr<TestUmgebung> m_umgebung;
};
