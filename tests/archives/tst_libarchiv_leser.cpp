// Tarballs, 7z and single compressed files made by the standard tools: listed with names, sizes
// and attributes as they are, and tested – a sound archive passes, a flipped byte or a cut end is
// reported as damage.

#include "archives/libarchiv_leser.h"

#include "archives/roh_namen.h"

#include "platform/native_namen.h"
#include "support/werkzeug_aufruf.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The sorted "path size attributes" lines of a table.
QStringList Zeilen(const ArchivTabelle& t) {
    // Sorted so the order of members in the archive does not affect the comparison. An empty
    // attribute string still leaves the trailing space, as in "a.txt 3 ".
    QStringList z;
    for (const ArchiveEntry& e : t)
        z.append(e.path + u' ' + QString::number(e.size) + u' ' + e.attributes);
    z.sort();
    return z;
}

} // namespace

class TestLibarchivLeser : public QObject {
    Q_OBJECT
    QTemporaryDir m_ordner;
    // Built from m_ordner's path. This works because m_ordner is declared first and therefore
    // constructed first.
    RohLeeren m_leeren{NativBytes(m_ordner.path())};

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }

    // The same tree packed by each tool: a.txt, ordner/b.txt (read-only), .versteckt, an empty
    // folder, and (not for 7z, which wants names in the locale's encoding) a Latin-1 name.
    bool quelleAnlegen() {
        const QString q = pfad(QStringLiteral("quelle"));
        // The && chain stops at the first step that fails. chmod 0444 makes b.txt read-only, which
        // the reader must report as "R".
        return QDir().mkpath(q + QStringLiteral("/leer")) && RohDateiAnlegen(q, "a.txt", "abc") &&
               RohDateiAnlegen(q, "ordner/b.txt", QByteArray(5000, 'b')) &&
               ::chmod(NativBytes(q + QStringLiteral("/ordner/b.txt")).constData(), 0444) == 0 &&
               RohDateiAnlegen(q, ".versteckt", "v") &&
               RohDateiAnlegen(q,
                               "Gr\xfc\xdf"
                               "e.txt",
                               "g");
    }

private slots:
    void initTestCase() { QVERIFY(quelleAnlegen()); }

    void lesen_data() {
        QTest::addColumn<QString>("archiv");
        QTest::addColumn<QStringList>("aufruf"); // run in quelle/, %1 the archive
        QTest::addColumn<bool>("latin1");
        // sh expands "Gr*", so the Latin-1 name reaches tar without appearing in the command text.
        const QString alles = QStringLiteral("a.txt ordner leer .versteckt Gr*");
        for (const auto& [name, schalter] :
             {std::pair{"t.tar", "cf"}, std::pair{"t.tar.gz", "czf"}, std::pair{"t.tgz", "czf"},
              std::pair{"t.tar.bz2", "cjf"}, std::pair{"t.tar.xz", "cJf"},
              std::pair{"t.tar.zst", "--zstd -cf"}})
            QTest::newRow(name) << QString::fromLatin1(name)
                                << QStringList{"sh", "-c",
                                               QStringLiteral("tar %1 %2 ")
                                                       .arg(QLatin1String(schalter),
                                                            QStringLiteral("%1")) +
                                                   alles}
                                << true;
        // 7z gets the same tree without the Latin-1 name, so that row expects no fourth entry.
        QTest::newRow("t.7z") << "t.7z"
                              << QStringList{"sh", "-c",
                                             "7zz a -bd -bso0 %1 a.txt ordner leer .versteckt"}
                              << false;
    }
    void lesen() {
        QFETCH(QString, archiv);
        QFETCH(QStringList, aufruf);
        QFETCH(bool, latin1);
        // The first word of the shell command ("tar" or "7zz") is the tool the row needs.
        WERKZEUGE_NOETIG(aufruf.last().section(u' ', 0, 0));
        const QString ziel = pfad(archiv);
        aufruf.last() = aufruf.last().arg(ziel);
        QProcess p;
        p.setWorkingDirectory(pfad(QStringLiteral("quelle")));
        // The first element is "sh" and the rest are its arguments, so the working directory
        // applies to the tar or 7zz call.
        p.start(aufruf.takeFirst(), aufruf);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);

        QVERIFY(IstLibarchivName(ziel));
        ArchivTabelle t;
        QString meldung;
        QVERIFY2(LibarchivLesen(ziel, t, nullptr, &meldung) == 0, qPrintable(meldung));
        // Only files are expected: the folders ordner and leer add no lines. Paths use
        // backslashes. The hidden file gets "H", the read-only one "R", and a.txt an empty
        // attribute field.
        QStringList erwartet{".versteckt 1 H", "a.txt 3 ", "ordner\\b.txt 5000 R"};
        if (latin1)
            erwartet.append(NativText("Gr\xfc\xdf"
                                      "e.txt") +
                            QStringLiteral(" 1 "));
        erwartet.sort();
        QCOMPARE(Zeilen(t), erwartet);
        // An empty message from LibarchivTesten means the test found no damage.
        QCOMPARE(LibarchivTesten(ziel), QString());
    }

    // A single compressed file is an archive of the one file it holds, named without the
    // compression's extension.
    void einzeln_data() {
        QTest::addColumn<QString>("werkzeug");
        QTest::addColumn<QString>("endung");
        QTest::newRow("gzip") << "gzip"
                              << ".gz";
        QTest::newRow("bzip2") << "bzip2"
                               << ".bz2";
        QTest::newRow("xz") << "xz"
                            << ".xz";
        QTest::newRow("zstd") << "zstd"
                              << ".zst";
    }
    void einzeln() {
        QFETCH(QString, werkzeug);
        QFETCH(QString, endung);
        WERKZEUGE_NOETIG(werkzeug);
        const QString datei = pfad(QStringLiteral("notiz-") + werkzeug + QStringLiteral(".txt"));
        // RohDateiAnlegen takes the folder plus the name relative to it. mid strips the folder and
        // its slash.
        QVERIFY(RohDateiAnlegen(m_ordner.path(), NativBytes(datei.mid(m_ordner.path().size() + 1)),
                                QByteArray(70000, 'n')));
        QCOMPARE(Laufen(werkzeug, {QStringLiteral("-q"), datei}).code, 0);
        ArchivTabelle t;
        // The compressed file is read by its extended name, and its one entry is listed under the
        // uncompressed name.
        QCOMPARE(LibarchivLesen(datei + endung, t), 0);
        QCOMPARE(Zeilen(t),
                 QStringList{QStringLiteral("notiz-") + werkzeug + QStringLiteral(".txt 70000 ")});
        QCOMPARE(LibarchivTesten(datei + endung), QString());
    }

    // Damage: a flipped byte inside the compressed data, a cut end, no archive at all; each
    // compression's own sums must catch what the tarball's headers cannot.
    void schaeden_data() {
        QTest::addColumn<QString>("endung");
        QTest::addColumn<QString>("packen"); // tar's switch
        QTest::addColumn<QString>("art");
        for (const auto& [endung, packen] :
             {std::pair{".tar.gz", "-z"}, std::pair{".tar.xz", "-J"}, std::pair{".tar.bz2", "-j"},
              std::pair{".tar.zst", "--zstd"}})
            for (const char* art : {"kippen", "kuerzen"})
                QTest::newRow(qPrintable(QString::fromLatin1(art) + u' ' + QLatin1String(endung)))
                    << QString::fromLatin1(endung) << QString::fromLatin1(packen)
                    << QString::fromLatin1(art);
        QTest::newRow("text named .tar.gz") << ".tar.gz"
                                            << ""
                                            << "text";
    }
    void schaeden() {
        QFETCH(QString, endung);
        QFETCH(QString, packen);
        QFETCH(QString, art);
        const QString archiv = pfad(QStringLiteral("kaputt-") + art + endung);
        if (art == u"text") {
            QVERIFY(RohDateiAnlegen(m_ordner.path(),
                                    NativBytes(archiv.mid(m_ordner.path().size() + 1)),
                                    "kein Archiv\n"));
        } else {
            // Text of words in a varying order: it compresses, but not to nothing.
            QByteArray text;
            // A fixed linear congruential sequence: bits 16 and up pick one of five words, so the
            // same text is built on every run.
            quint32 zahl = 1;
            while (text.size() < 300000) {
                zahl = zahl * 1103515245u + 12345u;
                text +=
                    QByteArrayList{"Brief ", "Rechnung ", "Grüße ", "42 ", "\n"}[(zahl >> 16) % 5];
            }
            QVERIFY(RohDateiAnlegen(m_ordner.path(), "text.txt", text));
            QCOMPARE(Laufen(QStringLiteral("tar"),
                            {packen, QStringLiteral("-cf"), archiv, QStringLiteral("-C"),
                             m_ordner.path(), QStringLiteral("text.txt")})
                         .code,
                     0);
            // The archive passes before it is damaged, so any later report is caused by the change
            // below.
            QCOMPARE(LibarchivTesten(archiv), QString());
            QFile f(archiv);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray daten = f.readAll();
            if (art == u"kippen")
                daten[daten.size() / 2] = char(daten[daten.size() / 2] ^ 0x10);
            else
                daten.truncate(daten.size() * 2 / 3);
            // resize(0) and seek(0) make the write replace the whole file.
            QVERIFY(f.resize(0) && f.seek(0) && f.write(daten) == daten.size());
        }
        const QString meldung = LibarchivTesten(archiv);
        QVERIFY2(meldung.startsWith(QStringLiteral("Das Archiv ist beschädigt")),
                 qPrintable(meldung));
    }
};

QTEST_MAIN(TestLibarchivLeser)
#include "tst_libarchiv_leser.moc"
