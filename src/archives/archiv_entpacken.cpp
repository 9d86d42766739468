/*
 * Unpacks the chosen members of an archive into a target folder, picking a route by the archive's
 * file ending. ZIP goes through AddUnzip, whose ZipText lines drive the progress display. RAR, ARJ
 * and LZH are listed by lsar and streamed by unar. ACE members are read straight from the file
 * when stored, and passed to unar otherwise. Tarballs, 7z and single compressed files go through
 * libarchive, and UUE through the decoder. The routes share member selection (MitgliedGewaehlt,
 * mitgliedNehmen), the target components (zielTeile) and one EntpackZiel that opens, writes,
 * finishes or discards each file, while schlechter gathers codes and messages into the
 * EntpackErgebnis.
 */
#include "archives/archiv_entpacken.h"

#include "archives/ace_leser.h"
#include "archives/add_unzip.h"
#include "archives/archiv_eintrag.h"
#include "archives/kodierer.h"
#include "archives/libarchiv_leser.h"
#include "archives/lsar_json.h"
#include "archives/mitglied_pfad.h"
#include "archives/pruefsumme.h"
#include "archives/werkzeug_lauf.h"
#include "archives/zip_job.h"
#include "archives/zip_text.h"
#include "archives/zip_zeile.h"
#include "common/temp_ordner.h"
#include "common/textformate.h"
#include "platform/fortschritt.h"
#include "platform/fremde_meldung.h"
#include "platform/maske.h"
#include "platform/native_datei.h"
#include "platform/native_namen.h"
#include "platform/pfad_teile.h"
#include "platform/pfade.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// "aus 'Archiv.zip' nach 'Ziel'"
QString ausNach(const QString& archiv, const QString& ziel) {
    // Trailing separators are removed so that NameTeil returns the target folder's own name and
    // not an empty text. One character is always kept, so "/" stays as it is.
    QString z = ziel;
    while (z.size() > 1 && (z.endsWith(u'/') || z.endsWith(u'\\')))
        z.chop(1);
    return QStringLiteral("aus '") + WortAnfaengeGross(NameTeil(archiv, true)) +
           QStringLiteral("' nach '") + NameTeil(z, true) + u'\'';
}

// Hands the code and the optional message to SchlechtesterCode, which merges them into e.code and
// e.meldungen.
void schlechter(EntpackErgebnis& e, int code, const QString& meldung = {}) {
    SchlechtesterCode(e.code, e.meldungen, code, meldung);
}

// The components a member is written to, or an empty list when its path is refused.
QStringList zielTeile(const QString& gespeichert, const EntpackAuftrag& a) {
    // A path refused by MitgliedPfadPruefen yields an empty list, and every caller treats an empty
    // list as a refusal.
    const MitgliedPfad geprueft = MitgliedPfadPruefen(gespeichert);
    if (!geprueft.ok)
        return {};
    // Flach keeps only the last component, the file name.
    if (a.struktur == EntpackStruktur::Flach)
        return {geprueft.teile.last()};
    // AbInneremOrdner strips the inner folder when the member lies below it, comparing
    // case-folded. With innererOrdner "docs", the member "Docs\a\b.txt" gives ["a", "b.txt"]. A
    // member outside that folder keeps its full path.
    if (a.struktur == EntpackStruktur::AbInneremOrdner) {
        const MitgliedPfad innen = MitgliedPfadPruefen(a.innererOrdner);
        const QStringList& t = geprueft.teile;
        // The member needs more components than the inner folder, so the folder itself never
        // becomes an empty list, which would read as a refusal.
        if (innen.ok && innen.teile.size() < t.size()) {
            bool darunter = true;
            for (qsizetype i = 0; i < innen.teile.size() && darunter; ++i)
                darunter = t[i].toCaseFolded() == innen.teile[i].toCaseFolded();
            if (darunter)
                return t.mid(innen.teile.size());
        }
    }
    return geprueft.teile;
}

// A member whose data failed their check, or whose header cannot be true.
void mitgliedBeschaedigt(EntpackErgebnis& e, const QString& anzeige) {
    schlechter(e, ZipFormatFehler,
               QStringLiteral("Beim Lesen der Datei '") + NameTeil(anzeige, true) +
                   QStringLiteral("' ist ein Fehler aufgetreten. Möglicherweise ist das Archiv "
                                  "beschädigt."));
}

// A member whose data come from a stream (unar) or straight from the archive file (ACE stored).
struct StromMitglied {
    // The member's number as its source counts it: unar's index, or for ACE the position used in
    // v.mitglieder.
    int index = -1;
    QString anzeige;
    QStringList teile;
    qint64 groesse = 0;
    // Passed to MitgliedPruefsumme together with crc when the member is opened.
    int crcArt = 0; // 32, 16, 1 (ACE) or 0 (none known)
    quint32 crc = 0;
    MitgliedMetadaten daten;
};

// Writes members one after the other from a stream of their concatenated data.
class StromSchreiber {
public:
    StromSchreiber(EntpackZiel& ziel, QList<StromMitglied>& liste, EntpackErgebnis& ergebnis,
                   Fortschritt& fortschritt, const QString& ausNachText)
        : m_ziel(ziel), m_liste(liste), m_ergebnis(ergebnis), m_fortschritt(fortschritt),
          m_ausNach(ausNachText) {}

    // Splits the incoming bytes at member boundaries, using each member's listed groesse. Once a
    // member is full, the rest of the chunk goes to the next one. It returns false only when bytes
    // remain and no member is left, which tells the source to stop.
    bool daten(const char* p, qint64 n) {
        if (n > 0)
            m_etwasGekommen = true;
        while (true) {
            if (!m_offen && !naechsten())
                return n == 0; // more data than members: stop the source
            // m_rest is the number of bytes the open member still expects.
            const qint64 teil = std::min(n, m_rest);
            if (teil > 0) {
                schreiben(p, teil);
                p += teil;
                n -= teil;
            }
            if (m_rest == 0)
                fertig();
            else
                return true;
            // When a member has just ended and no bytes are left, the loop goes on only if the
            // next member is empty. Empty members are then opened and finished at once, because no
            // data will ever arrive for them. A member with data waits for the next call.
            if (n == 0 && (m_pos >= m_liste.size() || m_liste[m_pos].groesse > 0))
                return true;
        }
    }

    // Nothing at all came: the tool cannot unpack these members (their method).
    bool nichtsGekommen() const { return !m_etwasGekommen; }

    // The source ended: members still open or waiting did not arrive whole.
    void schluss(bool abgebrochen, bool nichtUnterstuetzt = false) {
        // Called once the source has ended. The member still open is discarded and, unless the run
        // was cancelled, reported as damaged or as unsupported.
        m_nichtUnterstuetzt = nichtUnterstuetzt;
        if (m_offen) {
            m_ziel.verwerfen(m_datei);
            m_offen = false;
            if (!abgebrochen)
                kaputt(m_liste[m_pos - 1]);
        }
        // Empty members still waiting are written, since they need no data. Every other waiting
        // member is reported. After a cancel nothing is reported here.
        while (!abgebrochen && m_pos < m_liste.size()) {
            if (m_liste[m_pos].groesse == 0 && naechsten()) {
                fertig();
                continue;
            }
            kaputt(m_liste[m_pos++]);
        }
    }

private:
    // Opens the next member, resets the progress rows and arms a fresh checksum. A failure to open
    // is kept in m_schreibFehler rather than returned, so the member's bytes are still counted and
    // the stream stays in step.
    bool naechsten() {
        if (m_pos >= m_liste.size())
            return false;
        const StromMitglied& m = m_liste[m_pos++];
        m_fortschritt.zeile(0, WortAnfaengeGross(NameTeil(m.anzeige, true)));
        m_fortschritt.zeile(1, m_ausNach);
        m_fortschritt.maximum(100);
        m_fortschritt.wert(0);
        bool uebersprungen = false;
        m_schreibFehler = m_ziel.oeffnen(m.teile, m_datei, uebersprungen, &m.daten);
        m_uebersprungen = uebersprungen;
        m_offen = true;
        m_rest = m.groesse;
        m_summe = MitgliedPruefsumme(m.crcArt, m.crc);
        return true;
    }

    // The checksum and m_rest advance even when the member was skipped or the write failed;
    // otherwise the boundaries of all later members would shift.
    void schreiben(const char* p, qint64 n) {
        const StromMitglied& m = m_liste[m_pos - 1];
        m_summe.weiter(p, n);
        if (m_schreibFehler.ok() && !m_uebersprungen)
            m_schreibFehler = m_ziel.schreiben(m_datei, p, n);
        m_rest -= n;
        // The progress is shown in percent: with groesse 400 and m_rest 100, the value is 75.
        if (m.groesse > 0)
            m_fortschritt.wert((m.groesse - m_rest) * 100 / m.groesse);
    }

    // A skipped member ends silently. A write failure is reported before the checksum. A bad
    // checksum discards the file as damaged. Only a member that EntpackZiel::abschliessen accepts
    // counts as unpacked.
    void fertig() {
        const StromMitglied& m = m_liste[m_pos - 1];
        m_offen = false;
        const bool crcGut = m_summe.stimmt();
        if (m_uebersprungen)
            return;
        if (!m_schreibFehler.ok()) {
            m_ziel.verwerfen(m_datei);
            schlechter(
                m_ergebnis,
                m_schreibFehler.fehler == FehlerDatentraegerVoll ? ZipDatentraegerVoll : ZipWarnung,
                m_schreibFehler.fehler == FehlerDatentraegerVoll
                    ? QStringLiteral("Die Datei '") + NameTeil(m.anzeige, true) +
                          QStringLiteral(
                              "' konnte nicht entpackt werden. Der Zieldatenträger ist voll.")
                    : QStringLiteral("Die Datei '") + m.anzeige +
                          QStringLiteral("' konnte nicht entpackt werden: ") +
                          m_schreibFehler.text());
            return;
        }
        if (!crcGut) {
            m_ziel.verwerfen(m_datei);
            kaputt(m);
            return;
        }
        const Status s = m_ziel.abschliessen(m_datei, m.daten);
        if (!s.ok()) {
            schlechter(m_ergebnis, ZipWarnung,
                       QStringLiteral("Die Datei '") + m.anzeige +
                           QStringLiteral("' konnte nicht entpackt werden: ") + s.text());
            return;
        }
        m_fortschritt.wert(100);
        m_ergebnis.entpackt.append(m.anzeige);
        m_ergebnis.dateien.append(m_datei.pfad);
    }

    // Which message appears depends on m_nichtUnterstuetzt, set by schluss when the tool delivered
    // nothing at all.
    void kaputt(const StromMitglied& m) {
        if (m_nichtUnterstuetzt) {
            schlechter(m_ergebnis, ZipNichtUnterstuetzt,
                       QStringLiteral("Die Datei '") + NameTeil(m.anzeige, true) +
                           QStringLiteral("' kann nicht entpackt werden. Dieses "
                                          "Kompressionsformat wird derzeit nicht unterstützt."));
            return;
        }
        mitgliedBeschaedigt(m_ergebnis, m.anzeige);
    }

    EntpackZiel& m_ziel;
    QList<StromMitglied>& m_liste;
    EntpackErgebnis& m_ergebnis;
    Fortschritt& m_fortschritt;
    QString m_ausNach;
    // The index after the open member; the open member is m_liste[m_pos - 1].
    qsizetype m_pos = 0;
    bool m_offen = false;
    bool m_uebersprungen = false;
    Status m_schreibFehler;
    EntpackZiel::Datei m_datei;
    qint64 m_rest = 0;
    bool m_etwasGekommen = false;
    bool m_nichtUnterstuetzt = false;
    MitgliedPruefsumme m_summe;
};

// Runs unar over the members (in index order) and writes each as its data arrive.
void unarStrom(const QString& archivNativ, QList<StromMitglied>& liste, EntpackZiel& ziel,
               EntpackErgebnis& ergebnis, Fortschritt& fortschritt, const QString& ausNachText) {
    // The stream is cut by the listed sizes, so the list must be in the same order as the data
    // unar writes, which is index order.
    std::sort(liste.begin(), liste.end(),
              [](const StromMitglied& a, const StromMitglied& b) { return a.index < b.index; });
    // Each unar run takes at most 2000 member indexes, which keeps the command line bounded. For
    // 4500 members that makes runs of 2000, 2000 and 500, each with its own StromSchreiber.
    constexpr qsizetype jeLauf = 2000;
    const WerkzeugPfad archiv(archivNativ);
    for (qsizetype anfang = 0; anfang < liste.size(); anfang += jeLauf) {
        QList<StromMitglied> teil = liste.mid(anfang, jeLauf);
        QStringList argumente{"-o", "-", "-nr", "-q", "-e", "cp437", "-i", archiv.pfad()};
        for (const StromMitglied& m : teil)
            argumente.append(QString::number(m.index));
        StromSchreiber schreiber(ziel, teil, ergebnis, fortschritt, ausNachText);
        const WerkzeugLauf lauf =
            WerkzeugAusfuehren(QStringLiteral("unar"), argumente, &fortschritt,
                               [&](const char* p, qint64 n) { return schreiber.daten(p, n); });
        if (!lauf.gefunden) {
            schlechter(ergebnis, ZipNichtUnterstuetzt,
                       MeldungWerkzeugFehlt(QStringLiteral("unar"), QStringLiteral("unar")));
            return;
        }
        // No byte for members that have some: unar cannot unpack them at all.
        qint64 erwartet = 0;
        for (const StromMitglied& m : std::as_const(teil))
            erwartet += m.groesse;
        // A batch that expected bytes but received none is reported as unsupported instead of
        // damaged.
        schreiber.schluss(lauf.abgebrochen, erwartet > 0 && schreiber.nichtsGekommen());
        if (lauf.abgebrochen) {
            schlechter(ergebnis, ZipAbgebrochen);
            return;
        }
        // A full disk ends all later batches, while other warnings let them go on.
        if (ergebnis.code == ZipDatentraegerVoll)
            return;
    }
}

// A member the order takes: its shown path and the parts it is written to. False when it is not
// taken, or when its path would leave the target (counted as taken, refused with a message).
bool mitgliedNehmen(const QString& name, bool ordner, const EntpackAuftrag& a, EntpackErgebnis& e,
                    qint64& genommen, QString& anzeige, QStringList& teile) {
    // Folders are never taken. genommen grows before the path check, so a member refused for its
    // path still counts and does not turn into a "no files" result.
    anzeige = MitgliedGezeigterPfad(name);
    if (ordner || !MitgliedGewaehlt(anzeige, a.items, a.maske))
        return false;
    ++genommen;
    teile = zielTeile(name, a);
    if (teile.isEmpty()) {
        schlechter(e, ZipWarnung, MeldungPfadVerlaesstZiel(anzeige));
        return false;
    }
    return true;
}

// Converts the target to a native path, opens an EntpackZiel on it and sets its overwrite rule. On
// false, e already holds a warning.
bool zielOeffnen(const EntpackAuftrag& a, std::unique_ptr<EntpackZiel>& ziel, QString& zielNativ,
                 EntpackErgebnis& e) {
    const auto nativ = NativerPfad(a.ziel);
    if (!nativ.ok()) {
        schlechter(e, ZipWarnung, nativ.text());
        return false;
    }
    zielNativ = nativ.wert;
    ziel = std::make_unique<EntpackZiel>(zielNativ);
    if (!ziel->status().ok()) {
        schlechter(e, ZipWarnung,
                   QStringLiteral("Der Zielordner '") + a.ziel +
                       QStringLiteral("' kann nicht geöffnet werden: ") + ziel->status().text());
        return false;
    }
    ziel->setUeberschreiben(a.ueberschreiben, a.frage);
    return true;
}

EntpackErgebnis zipEntpacken(const EntpackAuftrag& a, Fortschritt& f, ZipText* text) {
    EntpackErgebnis e;
    QString specs;
    // Any layout other than flat keeps paths. A pseudo-folder item (":") forces paths on, so its
    // files go into their folders.
    bool struktur = a.struktur != EntpackStruktur::Flach;
    if (!a.maske.isEmpty()) {
        specs = a.maske;
    } else {
        // Builds the "|"-separated list that AddUnzip::Include takes. The items {":\Docs",
        // "a.txt"} become "|Docs\*.*|a.txt", which is lowered to "|docs\*.*|a.txt", and mid(1)
        // then drops the leading "|".
        for (const QString& item : a.items) {
            if (item.startsWith(u':')) {
                QString p = item.mid(1);
                while (p.startsWith(u'\\'))
                    p.remove(0, 1);
                specs += u'|' + p + QStringLiteral("\\*.*");
                struktur = true;
            } else {
                specs += u'|' + item;
            }
        }
        specs = specs.toLower().mid(1);
        if (specs.isEmpty()) {
            schlechter(e, ZipKeineDateien);
            return e;
        }
    }
    // The caller's ZipText is used when one is given, otherwise a local one. Clearing it first
    // keeps lines from an earlier job from reaching the handler.
    ZipText eigener;
    ZipText* ziel = text ? text : &eigener;
    ziel->leeren();
    QString letzter;
    const QString ausNachText = ausNach(a.archiv, a.ziel);
    // Only lines carrying ZipCodeEntpacken move the display. Field 4 names the member, and a new
    // name resets both rows; field 7 is the percent value. The connection is removed right after
    // Run because the lambda holds references to locals.
    const auto verbindung = QObject::connect(ziel, &ZipText::change, [&](const QString& zeile) {
        if (ZipZeileCode(zeile) != ZipCodeEntpacken)
            return;
        const QString mitglied = ZipZeileFeld(zeile, 4).toString();
        if (mitglied.compare(letzter, Qt::CaseInsensitive) != 0) {
            letzter = mitglied;
            f.zeile(0, WortAnfaengeGross(NameTeil(mitglied, true)));
            f.zeile(1, ausNachText);
            f.maximum(100);
        }
        f.wert(ZipZeileFeld(zeile, 7).toInt());
    });
    AddUnzip z;
    z.SetWindowHandle(ziel);
    z.SetFortschritt(&f);
    z.ArchiveName(a.archiv);
    z.RestoreAttributes(a.attributeSetzen ? 39 : 0);
    z.Include(specs);
    z.RestoreStructure(struktur ? -1 : 0);
    z.ExtractTo(a.ziel);
    if (a.ueberschreiben == Ueberschreiben::Immer)
        z.Overwrite(11);
    else if (a.ueberschreiben == Ueberschreiben::Nie)
        z.Overwrite(1);
    else
        z.SetOverwriteQuestion(a.frage);
    // Code, messages and file lists come straight from the AddUnzip job.
    e.code = z.Run();
    QObject::disconnect(verbindung);
    e.meldungen = z.Meldungen();
    e.entpackt = z.Entpackt();
    e.dateien = z.Dateien();
    return e;
}

// Lists the archive as JSON through lsar, then streams the chosen members through unar. A missing
// tool, a cancel, and unreadable output or a failed run each end the job with their own code
// before the target is opened.
EntpackErgebnis lsarEntpacken(const EntpackAuftrag& a, Fortschritt& f) {
    EntpackErgebnis e;
    const auto nativ = NativerPfad(a.archiv);
    if (!nativ.ok()) {
        schlechter(e, ZipNichtGefunden, nativ.text());
        return e;
    }
    const WerkzeugPfad archiv(nativ.wert);
    const WerkzeugLauf lauf =
        WerkzeugAusfuehren(QStringLiteral("lsar"), {"-j", "-nr", "-e", "cp437", archiv.pfad()}, &f);
    if (!lauf.gefunden) {
        schlechter(e, ZipNichtUnterstuetzt,
                   MeldungWerkzeugFehlt(QStringLiteral("lsar"), QStringLiteral("unar")));
        return e;
    }
    if (lauf.abgebrochen) {
        schlechter(e, ZipAbgebrochen);
        return e;
    }
    const LsarListe liste = LsarJsonLesen(lauf.ausgabe);
    if (!liste.ok || !lauf.ok()) {
        schlechter(e, ZipSchwererFehler,
                   QStringLiteral("Beim Lesen des Archivs ist ein Fehler aufgetreten. "
                                  "Möglicherweise ist das Archiv beschädigt."));
        return e;
    }
    std::unique_ptr<EntpackZiel> ziel;
    QString zielNativ;
    if (!zielOeffnen(a, ziel, zielNativ, e))
        return e;
    QList<StromMitglied> strom;
    qint64 genommen = 0;
    for (const LsarEintrag& m : liste.eintraege) {
        QString anzeige;
        QStringList teile;
        if (!mitgliedNehmen(m.name, m.ordner, a, e, genommen, anzeige, teile))
            continue;
        if (m.beschaedigt) {
            // Its size is unknown, and the stream of members is split by size.
            mitgliedBeschaedigt(e, anzeige);
            continue;
        }
        // Links are created directly and never streamed, and only when VerknuepfungsZielSicher
        // accepts their target.
        if (m.link) {
            if (!VerknuepfungsZielSicher(m.linkZiel)) {
                schlechter(e, ZipWarnung, MeldungVerknuepfungVerlaesstZiel(anzeige));
                continue;
            }
            bool uebersprungen = false;
            const Status s = ziel->verknuepfungAnlegen(teile, m.linkZiel, uebersprungen);
            if (!s.ok())
                schlechter(e, ZipWarnung, s.text());
            else if (!uebersprungen)
                e.entpackt.append(anzeige);
            continue;
        }
        // Members with data are collected for one stream; the time comes from lsar in seconds.
        StromMitglied s;
        s.index = m.index;
        s.anzeige = anzeige;
        s.teile = teile;
        s.groesse = m.groesse;
        s.crcArt = m.crcBits;
        s.crc = m.crc;
        s.daten.attribute = m.attribute;
        s.daten.attributeSetzen = a.attributeSetzen;
        s.daten.zeitGueltig = m.zeitGueltig;
        s.daten.zeit.tv_sec = m.zeit;
        strom.append(s);
    }
    // Nothing was taken, which includes the case where nothing matched.
    if (genommen == 0) {
        schlechter(e, ZipKeineDateien);
        return e;
    }
    unarStrom(nativ.wert, strom, *ziel, e, f, ausNach(a.archiv, a.ziel));
    return e;
}

// Takes the ACE directory from the file. The job stops only when the directory failed and no
// member came out of it; a partly readable directory still unpacks what it lists.
EntpackErgebnis aceEntpacken(const EntpackAuftrag& a, Fortschritt& f) {
    EntpackErgebnis e;
    const auto nativ = NativerPfad(a.archiv);
    NativeDatei datei(nativ.wert);
    if (!nativ.ok() || !datei.open(QIODevice::ReadOnly)) {
        schlechter(e, ZipNichtGefunden,
                   QStringLiteral("Die Datei '") + a.archiv +
                       QStringLiteral("' wurde nicht gefunden."));
        return e;
    }
    const AceVerzeichnis v = AceVerzeichnisLesen(datei);
    if (!v.ok && v.mitglieder.isEmpty()) {
        schlechter(e, ZipSchwererFehler, v.fehler);
        return e;
    }
    std::unique_ptr<EntpackZiel> ziel;
    QString zielNativ;
    if (!zielOeffnen(a, ziel, zielNativ, e))
        return e;
    const QString ausNachText = ausNach(a.archiv, a.ziel);
    QList<StromMitglied> gespeichert, gepackt;
    qint64 genommen = 0;
    for (const AceMitglied& m : v.mitglieder) {
        QString anzeige;
        QStringList teile;
        if (!mitgliedNehmen(m.name, m.ordner, a, e, genommen, anzeige, teile))
            continue;
        // Encrypted members and members continued from another volume are refused one by one,
        // while the others go on.
        if (m.verschluesselt || m.fortgesetzt) {
            schlechter(e, ZipNichtUnterstuetzt,
                       QStringLiteral("Die Datei '") + NameTeil(anzeige, true) +
                           QStringLiteral("' kann nicht entpackt werden. Verschlüsselte und "
                                          "mehrteilige ACE-Archive werden nicht unterstützt."));
            continue;
        }
        StromMitglied s;
        s.index = m.index;
        s.anzeige = anzeige;
        s.teile = teile;
        s.groesse = m.groesse;
        s.crcArt = 1;
        s.crc = m.crc;
        s.daten.attribute = m.attribute;
        s.daten.attributeSetzen = a.attributeSetzen;
        s.daten.zeitGueltig = true;
        s.daten.zeit.tv_sec = DosZeitSekunden(m.dosZeit);
        // A member counts as stored when its method is 0 and its packed size equals its size;
        // those bytes are copied straight from the archive, and all others go to unar.
        if (m.methode == 0 && m.gepackt == m.groesse) {
            gespeichert.append(s);
            // The stored data are read below, in the order of the archive.
        } else {
            gepackt.append(s);
        }
    }
    if (genommen == 0) {
        schlechter(e, ZipKeineDateien);
        return e;
    }
    // Stored members: straight from the archive.
    if (!gespeichert.isEmpty()) {
        // One writer serves all stored members, and the loop feeds their bytes in the list's own
        // order, which is the order the writer opens them in.
        StromSchreiber schreiber(*ziel, gespeichert, e, f, ausNachText);
        QByteArray puffer;
        for (const StromMitglied& s : std::as_const(gespeichert)) {
            if (f.abgebrochen()) {
                schreiber.schluss(true);
                schlechter(e, ZipAbgebrochen);
                return e;
            }
            // s.index is used as the position in v.mitglieder, to find the member's data offset
            // and packed size.
            const AceMitglied& m = v.mitglieder[s.index];
            datei.seek(m.datenOffset);
            qint64 rest = m.gepackt;
            // An empty member gets a call with no bytes so that the writer opens and finishes it.
            if (rest == 0)
                schreiber.daten(nullptr, 0);
            while (rest > 0) {
                // Reads at most 1 MiB at a time; an empty read ends this member's loop.
                puffer = datei.read(std::min<qint64>(rest, 1 << 20));
                if (puffer.isEmpty())
                    break;
                schreiber.daten(puffer.constData(), puffer.size());
                rest -= puffer.size();
            }
        }
        // Reports every member that did not arrive whole.
        schreiber.schluss(false);
    }
    if (!gepackt.isEmpty())
        unarStrom(nativ.wert, gepackt, *ziel, e, f, ausNachText);
    return e;
}

// An empty folder of a tarball is made where the order takes it: with a mask always (unless
// flat), else when it is a marked pseudo-folder or lies below one.
bool ordnerGewaehlt(const QString& pfad, const EntpackAuftrag& a) {
    if (a.struktur == EntpackStruktur::Flach)
        return false;
    if (!a.maske.isEmpty())
        return true;
    // A folder below a marked pseudo-folder is tested as if it held a file. With the item ":docs",
    // the path "docs\sub" is tested as "docs\sub\x", matches the prefix "docs\", and is made; the
    // same happens for "docs" itself.
    return MitgliedGewaehlt(pfad, a.items, {}) ||
           std::any_of(a.items.cbegin(), a.items.cend(), [&](const QString& item) {
               return item.startsWith(u':') &&
                      MitgliedGewaehlt(pfad + QStringLiteral("\\x"), {item}, {});
           });
}

// Writes the data of the pass's current member (holes of a sparse member as zeros) into datei;
// false when the archive's data are damaged (fehler stays ok) or the disk refused (fehler).
bool tarDatenSchreiben(LibarchivDurchgang& d, EntpackZiel& ziel, EntpackZiel::Datei& datei,
                       qint64 groesse, Fortschritt& f, Status& fehler) {
    // One 64 KiB block of zeros, shared by every call, fills the holes.
    static const QByteArray nullen(1 << 16, '\0');
    auto loch = [&](qint64 von, qint64 bis) {
        for (; fehler.ok() && von < bis; von += nullen.size())
            fehler = ziel.schreiben(datei, nullen.constData(),
                                    std::min<qint64>(bis - von, nullen.size()));
    };
    const char* daten = nullptr;
    qint64 laenge = 0, stelle = 0, bisher = 0;
    // Each chunk comes with its offset stelle. The gap between the end of the previous chunk and
    // stelle is a hole: a chunk of 100 bytes at 0 followed by one at 4096 writes zeros from 100 to
    // 4096.
    while (fehler.ok() && d.stueck(daten, laenge, stelle)) {
        loch(bisher, stelle);
        if (fehler.ok())
            fehler = ziel.schreiben(datei, daten, laenge);
        bisher = stelle + laenge;
        if (groesse > 0)
            f.wert(std::min<qint64>(100, bisher * 100 / groesse));
        // A cancel returns true, and the caller checks f.abgebrochen() itself.
        if (f.abgebrochen())
            return true;
    }
    // A library error means the data are damaged; fehler stays ok in that case.
    if (!d.fehler().isEmpty())
        return false;
    // Fills a trailing hole up to the member's full size.
    loch(bisher, groesse);
    return true;
}

// A hard link as a copy of the file its earlier member became.
Status hartKopieren(const QString& quelle, EntpackZiel& ziel, EntpackZiel::Datei& datei) {
    // O_NOFOLLOW makes the open fail when the file written earlier has since become a symbolic
    // link. The copy runs in 64 KiB reads until read returns 0 or fails.
    const int fd = ::open(NativBytes(quelle).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Status::AusErrno(errno, true);
    Status s;
    QByteArray puffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, puffer.data(), size_t(puffer.size()));
        if (n < 0)
            s = Status::AusErrno(errno, true);
        if (n <= 0 || !s.ok())
            break;
        s = ziel.schreiben(datei, puffer.constData(), n);
        if (!s.ok())
            break;
    }
    ::close(fd);
    return s;
}

// Tarballs, 7z and single compressed files in one pass through libarchive.
EntpackErgebnis tarEntpacken(const EntpackAuftrag& a, Fortschritt& f) {
    EntpackErgebnis e;
    const auto nativ = NativerPfad(a.archiv);
    if (!nativ.ok() || !IstNativeDatei(nativ.wert)) {
        schlechter(e, ZipNichtGefunden,
                   QStringLiteral("Die Datei '") + a.archiv +
                       QStringLiteral("' wurde nicht gefunden."));
        return e;
    }
    // A damaged gzip stream shows only at its end, after its members were written: it is read
    // through once before, and then nothing is unpacked from it.
    f.zeile(0, QStringLiteral("Prüfe '") + WortAnfaengeGross(NameTeil(a.archiv, true)) + u'\'');
    // The gzip check reads the whole archive once, so a damaged stream is found before anything is
    // written.
    const QString gzipSchaden = LibarchivGzipSchaden(nativ.wert, &f);
    if (f.abgebrochen()) {
        schlechter(e, ZipAbgebrochen);
        return e;
    }
    if (!gzipSchaden.isEmpty()) {
        schlechter(e, ZipFormatFehler,
                   FremdeMeldungMitDetail(QStringLiteral("Das Archiv ist beschädigt; es wurde "
                                                         "nichts entpackt"),
                                          gzipSchaden));
        return e;
    }
    std::unique_ptr<EntpackZiel> ziel;
    QString zielNativ;
    if (!zielOeffnen(a, ziel, zielNativ, e))
        return e;
    const QString ausNachText = ausNach(a.archiv, a.ziel);
    // Files written in this run, by their shown path: what a hard link may copy.
    QHash<QString, QString> geschrieben;
    qint64 genommen = 0;
    LibarchivDurchgang d(nativ.wert);
    LibarchivKopf kopf;
    while (d.naechster(kopf)) {
        if (f.abgebrochen()) {
            schlechter(e, ZipAbgebrochen);
            return e;
        }
        // Entries without a path are skipped and not counted.
        if (kopf.pfad.isEmpty())
            continue;
        if (kopf.art == LibarchivKopf::Ordner) {
            // Absolute folders and folders not chosen are passed over silently; folders never add
            // to genommen.
            if (kopf.absolut || !ordnerGewaehlt(kopf.pfad, a))
                continue;
            const QStringList teile = zielTeile(kopf.pfad, a);
            if (!teile.isEmpty())
                if (const Status s = ziel->ordnerAnlegen(teile); !s.ok())
                    schlechter(e, ZipWarnung, s.text());
            continue;
        }
        const QString& anzeige = kopf.pfad;
        if (!MitgliedGewaehlt(anzeige, a.items, a.maske))
            continue;
        ++genommen;
        // An absolute member gets an empty list, so it is refused like a path that leaves the
        // target.
        const QStringList teile = kopf.absolut ? QStringList() : zielTeile(anzeige, a);
        if (teile.isEmpty()) {
            schlechter(e, ZipWarnung, MeldungPfadVerlaesstZiel(anzeige));
            continue;
        }
        f.zeile(0, WortAnfaengeGross(NameTeil(anzeige, true)));
        f.zeile(1, ausNachText);
        f.maximum(100);
        f.wert(0);
        bool uebersprungen = false;
        if (kopf.art == LibarchivKopf::Verknuepfung) {
            if (!VerknuepfungsZielSicher(kopf.linkZiel)) {
                schlechter(e, ZipWarnung, MeldungVerknuepfungVerlaesstZiel(anzeige));
                continue;
            }
            const Status s = ziel->verknuepfungAnlegen(teile, kopf.linkZiel, uebersprungen);
            if (!s.ok())
                schlechter(e, ZipWarnung, s.text());
            else if (!uebersprungen)
                e.entpackt.append(anzeige);
            continue;
        }
        // A hard link's target is searched among the files of this run, by shown path.
        const auto quelle = geschrieben.constFind(kopf.linkZiel);
        if (kopf.art == LibarchivKopf::Anderes ||
            (kopf.art == LibarchivKopf::HarteVerknuepfung && quelle == geschrieben.cend())) {
            // Devices and pipes are not made; a hard link only to a file of this run.
            schlechter(e, ZipWarnung,
                       kopf.art == LibarchivKopf::Anderes
                           ? QStringLiteral("Die Datei '") + anzeige +
                                 QStringLiteral("' ist keine gewöhnliche Datei und wurde nicht "
                                                "entpackt.")
                           : MeldungVerknuepfungVerlaesstZiel(anzeige));
            continue;
        }
        MitgliedMetadaten daten;
        daten.attributeSetzen = a.attributeSetzen;
        // The mode is applied only when attributes are to be set.
        daten.hatModus = a.attributeSetzen;
        daten.modus = kopf.modus;
        daten.zeitGueltig = kopf.zeitGueltig;
        daten.zeit = kopf.zeit;
        EntpackZiel::Datei datei;
        Status s = ziel->oeffnen(teile, datei, uebersprungen, &daten);
        // A skipped member, for instance one whose overwrite was declined, is neither counted as
        // unpacked nor reported.
        if (uebersprungen)
            continue;
        bool heil = true;
        if (s.ok()) {
            if (kopf.art == LibarchivKopf::HarteVerknuepfung)
                s = hartKopieren(*quelle, *ziel, datei);
            else
                heil = tarDatenSchreiben(d, *ziel, datei, kopf.groesse, f, s);
        }
        if (f.abgebrochen()) {
            ziel->verwerfen(datei);
            schlechter(e, ZipAbgebrochen);
            return e;
        }
        // Damaged data end the whole run, not just this member.
        if (!heil) {
            ziel->verwerfen(datei);
            mitgliedBeschaedigt(e, anzeige);
            return e;
        }
        if (s.ok())
            s = ziel->abschliessen(datei, daten);
        else
            ziel->verwerfen(datei);
        if (!s.ok()) {
            schlechter(e, s.fehler == FehlerDatentraegerVoll ? ZipDatentraegerVoll : ZipWarnung,
                       s.fehler == FehlerDatentraegerVoll
                           ? QStringLiteral("Die Datei '") + NameTeil(anzeige, true) +
                                 QStringLiteral("' konnte nicht entpackt werden. Der "
                                                "Zieldatenträger ist voll.")
                           : QStringLiteral("Die Datei '") + anzeige +
                                 QStringLiteral("' konnte nicht entpackt werden: ") + s.text());
            // A full disk stops the run, while any other failure moves on to the next member.
            if (s.fehler == FehlerDatentraegerVoll)
                return e;
            continue;
        }
        f.wert(100);
        // Recorded so that later hard links to this member can copy the file.
        geschrieben.insert(anzeige, datei.pfad);
        e.entpackt.append(anzeige);
        e.dateien.append(datei.pfad);
    }
    // A read error in the archive takes precedence over "no files".
    if (!d.fehler().isEmpty())
        schlechter(e, ZipSchwererFehler,
                   QStringLiteral("Beim Lesen des Archivs ist ein Fehler aufgetreten. "
                                  "Möglicherweise ist das Archiv beschädigt."));
    else if (genommen == 0)
        schlechter(e, ZipKeineDateien);
    return e;
}

EntpackErgebnis uueEntpacken(const EntpackAuftrag& a, Fortschritt& f) {
    EntpackErgebnis e;
    // Decodes the whole file into the target folder, and each result kind becomes its own code.
    f.zeile(0, QStringLiteral("Dekodiere '") + WortAnfaengeGross(NameTeil(a.archiv, true)) + u'\'');
    f.zeile(1, ausNach(a.archiv, a.ziel));
    const KodierErgebnis k = UuDekodieren(a.archiv, a.ziel, f);
    switch (k.art) {
    case KodierErgebnis::Fertig:
        e.dateien.append(k.ausgabe);
        e.entpackt.append(QFileInfo(k.ausgabe).fileName());
        if (!k.hinweis.isEmpty())
            e.meldungen.append(k.hinweis);
        break;
    case KodierErgebnis::KeinFormat:
        schlechter(e, ZipKeineDateien, k.meldung);
        break;
    case KodierErgebnis::Abgebrochen:
        schlechter(e, ZipAbgebrochen);
        break;
    case KodierErgebnis::Fehlgeschlagen:
        schlechter(e, k.fehler == FehlerDatentraegerVoll ? ZipDatentraegerVoll : ZipWarnung,
                   k.text());
        break;
    }
    return e;
}

} // namespace

// A non-empty mask decides alone. Otherwise a ":" item chooses every member below that folder, and
// any other item chooses its exact path; both comparisons are case-folded and ignore leading "\".
// ":\Docs\" chooses "docs\a.txt" but not "docs".
bool MitgliedGewaehlt(const QString& mitglied, const QStringList& items, const QString& maske) {
    if (!maske.isEmpty())
        return Maske(maske).passt(mitglied);
    const QString m = mitglied.toCaseFolded();
    for (const QString& item : items) {
        if (item.startsWith(u':')) {
            QString ordner = item.mid(1);
            while (ordner.startsWith(u'\\'))
                ordner.remove(0, 1);
            while (ordner.endsWith(u'\\'))
                ordner.chop(1);
            if (!ordner.isEmpty() && m.startsWith(ordner.toCaseFolded() + u'\\'))
                return true;
        } else {
            QString i = item;
            while (i.startsWith(u'\\'))
                i.remove(0, 1);
            if (m == i.toCaseFolded())
                return true;
        }
    }
    return false;
}

EntpackErgebnis ArchivEntpacken(const EntpackAuftrag& auftrag, Fortschritt& fortschritt,
                                ZipText* text) {
    // The route is chosen by the file ending alone, through ArchivTypVon.
    switch (ArchivTypVon(auftrag.archiv)) {
    case ArchivTyp::Zip:
        return zipEntpacken(auftrag, fortschritt, text);
    case ArchivTyp::Rar:
    case ArchivTyp::Arj:
    case ArchivTyp::Lzh:
        return lsarEntpacken(auftrag, fortschritt);
    case ArchivTyp::Ace:
        return aceEntpacken(auftrag, fortschritt);
    case ArchivTyp::Uue:
        return uueEntpacken(auftrag, fortschritt);
    case ArchivTyp::Tar:
    case ArchivTyp::SiebenZip:
    case ArchivTyp::Komprimiert:
        return tarEntpacken(auftrag, fortschritt);
    case ArchivTyp::Keiner:
        break;
    }
    EntpackErgebnis e;
    schlechter(e, ZipSchwererFehler,
               QStringLiteral("Die Datei '") + auftrag.archiv +
                   QStringLiteral("' ist kein Archiv."));
    return e;
}

// Unpacks one member and returns the first file written. A RAR member keeps its whole path, and
// every other type is unpacked flat.
Ergebnis<QString> MitgliedEntpacken(const QString& archiv, const QString& mitglied,
                                    const QString& zielOrdner, Fortschritt* fortschritt) {
    KeinFortschritt still;
    EntpackAuftrag a;
    a.archiv = archiv;
    a.ziel = zielOrdner;
    QString m = mitglied.trimmed();
    if (m.startsWith(u'\\'))
        m.remove(0, 1);
    a.items = {m};
    a.struktur = ArchivTypVon(archiv) == ArchivTyp::Rar ? EntpackStruktur::GanzerPfad
                                                        : EntpackStruktur::Flach;
    const EntpackErgebnis e = ArchivEntpacken(a, fortschritt ? *fortschritt : still);
    // With no file written, "no files" becomes FehlerDateiNichtGefunden and anything else
    // FehlerGeraeteEA. The job's messages are used when it has any, otherwise a "not found" text.
    if (e.dateien.isEmpty())
        return Status::Fehlschlag(
            e.code == ZipKeineDateien ? int(FehlerDateiNichtGefunden) : int(FehlerGeraeteEA),
            e.meldungen.isEmpty() ? QStringLiteral("Die Datei '") + m +
                                        QStringLiteral("' wurde im Archiv nicht gefunden.")
                                  : e.meldungen.join(u'\n'));
    return Ergebnis<QString>(e.dateien.first());
}

// Unpacks one member flat into a new private temporary folder, which TempMitglied holds. The error
// mapping is the same as in MitgliedEntpacken.
TempMitglied MitgliedInTempOrdner(const QString& archiv, const QString& mitglied,
                                  Fortschritt* fortschritt) {
    TempMitglied t;
    t.ordner = PrivaterTempOrdner();
    if (!t.ordner->isValid()) {
        t.fehler = FehlerPfadDateiZugriff;
        t.meldung = QStringLiteral("Es kann kein temporärer Ordner angelegt werden.");
        return t;
    }
    KeinFortschritt still;
    EntpackAuftrag a;
    a.archiv = archiv;
    a.ziel = t.ordner->path();
    QString m = mitglied.trimmed();
    if (m.startsWith(u'\\'))
        m.remove(0, 1);
    a.items = {m};
    a.struktur = EntpackStruktur::Flach;
    const EntpackErgebnis e = ArchivEntpacken(a, fortschritt ? *fortschritt : still);
    if (e.dateien.isEmpty()) {
        t.fehler = e.code == ZipKeineDateien ? FehlerDateiNichtGefunden : FehlerGeraeteEA;
        t.meldung = e.meldungen.isEmpty() ? QStringLiteral("Die Datei '") + m +
                                                QStringLiteral("' wurde im Archiv nicht gefunden.")
                                          : e.meldungen.join(u'\n');
        return t;
    }
    t.datei = e.dateien.first();
    return t;
}
