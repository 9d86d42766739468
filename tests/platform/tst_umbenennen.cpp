// Renaming without replacing: a taken name never loses its entry.
#include "platform/umbenennen.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestUmbenennen : public QObject {
    Q_OBJECT
private:
    // Each test function gets a fresh environment, built in init and reset in cleanup, so every
    // data row starts from unchanged alt.txt, da.txt and Ordner/innen.txt.
    std::unique_ptr<TestUmgebung> m_umgebung;

    QByteArray inhalt(const QString& relativ) const {
        QFile datei(m_umgebung->ordner() + QLatin1Char('/') + relativ);
        // A missing or unreadable file reads as "<fehlt>", so a failed comparison shows a
        // recognisable value instead of an empty array.
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
    }

private slots:
    void init() {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->dateiAnlegen(QStringLiteral("alt.txt"), "alt");
        m_umgebung->dateiAnlegen(QStringLiteral("da.txt"), "da");
        m_umgebung->dateiAnlegen(QStringLiteral("Ordner/innen.txt"), "innen");
    }
    void cleanup() { m_umgebung.reset(); }

    void faelle_data() {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<int>("fehler");
        // Paths use drive c: and backslashes; the checks below strip the first three characters
        // ("c:\") to reach the same entry in the environment's folder.
        QTest::newRow("frei") << "c:\\alt.txt"
                              << "c:\\neu.txt" << 0;
        QTest::newRow("Datei vergeben") << "c:\\alt.txt"
                                        << "c:\\da.txt" << 58;
        QTest::newRow("Ordner vergeben") << "c:\\alt.txt"
                                         << "c:\\Ordner" << 58;
        QTest::newRow("Ordner auf Datei") << "c:\\Ordner"
                                          << "c:\\da.txt" << 58;
        // A rename that only changes case succeeds, and the listing must then show "ALT.TXT"
        // holding the old content.
        QTest::newRow("nur Gross/Klein") << "c:\\alt.txt"
                                         << "c:\\ALT.TXT" << 0;
        QTest::newRow("gleicher Name") << "c:\\alt.txt"
                                       << "c:\\alt.txt" << 0;
        QTest::newRow("Quelle fehlt") << "c:\\weg.txt"
                                      << "c:\\neu.txt" << 53;
        QTest::newRow("Laufwerk fehlt") << "q:\\alt.txt"
                                        << "q:\\neu.txt" << 71;
    }
    void faelle() {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(int, fehler);
        const Status status = OhneErsetzenUmbenennen(alt, neu);
        QCOMPARE(status.fehler, fehler);
        // For code 58 the taken target, whether a file or a folder, keeps its content, and the
        // source still exists under its old name.
        if (fehler == 58) {
            // Both entries exactly as they were.
            QCOMPARE(inhalt(QStringLiteral("da.txt")), QByteArray("da"));
            QCOMPARE(inhalt(QStringLiteral("Ordner/innen.txt")), QByteArray("innen"));
            QVERIFY(QFileInfo::exists(m_umgebung->ordner() + QLatin1Char('/') + alt.mid(3)));
        }
        if (fehler == 0) {
            const QString name = neu.mid(3);
            // The listing must contain the new name exactly as given, so for the case-only row the
            // stored spelling must have changed.
            QVERIFY(QDir(m_umgebung->ordner())
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                        .contains(name));
            QCOMPARE(inhalt(name), QByteArray("alt"));
        }
    }
};

QTEST_MAIN(TestUmbenennen)
#include "tst_umbenennen.moc"
