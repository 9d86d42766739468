#include "common/registry.h"
#include "common/registry_store.h"
#include "support/testumgebung.h"

#include <QtTest>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

// Several processes on one store: two writers at once lose nothing, and a writer killed in the
// middle of its writes leaves a store that opens and holds every write it saw committed. The
// writers are this test program itself, started with a helper argument.

namespace {

const QString Gemeinsam = QStringLiteral("Gemeinsam");
const QString Absturz = QStringLiteral("Absturz");

void Melden(const QByteArray& zeile) {
    std::fwrite(zeile.constData(), 1, size_t(zeile.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// --schreiber <kennung> <anzahl>: for each i a key both writers try to create, a value of its
// own, and one increment of a shared counter inside a Transaction. Reports "i neu ok". Both
// start on a store not yet made, and begin their loops together when a line arrives on stdin.
int Schreiber(const QString& kennung, int anzahl) {
    RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, Gemeinsam);
    Melden("bereit");
    char los[8];
    if (!std::fgets(los, sizeof los, stdin))
        return 2;
    for (int i = 0; i < anzahl; ++i) {
        const bool neu =
            RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, Gemeinsam + "\\K" + QString::number(i));
        bool ok =
            RegLongSchreiben(HKEY_LOCAL_MACHINE, Gemeinsam, kennung + "_" + QString::number(i), i);
        {
            Transaction t;
            const qint32 zaehler = RegLongLesen(HKEY_LOCAL_MACHINE, Gemeinsam, "Zaehler");
            usleep(200); // widens the window in which the other writer could slip in
            ok = RegLongSchreiben(HKEY_LOCAL_MACHINE, Gemeinsam, "Zaehler", zaehler + 1) && ok;
            ok = t.commit() && ok;
        }
        Melden(QByteArray::number(i) + ' ' + (neu ? '1' : '0') + ' ' + (ok ? '1' : '0'));
    }
    return 0;
}

// --dauerschreiber <runde>: writes until killed; for each i one plain value and a pair inside a
// Transaction, then reports i.
int Dauerschreiber(const QString& runde) {
    for (int i = 0;; ++i) {
        const QString n = runde + "_" + QString::number(i);
        if (!RegStringSchreiben(HKEY_LOCAL_MACHINE, Absturz, "E" + n, "Wert " + n))
            return 1;
        Transaction t;
        RegStringSchreiben(HKEY_LOCAL_MACHINE, Absturz, "T" + n + "_a", n);
        RegStringSchreiben(HKEY_LOCAL_MACHINE, Absturz, "T" + n + "_b", n);
        if (!t.commit())
            return 1;
        Melden(QByteArray::number(i));
    }
}

} // namespace

class TestRegistryProzesse : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;

    std::unique_ptr<QProcess> starten(const QStringList& argumente) {
        auto prozess = std::make_unique<QProcess>();
        prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess->start(QCoreApplication::applicationFilePath(), argumente);
        return prozess;
    }

    QString integritaet() {
        sqlite3* db = nullptr;
        QString ergebnis;
        if (sqlite3_open_v2(QFile::encodeName(m_umgebung->registryDatei()).constData(), &db,
                            SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                ergebnis =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return ergebnis;
    }

private slots:
    void init() {
        RegistryStore::instance().schliessen();
        m_umgebung = std::make_unique<TestUmgebung>();
    }
    void cleanup() {
        RegistryStore::instance().schliessen();
        m_umgebung.reset();
    }

    void zweiSchreiberGleichzeitig() {
        const int anzahl = 300;
        QVERIFY(!QFile::exists(m_umgebung->registryDatei()));

        auto a = starten({"--schreiber", "A", QString::number(anzahl)});
        auto b = starten({"--schreiber", "B", QString::number(anzahl)});
        for (QProcess* p : {a.get(), b.get()}) {
            while (!p->canReadLine() && p->waitForReadyRead(30000)) {
            }
            QCOMPARE(p->readLine(), QByteArray("bereit\n"));
        }
        for (QProcess* p : {a.get(), b.get()})
            p->write("los\n");
        for (QProcess* p : {a.get(), b.get()})
            QVERIFY(p->waitForBytesWritten(30000)); // else B would only hear it after A ended
        for (QProcess* p : {a.get(), b.get()}) {
            QVERIFY(p->waitForFinished(240000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }

        QList<int> angelegt(anzahl, 0);
        for (QProcess* p : {a.get(), b.get()}) {
            const QList<QByteArray> zeilen = p->readAllStandardOutput().split('\n');
            int gelesen = 0;
            for (const QByteArray& zeile : zeilen) {
                const QList<QByteArray> teile = zeile.split(' ');
                if (teile.size() != 3)
                    continue;
                ++gelesen;
                QCOMPARE(teile[2], QByteArray("1"));
                angelegt[teile[0].toInt()] += teile[1].toInt();
            }
            QCOMPARE(gelesen, anzahl);
        }
        // Of two processes creating one key, exactly one was told it made it.
        QCOMPARE(angelegt, QList<int>(anzahl, 1));

        QCOMPARE(integritaet(), QStringLiteral("ok"));
        for (int i = 0; i < anzahl; ++i) {
            QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, Gemeinsam, "A_" + QString::number(i)), i);
            QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, Gemeinsam, "B_" + QString::number(i)), i);
        }
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE, Gemeinsam, "Zaehler"), 2 * anzahl);
        QStringList liste =
            *RegistryStore::instance().unterSchluessel(HKEY_LOCAL_MACHINE, Gemeinsam);
        QCOMPARE(liste.size(), anzahl);
    }

    void getoeteterSchreiber() {
        QVERIFY(RegSchluesselAnlegen(HKEY_LOCAL_MACHINE, Absturz));
        RegistryStore::instance().schliessen();
        int bestaetigtGesamt = 0;
        for (int runde = 0; runde < 5; ++runde) {
            auto p = starten({"--dauerschreiber", QString::number(runde)});
            QVERIFY(p->waitForStarted());
            // Kill it after a different number of reported writes each round.
            const int schwelle = 5 + runde * 17;
            QByteArray ausgabe;
            while (ausgabe.count('\n') < schwelle && p->state() != QProcess::NotRunning) {
                p->waitForReadyRead(1000);
                ausgabe += p->readAllStandardOutput();
            }
            p->kill();
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitStatus(), QProcess::CrashExit);
            ausgabe += p->readAllStandardOutput();

            // Only complete lines were reported after their commit.
            QList<QByteArray> zeilen = ausgabe.split('\n');
            zeilen.removeLast();
            QVERIFY(zeilen.size() >= schwelle);
            QCOMPARE(integritaet(), QStringLiteral("ok"));

            RegistryStore::instance().schliessen();
            for (const QByteArray& zeile : std::as_const(zeilen)) {
                const QString n = QString::number(runde) + "_" + QString::fromLatin1(zeile);
                QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, Absturz, "E" + n), "Wert " + n);
                QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, Absturz, "T" + n + "_a"), n);
                QCOMPARE(RegStringLesen(HKEY_LOCAL_MACHINE, Absturz, "T" + n + "_b"), n);
            }
            // A pair is there as a whole or not at all, reported or not.
            const auto werte = *RegistryStore::instance().werte(HKEY_LOCAL_MACHINE, Absturz);
            int paare = 0;
            for (const RegistryWert& wert : werte) {
                if (wert.name.endsWith("_a")) {
                    QVERIFY(
                        RegWertExistiert(HKEY_LOCAL_MACHINE, Absturz, wert.name.chopped(1) + "b"));
                    ++paare;
                }
            }
            bestaetigtGesamt += int(zeilen.size());
            QVERIFY(paare >= bestaetigtGesamt);
            RegistryStore::instance().schliessen();
        }
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--schreiber") == 0)
        return Schreiber(QString::fromLatin1(argv[2]), std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--dauerschreiber") == 0)
        return Dauerschreiber(QString::fromLatin1(argv[2]));
    QCoreApplication app(argc, argv);
    TestRegistryProzesse test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registry_prozesse.moc"
