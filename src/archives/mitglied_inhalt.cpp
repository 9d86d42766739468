/*
 * Feeds the data of chosen archive members into a MitgliedSenke, choosing a reader by the archive
 * type. Each reader walks its archive, matches members to the request by their shown path through
 * Auswahl, and calls anfang, then stueck for each piece, then ende for each member. RAR, ARJ, LZH
 * and packed ACE members are first listed, by lsar or by the ACE directory, and then pulled
 * through unar's concatenated output, which StromTeiler cuts by size and checks against each
 * member's CRC. Cancellation through Fortschritt ends the walk and returns false.
 */
#include "archives/mitglied_inhalt.h"

#include "archives/ace_leser.h"
#include "archives/archiv_eintrag.h"
#include "archives/libarchiv_leser.h"
#include "archives/lsar_json.h"
#include "archives/mitglied_pfad.h"
#include "archives/pruefsumme.h"
#include "archives/werkzeug_lauf.h"
#include "archives/zip_mitglied_strom.h"
#include "platform/fortschritt.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <vector>

namespace {

// Pieces are at most 256 KiB; the same size serves the ZIP buffer, stored ACE reads and the block
// of zeros for sparse holes.
constexpr qsizetype stueckGroesse = 256 * 1024;

// The positions asked for under each shown path; a path asked for twice is served in order.
class Auswahl {
public:
    // Each shown path maps to a queue of its positions in the request. Example: ["a","b","a"]
    // gives a -> [0,2] and b -> [1].
    explicit Auswahl(const QStringList& mitglieder) {
        for (qsizetype i = 0; i < mitglieder.size(); ++i)
            m_nr[mitglieder[i]].append(i);
    }
    // The next position asked for under the stored name, or -1.
    qsizetype nehmen(const QString& gespeichert) {
        // Stored names are brought to the shown form first, so "/texte/brief.txt" matches
        // "texte\brief.txt".
        const auto it = m_nr.find(MitgliedGezeigterPfad(gespeichert));
        if (it == m_nr.end() || it->isEmpty())
            return -1;
        // A path stored twice in the archive serves the next request for it. Once its queue is
        // used up, further copies are skipped.
        return it->takeFirst();
    }

private:
    QHash<QString, QList<qsizetype>> m_nr;
};

bool abgebrochen(Fortschritt* f) {
    return f && f->abgebrochen();
}

bool zipLesen(const QString& nativ, const QStringList& mitglieder, const MitgliedSenke& senke,
              Fortschritt* f) {
    int fehler = 0;
    // When the open fails, false is returned before the sink hears of any member.
    zip_t* za = zip_open(NativBytes(nativ).constData(), ZIP_RDONLY, &fehler);
    if (!za)
        return false;
    Auswahl auswahl(mitglieder);
    ZipMitgliedStrom strom;
    std::vector<char> puffer(static_cast<size_t>(stueckGroesse));
    const zip_int64_t anzahl = zip_get_num_entries(za, 0);
    bool fertig = true;
    for (zip_int64_t i = 0; i < anzahl && fertig; ++i) {
        zip_stat_t st;
        // Entries that libzip cannot stat, or that carry no name, are skipped.
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(st.name);
        // A name that ends in a separator is a folder entry without data.
        if (name.endsWith(u'/') || name.endsWith(u'\\'))
            continue;
        const qsizetype nr = auswahl.nehmen(name);
        if (nr < 0)
            continue;
        senke.anfang(nr);
        bool ok = strom.oeffnen(za, zip_uint64_t(i), st);
        while (ok) {
            // On cancellation the stream is still closed and the member ends as not ok; fertig
            // then also stops the outer loop.
            if (abgebrochen(f)) {
                fertig = ok = false;
                break;
            }
            const zip_int64_t n = strom.lesen(puffer.data(), puffer.size());
            // A negative count is a read error and ends the member as not ok; zero is the regular
            // end of the member.
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            // The sink wants no more of this member; ok stays true.
            if (!senke.stueck(QByteArrayView(puffer.data(), n)))
                break;
        }
        strom.schliessen();
        senke.ende(nr, ok);
    }
    zip_discard(za);
    // Once the archive is open, only cancellation makes the result false; errors of single members
    // go to the sink.
    return fertig;
}

// One member of a stream of concatenated member data.
struct StromTeil {
    int index = -1; // unar's member number
    // The position in the request list, which is passed on to the sink.
    qsizetype nr = -1;
    qint64 groesse = 0;
    int crcArt = 0; // as MitgliedPruefsumme takes it
    quint32 crc = 0;
};

// Cuts unar's output into the members it was asked for, by their sizes, and checks each
// member's checksum (unar passes on the bytes of a damaged member as they come).
class StromTeiler {
public:
    StromTeiler(const QList<StromTeil>& teile, const MitgliedSenke& senke)
        : m_teile(teile), m_senke(senke) {}

    bool daten(const char* p, qint64 n) {
        // A chunk from unar can straddle several members, so each pass takes at most what is left
        // of the current member.
        while (n > 0) {
            if (!m_offen) {
                if (!naechster())
                    return false; // more data than members
                continue;         // an empty member opens and ends at once
            }
            // Example: members of 3 and 5 bytes and a chunk of 6 bytes. The first 3 bytes close
            // the first member, and the last 3 go to the second, which leaves m_rest at 2.
            const qint64 teil = std::min(n, m_rest);
            // After the sink refuses, the bytes are still counted off so the next member starts at
            // the right place, but the checksum is no longer fed.
            if (m_will) {
                m_summe.weiter(p, teil);
                m_will = m_senke.stueck(QByteArrayView(p, teil));
            }
            p += teil;
            n -= teil;
            m_rest -= teil;
            if (m_rest == 0)
                schliessen(true);
        }
        return true;
    }

    // The stream ended: a member still open did not arrive whole; empty ones need no data.
    void schluss(bool abgebrochen) {
        // A member still open ends with ok false. This loop opens and ends empty members that are
        // left over when nothing was open, unless the run was cancelled.
        if (m_offen)
            schliessen(false);
        while (!abgebrochen && m_pos < m_teile.size() && m_teile[m_pos].groesse == 0)
            naechster();
    }

private:
    bool naechster() {
        if (m_pos >= m_teile.size())
            return false;
        const StromTeil& t = m_teile[m_pos++];
        m_senke.anfang(t.nr);
        m_offen = true;
        m_will = true;
        // Each member starts a fresh checksum from its own CRC kind and value.
        m_summe = MitgliedPruefsumme(t.crcArt, t.crc);
        m_rest = t.groesse;
        // A member of size zero ends at once, with its checksum taken over no data.
        if (m_rest == 0)
            schliessen(true);
        return true;
    }

    void schliessen(bool ok) {
        m_offen = false;
        // The member ending is the one just taken, at m_pos - 1. When the sink stopped early, ok
        // holds without a checksum test, since the sum saw only part of the data.
        m_senke.ende(m_teile[m_pos - 1].nr, ok && (!m_will || m_summe.stimmt()));
        // The empty members that follow are opened and closed at once, since no byte will ever
        // arrive to trigger them.
        while (m_pos < m_teile.size() && m_teile[m_pos].groesse == 0)
            naechster();
    }

    // References: the list and the sink must outlive the splitter.
    const QList<StromTeil>& m_teile;
    const MitgliedSenke& m_senke;
    qsizetype m_pos = 0;
    bool m_offen = false;
    bool m_will = true; // the sink wants more of the open member
    MitgliedPruefsumme m_summe;
    qint64 m_rest = 0;
};

bool unarLesen(const QString& nativ, QList<StromTeil> teile, const MitgliedSenke& senke,
               Fortschritt* f) {
    // The parts are sorted by unar's member number, the order in which StromTeiler expects their
    // data.
    std::sort(teile.begin(), teile.end(),
              [](const StromTeil& a, const StromTeil& b) { return a.index < b.index; });
    constexpr qsizetype jeLauf = 2000; // members per run: the argument list stays short
    const WerkzeugPfad archiv(nativ);
    // Example: 4500 parts run as three calls of unar, with 2000, 2000 and 500 members.
    for (qsizetype anfang = 0; anfang < teile.size(); anfang += jeLauf) {
        const QList<StromTeil> lauf = teile.mid(anfang, jeLauf);
        // "-o -" sends the data to standard output, and "-i" makes the member numbers that follow
        // choose the members.
        QStringList argumente{"-o", "-", "-nr", "-q", "-e", "cp437", "-i", archiv.pfad()};
        for (const StromTeil& t : lauf)
            argumente.append(QString::number(t.index));
        StromTeiler teiler(lauf, senke);
        const WerkzeugLauf w =
            WerkzeugAusfuehren(QStringLiteral("unar"), argumente, f,
                               [&](const char* p, qint64 n) { return teiler.daten(p, n); });
        // The splitter is closed even after a failed run, so any member left open ends as not ok.
        teiler.schluss(w.abgebrochen);
        // Only a missing unar or a cancellation stops the remaining runs; the members of a run
        // that failed otherwise have already been ended by the splitter.
        if (!w.gefunden || w.abgebrochen)
            return false;
    }
    return true;
}

bool lsarLesen(const QString& nativ, const QStringList& mitglieder, const MitgliedSenke& senke,
               Fortschritt* f) {
    const WerkzeugPfad archiv(nativ);
    const WerkzeugLauf lauf =
        WerkzeugAusfuehren(QStringLiteral("lsar"), {"-j", "-nr", "-e", "cp437", archiv.pfad()}, f);
    const LsarListe liste = LsarJsonLesen(lauf.ausgabe);
    // Both the tool's run and lsar's own error field must be clean; otherwise nothing reaches the
    // sink.
    if (!lauf.ok() || !liste.ok)
        return false;
    Auswahl auswahl(mitglieder);
    QList<StromTeil> teile;
    for (const LsarEintrag& e : liste.eintraege) {
        // A damaged size cannot cut the stream; a link has no data of its own.
        if (e.ordner || e.link || e.beschaedigt)
            continue;
        // Members that were not asked for are left out of the unar request entirely.
        const qsizetype nr = auswahl.nehmen(e.name);
        if (nr >= 0)
            teile.append({e.index, nr, e.groesse, e.crcBits, e.crc});
    }
    return unarLesen(nativ, teile, senke, f);
}

bool aceLesen(const QString& nativ, const QStringList& mitglieder, const MitgliedSenke& senke,
              Fortschritt* f) {
    NativeDatei datei(nativ);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const AceVerzeichnis v = AceVerzeichnisLesen(datei);
    // A damaged directory that still yielded members is used for the members it holds.
    if (!v.ok && v.mitglieder.isEmpty())
        return false;
    Auswahl auswahl(mitglieder);
    QList<StromTeil> gepackt;
    for (const AceMitglied& m : v.mitglieder) {
        // Folders, encrypted members and continued members are never begun.
        if (m.ordner || m.verschluesselt || m.fortgesetzt)
            continue;
        const qsizetype nr = auswahl.nehmen(m.name);
        if (nr < 0)
            continue;
        // Method 0 with equal sizes marks stored data. Anything else goes through unar, with
        // checksum kind 1 and the stored CRC.
        if (m.methode != 0 || m.gepackt != m.groesse) {
            gepackt.append({m.index, nr, m.groesse, 1, m.crc});
            continue;
        }
        // Stored: the data lie in the archive as they are.
        if (abgebrochen(f))
            return false;
        senke.anfang(nr);
        MitgliedPruefsumme summe(1, m.crc);
        bool ok = datei.seek(m.datenOffset);
        bool will = true;
        // The loop stops on a read that returns nothing, when the sink refuses, or once the whole
        // size has been read.
        for (qint64 rest = m.groesse; ok && will && rest > 0;) {
            const QByteArray stueck = datei.read(std::min(rest, qint64(stueckGroesse)));
            // An empty read before the member's size is reached means the data are cut short, so
            // the member ends as not ok.
            ok = !stueck.isEmpty();
            rest -= stueck.size();
            summe.weiter(stueck.constData(), stueck.size());
            will = ok && senke.stueck(stueck);
        }
        senke.ende(nr, ok && (!will || summe.stimmt()));
    }
    // The packed members are read by unar after this loop has finished.
    return unarLesen(nativ, gepackt, senke, f);
}

// One pass through the archive: the members asked for get their data as they come by.
bool libarchivLesen(const QString& nativ, const QStringList& mitglieder, const MitgliedSenke& senke,
                    Fortschritt* f) {
    Auswahl auswahl(mitglieder);
    LibarchivDurchgang d(nativ);
    LibarchivKopf kopf;
    bool gelesen = false;
    // One block of zeros is reused for every hole.
    const QByteArray nullen(stueckGroesse, '\0');
    // A hole of a sparse member is its zeros.
    auto loch = [&](qint64 von, qint64 bis) {
        bool will = true;
        // Example: a hole of 600 KiB goes out as pieces of 256, 256 and 88 KiB.
        for (; will && von < bis; von += stueckGroesse)
            will = senke.stueck(
                QByteArrayView(nullen).first(std::min<qint64>(bis - von, stueckGroesse)));
        return will;
    };
    while (d.naechster(kopf)) {
        gelesen = true;
        if (abgebrochen(f))
            return false;
        if (kopf.art != LibarchivKopf::Datei)
            continue;
        const qsizetype nr = auswahl.nehmen(kopf.pfad);
        if (nr < 0)
            continue;
        senke.anfang(nr);
        const char* daten = nullptr;
        qint64 laenge = 0, stelle = 0, bisher = 0;
        bool will = true;
        // stelle is the offset of the block; any gap between the end of the previous block and
        // stelle is a hole, and its zeros are sent first.
        while (will && d.stueck(daten, laenge, stelle)) {
            will = loch(bisher, stelle) && senke.stueck(QByteArrayView(daten, laenge));
            bisher = stelle + laenge;
        }
        // Zeros up to the size in the header cover a hole at the end of the member.
        if (will && d.fehler().isEmpty())
            loch(bisher, kopf.groesse);
        // ok follows only libarchive's error state, also for a member the sink stopped early.
        senke.ende(nr, d.fehler().isEmpty());
    }
    // Once at least one header was read, the result is true even if reading failed later; with no
    // header, it is true only when there was no error.
    return gelesen || d.fehler().isEmpty();
}

} // namespace

bool MitgliederLesen(const QString& archivNativ, const QStringList& mitglieder,
                     const MitgliedSenke& senke, Fortschritt* fortschritt) {
    // Uue and unknown types have no reader and give false.
    switch (ArchivTypVon(archivNativ)) {
    case ArchivTyp::Zip:
        return zipLesen(archivNativ, mitglieder, senke, fortschritt);
    case ArchivTyp::Rar:
    case ArchivTyp::Arj:
    case ArchivTyp::Lzh:
        return lsarLesen(archivNativ, mitglieder, senke, fortschritt);
    case ArchivTyp::Ace:
        return aceLesen(archivNativ, mitglieder, senke, fortschritt);
    case ArchivTyp::Tar:
    case ArchivTyp::SiebenZip:
    case ArchivTyp::Komprimiert:
        return libarchivLesen(archivNativ, mitglieder, senke, fortschritt);
    case ArchivTyp::Uue:
    case ArchivTyp::Keiner:
        break;
    }
    return false;
}
