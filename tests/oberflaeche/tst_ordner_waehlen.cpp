/*
 * Checks OrdnerWaehlen with its answer supplied by a hook set through OrdnerWaehlenAntwortSetzen.
 * The Windows-style start path is turned into a real path for the hook, and the folder the hook
 * returns comes back as a drive path. Drive c: stands for the scratch folder here.
 */
#include "oberflaeche/ordner_waehlen.h"
#include "platform/laufwerke.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QtTest>

// The folder dialog answered by the test hook: what comes back is Windows-style.
class TestOrdnerWaehlen : public QObject {
    Q_OBJECT
    TestUmgebung umgebung;

private slots:
    // The drives are read again, so that c: stands for this test's scratch folder, as wurzel
    // shows.
    void initTestCase() {
        LaufwerkeNeuLesen();
        QDir(umgebung.ordner()).mkpath(QStringLiteral("Ziel/Unten"));
    }
    // An empty hook after each test keeps a lambda that captures this test's locals from reaching
    // the next test.
    void cleanup() { OrdnerWaehlenAntwortSetzen({}); }

    void gewaehlterOrdner() {
        QString gesehenerPrompt, gesehenerStart;
        OrdnerWaehlenAntwortSetzen([&](const QString& prompt, const QString& start) {
            gesehenerPrompt = prompt;
            gesehenerStart = start;
            return umgebung.ordner() + QStringLiteral("/Ziel/Unten");
        });
        const QString gewaehlt = OrdnerWaehlen(QStringLiteral("Zielordner wählen:"), nullptr,
                                               QStringLiteral("c:\\ziel"));
        // The case on disk wins: the start "c:\ziel" reaches the hook as .../Ziel, and the answer
        // comes back as "c:\Ziel\Unten".
        QCOMPARE(gewaehlt, QStringLiteral("c:\\Ziel\\Unten"));
        QCOMPARE(gesehenerPrompt, QStringLiteral("Zielordner wählen:"));
        QCOMPARE(gesehenerStart, umgebung.ordner() + QStringLiteral("/Ziel"));
    }

    void wurzel() {
        OrdnerWaehlenAntwortSetzen(
            [&](const QString&, const QString&) { return umgebung.ordner(); });
        QCOMPARE(OrdnerWaehlen(QStringLiteral("x")), QStringLiteral("c:\\"));
    }

    void abbrechen() {
        OrdnerWaehlenAntwortSetzen([](const QString&, const QString&) { return QString(); });
        QCOMPARE(OrdnerWaehlen(QStringLiteral("x")), QString());
    }

    // A folder under no drive comes back unchanged, as its Unix path.
    void ausserhalbAllerLaufwerke() {
        OrdnerWaehlenAntwortSetzen(
            [](const QString&, const QString&) { return QStringLiteral("/usr"); });
        QCOMPARE(OrdnerWaehlen(QStringLiteral("x")), QStringLiteral("/usr"));
    }
};

QTEST_MAIN(TestOrdnerWaehlen)
#include "tst_ordner_waehlen.moc"
