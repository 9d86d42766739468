#include "platform/datei_stapel.h"

#include "platform/datei_daten.h"
#include "platform/datei_stapel_haken.h"
#include "platform/fehler.h"
#include "platform/native_namen.h"
#include "platform/papierkorb.h"
#include "platform/stapel_pfade.h"
#include "platform/stapel_texte.h"
#include "platform/zwischen_journal.h"

#include <QFile>
#include <QHash>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Bar units of an entry besides its bytes: what creating or removing it costs, roughly, so a tree
// of empty files moves the bar too.
constexpr qint64 EintragGewicht = 4096;
// What must wait until new data is safe on disk (a replacement taking the old file's name, the
// source of a move across file systems going) is done in batches, each after one syncfs of the
// target: one flush for many files instead of an fsync per file (about 1 ms each on a disk,
// which would make replacing 20,000 small files take 20 s longer).
constexpr size_t VormerkungenHoechstens = 1000;
constexpr qint64 VormerkungBytesHoechstens = qint64(256) << 20;

enum class Ausgang { Fertig, Unvollstaendig, Abbruch };

// An entry as the walk addresses it: by its name relative to an open folder (one name for the
// kernel to look up) and by its whole path (for messages and for what is done later).
struct Ort {
    int ordner = AT_FDCWD;
    Pfad name;
    Pfad pfad;
    const char* c() const { return name.constData(); }
    static Ort ganz(const Pfad& pfad) { return {AT_FDCWD, pfad, pfad}; }
};

// One step that waits for the next syncfs: rename zwischen over ziel (a finished replacement of
// quelle's copy), then, with loeschen, delete quelle (a moved source). The source goes only when
// its replacement went in.
struct Vormerkung {
    Pfad zwischen;
    Pfad ziel;
    Pfad quelle;
    bool loeschen = false;
    bool quelleIstOrdner = false;
    quint64 eintrag = 0; // the record of zwischen, struck out when it is renamed or removed
};

// A second thread for the files of a folder: it and the job's thread take the next file from a
// shared counter until none is left, so that one file's data are copied while another is being
// created or named (each step waits on the kernel, and a machine has more than one core). Only
// the job's thread talks to the window and the user.
class Mithelfer {
public:
    Mithelfer() = default;
    ~Mithelfer() {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> sperre(m_mutex);
            m_ende = true;
        }
        m_weiter.notify_all();
        m_thread.join();
    }
    Mithelfer(const Mithelfer&) = delete;
    Mithelfer& operator=(const Mithelfer&) = delete;

    // Calls arbeit(i, hier) once for every i below anzahl, on this thread (hier true) and on the
    // helper, and returns when all are done. While this thread waits for the helper's last
    // item, it calls zwischendurch about every 40 ms.
    void verteilen(size_t anzahl, const std::function<void(size_t, bool)>& arbeit,
                   const std::function<void()>& zwischendurch) {
        if (!m_thread.joinable() && !m_ohneHelfer) {
            try {
                m_thread = std::thread([this] { schleife(); });
            } catch (const std::system_error&) {
                m_ohneHelfer = true; // no thread to be had: this one does everything
            }
        }
        {
            std::unique_lock<std::mutex> sperre(m_mutex);
            // The helper may still be leaving the last round; its counters are not reset under it.
            m_fertig.wait(sperre, [this] { return !m_imEinsatz; });
            m_arbeit = &arbeit;
            m_anzahl = anzahl;
            m_naechster.store(0);
            m_erledigt.store(0);
            ++m_runde;
        }
        m_weiter.notify_one();
        abarbeiten(arbeit, anzahl, true);
        std::unique_lock<std::mutex> sperre(m_mutex);
        while (m_erledigt.load() < anzahl) {
            m_fertig.wait_for(sperre, std::chrono::milliseconds(40));
            sperre.unlock();
            zwischendurch();
            sperre.lock();
        }
    }

private:
    void abarbeiten(const std::function<void(size_t, bool)>& arbeit, size_t anzahl, bool hier) {
        for (size_t i; (i = m_naechster.fetch_add(1)) < anzahl;) {
            arbeit(i, hier);
            if (m_erledigt.fetch_add(1) + 1 == anzahl) {
                std::lock_guard<std::mutex> sperre(m_mutex);
                m_fertig.notify_all();
            }
        }
    }

    void schleife() {
        std::unique_lock<std::mutex> sperre(m_mutex);
        quint64 gesehen = 0;
        for (;;) {
            m_weiter.wait(sperre, [&] { return m_ende || m_runde != gesehen; });
            if (m_ende)
                return;
            gesehen = m_runde;
            const auto* arbeit = m_arbeit;
            const size_t anzahl = m_anzahl;
            m_imEinsatz = true;
            sperre.unlock();
            abarbeiten(*arbeit, anzahl, false);
            sperre.lock();
            m_imEinsatz = false;
            m_fertig.notify_all();
        }
    }

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_weiter; // a new round or the end
    std::condition_variable m_fertig; // an item done, or the helper out of its round
    const std::function<void(size_t, bool)>* m_arbeit = nullptr;
    size_t m_anzahl = 0;
    quint64 m_runde = 0;
    bool m_imEinsatz = false;
    bool m_ende = false;
    bool m_ohneHelfer = false;
    std::atomic<size_t> m_naechster{0};
    std::atomic<size_t> m_erledigt{0};
};

// Writes the copy of the regular file quelle into neu, made in ziel's folder without a real name:
// data, extended attributes, permissions and times. gelesen is the source as it was opened;
// lesefehler tells whether a failure was the source's. Touches nothing of the job, so the helper
// thread may run it (the test hook is used only where no helper runs).
int inhaltSchreiben(const Ort& quelle, const Ort& ziel, bool verschieben, bool& lesefehler,
                    struct stat& gelesen, ZwischenDatei& neu, const BlockMelder& melder) {
    DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    lesefehler = true;
    if (haken && haken->oeffnenFehler)
        if (const int e = haken->oeffnenFehler(quelle.pfad))
            return e;
    const int von =
        ::openat(quelle.ordner, quelle.c(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (von < 0)
        return errno;
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{von};
    if (::fstat(von, &gelesen) != 0)
        return errno;
    if (!S_ISREG(gelesen.st_mode))
        return EINVAL;
    lesefehler = false;

    // Made with the source's permission bits (setuid and the like aside), which mostly saves
    // setting them afterwards; the open descriptor may write whatever they say. The owner may
    // write it until its extended attributes are on, as the kernel refuses user.* attributes
    // of a file without write permission to anyone but root.
    const mode_t anlage = (gelesen.st_mode & 0777) | S_IWUSR;
    if (const int e = neu.anlegen(ziel.ordner, ziel.name, anlage))
        return e;
    if (const int e = DatenKopieren(von, neu.fd(), gelesen.st_size, melder))
        return e;
    XattrsUebertragen(von, neu.fd());
    // Permissions and times are the source's; they do not block the copy where the target
    // cannot take them (FAT), as with cp -a.
    RechteUebertragen(neu.fd(), gelesen, verschieben, anlage);
    ZeitenUebertragen(neu.fd(), gelesen);
    return 0;
}

// Adds one entry's outcome to its folder's: a cancel ends the folder, anything short of done
// makes it incomplete. False when the folder is to stop.
bool zusammenfassen(Ausgang& gesamt, Ausgang a) {
    if (a == Ausgang::Abbruch)
        gesamt = a;
    else if (a != Ausgang::Fertig)
        gesamt = Ausgang::Unvollstaendig;
    return a != Ausgang::Abbruch;
}

class StapelLauf {
public:
    StapelLauf(const StapelAuftrag& auftrag, Fortschritt& fortschritt,
               StapelRueckfragen& rueckfragen)
        : m_auftrag(auftrag), m_fortschritt(fortschritt), m_rueckfragen(rueckfragen),
          m_texte(auftrag.art, auftrag.papierkorb, auftrag.anzeige) {}

    StapelErgebnis laufen();

private:
    // Kopieren and Verschieben
    void kopierenOderVerschieben();
    std::optional<QList<std::pair<Pfad, Pfad>>> paareBilden();
    Ausgang postenBeginnen(const Pfad& quelle, const Pfad& ziel);
    Ausgang eintragKopieren(const Pfad& quelle, const Pfad& ziel, bool verschieben,
                            bool ersetzenBestaetigt = false);
    // zielFrei: the target folder was made by this job, so the name is known to be free (a
    // name taken after all is still noticed when the copy gets its name).
    Ausgang eintragKopierenMit(const Ort& quelle, const struct stat& st, const Ort& ziel,
                               bool verschieben, bool ersetzenBestaetigt, bool zielFrei);
    Ausgang ordnerKopieren(const Pfad& quelle, const struct stat& st, const Pfad& ziel,
                           bool verschieben);
    // The entries of a folder that are no folders. zielFrei: the target folder was made by this
    // job.
    Ausgang dateienKopieren(const Pfad& quelle, const Pfad& ziel,
                            const std::vector<EintragMitStat>& eintraege, bool verschieben,
                            bool zielFrei);
    // The regular files of a folder this job has just made (no name there is taken), written
    // by this thread and the helper side by side. Files that failed are left in nochmal, to be
    // tried again one by one the ordinary way (which asks the user).
    Ausgang dateienNebeneinander(const std::vector<std::pair<Ort, Ort>>& dateien, bool verschieben,
                                 std::vector<size_t>& nochmal);
    Ausgang dateiKopieren(const Ort& quelle, const struct stat& st, const Ort& ziel,
                          bool verschieben, bool ersetzenBestaetigt, bool zielFrei);
    Ausgang sonderKopieren(const Ort& quelle, const struct stat& st, const Ort& ziel,
                           bool verschieben, bool ersetzenBestaetigt, bool zielFrei);
    // Writes the copy of quelle; gelesen is the source as it was opened.
    // A replacement is left under a hidden name (zwischen, a whole path, recorded as eintrag)
    // for the next batch.
    int dateiSchreiben(const Ort& quelle, const Ort& ziel, bool ersetzen, bool verschieben,
                       bool& lesefehler, struct stat& gelesen, Pfad& zwischen, quint64& eintrag);
    int sonderSchreiben(const Ort& quelle, const struct stat& st, const Ort& ziel, bool ersetzen,
                        bool verschieben);
    Ausgang eintragVerschieben(const Pfad& quelle, const Pfad& ziel);
    Ausgang eintragVerschiebenMit(const Pfad& quelle, const struct stat& st, const Pfad& ziel);
    Ausgang ordnerZusammenfuehren(const Pfad& quelle, const Pfad& ziel);
    Ausgang kopierenStattUmbenennen(const Pfad& quelle, const Pfad& ziel, bool bestaetigt);

    // What to do when the target name is taken: Fertig = replace it, Unvollstaendig = leave
    // both alone. stehtFest: the user already said yes for this entry.
    Ausgang kollision(const Pfad& quelle, const struct stat& st, const Pfad& ziel,
                      const struct stat& zst, bool stehtFest);

    void vormerken(Vormerkung v, qint64 bytes);
    Ausgang nachlaufAbschliessen();
    void nachlaufVerwerfen(size_t ab);

    // Loeschen
    void loeschen();
    Ausgang eintragLoeschen(const Pfad& pfad);
    Ausgang eintragLoeschenMit(const Pfad& pfad, const struct stat& st);
    Ausgang inPapierkorb(const Pfad& pfad);

    // Failures and questions. fehlschlag: nullopt means "try again".
    std::optional<Ausgang> fehlschlag(const QString& was, const Pfad& pfad, int fehlerNummer);
    Ausgang verweigern(const QString& text, const Pfad& pfad);
    std::optional<Ausgang> lstatMitFehler(const Pfad& pfad, struct stat& st);
    std::optional<Ausgang> ordnerMitFehlerLesen(const Pfad& ordner,
                                                std::vector<EintragMitStat>& eintraege,
                                                bool dateienOhneStat = false);

    // Progress
    bool abbruchPruefen();
    void melden(qint64 einheiten);
    void postenGewichtErhoehen(qint64 einheiten);
    void zeilenSetzen(const QString& zeile0, const Pfad& von, const Pfad& nach);
    qint64 gewicht(const Pfad& pfad);

    const StapelAuftrag& m_auftrag;
    Fortschritt& m_fortschritt;
    StapelRueckfragen& m_rueckfragen;
    StapelTexte m_texte;
    StapelErgebnis m_ergebnis;
    bool m_abbruch = false;

    bool m_alleErsetzen = false;
    bool m_alleSchreibgeschuetzt = false;
    bool m_alleEndgueltig = false;

    qint64 m_maximum = 0;
    qint64 m_erledigt = 0;
    qint64 m_postenStart = 0;
    qint64 m_postenGewicht = 0;
    bool m_postenGezaehlt = false; // the source's whole tree is in its share of the bar
    Pfad m_zeile1Von;
    Pfad m_zeile1Nach;
    bool m_zeile1Gesetzt = false;

    std::vector<Vormerkung> m_vorgemerkt;
    qint64 m_vorgemerktBytes = 0;
    QHash<dev_t, Pfad> m_syncZiele; // one folder per target file system to syncfs

    Mithelfer m_helfer;
};

// ---- progress -------------------------------------------------------------------------------

bool StapelLauf::abbruchPruefen() {
    if (!m_abbruch && m_fortschritt.abgebrochen())
        m_abbruch = true;
    return m_abbruch;
}

void StapelLauf::melden(qint64 einheiten) {
    // Each source has its share of the bar; what it reports never runs into the next one's.
    m_erledigt = std::min(m_erledigt + einheiten, m_postenStart + m_postenGewicht);
    m_fortschritt.wert(m_erledigt);
}

void StapelLauf::postenGewichtErhoehen(qint64 einheiten) {
    m_postenGewicht += einheiten;
    m_maximum += einheiten;
    m_fortschritt.maximum(m_maximum);
}

void StapelLauf::zeilenSetzen(const QString& zeile0, const Pfad& von, const Pfad& nach) {
    m_fortschritt.zeile(0, zeile0);
    // The second line changes with the folder, not with every file; the display form of a path
    // may cost a lookup in the drive map.
    const Pfad vonOrdner = OrdnerVon(von);
    const Pfad nachOrdner = nach.isEmpty() ? Pfad() : OrdnerVon(nach);
    if (vonOrdner == m_zeile1Von && nachOrdner == m_zeile1Nach && m_zeile1Gesetzt)
        return;
    m_zeile1Von = vonOrdner;
    m_zeile1Nach = nachOrdner;
    m_zeile1Gesetzt = true;
    m_fortschritt.zeile(1, m_texte.vonNach(vonOrdner, nachOrdner));
}

qint64 StapelLauf::gewicht(const Pfad& pfad) {
    KeinFortschritt still;
    const StapelZaehlung z = DateiStapelZaehlen({NativText(pfad)}, still);
    return z.bytes + EintragGewicht * (z.dateien + z.ordner);
}

// ---- failures -------------------------------------------------------------------------------

std::optional<Ausgang> StapelLauf::fehlschlag(const QString& was, const Pfad& pfad,
                                              int fehlerNummer) {
    StapelFehler f;
    f.titel = m_texte.fehlerTitel();
    f.nummer = fehlerNummer;
    f.text = was + QStringLiteral("\n\n") + FehlerBeschreibung(fehlerNummer);
    f.pfad = NativText(pfad);
    const FehlerAntwort antwort = m_rueckfragen.fehler(f);
    if (antwort == FehlerAntwort::Wiederholen)
        return std::nullopt;
    m_ergebnis.fehler.append(f);
    if (antwort == FehlerAntwort::Abbrechen) {
        m_abbruch = true;
        return Ausgang::Abbruch;
    }
    m_ergebnis.uebersprungen.append(f.pfad);
    return Ausgang::Unvollstaendig;
}

Ausgang StapelLauf::verweigern(const QString& text, const Pfad& pfad) {
    StapelFehler f;
    f.titel = m_texte.fehlerTitel();
    f.nummer = FehlerPfadDateiZugriff;
    f.text = text;
    f.pfad = NativText(pfad);
    f.wiederholbar = false;
    const FehlerAntwort antwort = m_rueckfragen.fehler(f);
    m_ergebnis.fehler.append(f);
    if (antwort == FehlerAntwort::Abbrechen) {
        m_abbruch = true;
        return Ausgang::Abbruch;
    }
    m_ergebnis.uebersprungen.append(f.pfad);
    return Ausgang::Unvollstaendig;
}

// nullopt: st is filled.
std::optional<Ausgang> StapelLauf::lstatMitFehler(const Pfad& pfad, struct stat& st) {
    for (;;) {
        if (::lstat(pfad.constData(), &st) == 0)
            return std::nullopt;
        const int e = errno;
        if (auto a = fehlschlag(m_texte.nichtLesbar(pfad), pfad, FehlerAusErrno(e)))
            return a;
    }
}

// nullopt: eintraege is filled.
std::optional<Ausgang> StapelLauf::ordnerMitFehlerLesen(const Pfad& ordner,
                                                        std::vector<EintragMitStat>& eintraege,
                                                        bool dateienOhneStat) {
    for (;;) {
        const int e = EintraegeMitStatLesen(ordner, eintraege, dateienOhneStat);
        if (e == 0)
            return std::nullopt;
        if (auto a = fehlschlag(m_texte.ordnerNichtLesbar(ordner), ordner, FehlerAusErrno(e, true)))
            return a;
    }
}

// ---- the job --------------------------------------------------------------------------------

StapelErgebnis StapelLauf::laufen() {
    if (m_auftrag.art == StapelArt::Loeschen)
        loeschen();
    else
        kopierenOderVerschieben();
    m_ergebnis.abgebrochen = m_abbruch;
    if (!m_abbruch)
        m_fortschritt.wert(m_maximum);
    return m_ergebnis;
}

std::optional<QList<std::pair<Pfad, Pfad>>> StapelLauf::paareBilden() {
    if (!m_auftrag.ziele.isEmpty()) {
        QList<std::pair<Pfad, Pfad>> paare;
        for (qsizetype i = 0; i < m_auftrag.quellen.size(); ++i)
            paare.append({PfadSaeubern(NativBytes(m_auftrag.quellen.at(i))),
                          PfadSaeubern(NativBytes(m_auftrag.ziele.value(i)))});
        return paare;
    }
    const Pfad ziel = PfadSaeubern(NativBytes(m_auftrag.ziel));
    // A target written with a trailing separator is meant as a folder.
    const bool ordnerGemeint = m_auftrag.ziel.size() > 1 && m_auftrag.ziel.endsWith(u'/');
    if (ziel.isEmpty()) {
        verweigern(m_texte.keinZiel(), ziel);
        return std::nullopt;
    }
    QList<Pfad> quellen;
    for (const QString& q : m_auftrag.quellen)
        quellen.append(PfadSaeubern(NativBytes(q)));

    struct stat zst;
    bool vorhanden = false;
    for (;;) {
        // The target is followed where it is a link: the user named the folder it leads to.
        if (::stat(ziel.constData(), &zst) == 0) {
            vorhanden = true;
            break;
        }
        const int e = errno;
        if (e == ENOENT)
            break;
        if (auto a = fehlschlag(m_texte.nichtLesbar(ziel), ziel, FehlerAusErrno(e, true)))
            return std::nullopt;
    }

    QList<std::pair<Pfad, Pfad>> paare;
    if (vorhanden && !S_ISDIR(zst.st_mode)) {
        if (quellen.size() != 1) {
            verweigern(m_texte.zielIstDatei(ziel), ziel);
            return std::nullopt;
        }
        paare.append({quellen.first(), ziel});
        return paare;
    }
    if (!vorhanden && quellen.size() == 1 && !ordnerGemeint) {
        paare.append({quellen.first(), ziel});
        return paare;
    }
    // A missing target folder is made when the first source goes in (postenBeginnen), after
    // that source has passed its checks: a refused copy into itself creates nothing.
    for (const Pfad& q : quellen)
        paare.append({q, PfadVerbinden(ziel, NameVon(q))});
    return paare;
}

void StapelLauf::kopierenOderVerschieben() {
    const bool verschieben = m_auftrag.art == StapelArt::Verschieben;
    m_fortschritt.zeile(0, m_texte.ermitteln());
    m_fortschritt.zeile(1, QString());
    const auto paare = paareBilden();
    if (!paare)
        return;

    // The bar: bytes plus a share per entry. A move that will be a rename costs one share; the
    // tree of a source that has to be copied is counted first.
    std::vector<qint64> gewichte;
    std::vector<bool> gezaehlt;
    for (const auto& [quelle, ziel] : *paare) {
        if (abbruchPruefen())
            return;
        struct stat qst;
        const bool umbenennen =
            verschieben && ::lstat(quelle.constData(), &qst) == 0 && GleichesDateisystem(qst, ziel);
        const qint64 g = umbenennen ? EintragGewicht : gewicht(quelle);
        gewichte.push_back(g);
        gezaehlt.push_back(!umbenennen);
        m_maximum += g;
    }
    m_fortschritt.maximum(m_maximum);
    m_fortschritt.wert(0);

    for (qsizetype i = 0; i < paare->size() && !abbruchPruefen(); ++i) {
        const auto& [quelle, ziel] = paare->at(i);
        m_postenStart = m_erledigt;
        m_postenGewicht = gewichte[static_cast<size_t>(i)];
        m_postenGezaehlt = gezaehlt[static_cast<size_t>(i)];
        Ausgang a = postenBeginnen(quelle, ziel);
        if (a == Ausgang::Fertig)
            a = verschieben ? eintragVerschieben(quelle, ziel)
                            : eintragKopieren(quelle, ziel, false);
        m_erledigt = m_postenStart + m_postenGewicht;
        m_fortschritt.wert(m_erledigt);
        if (a == Ausgang::Fertig)
            m_ergebnis.erledigt.append({NativText(quelle), NativText(ziel)});
        if (a == Ausgang::Abbruch)
            break;
    }
    // Also after a cancel: a replacement that is complete goes in, a source that is completely
    // copied goes (so nothing exists twice).
    const bool warAbgebrochen = m_abbruch;
    m_abbruch = false;
    nachlaufAbschliessen();
    m_abbruch = m_abbruch || warAbgebrochen;
}

// Refusals that hold for the whole source: onto itself, into itself.
Ausgang StapelLauf::postenBeginnen(const Pfad& quelle, const Pfad& ziel) {
    struct stat qst;
    if (auto a = lstatMitFehler(quelle, qst))
        return *a;
    if (NameVon(quelle).isEmpty())
        return verweigern(m_texte.nichtKopierbar(quelle), quelle);
    struct stat zst;
    if (::lstat(ziel.constData(), &zst) == 0 && GleicherEintrag(qst, zst)) {
        // Only a change of case in the same folder (on a file system that ignores case) is a
        // real move of an entry onto itself.
        if (m_auftrag.art != StapelArt::Verschieben || !NurSchreibweise(quelle, ziel))
            return verweigern(m_texte.identisch(quelle), quelle);
    }
    if (S_ISDIR(qst.st_mode) && LiegtIn(ziel, qst))
        return verweigern(m_texte.inSichSelbst(quelle), quelle);
    // A single source under a new name: its folder is created with all missing levels.
    const Pfad zielOrdner = OrdnerVon(ziel);
    for (;;) {
        const int e = OrdnerMitEbenenAnlegen(zielOrdner);
        if (e == 0)
            break;
        if (auto a = fehlschlag(m_texte.ordnerNichtAnlegbar(zielOrdner), zielOrdner,
                                FehlerAusErrno(e, true)))
            return *a;
    }
    return Ausgang::Fertig;
}

// ---- copying --------------------------------------------------------------------------------

Ausgang StapelLauf::eintragKopieren(const Pfad& quelle, const Pfad& ziel, bool verschieben,
                                    bool ersetzenBestaetigt) {
    struct stat st;
    if (auto a = lstatMitFehler(quelle, st))
        return *a;
    return eintragKopierenMit(Ort::ganz(quelle), st, Ort::ganz(ziel), verschieben,
                              ersetzenBestaetigt, false);
}

Ausgang StapelLauf::eintragKopierenMit(const Ort& quelle, const struct stat& st, const Ort& ziel,
                                       bool verschieben, bool ersetzenBestaetigt, bool zielFrei) {
    if (abbruchPruefen())
        return Ausgang::Abbruch;
    if (S_ISDIR(st.st_mode))
        return ordnerKopieren(quelle.pfad, st, ziel.pfad, verschieben);
    if (S_ISREG(st.st_mode))
        return dateiKopieren(quelle, st, ziel, verschieben, ersetzenBestaetigt, zielFrei);
    if (S_ISLNK(st.st_mode) || S_ISFIFO(st.st_mode))
        return sonderKopieren(quelle, st, ziel, verschieben, ersetzenBestaetigt, zielFrei);
    return verweigern(m_texte.geraetedatei(quelle.pfad), quelle.pfad);
}

Ausgang StapelLauf::kollision(const Pfad& quelle, const struct stat& st, const Pfad& ziel,
                              const struct stat& zst, bool stehtFest) {
    if (GleicherEintrag(st, zst))
        return verweigern(m_texte.identisch(quelle), quelle);
    if (S_ISDIR(zst.st_mode))
        return verweigern(m_texte.ordnerImWeg(quelle, ziel), quelle);
    if (stehtFest || m_alleErsetzen)
        return Ausgang::Fertig;
    const StapelFrage frage = m_texte.ersetzenFrage(quelle, st, ziel, zst);
    switch (m_rueckfragen.frage(frage)) {
    case FrageAntwort::JaAlle:
        m_alleErsetzen = true;
        [[fallthrough]];
    case FrageAntwort::Ja:
        return Ausgang::Fertig;
    case FrageAntwort::Nein:
        m_ergebnis.uebersprungen.append(NativText(quelle));
        return Ausgang::Unvollstaendig;
    case FrageAntwort::Abbrechen:
        break;
    }
    m_abbruch = true;
    return Ausgang::Abbruch;
}

namespace {

// An open folder, closed when it goes.
struct OffenerOrdner {
    int fd;
    explicit OffenerOrdner(const Pfad& pfad)
        : fd(::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}
    ~OffenerOrdner() {
        if (fd >= 0)
            ::close(fd);
    }
    OffenerOrdner(const OffenerOrdner&) = delete;
    OffenerOrdner& operator=(const OffenerOrdner&) = delete;
    // name in this folder; by whole path where the folder could not be opened.
    Ort ort(const Pfad& ordner, const Pfad& name) const {
        const Pfad pfad = PfadVerbinden(ordner, name);
        return fd >= 0 ? Ort{fd, name, pfad} : Ort::ganz(pfad);
    }
};

} // namespace

Ausgang StapelLauf::ordnerKopieren(const Pfad& quelle, const struct stat& st, const Pfad& ziel,
                                   bool verschieben) {
    zeilenSetzen(m_texte.zeileTun(NameVon(quelle)), quelle, ziel);
    bool neu = false;
    for (;;) {
        // Owner-only while it fills, so nobody sees or changes a half-made folder; its own
        // permissions come when it is complete.
        if (::mkdir(ziel.constData(), 0700) == 0) {
            neu = true;
            ++m_ergebnis.ordner;
            break;
        }
        const int e = errno;
        struct stat zst;
        if (e == EEXIST && ::lstat(ziel.constData(), &zst) == 0) {
            if (GleicherEintrag(st, zst))
                return verweigern(m_texte.identisch(quelle), quelle);
            if (!S_ISDIR(zst.st_mode))
                return verweigern(m_texte.dateiImWeg(quelle, ziel), quelle);
            break; // an existing folder takes the contents in
        }
        if (e == EEXIST)
            continue; // gone again meanwhile
        if (auto a = fehlschlag(m_texte.ordnerNichtAnlegbar(ziel), ziel, FehlerAusErrno(e, true)))
            return *a;
    }

    Ausgang gesamt = Ausgang::Fertig;
    std::vector<EintragMitStat> eintraege;
    // A regular file is looked at when it is opened (or, copied alone, just before).
    if (auto a = ordnerMitFehlerLesen(quelle, eintraege, true))
        gesamt = *a;
    const auto weiter = [&gesamt](Ausgang a) { return zusammenfassen(gesamt, a); };
    // The files first; the subfolders after, when the folders opened for the files are closed
    // again, so a deep tree holds no more than two folders open.
    if (gesamt == Ausgang::Fertig)
        weiter(dateienKopieren(quelle, ziel, eintraege, verschieben, neu));
    if (gesamt != Ausgang::Abbruch)
        for (const EintragMitStat& e : eintraege)
            if (S_ISDIR(e.st.st_mode) &&
                !weiter(ordnerKopieren(PfadVerbinden(quelle, e.name), e.st,
                                       PfadVerbinden(ziel, e.name), verschieben)))
                break;
    if (neu) {
        // Also after a cancel: a folder keeps the permissions of its source, not the
        // owner-only ones it was made with.
        XattrsUebertragenPfad(quelle, ziel);
        RechteUebertragenPfad(AT_FDCWD, ziel, st, verschieben);
        ZeitenUebertragenPfad(AT_FDCWD, ziel, st);
    }
    melden(EintragGewicht);
    if (gesamt == Ausgang::Fertig && verschieben)
        vormerken({{}, ziel, quelle, true, true}, 0);
    return gesamt;
}

Ausgang StapelLauf::dateienKopieren(const Pfad& quelle, const Pfad& ziel,
                                    const std::vector<EintragMitStat>& eintraege, bool verschieben,
                                    bool zielFrei) {
    // Addressed relative to both open folders: a name to look up instead of a whole path.
    const OffenerOrdner von(quelle);
    const OffenerOrdner nach(ziel);
    Ausgang gesamt = Ausgang::Fertig;
    std::vector<const EintragMitStat*> einzeln;
    std::vector<std::pair<Ort, Ort>> nebeneinander;
    std::vector<const EintragMitStat*> nebeneinanderEintraege;
    // Regular files into a folder made just now go side by side with the helper; a test hook
    // wants every step on this thread.
    static const bool mehrereKerne = std::thread::hardware_concurrency() > 1;
    const bool helfen =
        zielFrei && von.fd >= 0 && nach.fd >= 0 && !DateiStapelHaken::aktiv() && mehrereKerne;
    for (const EintragMitStat& e : eintraege) {
        if (S_ISDIR(e.st.st_mode))
            continue;
        if (helfen && S_ISREG(e.st.st_mode)) {
            nebeneinander.emplace_back(von.ort(quelle, e.name), nach.ort(ziel, e.name));
            nebeneinanderEintraege.push_back(&e);
        } else {
            einzeln.push_back(&e);
        }
    }
    if (nebeneinander.size() == 1) {
        einzeln.push_back(nebeneinanderEintraege.front());
        nebeneinander.clear();
    }
    if (!nebeneinander.empty()) {
        std::vector<size_t> nochmal;
        if (!zusammenfassen(gesamt, dateienNebeneinander(nebeneinander, verschieben, nochmal)))
            return gesamt;
        // What failed beside the helper is tried once more here, where the user is asked.
        for (size_t i : nochmal)
            einzeln.push_back(nebeneinanderEintraege[i]);
    }
    for (const EintragMitStat* e : einzeln) {
        const Ort q = von.ort(quelle, e->name);
        struct stat st = e->st;
        // A file gone since the listing is left out, as the listing would have left it out.
        if (e->nurArt && ::fstatat(q.ordner, q.c(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!zusammenfassen(gesamt, eintragKopierenMit(q, st, nach.ort(ziel, e->name), verschieben,
                                                       false, zielFrei)))
            break;
    }
    return gesamt;
}

Ausgang StapelLauf::dateiKopieren(const Ort& quelle, const struct stat& st, const Ort& ziel,
                                  bool verschieben, bool ersetzenBestaetigt, bool zielFrei) {
    zeilenSetzen(m_texte.zeileTun(NameVon(quelle.pfad)), quelle.pfad, ziel.pfad);
    bool ersetzen = false;
    const qint64 vorher = m_erledigt;
    for (;;) {
        struct stat zst;
        if (!ersetzen && !zielFrei &&
            ::fstatat(ziel.ordner, ziel.c(), &zst, AT_SYMLINK_NOFOLLOW) == 0) {
            const Ausgang a = kollision(quelle.pfad, st, ziel.pfad, zst, ersetzenBestaetigt);
            if (a != Ausgang::Fertig) {
                if (a == Ausgang::Unvollstaendig)
                    melden(st.st_size + EintragGewicht);
                return a;
            }
            ersetzen = true;
        }
        bool lesefehler = false;
        struct stat gelesen = st;
        Pfad zwischen;
        quint64 eintrag = 0;
        const int e = dateiSchreiben(quelle, ziel, ersetzen, verschieben, lesefehler, gelesen,
                                     zwischen, eintrag);
        if (e == 0) {
            ++m_ergebnis.dateien;
            m_ergebnis.bytes += gelesen.st_size;
            melden(EintragGewicht);
            if (ersetzen || verschieben)
                vormerken({zwischen, ziel.pfad, quelle.pfad, verschieben, false, eintrag},
                          gelesen.st_size);
            return Ausgang::Fertig;
        }
        // The part of the bar this attempt had filled is given back.
        m_erledigt = vorher;
        m_fortschritt.wert(m_erledigt);
        if (e == ECANCELED)
            return Ausgang::Abbruch;
        // The name was taken while we wrote: ask about what is there now.
        if (e == EEXIST && !ersetzen) {
            zielFrei = false;
            continue;
        }
        const QString was = lesefehler ? m_texte.nichtLesbar(quelle.pfad)
                                       : m_texte.nichtKopierbar(quelle.pfad, ziel.pfad);
        if (auto a = fehlschlag(was, lesefehler ? quelle.pfad : ziel.pfad, FehlerAusErrno(e))) {
            if (*a == Ausgang::Unvollstaendig)
                melden(st.st_size + EintragGewicht);
            return *a;
        }
    }
}

int StapelLauf::dateiSchreiben(const Ort& quelle, const Ort& ziel, bool ersetzen, bool verschieben,
                               bool& lesefehler, struct stat& gelesen, Pfad& zwischen,
                               quint64& eintrag) {
    DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    ZwischenDatei neu;
    qint64 gemeldet = 0;
    const int e =
        inhaltSchreiben(quelle, ziel, verschieben, lesefehler, gelesen, neu, [&](qint64 kopiert) {
            melden(kopiert - gemeldet);
            gemeldet = kopiert;
            if (haken && haken->nachBlock)
                haken->nachBlock(kopiert);
            return !abbruchPruefen();
        });
    if (e)
        return e;
    if (abbruchPruefen())
        return ECANCELED;
    if (!ersetzen)
        return neu.veroeffentlichen(ziel.ordner, ziel.name, false);
    // An old file is only given up for a new one that is safe on disk: the replacement waits
    // under a hidden name for the batch's syncfs. A new name needs no such care, as the
    // source is still there.
    Pfad name;
    if (const int f = neu.zwischenBenennen(ziel.ordner, ziel.name, name, eintrag))
        return f;
    zwischen = PfadVerbinden(OrdnerVon(ziel.pfad), NameVon(name));
    return 0;
}

Ausgang StapelLauf::dateienNebeneinander(const std::vector<std::pair<Ort, Ort>>& dateien,
                                         bool verschieben, std::vector<size_t>& nochmal) {
    struct Posten {
        int fehler = 0;
        bool lesefehler = false;
        struct stat gelesen;
    };
    std::vector<Posten> posten(dateien.size());
    std::atomic<qint64> bytes{0}; // copied by either thread, not yet on the bar
    std::atomic<bool> abbruch{false};
    // Only here, on the job's thread: the bar and the cancel flag.
    const auto zwischendurch = [&] {
        melden(bytes.exchange(0));
        if (abbruchPruefen())
            abbruch.store(true);
    };
    m_helfer.verteilen(
        dateien.size(),
        [&](size_t i, bool hier) {
            const auto& [quelle, ziel] = dateien[i];
            Posten& p = posten[i];
            if (abbruch.load()) {
                p.fehler = ECANCELED;
                return;
            }
            if (hier) {
                zeilenSetzen(m_texte.zeileTun(NameVon(quelle.pfad)), quelle.pfad, ziel.pfad);
                zwischendurch();
            }
            ZwischenDatei neu;
            qint64 gemeldet = 0;
            int e = inhaltSchreiben(quelle, ziel, verschieben, p.lesefehler, p.gelesen, neu,
                                    [&](qint64 kopiert) {
                                        bytes.fetch_add(kopiert - gemeldet);
                                        gemeldet = kopiert;
                                        if (hier)
                                            zwischendurch();
                                        return !abbruch.load();
                                    });
            if (e == 0 && abbruch.load())
                e = ECANCELED;
            if (e == 0)
                e = neu.veroeffentlichen(ziel.ordner, ziel.name, false);
            // A failed attempt gives its part of the bar back.
            if (e != 0)
                bytes.fetch_sub(gemeldet);
            p.fehler = e;
        },
        zwischendurch);
    melden(bytes.exchange(0));

    // What was written is counted first, also when a cancel or a failure follows: a moved
    // source whose copy is complete must go, so nothing exists twice.
    bool abgebrochen = false;
    for (size_t i = 0; i < posten.size(); ++i) {
        const Posten& p = posten[i];
        if (p.fehler == ECANCELED) {
            abgebrochen = true;
        } else if (p.fehler != 0) {
            nochmal.push_back(i);
        } else {
            ++m_ergebnis.dateien;
            m_ergebnis.bytes += p.gelesen.st_size;
            melden(EintragGewicht);
            if (verschieben)
                vormerken({{}, dateien[i].second.pfad, dateien[i].first.pfad, true, false},
                          p.gelesen.st_size);
        }
    }
    if (abgebrochen) {
        m_abbruch = true;
        return Ausgang::Abbruch;
    }
    return Ausgang::Fertig;
}

Ausgang StapelLauf::sonderKopieren(const Ort& quelle, const struct stat& st, const Ort& ziel,
                                   bool verschieben, bool ersetzenBestaetigt, bool zielFrei) {
    zeilenSetzen(m_texte.zeileTun(NameVon(quelle.pfad)), quelle.pfad, ziel.pfad);
    bool ersetzen = false;
    for (;;) {
        struct stat zst;
        if (!ersetzen && !zielFrei &&
            ::fstatat(ziel.ordner, ziel.c(), &zst, AT_SYMLINK_NOFOLLOW) == 0) {
            const Ausgang a = kollision(quelle.pfad, st, ziel.pfad, zst, ersetzenBestaetigt);
            if (a != Ausgang::Fertig)
                return a;
            ersetzen = true;
        }
        const int e = sonderSchreiben(quelle, st, ziel, ersetzen, verschieben);
        if (e == 0) {
            ++m_ergebnis.dateien;
            melden(EintragGewicht);
            if (verschieben)
                vormerken({{}, ziel.pfad, quelle.pfad, true, false}, 0);
            return Ausgang::Fertig;
        }
        if (e == EEXIST && !ersetzen) {
            zielFrei = false;
            continue;
        }
        if (auto a = fehlschlag(m_texte.nichtKopierbar(quelle.pfad, ziel.pfad), ziel.pfad,
                                FehlerAusErrno(e)))
            return *a;
    }
}

int StapelLauf::sonderSchreiben(const Ort& quelle, const struct stat& st, const Ort& ziel,
                                bool ersetzen, bool verschieben) {
    // A link or FIFO is made in one step; only one that replaces an entry needs a hidden name,
    // recorded while it exists.
    const Pfad name = ersetzen ? ZwischenName(OrdnerVon(ziel.name)) : ziel.name;
    const int o = ziel.ordner;
    Pfad inhalt;
    if (S_ISLNK(st.st_mode))
        if (const int e = LinkLesen(quelle.pfad, inhalt))
            return e;
    const quint64 eintrag = ersetzen ? ZwischenEintragen(o, name, ziel.name) : 0;
    const auto fehler = [eintrag](int e) {
        ZwischenAustragen(eintrag);
        return e;
    };
    if (S_ISLNK(st.st_mode)) {
        if (::symlinkat(inhalt.constData(), o, name.constData()) != 0)
            return fehler(errno);
        if (verschieben)
            ::fchownat(o, name.constData(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW);
    } else {
        if (::mkfifoat(o, name.constData(), 0600) != 0)
            return fehler(errno);
        XattrsUebertragenPfad(
            quelle.pfad, ersetzen ? PfadVerbinden(OrdnerVon(ziel.pfad), NameVon(name)) : ziel.pfad);
        RechteUebertragenPfad(o, name, st, verschieben);
    }
    ZeitenUebertragenPfad(o, name, st);
    if (!ersetzen)
        return 0;
    struct stat fertig;
    if (::fstatat(o, name.constData(), &fertig, AT_SYMLINK_NOFOLLOW) == 0)
        ZwischenVollstaendig(eintrag, fertig.st_size, fertig.st_ino);
    int e = 0;
    if (::renameat(o, name.constData(), o, ziel.c()) != 0) {
        e = errno;
        ::unlinkat(o, name.constData(), 0);
    }
    return fehler(e);
}

// ---- moving ---------------------------------------------------------------------------------

Ausgang StapelLauf::eintragVerschieben(const Pfad& quelle, const Pfad& ziel) {
    struct stat st;
    if (auto a = lstatMitFehler(quelle, st))
        return *a;
    return eintragVerschiebenMit(quelle, st, ziel);
}

Ausgang StapelLauf::eintragVerschiebenMit(const Pfad& quelle, const struct stat& st,
                                          const Pfad& ziel) {
    if (abbruchPruefen())
        return Ausgang::Abbruch;
    zeilenSetzen(m_texte.zeileTun(NameVon(quelle)), quelle, ziel);
    DateiStapelHaken* haken = DateiStapelHaken::aktiv();
    const bool ueberGrenzen = haken && haken->umbenennenUeberGrenzen;
    for (;;) {
        struct stat zst;
        bool bestaetigt = false;
        const bool zielDa = ::lstat(ziel.constData(), &zst) == 0;
        const bool nurSchreibweise =
            zielDa && GleicherEintrag(st, zst) && NurSchreibweise(quelle, ziel);
        if (zielDa) {
            if (!nurSchreibweise) {
                if (S_ISDIR(st.st_mode) && S_ISDIR(zst.st_mode))
                    return ordnerZusammenfuehren(quelle, ziel);
                if (S_ISDIR(st.st_mode))
                    return verweigern(m_texte.dateiImWeg(quelle, ziel), quelle);
                const Ausgang a = kollision(quelle, st, ziel, zst, false);
                if (a != Ausgang::Fertig) {
                    if (a == Ausgang::Unvollstaendig)
                        melden(EintragGewicht);
                    return a;
                }
                bestaetigt = true;
            }
        }
        int e = 0;
        if (ueberGrenzen)
            e = EXDEV;
        else if (bestaetigt || nurSchreibweise)
            e = ::rename(quelle.constData(), ziel.constData()) == 0 ? 0 : errno;
        else if (::renameat2(AT_FDCWD, quelle.constData(), AT_FDCWD, ziel.constData(),
                             RENAME_NOREPLACE) == 0)
            e = 0;
        else if (errno == EINVAL || errno == ENOSYS)
            // No such flag here; the look above has to do.
            e = ::rename(quelle.constData(), ziel.constData()) == 0 ? 0 : errno;
        else
            e = errno;
        if (e == 0) {
            if (S_ISDIR(st.st_mode))
                ++m_ergebnis.ordner;
            else
                ++m_ergebnis.dateien;
            melden(EintragGewicht);
            return Ausgang::Fertig;
        }
        if (e == EEXIST || e == ENOTEMPTY)
            continue; // taken meanwhile: ask about what is there now
        if (e == EXDEV)
            return kopierenStattUmbenennen(quelle, ziel, bestaetigt);
        if (auto a = fehlschlag(m_texte.nichtVerschiebbar(quelle, ziel), quelle, FehlerAusErrno(e)))
            return *a;
    }
}

Ausgang StapelLauf::kopierenStattUmbenennen(const Pfad& quelle, const Pfad& ziel, bool bestaetigt) {
    // The bar counted this entry as one rename; now its tree is copied.
    if (!m_postenGezaehlt)
        postenGewichtErhoehen(gewicht(quelle));
    return eintragKopieren(quelle, ziel, true, bestaetigt);
}

Ausgang StapelLauf::ordnerZusammenfuehren(const Pfad& quelle, const Pfad& ziel) {
    struct stat qst, zst;
    if (::lstat(quelle.constData(), &qst) != 0 || ::lstat(ziel.constData(), &zst) != 0 ||
        qst.st_dev != zst.st_dev)
        return kopierenStattUmbenennen(quelle, ziel, false);
    std::vector<EintragMitStat> eintraege;
    if (auto a = ordnerMitFehlerLesen(quelle, eintraege))
        return *a;
    Ausgang gesamt = Ausgang::Fertig;
    for (const EintragMitStat& e : eintraege) {
        const Ausgang a =
            eintragVerschiebenMit(PfadVerbinden(quelle, e.name), e.st, PfadVerbinden(ziel, e.name));
        if (a == Ausgang::Abbruch)
            return a;
        if (a != Ausgang::Fertig)
            gesamt = Ausgang::Unvollstaendig;
    }
    if (gesamt != Ausgang::Fertig)
        return gesamt;
    // Everything went over; the empty source folder goes. Its copies of moved-over-the-border
    // entries may still wait for their deletion, and with them the folder.
    if (!m_vorgemerkt.empty()) {
        vormerken({{}, ziel, quelle, true, true}, 0);
        return Ausgang::Fertig;
    }
    for (;;) {
        if (::rmdir(quelle.constData()) == 0)
            return Ausgang::Fertig;
        if (auto a = fehlschlag(m_texte.nichtLoeschbar(quelle), quelle, FehlerAusErrno(errno)))
            return *a;
    }
}

void StapelLauf::vormerken(Vormerkung v, qint64 bytes) {
    // The folder of the target is what the batch syncs.
    const Pfad ordner = v.quelleIstOrdner ? v.ziel : OrdnerVon(v.ziel);
    struct stat zst;
    if (::stat(ordner.constData(), &zst) == 0 && !m_syncZiele.contains(zst.st_dev))
        m_syncZiele.insert(zst.st_dev, ordner);
    m_vorgemerkt.push_back(std::move(v));
    m_vorgemerktBytes += bytes;
    if (m_vorgemerkt.size() >= VormerkungenHoechstens ||
        m_vorgemerktBytes >= VormerkungBytesHoechstens)
        nachlaufAbschliessen();
}

// Removes the waiting replacements from index ab on; old files and sources stay as they are.
void StapelLauf::nachlaufVerwerfen(size_t ab) {
    for (size_t i = ab; i < m_vorgemerkt.size(); ++i) {
        if (!m_vorgemerkt[i].zwischen.isEmpty())
            ::unlink(m_vorgemerkt[i].zwischen.constData());
        ZwischenAustragen(m_vorgemerkt[i].eintrag);
    }
    m_vorgemerkt.clear();
    m_vorgemerktBytes = 0;
    m_syncZiele.clear();
}

Ausgang StapelLauf::nachlaufAbschliessen() {
    if (m_vorgemerkt.empty())
        return Ausgang::Fertig;
    // First the new data to disk, then the old names given up: a power cut in between leaves
    // the old file next to a hidden new one, never neither.
    for (auto it = m_syncZiele.cbegin(); it != m_syncZiele.cend(); ++it) {
        for (;;) {
            const int fd = ::open(it.value().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int e = fd < 0 ? errno : 0;
            if (fd >= 0) {
                if (::syncfs(fd) != 0)
                    e = errno;
                ::close(fd);
            }
            if (e == 0)
                break;
            if (auto a = fehlschlag(m_texte.nichtSicherGeschrieben(it.value()), it.value(),
                                    FehlerAusErrno(e))) {
                nachlaufVerwerfen(0);
                return *a;
            }
        }
    }
    Ausgang gesamt = Ausgang::Fertig;
    for (size_t i = 0; i < m_vorgemerkt.size(); ++i) {
        const Vormerkung& v = m_vorgemerkt[i];
        bool ersetzt = true;
        while (!v.zwischen.isEmpty()) {
            if (::rename(v.zwischen.constData(), v.ziel.constData()) == 0) {
                ZwischenAustragen(v.eintrag);
                break;
            }
            const int e = errno;
            if (auto a = fehlschlag(m_texte.nichtKopierbar(v.quelle, v.ziel), v.ziel,
                                    FehlerAusErrno(e))) {
                ::unlink(v.zwischen.constData());
                ZwischenAustragen(v.eintrag);
                ersetzt = false;
                gesamt = Ausgang::Unvollstaendig;
                if (*a == Ausgang::Abbruch) {
                    nachlaufVerwerfen(i + 1);
                    return *a;
                }
                break;
            }
        }
        while (ersetzt && v.loeschen) {
            const Pfad& q = v.quelle;
            const int rc = v.quelleIstOrdner ? ::rmdir(q.constData()) : ::unlink(q.constData());
            if (rc == 0 || errno == ENOENT)
                break;
            // A folder of which something stayed behind stays as well, without a second word.
            if (v.quelleIstOrdner && (errno == ENOTEMPTY || errno == EEXIST)) {
                gesamt = Ausgang::Unvollstaendig;
                break;
            }
            if (auto a = fehlschlag(m_texte.nichtLoeschbar(q), q, FehlerAusErrno(errno))) {
                gesamt = Ausgang::Unvollstaendig;
                if (*a == Ausgang::Abbruch) {
                    nachlaufVerwerfen(i + 1);
                    return *a;
                }
                break;
            }
        }
    }
    m_vorgemerkt.clear();
    m_vorgemerktBytes = 0;
    m_syncZiele.clear();
    return gesamt;
}

// ---- deleting -------------------------------------------------------------------------------

void StapelLauf::loeschen() {
    m_fortschritt.zeile(0, m_texte.ermitteln());
    m_fortschritt.zeile(1, QString());
    QList<Pfad> quellen;
    std::vector<qint64> gewichte;
    for (const QString& q : m_auftrag.quellen) {
        if (abbruchPruefen())
            return;
        const Pfad p = PfadSaeubern(NativBytes(q));
        quellen.append(p);
        // Into the trash is one rename per source.
        const qint64 g = m_auftrag.papierkorb ? EintragGewicht : gewicht(p);
        gewichte.push_back(g);
        m_maximum += g;
    }
    m_fortschritt.maximum(m_maximum);
    m_fortschritt.wert(0);
    for (qsizetype i = 0; i < quellen.size() && !abbruchPruefen(); ++i) {
        m_postenStart = m_erledigt;
        m_postenGewicht = gewichte[static_cast<size_t>(i)];
        const Pfad& p = quellen.at(i);
        const Ausgang a = m_auftrag.papierkorb ? inPapierkorb(p) : eintragLoeschen(p);
        m_erledigt = m_postenStart + m_postenGewicht;
        m_fortschritt.wert(m_erledigt);
        if (a == Ausgang::Abbruch)
            break;
        if (a == Ausgang::Fertig && !m_auftrag.papierkorb)
            m_ergebnis.erledigt.append({NativText(p), QString()});
    }
}

Ausgang StapelLauf::eintragLoeschen(const Pfad& pfad) {
    struct stat st;
    if (auto a = lstatMitFehler(pfad, st))
        return *a;
    return eintragLoeschenMit(pfad, st);
}

Ausgang StapelLauf::eintragLoeschenMit(const Pfad& pfad, const struct stat& st) {
    if (abbruchPruefen())
        return Ausgang::Abbruch;
    zeilenSetzen(m_texte.zeileTun(NameVon(pfad)), pfad, Pfad());
    if (S_ISDIR(st.st_mode)) {
        std::vector<EintragMitStat> eintraege;
        if (auto a = ordnerMitFehlerLesen(pfad, eintraege))
            return *a;
        Ausgang gesamt = Ausgang::Fertig;
        for (const EintragMitStat& e : eintraege) {
            const Ausgang a = eintragLoeschenMit(PfadVerbinden(pfad, e.name), e.st);
            if (a == Ausgang::Abbruch)
                return a;
            if (a != Ausgang::Fertig)
                gesamt = Ausgang::Unvollstaendig;
        }
        // What the user kept keeps its folder.
        if (gesamt != Ausgang::Fertig)
            return gesamt;
        for (;;) {
            if (::rmdir(pfad.constData()) == 0) {
                ++m_ergebnis.ordner;
                melden(EintragGewicht);
                return Ausgang::Fertig;
            }
            if (auto a = fehlschlag(m_texte.nichtLoeschbar(pfad), pfad, FehlerAusErrno(errno)))
                return *a;
        }
    }
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR) && !m_alleSchreibgeschuetzt) {
        switch (m_rueckfragen.frage(m_texte.schreibgeschuetztFrage(pfad, st))) {
        case FrageAntwort::JaAlle:
            m_alleSchreibgeschuetzt = true;
            break;
        case FrageAntwort::Ja:
            break;
        case FrageAntwort::Nein:
            m_ergebnis.uebersprungen.append(NativText(pfad));
            melden(st.st_size + EintragGewicht);
            return Ausgang::Unvollstaendig;
        case FrageAntwort::Abbrechen:
            m_abbruch = true;
            return Ausgang::Abbruch;
        }
    }
    for (;;) {
        if (::unlink(pfad.constData()) == 0) {
            ++m_ergebnis.dateien;
            melden(st.st_size + EintragGewicht);
            return Ausgang::Fertig;
        }
        if (auto a = fehlschlag(m_texte.nichtLoeschbar(pfad), pfad, FehlerAusErrno(errno)))
            return *a;
    }
}

Ausgang StapelLauf::inPapierkorb(const Pfad& pfad) {
    struct stat st;
    if (auto a = lstatMitFehler(pfad, st))
        return *a;
    zeilenSetzen(m_texte.zeileTun(NameVon(pfad)), pfad, Pfad());
    PapierkorbEintrag wohin;
    if (InPapierkorbVerschieben(pfad, wohin) == 0) {
        if (S_ISDIR(st.st_mode))
            ++m_ergebnis.ordner;
        else
            ++m_ergebnis.dateien;
        m_ergebnis.erledigt.append({NativText(pfad), NativText(wohin.ziel)});
        return Ausgang::Fertig;
    }
    if (!m_alleEndgueltig) {
        switch (m_rueckfragen.frage(m_texte.endgueltigFrage(pfad, st))) {
        case FrageAntwort::JaAlle:
            m_alleEndgueltig = true;
            break;
        case FrageAntwort::Ja:
            break;
        case FrageAntwort::Nein:
            m_ergebnis.uebersprungen.append(NativText(pfad));
            return Ausgang::Unvollstaendig;
        case FrageAntwort::Abbrechen:
            m_abbruch = true;
            return Ausgang::Abbruch;
        }
    }
    postenGewichtErhoehen(gewicht(pfad));
    const Ausgang a = eintragLoeschen(pfad);
    if (a == Ausgang::Fertig)
        m_ergebnis.erledigt.append({NativText(pfad), QString()});
    return a;
}

} // namespace

StapelErgebnis DateiStapelLaufen(const StapelAuftrag& auftrag, Fortschritt& fortschritt,
                                 StapelRueckfragen& rueckfragen) {
    // What a crashed run of any program left under hidden names is settled before this one
    // adds its own.
    ZwischenAufraeumen();
    StapelLauf lauf(auftrag, fortschritt, rueckfragen);
    return lauf.laufen();
}

QString DateiStapelTitel(StapelArt art) {
    return StapelTexte::titel(art);
}
