// Attributes and times: the job headless on a scratch tree (which entries a walk reaches, links,
// dot names, non-root read-only files, times written and read back, cancel), and the dialog
// "Attribute ändern" through the real main window and progress window (initial box states, boxes
// grayed below folders, a single file's untouched times, invalid dates, the filter choice).
#include "befehle_welt.h"

#include "fileops/attribute_aendern.h"
#include "fileops/attribute_dialog.h"
#include "platform/attribute.h"

#include <QAction>
#include <QSpinBox>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

quint32 Bits(const QString& nativ) {
    return AttributeLesen(nativ).wert & AttrAenderbar;
}

mode_t Modus(const QString& nativ) {
    struct stat st {};
    ::lstat(QFile::encodeName(nativ).constData(), &st);
    return st.st_mode & 07777;
}

struct statx Statx(const QString& nativ) {
    struct statx sx {};
    ::statx(AT_FDCWD, QFile::encodeName(nativ).constData(), AT_SYMLINK_NOFOLLOW,
            STATX_ATIME | STATX_MTIME, &sx);
    return sx;
}

void ZeitenMitNanosekunden(const QString& nativ) {
    const timespec t[2] = {{1500000000, 123456789}, {1400000000, 987654321}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(nativ).constData(), t, 0), 0);
}

} // namespace

class TestAttributeAendern : public QObject {
    Q_OBJECT
    std::unique_ptr<BefehleWelt> m_welt;

    QString p(const QString& relativ) const { return m_welt->p(relativ); }

    // Quelle/Baum with a dot file, a subfolder and a link to a file outside the tree.
    void baumAnlegen() {
        for (const char* d : {"Quelle/Baum/a.txt", "Quelle/Baum/.punkt", "Quelle/Baum/sub/b.txt",
                              "Quelle/Baum/sub/c.dat", "Quelle/draussen.txt"})
            m_welt->dateiAnlegen(QString::fromLatin1(d), "x");
        QVERIFY(QFile::link(p("Quelle/draussen.txt"), p("Quelle/Baum/link")));
    }

    // The entries below Quelle that carry A.
    QStringList mitArchiv() const {
        QStringList mit;
        for (const char* e :
             {"Quelle/Baum", "Quelle/Baum/a.txt", "Quelle/Baum/.punkt", "Quelle/Baum/sub",
              "Quelle/Baum/sub/b.txt", "Quelle/Baum/sub/c.dat", "Quelle/draussen.txt"})
            if (Bits(p(QString::fromLatin1(e))) & AttrArchiv)
                mit << QString::fromLatin1(e).mid(7);
        return mit;
    }

    // Ctrl+A's menu item; handler works in the dialog (the progress window runs by itself).
    QStringList befehl(const std::function<void(AttributeDatumZeit&)>& handler) {
        ModalSkript skript([&handler](QDialog& d) {
            if (auto* a = qobject_cast<AttributeDatumZeit*>(&d)) {
                handler(*a);
                if (a->isVisible())
                    a->reject();
            }
        });
        QAction* aktion = m_welt->form->menueEintrag(QStringLiteral("Ordner"), 5);
        if (!aktion->isEnabled())
            return {QStringLiteral("aus")};
        aktion->trigger();
        return skript.titel();
    }

    void ok(AttributeDatumZeit& d) {
        d.findChild<QPushButton*>(QStringLiteral("SchalterAttributeIndex0"))->click();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init() { m_welt = std::make_unique<BefehleWelt>(); }
    void cleanup() { m_welt.reset(); }

    void walk_data() {
        QTest::addColumn<bool>("unterOrdner");
        QTest::addColumn<bool>("ordnerAttribute");
        QTest::addColumn<QString>("einschliessen");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("nur der Ordner selbst") << false << true << QString() << QStringList{"Baum"};
        QTest::newRow("Inhalt ohne Ordnerattribute")
            << true << false << QString()
            << QStringList{"Baum/a.txt", "Baum/.punkt", "Baum/sub/b.txt", "Baum/sub/c.dat"};
        QTest::newRow("Inhalt mit Ordnerattributen")
            << true << true << QString()
            << QStringList{"Baum",     "Baum/a.txt",     "Baum/.punkt",
                           "Baum/sub", "Baum/sub/b.txt", "Baum/sub/c.dat"};
        QTest::newRow("Filter *.txt") << true << false << QStringLiteral("*.txt")
                                      << QStringList{"Baum/a.txt", "Baum/sub/b.txt"};
    }
    // Which entries a walk changes; a link inside the tree is passed over, its target untouched.
    void walk() {
        QFETCH(bool, unterOrdner);
        QFETCH(bool, ordnerAttribute);
        QFETCH(QString, einschliessen);
        QFETCH(QStringList, erwartet);
        baumAnlegen();
        AttributAuftrag a;
        a.eintraege = {QStringLiteral(":c:\\Quelle\\Baum")};
        a.setzen = AttrArchiv;
        a.unterOrdner = unterOrdner;
        a.ordnerAttribute = ordnerAttribute;
        if (!einschliessen.isEmpty()) {
            a.filter.einschliessen = {einschliessen};
            a.filterAktiv = true;
        }
        KeinFortschritt f;
        const AttributErgebnis e = AttributeAendern(a, f);
        QVERIFY2(e.meldungen.isEmpty(), qPrintable(e.meldungen.join(u'\n')));
        QCOMPARE(mitArchiv(), erwartet);
        QCOMPARE(e.geaendert, erwartet.size());
        QCOMPARE(LinkText(p("Quelle/Baum/link")), p("Quelle/draussen.txt"));
    }

    // A selected link is reported and neither it nor its target changes; the other items go on.
    void ausgewaehlteVerknuepfung() {
        baumAnlegen();
        AttributAuftrag a;
        a.eintraege = {QStringLiteral("c:\\Quelle\\Baum\\link"),
                       QStringLiteral("c:\\Quelle\\Baum\\a.txt")};
        a.setzen = AttrArchiv;
        KeinFortschritt f;
        const AttributErgebnis e = AttributeAendern(a, f);
        QCOMPARE(e.meldungen.size(), 1);
        QVERIFY(e.meldungen.first().contains(QStringLiteral("Verknüpfung")));
        QCOMPARE(mitArchiv(), QStringList{"Baum/a.txt"});
    }

    // As an ordinary user: read-only files below a folder get H and stay read-only.
    void nurLesenUndVerstecktOhneRoot() {
        baumAnlegen();
        QDir(p(QString())).mkpath(QStringLiteral("Quelle/Baum"));
        for (const QString& d : {p(QString()), p("Quelle"), p("Quelle/Baum"), p("Quelle/Baum/sub")})
            QCOMPARE(::chmod(QFile::encodeName(d).constData(), 0755), 0);
        const QStringList dateien = {p("Quelle/Baum/a.txt"), p("Quelle/Baum/sub/b.txt")};
        for (const QString& d : dateien) {
            QCOMPARE(::chmod(QFile::encodeName(d).constData(), 0444), 0);
            if (::geteuid() == 0)
                QCOMPARE(::chown(QFile::encodeName(d).constData(), 65534, 65534), 0);
        }
        AttributAuftrag a;
        a.eintraege = {QStringLiteral(":c:\\Quelle\\Baum")};
        a.setzen = AttrVersteckt | AttrNurLesen;
        a.unterOrdner = true;
        a.filter.einschliessen = {QStringLiteral("*.txt")};
        a.filterAktiv = true;
        KeinFortschritt f;
        AttributErgebnis e;
        {
            OhneRootRechte benutzer;
            e = AttributeAendern(a, f);
        }
        QVERIFY2(e.meldungen.isEmpty(), qPrintable(e.meldungen.join(u'\n')));
        for (const QString& d : dateien) {
            QCOMPARE(Modus(d), mode_t(0444));
            QCOMPARE(Bits(d), quint32(AttrNurLesen | AttrVersteckt));
        }
    }

    // Only the times asked for are written; the other keeps its nanoseconds.
    void nurGeschrieben() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/t.txt"), "x");
        ZeitenMitNanosekunden(p("Quelle/t.txt"));
        AttributAuftrag a;
        a.eintraege = {QStringLiteral("c:\\Quelle\\t.txt")};
        a.geschrieben = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        KeinFortschritt f;
        QVERIFY(AttributeAendern(a, f).meldungen.isEmpty());
        const struct statx sx = Statx(p("Quelle/t.txt"));
        QCOMPARE(qint64(sx.stx_mtime.tv_sec), a.geschrieben.toSecsSinceEpoch());
        QCOMPARE(qint64(sx.stx_atime.tv_sec), qint64(1500000000));
        QCOMPARE(sx.stx_atime.tv_nsec, 123456789u);
    }

    // A time the file system cannot hold is reported with what it stored instead.
    void zeitNichtGehalten() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/t.txt"), "x");
        AttributAuftrag a;
        a.eintraege = {QStringLiteral("c:\\Quelle\\t.txt")};
        a.geschrieben = QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC);
        KeinFortschritt f;
        const AttributErgebnis e = AttributeAendern(a, f);
        if (ZeitenLesen(p("Quelle/t.txt")).wert.geschrieben == a.geschrieben)
            QSKIP("This file system holds the year 9999");
        QCOMPARE(e.meldungen.size(), 1);
        QVERIFY2(e.meldungen.first().contains(QStringLiteral("31.12.9999 00:00:00")),
                 qPrintable(e.meldungen.first()));
    }

    // The filter's content test reads the files without making them count as used.
    void inhaltsTestBehaeltZugriffszeit() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/mit.txt"), "ein Hallo darin");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/ohne.txt"), "nichts");
        for (const char* d : {"Quelle/mit.txt", "Quelle/ohne.txt"})
            ZeitenMitNanosekunden(p(QString::fromLatin1(d)));
        AttributAuftrag a;
        a.eintraege = {QStringLiteral(":c:\\Quelle")};
        a.setzen = AttrArchiv;
        a.unterOrdner = true;
        a.filter.enthaeltText = QStringLiteral("Hallo");
        a.filterAktiv = true;
        KeinFortschritt f;
        QVERIFY(AttributeAendern(a, f).meldungen.isEmpty());
        QCOMPARE(Bits(p("Quelle/mit.txt")), quint32(AttrArchiv));
        QCOMPARE(Bits(p("Quelle/ohne.txt")), 0u);
        for (const char* d : {"Quelle/mit.txt", "Quelle/ohne.txt"})
            QCOMPARE(qint64(Statx(p(QString::fromLatin1(d))).stx_atime.tv_sec), qint64(1500000000));
    }

    // A cancel stops before the next item; what was done stays.
    void abbruch() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/1.txt"), "x");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/2.txt"), "x");
        AttributAuftrag a;
        a.eintraege = {QStringLiteral("c:\\Quelle\\1.txt"), QStringLiteral("c:\\Quelle\\2.txt")};
        a.setzen = AttrSystem;
        AbbruchNach f(2);
        const AttributErgebnis e = AttributeAendern(a, f);
        QVERIFY(e.abgebrochen);
        QCOMPARE(Bits(p("Quelle/1.txt")), quint32(AttrSystem));
        QCOMPARE(Bits(p("Quelle/2.txt")), 0u);
    }

    void anfangsZustaende_data() {
        QTest::addColumn<QList<quint32>>("vorher");
        QTest::addColumn<QList<int>>("zustand"); // A, R, H, S as Qt::CheckState
        QTest::newRow("einer von dreien versteckt")
            << QList<quint32>{AttrVersteckt, 0, 0} << QList<int>{0, 0, 1, 0};
        QTest::newRow("alle schreibgeschützt")
            << QList<quint32>{AttrNurLesen, AttrNurLesen | AttrArchiv, AttrNurLesen}
            << QList<int>{1, 2, 0, 0};
    }
    // Boxes start from the selection; OK without a click leaves every bit as it was.
    void anfangsZustaende() {
        QFETCH(QList<quint32>, vorher);
        QFETCH(QList<int>, zustand);
        QStringList namen;
        for (int i = 0; i < vorher.size(); ++i) {
            namen << QStringLiteral("d%1.txt").arg(i);
            m_welt->dateiAnlegen(QStringLiteral("Quelle/") + namen.last(), "x");
            QVERIFY(
                AttributeSetzen(p(QStringLiteral("Quelle/") + namen.last()), vorher.at(i)).ok());
        }
        m_welt->start();
        m_welt->markieren(1, namen);
        QList<int> gesehen;
        const QStringList titel = befehl([&](AttributeDatumZeit& d) {
            for (int i = 0; i < 4; ++i)
                gesehen << int(d.attributBox(i)->checkState());
            QVERIFY(d.datumCheck(1)->isEnabled());
            QVERIFY(!d.datumCheck(1)->isChecked());
            QVERIFY(!d.datumCheck(0)->isEnabled());
            QVERIFY(!d.ordnerAttribute()->isEnabled());
            ok(d);
        });
        QCOMPARE(titel, (QStringList{"Attribute ändern", "Fortschrittanzeige"}));
        QCOMPARE(gesehen, zustand);
        for (int i = 0; i < vorher.size(); ++i)
            QCOMPARE(Bits(p(QStringLiteral("Quelle/") + namen.at(i))), vorher.at(i));
    }

    // Ticking "Unterordner" grays the boxes not clicked yet; applied below a plain folder, an
    // unticked R no longer clears R of the files there.
    void unterOrdnerGrautUngeklickte() {
        baumAnlegen();
        const QString ro = p("Quelle/Baum/sub/b.txt");
        QVERIFY(AttributeSetzen(ro, AttrNurLesen).ok());
        m_welt->start();
        m_welt->markieren(1, {QStringLiteral("Baum")});
        QList<int> gesehen;
        befehl([&](AttributeDatumZeit& d) {
            QVERIFY(d.ordnerAttribute()->isChecked());
            d.attributBox(0)->click(); // A: unticked -> ticked
            d.unterOrdner()->click();
            for (int i = 0; i < 4; ++i)
                gesehen << int(d.attributBox(i)->checkState());
            d.ordnerAttribute()->setChecked(false);
            ok(d);
        });
        QCOMPARE(gesehen, (QList<int>{2, 1, 1, 1}));
        QCOMPARE(Bits(ro), quint32(AttrNurLesen | AttrArchiv));
        QCOMPARE(Bits(p("Quelle/Baum")), 0u);
    }

    // A single file: only the group whose fields changed is written; a date that does not exist
    // is refused with a message and nothing is written.
    void einzelneDatei() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/t.txt"), "x");
        ZeitenMitNanosekunden(p("Quelle/t.txt"));
        m_welt->start();
        m_welt->markieren(1, {QStringLiteral("t.txt")});
        befehl([&](AttributeDatumZeit& d) {
            QVERIFY(d.datumCheck(1)->isChecked());
            QVERIFY(!d.datumCheck(1)->isEnabled());
            QCOMPARE(d.datumFeld(8)->value(), 2014); // the write time's year, UTC
            d.datumFeld(6)->setValue(31);
            d.datumFeld(7)->setValue(2);
            ok(d);
            QVERIFY(d.isVisible());
            d.datumFeld(6)->setValue(3);
            d.datumFeld(8)->setValue(2001);
            ok(d);
        });
        QCOMPARE(m_welt->meldungen.anzahl(), 1);
        QCOMPARE(m_welt->meldungen.letzte().text,
                 QStringLiteral("Das Datum 31.02.2014 gibt es nicht."));
        const struct statx sx = Statx(p("Quelle/t.txt"));
        QCOMPARE(QDateTime::fromSecsSinceEpoch(sx.stx_mtime.tv_sec, Qt::UTC).date(),
                 QDate(2001, 2, 3));
        QCOMPARE(qint64(sx.stx_atime.tv_sec), qint64(1500000000));
        QCOMPARE(sx.stx_atime.tv_nsec, 123456789u);
    }

    // A named filter chosen in the combo is what the job uses.
    void filterWahl() {
        m_welt->dateiAnlegen(QStringLiteral("Quelle/a.txt"), "x");
        m_welt->dateiAnlegen(QStringLiteral("Quelle/b.dat"), "x");
        m_welt->start();
        m_welt->markieren(1, {QStringLiteral("a.txt"), QStringLiteral("b.dat")});
        QString gewaehlt;
        befehl([&](AttributeDatumZeit& d) {
            // 2 + 5: the sixth named filter, the word-processing files.
            d.filterCombo()->setCurrentIndex(7);
            emit d.filterCombo()->activated(7);
            gewaehlt = d.filterCombo()->currentText();
            d.attributBox(3)->click();
            ok(d);
        });
        QCOMPARE(gewaehlt, QStringLiteral("Textverarbeitungsdateien"));
        QCOMPARE(Bits(p("Quelle/a.txt")), quint32(AttrSystem));
        QCOMPARE(Bits(p("Quelle/b.dat")), 0u);
        QCOMPARE(RegLongLesen(HKEY_LOCAL_MACHINE,
                              SettingsRoot + QStringLiteral("\\Filter\\SpezialFilter"),
                              QStringLiteral("FilterNummer")),
                 7);
    }
};

QTEST_MAIN(TestAttributeAendern)
#include "tst_attribute_aendern.moc"
