/*
 * Lists one folder for the tree. OrdnerArtenLesen walks the entries; folders and archives, or
 * every file with dateiBaum, are collected and sorted, and each folder child is probed with
 * HatUnterOrdner. Names that differ only in case are then marked as twins. A cancel or a failed
 * read returns no entries.
 */
#include "views/baum_leser.h"

#include "archives/archiv_eintrag.h"
#include "common/namens_anzeige.h"
#include "common/textformate.h"
#include "platform/pfade.h"
#include "platform/verzeichnis_suche.h"

#include <algorithm>

namespace {

bool istArchiv(const QString& name) {
    return ArchivTypVon(name) != ArchivTyp::Keiner;
}

void sortieren(QList<BaumEintrag>& liste) {
    // Each key is built once per entry, not in the comparator, and the entries are moved in and
    // back out.
    QList<std::pair<QString, BaumEintrag>> mitSchluessel;
    mitSchluessel.reserve(liste.size());
    for (BaumEintrag& e : liste) {
        QString text = WortAnfaengeGross(e.name);
        if (e.art == BaumArt::Archiv)
            text += QChar(0xFF);
        mitSchluessel.append({std::move(text), std::move(e)});
    }
    std::sort(mitSchluessel.begin(), mitSchluessel.end(),
              [](const auto& a, const auto& b) { return BinaerKleiner(a.first, b.first); });
    liste.clear();
    for (auto& paar : mitSchluessel)
        liste.append(std::move(paar.second));
}

} // namespace

QString BaumText(const QString& name, bool hatZwilling) {
    return NamensAnzeige(name, hatZwilling);
}

BaumProbe HatUnterOrdner(const QString& nativerOrdner, bool dateiBaum) {
    bool etwas = false;
    // The callback returns false to stop the walk, so it ends at the first entry that counts; with
    // dateiBaum every entry counts.
    const Status status = OrdnerArtenLesen(nativerOrdner, [&](const QString& name, EintragArt art) {
        etwas = dateiBaum || art == EintragArt::Ordner || art == EintragArt::OrdnerLink ||
                istArchiv(name);
        return !etwas;
    });
    if (etwas)
        return BaumProbe::Etwas;
    // A hit wins over any status; otherwise a clean walk means empty and a failed one Fehler.
    return status.ok() ? BaumProbe::Leer : BaumProbe::Fehler;
}

BaumLesung BaumVerzeichnisLesen(const QString& nativerOrdner, bool dateiBaum,
                                const std::atomic_bool& abbrechen) {
    BaumLesung lesung;
    QList<BaumEintrag> dateien;
    lesung.status = OrdnerArtenLesen(nativerOrdner, [&](const QString& name, EintragArt art) {
        if (abbrechen)
            return false;
        // link is set for both kinds of link, so a linked file or archive is marked as well.
        const bool link = art == EintragArt::OrdnerLink || art == EintragArt::AndererLink;
        if (art == EintragArt::Ordner || art == EintragArt::OrdnerLink)
            lesung.eintraege.append({name, BaumArt::Ordner, link, false, false});
        else if (dateiBaum)
            dateien.append({name, BaumArt::Datei, link, false, false});
        else if (istArchiv(name))
            lesung.eintraege.append({name, BaumArt::Archiv, link, false, false});
        return true;
    });
    // abgebrochen takes the flag's value; a failed read without a cancel keeps its error status
    // and returns no entries.
    if (abbrechen || !lesung.status.ok()) {
        lesung.abgebrochen = abbrechen;
        lesung.eintraege.clear();
        return lesung;
    }
    sortieren(lesung.eintraege);
    sortieren(dateien);
    // The flag is checked again before each probe, since every probe reads a further folder.
    for (BaumEintrag& kind : lesung.eintraege) {
        if (abbrechen) {
            lesung.abgebrochen = true;
            lesung.eintraege.clear();
            return lesung;
        }
        if (kind.art == BaumArt::Ordner)
            kind.hatKinder = HatUnterOrdner(nativerOrdner + u'/' + NameFuerNativ(kind.name),
                                            dateiBaum) == BaumProbe::Etwas;
    }
    // The plain files join after the probes, so they are never probed.
    lesung.eintraege.append(dateien);
    // Twins are found over the combined list, so a file and a folder that differ only in case mark
    // each other.
    const NamensZwillinge zwillinge =
        NamensZwillinge::finden(lesung.eintraege.size(), [&lesung](qsizetype i) {
            return QStringView(lesung.eintraege.at(i).name);
        });
    for (BaumEintrag& kind : lesung.eintraege)
        kind.zwilling = zwillinge.hat(kind.name);
    return lesung;
}
