#include "jobs/datei_trennen.h"

#include "common/textformate.h"
#include "jobs/regulaere_datei.h"
#include "jobs/stuecke_kopieren.h"
#include "platform/datei_daten.h"
#include "platform/datei_stapel_haken.h"
#include "platform/fehler.h"
#include "platform/native_namen.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"
#include "platform/stapel_pfade.h"
#include "platform/zwischen_journal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open file descriptor that closes itself.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes now; the errno of a late write failure that close reports, else 0.
    int schliessen() {
        const int f = fd;
        fd = -1;
        return f >= 0 && ::close(f) != 0 && errno != EINTR ? errno : 0;
    }
};

QString NativerName(const QString& nativ) {
    return nativ.mid(nativ.lastIndexOf(u'/') + 1);
}

QString OrdnerTeilNativ(const QString& nativ) {
    const qsizetype i = nativ.lastIndexOf(u'/');
    return i <= 0 ? QStringLiteral("/") : nativ.left(i);
}

int RegulaerOeffnen(const QString& nativ, Fd& fd, struct stat& st) {
    return RegulaereDateiOeffnen(nativ, fd.fd, st);
}

bool GleicheDatei(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The failure of a read or write, asked with the wording the program uses for drives it cannot
// reach; true when the user wants the step repeated.
bool Wiederholen(StapelRueckfragen& rueckfragen, int fehler, const QString& nativ, bool schreiben) {
    StapelFehler f;
    f.nummer = FehlerAusErrno(fehler);
    f.pfad = nativ;
    const Ergebnis<QString> windows = WindowsPfad(nativ);
    const QChar laufwerk = windows.ok() ? PfadLaufwerk(windows.wert).toUpper() : QChar(u'C');
    const QString wurzel = QString(laufwerk) + QStringLiteral(":\\");
    if (FehlerMitWiederholen(f.nummer)) {
        f.titel = QStringLiteral("Fehler - Laufwerk ") + wurzel;
        f.text = (schreiben ? QStringLiteral("Fehler beim Schreiben auf Laufwerk '")
                            : QStringLiteral("Fehler beim Lesen von Laufwerk '")) +
                 wurzel + QStringLiteral("'\nAuf das Laufwerk kann nicht zugegriffen werden.");
    } else {
        f.titel = QString::number(f.nummer);
        f.text = FehlerBeschreibung(f.nummer);
    }
    return rueckfragen.fehler(f) == FehlerAntwort::Wiederholen;
}

// The question before an existing file is replaced.
FrageAntwort ErsetzenFragen(StapelRueckfragen& rueckfragen, const QString& titel,
                            const QString& nativ, const struct stat& st) {
    StapelFrage frage;
    frage.art = StapelFrage::Art::Ersetzen;
    frage.titel = titel;
    frage.text = QStringLiteral("Die Datei '") + NativerName(nativ) +
                 QStringLiteral("' existiert bereits. Soll diese Datei ersetzt werden?");
    frage.zielPfad = nativ;
    frage.groesseVorhanden = st.st_size;
    frage.zeitVorhanden = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    return rueckfragen.frage(frage);
}

// The pieces of one split under hidden scratch names beside their targets. Each is recorded
// before it exists and never as complete, so the next start after a crash removes every one of
// them and never renames one into place: a set is not mixed from old and new pieces that way.
// They take their real names together once all are written; whatever is still here when the
// object goes (a cancel, a failure) is removed, and the old pieces of those names stay as they
// were.
class ZwischenStuecke {
public:
    ZwischenStuecke() = default;
    ~ZwischenStuecke() {
        for (const Eintrag& e : m_liste)
            entfernen(e);
    }
    ZwischenStuecke(const ZwischenStuecke&) = delete;
    ZwischenStuecke& operator=(const ZwischenStuecke&) = delete;

    // A new scratch file for the piece ziel, open for writing in fd. ersetzen: ziel may be
    // replaced (the user said so); otherwise a name taken meanwhile is never touched.
    int anlegen(const QByteArray& ziel, bool ersetzen, Fd& fd) {
        const QByteArray ordner = OrdnerVon(ziel);
        for (int versuch = 0; versuch < 100; ++versuch) {
            Eintrag e{ZwischenName(ordner), 0, ziel, ersetzen};
            e.eintrag = ZwischenEintragen(AT_FDCWD, e.zwischen, ziel);
            fd.fd = ::open(e.zwischen.constData(),
                           O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd.fd >= 0) {
                m_liste.append(e);
                return 0;
            }
            const int fehler = errno;
            ZwischenAustragen(e.eintrag);
            if (fehler != EEXIST)
                return fehler;
        }
        return EEXIST;
    }
    // Removes the scratch file made last (its piece failed and is written again or not at all).
    void letztesVerwerfen() {
        if (!m_liste.isEmpty())
            entfernen(m_liste.takeLast());
    }
    // Gives every piece its real name, in order; the first failure's errno (the scratch files
    // not renamed yet are removed).
    int benennen() {
        int fehler = 0;
        while (!m_liste.isEmpty() && fehler == 0) {
            const Eintrag e = m_liste.takeFirst();
            if (e.ersetzen) {
                if (::rename(e.zwischen.constData(), e.ziel.constData()) != 0)
                    fehler = errno;
            } else {
                fehler = OhneErsetzenUmbenennen(AT_FDCWD, e.zwischen, e.ziel);
            }
            if (fehler != 0)
                ::unlink(e.zwischen.constData());
            ZwischenAustragen(e.eintrag);
        }
        return fehler;
    }

private:
    struct Eintrag {
        QByteArray zwischen;
        quint64 eintrag;
        QByteArray ziel;
        bool ersetzen;
    };
    static void entfernen(const Eintrag& e) {
        ::unlink(e.zwischen.constData());
        ZwischenAustragen(e.eintrag);
    }
    QList<Eintrag> m_liste;
};

// Copies laenge bytes of von from offset ab to nach's offset, the bar at basis + the bytes
// copied. lesefehler says afterwards whether a failure was most likely the reading side's (the
// source ended early or could not be read).
int AnteilKopieren(int von, qint64 ab, int nach, qint64 laenge, qint64 basis,
                   Fortschritt& fortschritt, bool& lesefehler) {
    lesefehler = false;
    if (::lseek(von, ab, SEEK_SET) < 0)
        return errno;
    if (laenge == 0)
        return 0;
    const int fehler = DatenTeilKopieren(von, nach, laenge, [&](qint64 kopiert) {
        fortschritt.wert(basis + kopiert);
        return !fortschritt.abgebrochen();
    });
    lesefehler = fehler == ENODATA || fehler == EIO;
    return fehler;
}

// The first piece (0-based) whose data share no split of groesse bytes into anteile.size() pieces
// gives, or -1 when all fit; erwartet then holds the share it should have. A split fills its
// pieces with the same share until the data runs out: one piece takes the rest, any after it are
// empty. The full share is taken as the one under which the fewest pieces are wrong (the larger
// on a tie), so that the piece named is the odd one out, not the one after it.
qsizetype FalscherAnteil(const QList<qint64>& anteile, qint64 groesse, qint64& erwartet) {
    qsizetype bester = -1;
    qsizetype wenigsteFalsche = anteile.size() + 1;
    qint64 besterVoll = -1;
    QList<qint64> versucht;
    for (const qint64 voll : anteile) {
        if (versucht.contains(voll))
            continue;
        versucht.append(voll);
        TrennPlan plan;
        plan.anzahl = anteile.size();
        plan.anteil = voll;
        qsizetype erster = -1;
        qsizetype falsche = 0;
        qint64 soll = 0;
        for (qsizetype k = 0; k < anteile.size(); ++k) {
            const qint64 s = TrennAnteil(plan, groesse, k + 1);
            if (anteile.at(k) == s)
                continue;
            if (erster < 0) {
                erster = k;
                soll = s;
            }
            ++falsche;
        }
        if (falsche == 0)
            return -1;
        if (falsche < wenigsteFalsche || (falsche == wenigsteFalsche && voll > besterVoll)) {
            wenigsteFalsche = falsche;
            besterVoll = voll;
            bester = erster;
            erwartet = soll;
        }
    }
    return bester;
}

// The folder entries themselves on disk: a piece or target that has its name survives a crash.
void OrdnerSyncen(const QString& ordner) {
    const int fd = ::open(NativBytes(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString TrennOrdnerAnzeige(const QString& ordner) {
    const Ergebnis<QString> windows = WindowsPfad(ordner);
    return OrdnerAnzeigeName(windows.ok() ? windows.wert : ordner);
}

TrennErgebnis DateiTrennen(const TrennAuftrag& a, Fortschritt& fortschritt,
                           StapelRueckfragen& rueckfragen) {
    TrennErgebnis ergebnis;
    const QString titel = QStringLiteral("Parvane - Trennen");
    Fd quelle;
    struct stat qst {};
    if (const int fehler = RegulaerOeffnen(a.quelle, quelle, qst)) {
        ergebnis.meldung = FehlerBeschreibung(FehlerAusErrno(fehler));
        return ergebnis;
    }
    const qint64 groesse = qst.st_size;
    if (groesse != a.groesse) {
        ergebnis.meldung = QStringLiteral("Die Datei '") + NativerName(a.quelle) +
                           QStringLiteral("' hat sich verändert. Bitte erneut trennen.");
        return ergebnis;
    }
    if (a.plan.anzahl < 2 || a.plan.anzahl > TrennStueckeHoechstens) {
        ergebnis.meldung = QStringLiteral("Eine Datei kann in höchstens %1 Teile getrennt werden.")
                               .arg(TrennStueckeHoechstens);
        return ergebnis;
    }
    const TrennKopf kopf = TrennKopfBilden(int(a.plan.anzahl), a.name, groesse);
    const qint64 h = kopf.roh.size();

    // Every piece's place first: none may be the source, none a folder; existing ones are
    // replaced only when the user says so, before anything is written.
    QStringList stuecke;
    QList<bool> ersetzen;
    bool alle = false;
    for (qint64 k = 1; k <= a.plan.anzahl; ++k) {
        const QString pfad = TrennStueckName(a.basis, k);
        stuecke.append(pfad);
        struct stat st {};
        const bool da = ::stat(NativBytes(pfad).constData(), &st) == 0;
        ersetzen.append(da);
        if (!da)
            continue;
        if (GleicheDatei(st, qst)) {
            ergebnis.meldung = QStringLiteral("Das Teilstück '") + NativerName(pfad) +
                               QStringLiteral("' wäre die Datei selbst. Bitte ein anderes Ziel "
                                              "wählen.");
            return ergebnis;
        }
        if (!S_ISREG(st.st_mode)) {
            ergebnis.meldung = QStringLiteral("'") + NativerName(pfad) +
                               QStringLiteral("' ist keine Datei und kann nicht ersetzt werden.");
            return ergebnis;
        }
        if (alle)
            continue;
        const FrageAntwort antwort = ErsetzenFragen(rueckfragen, titel, pfad, st);
        alle = antwort == FrageAntwort::JaAlle;
        if (antwort != FrageAntwort::Ja && !alle) {
            ergebnis.abgebrochen = true;
            return ergebnis;
        }
    }

    const QString anzeigeName = WortAnfaengeGross(a.name);
    const QString ausOrdner = TrennOrdnerAnzeige(OrdnerTeilNativ(a.quelle));
    fortschritt.zeile(0, anzeigeName);
    ZwischenStuecke fertig;
    for (qint64 k = 1; k <= a.plan.anzahl; ++k) {
        const QString& pfad = stuecke.at(k - 1);
        const qint64 anteil = TrennAnteil(a.plan, groesse, k);
        fortschritt.maximum(h + anteil);
        fortschritt.wert(0);
        fortschritt.zeile(1, QStringLiteral("aus '") + ausOrdner + QStringLiteral("' nach '") +
                                 NativerName(pfad) + u'\'');
        for (;;) {
            if (fortschritt.abgebrochen()) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
            Fd datei;
            int fehler = fertig.anlegen(NativBytes(pfad), ersetzen.at(k - 1), datei);
            const bool angelegt = fehler == 0;
            bool lesefehler = false;
            if (fehler == 0)
                fehler = DatenSchreiben(datei.fd, kopf.roh.constData(), h);
            if (fehler == 0)
                fehler = AnteilKopieren(quelle.fd, (k - 1) * a.plan.anteil, datei.fd, anteil, h,
                                        fortschritt, lesefehler);
            if (fehler == 0 && a.quelleLoeschen && ::fdatasync(datei.fd) != 0)
                fehler = errno;
            if (fehler == 0)
                fehler = datei.schliessen();
            if (fehler == 0)
                break;
            if (angelegt)
                fertig.letztesVerwerfen();
            if (fehler == ECANCELED) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
            if (!Wiederholen(rueckfragen, fehler, lesefehler ? a.quelle : pfad, !lesefehler)) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
        }
    }

    // The source must still be what was cut: the same size and not written meanwhile.
    struct stat nachher {};
    if (::fstat(quelle.fd, &nachher) != 0 || nachher.st_size != groesse ||
        nachher.st_mtim.tv_sec != qst.st_mtim.tv_sec ||
        nachher.st_mtim.tv_nsec != qst.st_mtim.tv_nsec) {
        ergebnis.meldung = QStringLiteral("Die Datei '") + NativerName(a.quelle) +
                           QStringLiteral("' wurde während des Trennens verändert.");
        return ergebnis;
    }
    if (const int fehler = fertig.benennen()) {
        ergebnis.meldung = FehlerBeschreibung(FehlerAusErrno(fehler));
        return ergebnis;
    }
    ergebnis.geschrieben = stuecke;
    if (a.quelleLoeschen) {
        OrdnerSyncen(OrdnerTeilNativ(stuecke.first()));
        if (::unlink(NativBytes(a.quelle).constData()) != 0)
            ergebnis.meldung = FehlerBeschreibung(FehlerAusErrno(errno));
    }
    return ergebnis;
}

TrennErgebnis DateiZusammen(const ZusammenAuftrag& a, Fortschritt& fortschritt,
                            StapelRueckfragen& rueckfragen) {
    TrennErgebnis ergebnis;
    const TrennKopf& kopf = a.kopf;
    const qint64 h = kopf.roh.size();

    // Every piece before a byte is written: there, a regular file, the same header, the share a
    // split of that file into that many pieces gives it; together they hold the whole file.
    const QString fremd = QStringLiteral("Die Teile gehören nicht zu einer Datei: ");
    QStringList stuecke;
    QList<struct stat> stats;
    QList<qint64> anteile;
    for (int k = 1; k <= kopf.anzahl; ++k) {
        const QString pfad = TrennStueckName(a.basis, k);
        const QString name = NativerName(pfad);
        stuecke.append(pfad);
        Fd fd;
        struct stat st {};
        const int fehler = RegulaerOeffnen(pfad, fd, st);
        if (fehler == ENOENT) {
            ergebnis.meldung =
                QStringLiteral("Das Teilstück '") + name + QStringLiteral("' fehlt.");
            return ergebnis;
        }
        if (fehler != 0) {
            ergebnis.meldung = QStringLiteral("Das Teilstück '") + name +
                               QStringLiteral("' kann nicht gelesen werden: ") +
                               FehlerBeschreibung(FehlerAusErrno(fehler));
            return ergebnis;
        }
        QByteArray anfang(TrennKopfLesbar, Qt::Uninitialized);
        const ssize_t n = ::pread(fd.fd, anfang.data(), size_t(anfang.size()), 0);
        anfang.truncate(n < 0 ? 0 : qsizetype(n));
        const std::optional<TrennKopf> gelesen = TrennKopfLesen(anfang);
        if (!gelesen || gelesen->roh != kopf.roh) {
            ergebnis.meldung = fremd + QStringLiteral("Das Teilstück '") + name +
                               QStringLiteral("' gehört nicht zu '") + kopf.name +
                               QStringLiteral("'. Es wurde nichts geschrieben.");
            return ergebnis;
        }
        anteile.append(st.st_size - h);
        stats.append(st);
    }
    qint64 erwartet = 0;
    if (const qsizetype k = FalscherAnteil(anteile, kopf.groesse, erwartet); k >= 0) {
        ergebnis.meldung = fremd + QStringLiteral("Das Teilstück '") + NativerName(stuecke.at(k)) +
                           QStringLiteral("' ist ") + ZahlGruppiert(stats.at(k).st_size) +
                           QStringLiteral(" statt ") + ZahlGruppiert(erwartet + h) +
                           QStringLiteral(" Bytes groß. Es wurde nichts geschrieben.");
        return ergebnis;
    }
    // Each share is at most what is left of the file after the ones before: no overflow.
    const qint64 summe = std::accumulate(anteile.cbegin(), anteile.cend(), qint64(0));
    if (summe != kopf.groesse) {
        ergebnis.meldung = QStringLiteral("Die Teilstücke ergeben ") + ZahlGruppiert(summe) +
                           QStringLiteral(" statt ") + ZahlGruppiert(kopf.groesse) +
                           QStringLiteral(" Bytes. Es wurde nichts geschrieben.");
        return ergebnis;
    }

    // The target: a folder receives the file's own name; a piece is never overwritten; an
    // existing file only after the question.
    QString ziel = a.ziel;
    if (QFileInfo(ziel).isDir())
        ziel = (ziel.endsWith(u'/') ? ziel : ziel + u'/') + kopf.name;
    struct stat zst {};
    const bool da = ::stat(NativBytes(ziel).constData(), &zst) == 0;
    if (da) {
        for (const struct stat& st : stats)
            if (GleicheDatei(st, zst)) {
                ergebnis.meldung = QStringLiteral("Das Ziel '") + NativerName(ziel) +
                                   QStringLiteral("' ist selbst ein Teilstück.");
                return ergebnis;
            }
        if (!S_ISREG(zst.st_mode)) {
            ergebnis.meldung = QStringLiteral("'") + NativerName(ziel) +
                               QStringLiteral("' ist keine Datei und kann nicht ersetzt werden.");
            return ergebnis;
        }
        const FrageAntwort antwort =
            ErsetzenFragen(rueckfragen, QStringLiteral("Parvane - Zusammenführen"), ziel, zst);
        if (antwort != FrageAntwort::Ja && antwort != FrageAntwort::JaAlle) {
            ergebnis.abgebrochen = true;
            return ergebnis;
        }
    }

    fortschritt.maximum(kopf.groesse);
    fortschritt.wert(0);
    const QString basisName = WortAnfaengeGross(NativerName(a.basis));
    const QString zeile1 = QStringLiteral("aus '") + TrennOrdnerAnzeige(OrdnerTeilNativ(a.basis)) +
                           QStringLiteral("' nach '") + NativerName(ziel) + u'\'';
    ZwischenDatei datei;
    for (;;) {
        const int fehler = datei.anlegen(AT_FDCWD, NativBytes(ziel), 0666);
        if (fehler == 0)
            break;
        if (!Wiederholen(rueckfragen, fehler, ziel, true)) {
            ergebnis.abgebrochen = true;
            return ergebnis;
        }
    }
    // Where each piece's data go.
    std::vector<StueckOrt> orte;
    for (qint64 k = 0, nach = 0; k < kopf.anzahl; ++k) {
        const qint64 anteil = stats.at(k).st_size - h;
        orte.push_back({stuecke.at(k), stats.at(k), h, nach, anteil});
        nach += anteil;
    }
    const auto stueckZeigen = [&](qsizetype k) {
        const QString& pfad = stuecke.at(k);
        fortschritt.zeile(0, basisName + pfad.mid(pfad.size() - 4));
        fortschritt.zeile(1, zeile1);
    };
    // First all pieces side by side, where no test hook holds the copy to one writer; a piece
    // that failed there is copied again below, alone, with the questions of a failure.
    std::vector<StueckErgebnis> vorab;
    if (!DateiStapelHaken::aktiv() && orte.size() >= 2) {
        qsizetype gezeigt = -1;
        vorab = StueckeKopieren(orte, datei.fd(), [&](qint64 kopiert) {
            qsizetype k = 0;
            while (k + 1 < qsizetype(orte.size()) && orte[size_t(k) + 1].nach <= kopiert)
                ++k;
            if (k != gezeigt)
                stueckZeigen(gezeigt = k);
            fortschritt.wert(kopiert);
            return !fortschritt.abgebrochen();
        });
        for (const StueckErgebnis& e : vorab)
            if (e.fehler == ECANCELED) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
    }
    for (int k = 1; k <= kopf.anzahl; ++k) {
        if (!vorab.empty() && vorab[size_t(k) - 1].fehler == 0)
            continue;
        const QString& pfad = stuecke.at(k - 1);
        stueckZeigen(k - 1);
        const StueckOrt& ort = orte[size_t(k) - 1];
        for (;;) {
            if (fortschritt.abgebrochen()) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
            Fd fd;
            struct stat st {};
            int fehler = RegulaerOeffnen(pfad, fd, st);
            bool lesefehler = false;
            // A piece swapped or changed since the check would make a wrong file.
            if (fehler == 0 && !StueckUnveraendert(st, ort.st))
                fehler = ESTALE;
            if (fehler == 0 && ::lseek(datei.fd(), ort.nach, SEEK_SET) < 0)
                fehler = errno;
            if (fehler == 0)
                fehler = AnteilKopieren(fd.fd, h, datei.fd(), ort.laenge, ort.nach, fortschritt,
                                        lesefehler);
            if (fehler == 0)
                break;
            if (fehler == ECANCELED) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
            if (fehler == ESTALE) {
                ergebnis.meldung = QStringLiteral("Das Teilstück '") + NativerName(pfad) +
                                   QStringLiteral("' wurde während des Zusammenführens "
                                                  "verändert.");
                return ergebnis;
            }
            // A retry writes this piece again, in place.
            if (!Wiederholen(rueckfragen, fehler, lesefehler ? pfad : ziel, !lesefehler)) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
        }
    }
    struct stat fertig {};
    if (::fstat(datei.fd(), &fertig) != 0 || fertig.st_size != kopf.groesse) {
        ergebnis.meldung = QStringLiteral("Die zusammengeführte Datei hat nicht die erwartete "
                                          "Grösse. Es wurde nichts geschrieben.");
        return ergebnis;
    }
    if (const int fehler = datei.veroeffentlichen(AT_FDCWD, NativBytes(ziel), da)) {
        ergebnis.meldung = FehlerBeschreibung(FehlerAusErrno(fehler));
        return ergebnis;
    }
    ergebnis.geschrieben = {ziel};
    return ergebnis;
}
