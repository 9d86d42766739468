// Packing into tarballs and 7z: the standard tools accept what is written and unpack it to the
// tree it was made of (UTF-8 names, an empty folder, a symbolic link as a link); an archive
// already there keeps its other members; a failure leaves the old archive and no scratch file.

#include "archives/archiv_entpacken.h"
#include "archives/libarchiv_packen.h"
#include "platform/fortschritt.h"
#include "support/testumgebung.h"
#include "support/werkzeug_aufruf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// Cancels at its first poll after the given number of polls.
class AbbruchNach : public KeinFortschritt {
public:
    // With polls = 0 the first poll cancels. With polls = 2 the first two polls pass and the third
    // cancels.
    explicit AbbruchNach(int polls) : m_polls(polls) {}
    bool abgebrochen() override { return --m_polls < 0; }

private:
    int m_polls;
};

// Hidden entries are included, so a dot-named scratch file left beside the archive would show up.
QStringList Eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

} // namespace

class TestLibarchivPacken : public QObject {
    Q_OBJECT
    TestUmgebung m_umgebung;

    QString p(const QString& relativ) const { return m_umgebung.ordner() + u'/' + relativ; }

    // Two items under basis c:\daten: the Grüße folder (with its leading ":" as it stands) and
    // öl.txt. The round trip compares the result against the scratch folder's daten.
    PackAuftrag auftrag(const QString& archiv) const {
        PackAuftrag a;
        a.format = LibarchivPackFormat(archiv);
        a.archiv = QStringLiteral("c:\\ziel\\") + archiv;
        a.basis = QStringLiteral("c:\\daten");
        a.items = {QStringLiteral(":c:\\daten\\Grüße"), QStringLiteral("c:\\daten\\öl.txt")};
        return a;
    }

private slots:
    // UTF-8 names, a 300000-byte file two levels deep, an empty folder, and a relative link
    // "verweis" to Äpfel.txt that stays valid after unpacking.
    void initTestCase() {
        m_umgebung.dateiAnlegen(QStringLiteral("daten/Grüße/Äpfel.txt"), "Äpfel\n");
        m_umgebung.dateiAnlegen(QStringLiteral("daten/Grüße/tief/groß.bin"),
                                QByteArray(300000, 'g'));
        m_umgebung.dateiAnlegen(QStringLiteral("daten/öl.txt"), "Öl");
        QVERIFY(QDir().mkpath(p(QStringLiteral("daten/Grüße/leer"))));
        QVERIFY(QFile::link(QStringLiteral("Äpfel.txt"), p(QStringLiteral("daten/Grüße/verweis"))));
        QVERIFY(QDir().mkpath(p(QStringLiteral("ziel"))));
    }

    void formate_data() {
        QTest::addColumn<QString>("name");
        // Extensions are matched without regard to case, including the short forms tgz and txz.
        // Zip and a single .gz give an empty format.
        QTest::addColumn<QString>("format");
        QTest::newRow("tar.gz") << "a.tar.gz"
                                << "TAR.GZ";
        QTest::newRow("TGZ") << "A.TGZ"
                             << "TAR.GZ";
        QTest::newRow("txz") << "a.txz"
                             << "TAR.XZ";
        QTest::newRow("tar.zst") << "a.tar.zst"
                                 << "TAR.ZST";
        QTest::newRow("7z") << "a.7z"
                            << "7Z";
        QTest::newRow("zip") << "a.zip"
                             << "";
        QTest::newRow("single gz") << "a.txt.gz"
                                   << "";
    }
    void formate() {
        QFETCH(QString, name);
        QFETCH(QString, format);
        QCOMPARE(LibarchivPackFormat(name), format);
    }

    // Packed, checked by the standard tool, unpacked by it, and equal to the source.
    void rundreise_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("pruefen");   // %1 the archive
        QTest::addColumn<QStringList>("auspacken"); // %1 the archive, %2 the target
        for (const char* n : {"neu.tar.gz", "neu.tar.xz", "neu.tar.zst"})
            QTest::newRow(n) << QString::fromLatin1(n) << QStringList{"tar", "-tf", "%1"}
                             << QStringList{"tar", "-xf", "%1", "-C", "%2"};
        QTest::newRow("7z") << "neu.7z" << QStringList{"7zz", "t", "%1"}
                            << QStringList{"7zz", "x", "-snl", "-o%2", "%1"};
    }
    void rundreise() {
        QFETCH(QString, name);
        QFETCH(QStringList, pruefen);
        QFETCH(QStringList, auspacken);
        // Both the row's checking tool and diff must be present.
        WERKZEUGE_NOETIG(pruefen.first(), QStringLiteral("diff"));
        KeinFortschritt still;
        const PackErgebnis e = LibarchivPacken(auftrag(name), still);
        QVERIFY2(e.ok(), qPrintable(e.meldungen.join(u'\n')));
        const QString archiv = p(QStringLiteral("ziel/") + name);
        // The archive, and no scratch file beside it.
        QVERIFY(Eintraege(p(QStringLiteral("ziel"))).contains(name));
        // No entry starting with "." may be left beside the archive after packing.
        QCOMPARE(
            Eintraege(p(QStringLiteral("ziel"))).filter(QRegularExpression(QStringLiteral("^\\."))),
            QStringList());

        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // The tools are run in a UTF-8 locale so they handle the Grüße and öl names.
        umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const auto laufen = [&](QStringList aufruf, const QString& ziel) {
            for (QString& teil : aufruf)
                teil.replace(QStringLiteral("%1"), archiv).replace(QStringLiteral("%2"), ziel);
            QProcess p;
            p.setProcessEnvironment(umgebung);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(aufruf.takeFirst(), aufruf);
            p.waitForFinished(60000);
            return std::pair{p.exitCode(), QString::fromUtf8(p.readAll())};
        };
        const auto [code, ausgabe] = laufen(pruefen, {});
        QVERIFY2(code == 0, qPrintable(ausgabe));
        QTemporaryDir ziel;
        const auto [code2, ausgabe2] = laufen(auspacken, ziel.path());
        QVERIFY2(code2 == 0, qPrintable(ausgabe2));
        // --no-dereference makes diff compare "verweis" as a link rather than as the file it
        // points to.
        const Werkzeug diff =
            Laufen(QStringLiteral("diff"),
                   {"-r", "--no-dereference", p(QStringLiteral("daten")), ziel.path()}, true);
        QVERIFY2(diff.code == 0, qPrintable(diff.ausgabe));
        QVERIFY(QFileInfo(ziel.filePath(QStringLiteral("Grüße/verweis"))).isSymLink());
        QVERIFY(QFileInfo(ziel.filePath(QStringLiteral("Grüße/leer"))).isDir());

        // Our own reading gives the same tree back.
        QTemporaryDir eigen;
        EntpackAuftrag a;
        a.archiv = archiv;
        a.ziel = eigen.path();
        // The mask "*.*" is used so that the whole tree is unpacked.
        a.maske = QStringLiteral("*.*");
        const EntpackErgebnis ent = ArchivEntpacken(a, still);
        QVERIFY2(ent.ok(), qPrintable(ent.meldungen.join(u'\n')));
        QCOMPARE(Laufen(QStringLiteral("diff"),
                        {"-r", "--no-dereference", p(QStringLiteral("daten")), eigen.path()})
                     .code,
                 0);
    }

    // Packing into an archive that is there keeps its members; a packed file replaces its own.
    void hinzufuegen() {
        KeinFortschritt still;
        // The first pack holds only öl.txt. The second adds Äpfel.txt and öl.txt again, and the
        // listing must show öl.txt once, so it was replaced and not duplicated.
        PackAuftrag erst = auftrag(QStringLiteral("mehr.tar.xz"));
        erst.items = {QStringLiteral("c:\\daten\\öl.txt")};
        QVERIFY(LibarchivPacken(erst, still).ok());
        PackAuftrag dann = auftrag(QStringLiteral("mehr.tar.xz"));
        dann.items = {QStringLiteral("c:\\daten\\Grüße\\Äpfel.txt"),
                      QStringLiteral("c:\\daten\\öl.txt")};
        QVERIFY(LibarchivPacken(dann, still).ok());
        const Werkzeug liste =
            Laufen(QStringLiteral("tar"),
                   {"--quoting-style=literal", "-tf", p(QStringLiteral("ziel/mehr.tar.xz"))});
        QCOMPARE(liste.code, 0);
        QStringList namen = liste.ausgabe.split(u'\n', Qt::SkipEmptyParts);
        namen.sort();
        QCOMPARE(namen, (QStringList{"Grüße/Äpfel.txt", "öl.txt"}));
    }

    // A cancel at any point leaves the old file byte for byte and no scratch file; so does a
    // failure (the old file is no archive to add to).
    void abbruch() {
        // "ALT" is no gzip tarball, so a run that is not cancelled fails when it tries to add to
        // it.
        const QString archiv = p(QStringLiteral("ziel/alt.tar.gz"));
        QFile alt(archiv);
        QVERIFY(alt.open(QIODevice::WriteOnly) && alt.write("ALT") == 3);
        alt.close();
        const QStringList vorher = Eintraege(p(QStringLiteral("ziel")));
        PackErgebnis::Art art = PackErgebnis::Art::Abgebrochen;
        int polls = 0;
        // Each pass cancels one poll later than the last, until a run gets past all its polls and
        // ends in failure. After every pass the folder and the old bytes must be as before.
        for (; art == PackErgebnis::Art::Abgebrochen && polls < 10000; ++polls) {
            AbbruchNach abbruch(polls);
            art = LibarchivPacken(auftrag(QStringLiteral("alt.tar.gz")), abbruch).art;
            QCOMPARE(Eintraege(p(QStringLiteral("ziel"))), vorher);
            QVERIFY(alt.open(QIODevice::ReadOnly));
            QCOMPARE(alt.readAll(), QByteArray("ALT"));
            alt.close();
        }
        // polls is incremented once more after the final pass, so polls > 3 means at least three
        // runs were cancelled before the failing one.
        QVERIFY(polls > 3);
        QCOMPARE(int(art), int(PackErgebnis::Art::Fehlgeschlagen));
    }
};

QTEST_MAIN(TestLibarchivPacken)
#include "tst_libarchiv_packen.moc"
