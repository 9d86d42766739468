// The file types as the dialog lists and writes them: the store's types grouped by description
// over the system's MIME database, and every change handed to the desktop, checked with the
// desktop's own tool (gio) on private XDG folders.
#include "tools/datei_verknuepfungen.h"

#include "common/registry.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

void Klasse(const QString& endung, const QString& klasse, const QString& beschreibung) {
    RegSchluesselAnlegen(HKEY_CLASSES_ROOT, endung);
    RegStringSchreiben(HKEY_CLASSES_ROOT, endung, QString(), klasse);
    RegSchluesselAnlegen(HKEY_CLASSES_ROOT, klasse);
    if (!beschreibung.isEmpty())
        RegStringSchreiben(HKEY_CLASSES_ROOT, klasse, QString(), beschreibung);
}

const Verknuepfung* Typ(const QList<Verknuepfung>& liste, const QString& beschreibung) {
    for (const Verknuepfung& t : liste)
        if (t.beschreibung == beschreibung)
            return &t;
    return nullptr;
}

const Verknuepfung* MitEndung(const QList<Verknuepfung>& liste, const QString& endung) {
    for (const Verknuepfung& t : liste)
        if (t.endungen.contains(endung))
            return &t;
    return nullptr;
}

QString Gio(const QStringList& argumente) {
    QProcess p;
    p.start(QStringLiteral("gio"), argumente);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestDateiVerknuepfungen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_umgebung;
    QString p(const QString& r) const { return m_umgebung->ordner() + u'/' + r; }

private slots:
    void initTestCase() {
        m_umgebung = std::make_unique<TestUmgebung>();
        qputenv("XDG_DATA_HOME", QFile::encodeName(p("daten")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(p("konfig")));
        QDir().mkpath(p("daten/applications"));
    }
    void cleanupTestCase() { m_umgebung.reset(); }

    // Two extensions of one description are one entry ("DOT, DOC"); a class without description
    // is not listed; an extension of the store is no longer the system's.
    void lesen() {
        Klasse(QStringLiteral(".doc"), QStringLiteral("Word.Document"), QStringLiteral("Brief"));
        Klasse(QStringLiteral(".dot"), QStringLiteral("Word.Template"), QStringLiteral("Brief"));
        Klasse(QStringLiteral(".xyzleer"), QStringLiteral("Leer.Klasse"), QString());
        const QList<Verknuepfung> liste = VerknuepfungenLesen();
        const Verknuepfung* brief = Typ(liste, QStringLiteral("Brief"));
        QVERIFY(brief);
        QCOMPARE(EndungenText(*brief), QStringLiteral("DOT, DOC"));
        QVERIFY(!MitEndung(liste, QStringLiteral("XYZLEER")));
        // The system's types are there, live, and can be told apart.
        const Verknuepfung* png = MitEndung(liste, QStringLiteral("PNG"));
        QVERIFY(png);
        QVERIFY(png->klasse.isEmpty());
        QCOMPARE(png->mimeTyp, QStringLiteral("image/png"));
        const Status entfernt = VerknuepfungEntfernen(*png);
        QCOMPARE(entfernt.text(), QStringLiteral("Dieser Dateityp gehört zum System und kann "
                                                 "nicht entfernt werden."));
    }

    void endungenBereinigen() {
        QCOMPARE(EndungenBereinigen(QStringLiteral(".txt,  doc ,..DOT,,txt")),
                 (QStringList{"txt", "doc", "DOT"}));
    }

    void desktopBefehl_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("erwartet");
        // The desktop quotes the name itself: a quoted file code loses its quotes.
        QTest::newRow("%1") << "\"/opt/mein prog/ed\" \"%1\""
                            << "\"/opt/mein prog/ed\" %f";
        QTest::newRow("ohne Datei") << "/usr/bin/ed -x"
                                    << "/usr/bin/ed -x %f";
        QTest::newRow("Windows-Pfad") << "c:\\werkzeug\\ed %1"
                                      << "%C/werkzeug/ed %f";
    }
    void desktopBefehl() {
        QFETCH(QString, befehl);
        QFETCH(QString, erwartet);
        QCOMPARE(DesktopBefehl(befehl),
                 erwartet.replace(QLatin1String("%C"), m_umgebung->ordner()));
    }

    // A new type with an extension the system does not know: the store's keys, a MIME type of
    // ours and a desktop application as its default, so that "gio open" runs the command with a
    // name of blanks and quotes as one argument. Removing it undoes all of it.
    void anlegenUndEntfernen() {
        const QString skript = p("oeffner.sh");
        QFile f(skript);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + QFile::encodeName(p("geoeffnet")) + "\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);

        QVERIFY(VerknuepfungAnlegen({QStringLiteral("orb"), QStringLiteral("orx")}, skript + " %1",
                                    QStringLiteral("Orbelane Notiz"))
                    .ok());
        QCOMPARE(RegStringLesen(HKEY_CLASSES_ROOT, QStringLiteral(".orb"), QString()),
                 QStringLiteral("Orbelane Notiz"));
        QCOMPARE(RegStringLesen(HKEY_CLASSES_ROOT,
                                QStringLiteral("Orbelane Notiz\\shell\\open\\command"), QString()),
                 skript + " %1");
        const QString datei = p("ein \"Name\" mit Blanks.orb");
        QFile d(datei);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("Notiz"); // an empty file is "zero size" to the desktop, whatever its name
        d.close();
        QVERIFY2(Gio({QStringLiteral("info"), QStringLiteral("-a"),
                      QStringLiteral("standard::content-type"), datei})
                     .contains(QStringLiteral("application/x-orbelane-orbelane-notiz")),
                 "type not exported");
        Gio({QStringLiteral("open"), datei});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(p("geoeffnet")), 10000);
        QFile ergebnis(p("geoeffnet"));
        QVERIFY(ergebnis.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(ergebnis.readAll()), datei);

        const QList<Verknuepfung> liste = VerknuepfungenLesen();
        const Verknuepfung* typ = Typ(liste, QStringLiteral("Orbelane Notiz"));
        QVERIFY(typ);
        QVERIFY(VerknuepfungEntfernen(*typ).ok());
        QVERIFY(!RegSchluesselExistiert(HKEY_CLASSES_ROOT, QStringLiteral(".orb")));
        QVERIFY(!RegSchluesselExistiert(HKEY_CLASSES_ROOT, QStringLiteral(".orx")));
        QVERIFY(!RegSchluesselExistiert(HKEY_CLASSES_ROOT, QStringLiteral("Orbelane Notiz")));
        QVERIFY(!Gio({QStringLiteral("info"), QStringLiteral("-a"),
                      QStringLiteral("standard::content-type"), datei})
                     .contains(QStringLiteral("orbelane")));
    }

    // A type created and edited twice: the desktop knows one application for it, whose Exec line
    // is the latest command with the file passed once; removing the type removes the entry.
    void bearbeitenHinterlaesstEinenEintrag() {
        QVERIFY(VerknuepfungAnlegen({QStringLiteral("orz")}, QStringLiteral("/usr/bin/true %1"),
                                    QStringLiteral("Orbelane Zettel"))
                    .ok());
        for (const QString& befehl :
             {QStringLiteral("/usr/bin/false"), QStringLiteral("/usr/bin/touch \"%1\"")}) {
            const QList<Verknuepfung> liste = VerknuepfungenLesen();
            const Verknuepfung* typ = Typ(liste, QStringLiteral("Orbelane Zettel"));
            QVERIFY(typ);
            QVERIFY(VerknuepfungAendern(*typ, befehl, QStringLiteral("Orbelane Zettel")).ok());
        }
        const QString mime = QStringLiteral("application/x-orbelane-orbelane-zettel");
        const QStringList eintraege =
            QDir(p("daten/applications")).entryList({QStringLiteral("*.desktop")});
        QStringList unsere;
        for (const QString& e : eintraege) {
            QFile f(p("daten/applications/") + e);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString inhalt = QString::fromUtf8(f.readAll());
            if (!inhalt.contains(QLatin1String("touch")) &&
                !inhalt.contains(QLatin1String("true")) && !inhalt.contains(QLatin1String("false")))
                continue;
            unsere.append(e);
            QVERIFY2(inhalt.contains(QLatin1String("\nExec=/usr/bin/touch %f\n")),
                     qPrintable(inhalt));
        }
        QCOMPARE(unsere.size(), 1);
        // What the desktop lists for the type: that one entry, as default and registered.
        const QString gio = Gio({QStringLiteral("mime"), mime});
        QVERIFY2(gio.contains(unsere.first()), qPrintable(gio));
        QCOMPARE(gio.count(QLatin1String(".desktop")), gio.count(unsere.first()));
        const QList<Verknuepfung> liste = VerknuepfungenLesen();
        const Verknuepfung* typ = Typ(liste, QStringLiteral("Orbelane Zettel"));
        QVERIFY(typ);
        QVERIFY(VerknuepfungEntfernen(*typ).ok());
        QVERIFY(!QFile::exists(p("daten/applications/") + unsere.first()));
    }

    // A type of the system edited gets its MIME name as the store's class and the command.
    void systemTypAendern() {
        const QList<Verknuepfung> vorher = VerknuepfungenLesen();
        const Verknuepfung* png = MitEndung(vorher, QStringLiteral("PNG"));
        QVERIFY(png);
        QVERIFY(
            VerknuepfungAendern(*png, QStringLiteral("/usr/bin/true %1"), QStringLiteral("Bild"))
                .ok());
        QCOMPARE(RegStringLesen(HKEY_CLASSES_ROOT, QStringLiteral(".png"), QString()),
                 QStringLiteral("image/png"));
        QCOMPARE(RegStringLesen(HKEY_CLASSES_ROOT,
                                QStringLiteral("image/png\\shell\\open\\command"), QString()),
                 QStringLiteral("/usr/bin/true %1"));
        const QList<Verknuepfung> nachher = VerknuepfungenLesen();
        const Verknuepfung* bild = Typ(nachher, QStringLiteral("Bild"));
        QVERIFY(bild);
        QCOMPARE(bild->klasse, QStringLiteral("image/png"));
    }
};

QTEST_MAIN(TestDateiVerknuepfungen)
#include "tst_datei_verknuepfungen.moc"
