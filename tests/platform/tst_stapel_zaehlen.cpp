// The counting walk against find on one fixture: hidden names, a symbolic link loop, a link to a
// file, a named pipe, an empty file, and a folder that cannot be listed (told so through the
// engine's hook, since root lists every folder). The walk passes the unreadable folder by, counts
// it, and goes on; every file reaches the test of files with its path, once; a cancel ends it.
#include "platform/datei_stapel.h"
#include "platform/datei_stapel_haken.h"
#include "platform/fortschritt.h"
#include "support/stapel_hilfen.h"
#include "support/testumgebung.h"
#include "support/werkzeug_aufruf.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

// The lines find prints for the arguments, sorted.
QStringList Find(const QStringList& argumente) {
    QStringList zeilen =
        Laufen(QStringLiteral("find"), argumente).ausgabe.split(u'\n', Qt::SkipEmptyParts);
    zeilen.sort();
    return zeilen;
}

} // namespace

class TestStapelZaehlen : public QObject {
    Q_OBJECT

    TestUmgebung m_umgebung;
    QString m_baum;

private slots:
    void initTestCase() {
        m_baum = m_umgebung.ordner() + QStringLiteral("/baum");
        m_umgebung.dateiAnlegen(QStringLiteral("baum/a/1.txt"), "12345");
        m_umgebung.dateiAnlegen(QStringLiteral("baum/a/b/.geheim"), "123");
        m_umgebung.dateiAnlegen(QStringLiteral("baum/.versteckt/x"), QByteArray(1000, 'x'));
        m_umgebung.dateiAnlegen(QStringLiteral("baum/.versteckt/leer"));
        m_umgebung.dateiAnlegen(QStringLiteral("baum/zu/drin"), "nicht gezaehlt");
        m_umgebung.dateiAnlegen(QStringLiteral("baum/zu/tiefer/auch"), "nicht gezaehlt");
        m_umgebung.dateiAnlegen(QStringLiteral("baum/z/letzte"), "1");
        QVERIFY(QDir().mkpath(m_baum + QStringLiteral("/leer")));
        QVERIFY(QFile::link(m_baum, m_baum + QStringLiteral("/a/schleife")));
        QVERIFY(QFile::link(m_baum + QStringLiteral("/a/1.txt"), m_baum + QStringLiteral("/z/l")));
        QCOMPARE(::mkfifo(QFile::encodeName(m_baum + QStringLiteral("/z/rohr")).constData(), 0600),
                 0);
    }

    // Folders, files and bytes as find sees them when "zu" cannot be listed: the folder itself
    // counts, nothing in it does, and the rest of the tree is counted after it.
    void wieFind() {
        DateiStapelHaken haken;
        const QByteArray zu = QFile::encodeName(m_baum + QStringLiteral("/zu"));
        QList<QByteArray> versucht;
        haken.ordnerOeffnenFehler = [&](const QByteArray& pfad) {
            versucht << pfad;
            return pfad == zu ? EACCES : 0;
        };
        std::mutex sperre;
        QStringList dateien;
        qint64 bytesGeprueft = 0;
        int ordnerMeldungen = 0;
        StapelZaehlHaken zaehlHaken;
        // Files that are not empty pass.
        zaehlHaken.pruefungMachen = [&]() -> StapelDateiPruefung {
            return [&](const QByteArray& pfad, qint64 groesse) {
                const std::lock_guard<std::mutex> l(sperre);
                dateien << QFile::decodeName(pfad);
                bytesGeprueft += groesse;
                return groesse > 0;
            };
        };
        zaehlHaken.ordnerGezaehlt = [&](const StapelZaehlung&) { ++ordnerMeldungen; };
        zaehlHaken.cluster = 512;
        KeinFortschritt still;
        const StapelZaehlung z = DateiStapelZaehlen({m_baum}, still, zaehlHaken);

        QVERIFY(versucht.contains(zu));
        QCOMPARE(z.lesefehler, 1);
        QVERIFY(!z.abgebrochen);
        // What find prints of the given type, nothing below "zu" (the folder itself included).
        const auto findOhneZu = [&](const QStringList& typ) {
            return Find(QStringList{m_baum, QStringLiteral("-path"),
                                    QString::fromUtf8(zu) + QStringLiteral("/*"),
                                    QStringLiteral("-prune"), QStringLiteral("-o")} +
                        typ + QStringList{QStringLiteral("-print")});
        };
        const QStringList ordner = findOhneZu({QStringLiteral("-type"), QStringLiteral("d")});
        QCOMPARE(z.ordner, qint64(ordner.size()));
        // Every folder that could be listed reported its totals.
        QCOMPARE(ordnerMeldungen, ordner.size() - 1);
        const QStringList erwartet =
            findOhneZu({QStringLiteral("!"), QStringLiteral("-type"), QStringLiteral("d")});
        dateien.sort();
        QCOMPARE(dateien, erwartet);
        QCOMPARE(z.dateien, qint64(erwartet.size()));
        // Regular files only: 5 + 3 + 1000 + 0 + 1; links and the pipe add nothing.
        QCOMPARE(z.bytes, qint64(1009));
        QCOMPARE(bytesGeprueft, z.bytes);
        // On disk in clusters of 512: 512 + 512 + 1024 + 0 + 512.
        QCOMPARE(z.aufPlatte, qint64(2560));
        // All but the empty file, the links and the pipe passed.
        QCOMPARE(z.bestandenDateien, qint64(4));
        QCOMPARE(z.bestandenBytes, qint64(1009));
        QCOMPARE(z.bestandenAufPlatte, qint64(2560));
    }

    // Sources that are files count as files, tested with their own path; a missing source adds
    // nothing.
    void dateiAlsQuelle() {
        QStringList pfade;
        StapelZaehlHaken haken;
        haken.pruefungMachen = [&]() -> StapelDateiPruefung {
            return [&](const QByteArray& pfad, qint64) {
                pfade << QFile::decodeName(pfad);
                return true;
            };
        };
        haken.cluster = 4096;
        KeinFortschritt still;
        const QString datei = m_baum + QStringLiteral("/a/1.txt");
        const StapelZaehlung z =
            DateiStapelZaehlen({datei, m_baum + QStringLiteral("/fehlt")}, still, haken);
        QCOMPARE(z.ordner, qint64(0));
        QCOMPARE(z.dateien, qint64(1));
        QCOMPARE(z.bytes, qint64(5));
        QCOMPARE(z.aufPlatte, qint64(4096));
        QCOMPARE(pfade, QStringList{datei});
        QCOMPARE(z.bestandenAufPlatte, qint64(4096));
    }

    // A wide tree, counted by both threads: hidden names, links, a pipe, a deep chain and an
    // unreadable folder (through the hook, asked from either thread) give what find gives; the
    // totals are told on the caller's thread, and each thread tests files with a test of its
    // own, every file once.
    void breiterBaum() {
        const QString wurzel = m_umgebung.ordner() + QStringLiteral("/breit");
        qint64 erwartetBytes = 0;
        for (int o = 0; o < 40; ++o) {
            const QString ordner = QStringLiteral("breit/%1o%2/u%3")
                                       .arg(o % 7 == 0 ? QStringLiteral(".") : QString())
                                       .arg(o)
                                       .arg(o % 3);
            for (int d = 0; d < 6; ++d) {
                const QByteArray inhalt(o * 11 + d, 'x');
                m_umgebung.dateiAnlegen(ordner + QStringLiteral("/%1d%2")
                                                     .arg(d == 0 ? QStringLiteral(".") : QString())
                                                     .arg(d),
                                        inhalt);
                erwartetBytes += inhalt.size();
            }
        }
        QString kette = QStringLiteral("breit/kette");
        for (int i = 0; i < 120; ++i)
            kette += QStringLiteral("/k");
        m_umgebung.dateiAnlegen(kette + QStringLiteral("/boden"), "12");
        erwartetBytes += 2;
        m_umgebung.dateiAnlegen(QStringLiteral("breit/zu/a/drin"), "nicht gezaehlt");
        QVERIFY(QFile::link(wurzel, wurzel + QStringLiteral("/o1/u1/schleife")));
        QVERIFY(
            QFile::link(wurzel + QStringLiteral("/o1/u1/d1"), wurzel + QStringLiteral("/o2/u2/l")));
        QCOMPARE(
            ::mkfifo(QFile::encodeName(wurzel + QStringLiteral("/o4/u1/rohr")).constData(), 0600),
            0);

        DateiStapelHaken fehler;
        const QByteArray zu = QFile::encodeName(wurzel + QStringLiteral("/zu"));
        fehler.ordnerOeffnenFehler = [&](const QByteArray& pfad) {
            return pfad == zu ? EACCES : 0;
        };
        const std::thread::id aufrufer = std::this_thread::get_id();
        bool fremderFaden = false;
        std::mutex sperre;
        QStringList dateien;
        int pruefungen = 0;
        bool geteiltePruefung = false;
        qint64 letzteOrdner = 0;
        bool ordnerSteigen = true;
        StapelZaehlHaken haken;
        // Files named "d1" pass; each test notes the one thread it runs on.
        haken.pruefungMachen = [&]() -> StapelDateiPruefung {
            fremderFaden |= std::this_thread::get_id() != aufrufer;
            ++pruefungen;
            return [&, faden = std::optional<std::thread::id>()](const QByteArray& pfad,
                                                                 qint64) mutable {
                const std::lock_guard<std::mutex> l(sperre);
                geteiltePruefung |= faden && *faden != std::this_thread::get_id();
                faden = std::this_thread::get_id();
                dateien << QFile::decodeName(pfad);
                return pfad.endsWith("/d1");
            };
        };
        haken.ordnerGezaehlt = [&](const StapelZaehlung& bisher) {
            fremderFaden |= std::this_thread::get_id() != aufrufer;
            ordnerSteigen &= bisher.ordner > letzteOrdner;
            letzteOrdner = bisher.ordner;
        };
        KeinFortschritt still;
        const StapelZaehlung z = DateiStapelZaehlen({wurzel}, still, haken);

        QVERIFY(!fremderFaden);
        QVERIFY(!geteiltePruefung);
        QVERIFY(pruefungen >= 1 && pruefungen <= 2);
        QVERIFY(ordnerSteigen);
        QCOMPARE(z.lesefehler, 1);
        const QStringList ohneZu{wurzel, QStringLiteral("-path"),
                                 QString::fromUtf8(zu) + QStringLiteral("/*"),
                                 QStringLiteral("-prune"), QStringLiteral("-o")};
        QCOMPARE(z.ordner,
                 qint64(Find(ohneZu + QStringList{QStringLiteral("-type"), QStringLiteral("d"),
                                                  QStringLiteral("-print")})
                            .size()));
        dateien.sort();
        QCOMPARE(dateien,
                 Find(ohneZu + QStringList{QStringLiteral("!"), QStringLiteral("-type"),
                                           QStringLiteral("d"), QStringLiteral("-print")}));
        QCOMPARE(z.dateien, qint64(dateien.size()));
        QCOMPARE(z.bytes, erwartetBytes);
        // One "d1" in each of the 40 folders, of 11 * o + 1 bytes.
        QCOMPARE(z.bestandenDateien, qint64(40));
        QCOMPARE(z.bestandenBytes, qint64(11 * 780 + 40));
    }

    // A cancel while both threads count ends the count with a part of the tree, and leaves no
    // thread behind (the next count starts clean).
    void abbruchImBreitenBaum() {
        const QString wurzel = m_umgebung.ordner() + QStringLiteral("/breit");
        KeinFortschritt still;
        const StapelZaehlung ganz = DateiStapelZaehlen({wurzel}, still);
        QVERIFY(ganz.dateien > 200);
        AbbruchNach nachHundert(100);
        const StapelZaehlung teil = DateiStapelZaehlen({wurzel}, nachHundert);
        QVERIFY(teil.abgebrochen);
        QVERIFY(teil.dateien < ganz.dateien);
        const StapelZaehlung wieder = DateiStapelZaehlen({wurzel}, still);
        QCOMPARE(wieder.dateien, ganz.dateien);
        QCOMPARE(wieder.bytes, ganz.bytes);
    }

    // A cancel stops the walk at once, with what was counted until then.
    void abbruch() {
        AbbruchNach nachDrei(3);
        const StapelZaehlung z = DateiStapelZaehlen({m_baum}, nachDrei);
        QVERIFY(z.abgebrochen);
        QVERIFY(z.dateien < 3);
    }
};

QTEST_MAIN(TestStapelZaehlen)
#include "tst_stapel_zaehlen.moc"
